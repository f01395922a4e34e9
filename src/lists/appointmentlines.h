#pragma once

#include "base/storageresult.h"
#include "lists/linescan.h"
#include "lists/linewriter.h"
#include "lists/packedlines.h"
#include "storage/appointmentrecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The rules by which appointments are listed: their chronological code, whether they are imminent or in
// a status list, and the fixed-column lines of the lists.
namespace AppointmentLines {

// Year, month and day of Data, then Ore and Minuti: 12 digits for a well-formed record.
QString appointmentCode(const AppointmentRecord &record);
// The same written into a line being built.
void writeAppointmentCode(const AppointmentRecord &record, LineWriter &line);

// A whole number with an optional sign; nullopt otherwise.
std::optional<int> readWholeNumber(QStringView text);

// Date minus warning days on or before today, and the done flag exactly "No". nullopt when the date or
// the warning days cannot be read: such a record is skipped, not allowed to hide the rest.
std::optional<bool> isImminent(const AppointmentRecord &record, const QDate &today);

enum class Status { ToDo, Overdue, Done };
// The selection of the three status lists; nullopt for an overdue check on an unreadable date.
std::optional<bool> inStatus(Status status, const AppointmentRecord &record, const QDate &today);

QString agendaLine(const AppointmentRecord &record);
QString summaryLine(const AppointmentRecord &record);
// The same lines appended to packed lines, with no string of their own.
void appendAgendaLine(const AppointmentRecord &record, PackedLines &out);
void appendSummaryLine(const AppointmentRecord &record, PackedLines &out);

// Makes the list lines of one raw record: decodes what it needs into `scratch` and appends to `out`.
// It runs on two threads at once, so it may read shared data but change nothing shared.
using LineMaker = LineScan::LineMaker<AppointmentRecord>;

// The lines of every record of an archive, in file order (see LineScan::collect). On a failure, the
// lines of the records read before it are kept.
StorageStatus collectLines(const QString &archive, const LineMaker &make, PackedLines *lines);

// The imminent appointments of the appointment archive in `folder` on `today`, as the agenda lists them:
// its lines, in its order. An appointment whose date or warning days cannot be read is left out, so it
// cannot hide those stored after it. The agenda, its export and the reminders all ask this.
StorageStatus imminent(const QString &folder, const QDate &today, PackedLines *lines);

// Every appointment of the archive in `folder` whose summary line is wanted, in file order; records whose
// date cannot be read are skipped. `selects` runs on two threads at once: it may read shared data but
// change nothing shared. Fails when the archive could not be read (the lines read so far are kept).
// `allFields` decodes every field for the selection, not only those of the line.
StorageStatus summaryLines(const QString &folder,
                           const std::function<std::optional<bool>(const AppointmentRecord &)> &selects,
                           PackedLines *lines, bool allFields = false);

// The lines of a status list (to do, overdue, done) on `today`, in file order.
StorageStatus statusLines(const QString &folder, Status status, const QDate &today, PackedLines *lines);

// An appointment a list found: the record and its 1-based number.
using FoundAppointment = LineScan::FoundRecord<AppointmentRecord>;
using LineLookup = LineScan::RecordLookup<AppointmentRecord>;

// The appointment of the archive in `folder` whose summary line is `line` (see
// LineScan::lookupRecordLine).
LineLookup lookupSummaryLine(const QString &folder, const QString &line);

} // namespace AppointmentLines
