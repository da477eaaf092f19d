#include "editor/OpenProgress.h"

#include "frame/Mum.h"
#include "platform/widgets/RichTextBox.h"

#include <QProgressBar>
#include <algorithm>
#include <climits>

namespace {
OpenProgress *g_open = nullptr;

QProgressBar *bar()
{
    Mum *mum = Mum::existingInstance();
    return mum ? mum->ProgressBar1 : nullptr;
}

// Painted at every eighth of a text at least, and whenever this long has gone by without a paint.
constexpr int Steps = 8;
constexpr int PaintEveryMs = 100;
} // namespace

OpenProgress::OpenProgress() : m_outer(g_open)
{
    if (!m_outer)
        g_open = this;
}

OpenProgress::~OpenProgress()
{
    if (m_outer)
        return;
    g_open = nullptr;
    for (RichTextBox *box : m_boxes)
        if (box)
            box->setLoadProgress({});
    if (m_shown)
        if (QProgressBar *b = bar())
            b->setVisible(false);
}

bool OpenProgress::running()
{
    return g_open != nullptr;
}

void OpenProgress::loading(RichTextBox *box, qsizetype length)
{
    OpenProgress *open = g_open;
    QProgressBar *b = bar();
    if (!open || !b || length < ShownFrom)
        return;
    // Shown before the text goes in: showing it lays the window out again, which must not happen
    // while the box takes its text.
    if (!open->m_shown) {
        open->m_shown = true;
        b->setVisible(true);
    }
    b->setUpdatesEnabled(false);
    b->setRange(0, int(std::min<qsizetype>(length + 1, INT_MAX)));
    b->setValue(0);
    b->setUpdatesEnabled(true);
    open->m_nextStep = 0;
    open->paint();
    RichTextBox *&slot = open->m_boxes[0] == box || !open->m_boxes[0] ? open->m_boxes[0] : open->m_boxes[1];
    if (!slot) {
        slot = box;
        box->setLoadProgress([open](qsizetype done, qsizetype total) { open->advance(done, total); });
    }
}

void OpenProgress::tick()
{
    if (OpenProgress *open = g_open; open && open->m_shown && open->m_sincePaint.elapsed() >= PaintEveryMs)
        open->paint();
}

void OpenProgress::advance(qsizetype done, qsizetype total)
{
    QProgressBar *b = bar();
    if (!m_shown || !b)
        return;
    // The bar's own setter would paint it at once: the value is taken, and painted when due.
    b->setUpdatesEnabled(false);
    b->setValue(int(std::clamp<qsizetype>(done, b->minimum(), b->maximum())));
    b->setUpdatesEnabled(true);
    if (done < m_nextStep && m_sincePaint.elapsed() < PaintEveryMs)
        return;
    m_nextStep = done + std::max<qsizetype>(1, total / Steps);
    paint();
}

void OpenProgress::paint()
{
    if (QProgressBar *b = bar(); b && b->isVisible())
        b->repaint();
    m_sincePaint.start();
}
