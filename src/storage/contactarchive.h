#pragma once

#include "storage/contactrecord.h"
#include "storage/typedarchive.h"

QString contactArchivePath();

// The contact archive of the program folder.
struct ContactArchive : TypedArchive<ContactRecord, &contactArchivePath>
{
};
