#include "app/text.h"

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <array>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace Text {

QString trimmed(const QString &text)
{
    const QStringView kept = trimmedView(text);
    return kept.size() == text.size() ? text : kept.toString();
}

QStringView trimmedView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QString upperAZ(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return result;
}

QString lowerAZ(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return result;
}

QString padCut(const QString &text, int width)
{
    QString result = trimmed(text).left(width);
    if (result.size() < width)
        result.append(QString(width - result.size(), u' '));
    return result;
}

bool lessFoldingAZ(const QString &a, const QString &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x >= u'A' && x <= u'Z')
            x += 32;
        if (y >= u'A' && y <= u'Z')
            y += 32;
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

namespace {

// Writes the text with A-Z folded to a-z as one byte per character; false when a character is above
// U+00FF. Eight characters at a time where SSE2 is there: the lists sort many thousand lines.
bool foldLatin1(const char16_t *in, qsizetype n, char *out)
{
    qsizetype k = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i beforeA = _mm_set1_epi16(u'A' - 1);
    const __m128i afterZ = _mm_set1_epi16(u'Z' + 1);
    const __m128i caseBit = _mm_set1_epi16(32);
    for (; k + 8 <= n; k += 8) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + k));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_srli_epi16(v, 8), zero)) != 0xFFFF)
            return false;
        const __m128i upper = _mm_and_si128(_mm_cmpgt_epi16(v, beforeA), _mm_cmplt_epi16(v, afterZ));
        v = _mm_add_epi16(v, _mm_and_si128(upper, caseBit));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + k), _mm_packus_epi16(v, v));
    }
#endif
    for (; k < n; ++k) {
        const char16_t u = in[k];
        if (u > 0xFF)
            return false;
        out[k] = char(u + (char16_t(u - u'A') < 26 ? 32 : 0));
    }
    return true;
}

} // namespace

void sortFoldingAZ(QStringList &lines)
{
    // Lines of Latin-1 characters (nearly all) are compared as folded byte strings with memcmp, which
    // orders them exactly as lessFoldingAZ does; a line with any other character is compared character
    // by character. Each line's folded bytes start at its offset in one shared buffer.
    struct Entry
    {
        qsizetype offset;
        qsizetype length; // -1 for a line with a character above U+00FF
        qsizetype index;
    };
    std::vector<Entry> entries(size_t(lines.size()));
    qsizetype total = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        entries[size_t(i)] = {total, lines.at(i).size(), i};
        total += lines.at(i).size();
    }
    std::string folded(size_t(total), '\0');
    char *bytes = folded.data();
    auto fold = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            Entry &e = entries[i];
            const QString &line = lines.at(e.index);
            if (!foldLatin1(reinterpret_cast<const char16_t *>(line.utf16()), e.length, bytes + e.offset))
                e.length = -1;
        }
    };
    const auto less = [&](const Entry &a, const Entry &b) {
        if (a.length < 0 || b.length < 0)
            return lessFoldingAZ(lines.at(a.index), lines.at(b.index));
        const int order = std::memcmp(bytes + a.offset, bytes + b.offset, size_t(qMin(a.length, b.length)));
        return order != 0 ? order < 0 : a.length < b.length;
    };
    // Long lists (the agenda of a big archive) fold and sort their two halves on two threads, then merge;
    // the merge keeps equal lines in their order, so the whole stays stable.
    const std::size_t half = entries.size() / 2;
    if (entries.size() >= 20000 && std::thread::hardware_concurrency() > 1) {
        std::thread first([&] {
            fold(0, half);
            std::stable_sort(entries.begin(), entries.begin() + std::ptrdiff_t(half), less);
        });
        fold(half, entries.size());
        std::stable_sort(entries.begin() + std::ptrdiff_t(half), entries.end(), less);
        first.join();
        std::inplace_merge(entries.begin(), entries.begin() + std::ptrdiff_t(half), entries.end(), less);
    } else {
        fold(0, entries.size());
        std::stable_sort(entries.begin(), entries.end(), less);
    }
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const Entry &e : entries)
        sorted.append(lines.at(e.index));
    lines = std::move(sorted);
}

} // namespace Text
