#pragma once

#include "lists/reportpages.h"
#include "storage/contactrecord.h"

#include <QDateTime>

// The printed contact, "Scheda informativa": one A4 page with the logo and the title, twenty-four
// captioned slots of the card's data and a foot line with the moment of printing. Preview, print and
// the PDF file fill it from what the contact card shows, saved or not.
namespace ContactSheet {

inline const QString kName = QStringLiteral("Scheda informativa");
// The PDF file of the sheet in the program folder; each export replaces it.
inline const QString kPdfFile = QStringLiteral("Contatto.pdf");

// Paper (the printer and the preview) and the PDF file differ only in the caption of the zone.
enum class Output { Paper, Pdf };

// The sheet as designed, before any fill.
Report::Template design();

// The sheet of the card `card` for `output`, printed at `moment`. Texts are set as they are and cut at
// the edge of their box.
Report::Template filled(const ContactRecord &card, Output output, const QDateTime &moment);

// The same, laid out on its page.
Report::PreparedReport prepared(const ContactRecord &card, Output output, const QDateTime &moment);

} // namespace ContactSheet
