#include "lists/lineorder.h"

#include "base/text.h"
#include "base/timing.h"

#include <QtAlgorithms>

#include <algorithm>
#include <array>
#include <optional>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <thread>

namespace LineOrder {

namespace {

using Text::foldedAZ;

// Asks for memory a little ahead of its use. Lines of a big list lie far apart in memory: reading them
// ahead keeps the sort from waiting on each. A hint only, so compilers without it do nothing.
inline void prefetch(const void *address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    Q_UNUSED(address);
#endif
}

// Where the first n characters of a and b first differ with A-Z folded (n when they do not); eight at a
// time where SSE2 is there, since sorting a long list compares many long shared prefixes.
qsizetype mismatchFolded(const char16_t *a, const char16_t *b, qsizetype n)
{
    qsizetype k = 0;
#ifdef __SSE2__
    const __m128i beforeA = _mm_set1_epi16(u'A' - 1);
    const __m128i afterZ = _mm_set1_epi16(u'Z' + 1);
    const __m128i caseBit = _mm_set1_epi16(32);
    const auto fold = [&](__m128i v) {
        return _mm_add_epi16(
            v,
            _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi16(v, beforeA), _mm_cmplt_epi16(v, afterZ)), caseBit));
    };
    for (; k + 8 <= n; k += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + k));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + k));
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi16(fold(x), fold(y)));
        if (same != 0xFFFF)
            return k + qsizetype(qCountTrailingZeroBits(~unsigned(same))) / 2;
    }
#endif
    for (; k < n; ++k) {
        if (foldedAZ(a[k]) != foldedAZ(b[k]))
            return k;
    }
    return n;
}

struct SortEntry
{
    quint64 high; // the eight characters from the depth being sorted, folded, zero past the end
    quint64 low;
    const char16_t *text;
    qsizetype length;
    qsizetype index;
};

void keyAt(SortEntry &e, qsizetype depth)
{
    quint64 key[2] = {0, 0};
    const qsizetype n = qMin<qsizetype>(8, e.length - depth);
    for (qsizetype k = 0; k < n; ++k)
        key[k / 4] |= quint64(foldedAZ(e.text[depth + k])) << (48 - 16 * (k % 4));
    e.high = key[0];
    e.low = key[1];
}

qsizetype charsLeft(const SortEntry &e, qsizetype depth)
{
    return qMin<qsizetype>(e.length - depth, 9);
}

// The order of entries that agree (A-Z folded) on their first `depth` characters and carry their keys
// from there: by the next eight characters, kept in the entry so comparing reads no text; then by how
// many characters are left (a line ending earlier is a prefix of the others); then by position, which
// makes the unstable sort give the stable order.
struct KeyLess
{
    qsizetype depth;
    bool operator()(const SortEntry &a, const SortEntry &b) const
    {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        const qsizetype x = charsLeft(a, depth);
        const qsizetype y = charsLeft(b, depth);
        return x != y ? x < y : a.index < b.index;
    }
};

// How many entries ahead the sort asks for a line's text.
constexpr int kAhead = 8;

void sortFrom(SortEntry *begin, SortEntry *end, qsizetype depth);

// Entries sorted by KeyLess at `depth`: sorts each run of lines still equal after the eight characters
// of the key, from where its lines first differ.
void refine(SortEntry *begin, SortEntry *end, qsizetype depth)
{
    for (SortEntry *run = begin; run != end;) {
        SortEntry *next = run + 1;
        while (next != end && next->high == run->high && next->low == run->low &&
               charsLeft(*next, depth) == charsLeft(*run, depth))
            ++next;
        // Lines with fewer than nine characters left and equal keys are equal: already in position order.
        if (next - run > 1 && charsLeft(*run, depth) == 9) {
            const qsizetype from = depth + 8;
            qsizetype shared = run->length - from;
            for (SortEntry *e = run + 1; e != next && shared > 0; ++e) {
                if (next - e > kAhead)
                    prefetch(e[kAhead].text + from);
                shared = mismatchFolded(e->text + from, run->text + from, qMin(shared, e->length - from));
            }
            sortFrom(run, next, from + shared);
        }
        run = next;
    }
}

void sortFrom(SortEntry *begin, SortEntry *end, qsizetype depth)
{
    for (SortEntry *e = begin; e != end; ++e) {
        if (end - e > kAhead)
            prefetch(e[kAhead].text + depth);
        keyAt(*e, depth);
    }
    std::sort(begin, end, KeyLess{depth});
    refine(begin, end, depth);
}

} // namespace

