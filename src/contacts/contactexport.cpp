#include "contacts/contactexport.h"

#include "contacts/contactarchive.h"
#include "storage/recordarchive.h"

namespace ContactExport {

StorageStatus collect(PackedRows *rows)
{
    PackedRows made(int(kColumns.size()));
    const qsizetype maxBytes = ExportGrid::maxRowBytes<C>(kColumns);
    const StorageStatus status =
        RecordArchive::scanChunks(ContactArchive::path(), C::Size, [&](qint64 first, QByteArray &chunk) {
            const qsizetype count = chunk.size() / C::Size;
            for (qsizetype k = 0; k < count; ++k)
                ExportGrid::appendRecord<C>(made, first + k + 1, maxBytes, chunk.constData() + k * C::Size,
                                            kColumns, [](const char *, PackedRows &) {});
            return true;
        });
    *rows = std::move(made);
    return status;
}

} // namespace ContactExport
