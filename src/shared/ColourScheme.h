// The [Colours] section: seven Windows colour values (0x00BBGGRR), the text boxes' font and the
// two colouring options. Defaults are the read defaults of GetColours, used when the file lacks
// a key.
#pragma once
#include <QString>

struct ColourScheme {
    static constexpr int DefaultColour = 16744448; // red 0, green 128, blue 255

    int BackgroundColour = DefaultColour;
    int BTNColour = DefaultColour;
    int SlashColour = DefaultColour;
    int RAWColour = DefaultColour;
    int MiscellaneousColour = DefaultColour;
    int MacroBackgroundColour = DefaultColour;
    int RemStatements = DefaultColour;

    QString TextFontName = QStringLiteral("Arial");
    int TextFontSize = 10;
    int TextFontBold = 0; // 0 regular, any other value bold (the font dialog stores -1)

    // Also a key of the option set: GetOptions reads it and SaveOptions writes it here.
    int ApplyColoursOnFileOpen = 1;
    int InsertWithColour = 1;
};
