/*
 * An MDI child window for editing templates and other text files in a rich text box, with its own
 * menus that the Mum takes while the window is active. TemplateFilePath holds the file on disk,
 * and Text1 holds the name the next save uses. IsTemplateChanged is set by the box's Change
 * signal, except while m_loading guards a change made by the program. Opening, creating, closing
 * and loading the ini file all first pass through offerToSave. Files are read through loadInto as
 * RTF or Windows-1252 text and written through save, which checks that the target stays in its
 * intended folder.
 */
#include "templates/TemplateForm.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "colouring/KeywordColouring.h"
#include "composer/rules/TemplatesListing.h"
#include "editor/Editor.h"
#include "editor/EditorBoxes.h"
#include "frame/Mum.h"
#include "frame/PrintRTF.h"
#include "frame/ProgramPictures.h"
#include "frame/ToggleLabel.h"
#include "frame/Toolbar.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/Rtf.h"
#include "platform/TextCodec.h"
#include "platform/WinUnits.h"
#include "platform/widgets/RichTextBox.h"
#include "settings/Settings.h"
#include "templates/rules/TemplateFiles.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// This name is used for a new template and whenever the name box is left empty at a save.
const QString untitled = QStringLiteral("untitled.rtf");

QString templatesFolder()
{
    return ProgramFolder::file(QStringLiteral("Templates/"));
}

// The Templates folder itself (without its trailing "/"), resolved through links, for the check that
// a save stays in it.
QString canonicalFolder(const QString &folder)
{
    // canonicalFilePath is empty for a path that does not exist, so the cleaned path is compared
    // instead. Both sides of the folder check in save come through here, so links and ".." are
    // resolved alike.
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(folder) : c;
}
}

TemplateForm::TemplateForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TemplateForm"));
    setWindowTitle(QStringLiteral("Template Editor"));
    setWindowIcon(QIcon(ProgramPictures::picture(9)));
    buildControls();
    buildMenus();

    // Creation: the state, the swatches, the box's look, a layout refresh and the default template.
    TemplatesPath = templatesFolder();
    // TemplatesPath and TemplateFilePath start at untitled.rtf in the program's Templates folder;
    // a save of an RTF name is then checked against this folder.
    TemplateFilePath = TemplatesPath + untitled;
    Text1->setText(untitled);
    IsTemplateChanged = 0;
    UpdateLabelColours();
    Trapped(QStringLiteral("TEMPLATE Form_Load"), [&] {
        const ColourScheme &c = app().colours;
        TemplateText->setBackColor(WinUnits::toQColor(c.BackgroundColour));
        TemplateText->setTextFont(c.TextFontName, c.TextFontSize, c.TextFontBold != 0);
        TemplateText->setTextIndent(20);
        mnuViewrefreshLayout_Click();
    });
    // The default template is loaded only after the box has the editor font, indent and
    // background.
    Trapped(QStringLiteral("TEMPLATE Form_Load"), [&] { loadDefaultTemplate(); });
    // The flag is cleared again after the load, so neither the setup nor the default template
    // counts as an unsaved edit.
    IsTemplateChanged = 0;
}

TemplateForm::~TemplateForm()
{
    if (Mum *mum = Mum::existingInstance())
        mum->childUnloaded(this);
}

