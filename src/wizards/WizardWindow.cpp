#include "wizards/WizardWindow.h"

#include "app/AppState.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "frame/Toolbar.h"
#include "platform/WinUnits.h"
#include "wizards/rules/HeadingCatalogue.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

WizardWindow::WizardWindow(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
}

void WizardWindow::open(const ToolRequest &)
{
    show();
    raise();
    activateWindow();
}

void WizardWindow::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    ToolWindows::forget(this);
    hide();
    deleteLater();
}

void WizardWindow::placeTopRight(int topTwips)
{
    adjustSize();
    setFixedSize(sizeHint());
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    move(s.x() + s.width() - frameGeometry().width() - WinUnits::twipsToPixels(150),
         s.y() + WinUnits::twipsToPixels(topTwips));
}

QListWidget *WizardWindow::makeHeadingList(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("List1"));
    list->setToolTip(QStringLiteral("Double click to insert macro heading"));
    // The catalogue is kept in the list's sorted order already.
    list->addItems(HeadingCatalogue::entries());
    list->setCurrentRow(0);
    return list;
}

QPushButton *WizardWindow::makePictureButton(QWidget *parent, const QString &name, const QString &tooltip, int icon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    b->setIcon(parent->style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    b->setIconSize(QSize(32, 32));
    b->setAutoDefault(false);
    return b;
}

void WizardWindow::insertHeadingBlock(QListWidget *list)
{
    const int row = list->currentRow();
    if (row < 0 || row >= list->count())
        return;
    AppState &a = app();
    a.dialogs.DialogText = list->item(row)->text();
    const bool withColour = a.colours.InsertWithColour != 0;
    if (!withColour)
        if (Mum *mum = Mum::existingInstance())
            mum->Picture1->setBackColor(0);
    Editor::instance()->insert(HeadingCatalogue::wizardBlock(a.dialogs.DialogText, withColour, a.colours));
    a.insertion.InsertionText = QStringLiteral("Rem ") + QString(10, u' ') + a.dialogs.DialogText;
}

void WizardWindow::openTitleModeless()
{
    ToolRequest request;
    request.page = 1;
    ToolWindows::open(ToolId::TitleDialog, request);
}

void WizardWindow::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        return; // Esc does not close these windows
    QDialog::keyPressEvent(e);
}

void WizardWindow::closeEvent(QCloseEvent *e)
{
    e->accept();
    unload();
}
