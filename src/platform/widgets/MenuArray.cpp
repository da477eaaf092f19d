#include "platform/widgets/MenuArray.h"

#include "platform/widgets/LongMenu.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

MenuArray::MenuArray(QMenu *menu, const QString &name, const QString &caption0, Handler onClick,
                     QObject *parent)
    : QObject(parent), m_menu(menu), m_name(name), m_onClick(std::move(onClick))
{
    setObjectName(name);
    auto *first = new QAction(caption0, menu);
    first->setObjectName(name + QStringLiteral("_0"));
    if (caption0 == QLatin1String("-")) {
        // A separator with text is drawn as a labelled section by some styles.
        first->setText(QString());
        first->setSeparator(true);
    }
    connect(first, &QAction::triggered, this, [this] { clicked(0); });
    menu->addAction(first);
    m_items.append(first);
}

void MenuArray::onClick(QObject *context, Handler handler)
{
    m_handlers.append({context, std::move(handler)});
}

void MenuArray::clicked(int index)
{
    // The array's own handler may close the window and with it the array: the others are taken
    // first.
    const auto handlers = m_handlers;
    if (m_onClick)
        m_onClick(index);
    for (const auto &[context, handler] : handlers)
        if (context && handler)
            handler(index);
}

namespace {
// An item's caption and tick. Only a ticked item is checkable: an item that is not ticked shows no
// box, as on the desktop's menus, whether it was ticked before or never.
void showAs(QAction *action, const QString &caption, int tick)
{
    action->setText(caption);
    action->setCheckable(tick > 0);
    action->setChecked(tick > 0);
}

// The tick an item shows: 1 ticked, -1 none (not ticked is none).
int shownTick(int tick)
{
    return tick > 0 ? 1 : -1;
}
} // namespace

QAction *MenuArray::item(int index) const
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    if (!m_items.at(index) && size_t(index) < m_later.size() && m_later[size_t(index)].loaded)
        return const_cast<MenuArray *>(this)->make(index);
    return m_items.at(index);
}

bool MenuArray::isLoaded(int index) const
{
    return m_items.at(index) || (size_t(index) < m_later.size() && m_later[size_t(index)].loaded);
}

QAction *MenuArray::make(int index)
{
    Later later = std::move(m_later[size_t(index)]);
    m_later[size_t(index)] = Later();
    QAction *action = create(index);
    showAs(action, later.caption, later.tick);
    return action;
}

QAction *MenuArray::create(int index)
{
    auto *action = new QAction(m_menu);
    action->setObjectName(m_name + QLatin1Char('_') + QString::number(index));
    connect(action, &QAction::triggered, this, [this, index] { clicked(index); });
    m_items[index] = action;
    return action;
}

bool MenuArray::showsAs(int index, const QString &caption, int tick) const
{
    if (index <= 0 || index >= m_items.size())
        return false;
    if (const QAction *action = m_items.at(index))
        return action->isVisible() && action->text() == caption
            && (tick > 0 ? action->isCheckable() && action->isChecked() : !action->isCheckable());
    if (size_t(index) >= m_later.size())
        return false;
    const Later &later = m_later[size_t(index)];
    return later.loaded && shownTick(later.tick) == shownTick(tick) && later.caption == caption;
}

void MenuArray::load(int index, const QString &caption, int tick)
{
    // A list read again mostly holds what its items show: those stay as they are, so one entry
    // changed in a list of many thousands costs no more than a look at each.
    if (index <= 0 || showsAs(index, caption, tick))
        return;
    if (index <= InsertedAtOnce || (index < m_items.size() && m_items.at(index))) {
        QAction *action = load(index);
        showAs(action, caption, tick);
        action->setVisible(true);
        rowsChanged();
        return;
    }
    while (m_items.size() <= index)
        m_items.append(nullptr);
    if (m_later.size() <= size_t(index))
        m_later.resize(size_t(index) + 1);
    Later &later = m_later[size_t(index)];
    if (!later.loaded) {
        if (m_waiting.isEmpty())
            connect(m_menu, &QMenu::aboutToShow, this, &MenuArray::placeWaiting, Qt::UniqueConnection);
        m_waiting.append(index);
    }
    later = {caption, tick, true};
    rowsChanged();
}

QAction *MenuArray::load(int index)
{
    if (index <= 0)
        return item(0);
    if (QAction *existing = item(index))
        return existing;
    while (m_items.size() <= index)
        m_items.append(nullptr);

    QAction *action = create(index);
    // Every insertion into a menu searches all its items, so a list of many thousands (a hand-edited
    // Zarn.ini) would take seconds to go in one by one at start-up: items past the first thousand
    // go into the menu when it is first shown.
    if (index <= InsertedAtOnce && m_waiting.isEmpty() && !showsRows()) {
        place(index);
    } else {
        if (m_waiting.isEmpty())
            connect(m_menu, &QMenu::aboutToShow, this, &MenuArray::placeWaiting, Qt::UniqueConnection);
        m_waiting.append(index);
    }
    return action;
}

