/*
 * Defines the three pass tables that KeywordPasses.h declares and hands each one out as a span
 * over a file-local constexpr array. The caller runs a table's rows in order, one
 * search-and-colour pass per row, so where two rows colour the same text the later row's colour is
 * what stays. Beside the keyword tests and colours, each row carries a status text and a progress
 * entry built from the shared constants below, and these shape the bar across the whole run: the
 * bracket and BTN rows report match positions, ANT rescales to fifteen fixed steps, and Rem
 * rescales to the text length for the comment rows at the end.
 */
#include "colouring/KeywordPasses.h"

namespace colouring {
namespace {

using A = Acceptance;
using K = PassKind;
using C = ColourSetting;

// Used by the BTN, slash and bracket rows at the top of every table; none of those rows rescales,
// and no earlier row does either, so their per-match values land in whatever range the bar already
// holds.
constexpr PassProgress matches{ProgressScale::Unchanged, true, 0};       // value follows the matches, then 0
// Only the final "~" row of each table uses this, so after colouring ends the bar keeps the last
// "~" match position plus one. For example, in a 200-character text whose last "~" is at 150, the
// bar is left at 151, inside the 0 to 201 range the Rem row set just before.
constexpr PassProgress lastMatches{ProgressScale::Unchanged, true, -1};  // value follows the matches and stays
// The default entry: no rescale, no per-match values and after = -1, so the pass leaves the bar
// exactly as it found it. AND, NOT, OR, DEF and the other keep rows rely on this to sit between
// numbered steps without moving the bar.
constexpr PassProgress keep{};
// Sets a fixed value after the pass without rescaling, so each value from 2 to 15 only makes sense
// inside the 0 to 15 range that firstStep sets on the ANT row above it. The tables differ in which
// row takes a value: 12 is on PULSE in the joystick table but on SWAPTG in the macro and template
// tables.
constexpr PassProgress step(int value) { return {ProgressScale::Unchanged, false, value}; }
// Only the ANT row uses this. It resets the bar to 0..15 at value 0 before the pass and sets 1
// after it, so the rows carrying step(2) to step(15) must all come after ANT or their values would
// fall in the previous range.
constexpr PassProgress firstStep{ProgressScale::Steps, false, 1};
// Only the Rem row uses this. Before the pass the range becomes 0 to text length + 1 with value 0;
// each search that finds something sets match position + 1, and the value returns to 0 afterwards.
// For example, a Rem at position 199 in a 200-character text shows 200 out of 201.
constexpr PassProgress comments{ProgressScale::TextLength, true, 0};

// Status texts are pointers to literals shared by all three tables. A row names one only where the
// shown text should change; every row with nullptr keeps the last one, so commandStatus stays
// shown from the ANT row down to @digitalthrottle.
constexpr const char *btnStatus = "Applying colour to BTN statements ...";
constexpr const char *slashStatus = "Applying colour to / modifiers ...";
// Both the "RAW (" and "RAW(" rows show this text, so it is shown twice in a row. DLY and RPT have
// their own texts even though they are coloured with the same RAWColour setting.
constexpr const char *rawStatus = "Applying colour to RAW statements ...";
constexpr const char *dlyStatus = "Applying colour to DLY statements ...";
constexpr const char *rptStatus = "Applying colour to RPT statements ...";
constexpr const char *commandStatus = "Applying colour to USE,ANT,MDEF etc. commands ...";
// Shown by the Rem row in all three tables, and again by the "~" row in the joystick and template
// tables.
constexpr const char *remStatus = "Applying colour to Rem comments ...";
// Only the macro table's "~" row uses this text.
constexpr const char *tildeStatus = "Applying colour to ~ comments ...";

// keyword, find options, accepted when, coloured extent, colour, status before the pass, progress, second colour
constexpr PassRow joystickRows[] = {
    {u"BTN", WholeWord, A::Always, K::KeywordAndNextWord, C::BTNColour, btnStatus, matches},
    {u"/", AnyCase, A::BlankBeforeNoBlankOrCrAfter, K::KeywordAndNextCharacter, C::SlashColour, slashStatus, matches},
    {u"RAW (", AnyCase, A::Always, K::KeywordAndBracket, C::RAWColour, rawStatus, matches},
    {u"RAW(", AnyCase, A::Always, K::KeywordAndBracket, C::RAWColour, rawStatus, matches},
    {u"DLY(", AnyCase, A::Always, K::KeywordAndBracket, C::RAWColour, dlyStatus, matches},
    {u"RPT(", AnyCase, A::Always, K::KeywordAndBracket, C::RAWColour, rptStatus, matches},
    {u"ANT", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, commandStatus, firstStep},
    {u"RNG", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(2)},
    {u"USE", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(3)},
    {u"MT", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(4)},
    {u"MDEF", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(5)},
    {u"RATE", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(6)},
    {u"PortB", AnyCase, A::Always, K::PortStatement, C::MiscellaneousColour, nullptr, step(7), C::BTNColour},
    {u"JSX", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(8)},
    {u"JSY", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(9)},
    {u"RDDR", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(10)},
    {u"THR", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(11)},
    {u"SWAPTG", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"RKR UP", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"RKR DN", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"AND", WholeWordMatchCase, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"NOT", WholeWordMatchCase, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"OR", WholeWordMatchCase, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"DEF", WholeWordMatchCase, A::Always, K::KeywordAndNextWord, C::BTNColour, nullptr, keep},
    {u"F22RST", WholeWordMatchCase, A::Always, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"CMPLT", MatchCase, A::NextIsOpenBracket, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"CMPGT", MatchCase, A::NextIsOpenBracket, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"DELAY", MatchCase, A::NextIsOpenBracket, K::KeywordOnly, C::RAWColour, nullptr, keep},
    {u"PULSE", MatchCase, A::NextIsOpenBracket, K::KeywordOnly, C::RAWColour, nullptr, step(12)},
    {u"GAME1", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(13)},
    {u"GAME2", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(14)},
    {u"@digitalthrottle", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(15)},
    {u"Rem", WholeWord, A::Always, K::KeywordToLineEnd, C::RemStatements, remStatus, comments},
    {u"~", AnyCase, A::Always, K::KeywordToLineEnd, C::RemStatements, remStatus, lastMatches},
};

// The macro file has no PortB and no rocker passes, finds ANT, RNG, CMPLT and CMPGT otherwise, and steps its
// progress differently (the value 7 is never shown).
constexpr PassRow macroRows[] = {
    {u"BTN", WholeWord, A::Always, K::KeywordAndNextWord, C::BTNColour, btnStatus, matches},
    {u"/", AnyCase, A::BlankBeforeNoBlankOrCrAfter, K::KeywordAndNextCharacter, C::SlashColour, slashStatus, matches},
    {u"RAW (", AnyCase, A::Always, K::KeywordAndBracket, C::RAWColour, rawStatus, matches},
    {u"RAW(", AnyCase, A::Always, K::KeywordAndBracket, C::RAWColour, rawStatus, matches},
    {u"DLY(", AnyCase, A::Always, K::KeywordAndBracket, C::RAWColour, dlyStatus, matches},
    {u"RPT(", AnyCase, A::Always, K::KeywordAndBracket, C::RAWColour, rptStatus, matches},
    {u"ANT", WholeWordMatchCase, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, commandStatus, firstStep},
    {u"RNG", WholeWordMatchCase, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(2)},
    {u"USE", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(3)},
    {u"MT", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(4)},
    {u"MDEF", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(5)},
    {u"RATE", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(6)},
    {u"JSX", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(8)},
    {u"JSY", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(9)},
    {u"RDDR", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(10)},
    {u"THR", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(11)},
    {u"SWAPTG", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(12)},
    {u"AND", WholeWordMatchCase, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"NOT", WholeWordMatchCase, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"OR", WholeWordMatchCase, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"DEF", WholeWordMatchCase, A::Always, K::KeywordAndNextWord, C::BTNColour, nullptr, keep},
    {u"F22RST", WholeWordMatchCase, A::Always, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"CMPLT", WholeWordMatchCase, A::NextIsOpenBracket, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"CMPGT", WholeWordMatchCase, A::NextIsOpenBracket, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"DELAY", MatchCase, A::NextIsOpenBracket, K::KeywordOnly, C::RAWColour, nullptr, keep},
    {u"PULSE", MatchCase, A::NextIsOpenBracket, K::KeywordOnly, C::RAWColour, nullptr, keep},
    {u"GAME1", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(13)},
    {u"GAME2", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(14)},
    {u"@digitalthrottle", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(15)},
    {u"Rem", WholeWord, A::Always, K::KeywordToLineEnd, C::RemStatements, remStatus, comments},
    {u"~", AnyCase, A::Always, K::KeywordToLineEnd, C::RemStatements, tildeStatus, lastMatches},
};

// Template text: the joystick file's rows, except that DEF colours itself and its blank only when a blank
// follows, in another colour than the word after it, and the twelfth progress step comes after SWAPTG.
constexpr PassRow templateRows[] = {
    {u"BTN", WholeWord, A::Always, K::KeywordAndNextWord, C::BTNColour, btnStatus, matches},
    {u"/", AnyCase, A::BlankBeforeNoBlankOrCrAfter, K::KeywordAndNextCharacter, C::SlashColour, slashStatus, matches},
    {u"RAW (", AnyCase, A::Always, K::KeywordAndBracket, C::RAWColour, rawStatus, matches},
    {u"RAW(", AnyCase, A::Always, K::KeywordAndBracket, C::RAWColour, rawStatus, matches},
    {u"DLY(", AnyCase, A::Always, K::KeywordAndBracket, C::RAWColour, dlyStatus, matches},
    {u"RPT(", AnyCase, A::Always, K::KeywordAndBracket, C::RAWColour, rptStatus, matches},
    {u"ANT", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, commandStatus, firstStep},
    {u"RNG", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(2)},
    {u"USE", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(3)},
    {u"MT", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(4)},
    {u"MDEF", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(5)},
    {u"RATE", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(6)},
    {u"PortB", AnyCase, A::Always, K::PortStatement, C::MiscellaneousColour, nullptr, step(7), C::BTNColour},
    {u"JSX", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(8)},
    {u"JSY", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(9)},
    {u"RDDR", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(10)},
    {u"THR", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(11)},
    {u"SWAPTG", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(12)},
    {u"RKR UP", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"RKR DN", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"AND", WholeWordMatchCase, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"NOT", WholeWordMatchCase, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"OR", WholeWordMatchCase, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"DEF", WholeWordMatchCase, A::NextIsBlank, K::KeywordAndNextWord, C::MiscellaneousColour, nullptr, keep,
     C::BTNColour, true},
    {u"F22RST", WholeWordMatchCase, A::Always, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"CMPLT", MatchCase, A::NextIsOpenBracket, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"CMPGT", MatchCase, A::NextIsOpenBracket, K::KeywordOnly, C::MiscellaneousColour, nullptr, keep},
    {u"DELAY", MatchCase, A::NextIsOpenBracket, K::KeywordOnly, C::RAWColour, nullptr, keep},
    {u"PULSE", MatchCase, A::NextIsOpenBracket, K::KeywordOnly, C::RAWColour, nullptr, keep},
    {u"GAME1", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(13)},
    {u"GAME2", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(14)},
    {u"@digitalthrottle", WholeWord, A::NextIsBlank, K::KeywordOnly, C::MiscellaneousColour, nullptr, step(15)},
    {u"Rem", WholeWord, A::Always, K::KeywordToLineEnd, C::RemStatements, remStatus, comments},
    {u"~", AnyCase, A::Always, K::KeywordToLineEnd, C::RemStatements, remStatus, lastMatches},
};

} // namespace

// The arrays have static storage, so the returned span stays valid after the call and can be
// passed straight to colourKeywords as its passes argument. No rows are copied.
std::span<const PassRow> joystickPasses() { return joystickRows; }
std::span<const PassRow> macroPasses() { return macroRows; }
std::span<const PassRow> templatePasses() { return templateRows; }

} // namespace colouring
