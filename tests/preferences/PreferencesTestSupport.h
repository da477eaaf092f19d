// A loaded Editor in its main window over a full Zarn.ini, and Preferences run on it with a script.
#pragma once
#include "preferences/Preferences.h"

#include "EditorTestSupport.h"
#include "app/AppState.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "platform/Dialogs.h"
#include "platform/WinUnits.h"
#include "platform/widgets/RichTextBox.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace prefs_test {

// Text with "\n" line ends as Zarn.ini holds it (CR LF).
inline QByteArray crlf(const QByteArray &text)
{
    QByteArray b = text;
    b.replace("\n", "\r\n");
    return b;
}

// Bytes shown readably when a comparison fails.
inline std::string str(const QByteArray &bytes)
{
    return bytes.toStdString();
}

// Every section the window writes, keys in the writers' order, so that an untouched opening writes
// the same bytes back.
inline QByteArray baseIni()
{
    return crlf("[FileLocations]\n"
                "B50LoadPath=/opt/TM/F22Load.exe\n"
                "ProgramFilesPath=/home/Pilot/Progs/\n"
                "JoystickExtension=f22\n"
                "MacroExtension=m22\n"
                "JoyName= 0\n"
                "ThrottleName= 1\n"
                "RudderName= 2\n"
                "FirstTimeUsed= 0\n"
                "CandCCPath=/opt/TM/CandCC.bat\n"
                "[Miscellaneous]\n"
                "AutoSaveEnabled= 0\n"
                "AutoSaveTime= 5\n"
                "CreateBackup= 1\n"
                "DefaultDLYvalue= 60\n"
                "ComposerImages= 1\n"
                "AllowAggressiveFocus= 0\n"
                "UndoMax= 50\n"
                "UndoClearOnSave= 0\n"
                "HighlightLineOnUndo= 1\n"
                "ValidUser=User unknown\n"
                "CheckIdentifyOK= 1\n"
                "GradientEffect= 1\n"
                "AddCRtoREM= 1\n"
                "FlatToolbar= 1\n"
                "CanWrapToolbar= 0\n"
                "OpenBothOnToolbar= 1\n"
                "SaveBothOnToolbar= 0\n"
                "CompOnTop= 0\n"
                "CompTabsAddCr= 1\n"
                "TarvoOnTop= 0\n"
                "HighlightDefinitions= 0\n"
                "MacroFrameWidth= 185\n"
                "[Apps]\n"
                "ImageFilePath=/home/Pilot/zarn.jpg\n"
                "TextFilePath=/home/Pilot/readme.txt\n"
                "CustomAppName1=Joystick test\n"
                "CustomAppPath1=/usr/bin/jstest --normal /dev/input/js0\n"
                "CustomAppUse1= 1\n"
                "CustomAppName2=\n"
                "CustomAppPath2=\n"
                "CustomAppUse2= 0\n"
                "CustomAppName3=\n"
                "CustomAppPath3=\n"
                "CustomAppUse3= 0\n"
                "CustomAppName4=\n"
                "CustomAppPath4=\n"
                "CustomAppUse4= 0\n"
                "[Colours]\n"
                "BackgroundColour=16777215\n"
                "BTNColour=255\n"
                "SlashColour=65280\n"
                "RAWColour=16711680\n"
                "MiscellaneousColour=65535\n"
                "MacroBackgroundColour=15658734\n"
                "RemStatements=8421504\n"
                "TextFontName=DejaVu Sans\n"
                "TextFontSize=10\n"
                "TextFontBold=0\n"
                "ApplyColoursOnFileOpen=1\n"
                "InsertWithColour=1\n"
                "[Favourites]\n"
                "FavArrayNum= 2\n"
                "FavLoadOnStart= 0\n"
                "FavNameToLoad=Falcon\n"
                "FavName1=Falcon\n"
                "FavJFPath1=/home/Pilot/Progs/Falcon.f22\n"
                "FavMFPath1=/home/Pilot/Progs/Falcon.m22\n"
                "FavName2=Longbow\n"
                "FavJFPath2=/home/Pilot/Progs/Longbow.f22\n"
                "FavMFPath2=/home/Pilot/Progs/Longbow.m22\n"
                "[Games]\n"
                "GameArrayNum= 3\n"
                "GameName1=Falcon 4\n"
                "GamePath1=/games/Falcon/Falcon4 -window\n"
                "GameDIRPath1=/games/Falcon/\n"
                "GameJF1=/home/Pilot/Progs/Falcon.f22\n"
                "GameUseJF1= 1\n"
                "GameName2=Longbow 2\n"
                "GamePath2=/games/Longbow/lb2\n"
                "GameDIRPath2=/games/Longbow/\n"
                "GameJF2=/home/Pilot/Progs/Longbow.f22\n"
                "GameUseJF2= 0\n"
                "GameName3=Jane's F-15\n"
                "GamePath3=/games/F15/f15\n"
                "GameDIRPath3=/games/F15/\n"
                "GameJF3=\n"
                "GameUseJF3= 0\n");
}

// The file with some of its lines replaced ("\n" line ends in both).
inline QByteArray replaced(QByteArray ini, const QList<std::pair<QByteArray, QByteArray>> &changes)
{
    for (const auto &[from, to] : changes) {
        EXPECT_TRUE(ini.contains(crlf(from))) << from.constData();
        ini.replace(crlf(from), crlf(to));
    }
    return ini;
}

// One section of a file, its header included, up to the next section.
inline QByteArray section(const QByteArray &ini, const QByteArray &name)
{
    const qsizetype start = ini.indexOf("[" + name + "]\r\n");
    if (start < 0)
        return {};
    const qsizetype next = ini.indexOf("\r\n[", start);
    return ini.mid(start, next < 0 ? -1 : next + 2 - start);
}

struct PrefsEditor : EditorInProgramFolder {
    explicit PrefsEditor(const QByteArray &ini = baseIni())
        : EditorInProgramFolder({.ini = ini, .rtfFolder = true, .shown = true})
    {
    }
    QByteArray ini() const { return readBytes(folder.iniPath()); }

    // Opens Preferences on `tab` (-1: the page PreferencesTab already names) as the Editor's callers
    // do; the script acts on the window and then closes it (by default with OK).
    void run(int tab, const std::function<void(Preferences *)> &script, bool clickOk = true)
    {
        bool ran = false;
        dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
            auto *p = qobject_cast<Preferences *>(d);
            EXPECT_NE(p, nullptr);
            if (!p)
                return 0;
            ran = true;
            script(p);
            if (clickOk && !p->isUnloaded())
                p->Command3->click();
            return p->result();
        }));
        if (tab >= 0)
            app().dialogs.PreferencesTab = tab;
        ToolWindows::open(ToolId::Preferences);
        EXPECT_TRUE(ran);
        EXPECT_EQ(ToolWindows::existing(ToolId::Preferences), nullptr); // released
    }
};

// Shows a modal window as exec() would and waits until it is active.
inline void showActive(QDialog *d)
{
    d->show();
    d->activateWindow();
    (void)QTest::qWaitForWindowActive(d);
}

// A box typed into: the focus, the keys, then the focus moved on (as Tab would).
inline void typeInto(QLineEdit *box, const QString &text, bool clearFirst = true)
{
    box->setFocus();
    if (clearFirst)
        box->selectAll();
    if (clearFirst && text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

} // namespace prefs_test
