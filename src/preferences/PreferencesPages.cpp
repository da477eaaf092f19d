// The colours and fonts, applications, favourites and games pages of the Preferences window.
#include "preferences/Preferences.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "frame/Mum.h"
#include "platform/Dialogs.h"
#include "platform/WinUnits.h"
#include "platform/widgets/BusyPointer.h"
#include "platform/widgets/RichTextBox.h"
#include "preferences/PreferencesControls.h"
#include "preferences/rules/PreferencesRules.h"
#include "settings/PreviousFiles.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PrefsControls;

namespace {
// Tool tip for the path boxes on the applications page (Text5, Text6 and each custom app path
// box). These boxes stay editable, so a path can still be typed by hand.
const QString BrowseTip = QStringLiteral("Use the Browse button to ensure you get the correct path");
// Tool tip for the boxes made by lockedBox. They take no typing, so their text changes only when a
// Browse handler calls setText.
const QString LockedTip = QStringLiteral("You must use the Browse button to change this");

// A file box that is both read-only and disabled. Programmatic setText still works on it, which is
// how the Browse handlers fill Text8, Text9, Text4 and Text13.
QLineEdit *lockedBox(const QString &name)
{
    QLineEdit *e = lineEdit(name, LockedTip);
    e->setReadOnly(true);
    e->setEnabled(false);
    return e;
}

// The list pages: the list in a titled frame on the left of the page; the rest goes into the row.
QHBoxLayout *listOnTheLeft(QWidget *page, const QString &title, const QString &frameName, QListWidget *list)
{
    // The row layout is installed on the page itself, and only the list goes into the frame.
    // Callers then add their right-hand grid to the returned row.
    auto *h = new QHBoxLayout(page);
    auto *frame = new QGroupBox(title);
    frame->setObjectName(frameName);
    auto *fl = new QVBoxLayout(frame);
    fl->addWidget(list);
    h->addWidget(frame);
    return h;
}

// A row's text, whatever Qt would otherwise make of it.
void setRowText(QListWidget *list, int row, const QString &text)
{
    // item() gives null for a row outside the list. A SelectedListIndex past the end therefore
    // leaves the list untouched rather than dereferencing null.
    if (QListWidgetItem *item = list->item(row))
        item->setText(text);
}
}

// ---- Building -------------------------------------------------------------------------------------------

QWidget *Preferences::buildColoursPage()
{
    // Builds the controls and layout of page 1 only. No handler is connected and no row is added
    // to List1 here.
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // Each row's text is later passed to PrefsRules::colourSetting by List1_Click. A row whose
    // text that lookup doesn't know does nothing when clicked.
    List1 = listBox(QStringLiteral("List1"), QStringLiteral("Click here to change the colour already assigned"));
    List1->setMaximumWidth(170);
    ExampleJoystickText = new RichTextBox;
    ExampleJoystickText->setObjectName(QStringLiteral("ExampleJoystickText"));
    ExampleJoystickText->setToolTip(
        QStringLiteral("This is how it should look when you apply colour highlighting to your joystick file"));
    // Read-only, so the sample changes only through ApplyColour and DoTheFonts.
    ExampleJoystickText->setReadOnly(true);
    ExampleJoystickText->setMinimumSize(420, 220);
    CheckBox1 = new QCheckBox(QStringLiteral("Apply when opening files"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("Occurs only if file hasn't been coloured before by Zarn"));
    Command18 = button(QStringLiteral("Command18"), QStringLiteral("Change font"));
    CheckFixedPitch = new QCheckBox(QStringLiteral("Show fixed pitch fonts only"));
    CheckFixedPitch->setObjectName(QStringLiteral("CheckFixedPitch"));
    Command17 = button(QStringLiteral("Command17"), QStringLiteral("Tip: fixed pitch fonts"));
    // List1 spans rows 0 and 1 of column 0, and the sample spans three columns of row 0. The font
    // buttons share row 2 across all four columns.
    grid->addWidget(List1, 0, 0, 2, 1);
    grid->addWidget(ExampleJoystickText, 0, 1, 1, 3);
    grid->addWidget(CheckBox1, 1, 1);
    auto *fonts = new QHBoxLayout;
    fonts->addWidget(Command18);
    fonts->addWidget(CheckFixedPitch);
    fonts->addWidget(Command17);
    fonts->addStretch();
    grid->addLayout(fonts, 2, 0, 1, 4);
    return page;
}

// Builds CustomAppList::Places custom app rows. Each row's name box, path box, Browse button and
// Use box sit at the same index of the four parallel lists. The handlers take that index as their
// row.
QWidget *Preferences::buildAppsPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *files = new QGridLayout;
    Text5 = lineEdit(QStringLiteral("Text5"), BrowseTip);
    Text6 = lineEdit(QStringLiteral("Text6"), BrowseTip);
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("Browse ..."));
    Command7 = button(QStringLiteral("Command7"), QStringLiteral("Browse ..."));
    addRow(files, 0, QStringLiteral("Default image for Image Viewer"), Text5, Command5);
    addRow(files, 1, QStringLiteral("Default file for Template Editor"), Text6, Command7);
    v->addLayout(files);

    auto *frame = new QGroupBox(QStringLiteral("Custom apps"));
    frame->setObjectName(QStringLiteral("Frame3"));
    auto *grid = new QGridLayout(frame);
    grid->addWidget(plainLabel(QStringLiteral("Name")), 0, 0);
    grid->addWidget(plainLabel(QStringLiteral("Path")), 0, 1);
    grid->addWidget(plainLabel(QStringLiteral("Use")), 0, 3);
    // The four lists are appended to, never cleared. They must be empty on entry, or index i would
    // no longer point at row i's controls.
    for (int i = 0; i < CustomAppList::Places; ++i) {
        CustomAppNameText.append(lineEdit(QStringLiteral("CustomAppNameText_%1").arg(i),
                                          QStringLiteral("This is the name that will appear on the Apps menu")));
        CustomAppPathText.append(lineEdit(QStringLiteral("CustomAppPathText_%1").arg(i), BrowseTip));
        CustomAppPathText[i]->setMinimumWidth(280);
        CustomAppPathBrowse.append(button(QStringLiteral("CustomAppPathBrowse_%1").arg(i), QStringLiteral("Browse ...")));
        auto *use = new QCheckBox;
        use->setObjectName(QStringLiteral("CustomAppPathUse_%1").arg(i));
        if (i == 0)
            use->setToolTip(QStringLiteral("If selected, then the app will appear on the Apps menu"));
        // Every Use box starts disabled. updateCustomAppUse enables it once customAppUsable
        // accepts the row's name and path.
        use->setEnabled(false);
        CustomAppPathUse.append(use);
        grid->addWidget(CustomAppNameText[i], i + 1, 0);
        grid->addWidget(CustomAppPathText[i], i + 1, 1);
        grid->addWidget(CustomAppPathBrowse[i], i + 1, 2);
        grid->addWidget(use, i + 1, 3);
    }
    v->addWidget(frame);
    v->addStretch();
    return page;
}

