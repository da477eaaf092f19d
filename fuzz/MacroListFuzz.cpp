// libFuzzer target for the macro-list reader: any macro file is split into items and parsed into
// headings and lists without crashing or hanging, and the result holds together: the lists hold
// every name once per definition, "All" lists them all, and every name found leads to a definition.
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZARN_TESTS=OFF -DZARN_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_MacroListFuzz
//   build-fuzz/bin/fuzz_MacroListFuzz -max_len=65536 -timeout=10
#include "documents/MacroList.h"
#include "platform/TextCodec.h"

#include <QDir>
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
    const QString text = TextCodec::decode1252(bytes);

    const QStringList items = MacroFile::splitItems(text);
    qsizetype total = 0;
    for (const QString &item : items) {
        if (item.isEmpty() || item == QStringLiteral("~"))
            abort(); // dropped items
        if (item.contains(u'\r') || item.contains(u'\n'))
            abort(); // an item never runs past its line
        total += item.size();
    }
    if (total > text.size())
        abort();

    // The reader on a real file, as the Editor uses it.
    const QString path = folder() + QStringLiteral("/fuzz.m22");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            abort();
    }
    MacroList list;
    const MacroFile::ReadResult r = list.readAndParse(path);
    if (!r.found || !r.ok)
        abort();
    if (list.items.size() != items.size())
        abort();
    if (list.headings.size() < 2 || list.headings[1] != QStringLiteral("All"))
        abort();
    if (list.lists.size() != list.headings.size() - 1)
        abort();
    qsizetype underHeadings = 0;
    for (qsizetype h = 1; h < list.lists.size(); ++h)
        underHeadings += list.lists[h].size();
    if (underHeadings > list.lists[0].size())
        abort(); // each definition is under one heading at most (none before the first)
    for (const QString &name : list.lists[0])
        if (list.definitionOf(name) < 0)
            abort();
    (void)list.summary();
    (void)list.headingBoxEntries();
    const QStringList entries = list.headingBoxEntries();
    for (const QString &entry : entries)
        (void)list.listsForHeading(entry);
    return 0;
}
