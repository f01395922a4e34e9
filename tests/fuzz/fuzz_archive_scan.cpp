// The archive actions over an arbitrary file: counting, the chunked scan, reading, rewriting, and an
// append over whatever fragment the file ends with.

#include "fuzztarget.h"
#include "lists/appointmentlines.h"
#include "storage/appointmentrecord.h"
#include "storage/contactrecord.h"
#include "storage/recordarchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// On a memory file system where there is one: every input writes a file and appends a record.
const QString &archivePath()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/orvella-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/orvella-fuzz-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("archive.pro"));
    return path;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

ORVELLA_FUZZ_TARGET(archive_scan)
{
    if (size < 1)
        return 0;
    // The first byte picks the record size: the two archives', or a small one so that short inputs
    // hold many records.
    const int recordSize = data[0] == 0   ? AppointmentRecord::Size
                           : data[0] == 1 ? ContactRecord::Size
                                          : data[0] % 64 + 1;
    const QByteArray content(Fuzz::bytes(data + 1, size - 1).toByteArray());
    const QString &path = archivePath();
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(content) == content.size());
    }
    const qint64 whole = content.size() / recordSize;

    const StorageResult<qint64> count = RecordArchive::countRecords(path, recordSize);
    FUZZ_CHECK(count && count.value() == whole);

    qint64 visited = 0;
    const StorageStatus scanned =
        RecordArchive::scan(path, recordSize, [&](qint64 index, QByteArrayView record) {
            FUZZ_CHECK(index == visited);
            FUZZ_CHECK(record == QByteArrayView(content).sliced(index * recordSize, recordSize));
            ++visited;
            return true;
        });
    FUZZ_CHECK(scanned && visited == whole);

    if (recordSize == AppointmentRecord::Size) {
        PackedLines lines;
        const StorageStatus collected = AppointmentLines::collectLines(
            path,
            [](QByteArrayView raw, AppointmentRecord &scratch, PackedLines &out) {
                AppointmentRecord::decodeInto(raw, scratch);
                AppointmentLines::appendAgendaLine(scratch, out);
            },
            &lines);
        FUZZ_CHECK(collected && lines.size() == whole);
    }

    FUZZ_CHECK(RecordArchive::readRecord(path, recordSize, 0).status().error() == StorageError::OutOfRange);
    FUZZ_CHECK(RecordArchive::readRecord(path, recordSize, whole + 1).status().error() ==
               StorageError::OutOfRange);
    if (whole > 0) {
        const StorageResult<QByteArray> last = RecordArchive::readRecord(path, recordSize, whole);
        FUZZ_CHECK(last &&
                   last.value() == QByteArrayView(content).sliced((whole - 1) * recordSize, recordSize));
    }

    // A rewrite changes its record only; an append goes right after the last whole record.
    const QByteArray record(recordSize, 'R');
    if (whole > 0) {
        FUZZ_CHECK(RecordArchive::updateRecord(path, recordSize, 1, record));
        QByteArray expected = content;
        expected.replace(0, recordSize, record);
        FUZZ_CHECK(fileBytes(path) == expected);
    }
    FUZZ_CHECK(!RecordArchive::updateRecord(path, recordSize, whole + 1, record));
    const StorageResult<qint64> appended = RecordArchive::appendRecord(path, recordSize, record);
    FUZZ_CHECK(appended && appended.value() == whole + 1);
    const QByteArray after = fileBytes(path);
    FUZZ_CHECK(after.size() == (whole + 1) * recordSize);
    FUZZ_CHECK(after.last(recordSize) == record);
    FUZZ_CHECK(after.first(whole * recordSize).sliced(recordSize * (whole > 0)) ==
               content.first(whole * recordSize).sliced(recordSize * (whole > 0)));
    return 0;
}
