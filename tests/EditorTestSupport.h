// The Editor loaded inside its main window on a fresh program folder, as the window tests of several
// folders start it, and torn down with everything the load made.
#pragma once
#include "TestSupport.h"

#include "app/AppState.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "platform/Dialogs.h"
#include "settings/Settings.h"

#include <QDir>
#include <QTest>

// How the program folder and the main window are set up before the tests act.
struct EditorSetup {
    QByteArray ini = "[FileLocations]\r\nFirstTimeUsed=0\r\n"; // Zarn.ini
    QString commandLine;      // the file named on the command line
    bool rtfFolder = false;   // the coloured copies' folder exists
    bool shown = false;       // the main window shown and active
};

struct EditorInProgramFolder {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    Editor *ed = nullptr;

    explicit EditorInProgramFolder(const EditorSetup &setup) { start(setup); }
    ~EditorInProgramFolder()
    {
        // Hidden first: the main window's area would otherwise report a sub-window change to the main
        // window while it is being destroyed.
        if (Mum *mum = Mum::existingInstance())
            mum->hide();
        delete Mum::existingInstance();
        delete Editor::existingInstance();
        resetApp();
    }
    EditorInProgramFolder(const EditorInProgramFolder &) = delete;
    EditorInProgramFolder &operator=(const EditorInProgramFolder &) = delete;

protected:
    // For a fixture whose settings name files in the folder: it calls start() once it has them.
    EditorInProgramFolder() = default;

    void start(const EditorSetup &setup)
    {
        resetApp();
        writeBytes(folder.iniPath(), setup.ini);
        AppState &a = app();
        a.paths.IniFilePath = folder.iniPath();
        a.paths.RtfPath = folder.file(QStringLiteral("Rtf/"));
        a.paths.BackupPath = folder.file(QStringLiteral("Backup/"));
        a.paths.CommandLine = setup.commandLine;
        if (setup.rtfFolder)
            QDir().mkpath(a.paths.RtfPath);
        GetOptions();
        ed = Editor::instance();
        ed->Form_Load();
        if (setup.shown) {
            Mum::instance()->show();
            Mum::instance()->activateWindow();
            (void)QTest::qWaitForWindowActive(Mum::instance());
        }
    }
};

// The same with the documents' folder "docs/" in the program folder, the Editor's files folder;
// `misc` adds keys to [Miscellaneous]. The dialogs start with nothing recorded.
struct EditorWithDocs : EditorInProgramFolder {
    QString docs;

    explicit EditorWithDocs(const QByteArray &misc = {})
    {
        docs = folder.file(QStringLiteral("docs/"));
        QDir().mkpath(docs);
        start({.ini = "[FileLocations]\r\nFirstTimeUsed=0\r\nJoyName=0\r\nJoystickExtension=f22\r\n"
                      "MacroExtension=m22\r\nProgramFilesPath="
                    + docs.toUtf8() + "\r\n[Miscellaneous]\r\nCheckIdentifyOK=0\r\n" + misc
                    + "[Colours]\r\nApplyColoursOnFileOpen=0\r\n"});
        dialogs.clear();
    }

    QString file(const QString &name) const { return docs + name; }
    QString panel(int n) const { return Mum::instance()->StatusBar->panelText(n); }
};
