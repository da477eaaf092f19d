/*
 * Runs the keyword colouring passes for one text on a thread of their own and hands the coloured
 * StyledText to the thread that asks for it. start copies the text, format, pass rows and colours
 * into a shared Run and starts the thread; the thread colours a plain copy of the text and sets
 * done under the Run's lock. take first checks that what was started matches what is asked for.
 * While it waits, it relays the passes' latest progress to the observer on its own thread, then
 * joins the thread through drop. The thread and the object each hold the Run by shared_ptr, so it
 * lives as long as either needs it.
 */
#include "editor/ColouringAhead.h"

#include "editor/OpenProgress.h"

#include "platform/WinUnits.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

using namespace colouring;

namespace {
// A function-local static, so the hook exists before its first use. start copies it into each run,
// so setting it again affects only later starts.
std::function<void(const QString &)> &beforePasses()
{
    static std::function<void(const QString &)> hook;
    return hook;
}
} // namespace

// The output has one run per input run, in the same order, with start and length unchanged. Only
// the packed colour value becomes a QColor.
QList<::ColourRun> boxColourRuns(const QList<colouring::ColourRun> &runs)
{
    QList<::ColourRun> out(runs.size());
    ::ColourRun *to = out.data();
    // The previous value starts at 0 with its colour already made. A first run of value 0 converts
    // nothing, and a run with the same value as the one before reuses the last QColor. For
    // example, values 5, 5 and 7 call toQColor twice.
    quint32 lastValue = 0;
    QColor lastColour = WinUnits::toQColor(0);
    for (const colouring::ColourRun &r : runs) {
        if (r.colour != lastValue) {
            lastValue = r.colour;
            lastColour = WinUnits::toQColor(r.colour);
        }
        *to++ = {r.start, r.length, lastColour};
    }
    return out;
}

// What the passes' thread shares with the thread that takes their runs.
struct ColouringAhead::Run : ColouringObserver {
    QString text;
    CharFormat format;
    // A span only points at the caller's rows and owns none of them. Those rows must outlive the
    // passes' thread, and take compares them by address.
    std::span<const PassRow> passes;
    PassColours colours;
    // The hook as it was at start, so the passes' thread never reads the static, which the main
    // thread may set.
    std::function<void(const QString &)> before;

    std::mutex lock;
    std::condition_variable finished;
    // done and coloured are written by the passes' thread under lock, and take reads coloured only
    // after done is seen.
    bool done = false;
    StyledText coloured;
    // The latest of what the passes told, and whether the taker has seen it.
    QString statusText;
    // Only the latest report is kept. Reports that come between two of take's looks overwrite each
    // other, and the flags say which kinds arrived since take last relayed them.
    qsizetype min = 0, max = 0, value = 0;
    bool statusNew = false, rangeNew = false, valueNew = false;

    void status(const QString &t) override
    {
        const std::lock_guard<std::mutex> hold(lock);
        statusText = t;
        statusNew = true;
    }
    void progressRange(qsizetype a, qsizetype b) override
    {
        const std::lock_guard<std::mutex> hold(lock);
        min = a;
        max = b;
        rangeNew = true;
    }
    void progressValue(qsizetype v) override
    {
        // Every match reports; a lock for each would cost more than the match.
        if (++unreported < 64 && v != min)
            return;
        unreported = 0;
        const std::lock_guard<std::mutex> hold(lock);
        value = v;
        valueNew = true;
    }
    // Touched only on the passes' thread, so it needs no lock.
    int unreported = 0; // the passes' thread only
};

ColouringAhead::~ColouringAhead()
{
    // A joinable std::thread destroyed without a join ends the program, so the destructor joins
    // the passes' thread through drop, waiting for them to finish.
    drop();
}

