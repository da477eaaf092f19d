// The entries of the editor's persistent menu lists (games, favourites, custom applications).
// The recent-file lists hold plain paths.
#pragma once
#include <QString>

// One game of the Games menu; the name is its identity, compared exactly.
struct GameEntry {
    QString name;
    QString program;       // command line that starts the game
    QString workingFolder; // folder the game starts in
    QString joystickFile;  // downloaded to the controller first when transfer is not 0
    int transfer = 0;      // 1: download the joystick file before starting the game

    bool operator==(const GameEntry &) const = default;
};

// A named pair of a joystick file and a macro file, reopened from the Favourites menu.
struct FavouriteEntry {
    QString name;
    QString joystickFile;
    QString macroFile;

    bool operator==(const FavouriteEntry &) const = default;
};

// One of the four fixed places of the Apps menu.
struct CustomAppEntry {
    QString name;    // menu caption
    QString command; // command line the item runs
    int use = 0;     // not 0: shown on the Apps menu

    bool operator==(const CustomAppEntry &) const = default;
};
