// A loaded Editor in a main window for the insertion and colouring tests, and colours read back
// from a box as one letter per character.
#pragma once
#include "editor/Editor.h"

#include "EditorTestSupport.h"
#include "frame/Mum.h"
#include "settings/Settings.h"
#include "platform/Dialogs.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/WinUnits.h"
#include "app/AppState.h"

#include <QDir>
#include <QTest>

namespace insert_test {

// Scheme colours that read as letters: "B" BTN, "/" slash, "R" RAW, "M" miscellaneous, "C" comment,
// "." black, "?" anything else.
constexpr int Btn = 0x0000FF, Slash = 0x00FF00, Raw = 0xFF0000, Misc = 0x00FFFF, Rem = 0x808080;

inline QString colours(const RichTextBox *box)
{
    QString out;
    for (const StyledRun &r : box->styledText().runs()) {
        const long long c = WinUnits::fromQColor(r.format.qcolor());
        const char letter = c == 0 ? '.' : c == Btn ? 'B' : c == Slash ? '/' : c == Raw ? 'R' : c == Misc ? 'M'
                          : c == Rem ? 'C' : '?';
        out += QString(r.length, QChar::fromLatin1(letter));
    }
    return out;
}

struct LoadedEditor : EditorInProgramFolder {
    LoadedEditor()
        : EditorInProgramFolder(
              {.ini = "[FileLocations]\r\nFirstTimeUsed=0\r\n"
                      "[Colours]\r\nBTNColour=255\r\nSlashColour=65280\r\nRAWColour=16711680\r\n"
                      "MiscellaneousColour=65535\r\nRemStatements=8421504\r\nTextFontName=DejaVu Sans\r\n"
                      "BackgroundColour=16777215\r\nMacroBackgroundColour=15658734\r\n",
               .rtfFolder = true,
               .shown = true})
    {
    }

    // Puts a text into a document's box as an opened, saved file with that name.
    void setDocument(int tab, const QString &text, const QString &title)
    {
        RichTextBox *box = tab == 1 ? ed->JoystickText : ed->MacroText;
        EditedFile &file = tab == 1 ? app().JoystickFile : app().MacroFile;
        app().IsEditingByProgram = true;
        box->setText(text);
        app().IsEditingByProgram = false;
        file.title = title;
        file.state = FileState::Saved;
        file.insertionPoint = 0;
        ed->setTabCaption(tab, title);
        (tab == 1 ? ed->JoystickUndo : ed->MacroUndo).reset(box->styledText(), 0);
    }
    void setJoystick(const QString &text, const QString &title = QStringLiteral("game.f22"))
    {
        ed->selectTab(1);
        setDocument(1, text, title);
    }
    void setMacro(const QString &text, const QString &title = QStringLiteral("game.m22")) { setDocument(2, text, title); }
};

} // namespace insert_test
