#pragma once

#include "storage/appointmentrecord.h"
#include "storage/storageresult.h"

// The appointment archive of the program folder, one action per call (opened, used, closed).
namespace AppointmentArchive {

QString path();
StorageResult<qint64> count();
StorageResult<AppointmentRecord> read(qint64 number);
StorageResult<qint64> append(const AppointmentRecord &record);
StorageStatus update(qint64 number, const AppointmentRecord &record);
// Opens the archive, creating it empty when missing, and closes it.
StorageStatus touch();

} // namespace AppointmentArchive
