/*
 * Builds the combined selection by appending, and records the kind of each addition so that addRaw
 * can merge RAW codes added one after another into one group. The remaining functions return fixed
 * captions, delay values and the texts that the copy and insert buttons produce.
 */
#include "keytools/rules/TarvoCombined.h"

namespace TarvoCombined {

bool addText(Selection &s, const QString &syntax)
{
    if (syntax.isEmpty())
        return false;
    s.text += u' ' + syntax;
    s.LastAdditionKind = Text;
    return true;
}

void addSlash(Selection &s, const QString &caption)
{
    // Unlike addText, slashes and delays act even on an empty value, giving a lone blank or "
    // DLY()".
    s.text += u' ' + caption;
    s.LastAdditionKind = Text;
}

void addDelay(Selection &s, const QString &value)
{
    s.text += QStringLiteral(" DLY(") + value + u')';
    s.LastAdditionKind = Text;
}

bool addRemark(Selection &s, const QString &dialogText)
{
    if (dialogText.isEmpty())
        return false;
    s.text += QStringLiteral(" Rem ") + dialogText;
    s.LastAdditionKind = Text;
    return true;
}

bool addRaw(Selection &s, const QString &code)
{
    if (code.isEmpty())
        return false;
    // Merging needs both a closing parenthesis and a RAW last addition. After addRaw has left "RAW
    // (41)", code 42 gives "RAW (41 42)"; after a text addition it appends " RAW (42)" instead.
    if (s.text.isEmpty())
        s.text = QStringLiteral("RAW (") + code + u')';
    else if (s.text.endsWith(u')') && s.LastAdditionKind == Raw)
        s.text = s.text.left(s.text.size() - 1) + u' ' + code + u')';
    else
        s.text += QStringLiteral(" RAW (") + code + u')';
    s.LastAdditionKind = Raw;
    return true;
}

void clear(Selection &s)
{
    s.text.clear();
    s.LastAdditionKind = Nothing;
}

QString slashCaption(int index)
{
    static const char *const captions[] = {"/P", "/R", "/I", "/O", "/T", "/H", "/A", nullptr, "/N"};
    // Index 7 holds nullptr, so it returns empty like indexes out of range.
    if (index < 0 || index > 8 || !captions[index])
        return {};
    return QString::fromLatin1(captions[index]);
}

const QStringList &delayValues()
{
    static const QStringList values{QStringLiteral("20"),  QStringLiteral("40"),  QStringLiteral("60"),
                                    QStringLiteral("80"),  QStringLiteral("100"), QStringLiteral("150"),
                                    QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("400"),
                                    QStringLiteral("500")};
    return values;
}

QString copyText(int index, const QString &boxText)
{
    if (index >= 0 && index <= 2)
        return QStringLiteral("RAW (") + boxText + u')';
    return boxText;
}

QString insertionText(const QString &combined)
{
    return combined + u' ';
}

} // namespace TarvoCombined
