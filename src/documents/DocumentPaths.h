// Naming rules of the two documents: the file kinds by extension and their pairing, the untitled
// names, the partner found through MDEF or by the same name, and the side-copy paths.
// Paths keep the letter case they were given; partners are looked up in their folder without
// regard to case, so pairs made on Windows still open.
#pragma once
#include "shared/ExtensionPair.h"

#include <QString>
#include <optional>

namespace Documents {

enum class DocumentKind { Joystick, Macro, Unknown };

// The pair that the joystick choice selects: 0 f22/m22, 1 b50/m50, 2 to 4 adv/mdf; nothing for
// any other value (the caller keeps what it had).
std::optional<ExtensionPair> extensionsForJoyName(int joyName);

// The kind told by the last three characters of a file name, in any letter case; the character
// before them plays no part ("xm50" is a macro file).
DocumentKind kindOfFile(const QString &fileName);
// The extension that pairs with the last three characters of fileName (f22 <-> m22, b50 <-> m50,
// adv <-> mdf), lower case; empty for an unrecognised kind.
QString partnerExtension(const QString &fileName);
// fileName or path with its last three characters replaced by ext.
QString withLastThreeReplaced(const QString &fileNameOrPath, const QString &ext);

// "untitled." + ext.
QString untitledTitle(const QString &ext);
// The folder of untitled documents: the files folder, or the user's home folder while none is
// set; always absolute and ending in "/".
QString untitledFolder(const QString &programFilesPath);

// A name that names a file in one folder: not empty, no "/" or "\", not "." or "..", no NUL.
bool isPlainFileName(const QString &name);

// The folder part of a path, ending in "/".
QString folderOf(const QString &path);
// The path of the ordinary file called fileName in folder: the exact name when it exists,
// otherwise the first (by name) whose name equals it without regard to case; empty when none.
QString findFileIgnoringCase(const QString &folder, const QString &fileName);

// The last whole-word "MDEF" (any case) of a joystick text and the name after it: the name
// starts one character after the word and runs up to the first CR, LF or blank. Positions are
// indexes into text.
struct MdefName {
    qsizetype start = -1; // first character of the name; -1 when the text holds no MDEF
    qsizetype length = 0;
    QString name;
    bool found() const { return start >= 0; }
};
MdefName lastMdefName(const QString &text);

// The macro file that a joystick file pairs with: the file named after the last MDEF (only when
// that name is a plain file name) in the joystick file's folder, else the file of the same name
// with the partner extension. Empty when neither exists.
QString findMacroPartner(const QString &joystickPath, const QString &joystickText);
// The joystick file of the same name beside a macro file; empty when there is none.
QString findJoystickPartner(const QString &macroPath);

// A side copy of a document: folder (Rtf/ or Backup/, ending in "/") plus the title's plain file
// name; empty when the title holds no usable file name.
QString sideCopyPath(const QString &folder, const QString &title);

}