// Builds page 3: List2 on the left, then the name box, two locked file boxes with their Browse
// buttons, Remove, and the start-up frame.
QWidget *Preferences::buildFavouritesPage()
{
    auto *page = new QWidget;
    List2 = listBox(QStringLiteral("List2"), QStringLiteral("Select the favourite you wish to edit"));
    QHBoxLayout *h = listOnTheLeft(page, QStringLiteral("Favourites"), QStringLiteral("FavouritesFrame"), List2);

    auto *right = new QGridLayout;
    Text7 = lineEdit(QStringLiteral("Text7"), QStringLiteral("This name appears on the Favourites menu"));
    Text8 = lockedBox(QStringLiteral("Text8"));
    Text9 = lockedBox(QStringLiteral("Text9"));
    Command9 = button(QStringLiteral("Command9"), QStringLiteral("Browse ..."));
    Command10 = button(QStringLiteral("Command10"), QStringLiteral("Browse ..."));
    Command13 = button(QStringLiteral("Command13"), QStringLiteral("Remove"));
    addRow(right, 0, QStringLiteral("Name"), Text7);
    addRow(right, 1, QStringLiteral("Joystick file"), Text8, Command9);
    addRow(right, 2, QStringLiteral("Macro file"), Text9, Command10);
    right->addWidget(Command13, 3, 2);

    auto *startUp = new QGroupBox(QStringLiteral("Make selected favourite the default for autoload"));
    startUp->setObjectName(QStringLiteral("FrameDefaultGame"));
    auto *su = new QHBoxLayout(startUp);
    Label11 = new QLabel;
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setTextFormat(Qt::PlainText);
    Label11->setFrameShape(QFrame::Box);
    // Label11 only displays the start-up favourite's name. UpdateFavouritesControls, Text7_Change,
    // Command13_Click and Command14_Click set or clear it, and LoadAppCheckBox_Click reads it back
    // as nameToLoad.
    Label11->setEnabled(false);
    Label11->setMinimumWidth(160);
    Label11->setToolTip(
        QStringLiteral("This is the currently selected favourite for autoloading when Zarn starts up"));
    Command14 = button(QStringLiteral("Command14"), QStringLiteral("Apply"));
    LoadAppCheckBox = checkBox(QStringLiteral("LoadAppCheckBox"), QStringLiteral("AutoLoad when application starts"),
                               QStringLiteral("If selected, then this favourite will be loaded when Zarn starts"));
    // Right-to-left direction puts the check box after its caption.
    LoadAppCheckBox->setLayoutDirection(Qt::RightToLeft);
    su->addWidget(Label11);
    su->addWidget(Command14);
    su->addWidget(LoadAppCheckBox);
    right->addWidget(startUp, 4, 0, 1, 3);
    // The empty stretching row 5 keeps the rows above it at the top of the page.
    right->setRowStretch(5, 1);
    // A stretch factor of 1 gives the spare width to the right-hand grid, so the list frame keeps
    // its natural width.
    h->addLayout(right, 1);
    return page;
}

