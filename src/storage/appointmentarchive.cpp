/*
 * Gives the path of the appointment archive file in the program folder.
 */
#include "storage/appointmentarchive.h"

#include "base/environment.h"

QString appointmentArchivePath()
{
    return ProgramFolder::file(Files::kAppointments);
}
