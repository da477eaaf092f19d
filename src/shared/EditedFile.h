// The record of one document of the editor (the joystick file or the macro file): where it
// lives, what it is called, whether it is saved, and where its caret was.
#pragma once
#include <QString>

// -1 new and untouched, 0 saved or just opened, 1 changed. The status bar shows picture state + 2.
enum class FileState : int { New = -1, Saved = 0, Changed = 1 };

struct EditedFile {
    QString path;  // full path; while untitled, the untitled folder followed by the title
    QString title; // file name without folder: tab caption and name of the side copies
    FileState state = FileState::New;
    qint64 insertionPoint = 0; // remembered caret, in the editor's position count
    qint64 selLength = 0;      // remembered selection length
    bool newUndoPending = true; // the next recorded change opens a new undo entry

    // Any title whose first eight characters are "untitled" counts as untitled.
    bool isUntitled() const { return title.startsWith(QLatin1String("untitled")); }
};
