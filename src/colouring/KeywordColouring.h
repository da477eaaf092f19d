// Runs a table of keyword passes over plain text (line breaks as CR LF) and returns the colours that result,
// as runs in the same positions. No widget is involved; a window applies the runs in one edit block.
#pragma once
#include "colouring/KeywordPasses.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

namespace colouring {

// A stretch of text in one colour (a Windows colour value 0x00BBGGRR). Positions count CR LF as two.
struct ColourRun {
    qsizetype start = 0;
    qsizetype length = 0;
    quint32 colour = 0;
    friend bool operator==(const ColourRun &, const ColourRun &) = default;
};

// The colour value of each setting, indexed by ColourSetting (Black first).
struct PassColours {
    std::array<quint32, ColourSettingCount> value{};
    quint32 operator[](ColourSetting s) const { return value[size_t(s)]; }
    static PassColours of(quint32 btn, quint32 slash, quint32 raw, quint32 miscellaneous, quint32 rem)
    {
        return {{0, btn, slash, raw, miscellaneous, rem}};
    }
};

// Told what the status line and the progress bar show while the passes run.
class ColouringObserver {
public:
    virtual ~ColouringObserver() = default;
    virtual void status(const QString &text) {}
    virtual void progressRange(qsizetype min, qsizetype max) {}
    virtual void progressValue(qsizetype value) {}
};

// Colours the whole text: the runs cover it from 0 to its length, neighbours differ in colour.
QList<ColourRun> colourKeywords(QStringView text, std::span<const PassRow> passes, const PassColours &colours,
                                ColouringObserver *observer = nullptr);

} // namespace colouring
