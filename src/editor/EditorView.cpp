// The Editor's layout: the macro pane and its splitter, the tab strip with the single and the
// tiled view, the tab switch, and the View menu's view commands.
#include "editor/Editor.h"

#include "editor/EditorBoxes.h"
#include "frame/Mum.h"
#include "platform/widgets/RichTextBox.h"
#include "app/AppState.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <cmath>

namespace {
// Layout values kept in twips are divided by this to give pixels, for example 375 / 15 = 25 pixels
// of button width.
constexpr int Twips = 15;

// Where one of the thirteen macro buttons goes, in twips: its left edge, its width, and which of
// the two button rows under the lists it sits on.
struct ButtonPlace {
    int left, width, row;
};
// Command1(0) to Command1(12), in twips.
const ButtonPlace kButtons[13] = {{60, 375, 1},   {480, 375, 1},  {900, 375, 1},  {1320, 315, 1}, {1680, 315, 1},
                                  {2040, 315, 1}, {60, 375, 2},   {480, 375, 2},  {900, 375, 2},  {1320, 375, 2},
                                  {1740, 375, 2}, {2160, 555, 2}, {2400, 315, 1}};
// Also the step between the rows: row 2 starts ButtonHeight + 30 twips below row 1.
constexpr int ButtonHeight = 315;

// The macro frame's width as laid out: a stored width beyond the window, or below nothing, would
// overflow the layout's arithmetic.
int macroFrameWidthWithin(int windowWidth)
{
    // std::max keeps the upper bound from falling below zero, which std::clamp requires; a stored
    // 900 in a 600-pixel window gives 600, a stored -5 gives 0.
    return std::clamp(app().options.MacroFrameWidth, 0, std::max(0, windowWidth));
}
}

// The area the tab strip and editors get: right of the macro pane while the View menu's Macros
// item is checked, else the whole window; W = 800 and mfw = 200 give (200, 0, 600, H).
QRect Editor::tabStripPlace() const
{
    const int W = width(), H = height();
    const int mfw = macroFrameWidthWithin(W);
    if (mnuViewMacros->isChecked())
        return QRect(mfw, 0, W - mfw, H);
    return QRect(0, 0, W, H);
}

int Editor::outerHeight() const
{
    // The window's outer height: with its frame when it stands in a child window of its own.
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(parentWidget()))
        return sub->height();
    return frameGeometry().height();
}

// Sizes are worked out in twips and divided back to pixels; the macro pane goes first because the
// editors' place further down depends on its width.
void Editor::Form_Resize()
{
    const int mfw = macroFrameWidthWithin(width());
    FrameMacros->setGeometry(0, 0, mfw, height());
    // The combo is inset 120 twips on the left and 120 on the right: a 200-pixel pane gives 3000 -
    // 240 = 2760 twips, that is 184 pixels.
    const int comboWidth = FrameMacros->width() * Twips - 240;
    Combo1->setGeometry(120 / Twips, 240 / Twips, std::max(0, comboWidth / Twips), Combo1->sizeHint().height());
    // An outer height of 600 pixels with a 20-pixel combo gives 9000 - 840 - 300 - 680 = 7180
    // twips, so each list is 478 pixels high.
    const int listHeight = outerHeight() * Twips - 840 - Combo1->height() * Twips - 680;
    for (QListWidget *list : List1) {
        // A window too small for the lists leaves them as they were.
        const int h = listHeight >= 0 ? listHeight / Twips : list->height();
        list->setGeometry(120 / Twips, 720 / Twips, std::max(0, comboWidth / Twips), h);
    }
    const QListWidget *first = List1.first();
    // The buttons hang under the first list, whose geometry every list shares; a list at y 48 and
    // 478 high gives 720 + 7170 + 30 = 7920 twips, row 1 at 528 pixels.
    const int row1 = first->y() * Twips + first->height() * Twips + 30;
    const int row2 = row1 + ButtonHeight + 30;
    // Command1 must hold at least the 13 buttons kButtons places.
    for (int i = 0; i < 13; ++i) {
        const ButtonPlace &b = kButtons[i];
        Command1[i]->setGeometry(b.left / Twips, (b.row == 1 ? row1 : row2) / Twips, b.width / Twips, ButtonHeight / Twips);
    }
    if (mnuViewTileVertically->isChecked())
        ShowBothFiles();
    else
        PositionControls();
    update();
}

