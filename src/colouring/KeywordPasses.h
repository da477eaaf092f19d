// The fixed keyword passes that colour the controller language: one table for the joystick file, one for the
// macro file and one for template text. Each row is one search-and-colour pass; later rows win.
#pragma once
#include <QStringView>
#include <span>

namespace colouring {

// Options of the rich-text box's find, with its own numbers.
enum FindOption : int { AnyCase = 0, WholeWord = 2, MatchCase = 4, WholeWordMatchCase = 6 };

// The test on the characters next to a match.
enum class Acceptance : unsigned char {
    Always,
    NextIsBlank,          // the character after the match is " "; a match that ends the text fails
    NextIsOpenBracket,    // the character after the match is "("; a match that ends the text fails
    BlankBeforeNoBlankOrCrAfter, // slash modifiers; a slash that starts the text is always taken
};

// How much text around a match takes the colour.
enum class PassKind : unsigned char {
    KeywordOnly,
    KeywordAndNextCharacter,
    KeywordAndNextWord, // keyword, the character after it, then up to the next blank (over line ends)
    KeywordAndBracket,  // keyword, and the next ")" alone
    PortStatement,      // up to and with the next "S" in the first colour, the rest of that line in the second
    KeywordToLineEnd,
};

// The colour settings of the scheme a row can name. Black is what colour removal leaves.
enum class ColourSetting : unsigned char {
    Black,
    BTNColour,
    SlashColour,
    RAWColour,
    MiscellaneousColour,
    RemStatements,
    SameAsHead, // second colour of a row that has only one
};
constexpr int ColourSettingCount = 6;

// What the progress bar does around a pass.
enum class ProgressScale : unsigned char {
    Unchanged,
    Steps,      // Min 0, Max 15, Value 0
    TextLength, // Min 0, Max text length + 1, Value 0
};
struct PassProgress {
    ProgressScale before = ProgressScale::Unchanged;
    bool perMatch = false; // Value = match position + 1 after each search that finds something
    int after = -1;        // Value after the pass; -1 leaves it
};

struct PassRow {
    QStringView keyword;
    int findOptions;
    Acceptance accept;
    PassKind kind;
    ColourSetting colour;
    const char *status;    // shown before the pass; nullptr keeps the text already shown
    PassProgress progress;
    // PortStatement: the rest of the line. KeywordAndNextWord: the word after the keyword's next character.
    ColourSetting secondColour = ColourSetting::SameAsHead;
    // KeywordAndNextWord: the following word is coloured even when the keyword's test fails.
    bool secondAlways = false;
};

std::span<const PassRow> joystickPasses();
std::span<const PassRow> macroPasses();
std::span<const PassRow> templatePasses();

} // namespace colouring
