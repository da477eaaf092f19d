// The help engine: short HTML pages shipped in the program folder's help/ folder (read from beside
// the executables where the program folder cannot hold them), shown by the desktop's browser. A
// topic is reached by its context number (help/<number>.html), by a keyword listed in the help's
// own index (help/keywords.txt), or as the contents page (help/index.html).
// A keyword is only ever looked up in that index: whatever the user selected never becomes a path
// or an address.
#pragma once
#include <QString>
#include <QUrl>

#include <optional>

namespace Help {

// The folder of the help pages in the program folder, ending in "/".
QString folder();
// The path of a page of the help: in the program folder, or beside the executables when the
// program folder could not hold it.
QString page(const QString &name);
// The contents page.
QString contentsPage();
// The page of a context number; it may not exist.
QString contextPage(int context);

// The address of a keyword's topic from the index, matched without regard to case and to blanks
// around it; nullopt for a keyword the index does not hold or whose page is missing.
std::optional<QUrl> keywordTopic(const QString &keyword);

// Each opens a page through the desktop and returns whether a page went there; a page that is
// missing, or that the desktop cannot open (no browser), is told in a message.
bool showContents();
bool showContext(int context);
// The keyword's topic; a keyword the index does not hold opens the contents page, where the index
// is listed, as the help engine offers its index for an unknown keyword.
bool showKeyword(const QString &keyword);

}
