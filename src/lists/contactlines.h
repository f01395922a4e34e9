#pragma once

#include "base/storageresult.h"
#include "lists/linescan.h"
#include "lists/packedlines.h"
#include "storage/contactrecord.h"

#include <QString>

#include <functional>
#include <optional>

// The fixed-column lines by which contacts are listed: the search list and the recontact list.
namespace ContactLines {

// Name (26), preferred telephone (15), occupation (25), products (30), each cut or padded to its
// width, then the whole notes.
QString contactListLine(const ContactRecord &record);
// The same columns, ending with the whole pending issues instead of the notes.
QString recontactLine(const ContactRecord &record);
// The same lines appended to packed lines, with no string of their own.
void appendContactListLine(const ContactRecord &record, PackedLines &out);
void appendRecontactLine(const ContactRecord &record, PackedLines &out);

// A contact is to be contacted again when its flag is exactly "Sì", case included.
bool inRecontactList(const ContactRecord &record);

// Which of the two lines a list shows: the search's, ending with the notes, or the recontact list's,
// ending with the pending issues.
enum class LineKind { List, Recontact };

// Every contact of the archive that `selects` keeps, as lines of that kind, in file order, from one
// chunked scan (see LineScan::collect). `selects` runs on two threads at once: it may read shared data
// but change nothing shared. Fails when the archive could not be read; the lines read so far are kept.
[[nodiscard]] StorageStatus collectContactLines(LineKind kind,
                                                const std::function<bool(const ContactRecord &)> &selects,
                                                PackedLines *lines);
// The same, decoding only the fields of the line and those the selection reads (a mask from
// ContactRecord::fieldMask): quicker on big archives.
[[nodiscard]] StorageStatus collectContactLines(LineKind kind, quint64 selectionFields,
                                                const std::function<bool(const ContactRecord &)> &selects,
                                                PackedLines *lines);

// A contact a list found: the record and its 1-based card number.
using FoundContact = LineScan::FoundRecord<ContactRecord>;
using ContactLookup = LineScan::RecordLookup<ContactRecord>;

// The contact whose line of this kind is `line` (see LineScan::lookupRecordLine).
ContactLookup lookupContactLine(LineKind kind, const QString &line);

} // namespace ContactLines
