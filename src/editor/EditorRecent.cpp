// Opening from the recent-file lists, the favourites and the command line. Every open goes
// through the open commands of the File menu by an open request, so save prompts, loading and the
// recent lists work exactly as for a file picked in the dialog.
#include "editor/Editor.h"

#include "documents/DocumentPaths.h"
#include "app/ToolWindows.h"
#include "app/ErrorTraceLog.h"
#include "settings/PreviousFiles.h"
#include "platform/Dialogs.h"
#include "settings/Settings.h"
#include "app/AppState.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace {
// Serves one open request: IsOpenRequested is 1 for exactly the length of the open, however it ends.
class OpenRequest {
public:
    // Reads PathToOpen, so callers must set it before building the request; the destructor clears
    // the flag on every exit from the scope, including an exception.
    explicit OpenRequest(Editor *editor) : m_editor(editor)
    {
        m_editor->IsOpenRequested = 1;
        m_editor->TitleToOpen = Editor::fileNamePart(m_editor->PathToOpen);
    }
    ~OpenRequest() { m_editor->IsOpenRequested = 0; }
    OpenRequest(const OpenRequest &) = delete;
    OpenRequest &operator=(const OpenRequest &) = delete;

private:
    Editor *m_editor;
};

// Judged by the file's title, so the kind comes from the name alone.
bool isMacroFileName(const QString &title)
{
    return Documents::kindOfFile(title) == Documents::DocumentKind::Macro;
}

}

