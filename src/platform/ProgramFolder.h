// The program folder: where Zarn.ini, Rtf/, Backup/, Templates/ and the shipped files live.
// It is $ZARN_HOME when set (tests use it), else the folder of the running executable.
#pragma once
#include <QString>

namespace ProgramFolder {
// Absolute path, always ending in "/".
QString path();
// path() + name.
QString file(const QString &name);
// Overrides the folder for this process (tests); an empty string restores the default.
void setOverride(const QString &folder);
}
