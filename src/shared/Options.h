// The editor's option set: the live copy of the [FileLocations], [Miscellaneous] and [Apps]
// options, one member per key, named after the key. GetOptions reads it at start-up and
// SaveOptions writes it back (settings/Settings.h); defaults are the read defaults.
//
// Keys of the option set kept in other themes of AppState: JoyName, ThrottleName and RudderName
// in `hardware`, JoystickExtension and MacroExtension in `extensions`, ApplyColoursOnFileOpen in
// `colours`. Integers are not cut to 16 bits and text is not cut to 99 characters.
#pragma once
#include <QString>

struct Options {
    // [FileLocations]
    QString B50LoadPath;      // the loader program
    QString ProgramFilesPath; // folder of joystick and macro files, ending in "/"; empty: none set
    int ShowTips = 1;         // written only by the tip of the day, never by SaveOptions
    int FirstTimeUsed = 1;
    QString CandCCPath;       // start file of the Control Centre

    // [Miscellaneous], the option set
    int AutoSaveEnabled = 0;
    int AutoSaveTime = 10;
    int CreateBackup = 1;
    int GradientEffect = 1;
    int OpenBothOnToolbar = 1;
    int SaveBothOnToolbar = 0;
    int AddCRtoREM = 1;
    int CompOnTop = 1;
    int TarvoOnTop = 1;
    int AllowAggressiveFocus = 0;
    int MacroFrameWidth = 185;
    int HighlightLineOnUndo = 0;
    int HighlightDefinitions = 0;
    int CheckIdentifyOK = 1;
    int FlatToolbar = 1;
    int CanWrapToolbar = 0;
    int DefaultDLYvalue = 60;
    int ComposerImages = 0;
    int UndoMax = 50;
    int UndoClearOnSave = 0;
    int CompTabsAddCr = 1;
    QString ValidUser = QStringLiteral("User unknown");

    // [Apps]
    QString ImageFilePath;
    QString TextFilePath;

    // [Miscellaneous] keys of single windows: each window reads them when it loads and writes
    // them itself (GetOptions and SaveOptions leave them alone). Defaults are the read defaults.
    QString MumTopAtStartup = QStringLiteral("0");      // twips, read as text
    QString MumLeftAtStartup = QStringLiteral("0");
    QString MumWidthAtStartup = QStringLiteral("13320");
    QString MumHeightAtStartup = QStringLiteral("8895");
    int MumWindowstate = 2;
    int OpenSingleFileOnly = 1; // -1/0 as written; the read default is 1
    int NumberOfBlanks = 5;
    int DefaultRPTvalue = 2;
    int AlwaysInsert = 0;
    int COMPaddCR = 0;
    int COMPreturnFocus = 1;
    int COMPMacrosTickedCopy = 0;
    int ComposerTop = 10;
    int ComposerLeft = 10;
    int TarvoTop = -1;  // -1: not stored; Tarvo centres itself
    int TarvoLeft = -1;
    int AddTarvoCR = 0;
};
