// Colours a document's text on a thread of its own while its box takes the text: the keyword
// passes, and the coloured value the box then holds, are ready when the colouring on open asks.
#pragma once
#include "colouring/KeywordColouring.h"
#include "platform/StyledText.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <thread>

// The box's colour runs for a colouring result.
QList<ColourRun> boxColourRuns(const QList<colouring::ColourRun> &runs);

class ColouringAhead {
public:
    ColouringAhead() = default;
    ~ColouringAhead(); // waits for passes still running
    ColouringAhead(const ColouringAhead &) = delete;
    ColouringAhead &operator=(const ColouringAhead &) = delete;

    // Starts the passes over text, which the box will hold in format; what was started before and
    // not taken is dropped.
    void start(const QString &text, const CharFormat &format, std::span<const colouring::PassRow> passes,
               const colouring::PassColours &colours);
    // Whether passes over this very text (the same string, not a copy) were started.
    bool startedOver(const QString &text) const;
    // The text in format coloured by the passes, when those started were these, over this text in
    // this format and these colours; until they are done it waits, telling observer what they
    // show. Nothing otherwise (the caller colours itself). Either way nothing is left running.
    std::optional<StyledText> take(QStringView text, const CharFormat &format, std::span<const colouring::PassRow> passes,
                                   const colouring::PassColours &colours, colouring::ColouringObserver *observer);
    void drop();

    // Run on the passes' thread before each start's passes, with their text: lets a test make the
    // passes take as long as it needs (an empty function: none).
    static void setBeforePasses(std::function<void(const QString &)> hook);

private:
    struct Run;
    std::shared_ptr<Run> m_run;
    std::thread m_thread;
};
