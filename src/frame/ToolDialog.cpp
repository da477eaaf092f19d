#include "frame/ToolDialog.h"

#include "platform/Dialogs.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

ToolDialog::ToolDialog(QWidget *parent) : QDialog(parent)
{
    // A title and a close box only: no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
}

ToolDialog::~ToolDialog() = default;

void ToolDialog::open(const ToolRequest &request)
{
    if (m_modal || isVisible()) { // one dialog: a second request only brings it forward
        raise();
        activateWindow();
        activated();
        return;
    }
    opening();
    if (showsModeless(request)) {
        show();
        raise();
        activateWindow();
        activated();
        return;
    }
    m_modal = true;
    activated();
    Dialogs::instance().execModal(this);
    m_modal = false;
    if (!m_unloaded) // closed in some other way: as the close box
        finish(QDialog::Rejected);
    ToolWindows::release(this);
}

void ToolDialog::unload()
{
    finish(QDialog::Rejected);
}

void ToolDialog::setVisible(bool visible)
{
    // The frame follows the layout's size and cannot be resized.
    if (visible && layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    QDialog::setVisible(visible);
}

void ToolDialog::finish(int result)
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    unloading();
    ToolWindows::forget(this); // at once, even while the modal run has yet to return
    if (m_modal) {
        done(result); // open() releases the dialog once the modal run has returned
        return;
    }
    hide();
    ToolWindows::release(this);
}

bool ToolDialog::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && !m_unloaded)
        activated();
    return QDialog::event(e);
}

void ToolDialog::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

void ToolDialog::closeEvent(QCloseEvent *e)
{
    e->accept();
    finish(QDialog::Rejected);
}

QPushButton *makeOkButton(QWidget *parent, const QString &name)
{
    auto *b = new QPushButton(QStringLiteral("OK"), parent);
    b->setObjectName(name);
    b->setDefault(true);
    return b;
}

QPushButton *makeCancelButton(QWidget *parent, const QString &name)
{
    auto *b = new QPushButton(QStringLiteral("Cancel"), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