// Builds page 5 the same way as the favourites page. Text12 and Text11 are typed into, while Text4
// and Text13 are locked and change only through their Browse buttons.
QWidget *Preferences::buildGamesPage()
{
    auto *page = new QWidget;
    List3 = listBox(QStringLiteral("List3"), QStringLiteral("Select your game to edit here - it must exist of course!"));
    // Every row is one line of text: a renamed game is laid out alone, not the whole list again (a
    // hand-edited file may hold many thousands).
    List3->setUniformItemSizes(true);
    QHBoxLayout *h = listOnTheLeft(page, QStringLiteral("Games"), QStringLiteral("Frame5"), List3);

    auto *right = new QGridLayout;
    Text12 = lineEdit(QStringLiteral("Text12"), QStringLiteral("This name appears on the Games menu"));
    Text11 = lineEdit(QStringLiteral("Text11"), QStringLiteral("Make sure that you get this EXACTLY right, otherwise "
                                                               "I'm going to have a cow - big time."));
    Text4 = lockedBox(QStringLiteral("Text4"));
    Text13 = lockedBox(QStringLiteral("Text13"));
    Command16 = button(QStringLiteral("Command16"), QStringLiteral("Browse ..."));
    Command15 = button(QStringLiteral("Command15"), QStringLiteral("Browse ..."));
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("Browse ..."));
    Command12 = button(QStringLiteral("Command12"), QStringLiteral("Remove"),
                       QStringLiteral("Delete this game from the games menu"));
    Check5 = checkBox(QStringLiteral("Check5"), QStringLiteral("Transfer joystick file to joystick when game is run"),
                      QStringLiteral("Before running the game, download the joystick file first"));
    Check5->setLayoutDirection(Qt::RightToLeft);
    addRow(right, 0, QStringLiteral("Name for menu"), Text12);
    addRow(right, 1, QStringLiteral("File that runs game"), Text11, Command16);
    addRow(right, 2, QStringLiteral("Working directory"), Text4, Command15);
    addRow(right, 3, QStringLiteral("Joystick file"), Text13, Command4);
    right->addWidget(Check5, 4, 0, 1, 3);
    right->addWidget(Command12, 5, 2);
    right->setRowStretch(6, 1);
    h->addLayout(right, 1);
    return page;
}

// ---- Page 1: colours and fonts ---------------------------------------------------------------------------

void Preferences::ApplyColour()
{
    // Stores ItemColour in the scheme slot named by ColourItem, then repaints the sample. Callers
    // set both fields first, as List1_Click does.
    Trapped(QStringLiteral("PREFS ApplyColour"), [&] {
        ColourScheme &scheme = app().colours;
        // colourSetting returns a pointer into the live scheme, or null for an unknown item name.
        // On null, nothing is stored or repainted.
        int *setting = PrefsRules::colourSetting(scheme, ColourItem);
        if (!setting)
            return;
        *setting = ItemColour;
        // The background is the whole box's colour, not a run of text, so it is set directly
        // instead of span by span.
        if (ColourItem == QLatin1String("Background")) {
            ExampleJoystickText->setBackColor(WinUnits::toQColor(ItemColour));
        } else {
            const QColor colour = WinUnits::toQColor(ItemColour);
            for (const PrefsRules::ColourSpan &span :
                 PrefsRules::colourSpans(ExampleJoystickText->Text(), ColourItem, ItemColour)) {
                ExampleJoystickText->setSelection(span.start, span.length);
                ExampleJoystickText->setSelColor(colour);
            }
        }
        // Moves the caret back to the start so no recoloured span is left selected.
        ExampleJoystickText->setSelStart(0);
    });
}

// The colour dialog opens on the stored colour of the clicked item. If the dialog is cancelled,
// ColourItem and ItemColour already hold that item and its current value, but the scheme is
// unchanged.
void Preferences::List1_Click()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (selected.isEmpty())
        return;
    int *setting = PrefsRules::colourSetting(app().colours, selected.first()->text());
    // An unknown row returns before ColourItem or ItemColour is touched.
    if (!setting)
        return;
    ColourItem = selected.first()->text();
    ItemColour = *setting;
    const auto chosen = Dialogs::instance().colour(this, WinUnits::toQColor(ItemColour));
    if (!chosen)
        return;
    // fromQColor turns the chosen colour back into the integer form the scheme stores, the reverse
    // of the toQColor used to start the dialog.
    ItemColour = int(WinUnits::fromQColor(*chosen));
    ApplyColour();
}

void Preferences::SaveColourScheme()
{
    // A failed write is only recorded, together with Settings' last error and last system error.
    // The user sees no message from here.
    if (!WriteColourScheme(app().colours))
        RecordError(QStringLiteral("PREFS SaveColourScheme"), ErrNo::FileAccess, Settings::lastError(),
                    Settings::lastSystemError());
}

