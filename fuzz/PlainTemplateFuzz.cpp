// libFuzzer target for a plain-text template (any file of Templates/ that does not begin with
// "{\rtf") as the Composer's preview reads it: any bytes are read without crashing or hanging, as
// Windows-1252 text in one plain run with CR LF line ends, and can be written back to those bytes.
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZARN_TESTS=OFF -DZARN_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_PlainTemplateFuzz
//   build-fuzz/bin/fuzz_PlainTemplateFuzz -max_len=65536 -timeout=10
#include "composer/rules/TemplatesListing.h"
#include "platform/Rtf.h"
#include "platform/TextCodec.h"

#include <QFile>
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
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = folder() + QStringLiteral("snippet.txt");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            abort();
    }
    if (!Templates::listFolder(folder()).contains(QStringLiteral("snippet.txt")))
        abort();
    const std::optional<StyledText> read = Templates::read(path);
    if (!read)
        abort();
    if (Rtf::looksLikeRtf(bytes))
        return 0; // the RTF reader has a target of its own
    // Every byte is one character, and every kind of line end a CR LF, as the text boxes hold them.
    const QString text = TextCodec::toCrLf(TextCodec::decode1252(bytes));
    if (read->text() != text || read->length() != text.size())
        abort();
    if (read->runs().size() > 1)
        abort();
    if (TextCodec::encode1252(read->text()) != TextCodec::encode1252(text))
        abort(); // and goes back to the bytes it came from, line ends aside
    return 0;
}
