// A program folder for a main window started on it, torn down with everything the start made.
#pragma once
#include "TestSupport.h"
#include "app/AppState.h"
#include "editor/Editor.h"
#include "frame/Caption.h"
#include "frame/Mum.h"
#include "platform/Dialogs.h"

struct MainWindowStart {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    QByteArray oldWinePrefix = qgetenv("WINEPREFIX");

    MainWindowStart()
    {
        resetApp();
        // No Thrustmaster installation where the detection looks.
        qputenv("WINEPREFIX", folder.file(QStringLiteral("wine")).toLocal8Bit());
    }
    ~MainWindowStart()
    {
        // Hidden first: the main window's area would otherwise report a sub-window change to the main
        // window while it is being destroyed.
        if (Mum *mum = Mum::existingInstance())
            mum->hide();
        delete Mum::existingInstance();
        delete Editor::existingInstance();
        GradientCaption::DetachGradient();
        resetApp();
        if (oldWinePrefix.isEmpty())
            qunsetenv("WINEPREFIX");
        else
            qputenv("WINEPREFIX", oldWinePrefix);
    }
    MainWindowStart(const MainWindowStart &) = delete;
    MainWindowStart &operator=(const MainWindowStart &) = delete;
};
