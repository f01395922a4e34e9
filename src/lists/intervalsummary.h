#pragma once

#include "base/storageresult.h"
#include "lists/lineorder.h"
#include "lists/packedlines.h"
#include "lists/summaryrequest.h"
#include "rules/amount.h"
#include "storage/appointmentrecord.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The interval summary: the appointments of an interval of days that match the words asked for, one
// line each, and the exact total of their amounts.
namespace IntervalSummary {

// An appointment's line: "ID: " and its code (so the sorted list is in order of date and time), date,
// time, reason cut to 40, contact cut to 24, mobile cut to 12, and the amount as stored after "€".
QString line(const AppointmentRecord &record);
void appendLine(const AppointmentRecord &record, PackedLines &out);

// Whether the words of a filter are asked for: not empty and not only blanks.
bool isActive(const QString &words);
// How many filters of a request are asked for (0 to 2).
int activeFilters(const SummaryRequest &request);

// Whether an appointment belongs to the summary: every active filter's words, as typed with A-Z
// folded, in its field (contact or reason), and its date within the interval, both ends included.
// nullopt when its date cannot be read: such a record is skipped, not allowed to stop the listing.
std::optional<bool> selects(const SummaryRequest &request, const AppointmentRecord &record);

using LineOrder::kNoCode;
using LineKey = LineOrder::CodeKey;

struct Listing
{
    PackedLines lines; // in file order
    // Each line's sort key, read while the line was made.
    std::vector<LineKey> keys;
    Amount::Total total;
    // Listed appointments whose amount is not a number: listed with the amount as stored, left out of
    // the total.
    qint64 unreadableAmounts = 0;
};

// Lists the appointments of an archive that belong to the summary. Fails when the archive could not be
// read; what was read before the failure is kept.
[[nodiscard]] StorageStatus collect(const QString &archive, const SummaryRequest &request, Listing *listing);

// The order the list shows the lines in, the sorted lists' order (LineOrder::byCode).
std::vector<qsizetype> order(const PackedLines &lines);
// The same for a listing, whose keys were read while its lines were made.
std::vector<qsizetype> order(const Listing &listing);

// The line of a raw record and its key, as line() and keyOf() give them for the decoded record; made as
// collect() makes them.
QString lineOfRaw(QByteArrayView raw, LineKey *key = nullptr);

// The words under the list: "Dal   01/03/2024   al   31/03/2024".
QString intervalText(const SummaryRequest &request);
// What the printout adds after the list's lines: a separator, the interval and the total.
QStringList closingLines(const QString &interval, const QString &total);
// The plain box after a listing with amounts that are not numbers.
QString unreadableAmountsText(qint64 count);

} // namespace IntervalSummary
