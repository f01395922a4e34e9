/*
 * Gives the path of the contact archive file in the program folder.
 */
#include "storage/contactarchive.h"

#include "base/environment.h"

QString contactArchivePath()
{
    return ProgramFolder::file(Files::kContacts);
}