std::vector<qsizetype> order(const std::vector<QStringView> &lines)
{
    ScopedTiming timing("sort");
    timing.setCount(qint64(lines.size()), "lines");
    std::vector<SortEntry> entries(lines.size());
    const std::size_t n = entries.size();
    if (n == 0)
        return {};
    // Every line starts with the same `common` characters (A-Z folded), so the order is decided from
    // there on.
    const QStringView first = lines.front();
    auto commonOf = [&](std::size_t from, std::size_t to) {
        qsizetype common = first.size();
        for (std::size_t i = from; i < to; ++i) {
            common = mismatchFolded(lines[i].utf16(), first.utf16(), qMin(common, lines[i].size()));
            entries[i] = {0, 0, lines[i].utf16(), lines[i].size(), qsizetype(i)};
        }
        return common;
    };
    auto keysAndSort = [&](std::size_t from, std::size_t to, qsizetype common) {
        for (std::size_t i = from; i < to; ++i)
            keyAt(entries[i], common);
        std::sort(entries.begin() + std::ptrdiff_t(from), entries.begin() + std::ptrdiff_t(to),
                  KeyLess{common});
    };
    // Long lists (the agenda of a big archive) work on two threads: each half is keyed and sorted, the
    // halves merged, then the runs of lines equal in their keys are shared out.
    if (n < 4096 || std::thread::hardware_concurrency() < 2) {
        const qsizetype common = commonOf(0, n);
        keysAndSort(0, n, common);
        refine(entries.data(), entries.data() + n, common);
    } else {
        const std::size_t half = n / 2;
        qsizetype firstCommon = 0;
        std::thread helper([&] { firstCommon = commonOf(0, half); });
        qsizetype common = commonOf(half, n);
        helper.join();
        common = qMin(common, firstCommon);
        helper = std::thread([&] { keysAndSort(0, half, common); });
        keysAndSort(half, n, common);
        helper.join();
        std::vector<SortEntry> merged(n);
        std::merge(entries.begin(), entries.begin() + std::ptrdiff_t(half),
                   entries.begin() + std::ptrdiff_t(half), entries.end(), merged.begin(), KeyLess{common});
        entries.swap(merged);
        // Split where a run of equal keys starts, so no run is refined by both threads.
        std::size_t split = half;
        while (split < n && split > 0 && entries[split].high == entries[split - 1].high &&
               entries[split].low == entries[split - 1].low &&
               charsLeft(entries[split], common) == charsLeft(entries[split - 1], common))
            ++split;
        helper = std::thread([&] { refine(entries.data(), entries.data() + split, common); });
        refine(entries.data() + split, entries.data() + n, common);
        helper.join();
    }
    std::vector<qsizetype> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = entries[i].index;
    return order;
}

namespace {

// The code at the start of a summary line as a number; nullopt when the line has no 12-digit code there.
std::optional<quint64> codeOf(QStringView line)
{
    if (line.size() < kCodeEnd)
        return std::nullopt;
    const quint64 code = codeNumber(line.sliced(kCodeStart, kCodeEnd - kCodeStart));
    return code == kNoCode ? std::nullopt : std::optional<quint64>(code);
}

// Whether the characters between the code and the reason are those the code gives: "  Data: dd/mm/yyyy
// Ora: hh:mm  ", with the code's digits (yyyymmddhhmm).
bool columnsFollowCode(QStringView line)
{
    if (line.size() < kReasonStart + kTieChars)
        return false;
    const char16_t *c = line.utf16();
    const auto code = [&](qsizetype i) { return c[kCodeStart + i]; };
    const char16_t expected[32] = {u' ',    u' ',    u'D',    u'a',    u't',     u'a',     u':',    u' ',
                                   code(6), code(7), u'/',    code(4), code(5),  u'/',     code(0), code(1),
                                   code(2), code(3), u' ',    u' ',    u'O',     u'r',     u'a',    u':',
                                   u' ',    code(8), code(9), u':',    code(10), code(11), u' ',    u' '};
    return std::equal(expected, expected + 32, c + kCodeEnd);
}

// The sorted lists' comparison (A-Z folded, a line that ends first before the longer) of lines whose
// first `from` characters are equal.
bool lessFrom(QStringView a, QStringView b, qsizetype from)
{
    const qsizetype n = qMin(a.size(), b.size()) - from;
    if (n > 0) {
        // Lines of one minute share long stretches (the date, the time, often the start of the reason).
        const qsizetype k = mismatchFolded(a.utf16() + from, b.utf16() + from, n);
        if (k < n)
            return foldedAZ(a.utf16()[from + k]) < foldedAZ(b.utf16()[from + k]);
    }
    return a.size() < b.size();
}

} // namespace

