#include "platform/widgets/MenuArray.h"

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

QAction *MenuArray::item(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QAction *MenuArray::load(int index)
{
    if (index <= 0)
        return item(0);
    if (QAction *existing = item(index))
        return existing;
    while (m_items.size() <= index)
        m_items.append(nullptr);

    auto *action = new QAction(m_menu);
    action->setObjectName(m_name + QLatin1Char('_') + QString::number(index));
    connect(action, &QAction::triggered, this, [this, index] { clicked(index); });
    m_items[index] = action;
    // Every insertion into a menu searches all its items, so a list of many thousands (a hand-edited
    // Zarn.ini) would take seconds to go in one by one at start-up: items past the first thousand
    // go into the menu when it is first shown.
    if (index <= InsertedAtOnce && m_waiting.isEmpty()) {
        place(index);
    } else {
        if (m_waiting.isEmpty())
            connect(m_menu, &QMenu::aboutToShow, this, &MenuArray::placeWaiting, Qt::UniqueConnection);
        m_waiting.append(index);
    }
    return action;
}

void MenuArray::place(int index)
{
    // Goes right after the nearest loaded item below it, so the array stays together in the menu.
    QAction *after = nullptr;
    for (int i = index - 1; i >= 0 && !after; --i)
        after = m_items.at(i);
    const QList<QAction *> actions = m_menu->actions();
    const qsizetype at = actions.indexOf(after);
    QAction *before = at >= 0 && at + 1 < actions.size() ? actions.at(at + 1) : nullptr;
    m_menu->insertAction(before, m_items.at(index));
}

void MenuArray::placeWaiting()
{
    QList<int> waiting;
    waiting.swap(m_waiting);
    std::sort(waiting.begin(), waiting.end());
    for (int index : std::as_const(waiting))
        if (index < m_items.size() && m_items.at(index))
            place(index);
}

void MenuArray::unload(int index)
{
    if (index <= 0 || index >= m_items.size() || !m_items.at(index))
        return;
    QAction *action = m_items.at(index);
    m_items[index] = nullptr;
    // Lists are unloaded from the top, where the latest waiting item stands.
    if (!m_waiting.isEmpty() && m_waiting.last() == index)
        m_waiting.removeLast();
    else
        m_waiting.removeOne(index);
    m_menu->removeAction(action);
    action->deleteLater();
    while (m_items.size() > 1 && !m_items.last())
        m_items.removeLast();
}

void MenuArray::unloadAll()
{
    for (int i = int(m_items.size()) - 1; i > 0; --i)
        unload(i);
}

int MenuArray::upperBound() const
{
    for (int i = int(m_items.size()) - 1; i > 0; --i)
        if (m_items.at(i))
            return i;
    return 0;
}

QString MenuArray::literalCaption(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return out;
}
