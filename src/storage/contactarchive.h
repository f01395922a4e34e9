#pragma once

#include "base/environment.h"
#include "storage/contactrecord.h"
#include "storage/typedarchive.h"

// The contact archive of a folder, by default the program folder's.
class ContactArchive : public TypedArchive<ContactRecord>
{
public:
    explicit ContactArchive(const QString &folder = ProgramFolder::path())
        : TypedArchive(folder, Files::kContacts)
    {}
};
