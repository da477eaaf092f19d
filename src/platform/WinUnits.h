// Windows colour values (0x00BBGGRR, stored as decimal numbers) and twips, converted in one place.
#pragma once
#include <QColor>
#include <QPoint>

namespace WinUnits {
constexpr int TwipsPerPixel = 15; // at 96 dpi

inline QColor toQColor(long long winColour)
{
    const auto v = static_cast<unsigned long long>(winColour) & 0xFFFFFFull;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

inline long long fromQColor(const QColor &c)
{
    return (static_cast<long long>(c.blue()) << 16) | (c.green() << 8) | c.red();
}

inline int twipsToPixels(long long twips) { return int(twips / TwipsPerPixel); }
inline long long pixelsToTwips(int pixels) { return static_cast<long long>(pixels) * TwipsPerPixel; }
}
