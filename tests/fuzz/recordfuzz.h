#pragma once

#include "fuzztarget.h"

#include <QByteArray>

// What every record decoder must hold for any bytes: the plain decode, the scan's decode into a reused
// record and the decode of some fields agree; a decoded record encodes back to bytes that decode to it
// again; and nothing reads outside the record (each record is handed over in a buffer of exactly its
// size, so AddressSanitizer sees a read past it).
template <typename Record> void fuzzRecordDecoders(QByteArrayView input)
{
    constexpr int Size = Record::Size;
    // A short input decodes as an empty record; a long one gives a second record for the reused decode.
    const QByteArray first = input.first(qMin<qsizetype>(input.size(), Size)).toByteArray();
    const QByteArray second = input.sliced(qMin<qsizetype>(input.size(), Size))
                                  .first(qMin<qsizetype>(qMax<qsizetype>(input.size() - Size, 0), Size))
                                  .toByteArray();

    Record reused;
    for (const QByteArray &raw : {first, second}) {
        const Record record = Record::decode(raw);
        Record::decodeInto(raw, reused);
        FUZZ_CHECK(reused == record);
        for (int i = 0; i < Record::FieldCount; ++i) {
            const auto field = typename Record::Field(i);
            const Record one = Record::decodeFields(raw, {field});
            FUZZ_CHECK(one.view(field) == record.view(field));
            FUZZ_CHECK(one.value(QString(Record::fieldName(field))) == record.value(field));
            const QStringView text = record.view(field);
            FUZZ_CHECK(text.size() <= Record::fieldDef(field).capacity);
            FUZZ_CHECK(text.isEmpty() || (text.front().unicode() > 32 && text.back().unicode() > 32));
        }
        const QByteArray encoded = record.encode();
        FUZZ_CHECK(encoded.size() == Size);
        FUZZ_CHECK(Record::decode(encoded) == record);
        // Well-formed bytes (lengths in range, zero padding) encode back to themselves.
        FUZZ_CHECK(Record::decode(record.encode()).encode() == encoded);
    }
}