void Preferences::DoTheFonts()
{
    ColourScheme &c = app().colours;
    // The dialog starts on the editor font; only name, size and bold are used.
    QFont initial(c.TextFontName);
    // A size of zero or less leaves the QFont's own default point size.
    if (c.TextFontSize > 0)
        initial.setPointSize(c.TextFontSize);
    // Any non-zero TextFontBold reads as bold. The value stored back below is -1 for bold and 0
    // otherwise.
    initial.setBold(c.TextFontBold != 0);
    FontOptions options;
    options.fixedPitchOnly = CheckFixedPitch->isChecked();
    options.noEffects = true;
    const auto chosen = Dialogs::instance().font(this, initial, options);
    if (!chosen)
        return;
    // withoutLineBreaks keeps the stored family name on one line. TextFontSize stores the
    // whole-number size that roundedFontSize gives for the dialog's fractional point size.
    c.TextFontName = PrefsRules::withoutLineBreaks(chosen->family());
    c.TextFontSize = PrefsRules::roundedFontSize(chosen->pointSizeF());
    c.TextFontBold = chosen->bold() ? -1 : 0;
    ExampleJoystickText->setTextFont(c.TextFontName, c.TextFontSize, c.TextFontBold != 0);
    ExampleJoystickText->setSelStart(0);
    // Both flags are raised whenever a font is chosen. Nothing here clears them.
    app().dialogs.FontWasChanged = 1;
    app().dialogs.TemplateFontWasChanged = 1;
}

void Preferences::Command17_Click()
{
    // Shows advice only and changes no setting.
    Dialogs::instance().message(this,
                                QStringLiteral("If you want all your slash modifiers to line up as they do in Notepad, "
                                               "choose a fixed pitch font, like Courier New."),
                                MsgButtons::OK, MsgIcon::Information, QStringLiteral("Lining up slash modifiers"));
}

// ---- Page 2: applications ---------------------------------------------------------------------------------

void Preferences::Command5_Click()
{
    // The chosen picture goes both into options.ImageFilePath and into Text5. Cancelling the
    // dialog leaves both as they were.
    Trapped(QStringLiteral("PREFS Command5_Click"), [&] {
        setStatus(QStringLiteral("Locate image file"));
        // qtFilter receives the description and pattern pairs separated by pipes, as written here.
        const auto chosen =
            chooseFile(PrefsRules::qtFilter(QStringLiteral("Picture files|*.bmp;*.jpg;*.gif;*.wmf|All files (*.*)|*.*")));
        if (!chosen)
            return;
        app().options.ImageFilePath = *chosen;
        Text5->setText(*chosen);
    });
}

void Preferences::Command7_Click()
{
    // Same as Command5_Click, but for the Template Editor's file: options.TextFilePath and Text6.
    Trapped(QStringLiteral("PREFS Command7_Click"), [&] {
        setStatus(QStringLiteral("Locate text file"));
        const auto chosen =
            chooseFile(PrefsRules::qtFilter(QStringLiteral("Text files|*.txt;*.rtf;*.ini;*.bat|All files (*.*)|*.*")));
        if (!chosen)
            return;
        app().options.TextFilePath = *chosen;
        Text6->setText(*chosen);
    });
}

void Preferences::CustomAppNameText_Change(int i)
{
    // Each keystroke copies the whole box into entries[i].name and re-checks the row's Use box. i
    // indexes entries without a bounds check, so it must lie in 0 to Places - 1.
    Trapped(QStringLiteral("PREFS CustomAppNameText_Change"), [&] {
        app().customApps.entries[i].name = CustomAppNameText[i]->text();
        updateCustomAppUse(i);
    });
}

void Preferences::CustomAppPathText_Change(int i)
{
    // Each keystroke copies the whole path box into entries[i].command, then re-checks the row's
    // Use box.
    Trapped(QStringLiteral("PREFS CustomAppPathText_Change"), [&] {
        app().customApps.entries[i].command = CustomAppPathText[i]->text();
        updateCustomAppUse(i);
    });
}

void Preferences::updateCustomAppUse(int i)
{
    // When customAppUsable rejects the pair, the box is unchecked before it is disabled, so no
    // unusable row is left showing a tick.
    if (PrefsRules::customAppUsable(CustomAppNameText[i]->text(), CustomAppPathText[i]->text())) {
        CustomAppPathUse[i]->setEnabled(true);
    } else {
        CustomAppPathUse[i]->setChecked(false);
        CustomAppPathUse[i]->setEnabled(false);
    }
}