void TemplateForm::buildControls()
{
    const auto button = [this](const char *name, const QString &tip, int picture) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setIcon(MumToolbar::pictureFor(picture));
        b->setFlat(true);
        return b;
    };
    // Command1 indexes are 0 open, 1 save and 2 new, the indexes Command1_Click dispatches on; the
    // strip lays them out as new, open, save.
    Command1[2] = button("Command1_2", QStringLiteral("New template/text file"), 1);
    Command1[0] = button("Command1_0", QStringLiteral("Open template/text file"), 2);
    Command1[1] = button("Command1_1", QStringLiteral("Save template/text file"), 3);
    CmndPrint = button("CmndPrint", QStringLiteral("Print the template/text file"), 5);
    ToggleButton1 = new ToggleLabel(QStringLiteral("Wrap"), this);
    ToggleButton1->setObjectName(QStringLiteral("ToggleButton1"));
    // The Wrap label does not flip itself on a click; ToggleButton1_Click sets its state together
    // with the box's right margin.
    ToggleButton1->setFlipsOnClick(false);
    ToggleButton1->setMinimumWidth(40);
    static const char *tips[] = {"Default black text", "Colour for BTN statements", "Colour for slash modifiers",
                                 "Colour for RAW and DLY statements", "Colour for miscellaneous statements",
                                 "Colour for REM statements"};
    auto *strip = new QHBoxLayout;
    for (int i : {2, 0, 1})
        strip->addWidget(Command1[size_t(i)]);
    strip->addWidget(CmndPrint);
    strip->addWidget(ToggleButton1);
    // Swatch i shows entry i of UpdateLabelColours' list: black first, then the scheme colours in
    // the order of the tips. A QLabel has no clicked signal, so presses on a swatch reach
    // ColourLabel_Click through eventFilter.
    for (int i = 0; i < 6; ++i) {
        auto *swatch = new QLabel(this);
        swatch->setObjectName(QStringLiteral("ColourLabel%1").arg(i + 1));
        swatch->setToolTip(QString::fromLatin1(tips[i]));
        swatch->setFrameShape(QFrame::Box);
        swatch->setFixedSize(18, 18);
        swatch->setAutoFillBackground(true);
        swatch->installEventFilter(this);
        ColourLabel[size_t(i)] = swatch;
        strip->addWidget(swatch);
    }
    strip->addWidget(new QLabel(QStringLiteral("Filename:"), this));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("Enter a filename to save current template as"));
    Text1->installEventFilter(this);
    strip->addWidget(Text1, 1);
    Command2 = new QPushButton(QStringLiteral("Default"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    strip->addWidget(Command2);

    TemplateText = new RichTextBox(this);
    TemplateText->setObjectName(QStringLiteral("TemplateText"));
    // A right margin of 2000 is the state with Wrap off; ToggleButton1_Click switches between this
    // value and 0.
    EditorBoxes::setRightMargin(TemplateText, 2000);
    TemplateText->installEventFilter(this);
    // Mouse presses arrive at the viewport, not the box, so the viewport is filtered too. The
    // box's own context menu is turned off so that a right press can show Popitup instead.
    TemplateText->viewport()->installEventFilter(this);
    TemplateText->setContextMenuPolicy(Qt::NoContextMenu);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addLayout(strip);
    column->addWidget(TemplateText, 1);

    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { Command1_Click(2); });
    connect(CmndPrint, &QPushButton::clicked, this, &TemplateForm::mnuFilePrint_Click);
    connect(ToggleButton1, &ToggleLabel::clicked, this, &TemplateForm::ToggleButton1_Click);
    connect(Command2, &QPushButton::clicked, this, &TemplateForm::Command2_Click);
    // Every text change made by the program sets m_loading around it, so only the user's edits
    // mark the template changed.
    connect(TemplateText, &RichTextBox::Change, this, [this] {
        if (!m_loading)
            IsTemplateChanged = 1;
    });
}

