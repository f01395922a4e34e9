#pragma once

#include "base/environment.h"
#include "storage/appointmentrecord.h"
#include "storage/typedarchive.h"

// The appointment archive of a folder, by default the program folder's.
class AppointmentArchive : public TypedArchive<AppointmentRecord>
{
public:
    explicit AppointmentArchive(const QString &folder = ProgramFolder::path())
        : TypedArchive(folder, Files::kAppointments)
    {}
};
