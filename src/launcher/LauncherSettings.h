// What the Launcher takes from Zarn.ini: the loader, the Control Centre, the games and its own
// three options. It is read anew before every opening of the menu; only the options are written.
#pragma once
#include "shared/ListEntries.h"

#include <QList>
#include <QString>

struct LauncherSettings {
    QString B50LoadPath; // the Thrustmaster loader
    QString CandCCPath;  // the Control Centre's start file; only its folder is used
    // The options as stored: -1 on, 0 off. Any value other than 0 counts as on, as the check mark
    // shows it.
    qint64 RequireMouseDown = 0;
    qint64 AlwaysDownload = 0;
    qint64 Disappear = 0;
    // The games as the editor reads them. A game's own transfer flag plays no part here: the
    // option AlwaysDownload decides the download for every game.
    QList<GameEntry> games;
};

inline bool isOptionOn(qint64 value) { return value != 0; }

// ReadLauncherSettings: returns false and changes nothing when no file exists at iniPath. Missing
// [Launcher] keys take the defaults RequireMouseDown 0, AlwaysDownload -1, Disappear 0.
bool readLauncherSettings(const QString &iniPath, LauncherSettings &settings);

// SaveLauncherOptions: writes [Launcher] RequireMouseDown, AlwaysDownload and Disappear, in this
// order and in one replace of the file, each as "-1" (on) or "0" (off).
bool saveLauncherOptions(const QString &iniPath, const LauncherSettings &settings, QString *error = nullptr);
