/*
 * Builds the main window's toolbar from a static table indexed from 1, where a null tip marks a
 * separator and each button's picture is drawn at run time into a 20x20 pixmap. MumToolbar puts
 * every place widget into a FlowLayout, which either wraps into rows or, in one-row mode, moves
 * the places that do not fit beyond the right edge and records how many stay in sight. On layout
 * and resize events the toolbar reads that count to show or hide the extension button, whose menu
 * is rebuilt from the cut-off places each time it opens. The ColourSwatch is not in the layout; it
 * is laid over place 29 and follows that place's geometry.
 */
#include "frame/Toolbar.h"

#include "platform/WinUnits.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>

namespace {
// One toolbar place. An empty tip with an empty glyph (place 29) still makes a button, with a
// blank picture and no tooltip, which the swatch covers. colour is read as 0xRRGGBB by
// QColor::fromRgb, which ignores the alpha byte.
struct ButtonInfo {
    const char *tip; // nullptr for a separator
    // A shape name recognised by buttonPicture, or else one to three characters drawn as text.
    const char *glyph;
    QRgb colour;
};

// Index 0 is unused: buttons count from 1.
const ButtonInfo kButtons[MumToolbar::ButtonCount + 1] = {
    {nullptr, "", 0},
    {"New joystick or macro file", "new", 0xffffff},
    {"Open joystick file and its macro file (F8)", "open", 0xe8c040},
    {"Save selected file (Ctrl+S)", "save", 0x3060c0},
    {nullptr, "", 0},
    {"Print currently selected file (Ctrl+P)", "print", 0x808080},
    {nullptr, "", 0},
    {"Cut (Ctrl+X)", "cut", 0x404040},
    {"Copy (Ctrl+C)", "copy", 0xffffff},
    {"Paste (Ctrl+V)", "paste", 0xc09050},
    {nullptr, "", 0},
    {"Undo (Ctrl+Z)", "undo", 0x2070d0},
    {"Redo (Ctrl+Y)", "redo", 0x2070d0},
    {nullptr, "", 0},
    {"Find word or phrase in file (Ctrl+F)", "find", 0x404040},
    {"Find and Replace (Ctrl+R)", "A>B", 0x404040},
    {"Goto line number (Ctrl+G)", "#", 0x404040},
    {nullptr, "", 0},
    {"Add current files to Favourites", "star", 0xf0c020},
    {nullptr, "", 0},
    {"Update macros (Ctrl+U)", "M", 0x20a040},
    {"View macros", "list", 0x20a040},
    {nullptr, "", 0},
    {"Composer (F2)", "C", 0xa03090},
    {"Select a template and insert it (F3)", "T", 0xa03090},
    {"Tarvo (F4)", "kbd", 0x606060},
    {"Insert Title", "Ti", 0x8040c0},
    {"Insert Heading (F5)", "H", 0x8040c0},
    {"Insert Rem statement (F6)", "R", 0x8040c0},
    {"", "", 0}, // the swatch's place
    {"Tile joystick and macro files vertically", "tile", 0x3060c0},
    {nullptr, "", 0},
    {"Apply colour highlighting to selected file", "paint", 0xe04040},
    {nullptr, "", 0},
    {"Image viewer", "img", 0x30a0d0},
    {"Key Test (Ctrl+K)", "K", 0xd07020},
    {"Template Editor (F11)", "TE", 0xa03090},
    {"Thrustmaster Control Centre", "CC", 0x505050},
    {nullptr, "", 0},
    {"Download joystick file to joystick (F12)", "down", 0xd03030},
    {nullptr, "", 0},
    {"Edit Preferences (F9)", "P", 0x606060},
    {"Help topics", "?", 0x2060c0},
};

// Simple drawn pictures: a few shapes for the common commands, letters for the rest.
QIcon buttonPicture(int index)
{
    // Callers pass 1 to ButtonCount; pictureFor checks that range before calling.
    const ButtonInfo &info = kButtons[index];
    const QString glyph = QString::fromLatin1(info.glyph);
    // The transparent fill lets the button face show through, and the pixmap is returned blank
    // when there is no glyph.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    if (glyph.isEmpty())
        return QIcon(pm);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = QColor::fromRgb(info.colour);
    const QPen outline(QColor(60, 60, 60), 1);
    // "copy" adds a back sheet and then shares the front sheet with "new"; the .5 offsets put
    // 1-pixel outlines on pixel centres so antialiasing keeps them sharp.
    if (glyph == QLatin1String("new") || glyph == QLatin1String("copy")) {
        p.setPen(outline);
        p.setBrush(Qt::white);
        if (glyph == QLatin1String("copy"))
            p.drawRect(QRectF(2.5, 2.5, 10, 12));
        p.drawRect(QRectF(6.5, 5.5, 10, 12));
    } else if (glyph == QLatin1String("open")) {
        p.setPen(outline);
        p.setBrush(c);
        p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(8, 6), QPointF(10, 8), QPointF(18, 8),
                                 QPointF(18, 17), QPointF(2, 17)}));
    } else if (glyph == QLatin1String("save")) {
        p.setPen(outline);
        p.setBrush(c);
        p.drawRect(QRectF(2.5, 2.5, 15, 15));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 2.5, 9, 6));
    } else if (glyph == QLatin1String("print")) {
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 2.5, 9, 6));
        p.setBrush(c);
        p.drawRect(QRectF(2.5, 8.5, 15, 7));
    } else if (glyph == QLatin1String("cut")) {
        p.setPen(QPen(c, 1.5));
        p.drawLine(QPointF(6, 2), QPointF(13, 13));
        p.drawLine(QPointF(14, 2), QPointF(7, 13));
        p.drawEllipse(QPointF(6, 15), 2.5, 2.5);
        p.drawEllipse(QPointF(14, 15), 2.5, 2.5);
    } else if (glyph == QLatin1String("paste")) {
        p.setPen(outline);
        p.setBrush(c);
        p.drawRect(QRectF(3.5, 3.5, 11, 14));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8.5, 7.5, 9, 11));
    } else if (glyph == QLatin1String("undo") || glyph == QLatin1String("redo")) {
        p.setPen(QPen(c, 2));
        QPainterPath path;
        const bool undo = glyph == QLatin1String("undo");
        // Undo mirrors redo about x = 10: start 15 against 5, control points 17 against 3 and 8
        // against 12, end 5 against 15, with the arrowhead on the left for undo.
        path.moveTo(undo ? 15 : 5, 15);
        path.cubicTo(undo ? 17 : 3, 5, undo ? 8 : 12, 5, undo ? 5 : 15, 8);
        p.drawPath(path);
        p.setBrush(c);
        p.drawPolygon(undo ? QPolygonF({QPointF(2, 5), QPointF(8, 5), QPointF(4, 11)})
                           : QPolygonF({QPointF(18, 5), QPointF(12, 5), QPointF(16, 11)}));
    } else if (glyph == QLatin1String("find")) {
        p.setPen(QPen(c, 2));
        p.drawEllipse(QPointF(8, 8), 5, 5);
        p.drawLine(QPointF(12, 12), QPointF(18, 18));
    } else if (glyph == QLatin1String("star")) {
        p.setPen(outline);
        p.setBrush(c);
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Ten points alternate between radius 8.5 and 3.5, pi/5 apart from pi/2; subtracting
            // the sine puts i = 0 at (10, 2), the top tip.
            const double r = i % 2 ? 3.5 : 8.5, a = M_PI / 2 + i * M_PI / 5;
            star << QPointF(10 - r * std::cos(a), 10.5 - r * std::sin(a));
        }
        p.drawPolygon(star);
    } else if (glyph == QLatin1String("list") || glyph == QLatin1String("tile")) {
        p.setPen(outline);
        p.setBrush(Qt::white);
        if (glyph == QLatin1String("list")) {
            p.drawRect(QRectF(3.5, 2.5, 13, 15));
            p.setPen(QPen(c, 1.5));
            // Three lines, at y = 6, 10 and 14.
            for (int y = 6; y <= 14; y += 4)
                p.drawLine(QPointF(6, y), QPointF(14, y));
        } else {
            p.drawRect(QRectF(2.5, 3.5, 7, 13));
            p.drawRect(QRectF(10.5, 3.5, 7, 13));
        }
    } else if (glyph == QLatin1String("kbd")) {
        p.setPen(outline);
        p.setBrush(QColor(220, 220, 220));
        p.drawRoundedRect(QRectF(1.5, 5.5, 17, 10), 2, 2);
        p.setBrush(c);
        // Three keys at x = 4, 8 and 12, then a space bar below them.
        for (int x = 4; x <= 14; x += 4)
            p.drawRect(QRectF(x, 8, 2, 2));
        p.drawRect(QRectF(6, 12, 8, 1.5));
    } else if (glyph == QLatin1String("paint")) {
        // Fixed bands; the table's colour for "paint" is not used.
        const QColor bands[3] = {QColor(220, 40, 40), QColor(40, 160, 40), QColor(40, 80, 220)};
        for (int i = 0; i < 3; ++i)
            p.fillRect(QRectF(3, 3 + i * 5, 14, 4), bands[i]);
    } else if (glyph == QLatin1String("img")) {
        p.setPen(outline);
        p.setBrush(QColor(180, 220, 250));
        p.drawRect(QRectF(2.5, 3.5, 15, 13));
        p.setBrush(QColor(60, 140, 60));
        p.drawPolygon(QPolygonF({QPointF(3, 16), QPointF(8, 9), QPointF(12, 13), QPointF(17, 16)}));
    } else if (glyph == QLatin1String("down")) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(QPolygonF({QPointF(7, 2), QPointF(13, 2), QPointF(13, 9), QPointF(17, 9),
                                 QPointF(10, 17), QPointF(3, 9), QPointF(7, 9)}));
    } else {
        QFont f = p.font();
        f.setBold(true);
        // Size by text length: "K" gets 13 px, "TE" 10 px, "A>B" 8 px, so each fits the 20-pixel
        // square.
        f.setPixelSize(glyph.size() > 2 ? 8 : glyph.size() == 2 ? 10 : 13);
        p.setFont(f);
        p.setPen(c);
        p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, glyph);
    }
    return QIcon(pm);
}
}

