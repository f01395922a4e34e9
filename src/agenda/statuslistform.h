#pragma once

#include "agenda/appointmentlines.h"
#include "app/forms.h"

class ListPanel;

// Brings the appointment whose summary line is `line` into the appointment card; when several records
// give the same line, the last of them in the archive wins. Returns false when the archive failed.
bool lookupLineIntoCard(const QString &line);

// Every appointment whose summary line is wanted, in file order; records whose date cannot be read are
// skipped. `selects` runs on two threads at once: it may read shared data but change nothing shared.
// Returns false when the archive could not be read (the lines read so far are kept).
// `allFields` decodes every field for the selection, not only those of the line.
bool collectSummaryLines(const std::function<std::optional<bool>(const AppointmentRecord &)> &selects,
                         PackedLines *lines, bool allFields = false);

// The three status lists of the appointments: to do, overdue, done.
class StatusListForm : public ModalForm
{
    Q_OBJECT
public:
    StatusListForm(QWidget *parent, const QString &className, const QString &caption,
                   AppointmentLines::Status status, const QString &titleWords, const QString &printTitle);
    ListPanel *panel() const { return m_panel; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void lstRecordsDblClick();

    AppointmentLines::Status m_status;
    ListPanel *m_panel;
};
