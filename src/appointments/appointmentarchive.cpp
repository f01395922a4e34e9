#include "appointments/appointmentarchive.h"

#include "app/environment.h"

QString appointmentArchivePath()
{
    return ProgramFolder::file(Files::kAppointments);
}
