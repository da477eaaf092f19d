// Zarn.ini access with the semantics of the Windows private-profile functions: sections and keys
// match without regard to case, the first match wins, a write replaces the value in place or
// appends the key at the end of its section (or a new section at the end of the file), and every
// other line of the file is kept byte for byte. Each call reads the file anew, so two programs
// sharing the file see each other's keys. Writes replace the file atomically under a lock file.
#pragma once
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class ProfileFile {
public:
    struct Entry {
        QString section;
        QString key;
        QString value;
    };

    // Entries made one at a time: at(i, e) fills e with entry i (e is reused from one call to the
    // next, so a numbered key can be made in the room of the last). A list of many thousands is
    // then written without a string per key or a list of every entry.
    struct Entries {
        qsizetype count = 0;
        std::function<void(qsizetype i, Entry &e)> at;
        // The maker's word that no two entries of a section have the same key (case-folded): a
        // write that changes nothing is then known as such without a table of the section's keys.
        bool distinctKeys = false;
    };

    explicit ProfileFile(QString path);
    const QString &path() const { return m_path; }

    // GetPrivateProfileString: the value of the first matching key (trimmed, one pair of
    // enclosing quotes removed), or def when the section or key is missing.
    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    // GetPrivateProfileInt: leading blanks, an optional sign and decimal digits; a key whose value
    // holds no number reads as 0; def only when the key is missing. Not cut to 16 or 32 bits.
    qint64 readInt(const QString &section, const QString &key, qint64 def) const;
    bool hasKey(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;

    // One section read in a single pass, for readers of many keys (the lists): its reads give what
    // readString, readInt and hasKey give for the same keys. Numbered keys (a stem and a number,
    // "GameName7") are held by stem and number, so a list of many thousands is read without a
    // string per key.
    class Section {
    public:
        bool hasKey(const QString &key) const;
        QString readString(const QString &key, const QString &def = {}) const;
        qint64 readInt(const QString &key, qint64 def) const;
        // readString(stem + number), without making the key.
        QString readNumbered(const QString &stem, int number, const QString &def = {}) const;
        qint64 readNumberedInt(const QString &stem, int number, qint64 def) const;
        // The numbers, ascending, whose key stem + number (digits only, no leading zero) holds a
        // value that is not empty.
        QList<int> numbersWithValues(const QString &stem) const;
        // The section's keys, case-folded, each once.
        QList<QString> keys() const;

        struct Data;

    private:
        friend class ProfileFile;
        qsizetype lineOf(const QString &key) const;
        qsizetype numberedLine(const QString &stem, int number) const;
        QString valueAt(qsizetype line, const QString &def) const;
        std::shared_ptr<const Data> m_data;
    };
    Section readSection(const QString &section) const;

    // WritePrivateProfileString. A section, key or value holding CR, LF or NUL is refused (it
    // would plant keys), as are "=" in a key and "]" in a section; the file is then unchanged. So
    // is a file that exists but cannot be read whole, or is no regular file: rewriting it would
    // keep only this write's keys. A value with blanks at either end, or enclosed in quotes, is
    // stored inside one more pair of quotes so that it reads back as written.
    //
    // The file keeps the encoding it was read in: UTF-16 with a byte-order mark, UTF-8 (with or
    // without a mark), else Windows-1252. A Windows-1252 file that must store a character it has
    // no byte for is rewritten whole in UTF-8. Lines not valid in the file's encoding are kept.
    bool writeString(const QString &section, const QString &key, const QString &value);
    // Several writes under one lock and one replace of the file.
    bool writeStrings(const QList<Entry> &entries);
    bool writeStrings(const Entries &entries);

    // Why the last write failed, and the system error of the call that failed (0: no call did).
    const QString &lastError() const { return m_error; }
    int lastSystemError() const { return m_systemError; }

    // The text of a whole file's bytes as the reads see it.
    static QString decode(const QByteArray &bytes);

    // writeStrings on a thread of its own, so that the caller does not wait for the lock and the
    // disk; the writes handed over are made one after the other, in order. Every read and write
    // through ProfileFile in this process waits for them first, so none sees the file without them.
    // done(error, systemError) runs on the application's thread once the writes are made (error
    // is empty when they succeeded; systemError as lastSystemError gives it); without an
    // application object everything happens at once, done included.
    static void writeStringsLater(const QString &path, const QList<Entry> &entries,
                                  std::function<void(const QString &error, int systemError)> done);
    // Until every write handed to writeStringsLater is made.
    static void finishLaterWrites();

    // The memory the reads and writes keep between calls, in bytes.
    static qsizetype heldBytes();

private:
    QString m_path;
    QString m_error;
    int m_systemError = 0;
};
