/*
 * Implements the shared text rules on UTF-16 code units. Trimming cuts codes 0 to 32 at both ends,
 * and case changes shift only ASCII letters by 32. The folded search first finds places where the
 * needle's first unit occurs in either case, eight at a time with SSE2 where available, and only
 * there compares the rest of the needle after folding.
 */
#include "base/text.h"

#include <QVarLengthArray>
#include <QtAlgorithms>

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Text {

QString trimmed(const QString &text)
{
    const QStringView kept = trimmedView(text);
    // Returns the original string when nothing was cut, which avoids building a copy.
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

bool containsFoldedAZ(QStringView haystack, QStringView needle)
{
    const qsizetype n = needle.size();
    if (n == 0)
        return true;
    if (n > haystack.size())
        return false;
    // The needle is folded once up front, so each candidate compares against ready folded units.
    QVarLengthArray<char16_t, 256> folded(n);
    for (qsizetype k = 0; k < n; ++k)
        folded[k] = foldedAZ(needle.utf16()[k]);
    const char16_t *const text = haystack.utf16();
    const auto matchesAt = [&](qsizetype at) {
        // Starts at 1, because the first unit was already matched in either case before this is
        // called.
        for (qsizetype k = 1; k < n; ++k) {
            if (foldedAZ(text[at + k]) != folded[k])
                return false;
        }
        return true;
    };
    // A match starts with the needle's first character in either case.
    const char16_t first = folded[0];
    // Example: needle "Abc" folds its first unit to 'a', so other is 'A'; a first unit that is not
    // a letter gives other equal to first.
    const char16_t other = first >= u'a' && first <= u'z' ? char16_t(first - 32) : first;
    // Example: a haystack of 10 and a needle of 3 give last 7, so starts 0 to 7 are tried.
    const qsizetype last = haystack.size() - n; // the last place a match can start
    qsizetype at = 0;
#ifdef __SSE2__
    // Eight places at a time: most lines hold the first character nowhere, or in few places.
    const __m128i lower = _mm_set1_epi16(short(first));
    const __m128i upper = _mm_set1_epi16(short(other));
    // Runs only while all eight loaded units are possible starts, so the load stays inside the
    // haystack; with last 7 one block covers 0 to 7, and the plain loop below checks the rest.
    for (; at + 8 <= last + 1; at += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
        // Each 16-bit comparison sets two mask bits; keeping the even ones leaves one bit per
        // unit, so trailing zeros halved give the offset, e.g. bit 6 means offset 3.
        unsigned starts = unsigned(_mm_movemask_epi8(
                              _mm_or_si128(_mm_cmpeq_epi16(block, lower), _mm_cmpeq_epi16(block, upper)))) &
                          0x5555u; // one bit per character
        for (; starts != 0; starts &= starts - 1) {
            if (matchesAt(at + qsizetype(qCountTrailingZeroBits(starts)) / 2))
                return true;
        }
    }
#endif
    for (; at <= last; ++at) {
        if ((text[at] == first || text[at] == other) && matchesAt(at))
            return true;
    }
    return false;
}

bool isAsciiDigits(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int asciiDigitsValue(QStringView text)
{
    // Accumulates left to right, e.g. "042" gives 0, then 4, then 42; nine digits stay below the
    // int limit.
    int value = 0;
    for (QChar c : text)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

} // namespace Text
