#pragma once

#include <QString>
#include <QStringView>

// Payment card numbers and IBANs never leave the program in a calendar or an address book: not from their
// own fields (which are not written at all) and not from a free text where the user typed one ("Bonifico
// su IT60 X054 ..."). A run of 13 to 19 digits (blanks or dashes between groups) that passes the card
// check and belongs to a card family (3, 4, 5, 6), and a run of letters and digits that is a valid IBAN,
// are replaced by a placeholder.
namespace PaymentData {

inline const QString kOmitted = QStringLiteral("[omesso]");

// The text with every such number replaced; `*found` tells whether there was one.
QString withoutPaymentData(QStringView text, bool *found);

} // namespace PaymentData
