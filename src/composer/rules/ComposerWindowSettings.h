// The Composer's own keys of [Miscellaneous]: how they are read (options keep their low 16 bits),
// written (in order, CompTabsAddCr with a leading blank) and the position's off-screen fallback.
#pragma once
#include "platform/ProfileFile.h"

#include <QList>
#include <Qt>

#include <optional>

namespace ComposerWindowSettings {

// What the settings write takes from the window.
struct Values {
    int NumberOfBlanks = 5;
    int DefaultRPTvalue = 2;
    int DefaultDLYvalue = 60;
    int AlwaysInsert = 0;
    int COMPaddCR = 0;
    int CompTabsAddCr = 1;
    int COMPreturnFocus = 1;
    int COMPMacrosTickedCopy = 0;
};

struct Position {
    double top = 10;  // twips
    double left = 10;
};

// A stored or current position with each coordinate off the screen (below 0, or beyond the
// screen's height or width in twips) replaced by 10.
Position onScreen(Position p, double screenHeightTwips, double screenWidthTwips);

// A number read for an option: the low 16 bits of what was stored, as a signed value.
int low16(int stored);

// The state a check box shows for a stored value: unchecked, checked, greyed for 0, 1, 2;
// nullopt for any other value (the box stays as it was, the variable keeps the value).
std::optional<Qt::CheckState> checkStateFor(int value);

// The keys in the order they are written; the position only when given (not while minimised),
// already held on the screen.
QList<ProfileFile::Entry> writePlan(const Values &values, std::optional<Position> position);

// A twips coordinate as written: a whole number unless it has a fraction.
QString twipsText(double twips);

}
