/*
 * Builds the contact export's rows straight from the archive's stored bytes. The archive is read
 * in chunks of whole records, each chunk becomes its own packed rows, and each part is appended
 * after the rows already gathered.
 */
#include "lists/contactexport.h"

#include "lists/linescan.h"
#include "storage/contactarchive.h"

namespace ContactExport {

StorageStatus collect(PackedRows *rows)
{
    const int columns = int(kColumns.size());
    // The widest row any contact can give, so each row reserves its room once instead of growing.
    const qsizetype maxBytes = ExportGrid::maxRowBytes<C>(kColumns);
    PackedRows made(columns);
    // Each part numbered from 1, then after the rows before it.
    const StorageStatus status = LineScan::collectParts<PackedRows>(
        ContactArchive().path(), C::Size,
        [&](const QByteArray &records, int) {
            PackedRows part(columns);
            for (qsizetype k = 0; k < records.size() / C::Size; ++k)
                ExportGrid::appendRecord<C>(part, k + 1, maxBytes, records.constData() + k * C::Size,
                                            kColumns, [](const char *, PackedRows &) {});
            return part;
        },
        [&](PackedRows &&part) { made.append(std::move(part), made.size()); });
    *rows = std::move(made);
    return status;
}

} // namespace ContactExport
