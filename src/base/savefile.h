#pragma once

#include "base/storageresult.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Replaces a whole file atomically and durably: the bytes go to a temporary file beside it, which is
// synced and renamed over the old one only when every byte was written; then the folder is synced, so
// that the renamed entry survives a power cut. On failure the old file is left exactly as it was:
// CannotOpen when the temporary file cannot be made, IoError when a write, the sync or the rename fails.
// The file is one of its folder: a symbolic link of that name is replaced by the new file (its target is
// never written), and a name held by a folder, a FIFO, a device or a socket fails with CannotOpen.
StorageStatus saveFileAtomically(const QString &path, const QByteArray &bytes);

// The same for a file written piece by piece: `write` writes the new content into the device it is given
// (the temporary file, unbuffered: write it in large blocks) and returns how that went; its failure (or a
// stop it asked for) is handed back, and the old file is left exactly as it was.
StorageStatus saveFileAtomically(const QString &path, const std::function<StorageStatus(QIODevice &)> &write);
