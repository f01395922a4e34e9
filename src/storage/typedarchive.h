#pragma once

#include "base/storageresult.h"
#include "storage/recordarchive.h"
#include "storage/recordfile.h"

#include <QDir>
#include <QList>
#include <QString>

// One archive of records of one kind in one folder, one action per call (opened, used, closed). An archive
// is a value: the folder it lives in, given when it is made, so the same code serves the program folder
// and any other one (a network folder named on a command line, a test's folder).
template <class Record> class TypedArchive
{
public:
    using RecordType = Record;

    TypedArchive(const QString &folder, const QString &fileName)
        : m_path(QDir(folder).filePath(fileName))
    {}

    const QString &path() const { return m_path; }

    StorageResult<qint64> count() const { return RecordArchive::countRecords(m_path, Record::Size); }

    StorageResult<Record> read(qint64 number) const
    {
        const StorageResult<QByteArray> raw = RecordArchive::readRecord(m_path, Record::Size, number);
        if (!raw)
            return raw.status();
        return Record::decode(raw.value());
    }

    // Appends the record; its 1-based number.
    StorageResult<qint64> append(const Record &record) const
    {
        return RecordArchive::appendRecord(m_path, Record::Size, record.encode());
    }

    // Appends the records as one batch: one lock, one sync. Returns the number of the first; on a failure
    // `*written` tells how many stand whole in the archive.
    StorageResult<qint64> appendAll(const QList<Record> &records, qint64 *written) const
    {
        QByteArray bytes;
        bytes.reserve(qsizetype(records.size()) * Record::Size);
        for (const Record &record : records)
            bytes += record.encode();
        return RecordArchive::appendRecords(m_path, Record::Size, bytes, written);
    }

    StorageStatus update(qint64 number, const Record &record) const
    {
        return RecordArchive::updateRecord(m_path, Record::Size, number, record.encode());
    }

    // Opens the archive, creating it empty when missing, and closes it.
    StorageStatus touch() const
    {
        RecordFile file;
        return logFailure("open", m_path, file.openOrCreate(m_path, Record::Size));
    }

private:
    QString m_path;
};
