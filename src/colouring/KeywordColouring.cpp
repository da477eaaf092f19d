#include "colouring/KeywordColouring.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace colouring {
namespace {

bool isWordChar(char16_t c)
{
    return c == u'_' || QChar(c).isLetterOrNumber();
}

// Which ASCII characters a character beyond ASCII folds to (the Kelvin sign to k, the long s to s).
const std::array<bool, 128> &foldsFromBeyondAscii()
{
    static const std::array<bool, 128> table = [] {
        std::array<bool, 128> t{};
        for (char32_t c = 0x80; c <= 0xFFFF; ++c)
            if (const char32_t f = QChar::toCaseFolded(c); f < 0x80)
                t[f] = true;
        return t;
    }();
    return table;
}

// One keyword as the box's find looks for it.
class Keyword {
public:
    explicit Keyword(const PassRow &row)
        : m_text(row.keyword),
          m_matchCase(row.findOptions & MatchCase),
          m_wholeWord(row.findOptions & WholeWord)
    {
        for (QChar c : m_text) {
            m_lower.push_back(c.toCaseFolded().unicode());
            m_upper.push_back(c.toUpper().unicode());
        }
    }
    qsizetype size() const { return m_text.size(); }

    // First occurrence at or after `from`, or -1. Within a pass `from` only grows.
    qsizetype find(QStringView text, qsizetype from) const
    {
        const qsizetype m = size();
        const qsizetype last = text.size() - m;
        const char16_t *d = text.utf16();
        // Every pass scans the whole text: the first character is looked for in its two cases by
        // the string's own (vectorised) search; where a character beyond ASCII can fold to it (the
        // long s, the Kelvin sign) every character is tried.
        const char16_t first = m_matchCase ? m_text[0].unicode() : m_lower[0];
        const char16_t firstUpper = m_matchCase ? first : m_upper[0];
        const bool folds = !m_matchCase && (first >= 0x80 || foldsFromBeyondAscii()[first]);
        for (qsizetype p = std::max<qsizetype>(from, 0); p <= last; ++p) {
            if (!folds) {
                const qsizetype a = m_first.next(text, first, p);
                const qsizetype b = firstUpper == first ? -1 : m_firstUpper.next(text, firstUpper, p);
                p = a < 0 ? b : b < 0 ? a : std::min(a, b);
                if (p < 0 || p > last)
                    return -1;
            } else if (!charMatches(d[p], 0)) {
                continue;
            }
            qsizetype i = 1;
            while (i < m && charMatches(d[p + i], i))
                ++i;
            if (i < m)
                continue;
            if (m_wholeWord && ((p > 0 && isWordChar(d[p - 1])) || (p + m < text.size() && isWordChar(d[p + m]))))
                continue;
            return p;
        }
        return -1;
    }

private:
    bool charMatches(char16_t c, qsizetype i) const
    {
        if (m_matchCase)
            return c == m_text[i].unicode();
        if (c == m_lower[i] || c == m_upper[i])
            return true;
        return c >= 0x80 && QChar::toCaseFolded(char32_t(c)) == m_lower[i];
    }

    // The next place of one character, kept while the searches move past it.
    class NextOf {
    public:
        qsizetype next(QStringView text, char16_t c, qsizetype from) const
        {
            if (from < m_searchedFrom || (m_at >= 0 && m_at < from)) {
                m_searchedFrom = from;
                m_at = text.indexOf(QChar(c), from);
            }
            return m_at;
        }

    private:
        mutable qsizetype m_searchedFrom = std::numeric_limits<qsizetype>::max(); // nothing searched yet
        mutable qsizetype m_at = -1;
    };

    QStringView m_text;
    NextOf m_first, m_firstUpper;
    bool m_matchCase;
    bool m_wholeWord;
    std::vector<char16_t> m_lower, m_upper;
};

bool accepted(Acceptance test, QStringView text, qsizetype p, qsizetype m)
{
    const qsizetype after = p + m;
    const bool hasNext = after < text.size();
    switch (test) {
    case Acceptance::Always:
        return true;
    case Acceptance::NextIsBlank:
        return hasNext && text[after] == u' ';
    case Acceptance::NextIsOpenBracket:
        return hasNext && text[after] == u'(';
    case Acceptance::BlankBeforeNoBlankOrCrAfter:
        if (p == 0)
            return true; // a slash that starts the text is taken whatever follows
        return text[p - 1] == u' ' && (!hasNext || (text[after] != u' ' && text[after] != u'\r'));
    }
    return false;
}

// Where a forward span over the characters outside a set stops. Within one pass the spans start at growing
// positions, so remembering the last one keeps every pass linear however many matches share a stretch.
template <typename InSet>
class Span {
public:
    explicit Span(InSet inSet) : m_inSet(inSet) {}
    qsizetype end(QStringView text, qsizetype from)
    {
        if (from >= m_from && from <= m_to)
            return m_to;
        qsizetype i = from;
        while (i < text.size() && !m_inSet(text[i]))
            ++i;
        m_from = from;
        m_to = i;
        return i;
    }

private:
    InSet m_inSet;
    qsizetype m_from = 0;
    qsizetype m_to = -1;
};
template <typename InSet>
Span(InSet) -> Span<InSet>;

const auto isBlank = [](QChar c) { return c == u' '; };
const auto isLineEnd = [](QChar c) { return c == u'\r' || c == u'\n'; };
const auto isCapitalS = [](QChar c) { return c == u'S'; };

// The colours of all passes, one per character; a later pass overwrites an earlier one.
//
// Within a pass the strokes start at growing positions (every kind searches on at or after the end of what
// it coloured before its last span), but a stroke may overlap those before it, and the later one wins. A
// stack of the strokes still open turns them into disjoint stretches as they come: everything before a new
// stroke's start is final for the pass. So each pass paints every character at most once.
class Canvas {
public:
    explicit Canvas(qsizetype length) : m_at(size_t(length), ColourSetting::Black) {}

