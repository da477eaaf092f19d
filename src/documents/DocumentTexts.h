// The texts that follow a document's state: the saved-state tooltip, the Undo and Redo captions,
// the file-dialog filters and the name that Save as proposes.
#pragma once
#include "shared/EditedFile.h"

#include <QString>

namespace Documents {

// Title + " has no text and isn't saved" / " is saved" / " has been modified and isn't saved".
QString savedStateTooltip(const QString &title, FileState state);

// "&Undo" or "&Undo (n)", "&Redo" or "&Redo (n)", and the toolbar tooltips "Undo (n)", "Redo (n)".
QString undoCaption(qsizetype steps);
QString redoCaption(qsizetype steps);
QString undoTooltip(qsizetype steps);
QString redoTooltip(qsizetype steps);

// A Windows filter ("Joystick file (*.f22)|*.f22|All files (*.*)|*.*") in Qt's form
// ("Joystick file (*.f22);;All files (*)"). "*.*" becomes "*", which matches names without a dot.
QString qtFilter(const QString &windowsFilter);

// The single-document open filters and the Save as filters, by document.
QString joystickOpenFilter(const QString &joystickExt);
QString macroOpenFilter(const QString &macroExt);
QString pairOpenFilter(const QString &joystickExt, const QString &macroExt);
QString joystickSaveFilter(const QString &joystickExt);
QString macroSaveFilter(const QString &macroExt);

// The name Save as proposes from the dialog's last name: when it ends in the other document's
// extension (exact comparison), that extension becomes this document's.
QString saveAsProposal(const QString &lastName, const QString &otherExt, const QString &thisExt);
// A chosen name without an extension gets the default one, as the dialog adds it.
QString withDefaultExtension(const QString &path, const QString &ext);

}
