// The tip of the day's file and its random pick, and where the About box finds the system
// information tool: plain rules without windows.
#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace TipRules {
// The lines of the tips file in order, one tip each, empty lines included (a last line end ends the
// last tip, it makes no tip of its own). False when the path is empty or the file is missing, not a
// regular file or cannot be read; the lines are then empty.
bool loadTipLines(const QString &path, QStringList *lines);
// The tip number for a random r from 0 up to 1: the integer part of count * r + 1, so every tip from
// 1 to count is as likely; 0 when there are no tips.
int pickTip(int count, double r);
}

namespace SysInfoRules {
// Reads a string value of the system's registry; nullopt when there is none.
using KeyLookup = std::function<std::optional<QString>(const QString &root, const QString &key, const QString &value)>;
// The program the About box's "System Info" button starts: the "PATH" value of the tool's own key,
// else "MSINFO32.EXE" in the folder of the shared tools' key when that file exists; nullopt for none.
std::optional<QString> sysInfoProgram(const KeyLookup &lookup, const std::function<bool(const QString &)> &fileExists);
}