void Preferences::CustomAppPathBrowse_Click(int i)
{
    Trapped(QStringLiteral("PREFS CustomAppPathBrowse_Click"), [&] {
        const auto chosen = chooseFile(
            PrefsRules::qtFilter(QStringLiteral("Executables (*.exe)|*.exe|Batch files (*.bat)|*.bat|Help files "
                                                "(*.hlp)|*.hlp|Control panel applets (*.cpl)|*.cpl|All files (*.*)|*.*")));
        if (!chosen)
            return;
        // After the path is filled in, an empty name box takes the chosen file's name with its
        // extension. For example, "/opt/tools/run.sh" gives "run.sh".
        CustomAppPathText[i]->setText(*chosen);
        if (CustomAppNameText[i]->text().isEmpty())
            CustomAppNameText[i]->setText(QFileInfo(*chosen).fileName());
    });
}

void Preferences::CustomAppPathUse_Click(int i)
{
    Trapped(QStringLiteral("PREFS CustomAppPathUse_Click"), [&] {
        // There is no Windows folder here, so neither prefix is ever offered.
        const QString windowsFolder;
        // Only a box that has just been ticked asks the questions. Unticking skips them and stores
        // 0 below.
        if (CustomAppPathUse[i]->isChecked()) {
            // Each of the two questions is optional, and a null one is skipped. When both are
            // asked and both answered Yes, the applet prefix is prepended first and the help file
            // prefix second, ahead of it.
            for (const auto &question : {PrefsRules::appletQuestion(CustomAppPathText[i]->text(), windowsFolder),
                                         PrefsRules::helpFileQuestion(CustomAppPathText[i]->text(), windowsFolder)}) {
                if (!question)
                    continue;
                if (Dialogs::instance().message(this, question->text, MsgButtons::YesNo, MsgIcon::Information,
                                                question->title)
                    == MsgResult::Yes)
                    CustomAppPathText[i]->setText(question->prefix + CustomAppPathText[i]->text());
            }
        }
        // The tick state is stored whatever the answers to the questions were.
        app().customApps.entries[i].use = CustomAppPathUse[i]->isChecked() ? 1 : 0;
    });
}

// ---- Page 3: favourites ------------------------------------------------------------------------------------

void Preferences::UpdateFavouritesControls()
{
    // Refills List2 and shows the first favourite, but leaves the name box and Browse buttons
    // disabled until a row is clicked. At least one favourite must exist, because the start-up
    // label falls back to entries().first().
    FavouriteList &favs = app().favourites;
    // While this is 1, Text7_Change ignores the text that showFavourite puts into Text7.
    IsUpdatingControls = 1;
    Trapped(QStringLiteral("PREFS UpdateFavouritesControls"), [&] {
        {
            // The blocker silences List2 only for this inner block. Clearing and refilling emit
            // nothing, and its signals work again by the time setCurrentRow runs below.
            const QSignalBlocker quiet(List2);
            List2->clear();
            List2->setEnabled(true);
            for (const FavouriteEntry &f : favs.entries())
                List2->addItem(f.name);
        }
        showFavourite(0);
        Text7->setEnabled(false);
        Command9->setEnabled(false);
        Command10->setEnabled(false);
        // With no stored start-up name, the label shows the first favourite as the default and the
        // box is left unticked.
        if (!favs.nameToLoad.isEmpty()) {
            Label11->setText(favs.nameToLoad);
            LoadAppCheckBox->setChecked(favs.loadOnStart == 1);
        } else {
            Label11->setText(favs.entries().first().name);
            LoadAppCheckBox->setChecked(false);
        }
        LoadAppCheckBox->setEnabled(true);
        Command14->setEnabled(true);
        Command13->setEnabled(false);
        List2->setCurrentRow(0);
    });
    // Reset outside the Trapped block, once it returns.
    IsUpdatingControls = 0;
}

void Preferences::DisableFavouritesControls()
{
    // The state for an empty favourites list: no rows, blank boxes, an empty start-up label and
    // every page 3 button disabled.
    IsUpdatingControls = 1;
    Trapped(QStringLiteral("PREFS DisableFavouritesControls"), [&] {
        {
            const QSignalBlocker quiet(List2);
            List2->clear();
        }
        List2->setEnabled(false);
        Text7->clear();
        Text8->clear();
        Text9->clear();
        Text7->setEnabled(false);
        LoadAppCheckBox->setChecked(false);
        LoadAppCheckBox->setEnabled(false);
        Label11->clear();
        Command9->setEnabled(false);
        Command10->setEnabled(false);
        Command13->setEnabled(false);
        Command14->setEnabled(false);
    });
    IsUpdatingControls = 0;
}

void Preferences::showFavourite(int entry)
{
    const FavouriteList &favs = app().favourites;
    // An index outside the list leaves the three boxes with their previous text.
    if (entry < 0 || entry >= favs.count())
        return;
    const FavouriteEntry &f = favs.entries().at(entry);
    Text7->setText(f.name);
    Text8->setText(f.joystickFile);
    Text9->setText(f.macroFile);
}

