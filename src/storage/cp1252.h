#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the code page of the archives. One byte per character; a character the code page
// lacks is written as '?', one per code point. The five unassigned bytes (0x81 0x8D 0x8F 0x90 0x9D)
// decode to the C1 controls of the same value and encode back to themselves.
namespace Cp1252 {

char16_t toUnicode(uchar byte);

// Encodes at most maxBytes characters of text into out; returns how many bytes were written.
qsizetype encode(QStringView text, char *out, qsizetype maxBytes);
QByteArray encode(QStringView text);

QString decode(QByteArrayView bytes);
// Decodes into out, which has room for bytes.size() characters.
void decodeInto(QByteArrayView bytes, char16_t *out);

// Like decodeInto(), but works in whole blocks of BlockSize: it may read up to BlockSize - 1
// bytes past the text and write as many characters past its end. Scans use it inside a record,
// where those bytes exist, into a string with room to spare; it saves most of the branches
// that texts of varying length cost.
constexpr qsizetype BlockSize = 16;
void decodeBlocksInto(const char *bytes, qsizetype size, char16_t *out);

} // namespace Cp1252
