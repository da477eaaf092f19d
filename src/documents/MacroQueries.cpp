#include "documents/MacroQueries.h"

#include <algorithm>
#include <array>

namespace {
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool isWord(const QString &name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), isWordChar);
}
}

qsizetype MacroQueries::findWord(const QString &text, const QString &word, qsizetype from,
                                 Qt::CaseSensitivity cs)
{
    if (word.isEmpty())
        return -1;
    for (qsizetype p = text.indexOf(word, from, cs); p >= 0; p = text.indexOf(word, p + 1, cs)) {
        const qsizetype end = p + word.size();
        if ((p == 0 || !isWordChar(text[p - 1])) && (end >= text.size() || !isWordChar(text[end])))
            return p;
    }
    return -1;
}

bool MacroQueries::hasTextToAnalyse(const QString &joystickText, const QString &macroText)
{
    const bool hasNonBlank = std::any_of(joystickText.begin(), joystickText.end(),
                                         [](QChar c) { return !c.isSpace(); });
    return hasNonBlank && !macroText.isEmpty();
}

MacroQueries::JoystickWords::JoystickWords(const QString &joystickText) : m_text(joystickText)
{
    const qsizetype n = joystickText.size();
    for (qsizetype i = 0; i < n;) {
        if (!isWordChar(joystickText[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && isWordChar(joystickText[i]))
            ++i;
        m_words.insert(joystickText.mid(start, i - start).toCaseFolded());
    }
}

bool MacroQueries::JoystickWords::uses(const QString &name) const
{
    // A name made only of word characters matches exactly a whole run of them; any other name
    // is looked for in the text itself.
    if (isWord(name))
        return m_words.contains(name.toCaseFolded());
    return findWord(m_text, name) >= 0;
}

QList<QList<bool>> MacroQueries::usedMacroTicks(const QList<QStringList> &lists, const QString &joystickText)
{
    const JoystickWords words(joystickText);
    QList<QList<bool>> ticks;
    ticks.reserve(lists.size());
    for (const QStringList &list : lists) {
        QList<bool> row;
        row.reserve(list.size());
        for (const QString &name : list)
            row.append(words.uses(name));
        ticks.append(row);
    }
    return ticks;
}

std::optional<MacroQueries::Span> MacroQueries::buttonStatement(const QString &text, const QString &buttonString)
{
    const qsizetype p = findWord(text, buttonString);
    if (p < 0)
        return std::nullopt;
    struct Keyword {
        const char16_t *word;
        bool wholeWord;
        Qt::CaseSensitivity cs;
    };
    static constexpr std::array<Keyword, 12> keywords = {{
        {u"BTN", true, Qt::CaseInsensitive},   {u"RNG", true, Qt::CaseSensitive},
        {u"ANT", true, Qt::CaseInsensitive},   {u"MDEF", true, Qt::CaseInsensitive},
        {u"JSX", true, Qt::CaseInsensitive},   {u"JSY", true, Qt::CaseInsensitive},
        {u"PORTB", false, Qt::CaseInsensitive}, {u"USE", true, Qt::CaseInsensitive},
        {u"RATE", true, Qt::CaseInsensitive},  {u"SWAPTG", true, Qt::CaseInsensitive},
        {u"THR", true, Qt::CaseInsensitive},   {u"RDDR", true, Qt::CaseInsensitive},
    }};
    const qsizetype from = p + buttonString.size();
    qsizetype end = text.size();
    for (const Keyword &k : keywords) {
        const QString word = QString::fromUtf16(k.word);
        const qsizetype at = k.wholeWord ? findWord(text, word, from, k.cs) : text.indexOf(word, from, k.cs);
        if (at >= 0)
            end = std::min(end, at);
    }
    while (end > p && text[end - 1].isSpace())
        --end;
    return Span{p, end - p};
}
