#pragma once

#include "base/storageresult.h"
#include "storage/recordarchive.h"
#include "storage/recordfile.h"

#include <QString>

// One archive of records of one kind at one place, one action per call (opened, used, closed).
template <class Record, QString (*Path)()> struct TypedArchive
{
    using RecordType = Record;

    static QString path() { return Path(); }

    static StorageResult<qint64> count() { return RecordArchive::countRecords(path(), Record::Size); }

    static StorageResult<Record> read(qint64 number)
    {
        const StorageResult<QByteArray> raw = RecordArchive::readRecord(path(), Record::Size, number);
        if (!raw)
            return raw.status();
        return Record::decode(raw.value());
    }

    // Appends the record; its 1-based number.
    static StorageResult<qint64> append(const Record &record)
    {
        return RecordArchive::appendRecord(path(), Record::Size, record.encode());
    }

    static StorageStatus update(qint64 number, const Record &record)
    {
        return RecordArchive::updateRecord(path(), Record::Size, number, record.encode());
    }

    // Opens the archive, creating it empty when missing, and closes it.
    static StorageStatus touch()
    {
        RecordFile file;
        return logFailure("open", path(), file.openOrCreate(path(), Record::Size));
    }
};
