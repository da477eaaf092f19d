// The programs the Editor's Apps menu starts, without windows: Thrustmaster's Control Centre,
// TMScope and F-22 utilities in the Control Centre's folder, and the user's custom applications;
// the texts of their messages.
#pragma once
#include "platform/Process.h"

#include <QString>

namespace AppsMenu {
// The Control Centre's start file, run in its folder.
ProcessCommand controlCentre(const QString &candCCPath);

// A program of the Control Centre's folder by its file name (f22setup.exe, ...), run there. A file
// made on Windows is found in any letter case.
ProcessCommand toolInControlCentre(const QString &candCCPath, const QString &fileName);

// TMScope: tmscope.exe, else tms.exe, of the Control Centre's folder (any case), run there. False
// when neither is there; tmsPath then names the tms.exe path the message gives.
bool tmscope(const QString &candCCPath, ProcessCommand *command, QString *tmsPath);

// A custom application: its command line split into program and arguments, run in the program's
// own folder (a bare name found on PATH runs in ours).
ProcessCommand customApp(const QString &commandLine);

// The file of that name in a folder, matched without regard to case; empty when there is none.
QString fileInFolder(const QString &folder, const QString &fileName);

// "Where is it?": no Control Centre set. The F-22 utilities name their program with a word.
QString whereIsItTitle();
QString whereIsItText();
QString whereIsItText(const QString &word);
// Neither TMScope file found.
QString tmscopeMissingTitle();
QString tmscopeMissingText(const QString &tmsPath, const QString &candCCPath);

// Panel 1 of the status bar when a program of the Editor cannot start (what: "The Thrustmaster
// loader", "TMScope", ...).
QString cannotStartText(const QString &what, const QString &program, const QString &description);
}
