#pragma once

#include "storage/appointmentrecord.h"
#include "storage/typedarchive.h"

QString appointmentArchivePath();

// The appointment archive of the program folder.
struct AppointmentArchive : TypedArchive<AppointmentRecord, &appointmentArchivePath>
{
};
