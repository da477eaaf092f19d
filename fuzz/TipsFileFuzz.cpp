// libFuzzer target for Tips.txt as the Tip of the Day reads it: any file gives its lines, one tip
// each, that joined again are the file's text (a last line end makes no tip of its own), and every
// pick lands on one of them.
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZARN_TESTS=OFF -DZARN_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_TipsFileFuzz
//   build-fuzz/bin/fuzz_TipsFileFuzz -max_len=65536 -timeout=10
#include "platform/TextCodec.h"
#include "preferences/rules/TipRules.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
const QString &folder()
{
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = folder() + QStringLiteral("/Tips.txt");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            abort();
    }
    QStringList lines{QStringLiteral("stale")};
    if (!TipRules::loadTipLines(path, &lines))
        abort();
    const QString text = TextCodec::toCrLf(TextCodec::decode1252(bytes));
    if (text.isEmpty() != lines.isEmpty())
        abort();
    for (const QString &line : lines)
        if (line.contains(u'\r') || line.contains(u'\n'))
            abort(); // a tip never spans a line end
    if (!lines.isEmpty()) {
        QString joined = lines.join(QStringLiteral("\r\n"));
        if (joined != text && joined + QStringLiteral("\r\n") != text)
            abort();
    }
    // The picks at both ends of the random range and between.
    const int count = int(lines.size());
    for (double r : {0.0, 0.5, 0.999999999, double(size % 97) / 97.0}) {
        const int tip = TipRules::pickTip(count, r);
        if (count == 0 ? tip != 0 : (tip < 1 || tip > count))
            abort();
    }
    return 0;
}
