// The appointment archive's record decoder, and the list rules that read its date, time and warning days.

#include "fuzztarget.h"
#include "lists/appointmentlines.h"
#include "recordfuzz.h"
#include "storage/appointmentrecord.h"

ORVELLA_FUZZ_TARGET(appointment_record)
{
    const QByteArrayView input = Fuzz::bytes(data, size);
    fuzzRecordDecoders<AppointmentRecord>(input);

    const QByteArray raw = input.first(qMin<qsizetype>(input.size(), AppointmentRecord::Size)).toByteArray();
    const AppointmentRecord record = AppointmentRecord::decode(raw);
    const QDate today(2024, 2, 29);
    (void)AppointmentLines::appointmentCode(record);
    const std::optional<bool> imminent = AppointmentLines::isImminent(record, today);
    for (auto status :
         {AppointmentLines::Status::ToDo, AppointmentLines::Status::Overdue, AppointmentLines::Status::Done})
        (void)AppointmentLines::inStatus(status, record, today);
    if (imminent && *imminent)
        FUZZ_CHECK(record.view(AppointmentRecord::Ottemperata) == YesNo::No);

    // The packed lines are the same lines as the single ones.
    PackedLines packed;
    AppointmentLines::appendAgendaLine(record, packed);
    AppointmentLines::appendSummaryLine(record, packed);
    FUZZ_CHECK(packed.size() == 2);
    FUZZ_CHECK(packed.at(0) == AppointmentLines::agendaLine(record));
    FUZZ_CHECK(packed.at(1) == AppointmentLines::summaryLine(record));
    (void)AppointmentLines::readWholeNumber(record.view(AppointmentRecord::Avviso));
    return 0;
}