void TemplateForm::buildMenus()
{
    const auto item = [this](QMenu *menu, const QString &caption, const char *name, auto handler,
                             const QKeySequence &key = {}) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        // With this context a shortcut fires only while the focus is in this window or its
        // children, so one child's Ctrl keys do not trigger in another MDI child.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    mnuFile = new QMenu(QStringLiteral("&File"), this);
    mnuFileNew = item(mnuFile, QStringLiteral("&New"), "mnuFileNew", [this] { Command1_Click(2); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = item(mnuFile, QStringLiteral("&Open"), "mnuFileOpen", [this] { Command1_Click(0); }, QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave = item(mnuFile, QStringLiteral("&Save"), "mnuFileSave", [this] { Command1_Click(1); }, QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFile->addSeparator();
    mnuFileSetAsDefault = item(mnuFile, QStringLiteral("Set as &default"), "mnuFileSetAsDefault", [this] { mnuFileSetAsDefault_Click(); });
    mnuFileLoadDefault = item(mnuFile, QStringLiteral("&Load default"), "mnuFileLoadDefault", [this] { mnuFileLoadDefault_Click(); });
    mnuFile->addSeparator();
    mnuFilePrint = item(mnuFile, QStringLiteral("&Print"), "mnuFilePrint", [this] { mnuFilePrint_Click(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFile->addSeparator();
    mnuFileClose = item(mnuFile, QStringLiteral("&Close Template Editor"), "mnuFileClose", [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });

    mnuEdit = new QMenu(QStringLiteral("&Edit"), this);
    mnuCut = item(mnuEdit, QStringLiteral("Cu&t"), "mnuCut", [this] { mnuCut_Click(); }, QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuCopy = item(mnuEdit, QStringLiteral("&Copy"), "mnuCopy", [this] { mnuCopy_Click(); }, QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuPaste = item(mnuEdit, QStringLiteral("&Paste"), "mnuPaste", [this] { mnuPaste_Click(); }, QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuSelectAll = item(mnuEdit, QStringLiteral("Select &all"), "mnuSelectAll", [this] { mnuSelectAll_Click(); }, QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuEdit->addSeparator();
    mnuDelete = item(mnuEdit, QStringLiteral("&Delete"), "mnuDelete", [this] { mnuDelete_Click(); });
    mnuEdit->addSeparator();
    mnuEdTmpPrefs = item(mnuEdit, QStringLiteral("Prefere&nces - (apps tab)"), "mnuEdTmpPrefs", [this] { mnuEdTmpPrefs_Click(); }, QKeySequence(Qt::Key_F9));
    mnuEdit->addSeparator();
    mnuEditZarnini = item(mnuEdit, QStringLiteral("Zarn.&ini"), "mnuEditZarnini", [this] { mnuEditZarnini_Click(); }, QKeySequence(Qt::CTRL | Qt::Key_I));

    mnuView = new QMenu(QStringLiteral("&View"), this);
    mnuColourApply = item(mnuView, QStringLiteral("&Apply colour highlighting"), "mnuColourApply", [this] { mnuColourApply_Click(); });
    mnuViewEditColours = item(mnuView, QStringLiteral("&Edit colours"), "mnuViewEditColours", [this] { mnuViewEditColours_Click(); });
    mnuView->addSeparator();
    mnuTextToBlack = item(mnuView, QStringLiteral("&Convert text to black"), "mnuTextToBlack", [this] { mnuTextToBlack_Click(); });
    mnuView->addSeparator();
    mnuViewrefreshLayout = item(mnuView, QStringLiteral("Refres&h layout"), "mnuViewrefreshLayout", [this] { mnuViewrefreshLayout_Click(); }, QKeySequence(Qt::CTRL | Qt::Key_H));

    mnuWindow = new QMenu(QStringLiteral("&Window"), this);
    item(mnuWindow, QStringLiteral("&Cascade"), "mnuWindowArrange_0", [this] { mnuWindowArrange_Click(0); });
    item(mnuWindow, QStringLiteral("Tile &horizontally"), "mnuWindowArrange_1", [this] { mnuWindowArrange_Click(1); });
    item(mnuWindow, QStringLiteral("Tile &vertically"), "mnuWindowArrange_2", [this] { mnuWindowArrange_Click(2); });
    item(mnuWindow, QStringLiteral("&Arrange icons"), "mnuWindowArrange_3", [this] { mnuWindowArrange_Click(3); });
    // The window list is rebuilt each time the menu opens, so it always shows the children open at
    // that moment.
    connect(mnuWindow, &QMenu::aboutToShow, this, [this] {
        if (Mum *mum = Mum::existingInstance())
            mum->fillWindowList(mnuWindow, &m_windowListItems);
    });
    mnuHelp = new QMenu(QStringLiteral("&Help"), this);
    mnuOverview = item(mnuHelp, QStringLiteral("&Overview"), "mnuOverview", [this] { mnuOverview_Click(); });

    // "Popitup": the box's context menu, never in the menu bar.
    mnuPopShow = new QMenu(QStringLiteral("Popitup"), this);
    mnuPopShow->setObjectName(QStringLiteral("mnuPopShow"));
    const auto pop = [this](const QString &caption, const char *name, auto handler) {
        QAction *a = mnuPopShow->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    mnuPopitUpCut = pop(QStringLiteral("Cut"), "mnuPopitUpCut", [this] { mnuCut_Click(); });
    mnuPopitUpCopy = pop(QStringLiteral("Copy"), "mnuPopitUpCopy", [this] { mnuCopy_Click(); });
    mnuPopitUpPaste = pop(QStringLiteral("Paste"), "mnuPopitUpPaste", [this] { mnuPaste_Click(); });
    mnuPopitUpSelectAll = pop(QStringLiteral("Select all"), "mnuPopitUpSelectAll", [this] { mnuSelectAll_Click(); });
    mnuPopShow->addSeparator();
    mnuPopitUpColour = pop(QStringLiteral("Apply colour highlighting"), "mnuPopitUpColour", [this] { mnuColourApply_Click(); });
    mnuPopitUpBlack = pop(QStringLiteral("Convert to black text"), "mnuPopitUpBlack", [this] { mnuTextToBlack_Click(); });
    mnuPopShow->addSeparator();
    mnuSetAsDefault = pop(QStringLiteral("Set as default"), "mnuSetAsDefault", [this] { mnuFileSetAsDefault_Click(); });
    mnuPopShow->addSeparator();
    mnuPopitUpPrint = pop(QStringLiteral("Print"), "mnuPopitUpPrint", [this] { mnuFilePrint_Click(); });
    mnuPopShow->addSeparator();
    mnuPopitUpSave = pop(QStringLiteral("Save"), "mnuPopitUpSave", [this] { Command1_Click(1); });
}

QString TemplateForm::name() const
{
    // The name is whatever the name box holds, which may differ from the file on disk; messages,
    // the save target and printing all use it.
    return Text1->text();
}

void TemplateForm::setPanel(const QString &text)
{
    if (Mum *mum = Mum::existingInstance())
        mum->StatusBar->setPanelText(1, text);
}

// ---- Files ----------------------------------------------------------------------------------------

bool TemplateForm::offerToSave(Before before)
{
    // Only the value 1 means unsaved changes; any other value lets the caller go on without a
    // question.
    if (IsTemplateChanged != 1)
        return true;
    const QString n = name();
    // whats and failures are indexed by int(before): 0 opening, 1 creating, 2 exiting and 3 the
    // ini file. failures has no fourth entry because the ini-file case returns before it is
    // reached.
    static const char *whats[] = {"before opening another file", "before creating a new file", "before exiting",
                                  "before opening up the ini file"};
    const QString question = n + QStringLiteral(" has changed and isn't saved. Do you want to save it ") +
                             QString::fromLatin1(whats[int(before)]) + u'?';
    // The ini-file case offers no Cancel, since mnuEditZarnini loads the ini file whatever the
    // answer.
    const MsgButtons buttons = before == Before::IniFile ? MsgButtons::YesNo : MsgButtons::YesNoCancel;
    const MsgResult answer = Dialogs::instance().message(this, question, buttons, MsgIcon::Question,
                                                         QStringLiteral(" Save ") + n + QStringLiteral(" now?"));
    if (answer == MsgResult::Cancel)
        return false;
    if (answer != MsgResult::Yes)
        return true;
    save();
    // After Yes, a save that cleared IsTemplateChanged lets the caller go on. A failed save, which
    // has already shown its own message, shows a second one here and stops the caller, except for
    // the ini file.
    if (before == Before::IniFile || IsTemplateChanged == 0)
        return true;
    static const char *failures[] = {" wasn't saved for some reason. I won't proceed in opening up another file",
                                     " wasn't saved for some reason. I won't proceed in creating a new file",
                                     " wasn't saved. Exit Template Editor aborted."};
    Dialogs::instance().message(this, n + QString::fromLatin1(failures[int(before)]), MsgButtons::OK,
                                MsgIcon::Exclamation, QStringLiteral("Ooops!"));
    return false;
}

bool TemplateForm::save()
{
    // An empty name box is filled with untitled.rtf, so saveTarget is never handed an empty name.
    if (Text1->text().isEmpty())
        Text1->setText(untitled);
    const TemplateFiles::SaveTarget target = TemplateFiles::saveTarget(name(), TemplatesPath, TemplateFilePath);
    QString error = target.error;
    if (error.isEmpty()) {
        const QString folder = QFileInfo(target.path).absolutePath();
        // An RTF template goes into Templates/, made at its first save.
        if (target.rtf)
            QDir().mkpath(folder);
        // An RTF target must land in the Templates folder, and any other target in the folder of
        // the last file opened or saved. For example, TemplateFilePath "/a/b/x.txt" gives "/a/b/",
        // because the cut keeps the last "/".
        const QString intended = target.rtf ? TemplatesPath : TemplateFilePath.left(TemplateFilePath.lastIndexOf(u'/') + 1);
        if (canonicalFolder(folder) != canonicalFolder(intended))
            error = QStringLiteral("%1 is not in the folder it was meant for.").arg(target.path);
    }
    if (error.isEmpty()) {
        // A link planted under the name is replaced, never written through.
        const QFileInfo existing(target.path);
        if (existing.isSymLink())
            QFile::remove(target.path);
        // Absolute paths are compared, so a relative target that names the settings file is still
        // treated as the settings file.
        const bool settingsFile = QFileInfo(target.path).absoluteFilePath() == QFileInfo(Settings::iniPath()).absoluteFilePath();
        // The settings file is written under its lock, so the Launcher never sees half of it.
        std::unique_ptr<QLockFile> lock;
        if (settingsFile) {
            lock = std::make_unique<QLockFile>(Settings::iniPath() + QStringLiteral(".lock"));
            // A lock older than 10 seconds counts as stale, and the save waits up to 10 seconds to
            // take the lock before failing with an error. The lock is released when this block
            // ends, after the write.
            lock->setStaleLockTime(10000);
            if (!lock->tryLock(10000))
                error = QStringLiteral("Couldn't lock %1 for writing.").arg(target.path);
        }
        const auto type = target.rtf ? RichTextBox::FileType::RTF : RichTextBox::FileType::Text;
        // SaveFile may supply its own error text; the generic text is used only when it fails
        // without one.
        if (error.isEmpty() && !TemplateText->SaveFile(target.path, type, &error) && error.isEmpty())
            error = QStringLiteral("The file could not be written.");
    }
    if (!error.isEmpty()) {
        RecordError(QStringLiteral("TEMPLATE Command1_Click"), ErrNo::FileAccess, error);
        Dialogs::instance().message(this, name() + QStringLiteral(" wasn't saved.\n\n") + error, MsgButtons::OK,
                                    MsgIcon::Exclamation, QStringLiteral("Ooops!"));
        return false;
    }
    // TemplateFilePath moves to the target only on success, so a failed save keeps the previous
    // file as the folder reference.
    TemplateFilePath = target.path;
    IsTemplateChanged = 0;
    // The settings-file test is made again on the final path, only to choose the status text.
    const bool settingsFile = QFileInfo(target.path).absoluteFilePath() == QFileInfo(Settings::iniPath()).absoluteFilePath();
    setPanel(target.path + QStringLiteral(" was saved successfully") +
             (settingsFile ? QStringLiteral(" (Zarn reads it again at its next start)") : QString()));
    return true;
}

bool TemplateForm::loadInto(const QString &path, bool asRtf, const QByteArray &nativePath)
{
    QByteArray bytes;
    QString error;
    // A non-empty nativePath is the file's name as raw bytes, used for names that do not
    // round-trip through QString; otherwise the path is encoded in the usual way.
    if (TextCodec::readRegularFile(nativePath.isEmpty() ? QFile::encodeName(path) : nativePath, &bytes, &error)
        != TextCodec::FileRead::Ok) {
        RecordError(QStringLiteral("TEMPLATE Command1_Click"), ErrNo::FileAccess, error);
        // The template, its name and path stay as they were: a Save must not write the old text
        // under the new name.
        setPanel(path + QStringLiteral(" couldn't be opened"));
        return false;
    }
    // The old text goes first: the new one then takes the memory it held instead of fresh pages,
    // and old and new are never held at once.
    m_loading = true;
    TemplateText->setText(QString());
    m_loading = false;
    // RTF when it begins with "{\rtf", else Windows-1252 text. The editor font goes onto the value
    // before the box takes it (reformatting a large text in the box costs as much as loading it),
    // and the reader gives it to every run as it makes them.
    const CharFormat font = EditorBoxes::editorFontFormat();
    // With asRtf false, as for the ini file, the bytes always take the text branch, even when they
    // begin like RTF.
    const StyledText text = asRtf && Rtf::looksLikeRtf(bytes)
                                ? Rtf::read(bytes, font)
                                : StyledText::plain(TextCodec::toCrLf(TextCodec::decode1252(bytes)), font);
    m_loading = true;
    TemplateText->setStyledText(text);
    m_loading = false;
    return true;
}

void TemplateForm::Command1_Click(int Index)
{
    Trapped(QStringLiteral("TEMPLATE Command1_Click"), [&] {
        if (Index == 1) {
            save();
        } else if (Index == 0) {
            if (!offerToSave(Before::Opening))
                return;
            // The templates whose names are not valid UTF-8 (made on Windows, say) are left out of the
            // system's listing: they are offered as the Composer lists them and opened by their own
            // name bytes.
            QList<Templates::Entry> unlisted;
            QStringList unlistedNames;
            for (const Templates::Entry &e : Templates::listEntries(TemplatesPath)) {
                // An entry whose name encodes back to bytes other than its native ones is one the
                // system dialog would not list. Such entries are passed to the dialog by name.
                if (QFile::encodeName(e.name) != e.native) {
                    unlisted << e;
                    unlistedNames << e.name;
                }
            }
            const std::optional<QString> chosen = Dialogs::instance().openFileListing(
                this, QString(), TemplatesPath,
                QStringLiteral("Templates (*.rtf);;Joystick files (*.f22 *.b50 *.adv);;Macro files (*.m22 *.m50 "
                               "*.mdf);;Text files (*.txt);;Ini files (*.ini);;All files (*)"),
                unlistedNames);
            if (!chosen)
                return;
            QByteArray nativePath;
            const QFileInfo chosenInfo(*chosen);
            // A chosen path that does not exist in the Templates folder may be one of the unlisted
            // names, so its native bytes are looked up by file name. Because the loop does not
            // stop at a match, the last entry with that display name wins.
            if (!chosenInfo.exists() && QDir(chosenInfo.path()) == QDir(TemplatesPath)) {
                for (const Templates::Entry &e : std::as_const(unlisted))
                    if (e.name == chosenInfo.fileName())
                        nativePath = QFile::encodeName(TemplatesPath) + e.native;
            }
            // On a failed read the previous text, path and name all stay, as loadInto requires.
            if (!loadInto(*chosen, true, nativePath))
                return;
            TemplateFilePath = *chosen;
            setPanel(TemplateFilePath + QStringLiteral(" was opened successfully"));
            Text1->setText(QFileInfo(*chosen).fileName());
            // A text just loaded is in the editor font (a named one: an empty name takes the box's).
            refreshLayout(!app().colours.TextFontName.isEmpty());
            IsTemplateChanged = 0;
        } else if (Index == 2) {
            if (!offerToSave(Before::Creating))
                return;
            // New resets TemplatesPath to the program's Templates folder and points the path at
            // untitled.rtf there, whatever folder was used before.
            TemplatesPath = templatesFolder();
            TemplateFilePath = TemplatesPath + untitled;
            Text1->setText(untitled);
            m_loading = true;
            TemplateText->setText(QString());
            TemplateText->setSelColor(Qt::black);
            m_loading = false;
            mnuViewrefreshLayout_Click();
            IsTemplateChanged = 0;
            setPanel(QStringLiteral("New file created"));
        }
    });
}

void TemplateForm::loadDefaultTemplate()
{
    const QString path = app().options.TextFilePath;
    // When no default is set, or the path is not a regular file, Default is disabled and the box
    // is left as it was.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        Command2->setEnabled(false);
        Command2->setToolTip(QStringLiteral("Open default template/text file (see Preferences)"));
        return;
    }
    Command2->setEnabled(true);
    Command2->setToolTip(QStringLiteral("Open ") + path);
    // A failed read leaves Default enabled, with the current text, path and name unchanged.
    if (!loadInto(path, true))
        return;
    TemplateFilePath = path;
    Text1->setText(TemplateFilePath.mid(TemplateFilePath.lastIndexOf(u'/') + 1));
    IsTemplateChanged = 0;
}

void TemplateForm::Command2_Click()
{
    Trapped(QStringLiteral("TEMPLATE Command2_Click"), [&] {
        if (!offerToSave(Before::Opening))
            return;
        loadDefaultTemplate();
        mnuViewrefreshLayout_Click();
    });
}

void TemplateForm::mnuFileLoadDefault_Click()
{
    // Default's enabled state, set in loadDefaultTemplate, is the record of whether a default file
    // exists.
    if (Command2->isEnabled()) {
        Command2_Click();
        return;
    }
    Dialogs::instance().message(this,
                                QStringLiteral("You don't have a default template to open. You can set one here or in "
                                               "Preferences."),
                                MsgButtons::OK, MsgIcon::Information, QStringLiteral("Have a beer instead"));
}

void TemplateForm::mnuFileSetAsDefault_Click()
{
    Trapped(QStringLiteral("TEMPLATE mnuFileSetAsDefault_Click"), [&] {
        // Only a template that is on disk can be the default.
        if (!save())
            return;
        app().options.TextFilePath = TemplateFilePath;
        // SaveOptions writes the whole option set, including the new TextFilePath.
        SaveOptions();
        Command2->setEnabled(true);
    });
}

void TemplateForm::mnuEditZarnini_Click()
{
    // The answer is not checked: the ini file is loaded whether or not the template was saved, and
    // the ini case has no Cancel.
    offerToSave(Before::IniFile);
    const QString path = Settings::iniPath();
    ProfileFile::finishLaterWrites(); // the file as the settings hold it
    if (!QFileInfo(path).isFile()) {
        Dialogs::instance().message(this,
                                    QStringLiteral("Hmmm...I couldn't find your ini file - I was looking for it here: ") + path,
                                    MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Couldn't locate Zarn.ini"));
        return;
    }
    // The ini file is always read as text, never as RTF.
    if (!loadInto(path, false))
        return;
    // With TemplateFilePath on the settings file, the intended folder for a later text save
    // becomes that file's folder.
    TemplateFilePath = path;
    Text1->setText(QStringLiteral("Zarn.ini"));
    IsTemplateChanged = 0;
}

void TemplateForm::mnuViewrefreshLayout_Click()
{
    refreshLayout(false);
}

void TemplateForm::refreshLayout(bool inEditorFontAlready)
{
    const ColourScheme &c = app().colours;
    // The old m_loading value is kept and put back afterwards, so a refresh during a load does not
    // end the load's guard early.
    const bool loading = m_loading;
    m_loading = true; // the font is the look, not a change of the text
    TemplateText->setTextIndent(20);
    bool inEditorFont = true;
    // Unless the caller already knows the text is in the editor font, every run is checked, and a
    // single run in another font is enough to reformat the whole text.
    if (!inEditorFontAlready) {
        const EditorBoxes::EditorFont editorFont;
        TemplateText->styledText().forEachRun(
            [&](qsizetype, qsizetype, const CharFormat &f) { inEditorFont = inEditorFont && editorFont.holds(f); });
    }
    if (!inEditorFont) {
        TemplateText->setSelection(0, TemplateText->textLength());
        TemplateText->setSelFont(c.TextFontName, c.TextFontSize, c.TextFontBold != 0);
    }
    // The caret returns to the start, which also collapses the whole-text selection made for the
    // font.
    TemplateText->setSelStart(0);
    TemplateText->Refresh();
    m_loading = loading;
    // Clearing the flag tells childActivated and showPreferences that the font change has been
    // applied.
    app().dialogs.TemplateFontWasChanged = 0;
}

void TemplateForm::UpdateLabelColours()
{
    const ColourScheme &c = app().colours;
    // Index 0 is black; indexes 1 to 5 follow the scheme in the same order as ColourSelector's
    // first five swatches.
    const int colours[] = {0, c.BTNColour, c.SlashColour, c.RAWColour, c.MiscellaneousColour, c.RemStatements};
    for (int i = 0; i < 6; ++i) {
        QPalette p = ColourLabel[size_t(i)]->palette();
        p.setColor(QPalette::Window, WinUnits::toQColor(colours[i]));
        ColourLabel[size_t(i)]->setPalette(p);
    }
}

void TemplateForm::Text1_LostFocus()
{
    // The name is rewritten as the user leaves the box, and queryUnload applies the same rule when
    // the window closes while the box has focus.
    Text1->setText(TemplateFiles::nameOnLeavingBox(Text1->text()));
}

// ---- Editing --------------------------------------------------------------------------------------

void TemplateForm::mnuCopy_Click()
{
    if (TemplateText->SelLength() == 0)
        return; // nothing selected: the clipboard keeps what it holds
    Clipboard::put(TemplateText->selStyledText());
}

void TemplateForm::mnuCut_Click()
{
    if (TemplateText->SelLength() == 0)
        return;
    // Cut copies through mnuCopy_Click first, so the clipboard receives the styled selection
    // before it is removed.
    mnuCopy_Click();
    TemplateText->setSelText(QString());
}

void TemplateForm::mnuDelete_Click()
{
    TemplateText->setSelText(QString());
}

void TemplateForm::mnuSelectAll_Click()
{
    TemplateText->setSelection(0, TemplateText->textLength());
}

void TemplateForm::mnuPaste_Click()
{
    Trapped(QStringLiteral("TEMPLATE mnuPaste_Click"), [&] {
        const ColourScheme &c = app().colours;
        // Plain clipboard text takes the editor font and the colour at the caret. Every pasted run
        // is then given the scheme's font, so a rich paste keeps its colours but not its fonts.
        CharFormat plain = EditorBoxes::editorFontFormat();
        plain.setColour(TemplateText->SelColor());
        StyledText content = Clipboard::pasteContent(nullptr, plain);
        // Nothing usable on the clipboard: the selection stays.
        if (content.isEmpty())
            return;
        content.setFont(0, content.length(), c.TextFontName, c.TextFontSize, c.TextFontBold != 0);
        TemplateText->setTextIndent(20);
        TemplateText->setSelStyledText(content);
        TemplateText->setFocus();
    });
}

void TemplateForm::mnuTextToBlack_Click()
{
    Trapped(QStringLiteral("TEMPLATE mnuTextToBlack_Click"), [&] {
        // With no selection the whole text is blackened, and the old selection start is restored
        // afterwards.
        const qsizetype start = TemplateText->SelStart();
        if (TemplateText->SelLength() == 0)
            TemplateText->setSelection(0, TemplateText->textLength());
        TemplateText->setSelColor(Qt::black);
        TemplateText->setSelStart(start);
        TemplateText->Refresh();
    });
}

void TemplateForm::ColourTemplateText()
{
    if (TemplateText->textLength() == 0) {
        setPanel(QStringLiteral("There's no text to highlight."));
        return;
    }
    // Collapsing the selection first makes mnuTextToBlack_Click blacken the whole text, so
    // colouring always starts from black.
    TemplateText->setSelLength(0);
    const qsizetype caret = TemplateText->SelStart();
    mnuTextToBlack_Click();
    setPanel(QStringLiteral("Applying colour highlighting to ") + name() + QStringLiteral(". Please wait ..."));
    const ColourScheme &c = app().colours;
    const auto colours = colouring::PassColours::of(quint32(c.BTNColour), quint32(c.SlashColour), quint32(c.RAWColour),
                                                    quint32(c.MiscellaneousColour), quint32(c.RemStatements));
    // The keyword runs are computed on the plain text with the template passes and scheme colours,
    // then converted to QColor runs for the box.
    const QList<colouring::ColourRun> runs = colouring::colourKeywords(TemplateText->Text(), colouring::templatePasses(), colours);
    QList<ColourRun> boxRuns;
    boxRuns.reserve(runs.size());
    for (const colouring::ColourRun &r : runs)
        boxRuns.append({r.start, r.length, WinUnits::toQColor(r.colour)});
    TemplateText->applyColourRuns(boxRuns);
    TemplateText->setSelStart(caret);
    setPanel(QStringLiteral("Done"));
    // The Mum's progress bar is hidden when colouring ends.
    if (Mum *mum = Mum::existingInstance())
        mum->ProgressBar1->setVisible(false);
}

void TemplateForm::mnuColourApply_Click()
{
    ColourTemplateText();
}

void TemplateForm::ColourLabel_Click(int Index)
{
    if (Index < 0 || Index > 5)
        return;
    // The swatch's own palette colour is used, which is whatever UpdateLabelColours last set.
    TemplateText->setSelColor(ColourLabel[size_t(Index)]->palette().color(QPalette::Window));
}

void TemplateForm::ToggleButton1_Click()
{
    const bool on = !ToggleButton1->isOn();
    ToggleButton1->setOn(on);
    EditorBoxes::setRightMargin(TemplateText, on ? 0 : 2000);
}

void TemplateForm::mnuFilePrint_Click()
{
    // An empty box is not printed, and the status panel is left unchanged.
    if (TemplateText->textLength() == 0)
        return;
    setPanel(QStringLiteral("Printing ") + name());
    const bool printed = PrintWithHeader(*TemplateText, name());
    setPanel(printed ? QStringLiteral("Finished printing ") + name() : name() + QStringLiteral(" not printed"));
}

void TemplateForm::showPreferences(int page)
{
    // The Preferences window opens on the given page. The font flag is checked as soon as open
    // returns, and childActivated checks it again when this window is next activated.
    app().dialogs.PreferencesTab = page;
    ToolWindows::open(ToolId::Preferences);
    if (app().dialogs.TemplateFontWasChanged == 1)
        mnuViewrefreshLayout_Click();
}

void TemplateForm::mnuEdTmpPrefs_Click()
{
    showPreferences(2);
}

void TemplateForm::mnuViewEditColours_Click()
{
    showPreferences(1);
}

void TemplateForm::mnuOverview_Click()
{
    Help::showContext(5100);
}

void TemplateForm::mnuWindowArrange_Click(int Index)
{
    if (Mum *mum = Mum::existingInstance())
        mum->Arrange(Index);
}

bool TemplateForm::TemplateText_KeyDown(QKeyEvent *event)
{
    // Only Ctrl with no other modifier maps to a command. A disabled item is passed over, and the
    // key then goes on to the box.
    if (event->modifiers() == Qt::ControlModifier) {
        const struct {
            int key;
            QAction *item;
        } keys[] = {{Qt::Key_X, mnuCut}, {Qt::Key_C, mnuCopy}, {Qt::Key_V, mnuPaste}, {Qt::Key_A, mnuSelectAll},
                    {Qt::Key_N, mnuFileNew}, {Qt::Key_O, mnuFileOpen}, {Qt::Key_S, mnuFileSave},
                    {Qt::Key_P, mnuFilePrint}, {Qt::Key_H, mnuViewrefreshLayout}, {Qt::Key_I, mnuEditZarnini}};
        for (const auto &k : keys) {
            if (event->key() == k.key && k.item->isEnabled()) {
                k.item->trigger();
                return true;
            }
        }
    }
    // The panel is rewritten only when its text differs, so repeated keys do not reset it.
    const QString editing = QStringLiteral("Editing ") + name();
    if (Mum *mum = Mum::existingInstance(); mum && mum->StatusBar->panelText(1) != editing)
        setPanel(editing);
    return false;
}

bool TemplateForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TemplateText) {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // The box's own Ctrl keys must not win over the window's commands.
            if (event->type() == QEvent::ShortcutOverride) {
                if (key->modifiers() == Qt::ControlModifier) {
                    event->accept();
                    return true;
                }
                return false;
            }
            // A KeyPress is eaten only when TemplateText_KeyDown triggered a command.
            return TemplateText_KeyDown(key);
        }
        if (event->type() == QEvent::FocusIn) {
            const QString editing = QStringLiteral("Editing ") + name();
            if (Mum *mum = Mum::existingInstance(); mum && mum->StatusBar->panelText(1) != editing)
                setPanel(editing);
        }
    } else if (watched == TemplateText->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A press with any other button only sets the status text and still reaches the box. A
        // right press enables the Popitup items to match the box's state and is not passed to the
        // box.
        if (mouse->button() != Qt::RightButton) {
            setPanel(QStringLiteral("Editing ") + name());
        } else {
            const bool selection = TemplateText->SelLength() != 0, text = TemplateText->textLength() != 0;
            mnuPopitUpCut->setEnabled(selection);
            mnuPopitUpCopy->setEnabled(selection);
            // Paste is offered only when the clipboard holds text.
            mnuPopitUpPaste->setEnabled(!Clipboard::text().isEmpty());
            for (QAction *a : {mnuPopitUpColour, mnuPopitUpBlack, mnuPopitUpPrint})
                a->setEnabled(text);
            mnuPopShow->popup(mouse->globalPosition().toPoint());
            return true;
        }
    } else if (watched == Text1) {
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(Text1, &QLineEdit::selectAll, Qt::QueuedConnection);
        else if (event->type() == QEvent::FocusOut)
            Text1_LostFocus();
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A press on a swatch colours the selection and is still passed on.
        for (int i = 0; i < 6; ++i)
            if (watched == ColourLabel[size_t(i)])
                ColourLabel_Click(i);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Life cycle -----------------------------------------------------------------------------------

bool TemplateForm::queryUnload(int)
{
    // A name still being typed is completed as leaving its box would, before the save is offered.
    if (focusWidget() == Text1)
        Text1_LostFocus();
    bool ok = true;
    Trapped(QStringLiteral("TEMPLATE Form_QueryUnload"), [&] { ok = offerToSave(Before::Exiting); });
    return ok;
}

void TemplateForm::closeEvent(QCloseEvent *event)
{
    // closeAgreed, set by unload, skips the question. Otherwise a Cancel, or a save that fails
    // after Yes, keeps the window open.
    if (!closeAgreed && !queryUnload(UnloadFromControlMenu)) {
        event->ignore();
        return;
    }
    event->accept();
}

QList<QMenu *> TemplateForm::childMenus() const
{
    return {mnuFile, mnuEdit, mnuView, mnuWindow, mnuHelp};
}

void TemplateForm::childActivated()
{
    // The Mum's toolbar is hidden while this child is active; the swatches and the font are
    // brought up to date with the scheme.
    if (Mum *mum = Mum::existingInstance())
        mum->Toolbar1->hide();
    UpdateLabelColours();
    if (app().dialogs.TemplateFontWasChanged == 1)
        mnuViewrefreshLayout_Click();
}

void TemplateForm::open(const ToolRequest &)
{
    Mum *mum = Mum::instance();
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // At the first opening the form is added as a new MDI child; at later openings its subwindow
    // is restored and activated.
    if (!sub) {
        sub = mum->addChild(this, false);
    } else {
        sub->showNormal();
        mum->mdiArea->setActiveSubWindow(sub);
    }
    childActivated();
}

void TemplateForm::unload()
{
    // closeAgreed stops any close that happens during teardown from asking to save again.
    closeAgreed = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // The form is taken out of its subwindow before that subwindow is deleted later, and
        // ToolWindows::release then takes the form back.
        sub->setWidget(nullptr);
        sub->deleteLater();
    }
    hide();
    ToolWindows::release(this);
}
