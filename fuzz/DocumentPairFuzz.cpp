// libFuzzer target for a joystick file and a macro file as the Editor reads them: the keyword
// colouring of both (and of the joystick text as a template), the pairing through the last MDEF,
// the macros the joystick file uses (F7) and the Composer's logic statements. Nothing may crash or
// hang, and each result must agree with what it stands for: runs cover the text, the MDEF name is
// the word after the last whole-word MDEF, a macro is ticked exactly when the joystick text holds
// its name as a whole word, and the logic statements are the text's "BTN X" and "DEF X" lines.
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZARN_TESTS=OFF -DZARN_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_DocumentPairFuzz
//   build-fuzz/bin/fuzz_DocumentPairFuzz -max_len=65536 -timeout=10
//
// Input: the joystick file's bytes, then after the first 0xFF 0x00 pair the macro file's bytes.
#include "colouring/KeywordColouring.h"
#include "composer/rules/LogicStatements.h"
#include "documents/DocumentPaths.h"
#include "documents/MacroList.h"
#include "documents/MacroQueries.h"
#include "platform/TextCodec.h"
#include "platform/TextSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
const QString &folder()
{
    static QTemporaryDir dir;
    static const QString path = dir.path() + u'/';
    return path;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        abort();
}

// Progress stays within the range last set; the first passes show positions in the text before
// any range is set (the caller's bar runs from 0 to the length + 1 then).
struct Watch : colouring::ColouringObserver {
    explicit Watch(qsizetype length) : max(length + 1) {}
    qsizetype min = 0, max;
    void progressRange(qsizetype from, qsizetype to) override
    {
        if (from > to)
            abort();
        min = from;
        max = to;
    }
    void progressValue(qsizetype value) override
    {
        if (value != 0 && (value < min || value > max))
            abort();
    }
};

void colour(const QString &text, std::span<const colouring::PassRow> table)
{
    Watch watch(text.size());
    const auto runs = colouring::colourKeywords(text, table, colouring::PassColours::of(1, 2, 3, 4, 5), &watch);
    qsizetype at = 0;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (runs[i].start != at || runs[i].length <= 0 || runs[i].colour > 5)
            abort();
        if (i > 0 && runs[i].colour == runs[i - 1].colour)
            abort();
        at += runs[i].length;
    }
    if (at != text.size())
        abort();
}

// The last whole-word MDEF in any case, found the plain way.
void checkMdef(const QString &text, const QString &joystickPath)
{
    qsizetype last = -1;
    for (qsizetype p = 0; (p = TextSearch::find(text, QStringLiteral("MDEF"), p, -1, TextSearch::WholeWord)) >= 0; ++p)
        last = p;
    const Documents::MdefName mdef = Documents::lastMdefName(text);
    if (last < 0) {
        if (mdef.found())
            abort();
    } else {
        const qsizetype start = std::min(last + 5, text.size());
        qsizetype stop = start;
        while (stop < text.size() && text[stop] != u'\r' && text[stop] != u'\n' && text[stop] != u' ')
            ++stop;
        if (mdef.start != start || mdef.length != stop - start || mdef.name != text.mid(start, stop - start))
            abort();
    }
    // The partner is a file of the joystick file's folder, or none.
    const QString partner = Documents::findMacroPartner(joystickPath, text);
    if (!partner.isEmpty()
        && (QFileInfo(partner).absolutePath() != QFileInfo(joystickPath).absolutePath() || !QFileInfo(partner).isFile()))
        abort();
}

void checkTicks(const QString &joystickText, const QString &macroPath)
{
    MacroList list;
    const MacroFile::ReadResult r = list.readAndParse(macroPath);
    if (!r.found || !r.ok)
        abort();
    const QList<QList<bool>> ticks = MacroQueries::usedMacroTicks(list.lists, joystickText);
    if (ticks.size() != list.lists.size())
        abort();
    for (qsizetype k = 0; k < ticks.size(); ++k) {
        if (ticks[k].size() != list.lists[k].size())
            abort();
        for (qsizetype i = 0; i < ticks[k].size(); ++i)
            if (ticks[k][i] != (TextSearch::find(joystickText, list.lists[k][i], 0, -1, TextSearch::WholeWord) >= 0))
                abort();
    }
}

void checkLogic(const QString &text)
{
    QStringList expected;
    qsizetype start = 0;
    while (start <= text.size() && expected.size() < Logic::LineCount) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString line = text.mid(start, end - start);
        if (line.startsWith(QStringLiteral("BTN X")) || line.startsWith(QStringLiteral("DEF X")))
            expected << line;
        if (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    if (Logic::collectStatements(text) != expected)
        abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = input.indexOf(QByteArray("\xFF\x00", 2));
    const QByteArray joystickBytes = split < 0 ? input : input.left(split);
    const QByteArray macroBytes = split < 0 ? QByteArray() : input.mid(split + 2);

    // The files on disk, as the Editor opens them (with two macro files for the MDEF to name).
    const QString joystickPath = folder() + QStringLiteral("pair.f22");
    const QString macroPath = folder() + QStringLiteral("pair.m22");
    writeFile(joystickPath, joystickBytes);
    writeFile(macroPath, macroBytes);
    if (!QFile::exists(folder() + QStringLiteral("Other.M22")))
        writeFile(folder() + QStringLiteral("Other.M22"), "x");
    const TextCodec::ReadResult joystick = TextCodec::readTextFile(joystickPath);
    const TextCodec::ReadResult macro = TextCodec::readTextFile(macroPath);
    if (!joystick.ok || !macro.ok)
        abort();

    colour(joystick.text, colouring::joystickPasses());
    colour(joystick.text, colouring::templatePasses());
    colour(macro.text, colouring::macroPasses());
    checkMdef(joystick.text, joystickPath);
    checkTicks(joystick.text, macroPath);
    (void)MacroQueries::hasTextToAnalyse(joystick.text, macro.text);
    checkLogic(joystick.text);
    return 0;
}
