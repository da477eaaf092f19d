// The main window's toolbar as a row of the Editor's commands: every button, on either tab and
// with either Open and Save option, reaches its own command and no other.
#include "EditorEditTest.h"

#include "app/ToolWindows.h"
#include "frame/PrintRTF.h"
#include "frame/Toolbar.h"
#include "platform/Rtf.h"

#include <QPrinter>
#include <QToolButton>

#include <memory>
#include <vector>

namespace {
// What a command did, as a user would notice it: the windows it opened, the questions and
// dialogs it asked, the pages it opened, and what changed in the boxes, on the clipboard, in the
// View menu's check marks, in panel 1 and in the tab selection.
class CommandProbe {
public:
    // Registers an override for every tool window in the table, so a command that would open one
    // only records "<name> page <n>". The lambdas capture this, so the probe must stay where it is
    // while m_tools holds them.
    explicit CommandProbe(ShownEditor &e) : m_e(e)
    {
        const struct {
            ToolId id;
            const char *name;
        } tools[] = {{ToolId::Composer, "Composer"},         {ToolId::Tarvo, "Tarvo"},
                     {ToolId::KeyTest, "KeyTest"},           {ToolId::JoyPlot, "JoyPlot"},
                     {ToolId::FindAndReplace, "Find"},       {ToolId::MacroWizard, "MacroWizard"},
                     {ToolId::JoystickWizard, "JoystickWizard"}, {ToolId::Speedy, "Speedy"},
                     {ToolId::Preferences, "Preferences"},   {ToolId::TipOfTheDay, "Tip"},
                     {ToolId::About, "About"},               {ToolId::ColourSelector, "ColourSelector"},
                     {ToolId::TitleDialog, "Title"},         {ToolId::HeadingDialog, "Heading"},
                     {ToolId::RemDialog, "Rem"},             {ToolId::ImageViewer, "ImageViewer"},
                     {ToolId::TemplateEditor, "TemplateEditor"}, {ToolId::GameDetails, "GameDetails"},
                     {ToolId::FavouriteName, "FavouriteName"}};
        for (const auto &t : tools) {
            const QString name = QString::fromLatin1(t.name);
            m_tools.push_back(std::make_unique<ToolWindows::Override>(t.id, [this, name](const ToolRequest &r) {
                m_events << QStringLiteral("%1 page %2").arg(name).arg(r.page);
            }));
        }
    }

    // Takes the baseline that events() compares with. It must run after a row's setup and just
    // before the click, or the setup's own changes would be reported.
    void start()
    {
        m_events.clear();
        // Only dialogs asked after this point count, so questions from setup are left out.
        m_asked = m_e.dialogs.asked().size();
        m_joystick = m_e.ed->JoystickText->Text();
        m_macro = m_e.ed->MacroText->Text();
        // The colours are compared as RTF, so a command that recolours without changing the text
        // still shows up.
        m_joystickRtf = Rtf::write(m_e.ed->JoystickText->styledText());
        m_macroRtf = Rtf::write(m_e.ed->MacroText->styledText());
        m_clipboard = QGuiApplication::clipboard()->text();
        m_macrosShown = m_e.ed->mnuViewMacros->isChecked();
        m_tiled = m_e.ed->mnuViewTileVertically->isChecked();
        m_panel = m_e.panel(1);
        m_tab = m_e.ed->selectedTab();
        // Drops pages recorded earlier, so only those the command opens remain.
        m_urls.urls.clear();
    }

