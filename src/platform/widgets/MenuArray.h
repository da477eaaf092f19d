// A menu control array: item 0 stands in the menu as a hidden placeholder, items 1 and up are
// loaded and unloaded by index (recent files, favourites, games) and all share one click handler
// that receives the item's index. Object names are the array name and the index ("mnuJFArray_3").
#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class MenuRows;
class QAction;
class QMenu;

class MenuArray : public QObject {
public:
    using Handler = std::function<void(int index)>;

    // Item 0 is created at once with the given caption.
    MenuArray(QMenu *menu, const QString &name, const QString &caption0, Handler onClick,
              QObject *parent = nullptr);

    // A further handler for the clicks of every item, called after the array's own while context
    // lives: one connection per item serves them all, which counts in a list of many thousands.
    void onClick(QObject *context, Handler handler);

    // Item i, or nullptr when it is not loaded.
    QAction *item(int index) const;
    // Loads item i right after the highest loaded item below it; an existing item is returned as is.
    QAction *load(int index);
    // Loads item i shown, with this caption and tick (1: ticked; 0 or -1: not, and then without a
    // box, as the desktop shows an item that is not ticked). An item past the first thousand is
    // made when the menu first shows or item(i) asks for it: a list of many thousands costs little
    // until it is seen.
    void load(int index, const QString &caption, int tick = -1);
    // Whether item i is loaded and shown with this caption and tick.
    bool showsAs(int index, const QString &caption, int tick) const;
    // Unloads item i (never item 0).
    void unload(int index);
    // Unloads every item above 0.
    void unloadAll();
    // Highest loaded index (0 when only the placeholder is there).
    int upperBound() const;
    const QString &name() const { return m_name; }
    QMenu *menu() const { return m_menu; }

    // From now on, while the array holds more than LongMenu::RowsFrom items, the menu shows them as
    // one box of rows (MenuRows) instead of an action each, unless the desktop shows the menu; the
    // actions stay for item(i).
    void showLongListAsRows();
    // The box, once showLongListAsRows was called.
    MenuRows *rows() const { return m_rows; }

    // A caption for text that came from outside: "&" is doubled so that it shows literally.
    static QString literalCaption(const QString &text);

private:
    // Items up to this index go into the menu as they load; later ones wait for the menu to show.
    static constexpr int InsertedAtOnce = 1000;
    void place(int index);
    QAction *following(int index) const;
    void placeWaiting();
    // When the menu shows: rows or actions, by the number of items.
    void arrange();
    bool showsRows() const;
    // A list of count items is long enough for the box, and the menu is one the program shows itself.
    bool wantsRows(int count) const;
    void rowsChanged();
    bool isLoaded(int index) const;
    // Makes the action of an item loaded with its caption only.
    QAction *make(int index);
    QAction *create(int index);

    struct Later {
        QString caption;
        int tick = -1;
        bool loaded = false;
    };

    QMenu *m_menu;
    QString m_name;
    Handler m_onClick;
    QList<QAction *> m_items; // index -> action (nullptr for gaps)
    QList<int> m_waiting;     // loaded items not yet in the menu
    std::vector<Later> m_later; // index -> an item loaded whose action is not made yet
    QList<std::pair<QPointer<QObject>, Handler>> m_handlers;
    MenuRows *m_rows = nullptr;
    bool m_rowsStale = true; // an item changed since the box last read its rows
    void clicked(int index);
};
