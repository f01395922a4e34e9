#include "appointments/appointmentarchive.h"

#include "app/environment.h"
#include "storage/recordarchive.h"
#include "storage/recordfile.h"

namespace AppointmentArchive {

QString path()
{
    return ProgramFolder::file(Files::kAppointments);
}

StorageResult<qint64> count()
{
    return RecordArchive::countRecords(path(), AppointmentRecord::Size);
}

StorageResult<AppointmentRecord> read(qint64 number)
{
    const StorageResult<QByteArray> raw = RecordArchive::readRecord(path(), AppointmentRecord::Size, number);
    if (!raw)
        return raw.status();
    return AppointmentRecord::decode(raw.value());
}

StorageResult<qint64> append(const AppointmentRecord &record)
{
    return RecordArchive::appendRecord(path(), AppointmentRecord::Size, record.encode());
}

StorageStatus update(qint64 number, const AppointmentRecord &record)
{
    return RecordArchive::updateRecord(path(), AppointmentRecord::Size, number, record.encode());
}

StorageStatus touch()
{
    RecordFile file;
    return logFailure("open", path(), file.openOrCreate(path(), AppointmentRecord::Size));
}

} // namespace AppointmentArchive
