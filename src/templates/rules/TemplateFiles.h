// Where the template editor saves: the name box's rules and the save routing, without windows.
#pragma once
#include <QString>

namespace TemplateFiles {
// The name box losing the focus: empty becomes "untitled.rtf"; a name whose last four characters
// are not exactly ".rtf" gets ".rtf" appended (so "a.RTF" becomes "a.RTF.rtf").
QString nameOnLeavingBox(const QString &name);

struct SaveTarget {
    QString path;  // where the save writes
    bool rtf = false;
    QString error; // not empty: the name is refused and nothing may be written
};
// The save of the box's text under name: a name ending in "rtf" in any case is an RTF template in
// templatesFolder (ending in "/"); any other name is plain text in the folder of currentFile. An
// empty name is "untitled.rtf". The name must be a bare file name: one holding "/" or "\", "." or
// "..", or a control character is refused, so a save never leaves its folder.
SaveTarget saveTarget(const QString &name, const QString &templatesFolder, const QString &currentFile);
}
