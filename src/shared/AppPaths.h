// The paths fixed at start-up: the settings file, the two side-copy folders and the command line.
#pragma once
#include <QString>

struct AppPaths {
    QString IniFilePath; // program folder + "Zarn.ini"
    QString RtfPath;     // program folder + "Rtf/"
    QString BackupPath;  // program folder + "Backup/"
    QString CommandLine; // the file named on the command line, taken whole
};
