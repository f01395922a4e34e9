#pragma once

// One fuzz target per file. Built for libFuzzer (ORVELLA_LIBFUZZER defined), a target is the program's
// LLVMFuzzerTestOneInput; built into tst_fuzz_inputs, every target registers itself by name, so the
// kept inputs (the seed corpus and every crasher found) are replayed by the normal test run.

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Fuzz {

using Entry = int (*)(const std::uint8_t *data, std::size_t size);

struct Target
{
    const char *name;
    Entry entry;
};

inline std::vector<Target> &targets()
{
    static std::vector<Target> all;
    return all;
}

struct Registration
{
    Registration(const char *name, Entry entry) { targets().push_back({name, entry}); }
};

inline QByteArrayView bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Any UTF-16 text, lone surrogates included: two bytes per code unit.
inline QString utf16(QByteArrayView bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(uchar(bytes[2 * i]) | (uchar(bytes[2 * i + 1]) << 8)));
    return text;
}

[[noreturn]] inline void fail(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

} // namespace Fuzz

// A property every input must keep; a broken one aborts, so the fuzzer keeps the input as a crasher.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            Fuzz::fail(#condition, __FILE__, __LINE__);                                                      \
    } while (false)

#ifdef ORVELLA_LIBFUZZER
#define ORVELLA_FUZZ_TARGET(name)                                                                            \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
#else
#define ORVELLA_FUZZ_TARGET(name)                                                                            \
    static int fuzz_##name(const std::uint8_t *data, std::size_t size);                                      \
    static const Fuzz::Registration registration_##name(#name, fuzz_##name);                                 \
    static int fuzz_##name(const std::uint8_t *data, std::size_t size)
#endif
