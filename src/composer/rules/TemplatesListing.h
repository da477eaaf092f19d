// The template snippets of the program folder's Templates/ folder, without widgets: which files
// are listed and in what order, and reading one for the preview.
#pragma once
#include "platform/StyledText.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Templates {
// A listed snippet: the name shown, and the file's own name bytes in the folder. Two files can
// show the same name (a UTF-8 one and its Windows-1252 twin); each is opened by its own bytes.
struct Entry {
    QString name;
    QByteArray native;
};

// The snippets of a folder: ordinary files (after following links; no folders, hidden files,
// FIFOs or devices) whose extension is .rtf or .txt in any letter case, the .rtf ones first, then
// the .txt ones. A missing folder gives none. A name that is not valid UTF-8 is shown as
// Windows-1252 text.
QList<Entry> listEntries(const QString &folder);
// The names of listEntries().
QStringList listFolder(const QString &folder);

// The order of the sorted list: letters compared without regard to case, then exactly, so that
// the order does not depend on the locale.
bool listedBefore(const QString &a, const QString &b);
void sortNames(QStringList &names);

// A snippet as the preview shows it: RTF with its formatting when the file begins with "{\rtf",
// any other file as Windows-1252 text. nullopt when it is not an ordinary file or cannot be read.
std::optional<StyledText> read(const QByteArray &nativePath);
std::optional<StyledText> read(const QString &path);

// "Just a quickie" tip.
QString quickieTitle();
QString quickieText();
}