    // Lists changes in a fixed order: tool windows, dialogs, pages, joystick box, macro box,
    // clipboard, View marks, panel 1 and tab. The expected strings in the table follow that order,
    // joined with "|".
    QStringList events()
    {
        QStringList out = m_events;
        const auto &asked = m_e.dialogs.asked();
        for (qsizetype i = m_asked; i < asked.size(); ++i)
            out << asked[i].kind + QStringLiteral(": ") + (asked[i].title.isEmpty() ? asked[i].text : asked[i].title);
        for (const QUrl &url : m_urls.urls)
            out << QStringLiteral("page ") + url.fileName();
        // In each box, colours are reported only when the text is unchanged, so a text change is
        // never listed twice.
        if (m_e.ed->JoystickText->Text() != m_joystick)
            out << QStringLiteral("joystick text: ") + m_e.ed->JoystickText->Text();
        else if (Rtf::write(m_e.ed->JoystickText->styledText()) != m_joystickRtf)
            out << QStringLiteral("joystick colours");
        if (m_e.ed->MacroText->Text() != m_macro)
            out << QStringLiteral("macro text: ") + m_e.ed->MacroText->Text();
        else if (Rtf::write(m_e.ed->MacroText->styledText()) != m_macroRtf)
            out << QStringLiteral("macro colours");
        if (QGuiApplication::clipboard()->text() != m_clipboard)
            out << QStringLiteral("clipboard: ") + QGuiApplication::clipboard()->text();
        if (m_e.ed->mnuViewMacros->isChecked() != m_macrosShown)
            out << QStringLiteral("macros shown: %1").arg(m_e.ed->mnuViewMacros->isChecked());
        if (m_e.ed->mnuViewTileVertically->isChecked() != m_tiled)
            out << QStringLiteral("tiled: %1").arg(m_e.ed->mnuViewTileVertically->isChecked());
        if (m_e.panel(1) != m_panel)
            out << QStringLiteral("panel 1: ") + m_e.panel(1);
        if (m_e.ed->selectedTab() != m_tab)
            out << QStringLiteral("tab %1").arg(m_e.ed->selectedTab());
        return out;
    }

private:
    ShownEditor &m_e;
    // Each override stays in force as long as the probe lives.
    std::vector<std::unique_ptr<ToolWindows::Override>> m_tools;
    OpenedUrls m_urls;
    QStringList m_events;
    qsizetype m_asked = 0;
    QString m_joystick, m_macro, m_clipboard, m_panel;
    QByteArray m_joystickRtf, m_macroRtf;
    bool m_macrosShown = false, m_tiled = false;
    int m_tab = 1;
};

// What a row does in the box before the click: nothing, type an x at its start, or type it and
// undo it, so that Undo and Redo have something to act on.
enum class Before { Nothing, Typed, TypedAndUndone };
}

