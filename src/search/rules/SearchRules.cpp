/*
 * Implements the search rules as plain functions over text. findNext and planReplaceAll skip
 * matches that start or end between the CR and LF of a line break. planReplaceAll records match
 * positions in the old text, and the applyReplaceAll overloads rebuild plain or styled text from
 * those positions, so a plan must be applied to the text it was planned on. leadingNumber parses a
 * typed line number, which lineToSelect maps to a line's start and length. The texts namespace
 * supplies the window's message strings.
 */
#include "search/rules/SearchRules.h"

#include "platform/TextSearch.h"

#include <algorithm>
#include <cmath>

namespace search {

namespace {

// A position between the CR and the LF of a line break.
bool insideBreak(const QString &text, qsizetype pos)
{
    // Position 0 and the end of the text never count. In "a\r\nb", position 2 is inside the break.
    return pos > 0 && pos < text.size() && text[pos] == u'\n' && text[pos - 1] == u'\r';
}

bool isWordChar(QChar c)
{
    // The null character, which stands for the start of the text, is never a word character.
    return !c.isNull() && TextSearch::isWordChar(c);
}

} // namespace

int findOptions(bool matchCase, bool wholeWord)
{
    return (matchCase ? TextSearch::MatchCase : 0) + (wholeWord ? TextSearch::WholeWord : 0);
}

qsizetype findNext(const QString &text, const QString &what, qsizetype start, qsizetype end, int options)
{
    // A negative start is clamped to 0. A match that splits a CRLF is skipped, and the search
    // resumes one character on, so an overlapping candidate can still be found. The result is -1
    // when nothing is left before end.
    qsizetype from = std::max<qsizetype>(start, 0);
    for (;;) {
        const qsizetype at = TextSearch::find(text, what, from, end, options);
        if (at < 0)
            return -1;
        if (!insideBreak(text, at) && !insideBreak(text, at + what.size()))
            return at;
        from = at + 1;
    }
}

bool selectionIsMatch(const QString &selected, const QString &what, int options)
{
    // Empty search text never matches. Only case matters here; the whole-word option is not
    // checked.
    if (what.isEmpty())
        return false;
    const Qt::CaseSensitivity cs = (options & TextSearch::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return selected.compare(what, cs) == 0;
}

qsizetype ReplaceAllPlan::newLength(qsizetype oldLength) const
{
    // For example, 3 matches of a 5-character text replaced by 2 characters turn 100 characters
    // into 100 + 3 × (2 − 5) = 91.
    return oldLength + count() * (replacement.size() - findLength);
}

qsizetype ReplaceAllPlan::caretAfter() const
{
    if (matches.isEmpty())
        return 0;
    // The last match is shifted by the length change of the replacements before it. For matches
    // {10, 30}, findLength 5 and a 2-character replacement: 30 + 1 × (−3) + 2 = 29.
    return matches.last() + (count() - 1) * (replacement.size() - findLength) + replacement.size();
}

ReplaceAllPlan planReplaceAll(const QString &text, const QString &what, const QString &replacement, int options,
                              const std::function<void(qsizetype)> &progress)
{
    ReplaceAllPlan plan;
    plan.findLength = what.size();
    // The replacement is normalised here, because its last character feeds the whole-word check
    // below.
    plan.replacement = normaliseStyledText(replacement);
    if (what.isEmpty())
        return plan;
    const qsizetype n = text.size();
    // Only MatchCase goes to the finder. Whole words are checked here against the text as it will
    // read after the earlier replacements.
    const int caseOnly = options & TextSearch::MatchCase;
    const bool wholeWord = options & TextSearch::WholeWord;
    // The text behind the search start is the old text; only the character before a match that
    // follows the previous one directly comes from what was inserted there (or from before the
    // removed match, when the replacement is empty).
    qsizetype lastEnd = -1;
    QChar beforeLastEnd; // that character; null at the start of the text
    // At a match that starts exactly where the previous one ended, the character before it is
    // beforeLastEnd. Anywhere else, it comes from the old text.
    const auto charBefore = [&](qsizetype at) { return at == lastEnd ? beforeLastEnd : at > 0 ? text[at - 1] : QChar(); };
    qsizetype from = 0;
    while (from < n) {
        const qsizetype at = TextSearch::find(text, what, from, n, caseOnly);
        if (at < 0)
            break;
        const qsizetype end = at + what.size();
        bool ok = !insideBreak(text, at) && !insideBreak(text, end);
        if (ok && wholeWord)
            ok = !isWordChar(charBefore(at)) && (end >= n || !isWordChar(text[end]));
        if (!ok) {
            // A rejected match resumes one character on. An accepted match resumes at its end, so
            // planned matches never overlap.
            from = at + 1;
            continue;
        }
        plan.matches.append(at);
        // The progress callback gets the position one past the match's start.
        if (progress)
            progress(at + 1);
        // With an empty replacement, the character that ends up before the next text is whatever
        // preceded the removed match.
        beforeLastEnd = plan.replacement.isEmpty() ? charBefore(at) : plan.replacement.back();
        lastEnd = end;
        from = end;
    }
    return plan;
}

QString applyReplaceAll(const QString &text, const ReplaceAllPlan &plan)
{
    if (plan.matches.isEmpty())
        return text;
    QString out;
    out.reserve(plan.newLength(text.size()));
    qsizetype pos = 0;
    for (const qsizetype m : plan.matches) {
        // Copies the old text between the previous match's end and this match.
        out.append(QStringView(text).mid(pos, m - pos));
        out.append(plan.replacement);
        pos = m + plan.findLength;
    }
    out.append(QStringView(text).mid(pos));
    return out;
}

StyledText applyReplaceAll(const StyledText &text, const ReplaceAllPlan &plan)
{
    // The plain text is taken from the styled text itself, so the length check of the overload
    // below always passes.
    return plan.matches.isEmpty() ? text : applyReplaceAll(text, text.text(), plan);
}

StyledText applyReplaceAll(const StyledText &text, const QString &plain, const ReplaceAllPlan &plan)
{
    // The plain text must line up with the styled text character for character; otherwise the
    // styled text comes back unchanged.
    if (plan.matches.isEmpty() || plain.size() != text.length())
        return text;
    const QList<qsizetype> &matches = plan.matches;
    StyledText out;
    QString piece; // one buffer for every piece of old text
    const auto put = [&](qsizetype from, qsizetype length, const CharFormat &format) {
        piece.resize(0);
        piece.append(QStringView(plain).mid(from, length));
        out.append(piece, format);
    };
    // One walk over the runs: the old text is copied run by run up to each match, and each
    // replacement goes in with the format of the run its match begins in.
    qsizetype k = 0;   // next match
    qsizetype pos = 0; // next old character to copy
    text.forEachRun([&](qsizetype start, qsizetype length, const CharFormat &format) {
        const qsizetype end = start + length;
        // Handles each match that starts in this run. A match that runs past the run's end leaves
        // pos beyond it, so the later runs copy only what follows the match.
        for (; k < matches.size() && matches[k] < end; ++k) {
            const qsizetype m = matches[k];
            if (m > pos)
                put(pos, m - pos, format);
            // An empty replacement simply deletes the match.
            if (!plan.replacement.isEmpty())
                out.append(plan.replacement, format);
            pos = m + plan.findLength;
        }
        // Copies the rest of the run with its own format, unless a match already consumed it.
        if (pos < end) {
            put(pos, end - pos, format);
            pos = end;
        }
    });
    return out;
}

// Skips leading spaces and tabs, then reads an optional sign, digits, an optional fraction and an
// optional exponent, and ignores the rest. For example, " 12.7abc" gives 12.7, while "-x" or "."
// gives 0.
double leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QString number;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number += text[i++];
    const auto digits = [&] {
        qsizetype count = 0;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            number += text[i++];
            ++count;
        }
        return count;
    };
    qsizetype mantissa = digits();
    if (i < n && text[i] == u'.') {
        number += u'.';
        ++i;
        mantissa += digits();
    }
    // A sign or point with no digits gives 0, which lineToSelect rejects as a line number.
    if (mantissa == 0)
        return 0;
    // An exponent counts only when a digit follows it.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < n && text[j] >= u'0' && text[j] <= u'9') {
            number += u'e';
            // Copies the exponent's sign, if any; digits() then appends the exponent's digits.
            number += QStringView(text).mid(i + 1, j - i - 1);
            i = j;
            digits();
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok); // C-locale form whatever the desktop's locale
    if (ok)
        return value;
    // Out of range: the sign of the number, beyond any line count.
    return number.startsWith(u'-') ? -HUGE_VAL : HUGE_VAL;
}