quint64 codeNumber(QStringView code)
{
    if (code.size() != kCodeEnd - kCodeStart)
        return kNoCode;
    quint64 number = 0;
    for (const QChar c : code) {
        if (c < u'0' || c > u'9')
            return kNoCode;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

CodeKey codeKey(QStringView line)
{
    CodeKey key;
    const std::optional<quint64> code = codeOf(line);
    if (!code)
        return key;
    key.code = *code;
    if (columnsFollowCode(line)) {
        key.tie = 0;
        for (qsizetype i = kReasonStart; i < kReasonStart + kTieChars; ++i)
            key.tie = (key.tie << 16) | foldedAZ(line.utf16()[i]);
    }
    return key;
}

// The order of lines whose keys are known (one per line).
std::vector<qsizetype> byCode(const PackedLines &lines, const std::vector<CodeKey> &keys, qsizetype codeEnd)
{
    ScopedTiming timing("sort by code");
    timing.setCount(lines.size(), "lines");
    const std::size_t n = std::size_t(lines.size());
    Q_ASSERT(keys.size() == n);
    struct Entry
    {
        quint64 code;
        quint64 tie;
        qsizetype index;
    };
    std::vector<Entry> entries(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (keys[i].code == kNoCode)
            return order(lines.views());
        entries[i] = {keys[i].code, keys[i].tie, qsizetype(i)};
    }
    // Lines with different codes differ first in their codes, digits of the same number: the codes
    // order them. A radix sort keeps equal codes in the order they came, a byte of the code at a time
    // (a code has at most 40 bits; a byte that is the same in every code is skipped).
    std::vector<Entry> sorted(n);
    for (int shift = 0; shift < 40; shift += 8) {
        std::array<std::size_t, 257> counts{};
        for (const Entry &e : entries)
            ++counts[((e.code >> shift) & 0xFF) + 1];
        if (std::any_of(counts.begin() + 1, counts.end(), [&](std::size_t c) { return c == n; }))
            continue;
        for (std::size_t b = 1; b < counts.size(); ++b)
            counts[b] += counts[b - 1];
        for (const Entry &e : entries)
            sorted[counts[(e.code >> shift) & 0xFF]++] = e;
        entries.swap(sorted);
    }
    // Lines with the same code (the same minute) are ordered by the rest of their text, equal ones in the
    // order they came. Short runs take an insertion sort, which needs no buffer. Where both lines' columns
    // are those of the code, they are equal up to the reason, whose first characters are in the keys.
    const auto less = [&](const Entry &a, const Entry &b) {
        if (a.tie != kNoCode && b.tie != kNoCode) {
            if (a.tie != b.tie)
                return a.tie < b.tie;
            return lessFrom(lines.at(a.index), lines.at(b.index), kReasonStart + kTieChars);
        }
        return lessFrom(lines.at(a.index), lines.at(b.index), codeEnd);
    };
    for (std::size_t run = 0; run < n;) {
        std::size_t next = run + 1;
        while (next < n && entries[next].code == entries[run].code)
            ++next;
        const auto first = entries.begin() + std::ptrdiff_t(run);
        const auto last = entries.begin() + std::ptrdiff_t(next);
        const bool columns = std::all_of(first, last, [](const Entry &e) { return e.tie != kNoCode; });
        if (next - run > 16 && columns) {
            // A long run of one minute: its reasons often start alike ("Controllo periodico numero ..."),
            // so the keys are taken where the run's lines first differ, and the lines are read again only
            // where those differ not.
            const QStringView head = lines.at(first->index);
            qsizetype common = head.size() - kReasonStart;
            for (auto e = first + 1; e != last && common > 0; ++e) {
                const QStringView line = lines.at(e->index);
                common = mismatchFolded(line.utf16() + kReasonStart, head.utf16() + kReasonStart,
                                        qMin(common, line.size() - kReasonStart));
            }
            const qsizetype from = kReasonStart + qMax<qsizetype>(common, 0);
            for (auto e = first; e != last; ++e) {
                const QStringView line = lines.at(e->index);
                e->tie = 0;
                for (qsizetype i = from; i < from + kTieChars; ++i)
                    e->tie = (e->tie << 16) | (i < line.size() ? foldedAZ(line.utf16()[i]) : 0);
            }
            std::stable_sort(first, last, [&](const Entry &a, const Entry &b) {
                if (a.tie != b.tie)
                    return a.tie < b.tie;
                return lessFrom(lines.at(a.index), lines.at(b.index), from + kTieChars);
            });
        } else {
            for (auto i = first + 1; i < last; ++i) {
                const Entry moving = *i;
                auto j = i;
                for (; j != first && less(moving, *(j - 1)); --j)
                    *j = *(j - 1);
                *j = moving;
            }
        }
        run = next;
    }
    std::vector<qsizetype> result(n);
    for (std::size_t i = 0; i < n; ++i)
        result[i] = entries[i].index;
    return result;
}

std::vector<qsizetype> byCode(const PackedLines &lines)
{
    std::vector<CodeKey> keys(std::size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        keys[std::size_t(i)] = codeKey(lines.at(i));
    return byCode(lines, keys);
}

} // namespace LineOrder