void Preferences::List2_Click()
{
    if (List2->count() == 0 || List2->currentRow() < 0)
        return;
    Trapped(QStringLiteral("PREFS List2_Click"), [&] {
        // SelectedListIndex is shared with the games page and holds the row last clicked in either
        // list.
        SelectedListIndex = List2->currentRow();
        showFavourite(SelectedListIndex);
        Text7->setEnabled(true);
        Command9->setEnabled(true);
        Command10->setEnabled(true);
        Command13->setEnabled(true);
    });
}

void Preferences::Text7_Change()
{
    // Skipped during refills, so only typing renames a favourite.
    if (IsUpdatingControls == 1)
        return;
    Trapped(QStringLiteral("PREFS Text7_Change"), [&] {
        FavouriteList &favs = app().favourites;
        // Renames the favourite held in the model straight away, on every keystroke. The write to
        // disk waits for Text7_LostFocus.
        if (SelectedListIndex < 0 || SelectedListIndex >= favs.count())
            return;
        const QString name = Text7->text();
        // Renaming the start-up favourite renames what starts up.
        if (PrefsRules::renameFavourite(favs, SelectedListIndex, name))
            Label11->setText(favs.nameToLoad);
        // Only this row's text changes, so the list isn't rebuilt on each keystroke.
        setRowText(List2, SelectedListIndex, name);
        ListEvents::instance()->announce(MenuList::Favourites);
    });
}

void Preferences::Text7_LostFocus()
{
    // A disabled box is the state before any row is chosen, and losing focus then writes nothing.
    if (!Text7->isEnabled())
        return;
    // An emptied name is replaced by PrefsRules::NoFavouriteName before SaveFavourites writes the
    // list.
    if (Text7->text().isEmpty())
        Text7->setText(PrefsRules::NoFavouriteName);
    SaveFavourites();
}

void Preferences::Command9_Click()
{
    // The filter is built from the current extension. For example, an extension of "abc" gives
    // "Joystick file (*.abc)".
    chooseFavouriteFile(QStringLiteral("PREFS Command9_Click"),
                        QStringLiteral("Joystick file (*.%1)").arg(app().extensions.JoystickExtension),
                        &FavouriteEntry::joystickFile, Text8);
}

void Preferences::Command10_Click()
{
    chooseFavouriteFile(QStringLiteral("PREFS Command10_Click"),
                        QStringLiteral("Macro file (*.%1)").arg(app().extensions.MacroExtension),
                        &FavouriteEntry::macroFile, Text9);
}

void Preferences::chooseFavouriteFile(const QString &trapLabel, const QString &filter, QString FavouriteEntry::*file,
                                      QLineEdit *box)
{
    // file picks the entry's field to set, joystickFile or macroFile. The index is checked only
    // after the dialog, so a cancel or an out-of-range row leaves the entry, the box and
    // m_lastFile unchanged.
    Trapped(trapLabel, [&] {
        FavouriteList &favs = app().favourites;
        // The dialog opens on m_lastFile directly rather than through chooseFile, but the choice
        // is remembered below all the same.
        const auto chosen = Dialogs::instance().openFile(this, QString(), m_lastFile, filter);
        if (!chosen || SelectedListIndex < 0 || SelectedListIndex >= favs.count())
            return;
        m_lastFile = *chosen;
        // entries() gives read access only, so a copy is changed and written back with setEntry.
        FavouriteEntry f = favs.entries().at(SelectedListIndex);
        f.*file = *chosen;
        favs.setEntry(SelectedListIndex, f);
        box->setText(*chosen);
        // The busy pointer stays up until the end of the block, covering the write.
        const BusyPointer busy(this);
        SaveFavourites();
    });
}

void Preferences::Command13_Click()
{
    FavouriteList &favs = app().favourites;
    // Removal uses List2's current row, not SelectedListIndex.
    const int row = List2->currentRow();
    if (row < 0 || row >= favs.count())
        return;
    const QString name = List2->item(row)->text();
    if (Dialogs::instance().message(this,
                                    QStringLiteral("Are you sure you want to remove ") + name
                                        + QStringLiteral(" from the favourites menu?"),
                                    MsgButtons::YesNo, MsgIcon::Question,
                                    QStringLiteral("Remove ") + name + QStringLiteral(" from favourites?"))
        != MsgResult::Yes)
        return;
    Trapped(QStringLiteral("PREFS Command13_Click"), [&] {
        // The label holds a name, not an index, so the start-up choice is matched by the removed
        // row's text.
        if (name == Label11->text()) {
            Label11->clear();
            {
                // The one write below stores the cleared start-up choice.
                const QSignalBlocker quiet(LoadAppCheckBox);
                LoadAppCheckBox->setChecked(false);
            }
            LoadAppCheckBox->setEnabled(false);
            Command14->setEnabled(false);
            // The start-up keys are cleared in the model before removeAt, so the single write
            // covers both changes.
            favs.loadOnStart = 0;
            favs.nameToLoad.clear();
        }
        favs.removeAt(row);
        // One write: the freed slot's keys empty, the count and the start-up keys, then the rest.
        const BusyPointer busy(this);
        SaveFavourites();
    });
    // The rebuild happens outside the Trapped block. UpdateFavouritesControls needs at least one
    // favourite, so an empty list is disabled instead.
    if (favs.count() != 0)
        UpdateFavouritesControls();
    else
        DisableFavouritesControls();
}