// The page starts 2 pixels above the bar's bottom and is lowered, so the bar paints over that
// overlap; its height stops at zero on a strip lower than the bar.
void Editor::placeTabStrip(const QRect &strip)
{
    const int barHeight = TabStrip1->sizeHint().height();
    TabStrip1->setGeometry(strip.x(), strip.y(), strip.width(), barHeight);
    m_tabPage->setGeometry(strip.x(), strip.y() + barHeight - 2, strip.width(), std::max(0, strip.height() - barHeight + 2));
    m_tabPage->lower();
}

// The single view: both editors share one box and TabStrip1_Click shows only the selected tab's
// one; a strip (200, 0, 600, 400) gives the box (203, 23, 594, 378).
void Editor::PositionControls()
{
    const QRect s = tabStripPlace();
    placeTabStrip(s);
    const QRect box(s.x() + 3, s.y() + 23, s.width() - 6, s.height() - 22);
    JoystickText->setGeometry(box);
    MacroText->setGeometry(box);
}

void Editor::ShowBothFiles()
{
    const QRect s = tabStripPlace();
    placeTabStrip(s);
    // Half the strip's width may end in half a pixel: it is kept until the edges are placed.
    const double half = s.width() / 2.0;
    // A 601-pixel strip at x 200 gives half 300.5, each width lround(296.5) = 297, the joystick
    // editor at 203 and the macro editor at lround(502.5) = 503.
    const int width = int(std::lround(half - 4));
    JoystickText->setGeometry(s.x() + 3, s.y() + 23, width, s.height() - 22);
    MacroText->setGeometry(int(std::lround(s.x() + half + 2)), s.y() + 23, width, s.height() - 22);
    MacroText->show();
    JoystickText->show();
}

void Editor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Runs after the base handler, reading the new width() and height().
    Form_Resize();
}

void Editor::TabStrip1_Click()
{
    AppState &a = app();
    MumStatusBar *status = Mum::instance()->StatusBar;
    const bool tiled = mnuViewTileVertically->isChecked();
    // Tab 1 is the joystick file, any other the macro file; status panel 3 is enabled only for the
    // joystick tab.
    if (selectedTab() == 1) {
        status->setPanelText(1, QStringLiteral("Editing ") + tabCaption(1));
        status->setPanelEnabled(3, true);
        setTabPicture(1, 1);
        setTabPicture(2, 0);
        UpdateSavedIcon();
        // In the tiled view both editors stay visible and only focus and caret move.
        if (!tiled) {
            JoystickText->show();
            MacroText->hide();
        }
        // The caret goes back to the insertion point stored for that file before the box takes
        // focus.
        EditorBoxes::setCaret(JoystickText, a.JoystickFile.insertionPoint);
        JoystickText->setFocus();
    } else {
        if (mnuPreferencesProtectMacroFile->isChecked())
            status->setPanelText(1, tabCaption(2) + QStringLiteral(" is protected and can't be edited."));
        else
            status->setPanelText(1, QStringLiteral("Editing ") + tabCaption(2));
        status->setPanelEnabled(3, false);
        setTabPicture(1, 0);
        setTabPicture(2, MacroTabImage);
        UpdateSavedIcon();
        if (!tiled) {
            MacroText->show();
            JoystickText->hide();
        }
        EditorBoxes::setCaret(MacroText, a.MacroFile.insertionPoint);
        MacroText->setFocus();
    }
    UpdateUndoRedoMenus();
}

