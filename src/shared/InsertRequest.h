// What a window that inserts into a document hands the Editor's insertion procedures: the text of the
// next piece and its colour. Callers fill it before each piece; only the blank rule changes the text.
#pragma once
#include <QString>

struct InsertRequest {
    QString InsertionText;
    int InsertionColour = 0; // Windows colour value 0x00BBGGRR; 0 is black
};
