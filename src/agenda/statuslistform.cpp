#include "agenda/statuslistform.h"

#include "base/environment.h"
#include "base/text.h"
#include "storage/appointmentarchive.h"
#include "storage/recordarchive.h"
#include "toolkit/listpanel.h"
#include "toolkit/widgets.h"

namespace {
constexpr std::initializer_list<AppointmentRecord::Field> kLineFields = {
    AppointmentRecord::Data,     AppointmentRecord::Ora, AppointmentRecord::Causale,
    AppointmentRecord::Contatto, AppointmentRecord::Cel, AppointmentRecord::Ottemperata};
}

LineLookup lookupLine(const QString &line)
{
    return LineScan::lookupRecordLine<AppointmentRecord>(
        AppointmentArchive().path(), line,
        [](QByteArrayView raw, AppointmentRecord &record, QStringView wanted) {
            AppointmentRecord::decodeFieldsInto(raw, kLineFields, record);
            return Text::trimmedView(AppointmentLines::summaryLine(record)) == wanted;
        });
}

StorageStatus
collectSummaryLines(const std::function<std::optional<bool>(const AppointmentRecord &)> &selects,
                    PackedLines *lines, bool allFields)
{
    const StorageStatus status = AppointmentLines::collectLines(
        AppointmentArchive().path(),
        [&](QByteArrayView raw, AppointmentRecord &record, PackedLines &out) {
            if (allFields)
                AppointmentRecord::decodeInto(raw, record);
            else
                AppointmentRecord::decodeFieldsInto(raw, kLineFields, record);
            if (selects(record).value_or(false))
                AppointmentLines::appendSummaryLine(record, out);
        },
        lines);
    return status;
}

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
    const QDate today = Clock::today();
    const AppointmentLines::Status status = m_status;
    return collectSummaryLines(
        [&](const AppointmentRecord &r) { return AppointmentLines::inStatus(status, r, today); }, lines);
}

StorageStatus StatusListForm::lookUp(const QString &line)
{
    const LineLookup lookup = lookupLine(line);
    m_found = lookup.found;
    return lookup.status;
}
