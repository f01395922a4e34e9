#pragma once

#include "base/storageresult.h"
#include "lists/appointmentlines.h"
#include "lists/linescan.h"
#include "toolkit/listform.h"

using FoundAppointment = AppointmentLines::FoundAppointment;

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
