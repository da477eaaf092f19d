/*
 * Reads documents as RTF or Windows-1252 text, and writes them and their side copies through
 * temporary files that replace the old file only when complete. writeDocumentBytes and
 * SideCopyFile can keep a descriptor on the replaced file, so its space is freed only when that
 * descriptor is closed. SideCopyFile runs open, then append as often as needed (with startWriting
 * in between), then finish, then commit. Each step returns false when called out of turn, and a
 * failing step drops the temporary file and records the system error. writeSideCopy runs that
 * sequence in one call.
 */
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

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace Documents {

namespace {
// Why a write failed, for the user: a full disk in words, anything else as the system says it.
QString writeErrorText(int number)
{
    if (number == ENOSPC)
        return QStringLiteral("The disk is full.");
    return QString::fromLocal8Bit(std::strerror(number));
}
}

DocumentRead readDocument(const QString &path)
{
    DocumentRead r;
    const QFileInfo info(path);
    // Checked first, so a folder gets its own message and EISDIR rather than whatever the read
    // would report.
    if (info.isDir()) {
        r.error = QStringLiteral("It is a folder, not a file.");
        r.systemError = EISDIR;
        return r;
    }
    QByteArray bytes;
    // Cleared so that a failure with no system cause reports 0 rather than a stale value.
    errno = 0;
    if (!TextCodec::readFileBytes(path, &bytes, &r.error)) {
        r.systemError = errno; // 0 for a file that is no regular one: nothing failed
        return r;
    }
    r.ok = true;
    // Only plain text is decoded; RTF bytes are kept exactly as read, for the caller.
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

bool writeDocumentBytes(const QString &path, const QByteArray &bytes, QString *error, int *replaced, int *systemError)
{
    // -1 means there is no descriptor to close, and it stays -1 on every failure.
    if (replaced)
        *replaced = -1;
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = QStringLiteral("A folder of that name is in the way.");
        if (systemError)
            *systemError = EISDIR;
        return false;
    }
    // Opened before the write, so the descriptor refers to the file being replaced, not the new
    // one. It is -1 when no file is there yet. An O_PATH descriptor reads nothing but keeps the
    // old file alive.
    const int old = replaced ? ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC) : -1;
    errno = 0;
    if (!TextCodec::writeBytesAtomically(path, bytes, error)) {
        if (systemError)
            *systemError = errno; // before anything else can change it
        if (old >= 0)
            ::close(old);
        return false;
    }
    // The caller now owns the descriptor and must close it.
    if (replaced)
        *replaced = old;
    return true;
}

bool writeDocument(const QString &path, const QString &text, QString *error)
{
    QByteArray bytes;
    // No replaced pointer is passed, so no descriptor on the old file is kept.
    return encodeDocument(text, &bytes, error) && writeDocumentBytes(path, bytes, error);
}

bool writeSideCopy(const QString &folder, const QString &title, const QByteArray &bytes, QString *error, int *systemError)
{
    SideCopyFile file;
    // Each step runs only if the one before succeeded. The descriptor from commit is closed by the
    // destructor, since nothing takes it here.
    if (file.open(folder, title, error) && file.append(bytes, error) && file.finish(error) && file.commit(error))
        return true;
    if (systemError)
        *systemError = file.systemError();
    return false;
}

SideCopyFile::SideCopyFile() = default;

SideCopyFile::~SideCopyFile()
{
    if (m_replaced >= 0)
        ::close(m_replaced);
}

int SideCopyFile::takeReplaced()
{
    // Gives the descriptor to the caller and leaves -1, so the destructor does not close it a
    // second time.
    return std::exchange(m_replaced, -1);
}

bool SideCopyFile::fail(QString *error, const QString &why, int systemError)
{
    m_systemError = systemError;
    if (error)
        *error = why;
    // Dropping the QTemporaryFile removes it from disk, so no half-written copy is left behind.
    m_temp.reset();
    return false;
}