// ---------------------------------------------------------------------------------------------

ColourSwatch::ColourSwatch(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setToolTip(QStringLiteral("Select text colour"));
    setFrameShape(QFrame::Box);
    setCursor(Qt::PointingHandCursor);
}

// The Windows value is stored as given and converted only when painted.
void ColourSwatch::setBackColor(long long winColour)
{
    m_colour = winColour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent *event)
{
    {
        // The painter is scoped so it ends before QFrame::paintEvent paints the box frame over the
        // fill; the 3-pixel inset keeps the frame visible.
        QPainter p(this);
        p.fillRect(rect().adjusted(3, 3, -3, -3), WinUnits::toQColor(m_colour));
    }
    QFrame::paintEvent(event);
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the swatch emits nothing, so dragging off cancels the click as on a
    // button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// ---------------------------------------------------------------------------------------------

FlowLayout::FlowLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(2, 2, 2, 2);
    setSpacing(1);
}

FlowLayout::~FlowLayout()
{
    // Deleting the layout items does not delete the widgets; those belong to the parent widget.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // Out-of-range indices give nullptr, which ends iteration over the items, including the
    // destructor's loop.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const
{
    // A dry run with a zero-height rectangle: nothing moves, and the returned bottom is the height
    // needed at that width.
    return place(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const
{
    const QMargins m = contentsMargins();
    int w = 0, h = 0;
    for (QLayoutItem *item : m_items) {
        const QSize s = item->sizeHint();
        // Hint for one unwrapped row; the spacing after the last item is counted too.
        w += s.width() + spacing();
        h = std::max(h, s.height());
    }
    return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const
{
    const QMargins m = contentsMargins();
    int h = 0, w = 0;
    for (QLayoutItem *item : m_items) {
        h = std::max(h, item->sizeHint().height());
        // With wrapping, the widest item sets the minimum, so every row can hold at least one
        // item.
        w = std::max(w, item->minimumSize().width());
    }
    // Without wrapping the bar keeps one row and lets the window cut it.
    return QSize(m_wrap ? w + m.left() + m.right() : 0, h + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    // The base stores the rectangle; place() then moves every item and updates the shown count.
    QLayout::setGeometry(rect);
    place(rect, true);
}

void FlowLayout::setWrapping(bool wrap)
{
    m_wrap = wrap;
    invalidate();
}

int FlowLayout::place(const QRect &rect, bool apply) const
{
    const QRect r = rect.marginsRemoved(contentsMargins());
    // One row that does not fit ends before the room kept for the extension button.
    int rowEnd = r.right() + 1;
    if (!m_wrap) {
        // Total row width with one spacing per item; the last spacing is taken off when comparing.
        // Example: three 28-pixel items with spacing 1 give 87 - 1 = 86, so an inner width of 80
        // moves the row end in by m_reserve.
        int width = 0;
        for (QLayoutItem *item : m_items)
            width += item->sizeHint().width() + spacing();
        if (width - spacing() > r.width())
            rowEnd -= m_reserve;
    }
    int x = r.x(), y = r.y(), rowHeight = 0;
    int shown = 0;
    bool cut = false;
    for (QLayoutItem *item : m_items) {
        const QSize s = item->sizeHint();
        // A new row starts only after at least one item, so an item wider than the row still gets
        // a row to itself.
        if (m_wrap && x > r.x() && x + s.width() > rowEnd) {
            x = r.x();
            y += rowHeight + spacing();
            rowHeight = 0;
        }
        // Once one item is cut, every later one is too, even a narrower one that would fit, so the
        // places in sight are always a run from the first; the extension menu relies on this.
        cut = cut || (!m_wrap && x + s.width() > rowEnd);
        if (apply) // what is cut off goes out of sight, beyond the right end
            item->setGeometry(QRect(QPoint(cut ? rect.right() + 1 + x : x, y), s));
        if (!cut)
            ++shown;
        x += s.width() + spacing();
        rowHeight = std::max(rowHeight, s.height());
    }
    // Only a real layout updates the count; heightForWidth dry runs leave it alone, which is why
    // m_shown is mutable.
    if (apply)
        m_shown = shown;
    // Height from rect's top: the top margin is inside y, then the last row and the bottom margin.
    // Example: one 28-pixel row with 2-pixel margins returns 2 + 28 + 2 = 32.
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}

// ---------------------------------------------------------------------------------------------

MumToolbar::MumToolbar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Toolbar1"));
    m_layout = new FlowLayout(this);
    // Index 0 of m_places stays null, so places count from 1 as in the table.
    for (int i = 1; i <= ButtonCount; ++i) {
        QWidget *w;
        if (isSeparator(i)) {
            auto *line = new QFrame(this);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setFixedSize(6, 24);
            w = line;
        } else {
            auto *b = new QToolButton(this);
            b->setIcon(buttonPicture(i));
            b->setIconSize(QSize(20, 20));
            b->setFixedSize(28, 28);
            b->setToolTip(toolTipFor(i));
            b->setFocusPolicy(Qt::NoFocus);
            // i is captured by value, so ButtonClick reports the place index, separators included
            // in the count.
            connect(b, &QToolButton::clicked, this, [this, i] { emit ButtonClick(i); });
            w = b;
        }
        w->setObjectName(QStringLiteral("Toolbar1_%1").arg(i));
        m_places[i] = w;
        m_layout->addWidget(w);
    }
    // Swatch and extension button are children but not layout items, so the layout never moves
    // them; placeSwatch and placeExtension do.
    Picture1 = new ColourSwatch(this);
    m_extension = new QToolButton(this);
    m_extension->setObjectName(QStringLiteral("Toolbar1_Extension"));
    m_extension->setIcon(style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    m_extension->setAutoRaise(true);
    m_extension->setFocusPolicy(Qt::NoFocus);
    m_extension->setPopupMode(QToolButton::InstantPopup);
    m_extension->setFixedSize(16, 28);
    m_extensionMenu = new QMenu(m_extension);
    m_extensionMenu->setObjectName(QStringLiteral("Toolbar1_ExtensionMenu"));
    m_extension->setMenu(m_extensionMenu);
    m_extension->hide();
    // The menu is rebuilt each time it opens, so it shows the buttons' current enabled state and
    // whatever is cut off at that moment.
    connect(m_extensionMenu, &QMenu::aboutToShow, this, &MumToolbar::fillExtensionMenu);
    // Room kept at the right end of a cut row: the 16-pixel extension button plus 2, so 18 pixels.
    m_layout->setReserve(m_extension->width() + 2);
    // Starts raised: auto-raise off on every button.
    setFlat(false);
    placeSwatch();
}

QToolButton *MumToolbar::button(int index) const
{
    return isSeparator(index) ? nullptr : qobject_cast<QToolButton *>(place(index));
}

QWidget *MumToolbar::place(int index) const
{
    return index >= 1 && index <= ButtonCount ? m_places[index] : nullptr;
}

QIcon MumToolbar::pictureFor(int index)
{
    return index >= 1 && index <= ButtonCount ? buttonPicture(index) : QIcon();
}

bool MumToolbar::isSeparator(int index)
{
    // Out-of-range indices count as separators, so button() and toolTipFor() give nothing for
    // them.
    return index < 1 || index > ButtonCount || kButtons[index].tip == nullptr;
}

QString MumToolbar::toolTipFor(int index)
{
    return isSeparator(index) ? QString() : QString::fromLatin1(kButtons[index].tip);
}

void MumToolbar::setWrappable(bool wrap)
{
    m_layout->setWrapping(wrap);
    // Wrapping changes hasHeightForWidth and minimumSize, so the parent layout must ask again.
    updateGeometry();
}

bool MumToolbar::wrappable() const
{
    return m_layout->wrapping();
}

void MumToolbar::setFlat(bool flat)
{
    m_flat = flat;
    for (int i = 1; i <= ButtonCount; ++i)
        if (QToolButton *b = button(i))
            b->setAutoRaise(flat);
    update();
}

void MumToolbar::placeSwatch()
{
    // The swatch takes the geometry of the button under it and is raised so it stays on top after
    // the layout moves that button.
    if (QWidget *b = place(29)) {
        Picture1->setGeometry(b->geometry());
        Picture1->raise();
    }
}

void MumToolbar::placeExtension()
{
    // Needed only in one-row mode while fewer than all 42 places are in sight.
    const bool needed = !m_layout->wrapping() && m_layout->shownCount() < ButtonCount;
    if (needed) {
        const QRect r = contentsRect();
        // Right-aligned with a 1-pixel gap and centred vertically in the contents rectangle.
        m_extension->move(r.right() + 1 - m_extension->width() - 1, r.top() + (r.height() - m_extension->height()) / 2);
        m_extension->raise();
    }
    m_extension->setVisible(needed);
}

// The buttons cut off at the right end, each as its button stands now (picture, tooltip, enabled).
void MumToolbar::fillExtensionMenu()
{
    m_extensionMenu->clear();
    // shownCount is a count of places from the first, so the cut-off ones are shownCount + 1 to
    // 42.
    for (int i = m_layout->shownCount() + 1; i <= ButtonCount; ++i) {
        if (i == 29) {
            // Place 29's own button is blank, so the swatch's tooltip and clicked signal stand in
            // for it.
            QAction *a = m_extensionMenu->addAction(Picture1->toolTip(), Picture1, &ColourSwatch::clicked);
            a->setData(i);
        } else if (QToolButton *b = button(i)) {
            // Calling click() on the real button emits ButtonClick as a press would.
            QAction *a = m_extensionMenu->addAction(b->icon(), b->toolTip(), b, &QToolButton::click);
            a->setEnabled(b->isEnabled());
            a->setData(i);
        } else {
            m_extensionMenu->addSeparator(); // leading and doubled separators are not shown
        }
    }
}

bool MumToolbar::event(QEvent *event)
{
    // The base handling runs first; the swatch and extension button are placed after it, from the
    // geometry the layout has set.
    const bool r = QWidget::event(event);
    // The swatch follows its button when the bar wraps into more rows; the extension button
    // follows the right end.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) {
        placeSwatch();
        placeExtension();
    }
    return r;
}
