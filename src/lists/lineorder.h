#pragma once

#include "lists/packedlines.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The order of the sorted lists: by character, with only A-Z folded to a-z (accented letters keep their
// case), equal lines in the order they came. The lists of a big archive hold a hundred thousand lines,
// so the order is worked out on keys of eight folded characters kept beside each line, ties settled from
// where the lines differ, on two threads for long lists.
namespace LineOrder {

// The positions of the lines in sorted order. The views must stay valid while this runs.
std::vector<qsizetype> order(const std::vector<QStringView> &lines);

// The same order, found quicker for the lines of the appointment lists that begin with their appointment
// code ("ID: " and 12 digits, then "  Data: " and the date, "  Ora: " and the time, "  " and the reason:
// the agenda's and the interval summary's): lines with different codes differ first in their codes, so a
// radix sort on the codes as numbers places most of them, and lines of the same minute are ordered by the
// rest of their text, mostly by the first characters of their reason kept in the key. Lines without such
// a code make the whole list go the general way.
inline constexpr quint64 kNoCode = ~quint64(0);
inline constexpr qsizetype kCodeStart = 4; // after "ID: "
inline constexpr qsizetype kCodeEnd = kCodeStart + 12;
// Where a line's reason begins, after "  Data: ", the date, "  Ora: ", the time and "  ".
inline constexpr qsizetype kReasonStart = kCodeEnd + 32;
inline constexpr qsizetype kTieChars = 4;

// What the sort needs of a line: its code as a number (kNoCode without a 12-digit code) and, for a line
// whose date and time columns are those its code gives, the first four characters of its reason, A-Z
// folded, sixteen bits each (kNoCode otherwise).
struct CodeKey
{
    quint64 code = kNoCode;
    quint64 tie = kNoCode;
};
CodeKey codeKey(QStringView line);
// An appointment code of 12 digits as a number; kNoCode for any other text.
quint64 codeNumber(QStringView code);

// The order of lines with their keys, made while the lines were (one per line). Lines with the same code
// and no tie compare from `codeEnd` on: for lines that are the codes alone, pass their length.
std::vector<qsizetype> byCode(const PackedLines &lines, const std::vector<CodeKey> &keys,
                              qsizetype codeEnd = kCodeEnd);
// The same, the keys read from the lines.
std::vector<qsizetype> byCode(const PackedLines &lines);

} // namespace LineOrder
