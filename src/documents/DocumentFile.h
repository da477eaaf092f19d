// Reading and writing the documents and their side copies. Documents are Windows-1252 text, read
// with any line ends and written with CR LF; every write replaces the old file only once the new
// one is complete, so a failed write leaves the file on disk as it was.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QTemporaryFile;

namespace Documents {

struct DocumentRead {
    bool ok = false;
    QString error;    // why the file could not be read
    int systemError = 0; // the system error of the call that failed (0: no call did)
    bool isRtf = false; // the file holds RTF ("{\rtf" at its start): rtf holds its bytes
    QByteArray rtf;
    QString text;     // plain text with CR LF line ends (empty for RTF)
};

// Reads an ordinary file; a folder or a missing file is refused with a reason.
DocumentRead readDocument(const QString &path);

// The bytes of a document on disk: CR LF line ends, Windows-1252. False with *error set for a
// character Windows-1252 cannot store.
bool encodeDocument(const QString &text, QByteArray *bytes, QString *error = nullptr);

// Writes the plain text of a document (CR LF line ends, Windows-1252). False with *error set when
// the file could not be written or holds a character Windows-1252 cannot store.
bool writeDocument(const QString &path, const QString &text, QString *error = nullptr);
// Writes bytes made by encodeDocument. With replaced, the file it replaced is kept open there (or
// -1) for the caller to close later: freeing a large file's disk space takes milliseconds. With
// systemError, a failure leaves there the system error of the call that failed.
bool writeDocumentBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr, int *replaced = nullptr,
                        int *systemError = nullptr);

// Writes a side copy (the RTF coloured copy or the plain backup copy) as folder + the title's
// file name, creating the folder when it is missing. False with *error (and *systemError, the
// system error of the call that failed) when it was not written.
bool writeSideCopy(const QString &folder, const QString &title, const QByteArray &bytes, QString *error = nullptr,
                   int *systemError = nullptr);

// A side copy written in steps: open() makes a temporary file beside the copy, append() adds bytes
// to it as often as needed, finish() puts them on disk, commit() puts the file in the copy's place.
// Dropped without commit(), the temporary file goes.
class SideCopyFile {
public:
    SideCopyFile();
    ~SideCopyFile();
    SideCopyFile(const SideCopyFile &) = delete;
    SideCopyFile &operator=(const SideCopyFile &) = delete;

    bool open(const QString &folder, const QString &title, QString *error = nullptr);
    bool append(QByteArrayView bytes, QString *error = nullptr);
    // Asks the disk to start on what was appended so far, so that finish() waits only for the rest.
    void startWriting();
    // The bytes appended on disk (not only handed to the system), the file closed.
    bool finish(QString *error = nullptr);
    bool commit(QString *error = nullptr);
    // The copy that commit() replaced, still open (or -1): the caller closes it once the new copy
    // counts as done, since freeing a large file's disk space takes milliseconds. Without this
    // call the destructor closes it.
    int takeReplaced();
    // The system error of the last step that failed, taken as it failed: 0 when none failed or
    // the failure was no system call's.
    int systemError() const { return m_systemError; }

private:
    bool fail(QString *error, const QString &why, int systemError);

    QString m_path;
    std::unique_ptr<QTemporaryFile> m_temp;
    bool m_finished = false;
    qint64 m_started = 0; // how much of the file the disk was asked to start on
    qint64 m_written = 0; // how much of it was appended
    int m_replaced = -1;
    int m_systemError = 0;
};

// The user-facing line of a failed open: "Couldn't open <path>: <reason>".
QString couldNotOpenMessage(const QString &path, const QString &reason);
// The box of a side copy (the coloured copy or the backup) that could not be written; the document
// itself was saved.
QString sideCopyFailedMessage(bool coloured, const QString &copyPath, const QString &reason);
// The box of a failed save: "Couldn't save <path>: <reason>".
QString couldNotSaveMessage(const QString &path, const QString &reason);

}
