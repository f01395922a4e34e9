#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstring>

// Records written by the append workers: worker and sequence number in the first 8 bytes, then a
// pattern that depends on both, so a torn or mixed record no longer matches.
namespace WorkerRecord {

inline QByteArray make(quint32 worker, quint32 sequence, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    std::memcpy(bytes.data(), &worker, 4);
    std::memcpy(bytes.data() + 4, &sequence, 4);
    for (int i = 8; i < size; ++i)
        bytes[i] = char((worker * 97 + sequence * 13 + quint32(i) * 7 + (quint32(i) >> 8)) & 0xFF);
    return bytes;
}

// False when the record is not one that make() could have produced.
inline bool parse(QByteArrayView record, quint32 *worker, quint32 *sequence)
{
    if (record.size() < 8)
        return false;
    std::memcpy(worker, record.data(), 4);
    std::memcpy(sequence, record.data() + 4, 4);
    return *worker < 1000 && *sequence < 1000000 && record == make(*worker, *sequence, int(record.size()));
}

} // namespace WorkerRecord
