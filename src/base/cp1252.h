#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtAlgorithms>

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Windows-1252, the code page of the archives. One byte per character; a character the code page
// lacks is written as '?', one per code point. The five unassigned bytes (0x81 0x8D 0x8F 0x90 0x9D)
// decode to the C1 controls of the same value and encode back to themselves.
namespace Cp1252 {

char16_t toUnicode(uchar byte);

// Encodes at most maxBytes characters of text into out; returns how many bytes were written.
qsizetype encode(QStringView text, char *out, qsizetype maxBytes);
QByteArray encode(QStringView text);

QString decode(QByteArrayView bytes);
// Decodes into out, which has room for bytes.size() characters.
void decodeInto(QByteArrayView bytes, char16_t *out);

// Like decodeInto(), but works in whole blocks of BlockSize: it may read up to BlockSize bytes
// past the text and write as many characters past its end. Scans use it inside a record, where those bytes
// exist, into a string with room to spare; it saves most of the branches that texts of varying length cost.
constexpr qsizetype BlockSize = 16;

namespace Detail {
// 0x80..0x9F; everything else is Latin-1.
inline constexpr char16_t HighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = (i >= 0x80 && i < 0xA0) ? HighTable[i - 0x80] : char16_t(i);
    return table;
}

inline constexpr std::array<char16_t, 256> DecodeTable = makeDecodeTable();

// Fixes the bytes of a block flagged in mask (bit k: byte k is in 0x80..0x9F).
void fixHighBytes(const uchar *in, char16_t *out, uint mask);
} // namespace Detail

// Decodes bytes[0..16) into out[0..16). Also reads bytes[16] and may write its decoding to
// out[16] (only when no byte of the block is in 0x80..0x9F), so out[16] must be writable.
inline void decodeBlock(const char *bytes, char16_t *out)
{
    const auto *in = reinterpret_cast<const uchar *>(bytes);
#if defined(__SSE2__)
    // Widened as Latin-1; only bytes in 0x80..0x9F, where Windows-1252 differs, need the table.
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(block, _mm_setzero_si128()));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(block, _mm_setzero_si128()));
    const __m128i top3 = _mm_and_si128(block, _mm_set1_epi8(char(0xE0)));
    uint mask = uint(_mm_movemask_epi8(_mm_cmpeq_epi8(top3, _mm_set1_epi8(char(0x80)))));
    // A block rarely holds more than one such byte. Fixing the first one, or byte 16 when there is
    // none (it decodes to what it should anyway), takes no branch whose outcome varies.
    const int first = qCountTrailingZeroBits(mask | 0x10000u);
    out[first] = Detail::DecodeTable[in[first]];
    mask &= mask - 1;
    if (Q_UNLIKELY(mask))
        Detail::fixHighBytes(in, out, mask);
#else
    for (int k = 0; k <= 16; ++k)
        out[k] = Detail::DecodeTable[in[k]];
#endif
}

inline void decodeBlocksInto(const char *bytes, qsizetype size, char16_t *out)
{
    static_assert(BlockSize == 16);
    // Characters past the text are garbage either way; they need no masking out.
    for (qsizetype i = 0; i < size; i += 16)
        decodeBlock(bytes + i, out + i);
}

} // namespace Cp1252
