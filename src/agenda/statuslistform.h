#pragma once

#include "base/storageresult.h"
#include "lists/appointmentlines.h"
#include "lists/linescan.h"
#include "toolkit/listform.h"

// An appointment a list window found for its opener: the record and its 1-based number.
using FoundAppointment = LineScan::FoundRecord<AppointmentRecord>;
using LineLookup = LineScan::RecordLookup<AppointmentRecord>;

// The appointment whose summary line is `line` (see LineScan::lookupRecordLine).
LineLookup lookupLine(const QString &line);

// Every appointment whose summary line is wanted, in file order; records whose date cannot be read are
// skipped. `selects` runs on two threads at once: it may read shared data but change nothing shared.
// Fails when the archive could not be read (the lines read so far are kept).
// `allFields` decodes every field for the selection, not only those of the line.
[[nodiscard]] StorageStatus
collectSummaryLines(const std::function<std::optional<bool>(const AppointmentRecord &)> &selects,
                    PackedLines *lines, bool allFields = false);

// The three status lists of the appointments: to do, overdue, done.
class StatusListForm : public ListForm
{
    Q_OBJECT
public:
    StatusListForm(QWidget *parent, const QString &className, const QString &caption,
                   AppointmentLines::Status status, const QString &titleWords, const QString &printTitle);
    // The appointment the user double-clicked, handed back to the opener once the window is accepted.
    const std::optional<FoundAppointment> &found() const { return m_found; }

protected:
    StorageStatus readLines(PackedLines *lines) override;
    StorageStatus lookUp(const QString &line) override;

private:
    AppointmentLines::Status m_status;
    std::optional<FoundAppointment> m_found;
};
