// libFuzzer target for the RTF reader: any input must be read without crashing, hanging or growing
// without bound, and what the reader gives must survive a write and a second read unchanged.
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZARN_TESTS=OFF -DZARN_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_RtfReaderFuzz
//   build-fuzz/bin/fuzz_RtfReaderFuzz -max_len=65536 -timeout=10
#include "platform/Rtf.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const StyledText read = Rtf::read(input);
    if (read.length() > 2 * qsizetype(size) + 2)
        abort(); // output must stay in proportion to the input
    if (Rtf::read(Rtf::write(read)) != read)
        abort();
    return 0;
}
