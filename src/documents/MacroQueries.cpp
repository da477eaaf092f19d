/*
 * Works out which macro names a joystick text uses and where a button's statement runs.
 * JoystickWords folds each run of word characters of the text into a set once, so usedMacroTicks
 * can test every name of every macro list against that set instead of searching the text again. A
 * name that is not a plain word falls back to a whole-word TextSearch::find on the text the object
 * keeps. The optional between callback is called every 64K characters while folding and once per
 * name checked.
 */
#include "documents/MacroQueries.h"

#include "platform/TextSearch.h"

#include <algorithm>
#include <array>

namespace {
using TextSearch::isWordChar;

bool isWord(const QString &name)
{
    // An empty name is not a word, so it goes to the text search.
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), isWordChar);
}
}

bool MacroQueries::hasTextToAnalyse(const QString &joystickText, const QString &macroText)
{
    // A joystick text of nothing but white space counts as having no text; the macro text only has
    // to be non-empty.
    const bool hasNonBlank = std::any_of(joystickText.begin(), joystickText.end(),
                                         [](QChar c) { return !c.isSpace(); });
    return hasNonBlank && !macroText.isEmpty();
}

MacroQueries::JoystickWords::JoystickWords(const QString &joystickText, const std::function<void()> &between)
    : m_text(joystickText)
{
    // Each run is folded into one buffer: a word the text repeats costs no allocation.
    constexpr qsizetype Stretch = 64 * 1024;
    const qsizetype n = joystickText.size();
    const QChar *s = joystickText.constData();
    QString folded;
    // The first call comes after 64K characters, then each next one 64K past the last call. The
    // check runs only between runs of non-word or word characters, so one long word can widen the
    // gap.
    qsizetype nextCall = Stretch;
    for (qsizetype i = 0; i < n;) {
        if (between && i >= nextCall) {
            between();
            nextCall = i + Stretch;
        }
        if (!isWordChar(s[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && isWordChar(s[i]))
            ++i;
        // resize keeps the buffer from run to run, so only a word new to the set makes a copy when
        // it is inserted.
        folded.resize(i - start);
        QChar *out = folded.data();
        for (qsizetype k = start; k < i; ++k)
            *out++ = s[k].toCaseFolded();
        if (!m_words.contains(folded))
            m_words.insert(folded);
    }
}

bool MacroQueries::JoystickWords::uses(const QString &name) const
{
    // A name made only of word characters matches exactly a whole run of them; any other name
    // is looked for in the text itself.
    if (isWord(name))
        return m_words.contains(name.toCaseFolded());
    return TextSearch::find(m_text, name, 0, -1, TextSearch::WholeWord) >= 0;
}

QList<QList<bool>> MacroQueries::usedMacroTicks(const QList<QStringList> &lists, const QString &joystickText,
                                                const std::function<void()> &between)
{
    // The text is folded once per call, however many lists and names follow.
    const JoystickWords words(joystickText, between);
    QList<QList<bool>> ticks;
    ticks.reserve(lists.size());
    for (const QStringList &list : lists) {
        QList<bool> row;
        row.reserve(list.size());
        for (const QString &name : list) {
            row.append(words.uses(name));
            if (between)
                between();
        }
        // ticks has the shape of lists: ticks[l][k] tells whether lists[l][k] is used.
        ticks.append(row);
    }
    return ticks;
}

std::optional<MacroQueries::Span> MacroQueries::buttonStatement(const QString &text, const QString &buttonString)
{
    // The button string must appear as a whole word; without a match there is no statement.
    const qsizetype p = TextSearch::find(text, buttonString, 0, -1, TextSearch::WholeWord);
    if (p < 0)
        return std::nullopt;
    struct Keyword {
        const char16_t *word;
        int options;
    };
    static constexpr std::array<Keyword, 12> keywords = {{
        {u"BTN", TextSearch::WholeWord},   {u"RNG", TextSearch::WholeWord | TextSearch::MatchCase},
        {u"ANT", TextSearch::WholeWord},   {u"MDEF", TextSearch::WholeWord},
        {u"JSX", TextSearch::WholeWord},   {u"JSY", TextSearch::WholeWord},
        {u"PORTB", TextSearch::AnyCase}, {u"USE", TextSearch::WholeWord},
        {u"RATE", TextSearch::WholeWord},  {u"SWAPTG", TextSearch::WholeWord},
        {u"THR", TextSearch::WholeWord},   {u"RDDR", TextSearch::WholeWord},
    }};
    // The statement ends at the earliest keyword found after the button string, or at the text's
    // end. For "BTN S1 /P H1\r\nBTN S2" with "S1": p = 4, the next BTN is at 14, the trailing CR
    // LF is cut, and the span is {4, 8}, that is "S1 /P H1".
    const qsizetype from = p + buttonString.size();
    qsizetype end = text.size();
    for (const Keyword &k : keywords) {
        const qsizetype at = TextSearch::find(text, QString::fromUtf16(k.word), from, -1, k.options);
        if (at >= 0)
            end = std::min(end, at);
    }
    while (end > p && text[end - 1].isSpace())
        --end;
    return Span{p, end - p};
}
