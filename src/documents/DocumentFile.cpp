#include "documents/DocumentFile.h"

#include "documents/DocumentPaths.h"
#include "platform/Rtf.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Documents {

DocumentRead readDocument(const QString &path)
{
    DocumentRead r;
    const QFileInfo info(path);
    if (info.isDir()) {
        r.error = QStringLiteral("It is a folder, not a file.");
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = f.errorString();
        return r;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFile::NoError) {
        r.error = f.errorString();
        return r;
    }
    r.ok = true;
    if (Rtf::looksLikeRtf(bytes)) {
        r.isRtf = true;
        r.rtf = bytes;
    } else {
        r.text = TextCodec::toCrLf(TextCodec::decode1252(bytes));
    }
    return r;
}

bool writeDocument(const QString &path, const QString &text, QString *error)
{
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = QStringLiteral("A folder of that name is in the way.");
        return false;
    }
    return TextCodec::writeTextFile(path, text, error);
}

bool writeSideCopy(const QString &folder, const QString &title, const QByteArray &bytes, QString *error)
{
    const QString path = sideCopyPath(folder, title);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("The document has no usable file name.");
        return false;
    }
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("The folder %1 could not be created.").arg(folder);
        return false;
    }
    return TextCodec::writeBytesAtomically(path, bytes, error);
}

QString couldNotOpenMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Couldn't open %1: %2").arg(path, reason);
}

QString couldNotSaveMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Couldn't save %1: %2").arg(path, reason);
}

}
