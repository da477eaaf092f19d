// What the two wizards and the quick macro tool share as windows: a modeless, always-on-top
// window placed at the top right of the screen, closed by unloading (every opening starts
// afresh), Esc not closing it, and the heading list's double-click.
#pragma once
#include "app/ToolWindows.h"

#include <QDialog>

class QListWidget;
class QPushButton;

class WizardWindow : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    explicit WizardWindow(QWidget *parent = nullptr);

    void open(const ToolRequest &request) override;
    // Closes the window as its close box does and releases it.
    void unload() override;

    // The catalogue list with its tooltip, filled and its first entry selected.
    static QListWidget *makeHeadingList(QWidget *parent);
    // A picture button known by its tooltip.
    static QPushButton *makePictureButton(QWidget *parent, const QString &name, const QString &tooltip, int icon);
    // The double-click on the heading list: the wizard heading block of the current entry into the
    // selected document.
    static void insertHeadingBlock(QListWidget *list);
    // The title dialog, modeless, so the window stays usable while it is open.
    static void openTitleModeless();

protected:
    // Right edge 150 twips from the screen's right, top `topTwips` below the screen's top.
    void placeTopRight(int topTwips);
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_unloaded = false;
};