void Editor::FrameMacros_MouseMove(int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(Y);
    // X comes in twips; in a 200-pixel pane X = 2900 gives 193 pixels, and 193 + 8 > 200 turns the
    // cursor into the resize cursor.
    const int xPixels = int(std::floor(X / Twips));
    if (FrameMacros->cursor().shape() == Qt::SizeHorCursor && Button == 1) {
        // While dragging with button 1 the pane follows the pointer but never gets narrower than
        // 185 pixels; an unchanged width skips the relayout.
        const int newWidth = std::max(185, xPixels + 1);
        if (newWidth == LastMacroFrameWidth)
            return;
        app().options.MacroFrameWidth = newWidth;
        LastMacroFrameWidth = newWidth;
        Form_Resize();
        // Written once when the drag ends, not at every step.
        m_splitterMoved = true;
        return;
    }
    FrameMacros->setCursor(xPixels + 8 > FrameMacros->width() ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void Editor::endSplitterDrag()
{
    // Nothing is written unless a drag changed the width, and the flag is cleared so a second call
    // writes nothing.
    if (!m_splitterMoved)
        return;
    m_splitterMoved = false;
    Settings::write(SettingsKeys::MacroFrameWidth, app().options.MacroFrameWidth);
}

void Editor::FrameMacros_DblClick()
{
    mnuViewMacros_Click();
}

void Editor::mnuViewMacros_Click()
{
    // isVisibleTo(this) reads the pane's own flag, so the toggle works even while the Editor
    // itself is hidden; the relayout below gives the freed room to the tab strip or takes it back.
    FrameMacros->setVisible(!FrameMacros->isVisibleTo(this));
    mnuViewMacros->setChecked(!mnuViewMacros->isChecked());
    if (mnuViewTileVertically->isChecked())
        ShowBothFiles();
    else
        PositionControls();
}

void Editor::mnuViewTileVertically_Click()
{
    // The tab selected before stays selected in the new view.
    const int tab = selectedTab();
    // The check mark is flipped by hand after the new layout, so it reads as the old view while
    // the layout is chosen.
    if (mnuViewTileVertically->isChecked()) {
        PositionControls();
        mnuViewTileVertically->setChecked(false);
    } else {
        ShowBothFiles();
        mnuViewTileVertically->setChecked(true);
    }
    selectTab(tab);
}

void Editor::mnuViewWordWrap_Click()
{
    // The check mark is flipped by hand: clearing it sets both right margins to 2000, setting it
    // sets them to 0.
    if (mnuViewWordWrap->isChecked()) {
        EditorBoxes::setRightMargin(JoystickText, 2000);
        EditorBoxes::setRightMargin(MacroText, 2000);
        mnuViewWordWrap->setChecked(false);
    } else {
        EditorBoxes::setRightMargin(JoystickText, 0);
        EditorBoxes::setRightMargin(MacroText, 0);
        mnuViewWordWrap->setChecked(true);
    }
}

void Editor::mnuViewIdentify_Click()
{
    IdentifyMacrosUsed();
}

void Editor::mnuPreferencesProtectMacroFile_Click()
{
    // Protection locks the macro editor and sets the macro tab's picture number (6 protected, 9
    // not); it is applied at once only when the macro tab is selected, otherwise TabStrip1_Click
    // uses it on the next switch.
    if (!mnuPreferencesProtectMacroFile->isChecked()) {
        EditorBoxes::setLocked(MacroText, true);
        mnuPreferencesProtectMacroFile->setChecked(true);
        MacroTabImage = 6;
    } else {
        EditorBoxes::setLocked(MacroText, false);
        mnuPreferencesProtectMacroFile->setChecked(false);
        MacroTabImage = 9;
    }
    if (selectedTab() == 2) {
        setTabPicture(1, 0);
        setTabPicture(2, MacroTabImage);
    }
}
