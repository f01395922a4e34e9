#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// A text field of a record: a length byte, then up to `capacity` Windows-1252 bytes, then zeros.
// Texts are kept without leading and trailing characters <= 32 (blanks and controls).
namespace ShortText {

constexpr int MaxCapacity = 250;

// Bytes a field of this capacity takes in a record.
constexpr int storedSize(int capacity)
{
    return capacity + 1;
}

// Drops every character whose code is <= 32 from both ends; unlike QString::trimmed() it keeps
// a no-break space and other Unicode blanks.
QStringView trimmed(QStringView text);

// Writes exactly storedSize(capacity) bytes at field: the trimmed text, cut at capacity.
void write(char *field, int capacity, QStringView text);

// Reads the field at `field`; a damaged length byte above capacity is taken as capacity.
QString read(const char *field, int capacity);

// The stored bytes of the field at `field`, trimmed, not yet decoded; read() decodes them.
// Only bytes <= 0x20 decode to codes <= 32, so trimming bytes equals trimming the text.
// Inline: a scan calls it for every field of every record.
inline QByteArrayView storedText(const char *field, int capacity)
{
    const int length = qMin(int(uchar(field[0])), capacity);
    const auto *bytes = reinterpret_cast<const uchar *>(field + 1);
    int begin = 0;
    int end = length;
    // One branch per loop, not taken for most texts, empty or not. The byte looked at stays
    // inside the field even when the text is empty (bytes[-1] is the length byte).
    while ((begin < end) & (bytes[qMin(begin, capacity - 1)] <= 32))
        ++begin;
    while ((end > begin) & (bytes[end - 1] <= 32))
        --end;
    return QByteArrayView(field + 1 + begin, end - begin);
}

} // namespace ShortText