TEST(ToolbarCommands, EveryButtonReachesItsCommand)
{
    // index is the toolbar button and tab the selected tab, 1 for joystick and 2 for macro.
    // openBoth and saveBoth go into OpenBothOnToolbar and SaveBothOnToolbar.
    struct Row {
        int index;
        int tab;
        int openBoth, saveBoth;
        Before before;
        const char *expected; // what the command did, "|" between the events
    };
    // With OpenBothOnToolbar at 1, Open asks for one file and opens both; at 0 it filters by the
    // current tab's type. With SaveBothOnToolbar at 1, Save asks for both files, joystick first.
    const Row rows[] = {
        {1, 1, 1, 0, Before::Nothing, "joystick text: |panel 1: New joystick file created"},
        {1, 2, 1, 0, Before::Nothing, "macro text: |panel 1: New macro file created"},
        {2, 1, 1, 0, Before::Nothing, "openFile: Select the joystick file or the macro file - I'll open both of them|panel 1: Opening joystick and associated macro file together ...."},
        {2, 2, 1, 0, Before::Nothing, "openFile: Select the joystick file or the macro file - I'll open both of them|panel 1: Opening joystick and associated macro file together ...."},
        {2, 1, 0, 0, Before::Nothing, "openFile: Joystick file (*.b50);;All Joystick file types (*.f22 *.b50 *.adv);;All files (*)|panel 1: Opening joystick file"},
        {2, 2, 0, 0, Before::Nothing, "openFile: Macro file (*.m50);;All Macro file types (*.m22 *.m50 *.mdf);;All files (*)|panel 1: Opening file"},
        {3, 1, 1, 0, Before::Nothing, "saveFile: Joystick file (*.b50);;F22 joystick file (*.f22);;F16 joystick file (*.b50);;FCS joystick file (*.adv);;All files (*)"},
        {3, 2, 1, 0, Before::Nothing, "saveFile: Macro file (*.m50);;F22 macro file (*.m22);;F16 macro file (*.m50);;FCS macro file (*.mdf);;All files (*)"},
        {3, 1, 1, 1, Before::Nothing, "saveFile: Joystick file (*.b50);;F22 joystick file (*.f22);;F16 joystick file (*.b50);;FCS joystick file (*.adv);;All files (*)|saveFile: Macro file (*.m50);;F22 macro file (*.m22);;F16 macro file (*.m50);;FCS macro file (*.mdf);;All files (*)"},
        {5, 1, 1, 0, Before::Nothing, "panel 1: Finished printing untitled.b50"},
        {5, 2, 1, 0, Before::Nothing, "panel 1: Finished printing untitled.m50"},
        {7, 1, 1, 0, Before::Nothing, "joystick text:  S1 /P a|clipboard: BTN"},
        {8, 1, 1, 0, Before::Nothing, "clipboard: BTN"},
        {9, 1, 1, 0, Before::Nothing, "joystick text: pasted S1 /P a"},
        {11, 1, 1, 0, Before::Typed, "joystick text: "},
        {12, 1, 1, 0, Before::TypedAndUndone, "joystick text: xBTN S1 /P a"},
        {14, 1, 1, 0, Before::Nothing, "Find page 0"},
        {15, 1, 1, 0, Before::Nothing, "Find page 1"},
        {16, 1, 1, 0, Before::Nothing, "Find page 2"},
        {18, 1, 1, 0, Before::Nothing, "message: Nothing to add!"},
        {20, 1, 1, 0, Before::Nothing, "panel 1: Done|tab 2"},
        {21, 1, 1, 0, Before::Nothing, "macros shown: 0"},
        {23, 1, 1, 0, Before::Nothing, "Composer page 0"},
        {24, 1, 1, 0, Before::Nothing, "Composer page 6"},
        {25, 1, 1, 0, Before::Nothing, "Tarvo page 0"},
        {26, 1, 1, 0, Before::Nothing, "Title page 0"},
        {27, 1, 1, 0, Before::Nothing, "Heading page 0"},
        {28, 1, 1, 0, Before::Nothing, "Rem page 0"},
        {30, 1, 1, 0, Before::Nothing, "tiled: 1"},
        {32, 1, 1, 0, Before::Nothing, "joystick colours|panel 1: Done"},
        {32, 2, 1, 0, Before::Nothing, "panel 1: Done"},
        {34, 1, 1, 0, Before::Nothing, "ImageViewer page 0"},
        {35, 1, 1, 0, Before::Nothing, "KeyTest page 0"},
        {36, 1, 1, 0, Before::Nothing, "TemplateEditor page 0"},
        {37, 1, 1, 0, Before::Nothing, "message: Where is it?"},
        {39, 1, 1, 0, Before::Nothing, "message: Nothing to transfer ..."},
        {41, 1, 1, 0, Before::Nothing, "Preferences page 0"},
        {42, 1, 1, 0, Before::Nothing, "page index.html"},
        // Separators, the swatch's place and indexes outside 1 to 42 do nothing.
        {0, 1, 1, 0, Before::Nothing, ""},
        {4, 1, 1, 0, Before::Nothing, ""},
        {29, 1, 1, 0, Before::Nothing, ""},
        {40, 1, 1, 0, Before::Nothing, ""},
        {43, 1, 1, 0, Before::Nothing, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "button " << row.index << " on tab " << row.tab << ", open both "
                                        << row.openBoth << ", save both " << row.saveBoth);
        // A fresh editor for each row, so no row sees another row's text, options or undo history.
        ShownEditor e;
        installHelp(e.folder);
        // Printing goes to a PDF in the row's folder, so button 5 can report "Finished printing"
        // with no real printer.
        currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        currentPrinter().setOutputFileName(e.folder.file(QStringLiteral("printed.pdf")));
        CommandProbe probe(e);
        ShownEditor::load(e.ed->JoystickText, QStringLiteral("BTN S1 /P a"));
        ShownEditor::load(e.ed->MacroText, QStringLiteral("M1=a"));
        app().options.OpenBothOnToolbar = row.openBoth;
        app().options.SaveBothOnToolbar = row.saveBoth;
        if (row.tab == 2)
            e.ed->selectTab(2);
        RichTextBox *box = row.tab == 2 ? e.ed->MacroText : e.ed->JoystickText;
        ShownEditor::focus(box);
        // The x is typed at the start through a key click, so it goes through the box's own undo
        // recording.
        if (row.before != Before::Nothing) {
            box->setSelStart(0);
            QTest::keyClick(box, Qt::Key_X);
        }
        if (row.before == Before::TypedAndUndone)
            e.ed->mnuEditUndo_Click();
        // The first three characters, "BTN", are selected. Cut then leaves " S1 /P a" with "BTN"
        // on the clipboard, Copy changes only the clipboard, and Paste gives "pasted S1 /P a".
        box->setSelection(0, 3);
        // A known clipboard text for Paste; probe.start records it, so only a change is reported.
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));

        probe.start();
        // The index goes straight to the handler; the next test checks that a real button click
        // reaches it.
        e.ed->Toolbar1_ButtonClick(row.index);
        EXPECT_EQ(probe.events().join(u'|').toStdString(), row.expected);
        // Clearing the file name keeps later printing from writing into this row's folder, which
        // goes away with e.
        currentPrinter().setOutputFileName(QString());
    }
}

TEST(ToolbarCommands, AClickOnAButtonRunsItsCommand)
{
    ShownEditor e;
    ASSERT_TRUE(e.mum->Toolbar1->isVisible());
    const bool tiled = e.ed->mnuViewTileVertically->isChecked();
    // Button 30 is the one whose row in the table reports "tiled: 1", so a real click must flip
    // that check mark.
    e.mum->Toolbar1->button(30)->click();
    EXPECT_NE(e.ed->mnuViewTileVertically->isChecked(), tiled);
}
