// An Editor loaded inside its main window on a fresh program folder, with stand-in programs for
// the loader and games, for the tests of the Editor's commands.
#pragma once
#include "TestSupport.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "frame/PreviousFiles.h"
#include "frame/Settings.h"
#include "launcher/LauncherTestSupport.h"
#include "platform/Dialogs.h"
#include "platform/RichTextBox.h"
#include "shared/AppState.h"

#include <QDir>

struct CommandsEditor {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    Editor *ed = nullptr;

    // ini: the text of Zarn.ini after [FileLocations] FirstTimeUsed=0.
    explicit CommandsEditor(const QString &ini = {})
    {
        resetApp();
        writeBytes(folder.iniPath(), ("[FileLocations]\r\nFirstTimeUsed=0\r\n" + ini).toUtf8());
        app().paths.IniFilePath = folder.iniPath();
        GetOptions();
        ed = Editor::instance();
        ed->Form_Load();
    }
    ~CommandsEditor()
    {
        delete Mum::existingInstance();
        delete Editor::existingInstance();
        resetApp();
    }

    QString path(const QString &name) const { return folder.file(name); }
    // Makes a folder (and its parents) in the program folder; returns its path ending in "/".
    QString mkdir(const QString &name) const
    {
        QDir().mkpath(path(name));
        return path(name) + u'/';
    }

    // The joystick document as if opened from path (written there when onDisk) and then edited
    // when changed. Untitled when path is empty.
    void joystickDocument(const QString &text, const QString &path, FileState state, bool onDisk = true)
    {
        EditedFile &f = app().JoystickFile;
        if (!path.isEmpty()) {
            f.path = path;
            f.title = path.section(u'/', -1);
            if (onDisk)
                writeBytes(path, text.toLatin1());
        }
        app().IsEditingByProgram = true;
        ed->JoystickText->setText(text);
        app().IsEditingByProgram = false;
        f.state = state;
    }

    // The macro document, untitled, edited.
    void changedUntitledMacro(const QString &text)
    {
        app().IsEditingByProgram = true;
        ed->MacroText->setText(text);
        app().IsEditingByProgram = false;
        app().MacroFile.state = FileState::Changed;
    }

    QString panel1() const { return Mum::instance()->StatusBar->panelText(1); }

    // The message boxes asked with that title.
    QList<ScriptedDialogs::Asked> asked(const QString &title) const
    {
        QList<ScriptedDialogs::Asked> out;
        for (const ScriptedDialogs::Asked &a : dialogs.asked())
            if (a.kind == QLatin1String("message") && a.title == title)
                out << a;
        return out;
    }
};
