#pragma once

#include "base/storageresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class RecordFile;

// The redo journal of in-place rewrites. A kill can stop the system's copy of a rewrite at a memory page
// of the file, leaving the record half new and half old; so before a record is rewritten in place, its new
// bytes go to a journal beside the archive (`<archive>-journal`), made durable, and the journal is removed
// only once the record itself is. Every archive action, under the exclusive lock, replays a journal it
// finds, so a record cut by a kill is made whole (the new version) before anyone reads it. Each rewrite
// replaces the journal, so a journal always holds the last rewrite attempted and replaying it is right
// however often it happens. A journal cut short or not fitting the archive is removed unused: its record
// was never touched.
//
// A folder may keep a journal that this user cannot remove (a read-only folder, an immutable one, a shared
// folder with the sticky bit where the journal is another user's). It is then replayed by every action, so
// no record may ever be saved in place with other bytes than the journal's: a rewrite puts its own bytes in
// that journal when it may write the file, and when it may not, it rewrites the record only when the
// journal names another record, and otherwise refuses (StaleJournal). A save that was reported is never
// undone by a replay.
//
// Layout, little-endian: the 8 bytes "ORVJRNL\0", format version (4 bytes), record size (4), record
// number (8, 1-based), the record's bytes, then the CRC-32 (IEEE, as zlib computes it) of everything
// before it (4).
namespace RecordJournal {

constexpr char Magic[8] = {'O', 'R', 'V', 'J', 'R', 'N', 'L', '\0'};
constexpr quint32 FormatVersion = 1;
constexpr int HeaderSize = 24;
constexpr int ChecksumSize = 4;

QString pathFor(const QString &archivePath);
quint32 crc32(QByteArrayView bytes);
QByteArray encode(int recordSize, qint64 number, QByteArrayView record);

// Writes the journal of rewriting record `number` with `record` in one write and syncs it (and the folder
// when the journal is new). A journal that cannot be removed is emptied and written in place. On a failure
// nothing of the journal is left, or a journal cut short, which names no rewrite.
StorageStatus write(const QString &archivePath, int recordSize, qint64 number, QByteArrayView record);
// Removes the journal once its record is in place and synced.
StorageStatus remove(const QString &archivePath);

// A journal is there (one stat). Only a regular file counts: anything else in its place holds no rewrite.
bool pending(const QString &archivePath);
// With `archive` open and exclusively locked: writes a whole journal's record in place and syncs it, then
// removes the journal; removes a journal that is cut short or does not fit the archive. Fails only when
// the journal cannot be read or its record cannot be written; the archive may then hold a cut record.
StorageStatus replay(RecordFile &archive, const QString &archivePath);

// With `archive` open and locked: the record (1-based) that a journal still there would write when
// replayed; 0 when there is none or it names no record.
StorageResult<qint64> recordNamed(RecordFile &archive, const QString &archivePath);

} // namespace RecordJournal
