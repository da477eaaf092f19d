/*
 * Holds the Composer's settings plumbing. onScreen pulls stray coordinates back, low16 and
 * checkStateFor turn stored numbers into option values and box states, and writePlan lists the
 * entries to write, with twipsText formatting the position.
 */
#include "composer/rules/ComposerWindowSettings.h"

#include "settings/Settings.h"

#include <cmath>

namespace ComposerWindowSettings {

Position onScreen(Position p, double screenHeightTwips, double screenWidthTwips)
{
    // A top exactly at the screen's height is kept; only values beyond it or below 0 become 10.
    if (p.top < 0 || p.top > screenHeightTwips)
        p.top = 10;
    if (p.left < 0 || p.left > screenWidthTwips)
        p.left = 10;
    return p;
}

int low16(int stored)
{
    // Stored 65535 reads as -1, and 65537 reads as 1.
    return int(qint16(quint16(unsigned(stored) & 0xFFFFu)));
}

std::optional<Qt::CheckState> checkStateFor(int value)
{
    switch (value) {
    case 0: return Qt::Unchecked;
    case 1: return Qt::Checked;
    case 2: return Qt::PartiallyChecked;
    default: return std::nullopt;
    }
}

QString twipsText(double twips)
{
    // 1440.0 is written "1440"; 1440.5 is written "1440.5", with up to nine significant digits.
    if (twips == std::floor(twips))
        return QString::number(qint64(twips));
    return QString::number(twips, 'g', 9);
}

QList<ProfileFile::Entry> writePlan(const Values &v, std::optional<Position> position)
{
    using namespace SettingsKeys;
    QList<ProfileFile::Entry> plan{
        Settings::entry(NumberOfBlanks, v.NumberOfBlanks),
        Settings::entry(DefaultRPTvalue, v.DefaultRPTvalue),
        Settings::entry(ComposerDefaultDLYvalue, v.DefaultDLYvalue),
        Settings::entry(AlwaysInsert, v.AlwaysInsert),
        Settings::entry(COMPaddCR, v.COMPaddCR),
        Settings::entry(CompTabsAddCr, v.CompTabsAddCr),
        Settings::entry(COMPreturnFocus, v.COMPreturnFocus),
        Settings::entry(COMPMacrosTickedCopy, v.COMPMacrosTickedCopy),
    };
    if (position) {
        // Top follows the eight option keys, and left comes last.
        plan.append(Settings::entry(ComposerTop, twipsText(position->top)));
        plan.append(Settings::entry(ComposerLeft, twipsText(position->left)));
    }
    return plan;
}

}
