// Flags and answers that dialogs leave behind for the window that opened them.
#pragma once

struct DialogResults {
    int PreferencesTab = 0;         // the page Preferences opens on
    int FontWasChanged = 0;         // 1: Preferences changed the editor font
    int TemplateFontWasChanged = 0; // 1: Preferences changed the template editor's font
    int IsHardwareChanged = 0;      // 1: Preferences changed the hardware
};
