// Flags and answers that dialogs leave behind for the window that opened them.
#pragma once
#include "shared/ListEntries.h"

#include <QString>

struct DialogResults {
    int PreferencesTab = 0;         // the page Preferences opens on
    int FontWasChanged = 0;         // 1: Preferences changed the editor font
    int TemplateFontWasChanged = 0; // 1: Preferences changed the template editor's font
    int IsHardwareChanged = 0;      // 1: Preferences changed the hardware
    QString DialogText;             // the heading or Rem dialog's text; "" when cancelled
    int IsGameAdded = 0;            // 1: the game dialog was closed with OK
    GameEntry GameToAdd;            // the game the game dialog filled, or the game being started
    QString FavNameToAdd;           // the favourite name dialog's name; "" when nothing is to be added
};
