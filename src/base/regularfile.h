#pragma once

#include "base/storageresult.h"

#include <QFile>
#include <QString>

// Every file the program opens by name goes through here: the password and INI file, the alert sound,
// attachments, the manual. A FIFO or a device in a file's place would block the program on open or on
// the first read, or never end; these functions never wait on one and refuse anything but a regular
// file. (The archives do the same in storage/nativefile.h.)

// Opens the existing regular file `path` into `file` (ReadOnly or ReadWrite; it is never created or
// truncated). NotFound (ENOENT) when nothing has the name; CannotOpen with EISDIR for a folder, EINVAL
// for a FIFO, a device or a socket, or the system's errno when it cannot be opened.
StorageStatus openRegularFile(QFile &file, const QString &path,
                              QIODevice::OpenMode mode = QIODevice::ReadOnly);

// Whether `path` is a regular file that can be opened for reading. For a path handed to a library that
// opens the file itself (the media player, the desktop): checked just before, so a FIFO or device put in
// its place is never handed on.
bool isReadableRegularFile(const QString &path);
