#include "colouring/KeywordColouring.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace colouring {
namespace {

bool isWordChar(char16_t c)
{
    return c == u'_' || QChar(c).isLetterOrNumber();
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

    // First occurrence at or after `from`, or -1.
    qsizetype find(QStringView text, qsizetype from) const
    {
        const qsizetype m = size();
        const qsizetype last = text.size() - m;
        const char16_t *d = text.utf16();
        for (qsizetype p = std::max<qsizetype>(from, 0); p <= last; ++p) {
            if (!charMatches(d[p], 0))
                continue;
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

    QStringView m_text;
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

struct Stroke {
    qsizetype start, end;
    ColourSetting colour;
};

class Canvas {
public:
    explicit Canvas(qsizetype length) : m_length(length) {}
    void paint(qsizetype start, qsizetype end, ColourSetting colour)
    {
        end = std::min(end, m_length);
        if (start < end)
            m_strokes.push_back({start, end, colour});
    }

    // The last stroke over a position wins. Painting backwards and skipping what is already painted (a
    // union-find over the positions) costs one visit per position and per stroke, however strokes overlap.
    QList<ColourRun> runs(const PassColours &colours) const
    {
        QList<ColourRun> out;
        if (m_length == 0)
            return out;
        Q_ASSERT(m_length < INT_MAX);
        std::vector<ColourSetting> at(size_t(m_length), ColourSetting::Black);
        std::vector<int> nextFree(size_t(m_length) + 1);
        for (size_t i = 0; i < nextFree.size(); ++i)
            nextFree[i] = int(i);
        auto findFree = [&](int x) {
            int root = x;
            while (nextFree[root] != root)
                root = nextFree[root];
            while (nextFree[x] != root) {
                const int n = nextFree[x];
                nextFree[x] = root;
                x = n;
            }
            return root;
        };
        for (auto s = m_strokes.rbegin(); s != m_strokes.rend(); ++s) {
            for (int x = findFree(int(s->start)); x < s->end; x = findFree(x + 1)) {
                at[x] = s->colour;
                nextFree[x] = x + 1;
            }
        }
        qsizetype runStart = 0;
        quint32 runColour = colours[at[0]];
        for (qsizetype i = 1; i <= m_length; ++i) {
            const quint32 c = i < m_length ? colours[at[size_t(i)]] : ~runColour;
            if (c != runColour) {
                out.append({runStart, i - runStart, runColour});
                runStart = i;
                runColour = c;
            }
        }
        return out;
    }

private:
    qsizetype m_length;
    std::vector<Stroke> m_strokes;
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
        if (row.progress.after >= 0)
            tell.progressValue(row.progress.after);
    }
    return canvas.runs(colours);
}

} // namespace colouring
