#pragma once

#include "exchange/imported.h"
#include "storage/contactrecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Contacts as vCards. A card carries the contact in the properties every address book shows (name,
// telephones, e-mail and PEC, address, birthday, occupation, notes) and its other fields in X-ORVELLA-
// properties, so a file written here and read back gives the same contact. The payment card, its expiry,
// the IBAN and the attachments never go into a card, and are never taken from one.
namespace ContactCards {

enum class Version { V3, V4 };

// Whether a field travels in a card at all.
bool travels(ContactRecord::Field field);

// The card of one contact. A card number or an IBAN typed in a free field is left out (PaymentData);
// `*omitted` tells whether one was.
QByteArray card(const ContactRecord &record, const QString &uid, Version version, bool *omitted = nullptr);

using ReadContact = Imported<ContactRecord>;

// Every card of the file in `bytes` (vCard 2.1, 3.0 or 4.0). False, with the reason, when it holds none.
bool read(const QByteArray &bytes, QList<ReadContact> *contacts, QString *problem);

} // namespace ContactCards
