#include "contacts/contactarchive.h"

#include "app/environment.h"

QString contactArchivePath()
{
    return ProgramFolder::file(Files::kContacts);
}
