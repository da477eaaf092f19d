// The main window's toolbar: 42 buttons indexed from 1 (separators included), each a shortcut to
// a command of the Editor, and the colour swatch laid over button 29. It wraps into several rows
// when wrapping is on; otherwise the buttons that do not fit are offered by an extension button
// at its right end. It can be toggled between the flat and the raised style.
#pragma once
#include <QIcon>
#include <QFrame>
#include <QLayout>
#include <QList>
#include <QWidget>
#include <array>

class QAbstractButton;
class QMenu;
class QToolButton;

// The colour swatch: shows a Windows colour value (0x00BBGGRR) and reports clicks.
class ColourSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget *parent = nullptr);
    void setBackColor(long long winColour);
    long long backColor() const { return m_colour; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    long long m_colour = 0;
};

// Lays its items out left to right and starts a new row when one is full.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;
    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return m_wrap; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    // Off: one row; the items that do not fit leave room (reserve pixels) at the right end and
    // are moved out of sight.
    void setWrapping(bool wrap);
    bool wrapping() const { return m_wrap; }
    void setReserve(int pixels) { m_reserve = pixels; }
    // How many items, from the first, the last layout left in sight.
    int shownCount() const { return m_shown; }

private:
    int place(const QRect &rect, bool apply) const;
    QList<QLayoutItem *> m_items;
    bool m_wrap = false;
    int m_reserve = 0;
    mutable int m_shown = 0;
};

class MumToolbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 42;

    explicit MumToolbar(QWidget *parent = nullptr);

    // Button i (1 to 42); nullptr for a separator or an index outside 1 to 42.
    QToolButton *button(int index) const;
    // The widget at place i: the button or the separator; nullptr outside 1 to 42.
    QWidget *place(int index) const;
    static bool isSeparator(int index);
    static QString toolTipFor(int index);
    // The picture of button index (1 new, 2 open, 3 save, 5 print, ...), for windows with the same commands.
    static QIcon pictureFor(int index);

    // Wrapping into several rows.
    void setWrappable(bool wrap);
    bool wrappable() const;
    // The flat style: buttons without a raised edge until the mouse is over them.
    bool isFlat() const { return m_flat; }
    void setFlat(bool flat);
    // Lays the swatch over button 29 and brings it to the front.
    void placeSwatch();
    // The extension button at the right end, shown while buttons do not fit, and its menu of them.
    QToolButton *extensionButton() const { return m_extension; }
    QMenu *extensionMenu() const { return m_extensionMenu; }

    ColourSwatch *Picture1 = nullptr;

signals:
    void ButtonClick(int index);

protected:
    bool event(QEvent *event) override;

private:
    void placeExtension();
    void fillExtensionMenu();

    FlowLayout *m_layout;
    std::array<QWidget *, ButtonCount + 1> m_places{};
    bool m_flat = false;
    QToolButton *m_extension = nullptr;
    QMenu *m_extensionMenu = nullptr;
};
