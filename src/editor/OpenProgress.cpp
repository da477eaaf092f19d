#include "editor/OpenProgress.h"

#include "frame/Mum.h"
#include "platform/Dialogs.h"
#include "platform/widgets/RichTextBox.h"

#include <QProgressBar>
#include <algorithm>
#include <chrono>
#include <climits>
#include <type_traits>

namespace {
OpenProgress *g_open = nullptr;

QProgressBar *bar()
{
    Mum *mum = Mum::existingInstance();
    return mum ? mum->ProgressBar1 : nullptr;
}

std::function<qint64()> &clockInUse()
{
    static std::function<qint64()> clock;
    return clock;
}

qint64 now()
{
    if (const std::function<qint64()> &clock = clockInUse())
        return clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Painted at every eighth of a text at least, and whenever this long has gone by without a paint.
constexpr int Steps = 8;
constexpr int PaintEveryMs = 100;
} // namespace

// Stands in front of the dialogs in place while an open runs: each question, whoever asks it,
// hides the bar and suspends the open while it is up.
class OpenProgress::Questions final : public Dialogs {
public:
    explicit Questions(OpenProgress *open) : m_open(open), m_inner(&Dialogs::instance()), m_before(Dialogs::installed())
    {
        Dialogs::setInstance(this);
    }
    ~Questions() override { Dialogs::setInstance(m_before); }
    Questions(const Questions &) = delete;
    Questions &operator=(const Questions &) = delete;

    MsgResult message(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                      int defaultButton) override
    {
        return ask([&] { return m_inner->message(parent, text, buttons, icon, title, defaultButton); });
    }
    std::optional<QString> input(QWidget *parent, const QString &prompt, const QString &title,
                                 const QString &defaultText) override
    {
        return ask([&] { return m_inner->input(parent, prompt, title, defaultText); });
    }
    std::optional<QString> openFile(QWidget *parent, const QString &title, const QString &dir,
                                    const QString &filter) override
    {
        return ask([&] { return m_inner->openFile(parent, title, dir, filter); });
    }
    std::optional<QString> saveFile(QWidget *parent, const QString &title, const QString &suggested,
                                    const QString &filter) override
    {
        return ask([&] { return m_inner->saveFile(parent, title, suggested, filter); });
    }
    std::optional<QString> folder(QWidget *parent, const QString &title, const QString &dir) override
    {
        return ask([&] { return m_inner->folder(parent, title, dir); });
    }
    std::optional<QColor> colour(QWidget *parent, const QColor &initial) override
    {
        return ask([&] { return m_inner->colour(parent, initial); });
    }
    std::optional<QFont> font(QWidget *parent, const QFont &initial, const FontOptions &options) override
    {
        return ask([&] { return m_inner->font(parent, initial, options); });
    }
    std::optional<PrinterChoice> printSetup(QWidget *parent, QPrinter *printer) override
    {
        return ask([&] { return m_inner->printSetup(parent, printer); });
    }
    int execModal(QDialog *dialog) override
    {
        return ask([&] { return m_inner->execModal(dialog); });
    }

private:
    template <typename Asking>
    std::invoke_result_t<Asking> ask(Asking asking)
    {
        struct Up {
            OpenProgress *open;
            explicit Up(OpenProgress *o) : open(o) { open->questionAsked(); }
            ~Up() { open->questionAnswered(); }
        } up(m_open);
        return asking();
    }

    OpenProgress *m_open;
    Dialogs *m_inner;  // answers the questions
    Dialogs *m_before; // installed when the open began, put back at its end
};

OpenProgress::OpenProgress() : m_outer(g_open)
{
    if (m_outer)
        return;
    g_open = this;
    m_questionsThrough = std::make_unique<Questions>(this);
}

OpenProgress::~OpenProgress()
{
    if (m_outer)
        return;
    m_questionsThrough.reset();
    g_open = nullptr;
    for (RichTextBox *box : m_boxes)
        if (box)
            box->setLoadProgress({});
    // Whoever showed it during the open (a colouring shows it too), nothing goes on after the open.
    if (QProgressBar *b = bar(); b && !b->isHidden())
        b->setVisible(false);
}

bool OpenProgress::running()
{
    return g_open != nullptr;
}

void OpenProgress::setClock(std::function<qint64()> clock)
{
    clockInUse() = std::move(clock);
}

void OpenProgress::questionAsked()
{
    if (m_questions++ > 0)
        return;
    // While the question is up the event loop runs: the rest of the program sees no open, and an
    // open started from within the question is one of its own.
    g_open = nullptr;
    if (QProgressBar *b = bar(); b && !b->isHidden()) {
        b->setVisible(false);
        m_hidden = m_shown;
    }
}

void OpenProgress::questionAnswered()
{
    if (--m_questions == 0)
        g_open = this;
}

void OpenProgress::loading(RichTextBox *box, qsizetype length)
{
    OpenProgress *open = g_open;
    QProgressBar *b = bar();
    if (!open || !b || length < ShownFrom)
        return;
    // Shown before the text goes in: showing it lays the window out again, which must not happen
    // while the box takes its text.
    if (!open->m_shown || open->m_hidden) {
        open->m_shown = true;
        open->m_hidden = false;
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
    // A bar hidden for a question stays so until the open goes on with another long text.
    if (OpenProgress *open = g_open; open && open->m_shown && !open->m_hidden && now() - open->m_paintedAt >= PaintEveryMs)
        open->paint();
}

void OpenProgress::advance(qsizetype done, qsizetype total)
{
    QProgressBar *b = bar();
    // Nothing of the open's goes in while a question is up, nor after one before the next text.
    if (!m_shown || m_hidden || m_questions > 0 || !b)
        return;
    // The bar's own setter would paint it at once: the value is taken, and painted when due.
    b->setUpdatesEnabled(false);
    b->setValue(int(std::clamp<qsizetype>(done, b->minimum(), b->maximum())));
    b->setUpdatesEnabled(true);
    if (done < m_nextStep && now() - m_paintedAt < PaintEveryMs)
        return;
    m_nextStep = done + std::max<qsizetype>(1, total / Steps);
    paint();
}

void OpenProgress::paint()
{
    if (QProgressBar *b = bar(); b && b->isVisible())
        b->repaint();
    m_paintedAt = now();
}