void ColouringAhead::start(const QString &text, const CharFormat &format, std::span<const PassRow> passes,
                           const PassColours &colours)
{
    // drop joins a thread still running, so a new start waits for the old passes to finish rather
    // than cancelling them. Each start then gets a fresh Run.
    drop();
    auto run = std::make_shared<Run>();
    run->text = text;
    run->format = format;
    run->passes = passes;
    run->colours = colours;
    // Copied here on the caller's thread, so a hook set later does not reach this run.
    run->before = beforePasses();
    m_run = run;
    // The lambda holds its own reference to the Run, so the Run survives even if drop resets m_run
    // first.
    m_thread = std::thread([run] {
        if (run->before)
            run->before(run->text);
        // All the colouring runs without the lock, and only the finished value is handed over
        // under it. notify_all wakes a take waiting in wait_for before its 15 ms are up.
        StyledText coloured = StyledText::plain(run->text, run->format);
        coloured.applyColourRuns(boxColourRuns(colourKeywords(run->text, run->passes, run->colours, run.get())));
        const std::lock_guard<std::mutex> hold(run->lock);
        run->coloured = std::move(coloured);
        run->done = true;
        run->finished.notify_all();
    });
}

bool ColouringAhead::startedOver(const QString &text) const
{
    // Compares the string's data pointer and size, not its characters. An implicitly shared copy
    // of the started text matches, while an equal text held in another buffer does not.
    return m_run && m_run->text.constData() == text.constData() && m_run->text.size() == text.size();
}

std::optional<StyledText> ColouringAhead::take(QStringView text, const CharFormat &format, std::span<const PassRow> passes,
                                               const PassColours &colours, ColouringObserver *observer)
{
    if (!m_run)
        return std::nullopt;
    // Pass rows are compared by address and size, colours by their value, format by ==, and text
    // by content. Any difference joins the stale thread and returns nothing, so the caller colours
    // the text itself.
    const bool same = m_run->passes.data() == passes.data() && m_run->passes.size() == passes.size()
        && m_run->colours.value == colours.value && m_run->format == format && QStringView(m_run->text) == text;
    if (!same) {
        drop();
        return std::nullopt;
    }
    Run &run = *m_run;
    // Each turn takes and clears the three flags and copies the values under the lock. It then
    // lets the lock go while the observer runs, so the passes' thread can keep reporting.
    std::unique_lock<std::mutex> hold(run.lock);
    for (;;) {
        if (observer) {
            // Told on this thread, where the observer's window lives; the lock is let go meanwhile.
            const bool statusNew = std::exchange(run.statusNew, false);
            const bool rangeNew = std::exchange(run.rangeNew, false);
            const bool valueNew = std::exchange(run.valueNew, false);
            const QString status = run.statusText;
            const qsizetype min = run.min, max = run.max, value = run.value;
            hold.unlock();
            if (statusNew)
                observer->status(status);
            if (rangeNew)
                observer->progressRange(min, max);
            if (valueNew)
                observer->progressValue(value);
            hold.lock();
        }
        // done is checked after the relay. The reports made before the passes ended are therefore
        // passed on before the loop stops.
        if (run.done)
            break;
        // A pass with few matches tells nothing for long: an open's bar is painted all the same.
        hold.unlock();
        // The tick runs with the lock let go, then the wait lasts at most 15 ms. A timeout and a
        // wake from finished both just go round the loop again.
        OpenProgress::tick();
        hold.lock();
        run.finished.wait_for(hold, std::chrono::milliseconds(15));
    }
    // The result is moved out before drop, which joins a thread that has already set done and
    // resets the Run.
    StyledText coloured = std::move(run.coloured);
    hold.unlock();
    drop();
    return coloured;
}

void ColouringAhead::setBeforePasses(std::function<void(const QString &)> hook)
{
    // Replaces the static hook, and an empty function turns it off. Runs already started keep the
    // copy they took.
    beforePasses() = std::move(hook);
}

void ColouringAhead::drop()
{
    // Only a running or unjoined thread is joined. There is no way to stop the passes early, so
    // drop blocks until they end.
    if (m_thread.joinable())
        m_thread.join();
    m_run.reset();
}
