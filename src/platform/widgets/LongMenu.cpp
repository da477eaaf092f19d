#include "platform/widgets/LongMenu.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QStyledItemDelegate>
#include <QWidgetAction>

#include <algorithm>
#include <vector>

namespace {
class OneColumnStyle : public QProxyStyle {
public:
    explicit OneColumnStyle(const QString &key) : QProxyStyle(key) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Menu_Scrollable)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle *oneColumnStyle()
{
    // One per application style: a later change of that style gets a proxy of its own.
    static QPointer<OneColumnStyle> style;
    const QString key = QApplication::style()->name();
    if (!style || style->baseStyle()->name() != key) {
        style = new OneColumnStyle(key);
        style->setParent(qApp);
    }
    return style;
}
} // namespace

void LongMenu::keepOneColumn(QMenu *menu)
{
    if (menu)
        menu->setStyle(oneColumnStyle());
}

bool LongMenu::shownByTheDesktop(QMenu *menu)
{
    return menu && menu->platformMenu();
}

void LongMenu::insertActions(QMenu *menu, QAction *before, const QList<QAction *> &actions)
{
    for (qsizetype i = actions.size() - 1; i >= 0; --i) {
        menu->insertAction(before, actions.at(i));
        before = actions.at(i);
    }
}

// The box's rows: the count only; each row is read through rowAt as it is painted.
class MenuRows::Model : public QAbstractListModel {
public:
    Model(MenuRows *rows) : QAbstractListModel(rows), m_rows(rows) {}
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_rows->m_count; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows->m_count)
            return {};
        const Row row = m_rows->m_rowAt(index.row());
        if (role == Qt::DisplayRole)
            return row.caption;
        if (role == Qt::CheckStateRole && row.tick >= 0)
            return row.tick ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    void reset() { beginResetModel(); endResetModel(); }

private:
    MenuRows *m_rows;
};

namespace {
// A row drawn by the style as the menu draws an item, highlighted while it is the current one.
class MenuRowDelegate : public QStyledItemDelegate {
public:
    MenuRowDelegate(QMenu *menu, QListView *view) : QStyledItemDelegate(view), m_menu(menu), m_view(view) {}

    static QStyleOptionMenuItem option(const QMenu *menu, const QString &caption, int tick)
    {
        QStyleOptionMenuItem opt;
        opt.initFrom(menu);
        opt.state = QStyle::State_Enabled;
        opt.palette = menu->palette();
        opt.font = menu->font();
        opt.fontMetrics = QFontMetrics(opt.font);
        opt.menuItemType = QStyleOptionMenuItem::Normal;
        opt.checkType = tick >= 0 ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
        opt.checked = tick > 0;
        opt.menuHasCheckableItems = tick >= 0;
        opt.maxIconWidth = 0;
        opt.reservedShortcutWidth = 0;
        opt.text = caption;
        return opt;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &item, const QModelIndex &index) const override
    {
        const QVariant tick = index.data(Qt::CheckStateRole);
        QStyleOptionMenuItem opt = option(m_menu, index.data().toString(),
                                          tick.isValid() ? int(tick.value<Qt::CheckState>() == Qt::Checked) : -1);
        // As in a menu, every row keeps the room of the tick when any row has one, so that the
        // captions line up.
        opt.menuHasCheckableItems = m_anyTick;
        opt.rect = item.rect;
        opt.menuRect = m_view->viewport()->rect();
        if (index == m_view->currentIndex())
            opt.state |= QStyle::State_Selected;
        m_menu->style()->drawControl(QStyle::CE_MenuItem, &opt, painter, m_menu);
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return m_rowSize; }
    void setRowSize(QSize size) { m_rowSize = size; }
    void setAnyTick(bool anyTick) { m_anyTick = anyTick; }

private:
    QMenu *m_menu;
    QListView *m_view;
    QSize m_rowSize;
    bool m_anyTick = false;
};
} // namespace

class MenuRows::View : public QListView {
public:
    explicit View(MenuRows *rows) : m_rows(rows)
    {
        setFrameShape(QFrame::NoFrame);
        setUniformItemSizes(true);
        setMouseTracking(true);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::StrongFocus);
        // The menu's own background shows through, as under its items.
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
    }

    void highlight(int row)
    {
        const QModelIndex index = model()->index(row, 0);
        setCurrentIndex(index);
        scrollTo(index);
    }

protected:
    void mouseMoveEvent(QMouseEvent *e) override
    {
        const QModelIndex index = indexAt(e->position().toPoint());
        if (index.isValid() && index != currentIndex()) {
            m_rows->m_pointing = true;
            m_rows->m_menu->setActiveAction(m_rows->m_action);
            m_rows->m_pointing = false;
            setFocus(Qt::MouseFocusReason);
            setCurrentIndex(index);
        }
        e->accept();
    }

    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { e->accept(); }

    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // As a menu item: picked where the button comes up.
        const QModelIndex index = indexAt(e->position().toPoint());
        e->accept();
        if (e->button() == Qt::LeftButton && index.isValid())
            m_rows->pick(index.row());
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        const int row = currentIndex().row();
        const int last = m_rows->m_count - 1;
        switch (e->key()) {
        case Qt::Key_Up:
            if (row > 0)
                return highlight(row - 1);
            break;
        case Qt::Key_Down:
            if (row >= 0 && row < last)
                return highlight(row + 1);
            break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return QListView::keyPressEvent(e);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (row >= 0)
                m_rows->pick(row);
            return;
        default:
            break;
        }
        // Leaving the box, closing the menu, and the menu's other keys are the menu's.
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
        m_rows->toMenu(&copy);
    }

