#include "base/cp1252.h"

#include <QtAlgorithms>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Cp1252::Detail::DecodeTable;
using Cp1252::Detail::HighTable;

char encodeOutsideLatin1(char16_t unit)
{
    for (int i = 0; i < 32; ++i) {
        if (HighTable[i] == unit)
            return char(0x80 + i);
    }
    return '?';
}

#if defined(__SSE2__)
// Decoding is most of the cost of scanning an archive, so with SSE2 (every x86-64) bytes are
// widened as Latin-1 16 or 8 at a time, and only the ones in 0x80..0x9F, where Windows-1252
// differs, go through the table.

inline void fixHighControls(const uchar *in, char16_t *out, __m128i bytes)
{
    const __m128i topBits = _mm_set1_epi8(char(0xE0));
    const __m128i highControls = _mm_set1_epi8(char(0x80));
    uint mask = uint(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(bytes, topBits), highControls)));
    for (; mask; mask &= mask - 1) {
        const int k = qCountTrailingZeroBits(mask);
        out[k] = HighTable[in[k] - 0x80];
    }
}

inline void decode16(const uchar *in, char16_t *out)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
    fixHighControls(in, out, bytes);
}

inline void decode8(const uchar *in, char16_t *out)
{
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(in));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
    // The upper half of the register is zero, which never matches.
    fixHighControls(in, out, bytes);
}
#endif

} // namespace

namespace Cp1252 {

char16_t toUnicode(uchar byte)
{
    return DecodeTable[byte];
}

qsizetype encode(QStringView text, char *out, qsizetype maxBytes)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    qsizetype written = 0;
    for (qsizetype i = 0; i < size && written < maxBytes; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            out[written++] = char(unit);
            continue;
        }
        // A surrogate pair is one character, so it becomes one '?'.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1]))
            ++i;
        out[written++] = encodeOutsideLatin1(unit);
    }
    return written;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bytes.truncate(encode(text, bytes.data(), bytes.size()));
    return bytes;
}

QString decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    QString text(bytes.size(), Qt::Uninitialized);
    decodeInto(bytes, reinterpret_cast<char16_t *>(text.data()));
    return text;
}

void decodeInto(QByteArrayView bytes, char16_t *out)
{
    const auto *in = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= size; i += 16)
        decode16(in + i, out + i);
    // The last 1..15 bytes: one or two 8-byte steps, the last one overlapping bytes already done
    // (they come out the same), so only texts shorter than 8 take the byte loop.
    while (i < size && size >= 8) {
        const qsizetype at = std::min(i, size - 8);
        decode8(in + at, out + at);
        i = at + 8;
    }
#endif
    for (; i < size; ++i)
        out[i] = DecodeTable[in[i]];
}

namespace Detail {

void fixHighBytes(const uchar *in, char16_t *out, uint mask)
{
    for (; mask; mask &= mask - 1) {
        const int k = qCountTrailingZeroBits(mask);
        out[k] = HighTable[in[k] - 0x80];
    }
}

} // namespace Detail

} // namespace Cp1252