void Preferences::Command14_Click()
{
    // Makes the current row the start-up favourite and writes it at once. loadOnStart stays as it
    // was.
    Trapped(QStringLiteral("PREFS Command14_Click"), [&] {
        const int row = List2->currentRow();
        if (row < 0)
            return;
        Label11->setText(List2->item(row)->text());
        app().favourites.nameToLoad = Label11->text();
        const BusyPointer busy(this);
        SaveFavourites();
    });
}

void Preferences::LoadAppCheckBox_Click()
{
    // The label's name is stored together with the flag. When the label shows only the first
    // favourite as a fallback, ticking the box makes that name the stored start-up choice.
    FavouriteList &favs = app().favourites;
    favs.nameToLoad = Label11->text();
    favs.loadOnStart = LoadAppCheckBox->isChecked() ? 1 : 0;
    const BusyPointer busy(this);
    SaveFavourites();
}

// ---- Page 5: games -----------------------------------------------------------------------------------------

void Preferences::writeGames()
{
    // Clearing the flag marks every games edit as written, so the closing doesn't write [Games]
    // again.
    m_gamesEdited = false;
    SaveGames();
}

void Preferences::showGame(int entry)
{
    const GameList &games = app().games;
    if (entry < 0 || entry >= games.count())
        return;
    const GameEntry &g = games.entries().at(entry);
    Text12->setText(g.name);
    Text11->setText(g.program);
    Text4->setText(g.workingFolder);
    Text13->setText(g.joystickFile);
    // Only a transfer of 1 or 0 sets the box. Any other value leaves Check5 as the previously
    // shown game left it.
    if (g.transfer == 1)
        Check5->setChecked(true);
    else if (g.transfer == 0)
        Check5->setChecked(false);
}

void Preferences::UpdateGamesControls()
{
    // Same pattern as UpdateFavouritesControls. It enables the name and program boxes and Check5,
    // but the Browse and Remove buttons wait for List3_Click, and Text4 and Text13 stay locked.
    // With no games, showGame(0) does nothing.
    IsUpdatingControls = 1;
    Trapped(QStringLiteral("PREFS UpdateGamesControls"), [&] {
        {
            const QSignalBlocker quiet(List3);
            List3->clear();
            List3->setEnabled(true);
            for (const GameEntry &g : app().games.entries())
                List3->addItem(g.name);
        }
        showGame(0);
        Text12->setEnabled(true);
        Text11->setEnabled(true);
        Check5->setEnabled(true);
        Text4->setEnabled(false);
        Text13->setEnabled(false);
        List3->setCurrentRow(0);
    });
    IsUpdatingControls = 0;
}

void Preferences::DisableGamesControls()
{
    // The state for an empty games list, with every page 5 control disabled, including the four
    // buttons.
    IsUpdatingControls = 1;
    Trapped(QStringLiteral("PREFS DisableGamesControls"), [&] {
        {
            const QSignalBlocker quiet(List3);
            List3->clear();
        }
        Text12->clear();
        Text11->clear();
        Text4->clear();
        Text13->clear();
        Check5->setChecked(false);
        for (QWidget *w : std::initializer_list<QWidget *>{List3, Text12, Text11, Text4, Text13, Check5, Command16,
                                                            Command15, Command4, Command12})
            w->setEnabled(false);
    });
    IsUpdatingControls = 0;
}

void Preferences::List3_Click()
{
    if (List3->count() == 0 || List3->currentRow() < 0)
        return;
    Trapped(QStringLiteral("PREFS List3_Click"), [&] {
        // Shares SelectedListIndex with the favourites page.
        SelectedListIndex = List3->currentRow();
        showGame(SelectedListIndex);
        Command16->setEnabled(true);
        Command15->setEnabled(true);
        Command4->setEnabled(true);
        Command12->setEnabled(true);
    });
}

namespace {
// The selected game, changed by `edit`; false when no game is selected.
template <class Edit>
bool editGame(int index, Edit edit)
{
    // Edits a copy of the entry and writes it back with setEntry. Returning false lets callers
    // skip their updates to the boxes, the list and the disk when no game is selected.
    GameList &games = app().games;
    if (index < 0 || index >= games.count())
        return false;
    GameEntry g = games.entries().at(index);
    edit(g);
    games.setEntry(index, g);
    return true;
}
}

