#pragma once

#include "base/storageresult.h"

#include <QString>
#include <QStringView>

// The attached files of the contacts: copies kept in the folder Documenti_Allegati of the program folder,
// each named in a contact's slot by its bare name. A name read from a record is only ever used through
// its bare name, so no record can make the program open or write a file outside that folder.
namespace Attachments {

// The folder of the attached files.
QString folder();

// The name of a file without any folder before it, whichever separator ('/' or '\') the folder used:
// "contratto.pdf" for "C:\Documenti\contratto.pdf", for "../contratto.pdf" and for "/tmp/  contratto.pdf"
// (blanks around the name are dropped, as a slot drops them). Empty when nothing is
// left that names a file ("", ".", "..", a name ending in a separator, a name holding a NUL).
QString bareName(QStringView name);

// The attached file a slot names; empty when the name has no bare name.
QString path(QStringView name);

// Which step of a copy failed.
enum class CopyFailure {
    None,
    Source, // the chosen file cannot be read (gone, not a regular file, no permission, read error)
    Folder, // the folder of the attached files cannot be created
    Copy,   // the copy cannot be written (disk full, no permission, a folder of that name)
};

struct [[nodiscard]] CopyResult
{
    CopyFailure failure = CopyFailure::None;
    StorageStatus status{};
    bool ok() const { return failure == CopyFailure::None; }
};

// Copies the file `source` into the folder as `bareName`, creating the folder when it is missing and
// replacing a file of that name. The copy is written to a temporary file in the folder, in chunks (a long
// copy reports its progress to the thread's StorageProgress), and takes the name only once it is whole:
// on any failure a file already there is left as it was. `source` may be that very file.
CopyResult copyIn(const QString &source, const QString &bareName);

} // namespace Attachments
