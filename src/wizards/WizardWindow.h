// What the two wizards and the quick macro tool share as windows: a modeless, always-on-top
// window placed at the top right of the screen, closed by unloading (every opening starts
// afresh), Esc not closing it, and the heading list's double-click.
#pragma once
#include "app/ToolWindows.h"
#include "wizards/rules/WizardNavigation.h"

#include <QDialog>

#include <array>
#include <functional>

class MacroEntryPanel;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

class WizardWindow : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    explicit WizardWindow(QWidget *parent = nullptr);

    void open(const ToolRequest &request) override;
    // Closes the window as its close box does and releases it.
    void unload() override;

    // The catalogue list with its tooltip, filled and its first entry selected.
    static QListWidget *makeHeadingList(QWidget *parent);
    // A paragraph of text, wrapped, shown as it is written.
    static QLabel *paragraph(QWidget *parent, const QString &text);
    // A picture button known by its tooltip.
    static QPushButton *makePictureButton(QWidget *parent, const QString &name, const QString &tooltip, int icon);
    // The double-click on the heading list: the wizard heading block of the current entry into the
    // selected document.
    static void insertHeadingBlock(QListWidget *list);
    // The title dialog, modeless, so the window stays usable while it is open.
    static void openTitleModeless();

protected:
    // What the buttons of the macro wizard and the quick macro tool do; each window numbers its
    // buttons its own way.
    enum class MacroCommand {
        NewMacroFile, Title, RawCodes, Heading, InsertMacro, ClearMacro, SaveMacroFile, UpdateMacros,
    };
    static void run(MacroCommand command, MacroEntryPanel *entry);
    // A button for one document (1 the joystick file, 2 the macro file) works on it whichever tab is
    // selected: its tab comes to the front first.
    static void selectDocument(int tab);
    static void saveDocument(int tab);

    // The navigation buttons, indexed 0 Finish, 1 Next, 2 Back, 3 Cancel: the button an index
    // stands for, and the page and enabled buttons of a state.
    static WizardNavigation::Button navigationButton(int index);
    static void showNavigation(const WizardNavigation::State &state, QStackedWidget *pages,
                               const std::array<QPushButton *, 4> &buttons);
    // The window's layout: the pages above the row of Cancel, Back, Next and Finish (named
    // namePrefix + "_" + index), each click going to clicked with the button's index.
    void layOutPages(QStackedWidget *pages, std::array<QPushButton *, 4> &buttons, const char *finishCaption,
                     const QString &namePrefix, const std::function<void(int)> &clicked);

    // Right edge 150 twips from the screen's right, top `topTwips` below the screen's top.
    void placeTopRight(int topTwips);
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_unloaded = false;
};