private:
    MenuRows *m_rows;
};

MenuRows::MenuRows(QMenu *menu, RowAt rowAt, Picked picked, QObject *parent)
    : QObject(parent), m_menu(menu), m_rowAt(std::move(rowAt)), m_picked(std::move(picked))
{
    m_model = new Model(this);
    m_view = new View(this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new MenuRowDelegate(menu, m_view));
    m_action = new QWidgetAction(this);
    m_action->setDefaultWidget(m_view); // the action owns the view from here
    connect(menu, &QMenu::hovered, this, [this](QAction *action) {
        if (action == m_action) {
            // The menu's keys or its opening made the box its current item: the row next to where
            // the keys came from is highlighted, and the keys are the box's. The pointer
            // highlights the row under it instead.
            if (!m_pointing && m_view && m_count > 0) {
                if (!m_view->currentIndex().isValid())
                    m_view->highlight(cameFromBelow() ? m_count - 1 : 0);
                m_view->setFocus(Qt::TabFocusReason);
            }
            return;
        }
        m_hovered = action;
        // Another item is the current one: the box lets go of its row and of the keys.
        if (m_view) {
            m_view->setCurrentIndex({});
            if (m_view->hasFocus())
                m_menu->setFocus(Qt::PopupFocusReason);
        }
    });
    // A menu opens at its top whatever was picked from it last: the view would keep its scrolling.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        if (m_view) {
            m_view->setCurrentIndex({});
            m_view->scrollToTop();
        }
    });
    connect(menu, &QMenu::aboutToHide, this, [this] {
        if (m_view)
            m_view->setCurrentIndex({});
        m_hovered = nullptr;
    });
}

MenuRows::~MenuRows()
{
    remove();
    delete m_action;
}

bool MenuRows::isShown() const
{
    return m_action->associatedObjects().contains(m_menu);
}

QListView *MenuRows::view() const
{
    return m_view;
}

void MenuRows::show(QAction *before, int count)
{
    m_count = std::max(0, count);
    m_model->reset();
    fitView();
    if (!isShown())
        m_menu->insertAction(before, m_action);
}

void MenuRows::remove()
{
    if (isShown())
        m_menu->removeAction(m_action);
    m_count = 0;
    m_model->reset();
}

void MenuRows::toMenu(QKeyEvent *key)
{
    // The menu goes on from the box's action, with the keys.
    m_menu->setActiveAction(m_action);
    m_menu->setFocus(Qt::PopupFocusReason);
    QCoreApplication::sendEvent(m_menu, key);
}

bool MenuRows::cameFromBelow() const
{
    const QList<QAction *> actions = m_menu->actions();
    return m_hovered && actions.indexOf(m_hovered) > actions.indexOf(m_action);
}

void MenuRows::fitView()
{
    if (!m_view)
        return;
    // The widest caption sets the width: with a proportional font the longest in characters are
    // the widest, give or take, and measuring each of many thousands would cost what the box saves.
    constexpr int Measured = 64;
    std::vector<std::pair<qsizetype, int>> longest; // (length, row), the Measured longest
    bool ticks = false;
    for (int row = 0; row < m_count; ++row) {
        const Row r = m_rowAt(row);
        ticks = ticks || r.tick >= 0;
        if (longest.size() < Measured || r.caption.size() > longest.front().first) {
            if (longest.size() == Measured) {
                std::pop_heap(longest.begin(), longest.end(), std::greater<>());
                longest.pop_back();
            }
            longest.emplace_back(r.caption.size(), row);
            std::push_heap(longest.begin(), longest.end(), std::greater<>());
        }
    }
    const QFontMetrics fm(m_menu->font());
    int textWidth = 0;
    for (const auto &[length, row] : longest) {
        QString caption = m_rowAt(row).caption;
        textWidth = std::max(textWidth, fm.horizontalAdvance(caption.replace(QStringLiteral("&&"), QStringLiteral("&"))));
    }
    QStyleOptionMenuItem opt = MenuRowDelegate::option(m_menu, QString(), ticks ? 0 : -1);
    QStyle *style = m_menu->style();
    const QSize row = style->sizeFromContents(QStyle::CT_MenuItem, &opt, QSize(textWidth, fm.height()), m_menu);
    auto *delegate = static_cast<MenuRowDelegate *>(m_view->itemDelegate());
    delegate->setRowSize(row);
    delegate->setAnyTick(ticks);

    // At most about two thirds of the screen, so that the menu's other items fit around it.
    const QScreen *screen = m_menu->screen() ? m_menu->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().height() * 2 / 3 : 600;
    const int shown = std::clamp(room / std::max(1, row.height()), 1, std::max(1, m_count));
    int width = row.width();
    if (shown < m_count)
        width += style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
    m_view->setFixedSize(width, shown * row.height());
}

void MenuRows::pick(int row)
{
    // As a menu item: the menu closes the menus as it does for its own items (a menu bar left
    // thinking one is still open would open it again), then the pick is carried out, from the event
    // loop, so that what it does (a game start ends the editor) never pulls the box away under its
    // own event.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    toMenu(&enter);
    QMetaObject::invokeMethod(
        this,
        [this, row] {
            const Picked picked = m_picked;
            if (row < m_count && picked)
                picked(row);
        },
        Qt::QueuedConnection);
}
