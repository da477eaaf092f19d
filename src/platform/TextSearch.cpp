/*
 * Implements the text searches declared in TextSearch.h. find walks the matches of a
 * QStringMatcher up to end and, for a whole word, tests each match's neighbours, searching on when
 * a test fails. LineIndex records each line's start and text end in one pass, so later look-ups
 * are binary searches rather than rescans.
 */
#include "platform/TextSearch.h"

#include <QStringMatcher>
#include <algorithm>

namespace TextSearch {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

qsizetype find(const QString &text, const QString &what, qsizetype start, qsizetype end, int options)
{
    const qsizetype n = text.size();
    if (end < 0 || end > n)
        end = n;
    start = std::max<qsizetype>(start, 0);
    // A what longer than the window can never fit: start 3, end 5 and a three-character what give
    // -1.
    if (what.isEmpty() || start >= end || end - start < what.size())
        return -1;
    const Qt::CaseSensitivity cs = (options & MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QStringMatcher matcher(what, cs);
    // Cutting the haystack at end keeps any match from running past it. The whole-word test below
    // still reads the full text, so a word character just past end rejects a match.
    const QStringView hay = QStringView(text).left(end);
    qsizetype from = start;
    while (from < end) {
        const qsizetype at = matcher.indexIn(hay, from);
        if (at < 0)
            return -1;
        if (!(options & WholeWord))
            return at;
        const qsizetype after = at + what.size();
        const bool leftOk = at == 0 || !isWordChar(text[at - 1]);
        const bool rightOk = after >= n || !isWordChar(text[after]);
        if (leftOk && rightOk)
            return at;
        // Searching on from one past the start of a rejected match lets an overlapping candidate
        // still be found.
        from = at + 1;
    }
    return -1;
}

qsizetype spanTo(const QString &text, qsizetype from, const QString &stopChars)
{
    from = std::clamp<qsizetype>(from, 0, text.size());
    for (qsizetype i = from; i < text.size(); ++i) {
        if (stopChars.contains(text[i]))
            return i;
    }
    return text.size();
}

qsizetype lineOf(const QString &text, qsizetype pos)
{
    pos = std::clamp<qsizetype>(pos, 0, text.size());
    qsizetype line = 0;
    for (qsizetype i = 0; i < pos; ++i) {
        const QChar c = text[i];
        if (c == u'\n')
            ++line;
        else if (c == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))
            ++line;
    }
    return line;
}

LineIndex::LineIndex(const QString &text)
{
    m_starts.append(0);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            m_ends.append(i);
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            m_starts.append(i + 1);
        }
    }
    m_ends.append(n);
}

qsizetype LineIndex::lineOf(qsizetype pos) const
{
    // A position inside a break (between CR and LF) is before the next line's start.
    auto it = std::upper_bound(m_starts.cbegin(), m_starts.cend(), pos);
    return std::max<qsizetype>(0, qsizetype(it - m_starts.cbegin()) - 1);
}

qsizetype LineIndex::lineStart(qsizetype line) const
{
    if (line < 0 || line >= m_starts.size())
        return -1;
    return m_starts[line];
}

qsizetype LineIndex::lineLength(qsizetype line) const
{
    if (line < 0 || line >= m_starts.size())
        return 0;
    return m_ends[line] - m_starts[line];
}
}
