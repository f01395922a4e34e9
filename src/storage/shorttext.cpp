/*
 * Writes and reads the length-prefixed Windows-1252 text fields of records, with characters up to
 * 32 trimmed from both ends.
 */
#include "storage/shorttext.h"

#include "base/cp1252.h"

#include <cstring>

namespace ShortText {

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

void write(char *field, int capacity, QStringView text)
{
    Q_ASSERT(capacity >= 0 && capacity <= MaxCapacity);
    const qsizetype length = Cp1252::encode(trimmed(text), field + 1, capacity);
    field[0] = char(uchar(length));
    // Zeroes the unused tail: at capacity 10, a 3-byte text gets a length byte of 3, then its
    // bytes, then 7 zero bytes.
    std::memset(field + 1 + length, 0, size_t(capacity - length));
}

QString read(const char *field, int capacity)
{
    return Cp1252::decode(storedText(field, capacity));
}

} // namespace ShortText
