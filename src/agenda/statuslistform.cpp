#include "agenda/statuslistform.h"

#include "base/environment.h"
#include "base/text.h"
#include "storage/appointmentarchive.h"
#include "storage/recordarchive.h"
#include "toolkit/listpanel.h"
#include "toolkit/widgets.h"

StatusListForm::StatusListForm(QWidget *parent, const QString &className, const QString &caption,
                               AppointmentLines::Status status, const QString &titleWords,
                               const QString &printTitle)
    : ListForm(parent, className, caption, titleWords, printTitle, MsgKind::Error)
    , m_status(status)
{
    // The status lists tell of time: their title sits between a clock and an hourglass.
    panel()->imgLogo->setPixmap(Artwork::clockAndHourglassBand(panel()->imgLogo->pixmap().size(), titleWords,
                                                               Look::kSlateGrey, Look::kDarkSlateGrey));
}

StorageStatus StatusListForm::readLines(PackedLines *lines)
{
    return AppointmentLines::statusLines(ProgramFolder::path(), m_status, Clock::today(), lines);
}

StorageStatus StatusListForm::lookUp(const QString &line)
{
    const AppointmentLines::LineLookup lookup =
        AppointmentLines::lookupSummaryLine(ProgramFolder::path(), line);
    m_found = lookup.found;
    return lookup.status;
}
