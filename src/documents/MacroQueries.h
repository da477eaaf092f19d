// Queries that relate the macro list to the joystick file: which macros the joystick file uses,
// where a macro is used, and the statement of a button. Plain text in, positions and flags out;
// positions count a line break as two characters, as the text boxes do.
#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace MacroQueries {

// Whether the joystick file can be analysed at all: it has a character that is not blank and
// the macro file is not empty.
bool hasTextToAnalyse(const QString &joystickText, const QString &macroText);

// The words of a joystick text, for asking of many macro names whether the text uses them as a
// whole word in any case (TextSearch's whole word), each in constant time.
class JoystickWords {
public:
    // between, when given, is called now and then on a long text: the caller's window keeps its
    // progress shown while the words are gathered.
    explicit JoystickWords(const QString &joystickText, const std::function<void()> &between = {});
    bool uses(const QString &name) const;

private:
    QString m_text;
    QSet<QString> m_words; // case-folded runs of word characters
};

// One tick per entry of every list: set when the joystick text uses the entry's name.
QList<QList<bool>> usedMacroTicks(const QList<QStringList> &lists, const QString &joystickText,
                                  const std::function<void()> &between = {});

struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const Span &) const = default;
};

// The statement of the button named buttonString: from its first whole-word occurrence (any
// case) to the last non-blank character before the nearest statement keyword that follows it,
// or to the end of the text. nullopt when the button does not occur.
std::optional<Span> buttonStatement(const QString &joystickText, const QString &buttonString);

}
