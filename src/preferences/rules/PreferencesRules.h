// The rules of the Preferences pages and their two small dialogs, without widgets: how a number box
// is read, the value rules of the minutes, undo and delay boxes, the joystick's extension pair, the
// colour sample, the custom applications' use rules and the list edits of the games and favourites.
#pragma once
#include "shared/ColourScheme.h"
#include "lists/FavouriteList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace PrefsRules {

// The number a box's text begins with: leading blanks skipped, an optional sign, digits, an optional
// decimal point with digits and an optional exponent. A text that begins with no number reads as 0.
// `tooLarge` is set when the number cannot be held at all (an infinite result).
double leadingNumber(const QString &text, bool *tooLarge = nullptr);

// The captions of the three hardware lists, index = stored value.
QStringList joystickNames();
QStringList throttleNames();
QStringList rudderNames();

// The minutes box after a change: what AutoSaveTime becomes, what the box must show (nullopt: leave
// it as typed), whether "Enabled" is unticked and whether the out-of-range message is shown.
struct MinutesResult {
    int autoSaveTime = 10;
    std::optional<QString> boxText;
    bool untickEnabled = false;
    bool showMessage = false;
};
MinutesResult minutesRule(const QString &text);
inline const QString MinutesMessage = QStringLiteral(
    "The value you entered isn't valid. I'm changing it to 10 minutes to prevent an error ocurring.");
// The minutes box losing the focus: "10" for a box whose number is below 1, else nullopt.
std::optional<QString> minutesOnLostFocus(const QString &text);

// UndoMax after a change of the undo box: the number rounded down, brought into 10 to 30000.
int undoRule(const QString &text);
// UndoMax read by the closing: rounded to the nearest (a half to the even one), into 10 to 30000.
int undoAtClosing(const QString &text);
// DefaultDLYvalue after a change of the delay box: rounded down; 60 for 0 or less or beyond 32767.
int delayRule(const QString &text);

// The eleven lines of the colour page's sample, each ended by CR LF.
QString sampleText();
// The seven colour names in the order the page set-up adds them, and as the sorted list shows them.
QStringList colourItems();
QStringList sortedColourItems();
// The setting of a colour name (nullptr for an unknown name).
int *colourSetting(ColourScheme &scheme, const QString &item);
// The order in which the page set-up applies the colours ("Macro Background" not among them).
QStringList colourItemsApplied();

// One stretch of the sample coloured with a Windows colour; positions count CR LF as two.
struct ColourSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    int colour = 0;
    bool operator==(const ColourSpan &) const = default;
};
// The stretches an element colours in a text (searches ignore case and word boundaries). Background
// and Macro Background colour no text.
QList<ColourSpan> colourSpans(const QString &text, const QString &item, int colour);

// A font size in points as stored: rounded to the nearest whole number, a half to the even one.
int roundedFontSize(double points);

// Whether a custom application's use box can be ticked: its name and its command are both filled.
inline bool customAppUsable(const QString &name, const QString &command)
{
    return !name.isEmpty() && !command.isEmpty();
}
// The question a ticked use box asks when its command is a control panel applet or a help file that
// lacks the Windows program in front of it. windowsFolder is where control.exe and winhlp32.exe live;
// without one (as on Linux) nothing is offered.
struct PrefixQuestion {
    QString prefix; // what "Yes" puts in front of the command
    QString text;
    QString title;
};
std::optional<PrefixQuestion> appletQuestion(const QString &command, const QString &windowsFolder);
std::optional<PrefixQuestion> helpFileQuestion(const QString &command, const QString &windowsFolder);

// A folder chosen in a browser, ending in "/".
QString withTrailingSlash(const QString &folder);
// The folder part of a path, its last "/" kept; "" for a path without one.
QString folderPart(const QString &path);
// A file dialog's filter in Qt's form from "description|patterns|..." pairs (patterns separated by
// ";"). "All files (*.*)" becomes "All files (*)" and comes first, so that it is the one preselected:
// Linux programs have no extension.
QString qtFilter(const QString &pairs);
// Text as a settings value can hold it: line breaks taken out (they would plant keys).
QString withoutLineBreaks(const QString &text);

// Renames favourite `index` (from 0). The start-up favourite follows when the renamed one was the
// only favourite of that name and was the one named to load. Returns whether it followed.
bool renameFavourite(FavouriteList &list, int index, const QString &name);

// The proposed favourite name shown by the name dialog is made by its caller; the game details
// dialog's examples are only placeholders.
inline const QString NoFavouriteName = QStringLiteral("Name?");

}