void Preferences::Text12_Change()
{
    // Skipped during refills, so filling Text12 neither renames a game nor sets m_gamesEdited.
    if (IsUpdatingControls == 1)
        return;
    Trapped(QStringLiteral("PREFS Text12_Change"), [&] {
        const QString name = Text12->text();
        const bool selected = editGame(SelectedListIndex, [&](GameEntry &g) {
            // The flag becomes true only when the name really differs, and once true it stays
            // true. Typing "B" after "A" and then deleting it still leaves the flag set.
            m_gamesEdited = m_gamesEdited || g.name != name;
            g.name = name;
        });
        if (!selected)
            return;
        setRowText(List3, SelectedListIndex, name);
        // Renaming changes the model and the list row only. The write comes from writeGames, on
        // leaving the box or at closing.
        ListEvents::instance()->announce(MenuList::Games);
    });
}

void Preferences::Text11_Change()
{
    if (IsUpdatingControls == 1)
        return;
    // The command line keeps its letter case: Linux file names are case-sensitive.
    const QString program = Text11->text();
    // The program isn't shown in List3, so only the model and m_gamesEdited change here.
    editGame(SelectedListIndex, [&](GameEntry &g) {
        m_gamesEdited = m_gamesEdited || g.program != program;
        g.program = program;
    });
}

void Preferences::Command16_Click()
{
    Trapped(QStringLiteral("PREFS Command16_Click"), [&] {
        const auto chosen = chooseFile(
            PrefsRules::qtFilter(QStringLiteral("Executables (*.exe)|*.exe|Batch files (*.bat)|*.bat|All files (*.*)|*.*")));
        if (!chosen)
            return;
        // An edit of the program box like a typed one: written at the latest when the window closes.
        const bool selected = editGame(SelectedListIndex, [&](GameEntry &g) {
            m_gamesEdited = m_gamesEdited || g.program != *chosen;
            g.program = *chosen;
        });
        // The box is updated only when a game is selected, matching the entry just changed.
        if (selected)
            Text11->setText(*chosen);
    });
}

void Preferences::Command15_Click()
{
    Trapped(QStringLiteral("PREFS Command15_Click"), [&] {
        const int index = SelectedListIndex;
        if (index < 0 || index >= app().games.count())
            return;
        // The folder dialog starts on the game's current working folder.
        const auto chosen = Dialogs::instance().folder(
            this, QStringLiteral("Select the working directory for ") + Text12->text(),
            app().games.entries().at(index).workingFolder);
        // A cancelled or empty choice keeps the old folder. Even then the box is refreshed from
        // the entry and SaveGames runs.
        if (chosen && !chosen->isEmpty())
            editGame(index, [&](GameEntry &g) { g.workingFolder = *chosen; });
        Text4->setText(app().games.entries().at(index).workingFolder);
        const BusyPointer busy(this);
        // Calls SaveGames directly rather than writeGames, so m_gamesEdited is left as it was.
        SaveGames();
    });
}

void Preferences::Command4_Click()
{
    Trapped(QStringLiteral("PREFS Command4_Click"), [&] {
        const QString ext = app().extensions.JoystickExtension;
        const auto chosen = chooseFile(QStringLiteral("Joystick file (*.%1)").arg(ext));
        if (!chosen)
            return;
        // The joystick file is written to disk at once, unlike the name and program, which wait
        // for writeGames.
        if (!editGame(SelectedListIndex, [&](GameEntry &g) { g.joystickFile = *chosen; }))
            return;
        Text13->setText(*chosen);
        const BusyPointer busy(this);
        SaveGames();
    });
}

void Preferences::Check5_Click()
{
    // Skipped during refills, so showGame's setChecked writes nothing.
    if (IsUpdatingControls == 1)
        return;
    Trapped(QStringLiteral("PREFS Check5_Click"), [&] {
        const int flag = Check5->isChecked() ? 1 : 0;
        if (editGame(SelectedListIndex, [&](GameEntry &g) { g.transfer = flag; })) {
            const BusyPointer busy(this);
            SaveGames(); // the Games menu's check mark follows the write
        }
    });
}

void Preferences::Command12_Click()
{
    GameList &games = app().games;
    const int row = SelectedListIndex;
    // Checked against both the game list and List3, since List2_Click also sets SelectedListIndex.
    if (row < 0 || row >= games.count() || row >= List3->count())
        return;
    const QString name = List3->item(row)->text();
    if (Dialogs::instance().message(this,
                                    QStringLiteral("Are you sure you want to remove ") + name
                                        + QStringLiteral(" from the games menu?"),
                                    MsgButtons::YesNo, MsgIcon::Question,
                                    QStringLiteral("Remove ") + name + QStringLiteral(" from games?"))
        != MsgResult::Yes)
        return;
    Trapped(QStringLiteral("PREFS Command12_Click"), [&] {
        // Removes the entry and writes the list. m_gamesEdited is not cleared here.
        games.removeAt(row);
        const BusyPointer busy(this);
        SaveGames();
    });
    // Rebuilds the page from the shortened list, or disables it once the last game is gone.
    if (games.count() != 0)
        UpdateGamesControls();
    else
        DisableGamesControls();
}