std::optional<LineSelection> lineToSelect(const QString &text, const QString &request)
{
    const double wanted = std::floor(leadingNumber(request));
    const TextSearch::LineIndex lines(text);
    if (!(wanted >= 1) || wanted > double(lines.lineCount()))
        return std::nullopt;
    LineSelection s;
    s.line = qsizetype(wanted);
    s.start = lines.lineStart(s.line - 1);
    // The length runs to the next line's start, so it includes the line break. For the last line
    // it runs one past the end of the text.
    const qsizetype next = s.line < lines.lineCount() ? lines.lineStart(s.line) : text.size() + 1;
    s.length = next - s.start;
    return s;
}

namespace texts {
QString noSearchText() { return QStringLiteral("You haven't specified the text to search for"); }
QString noSearchTextTitle() { return QStringLiteral("Please enter text to search"); }
QString noText(const QString &caption) { return caption + QStringLiteral(" has no text to highlight."); }
// Any target other than 1 is named as the macro file.
QString noTextTitle(int target)
{
    return target == 1 ? QStringLiteral("No text in joystick file") : QStringLiteral("No text in macro file");
}
QString notFound(const QString &what, const QString &caption)
{
    return u'"' + what + QStringLiteral("\" not found in ") + caption;
}
QString notFoundTitle() { return QStringLiteral("Text not found"); }
QString noFurther(const QString &what, const QString &caption)
{
    return QStringLiteral("No further instances of \"") + what + QStringLiteral("\" found in ") + caption;
}
QString noFurtherTitle() { return QStringLiteral("You found 'em all!"); }
QString replaced(qsizetype count, const QString &caption)
{
    return QString::number(count) + QStringLiteral(" replacements were made in ") + caption;
}
QString replacedTitle() { return QStringLiteral("Replaced 'em all for you. Now buy me a drink"); }
QString invalidLine() { return QStringLiteral("The line number is invalid"); }
QString invalidLineTitle() { return QStringLiteral("Check the value you entered!"); }
QString lineNotFound() { return QStringLiteral("Line not found"); }
QString lineNotFoundTitle() { return QStringLiteral("Oops!"); }
QString lineNumber(qsizetype line) { return QStringLiteral("Line no: ") + QString::number(line); }
}

}