// Takes the text after the last "/", or the whole string when there is none (lastIndexOf gives
// -1): "/x/y.mac" gives "y.mac". Backslashes are not treated as separators.
QString Editor::fileNamePart(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// One pair of surrounding quotes is removed only when both ends have one; a lone quote is kept. A
// relative path is resolved against the current directory and cleaned, and an empty one stays
// empty.
QString Editor::commandLinePath(const QString &commandLine)
{
    QString path = commandLine;
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

bool Editor::isExistingFile(const QString &path)
{
    const QFileInfo info(path);
    // Hidden files count as missing, just like directories.
    return info.isFile() && !info.isHidden();
}

void Editor::mnuFilePrevious_Click()
{
}

void Editor::mnuFilePrevMacro_Click()
{
}

// Index is 1-based: menu entry 1 opens paths[0]. A missing file gets a message and is left in the
// list.
void Editor::openRecentFile(const QStringList &paths, int Index, const QString &label)
{
    // The entry is taken from the list rather than the caption, which shows "&" doubled.
    if (Index < 1 || Index > paths.size()) {
        RecordError(label, ErrNo::OutOfRange, QStringLiteral("Subscript out of range"));
        return;
    }
    PathToOpen = paths[Index - 1];
    if (isExistingFile(PathToOpen)) {
        OpenPreviouslySavedFiles();
        return;
    }
    Dialogs::instance().message(this,
                                QStringLiteral("There's a problem here ... I couldn't find ") + PathToOpen
                                    + QStringLiteral(" which probably means you've deleted it or moved it. Sorry!"),
                                MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Can't find file"));
}

void Editor::mnuJFArray_Click(int Index)
{
    openRecentFile(app().recentJoystickFiles.paths(), Index, QStringLiteral("mnuJFArray_Click"));
}

void Editor::mnuMFArray_Click(int Index)
{
    openRecentFile(app().recentMacroFiles.paths(), Index, QStringLiteral("mnuMFArray_Click"));
}

void Editor::mnuPreviousClearAllJ_Click()
{
    Trapped(QStringLiteral("mnuPreviousClearAllJ_Click"), [] { ClearRecentJFList(); });
}

void Editor::mnuPreviousClearAllM_Click()
{
    Trapped(QStringLiteral("mnuPreviousClearAllM_Click"), [] { ClearRecentMFList(); });
}

void Editor::mnuJoyPopUpSingleFile_Click()
{
    // Only flips the check; SaveOpenSingleOnly writes it to the settings.
    mnuJoyPopUpSingleFile->setChecked(!mnuJoyPopUpSingleFile->isChecked());
}

// With single-file opening off, the general open command is used; with it on, the title decides
// between macro and joystick loading.
void Editor::OpenPreviouslySavedFiles()
{
    const OpenRequest request(this);
    Trapped(QStringLiteral("OpenPreviouslySavedFiles"), [this] {
        if (!mnuJoyPopUpSingleFile->isChecked())
            mnuFileOpen_Click();
        else if (isMacroFileName(TitleToOpen))
            MnuFileMacroLoad_Click();
        else
            mnuFileJoystickLoad_Click();
    });
}

void Editor::TestCommandLine()
{
    QString &commandLine = app().paths.CommandLine;
    const QString path = commandLinePath(commandLine);
    // Afterwards the command line holds either a cleaned path to an existing file or nothing.
    commandLine = isExistingFile(path) ? path : QString();
}

void Editor::GetOpenSingleOnly()
{
    // Any nonzero stored value counts as checked; the option and the setting store true as -1.
    const qint64 value = Settings::readNumber(SettingsKeys::OpenSingleFileOnly);
    mnuJoyPopUpSingleFile->setChecked(value != 0);
    app().options.OpenSingleFileOnly = value != 0 ? -1 : 0;
}

void Editor::SaveOpenSingleOnly()
{
    const bool checked = mnuJoyPopUpSingleFile->isChecked();
    app().options.OpenSingleFileOnly = checked ? -1 : 0;
    Settings::write(SettingsKeys::OpenSingleFileOnly, checked ? -1 : 0);
}

// Runs only when a name is set and loadOnStart is exactly 1. Entries are 1-based and the last one
// with a matching name is opened.
void Editor::OpenStartupFavourite()
{
    const FavouriteList &favourites = app().favourites;
    if (favourites.nameToLoad.isEmpty() || favourites.loadOnStart != 1)
        return;
    int found = 0;
    for (int i = 1; i <= favourites.count(); ++i)
        if (favourites.entries()[i - 1].name == favourites.nameToLoad)
            found = i;
    if (found > 0)
        mnuFavArray_Click(found);
}

// Index is 1-based. The macro file is opened before the joystick file, and macro use is checked
// afterwards only when CheckIdentifyOK is 1.
void Editor::mnuFavArray_Click(int Index)
{
    if (Index < 1 || Index > app().favourites.count())
        return;
    const FavouriteEntry favourite = app().favourites.entries()[Index - 1];
    PathToOpen = favourite.macroFile;
    OpenFavouriteFile();
    PathToOpen = favourite.joystickFile;
    OpenFavouriteFile();
    UpdateFavouritesMenu(favourite);
    if (app().options.CheckIdentifyOK == 1)
        IdentifyMacrosUsed();
}

void Editor::OpenFavouriteFile()
{
    const OpenRequest request(this);
    Trapped(QStringLiteral("OpenFavouriteFile"), [this] {
        if (isMacroFileName(TitleToOpen))
            MnuFileMacroLoad_Click();
        else
            mnuFileJoystickLoad_Click();
    });
}

QString Editor::proposedFavouriteName(const QString &joystickPath)
{
    // "THROTTLE.jou" gives "Throttle"; "ab.j" has only 4 characters, so it stays whole as "Ab.j".
    const QString name = fileNamePart(joystickPath);
    // Without the dot and the three-letter extension; a shorter name is proposed whole.
    const QString base = name.size() > 4 ? name.left(name.size() - 4) : name;
    return base.left(1).toUpper() + base.mid(1).toLower();
}

void Editor::mnuFavouritesAddCurrent_Click()
{
    const QString label = QStringLiteral("ED_mnuFavouritesAddCurrent_Click");
    const AppState &a = app();
    auto refuse = [this](const QString &text, const QString &title) {
        Dialogs::instance().message(this, text, MsgButtons::OK, MsgIcon::Exclamation, title);
    };
    // Refused when both files are new, or when either file does not exist on disk; the joystick
    // file is checked first.
    if (a.JoystickFile.state == FileState::New && a.MacroFile.state == FileState::New) {
        refuse(QStringLiteral("Both files have no text!"), QStringLiteral("Nothing to add!"));
        return;
    }
    if (!isExistingFile(a.JoystickFile.path)) {
        refuse(QStringLiteral("Please save the joystick file first before adding to Favourites"),
               QStringLiteral("Your joystick file isn't saved"));
        return;
    }
    if (!isExistingFile(a.MacroFile.path)) {
        refuse(QStringLiteral("Please save the macro file first before adding to Favourites"),
               QStringLiteral("Your macro file isn't saved"));
        return;
    }
    const FavouriteEntry request{QString(), a.JoystickFile.path, a.MacroFile.path};
    const QString proposed = proposedFavouriteName(request.joystickFile);
    // The name dialog shows both files and hands the name back in FavNameToAdd ("" adds nothing).
    app().dialogs.FavNameToAdd.clear();
    Trapped(label, [&] {
        ToolRequest ask;
        ask.text = proposed;
        ToolWindows::open(ToolId::FavouriteName, ask);
    });
    const QString name = app().dialogs.FavNameToAdd;
    if (name.isEmpty())
        return;
    Trapped(label, [&] { UpdateFavouritesMenu(FavouriteEntry{name, request.joystickFile, request.macroFile}); });
}

void Editor::mnuFavsEdit_Click()
{
    // Opens the preferences window at tab 3, then applies a font change if the window reported
    // one.
    app().dialogs.PreferencesTab = 3;
    ToolWindows::open(ToolId::Preferences);
    if (app().dialogs.FontWasChanged == 1)
        DamnFontWasChanged();
}