    void paint(qsizetype start, qsizetype end, ColourSetting colour)
    {
        end = std::min(end, qsizetype(m_at.size()));
        if (start >= end)
            return;
        Q_ASSERT(start >= m_lastStart);
        m_lastStart = start;
        flush(start);
        m_done = std::max(m_done, start);
        while (!m_open.empty() && m_open.back().end <= end)
            m_open.pop_back();
        m_open.push_back({end, colour});
    }

    // Ends the strokes of a pass.
    void endPass()
    {
        flush(qsizetype(m_at.size()));
        m_done = 0;
        m_lastStart = 0;
    }

    QList<ColourRun> runs(const PassColours &colours) const
    {
        const size_t length = m_at.size();
        if (length == 0)
            return {};
        const auto colourAt = [&](size_t i) { return colours[m_at[i]]; };
        qsizetype count = 1;
        for (size_t i = 1; i < length; ++i)
            count += colourAt(i) != colourAt(i - 1);
        QList<ColourRun> out(count);
        ColourRun *run = out.data();
        size_t runStart = 0;
        for (size_t i = 1; i <= length; ++i) {
            if (i == length || colourAt(i) != colourAt(runStart)) {
                *run++ = {qsizetype(runStart), qsizetype(i - runStart), colourAt(runStart)};
                runStart = i;
            }
        }
        return out;
    }

private:
    // Paints the open strokes up to `to`: the newest open stroke, which ends first, covers the front.
    void flush(qsizetype to)
    {
        while (!m_open.empty() && m_done < to) {
            const Open top = m_open.back();
            const qsizetype end = std::min(top.end, to);
            std::fill(m_at.begin() + m_done, m_at.begin() + end, top.colour);
            m_done = end;
            if (top.end <= m_done)
                m_open.pop_back();
        }
    }

    struct Open {
        qsizetype end;
        ColourSetting colour;
    };
    std::vector<ColourSetting> m_at;
    std::vector<Open> m_open; // ends fall towards the back
    qsizetype m_done = 0;     // painted up to here in this pass
    qsizetype m_lastStart = 0;
};

void runPass(QStringView text, const PassRow &row, Canvas &canvas, ColouringObserver &observer)
{
    const Keyword keyword(row);
    const qsizetype m = keyword.size();
    const qsizetype length = text.size();
    const ColourSetting second = row.secondColour == ColourSetting::SameAsHead ? row.colour : row.secondColour;
    Span toBlank(isBlank);
    Span toLineEnd(isLineEnd);
    Span toS(isCapitalS);

    qsizetype start = 0;
    for (;;) {
        const qsizetype p = keyword.find(text, start);
        if (p < 0)
            return;
        if (row.progress.perMatch)
            observer.progressValue(p + 1);
        const bool ok = accepted(row.accept, text, p, m);
        switch (row.kind) {
        case PassKind::KeywordOnly:
            if (ok)
                canvas.paint(p, p + m, row.colour);
            start = p + m;
            break;
        case PassKind::KeywordAndNextCharacter: {
            // The next search starts after the selection: the match and its next character when taken.
            const qsizetype end = ok ? std::min(p + m + 1, length) : p + m;
            if (ok)
                canvas.paint(p, end, row.colour);
            start = end;
            break;
        }
        case PassKind::KeywordAndNextWord: {
            const qsizetype wordStart = std::min(p + m + 1, length);
            if (ok)
                canvas.paint(p, wordStart, row.colour);
            if (ok || row.secondAlways)
                canvas.paint(wordStart, toBlank.end(text, wordStart), second);
            start = p + m + 1;
            break;
        }
        case PassKind::KeywordAndBracket: {
            if (!ok) {
                start = p + m;
                break;
            }
            canvas.paint(p, p + m, row.colour);
            const qsizetype bracket = text.indexOf(u')', p + m);
            if (bracket < 0)
                return; // no ")" left: searching on could only repeat this to the end of the text
            canvas.paint(bracket, bracket + 1, row.colour);
            start = bracket + 1;
            break;
        }
        case PassKind::PortStatement: {
            if (!ok) {
                start = p + m;
                break;
            }
            const qsizetype s = toS.end(text, p + m);
            canvas.paint(p, s + 1, row.colour); // with the "S"; to the end of the text when there is none
            const qsizetype rest = s + 1;
            if (rest < length)
                canvas.paint(rest, toLineEnd.end(text, rest + 1), second);
            start = rest;
            break;
        }
        case PassKind::KeywordToLineEnd:
            if (ok)
                canvas.paint(p, toLineEnd.end(text, p + m), row.colour);
            start = p + m;
            break;
        }
    }
}

} // namespace

QList<ColourRun> colourKeywords(QStringView text, std::span<const PassRow> passes, const PassColours &colours,
                                ColouringObserver *observer)
{
    ColouringObserver quiet;
    ColouringObserver &tell = observer ? *observer : quiet;
    Canvas canvas(text.size());
    for (const PassRow &row : passes) {
        if (row.status)
            tell.status(QString::fromLatin1(row.status));
        switch (row.progress.before) {
        case ProgressScale::Unchanged:
            break;
        case ProgressScale::Steps:
            tell.progressValue(0);
            tell.progressRange(0, 15);
            break;
        case ProgressScale::TextLength:
            tell.progressRange(0, text.size() + 1);
            tell.progressValue(0);
            break;
        }
        runPass(text, row, canvas, tell);
        canvas.endPass();
        if (row.progress.after >= 0)
            tell.progressValue(row.progress.after);
    }
    return canvas.runs(colours);
}

} // namespace colouring
