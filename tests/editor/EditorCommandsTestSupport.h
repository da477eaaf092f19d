// An Editor loaded inside its main window on a fresh program folder, with stand-in programs for
// the loader and games, for the tests of the Editor's commands.
#pragma once
#include "EditorInsertSupport.h"
#include "settings/PreviousFiles.h"
#include "launcher/LauncherTestSupport.h"

#include <QDir>

struct CommandsEditor : insert_test::LoadedEditor {
    QString path(const QString &name) const { return folder.file(name); }
    // Makes a folder (and its parents) in the program folder; returns its path ending in "/".
    QString mkdir(const QString &name) const
    {
        QDir().mkpath(path(name));
        return path(name) + u'/';
    }

    // The joystick document as if opened from path (written there) and then edited when changed.
    // With an empty path the document keeps its name (untitled when nothing was opened).
    void joystickDocument(const QString &text, const QString &path, FileState state)
    {
        EditedFile &f = app().JoystickFile;
        if (!path.isEmpty()) {
            f.path = path;
            f.title = path.section(u'/', -1);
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
