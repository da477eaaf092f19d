// The rules of the find and replace window as plain functions over a document's text (line breaks
// as CR LF, a break counting two positions, as the text boxes count): the search options, one
// search step, the whole Replace All run, the line that "Go to" selects and the window's messages.
#pragma once
#include "platform/StyledText.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace search {

// The options of the boxes' search: 4 for match case plus 2 for whole words (0, 2, 4 or 6).
int findOptions(bool matchCase, bool wholeWord);

// The first match of what at or after start that ends at or before end (end < 0: the end of the
// text), or -1. Whole word and match case as the text boxes' search has them. A match that would
// begin or end between the CR and the LF of a line break is passed over: the boxes cannot select
// half a break. An empty what is never found.
qsizetype findNext(const QString &text, const QString &what, qsizetype start, qsizetype end, int options);

// Whether the selected text is still the match of what: equal under the match-case option.
bool selectionIsMatch(const QString &selected, const QString &what, int options);

// Every replacement of a Replace All run, worked out on the text before the run. Matches are
// found as one replacement after the other would find them in the changing text: each search
// continues right behind the text just inserted, up to the current end of the text, so matches
// never overlap, and a whole-word match that follows an inserted text directly is judged by the
// inserted text's last character.
struct ReplaceAllPlan {
    QList<qsizetype> matches; // start of each match in the text before the run, ascending
    qsizetype findLength = 0;
    QString replacement; // with line breaks as CR LF

    qsizetype count() const { return matches.size(); }
    // Length of the text after the run.
    qsizetype newLength(qsizetype oldLength) const;
    // Where the caret goes after the run: the end of the last inserted text, or 0 without a match.
    qsizetype caretAfter() const;
};

// progress, when given, hears the position after each match's start (match + 1) as the run goes.
ReplaceAllPlan planReplaceAll(const QString &text, const QString &what, const QString &replacement, int options,
                              const std::function<void(qsizetype)> &progress = {});
// The text after the run.
QString applyReplaceAll(const QString &text, const ReplaceAllPlan &plan);
// The styled text after the run, in one pass: untouched text keeps its formats, each inserted text
// takes the format of the first character it replaces (as replacing a selection does).
StyledText applyReplaceAll(const StyledText &text, const ReplaceAllPlan &plan);
// The same with the text's characters at hand (plain is text.text()), saving a copy of them.
StyledText applyReplaceAll(const StyledText &text, const QString &plain, const ReplaceAllPlan &plan);

// The number a box's text begins with, read as the line box reads it: leading blanks and tabs
// skipped, an optional sign, digits with an optional fraction and exponent; reading stops at the
// first character that cannot continue the number; no number gives 0.
double leadingNumber(const QString &text);

// The line "Go to" selects: the whole line with its line break (the last line to the end of the
// text), as a start and a length, with its number counted from 1.
struct LineSelection {
    qsizetype line = 0;
    qsizetype start = 0;
    qsizetype length = 0;
};
// The line the request names in text, or nothing when the number (rounded down) is less than 1 or
// greater than the number of lines (an empty line after a final line break counts).
std::optional<LineSelection> lineToSelect(const QString &text, const QString &request);

// The window's messages and titles, spelt as the users know them.
namespace texts {
QString noSearchText();      // "You haven't specified the text to search for"
QString noSearchTextTitle(); // "Please enter text to search"
QString noText(const QString &caption);
QString noTextTitle(int target); // 1 the joystick file, 2 the macro file
QString notFound(const QString &what, const QString &caption);
QString notFoundTitle();
QString noFurther(const QString &what, const QString &caption);
QString noFurtherTitle();
QString replaced(qsizetype count, const QString &caption);
QString replacedTitle();
QString invalidLine();
QString invalidLineTitle();
QString lineNotFound();
QString lineNotFoundTitle();
QString lineNumber(qsizetype line); // "Line no: " and the line, no blank before it
}

}
