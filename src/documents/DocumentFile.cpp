#include "documents/DocumentFile.h"

#include "documents/DocumentPaths.h"
#include "platform/Rtf.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Documents {

DocumentRead readDocument(const QString &path)
{
    DocumentRead r;
    const QFileInfo info(path);
    if (info.isDir()) {
        r.error = QStringLiteral("It is a folder, not a file.");
        return r;
    }
    QByteArray bytes;
    if (!TextCodec::readFileBytes(path, &bytes, &r.error))
        return r;
    r.ok = true;
    if (Rtf::looksLikeRtf(bytes)) {
        r.isRtf = true;
        r.rtf = bytes;
    } else {
        r.text = TextCodec::toCrLf(TextCodec::decode1252(bytes));
    }
    return r;
}

bool encodeDocument(const QString &text, QByteArray *bytes, QString *error)
{
    return TextCodec::encodeFile(text, bytes, error);
}

bool writeDocumentBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = QStringLiteral("A folder of that name is in the way.");
        return false;
    }
    return TextCodec::writeBytesAtomically(path, bytes, error);
}

bool writeDocument(const QString &path, const QString &text, QString *error)
{
    QByteArray bytes;
    return encodeDocument(text, &bytes, error) && writeDocumentBytes(path, bytes, error);
}

bool writeSideCopy(const QString &folder, const QString &title, const QByteArray &bytes, QString *error)
{
    return writeSideCopy(folder, title, {QByteArrayView(bytes)}, error);
}

bool writeSideCopy(const QString &folder, const QString &title, std::initializer_list<QByteArrayView> parts, QString *error)
{
    SideCopyFile file;
    return file.write(folder, title, parts, error) && file.commit(error);
}

SideCopyFile::SideCopyFile() = default;
SideCopyFile::~SideCopyFile() = default;

bool SideCopyFile::write(const QString &folder, const QString &title, std::initializer_list<QByteArrayView> parts,
                         QString *error)
{
    m_temp.reset();
    m_path = sideCopyPath(folder, title);
    if (m_path.isEmpty()) {
        if (error)
            *error = QStringLiteral("The document has no usable file name.");
        return false;
    }
    const QFileInfo folderInfo(QDir::cleanPath(folder));
    if (folderInfo.exists() && !folderInfo.isDir()) {
        if (error)
            *error = QStringLiteral("A file is in the place of the folder %1.").arg(folder);
        return false;
    }
    errno = 0;
    if (!QDir().mkpath(folder)) {
        const int why = errno;
        if (error)
            *error = QStringLiteral("The folder %1 could not be created%2")
                         .arg(folder, why ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(why))
                                          : QStringLiteral("."));
        return false;
    }
    // A side copy is rewritten at every save and can always be made again, so it is replaced
    // through a temporary file like the document but without waiting for the disk.
    auto temp = std::make_unique<QTemporaryFile>(m_path + QStringLiteral(".XXXXXX"));
    bool written = temp->open();
    for (QByteArrayView part : parts)
        written = written && temp->write(part.data(), part.size()) == part.size();
    if (!written || !temp->flush()) {
        if (error)
            *error = temp->errorString();
        return false;
    }
    temp->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    temp->close();
    m_temp = std::move(temp);
    return true;
}

bool SideCopyFile::commit(QString *error)
{
    if (!m_temp)
        return false;
    if (::rename(QFile::encodeName(m_temp->fileName()).constData(), QFile::encodeName(m_path).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        m_temp.reset();
        return false;
    }
    m_temp->setAutoRemove(false);
    m_temp.reset();
    return true;
}

QString couldNotOpenMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Couldn't open %1: %2").arg(path, reason);
}

QString sideCopyFailedMessage(bool coloured, const QString &copyPath, const QString &reason)
{
    return QStringLiteral("The file was saved, but its %1 could not be written:\n\n%2\n\n%3")
        .arg(coloured ? QStringLiteral("coloured copy") : QStringLiteral("backup copy"), copyPath, reason);
}

QString couldNotSaveMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Couldn't save %1: %2").arg(path, reason);
}

}
