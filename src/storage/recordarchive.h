#pragma once

#include "base/storageresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <functional>

// The four things the windows do with an archive. Each opens the file (creating it empty when
// missing), takes the shared lock to read or the exclusive lock to write, and closes the file
// before returning, whatever happened. Record numbers are 1-based.
namespace RecordArchive {

// A scan reads this much per system call (a few calls per archive of thousands of records), and
// never fewer than ScanChunkMinRecords records.
constexpr qint64 ScanChunkBytes = 1024 * 1024;
constexpr qint64 ScanChunkMinRecords = 64;

// Gets each record's 0-based index and bytes; returns false to stop the scan.
using RecordVisitor = std::function<bool(qint64 index, QByteArrayView record)>;

// Visits every whole record in order, reading many records per system call. Records appended
// while the scan runs are not visited. The shared lock is held per chunk read, not while the
// visitor runs; on a failure after some records were visited the caller should drop them.
StorageStatus scan(const QString &path, int recordSize, const RecordVisitor &visit);

// The same, a chunk of whole records at a time; `first` is the 0-based index of its first record. The
// visitor may move the chunk away (to hand it to another thread) and leave another buffer in its place,
// whose capacity the next read reuses: fresh memory for every chunk costs a page fault per page.
// Returns false to stop.
using ChunkVisitor = std::function<bool(qint64 first, QByteArray &chunk)>;
StorageStatus scanChunks(const QString &path, int recordSize, const ChunkVisitor &visit);

// Whole records in the archive now.
StorageResult<qint64> countRecords(const QString &path, int recordSize);

StorageResult<QByteArray> readRecord(const QString &path, int recordSize, qint64 number);

// Rewrites record `number` in place; the other records' bytes are not touched.
StorageStatus updateRecord(const QString &path, int recordSize, qint64 number, QByteArrayView record);

// Writes the record after the last whole one (over a trailing fragment) and returns its number.
StorageResult<qint64> appendRecord(const QString &path, int recordSize, QByteArrayView record);

// Appends many records (`records` holds them one after another) under one lock with one sync, after the
// last whole record. Returns the number of the first. On a failure `*written` tells how many of them
// stand whole in the file (records of a kill or a full disk are whole or not there at all).
StorageResult<qint64> appendRecords(const QString &path, int recordSize, QByteArrayView records,
                                    qint64 *written);

} // namespace RecordArchive
