#include "storage/recordjournal.h"

#include "base/nativefile.h"
#include "storage/recordfile.h"

#include <QDir>
#include <QtEndian>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

constexpr std::array<quint32, 256> crcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB8'8320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<quint32, 256> CrcTable = crcTable();

void logJournal(const char *what, const QString &path, qint64 number)
{
    qCInfo(lcStorage).noquote().nospace()
        << "journal \"" << QDir::toNativeSeparators(path) << "\" " << what << " (record " << number << ")";
}

} // namespace

namespace RecordJournal {

QString pathFor(const QString &archivePath)
{
    return archivePath + QStringLiteral("-journal");
}

quint32 crc32(QByteArrayView bytes)
{
    quint32 c = 0xFFFF'FFFFu;
    for (const char byte : bytes)
        c = CrcTable[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFF'FFFFu;
}

QByteArray encode(int recordSize, qint64 number, QByteArrayView record)
{
    QByteArray bytes(HeaderSize + record.size() + ChecksumSize, Qt::Uninitialized);
    char *out = bytes.data();
    std::memcpy(out, Magic, sizeof Magic);
    qToLittleEndian<quint32>(FormatVersion, out + 8);
    qToLittleEndian<quint32>(quint32(recordSize), out + 12);
    qToLittleEndian<quint64>(quint64(number), out + 16);
    std::memcpy(out + HeaderSize, record.data(), size_t(record.size()));
    const qsizetype body = HeaderSize + record.size();
    qToLittleEndian<quint32>(crc32(QByteArrayView(out, body)), out + body);
    return bytes;
}

StorageStatus write(const QString &archivePath, int recordSize, qint64 number, QByteArrayView record)
{
    const QString path = pathFor(archivePath);
    const QByteArray bytes = encode(recordSize, number, record);
    NativeFile file;
    bool created = false;
    if (int error = file.createTruncated(path, &created)) {
        // A journal this user may not remove (a read-only or immutable folder) takes the new rewrite in
        // its own file, so that replaying it writes what is being saved and nothing older.
        if (error != EACCES && error != EPERM)
            return {StorageError::CannotOpen, error};
        if (!NativeFile::isRegularFile(path) || file.emptyExisting(path) != 0)
            return {StorageError::CannotOpen, error};
    }
    int error = file.writeAt(0, bytes.constData(), bytes.size());
    if (!error)
        error = file.syncData();
    file.close();
    if (error) {
        // A cut journal would be thrown away by the next action anyway; leave nothing behind.
        (void)NativeFile::remove(path);
        return {StorageError::IoError, error};
    }
    if (created)
        (void)NativeFile::syncFolderOf(path);
    return {};
}

StorageStatus remove(const QString &archivePath)
{
    if (const int error = NativeFile::remove(pathFor(archivePath))) {
        qCInfo(lcStorage).noquote().nospace()
            << "journal \"" << QDir::toNativeSeparators(pathFor(archivePath))
            << "\" cannot be removed: " << qt_error_string(error);
        return {StorageError::IoError, error};
    }
    return {};
}

bool pending(const QString &archivePath)
{
    return NativeFile::isRegularFile(pathFor(archivePath));
}

namespace {

// A journal as the next action finds it: whole and naming a record of the archive (`number` > 0, with
// the record's bytes), or not (`number` 0), which names no rewrite that ever started.
struct Found
{
    qint64 number = 0;
    QByteArray record;
};

StorageResult<Found> readJournal(RecordFile &archive, const QString &path)
{
    const int recordSize = archive.recordSize();
    const qint64 expectedSize = HeaderSize + qint64(recordSize) + ChecksumSize;
    QByteArray bytes;
    {
        NativeFile file;
        if (const int error = file.openForReading(path)) {
            // Gone meanwhile (a copy without locks replayed it), or not a regular file: no rewrite in it.
            if (error == ENOENT || error == EINVAL || error == EISDIR)
                return Found{};
            return {StorageError::CannotOpen, error};
        }
        qint64 size = 0;
        if (const int error = file.size(&size))
            return {StorageError::IoError, error};
        if (size != expectedSize)
            return Found{};
        bytes.resize(size);
        qint64 done = 0;
        if (const int error = file.readAt(0, bytes.data(), size, &done))
            return {StorageError::IoError, error};
        if (done != expectedSize)
            return Found{};
    }
    const StorageResult<qint64> records = archive.count();
    if (!records)
        return records.status();
    const char *in = bytes.constData();
    const qsizetype body = expectedSize - ChecksumSize;
    const qint64 number = qint64(qFromLittleEndian<quint64>(in + 16));
    const bool whole = std::memcmp(in, Magic, sizeof Magic) == 0 &&
                       qFromLittleEndian<quint32>(in + 8) == FormatVersion &&
                       qFromLittleEndian<quint32>(in + 12) == quint32(recordSize) &&
                       qFromLittleEndian<quint32>(in + body) == crc32(QByteArrayView(in, body));
    if (!whole || number < 1 || number > records.value())
        return Found{};
    return Found{number, bytes.sliced(HeaderSize, recordSize)};
}

} // namespace

StorageStatus replay(RecordFile &archive, const QString &archivePath)
{
    const QString path = pathFor(archivePath);
    const StorageResult<Found> found = readJournal(archive, path);
    if (!found)
        return found.status();
    if (const qint64 number = found.value().number) {
        // A journal that cannot be removed is found by every action; the record already holding its bytes
        // is then left alone, not written and synced again each time.
        QByteArray current(archive.recordSize(), Qt::Uninitialized);
        if (StorageStatus status = archive.seek(number - 1); !status)
            return status;
        if (StorageStatus status = archive.read(current.data()); !status)
            return status;
        if (current != found.value().record) {
            if (StorageStatus status = archive.seek(number - 1); !status)
                return status;
            if (StorageStatus status = archive.write(found.value().record.constData()); !status)
                return status;
            logJournal("replayed", path, number);
        }
    } else {
        // Cut short by a kill, or not this archive's: the rewrite it announced never started.
        logJournal("discarded", path, 0);
    }
    // The record is whole either way. A journal that cannot be removed stays, and every later rewrite
    // either replaces its content or, when it cannot, leaves its record alone (see updateRecord).
    if (const int error = NativeFile::remove(path))
        (void)logFailure("remove journal", path, StorageStatus(StorageError::IoError, error));
    return {};
}

StorageResult<qint64> recordNamed(RecordFile &archive, const QString &archivePath)
{
    const QString path = pathFor(archivePath);
    if (!pending(archivePath))
        return qint64(0);
    const StorageResult<Found> found = readJournal(archive, path);
    if (!found)
        return found.status();
    return found.value().number;
}

} // namespace RecordJournal
