#pragma once

#include "base/storageresult.h"

#include <QString>

// What the user is told when an archive cannot be used: the windows' boxes, the command line and the
// reminders say the same. Line breaks are those of the boxes ("\n\r\n\r" between paragraphs).
namespace ArchiveTexts {

// The archive cannot be opened, read or written.
QString accessError();
// Another copy kept it locked past the wait.
QString busy();
// A journal this user cannot remove names the record being saved.
QString staleJournal();
// The text for a failure of that kind.
QString forFailure(StorageError error);
// The same with plain line breaks, for a terminal.
QString forTerminal(const QString &text);

} // namespace ArchiveTexts
