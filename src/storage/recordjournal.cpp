#include "storage/recordjournal.h"

#include "app/testing.h"
#include "storage/nativefile.h"
#include "storage/recordfile.h"

#include <QDir>
#include <QtEndian>

#include <array>
#include <atomic>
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

namespace {
std::atomic<int> g_createError{0};
}

void setCreateErrorForTests(int error)
{
    g_createError = error;
}

StorageStatus write(const QString &archivePath, int recordSize, qint64 number, QByteArrayView record)
{
    const QString path = pathFor(archivePath);
    if (const int error = g_createError.load())
        return {StorageError::CannotOpen, error};
    const QByteArray bytes = encode(recordSize, number, record);
    NativeFile file;
    bool created = false;
    if (const int error = file.createTruncated(path, &created))
        return {StorageError::CannotOpen, error};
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

StorageStatus replay(RecordFile &archive, const QString &archivePath)
{
    const QString path = pathFor(archivePath);
    const int recordSize = archive.recordSize();
    const qint64 expectedSize = HeaderSize + qint64(recordSize) + ChecksumSize;
    QByteArray bytes;
    {
        NativeFile file;
        if (const int error = file.openForReading(path)) {
            // Gone meanwhile (a copy without locks replayed it), or not a regular file: no rewrite in it.
            if (error == ENOENT || error == EINVAL || error == EISDIR)
                return {};
            return {StorageError::CannotOpen, error};
        }
        qint64 size = 0;
        if (const int error = file.size(&size))
            return {StorageError::IoError, error};
        if (size == expectedSize) {
            bytes.resize(size);
            qint64 done = 0;
            if (const int error = file.readAt(0, bytes.data(), size, &done))
                return {StorageError::IoError, error};
            bytes.truncate(done);
        }
    }

    const StorageResult<qint64> records = archive.count();
    if (!records)
        return records.status();
    const char *in = bytes.constData();
    const qsizetype body = expectedSize - ChecksumSize;
    const qint64 number = bytes.size() == expectedSize ? qint64(qFromLittleEndian<quint64>(in + 16)) : 0;
    const bool whole = bytes.size() == expectedSize && std::memcmp(in, Magic, sizeof Magic) == 0 &&
                       qFromLittleEndian<quint32>(in + 8) == FormatVersion &&
                       qFromLittleEndian<quint32>(in + 12) == quint32(recordSize) &&
                       qFromLittleEndian<quint32>(in + body) == crc32(QByteArrayView(in, body));
    if (whole && number >= 1 && number <= records.value()) {
        if (StorageStatus status = archive.seek(number - 1); !status)
            return status;
        if (StorageStatus status = archive.write(in + HeaderSize); !status)
            return status;
        logJournal("replayed", path, number);
    } else {
        // Cut short by a kill, or not this archive's: the rewrite it announced never started.
        logJournal("discarded", path, number);
    }
    // The record is whole either way; a journal that cannot be removed is replayed again, to no harm.
    if (const int error = NativeFile::remove(path))
        (void)logFailure("remove journal", path, StorageStatus(StorageError::IoError, error));
    return {};
}

} // namespace RecordJournal
