#pragma once

#include "storage/contactrecord.h"

class QWidget;

// The contact card's sheet commands: the sheet of what the card shows, saved or not, in the preview
// window, on the printer, or in the program folder's Contatto.pdf.
namespace ContactSheetOutput {

// The preview window at 100 %, with print, zoom, full screen and close.
void preview(QWidget *card, const ContactRecord &record);

// The printer dialog, then the printer the user picked; a cancelled dialog prints nothing.
void print(QWidget *card, const ContactRecord &record);

// Writes Contatto.pdf, replacing the one there only once the new file is whole, and offers to open it;
// a file that cannot be written is reported, and the earlier one stays as it was.
void exportPdf(QWidget *card, const ContactRecord &record);

} // namespace ContactSheetOutput
