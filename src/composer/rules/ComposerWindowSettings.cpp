#include "composer/rules/ComposerWindowSettings.h"

#include "settings/Settings.h"

#include <cmath>

namespace ComposerWindowSettings {
namespace {
const QString Misc = QStringLiteral("Miscellaneous");

ProfileFile::Entry plain(const char *key, int value)
{
    return {Misc, QString::fromLatin1(key), Settings::formatNumber(value, NumberForm::Plain)};
}
}

Position onScreen(Position p, double screenHeightTwips, double screenWidthTwips)
{
    if (p.top < 0 || p.top > screenHeightTwips)
        p.top = 10;
    if (p.left < 0 || p.left > screenWidthTwips)
        p.left = 10;
    return p;
}

int low16(int stored)
{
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
    if (twips == std::floor(twips))
        return QString::number(qint64(twips));
    return QString::number(twips, 'g', 9);
}

QList<ProfileFile::Entry> writePlan(const Values &v, std::optional<Position> position)
{
    QList<ProfileFile::Entry> plan{
        plain("NumberOfBlanks", v.NumberOfBlanks),
        plain("DefaultRPTvalue", v.DefaultRPTvalue),
        plain("DefaultDLYvalue", v.DefaultDLYvalue),
        plain("AlwaysInsert", v.AlwaysInsert),
        plain("COMPaddCR", v.COMPaddCR),
        {Misc, QStringLiteral("CompTabsAddCr"), Settings::formatNumber(v.CompTabsAddCr, NumberForm::Spaced)},
        plain("COMPreturnFocus", v.COMPreturnFocus),
        plain("COMPMacrosTickedCopy", v.COMPMacrosTickedCopy),
    };
    if (position) {
        plan.append({Misc, QStringLiteral("ComposerTop"), twipsText(position->top)});
        plan.append({Misc, QStringLiteral("ComposerLeft"), twipsText(position->left)});
    }
    return plan;
}

}