QAction *MenuArray::following(int index) const
{
    // The action right after the nearest loaded item below index, so the array stays together.
    QAction *after = nullptr;
    for (int i = index - 1; i >= 0 && !after; --i)
        after = m_items.at(i);
    const QList<QAction *> &actions = m_menu->actions();
    const qsizetype at = actions.indexOf(after);
    return at >= 0 && at + 1 < actions.size() ? actions.at(at + 1) : nullptr;
}

void MenuArray::place(int index)
{
    QAction *before = following(index);
    m_menu->insertAction(before, m_items.at(index));
}

void MenuArray::placeWaiting()
{
    if (wantsRows(upperBound()))
        return; // the items wait until the list is short enough to show them
    QList<int> waiting;
    waiting.swap(m_waiting);
    std::sort(waiting.begin(), waiting.end());
    waiting.erase(std::unique(waiting.begin(), waiting.end()), waiting.end());
    // Runs of waiting items with no placed item between them go in together before the same
    // action: the place is found once a run, not once an item.
    QList<QAction *> run;
    QAction *before = nullptr;
    int previous = -1;
    auto flush = [&] {
        if (!run.isEmpty())
            LongMenu::insertActions(m_menu, before, run);
        run.clear();
    };
    for (int index : std::as_const(waiting)) {
        if (index >= m_items.size() || !item(index))
            continue;
        bool joins = previous >= 0;
        for (int i = previous + 1; joins && i < index; ++i)
            joins = !m_items.at(i);
        if (!joins) {
            flush();
            before = following(index);
        }
        run.append(m_items.at(index));
        previous = index;
    }
    flush();
}

void MenuArray::unload(int index)
{
    if (index <= 0 || index >= m_items.size() || !isLoaded(index))
        return;
    QAction *action = m_items.at(index);
    m_items[index] = nullptr;
    if (size_t(index) < m_later.size())
        m_later[size_t(index)] = Later();
    // Lists are unloaded from the top, where the latest waiting item stands.
    if (!m_waiting.isEmpty() && m_waiting.last() == index)
        m_waiting.removeLast();
    else
        m_waiting.removeOne(index);
    if (action) {
        m_menu->removeAction(action);
        action->deleteLater();
    }
    while (m_items.size() > 1 && !isLoaded(int(m_items.size()) - 1))
        m_items.removeLast();
    if (m_later.size() > size_t(m_items.size()))
        m_later.resize(size_t(m_items.size()));
    rowsChanged();
}

void MenuArray::showLongListAsRows()
{
    if (m_rows)
        return;
    m_rows = new MenuRows(
        m_menu,
        [this](int row) -> MenuRows::Row {
            const int index = row + 1;
            if (index >= m_items.size())
                return {};
            if (const QAction *action = m_items.at(index))
                return {action->text(), action->isCheckable() && action->isChecked() ? 1 : -1};
            if (size_t(index) < m_later.size() && m_later[size_t(index)].loaded)
                return {m_later[size_t(index)].caption, shownTick(m_later[size_t(index)].tick)};
            return {};
        },
        [this](int row) { clicked(row + 1); }, this);
    connect(m_menu, &QMenu::aboutToShow, this, &MenuArray::arrange);
}

bool MenuArray::showsRows() const
{
    return m_rows && m_rows->isShown();
}

bool MenuArray::wantsRows(int count) const
{
    return m_rows && count > LongMenu::RowsFrom && !LongMenu::shownByTheDesktop(m_menu);
}

void MenuArray::arrange()
{
    const int count = upperBound();
    if (wantsRows(count)) {
        if (!showsRows()) {
            // The items standing in the menu leave it; they go back in if the list gets short again.
            for (int i = 1; i < m_items.size(); ++i) {
                QAction *action = m_items.at(i);
                if (action && action->associatedObjects().contains(m_menu)) {
                    m_menu->removeAction(action);
                    m_waiting.append(i);
                }
            }
        }
        if (!showsRows() || m_rowsStale)
            m_rows->show(following(1), count);
        m_rowsStale = false;
        return;
    }
    if (showsRows()) {
        m_rows->remove();
        for (int i = 1; i < m_items.size(); ++i)
            if (isLoaded(i))
                m_waiting.append(i);
        placeWaiting();
    }
}

void MenuArray::rowsChanged()
{
    // An open menu shows the change at once; a closed one reads the rows when it next shows.
    if (!m_rows || m_rowsStale)
        return;
    m_rowsStale = true;
    if (showsRows() && m_menu->isVisible())
        QMetaObject::invokeMethod(this, &MenuArray::arrange, Qt::QueuedConnection);
}

void MenuArray::unloadAll()
{
    for (int i = int(m_items.size()) - 1; i > 0; --i)
        unload(i);
}

int MenuArray::upperBound() const
{
    for (int i = int(m_items.size()) - 1; i > 0; --i)
        if (isLoaded(i))
            return i;
    return 0;
}

QString MenuArray::literalCaption(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return out;
}
