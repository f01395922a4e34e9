#pragma once

#include "agenda/packedlines.h"
#include "storage/contactrecord.h"

#include <QString>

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

} // namespace ContactLines