bool SideCopyFile::open(const QString &folder, const QString &title, QString *error)
{
    // open can run again on the same object: the per-copy state is reset, but a descriptor from an
    // earlier commit is kept.
    m_temp.reset();
    m_finished = false;
    m_started = 0;
    m_written = 0;
    m_systemError = 0;
    m_path = sideCopyPath(folder, title);
    if (m_path.isEmpty())
        return fail(error, QStringLiteral("The document has no usable file name."), 0);
    const QFileInfo folderInfo(QDir::cleanPath(folder));
    if (folderInfo.exists() && !folderInfo.isDir()) // what the system says of a path through it
        return fail(error, QStringLiteral("A file is in the place of the folder %1.").arg(folder), ENOTDIR);
    errno = 0;
    if (!QDir().mkpath(folder)) {
        const int why = errno;
        return fail(error,
                    QStringLiteral("The folder %1 could not be created%2")
                        .arg(folder, why ? QStringLiteral(": ") + writeErrorText(why) : QStringLiteral(".")),
                    why);
    }
    // Replaced through a temporary file like the document, so a failed write keeps the last copy.
    auto temp = std::make_unique<QTemporaryFile>(m_path + QStringLiteral(".XXXXXX"));
    errno = 0;
    if (!temp->open()) {
        const int why = errno;
        return fail(error, temp->errorString(), why);
    }
    m_temp = std::move(temp);
    return true;
}

bool SideCopyFile::append(QByteArrayView bytes, QString *error)
{
    if (!m_temp || m_finished)
        return false;
    // Straight to the descriptor: Qt's file reports a write cut short by a full disk without a
    // reason ("Unknown error").
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // Loops because write may take fewer bytes than asked; EINTR retries without counting
        // anything.
        const ssize_t written = ::write(m_temp->handle(), data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that takes 0 bytes while bytes remain is reported as a full disk.
            const int why = written < 0 ? errno : ENOSPC;
            return fail(error, writeErrorText(why), why);
        }
        data += written;
        left -= written;
        m_written += written;
    }
    return true;
}

void SideCopyFile::startWriting()
{
    if (!m_temp || m_finished)
        return;
    const qint64 end = m_written;
    // Only begins writing out the bytes appended since the last call, without waiting or reporting
    // errors. After 4096 bytes and then 1000 more, the second call covers offsets 4096 to 5095.
    if (end > m_started)
        ::sync_file_range(m_temp->handle(), m_started, end - m_started, SYNC_FILE_RANGE_WRITE);
    m_started = end;
}

bool SideCopyFile::finish(QString *error)
{
    if (!m_temp || m_finished)
        return false;
    // The copies are the user's backup: on disk, like the document, before they count as written.
    errno = 0;
    // Anything left in Qt's buffer reaches the descriptor first, since fdatasync only covers what
    // the descriptor holds.
    if (!m_temp->flush()) {
        const int why = errno;
        return fail(error, m_temp->errorString(), why);
    }
    if (::fdatasync(m_temp->handle()) != 0) {
        const int why = errno;
        return fail(error, writeErrorText(why), why);
    }
    m_temp->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    m_temp->close();
    m_finished = true;
    return true;
}

bool SideCopyFile::commit(QString *error)
{
    if (!m_temp || !m_finished)
        return false;
    // The copy being replaced stays open until the caller lets it go: its disk space is freed then,
    // not while the new copy is put in place.
    if (m_replaced < 0)
        m_replaced = ::open(QFile::encodeName(m_path).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    // rename swaps the copy in one step, so the path holds either the old copy or the new one.
    if (::rename(QFile::encodeName(m_temp->fileName()).constData(), QFile::encodeName(m_path).constData()) != 0) {
        const int why = errno;
        return fail(error, writeErrorText(why), why);
    }
    // The file now lives under m_path, so it must not be deleted when the temporary object is
    // destroyed.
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
    // Example: with coloured true, the message reads "...its coloured copy could not be written:",
    // followed by the path and then the reason, each after a blank line.
    return QStringLiteral("The file was saved, but its %1 could not be written:\n\n%2\n\n%3")
        .arg(coloured ? QStringLiteral("coloured copy") : QStringLiteral("backup copy"), copyPath, reason);
}

QString couldNotSaveMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Couldn't save %1: %2").arg(path, reason);
}

}
