/*
 * Builds the widgets the Composer's statement pages share and keeps them in step. The Add-CR boxes
 * are found again by their object names, CheckMultiAddCR_0 to _4, so a click on one box can
 * refresh every other box in its window. Their value lives in app().options.CompTabsAddCr either
 * way. FocusDefaults watches the focus events of the boxes it is given and, through makeDefault,
 * makes the button paired with the focused box the window's default.
 */
#include "composer/PageSupport.h"

#include "app/AppState.h"
#include "composer/InsertOptions.h"
#include "editor/Editor.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <limits>

namespace PageSupport {

void makeDefault(QPushButton *button)
{
    if (!button)
        return;
    // Clearing the flag on every other push button in the window leaves exactly one default, so
    // Enter never goes to a button on another page.
    for (QPushButton *other : button->window()->findChildren<QPushButton *>())
        if (other != button && other->isDefault())
            other->setDefault(false);
    button->setDefault(true);
}

void showCheckValue(QCheckBox *box, int value)
{
    // 2 is the greyed state, which only a tristate box can show; any value other than 0, 1 or 2
    // changes nothing.
    if (value == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    } else if (value == 0 || value == 1) {
        box->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

namespace {
// The inverse of showCheckValue (checked 1, greyed 2, unchecked 0), so a stored value shows again
// as the same state.
int valueOf(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}
}

void showAddCr(QWidget *window)
{
    // The pattern matches the names addCrBox gives, indexes 0 to 4, and findChildren searches the
    // whole widget tree of the window.
    static const QRegularExpression names(QStringLiteral("^CheckMultiAddCR_[0-4]$"));
    for (QCheckBox *box : window->findChildren<QCheckBox *>(names))
        showCheckValue(box, app().options.CompTabsAddCr);
}

QCheckBox *addCrBox(int index, QWidget *parent)
{
    auto *box = new QCheckBox(QStringLiteral("Add carriage return when inserting"), parent);
    // The name carries the index so that showAddCr finds this box again.
    box->setObjectName(QStringLiteral("CheckMultiAddCR_%1").arg(index));
    showCheckValue(box, app().options.CompTabsAddCr);
    QObject::connect(box, &QCheckBox::clicked, box, [box] {
        // A click never leaves the greyed state: it goes to checked or unchecked.
        box->setTristate(false);
        // The Composer keeps its five boxes in step itself; a page on its own does it here.
        if (auto *composer = qobject_cast<InsertOptions *>(box->window())) {
            composer->setCompTabsAddCr(valueOf(box));
        } else {
            app().options.CompTabsAddCr = valueOf(box);
            showAddCr(box->window());
        }
    });
    return box;
}

QLineEdit *lineBox(const QString &name, QWidget *parent, const QString &text)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    // Values go in as typed, whatever their length.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setText(text);
    return box;
}

QLabel *fieldLabel(int index, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("Label2_%1").arg(index));
    // Plain text, so a caption containing "<" is never read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

void insert(const Documents::InsertPieces &pieces)
{
    // Empty pieces make no call to the Editor at all.
    if (pieces.isEmpty())
        return;
    Editor::instance()->insert(pieces);
}

// white-space:pre keeps the text's spaces and line breaks as typed; for example, "a<b" goes in as
// "a&lt;b" and shows as "a<b".
QString plainToolTip(const QString &text)
{
    // Marked up on purpose, so Qt never guesses: the text itself is escaped and kept as it is.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void setPlainToolTip(QWidget *widget, const QString &text)
{
    widget->setToolTip(plainToolTip(text));
}

void FocusDefaults::add(QWidget *box, QPushButton *button)
{
    m_buttons.insert(box, button);
    // The filter is what sees the box's FocusIn; the map tells which button belongs to that box.
    box->installEventFilter(this);
}

void FocusDefaults::addSelectingAll(QLineEdit *box, QPushButton *button)
{
    add(box, button);
    m_selectAll.insert(box, true);
}

bool FocusDefaults::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Only boxes added through addSelectingAll map to true, and those are QLineEdits, so the
        // cast below matches; value() gives false for every other box.
        if (m_selectAll.value(watched)) {
            auto *box = static_cast<QLineEdit *>(watched);
            box->selectAll();
            // A mouse press that brought the focus would put the caret back: select again after it.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        // A box missing from the map gives a null button, which makeDefault ignores.
        makeDefault(m_buttons.value(watched));
    }
    // Returning false lets the box still handle its own focus event.
    return false;
}
}
