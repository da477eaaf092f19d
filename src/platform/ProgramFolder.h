// The program folder: where Zarn.ini, Rtf/, Backup/, Templates/ and the shipped files live.
// It is $ZARN_HOME when set (tests use it), else the folder of the running executable.
//
// The files the program ships (help pages, tips, templates, pictures) lie beside the executables,
// listed in shipped-files.txt there. A program folder elsewhere gets them at the start: a missing
// one is copied in, one copied earlier and left as it was is brought up to date, and one the user
// changed or removed is left alone. What was copied is recorded in the program folder's
// shipped-files.lst, one "<sha1> <name>" a line. The folder may be shared with others: a link
// there (at a file's name, as a folder on the way, or as the record) is left alone, and nothing
// is read or written outside the folder through one. Where the program folder cannot hold a shipped
// file (it could not be made, or the copy failed), the file is read from beside the executables.
#pragma once
#include <QString>
#include <QStringList>

#include <optional>

namespace ProgramFolder {
// Absolute path, always ending in "/".
QString path();
// path() + name.
QString file(const QString &name);
// Overrides the folder for this process (tests); an empty string restores the default.
void setOverride(const QString &folder);

// The executables' folder, ending in "/": the editor and the Launcher lie there, and the shipped
// files come from there.
QString shippedFolder();
// Overrides it for this process (tests); an empty string restores the default.
void setShippedOverride(const QString &folder);

// Why the program folder could not be made: the folder whose making failed (the program folder or
// one above it) and the system error of that mkdir.
struct MakeFailure {
    QString folder;
    int systemError = 0;
};

// Makes the program folder, and the folders above it, when it is missing: a new one is made
// before anything else goes there (the lock, the shipped files). False when it is no folder then;
// the failure is kept for makeFailure().
bool make();
// The failure of the last make() of the program folder in use; nullopt when it was made.
std::optional<MakeFailure> makeFailure();
// The description of that failure: the program folder, the folder that failed and why.
QString notMadeText(const MakeFailure &failure);

// Brings the shipped files into the program folder as described above. Returns the names that
// could not be written there; nothing to do when the program folder is the shipped folder.
// systemErrors, when given, gets the system error of each failure (0 for none), in that order.
QStringList provideShippedFiles(QList<int> *systemErrors = nullptr);

// The description of a shipped file that could not be written into the program folder.
QString notProvidedText(const QString &name);

// Where a shipped file (or folder, name ending in "/") is read from: the program folder, or beside
// the executables when the program folder could not hold it (make() or its copy failed) and it is
// not there. A copy the user removed stays removed.
QString shippedFile(const QString &name);
}
