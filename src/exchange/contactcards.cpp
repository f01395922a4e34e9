/*
 * Turns one contact record into a vCard 3.0 or 4.0 text, and turns parsed vCards back into contact
 * records with notes on what was changed or dropped. Writing copies only the fields that travel,
 * each with payment data removed by PaymentData. It then writes the standard properties, followed
 * by every non-empty travelling field again under its X-ORVELLA- name. Reading fills fields from
 * the standard properties, lets the X-ORVELLA- properties override them, fits each field to its
 * capacity, and finally normalizes and validates the record. VCardFile supplies the line writing,
 * escaping and parsing in both directions.
 */
#include "exchange/contactcards.h"

#include "base/environment.h"
#include "base/text.h"
#include "exchange/fieldfit.h"
#include "exchange/paymentdata.h"
#include "exchange/vcardfile.h"
#include "rules/contactrules.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

#include <array>

namespace ContactCards {

namespace {

using C = ContactRecord;
const QString kPrefix = QStringLiteral("X-ORVELLA-");

// Gives the label that FieldFit puts into the change notes when it cuts a value. The table follows
// the order of ContactRecord::Field, and the static_assert stops the build when the two counts
// differ.
QString fieldLabel(C::Field field)
{
    static const char *const labels[] = {"Cognome e nome",
                                         "Data di nascita",
                                         "Comune di nascita",
                                         "Provincia di nascita",
                                         "Sesso",
                                         "Tel. preferenziale",
                                         "Indirizzo di residenza",
                                         "Provincia di residenza",
                                         "Comune di residenza",
                                         "CAP",
                                         "Modalità di pagamento",
                                         "Tel. casa",
                                         "Tel. ufficio",
                                         "Tel. cellulare",
                                         "PEC",
                                         "E-mail",
                                         "Codice fiscale",
                                         "Carta di credito",
                                         "Scadenza",
                                         "Partita IVA",
                                         "IBAN",
                                         "Estremi documento",
                                         "Occupazione",
                                         "Stato civile",
                                         "Titoli e qualifiche",
                                         "Prodotti o servizi di interesse",
                                         "Zona",
                                         "Questioni in sospeso",
                                         "Note",
                                         "Da ricontattare",
                                         "File 1",
                                         "File 2",
                                         "File 3",
                                         "Descrizione 1",
                                         "Descrizione 2",
                                         "Descrizione 3"};
    static_assert(std::size(labels) == std::size_t(C::FieldCount));
    // Indexes by the enum value directly, so the caller must pass a field below FieldCount.
    return QString::fromUtf8(labels[field]);
}

// The name of a field's own property, X-ORVELLA- and the field's name in capitals; made once.
const QString &xName(C::Field field)
{
    // The lambda runs once, on the first call, and every later call returns a reference into the
    // same array.
    static const std::array<QString, C::FieldCount> names = [] {
        std::array<QString, C::FieldCount> made;
        for (int f = 0; f < C::FieldCount; ++f)
            made[std::size_t(f)] = kPrefix + QString::fromLatin1(C::Fields[std::size_t(f)].name).toUpper();
        return made;
    }();
    return names[std::size_t(field)];
}

// The field whose own property this is; -1 for none.
int fieldOfX(QStringView name)
{
    // Built from xName, so the reverse lookup always agrees with the names the writer uses.
    // Matching is exact and case-sensitive.
    static const QHash<QString, int> fields = [] {
        QHash<QString, int> made;
        for (int f = 0; f < C::FieldCount; ++f)
            made.insert(xName(C::Field(f)), f);
        return made;
    }();
    // Any name that is not a field's own property, even one with the X-ORVELLA- prefix, gives -1.
    return fields.value(name.toString(), -1);
}

} // namespace

// Both card() and readCard consult this, so the nine fields listed here are never written to a
// card and never taken from one.
bool travels(C::Field field)
{
    switch (field) {
    case C::Carta:
    case C::ScadeCarta:
    case C::Iban:
    case C::File01:
    case C::File02:
    case C::File03:
    case C::Desc01:
    case C::Desc02:
    case C::Desc03:
        return false;
    default:
        return true;
    }
}

QByteArray card(const C &stored, const QString &uid, Version version, bool *omitted)
{
    // The record starts empty, so fields that do not travel stay empty and none of the later loops
    // can emit them.
    C record;
    bool found = false;
    for (int f = 0; f < C::FieldCount; ++f)
        if (travels(C::Field(f)))
            record.setValue(C::Field(f), PaymentData::withoutPaymentData(stored.view(C::Field(f)), &found));
    if (omitted)
        *omitted = found;
    using VCardFile::appendLine;
    using VCardFile::escaped;
    const bool v4 = version == Version::V4;
    QByteArray out;
    appendLine(out, "BEGIN", QStringLiteral("VCARD"));
    appendLine(out, "VERSION", v4 ? QStringLiteral("4.0") : QStringLiteral("3.0"));
    appendLine(out, "PRODID", QStringLiteral("-//Orvella//Rubrica//IT"));
    // The uid is expected as bare UUID text, since the urn:uuid: prefix is added here.
    appendLine(out, "UID", QStringLiteral("urn:uuid:") + uid);
    appendLine(out, "FN", escaped(record.view(C::Cliente)));
    // The whole name goes into the first of N's five components and the other four stay empty.
    // readCard joins components 0–2 with blanks, so the name reads back as the same text.
    appendLine(out, "N", escaped(record.view(C::Cliente)) + QStringLiteral(";;;;"));
    const QStringView sex = record.view(C::Sesso);
    // GENDER is written only in 4.0 and only for M or F. Any other Sesso value still travels in
    // its X-ORVELLA- property.
    if (v4 && (sex == u"M" || sex == u"F"))
        appendLine(out, "GENDER", sex.toString());
    // The date is written only when Formats::readDate accepts it. For example, 15/03/1980 becomes
    // 19800315 in 4.0 and 1980-03-15 in 3.0.
    if (const std::optional<QDate> birth = Formats::readDate(record.view(C::DataNasc)))
        appendLine(out, "BDAY",
                   birth->toString(v4 ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyy-MM-dd")));
    // Writes one TEL, typed for the chosen version, and only when the field is not empty.
    const auto tel = [&](C::Field field, const QByteArray &v4Types, const QByteArray &v3Types) {
        if (!record.view(field).isEmpty())
            appendLine(out, "TEL;TYPE=" + (v4 ? v4Types : v3Types), escaped(record.view(field)));
    };
    // Recapito is the preferred number: PREF=1 in 4.0, the PREF type in 3.0. readCard puts a
    // preferred number back into Recapito.
    if (!record.view(C::Recapito).isEmpty())
        appendLine(out, v4 ? "TEL;TYPE=voice;PREF=1" : "TEL;TYPE=VOICE,PREF",
                   escaped(record.view(C::Recapito)));
    tel(C::TelCasa, "home,voice", "HOME,VOICE");
    tel(C::TelUff, "work,voice", "WORK,VOICE");
    tel(C::TelCel, "cell", "CELL");
    if (!record.view(C::Email).isEmpty())
        appendLine(out, v4 ? "EMAIL" : "EMAIL;TYPE=INTERNET", escaped(record.view(C::Email)));
    // The Fax field is written as an e-mail typed x-pec. readCard sends x-pec or pec addresses
    // back to the same field.
    if (!record.view(C::Fax).isEmpty())
        appendLine(out, v4 ? "EMAIL;TYPE=x-pec" : "EMAIL;TYPE=INTERNET,X-PEC", escaped(record.view(C::Fax)));
    // Written when any of the four parts is filled. The components are: empty PO box, empty
    // extended address, street, comune, province, CAP, and an empty country.
    if (!record.view(C::IndirizzoRes).isEmpty() || !record.view(C::ComuneRes).isEmpty() ||
        !record.view(C::ProvRes).isEmpty() || !record.view(C::CapRes).isEmpty())
        appendLine(out, v4 ? "ADR;TYPE=home" : "ADR;TYPE=HOME",
                   QStringLiteral(";;") + escaped(record.view(C::IndirizzoRes)) + u';' +
                       escaped(record.view(C::ComuneRes)) + u';' + escaped(record.view(C::ProvRes)) + u';' +
                       escaped(record.view(C::CapRes)) + u';');
    if (!record.view(C::Occupazione).isEmpty())
        appendLine(out, "TITLE", escaped(record.view(C::Occupazione)));
    if (!record.view(C::Note).isEmpty())
        appendLine(out, "NOTE", escaped(record.view(C::Note)));
    // Every travelling field is repeated here, even those already written above. On reading these
    // values win, which is what makes the round trip exact.
    for (int f = 0; f < C::FieldCount; ++f) {
        const C::Field field = C::Field(f);
        if (travels(field) && !record.view(field).isEmpty())
            appendLine(out, xName(field).toLatin1(), escaped(record.view(field)));
    }
    appendLine(out, "END", QStringLiteral("VCARD"));
    return out;
}

namespace {

// A birthday as the card's date text: "1980-03-15", "19800315" and the like become 15/03/1980; other texts
// (a date without its year) are kept as written.
QString birthday(const QString &value)
{
    // A trailing T and time part is ignored, so 1980-03-15T00:00:00 gives 15/03/1980. An
    // impossible date such as 1980-02-30 fails isValid and is returned as written.
    static const QRegularExpression full(QStringLiteral("^(\\d{4})-?(\\d{2})-?(\\d{2})(T.*)?$"));
    const QRegularExpressionMatch match = full.match(value);
    if (match.hasMatch()) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        if (date.isValid())
            return Formats::dateText(date);
    }
    // Handles the yearless form: --0315 or --03-15 becomes 15/03.
    static const QRegularExpression noYear(QStringLiteral("^--(\\d{2})-?(\\d{2})$"));
    const QRegularExpressionMatch partial = noYear.match(value);
    if (partial.hasMatch())
        return partial.captured(2) + u'/' + partial.captured(1);
    return value;
}

QString telephone(const VCardFile::Property &property, bool v21)
{
    QString number = Text::trimmed(VCardFile::unescaped(property.value, v21));
    // Drops the tel: prefix that a number given as a URI carries.
    if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        number = number.sliced(4);
    return number;
}

ReadContact readCard(const VCardFile::Card &card)
{
    ReadContact read;
    C values;
    // A 2.1 card is unescaped and split by VCardFile's 2.1 rules. Every other version uses the
    // later ones.
    const bool v21 = card.version == u"2.1";
    const auto text = [&](const VCardFile::Property *property) {
        return property ? Text::trimmed(VCardFile::unescaped(property->value, v21)) : QString();
    };

    // The name: as the registry writes it, surname first.
    QString name;
    // Family, given and additional names are joined with blanks, so Rossi;Mario;;; gives "Rossi
    // Mario". FN, and then the first ORG component, are used only when this yields nothing.
    if (const VCardFile::Property *n = card.first(u"N")) {
        const QStringList parts = VCardFile::components(n->value, v21);
        QStringList words;
        for (int i : {0, 1, 2})
            if (!Text::trimmed(parts.value(i)).isEmpty())
                words << Text::trimmed(parts.value(i));
        name = words.join(u' ');
    }
    if (name.isEmpty())
        name = text(card.first(u"FN"));
    if (name.isEmpty())
        name = Text::trimmed(
            VCardFile::components(card.first(u"ORG") ? card.first(u"ORG")->value : QString(), v21).value(0));
    values.setValue(C::Cliente, name);

    if (const VCardFile::Property *bday = card.first(u"BDAY"))
        values.setValue(C::DataNasc, birthday(text(bday)));
    // Only the first component of GENDER counts, uppercased, so m;male gives M. Any other value
    // leaves Sesso unset.
    const QString gender = text(card.first(u"GENDER")).section(u';', 0, 0).toUpper();
    if (gender == u"M" || gender == u"F")
        values.setValue(C::Sesso, gender);

    // Telephones: each to the field its type names, else to the first free one; the preferred one is
    // also the preferred telephone.
    for (const VCardFile::Property *tel : card.all(u"TEL")) {
        const QString number = telephone(*tel, v21);
        if (number.isEmpty())
            continue;
        // A number that is only a fax is dropped with a note. A fax also typed voice or cell is
        // kept as a telephone.
        if (tel->hasType(u"fax") && !tel->hasType(u"voice") && !tel->hasType(u"cell")) {
            read.changes << QStringLiteral("il fax %1 non è importato (la scheda non ha un campo per il fax)")
                                .arg(number);
            continue;
        }
        // 3.0 marks preference as a type and 4.0 as a PREF parameter; both forms are accepted.
        const bool preferred = tel->hasType(u"pref") || tel->hasParameter(u"PREF");
        // The first preferred number fills Recapito. If it has no cell, home or work type it goes
        // nowhere else; a typed one is also placed in a telephone field below.
        if (preferred && values.view(C::Recapito).isEmpty()) {
            values.setValue(C::Recapito, number);
            if (!tel->hasType(u"cell") && !tel->hasType(u"home") && !tel->hasType(u"work"))
                continue;
        }
        // The typed field is tried first, then the others in turn. For example, a card with two
        // cell numbers gets the first in TelCel and the second in TelCasa.
        QList<C::Field> order{C::TelCasa, C::TelUff, C::TelCel};
        if (tel->hasType(u"cell"))
            order = {C::TelCel, C::TelCasa, C::TelUff};
        else if (tel->hasType(u"work"))
            order = {C::TelUff, C::TelCasa, C::TelCel};
        bool placed = false;
        for (const C::Field field : order) {
            // A number already held by a field counts as placed, so the same number never fills
            // two fields.
            if (values.view(field) == number) {
                placed = true;
                break;
            }
            if (values.view(field).isEmpty()) {
                values.setValue(field, number);
                placed = true;
                break;
            }
        }
        // When all three telephone fields are full, an empty Recapito takes the number.
        if (!placed && values.view(C::Recapito).isEmpty()) {
            values.setValue(C::Recapito, number);
            placed = true;
        }
        // No note is added when the number is already in Recapito, as happens with a preferred
        // number that found no free field.
        if (!placed && values.view(C::Recapito) != number) {
            read.changes << QStringLiteral(
                                "il telefono %1 non è importato (i campi dei telefoni sono già pieni)")
                                .arg(number);
        }
    }

    // E-mail: the first ordinary address, and the PEC.
    for (const VCardFile::Property *email : card.all(u"EMAIL")) {
        const QString address = text(email);
        if (address.isEmpty())
            continue;
        // Addresses typed x-pec or pec fill the Fax field; all others fill Email. A second,
        // different address for a field that is already filled is noted, not stored.
        const bool pec = email->hasType(u"x-pec") || email->hasType(u"pec");
        const C::Field field = pec ? C::Fax : C::Email;
        if (values.view(field).isEmpty())
            values.setValue(field, address);
        else if (values.view(field) != address)
            read.changes
                << QStringLiteral("l'indirizzo %1 non è importato (c'è già un indirizzo)").arg(address);
    }

    // The address of residence: the home one, else the first.
    const VCardFile::Property *address = nullptr;
    // The first ADR is taken unless a later one is typed home. Once a home address is chosen, no
    // later ADR replaces it.
    for (const VCardFile::Property *adr : card.all(u"ADR"))
        if (!address || (adr->hasType(u"home") && !address->hasType(u"home")))
            address = adr;
    if (address) {
        const QStringList parts = VCardFile::components(address->value, v21);
        QStringList street;
        // Street, extended address and PO box are joined in that order with ", ". A card written
        // here has only the street part, so it comes back unchanged.
        for (int i : {2, 1, 0})
            if (!Text::trimmed(parts.value(i)).isEmpty())
                street << Text::trimmed(parts.value(i));
        values.setValue(C::IndirizzoRes, street.join(QStringLiteral(", ")));
        values.setValue(C::ComuneRes, parts.value(3));
        const QString region = Text::trimmed(parts.value(4));
        // A value of up to two characters is taken as a province code, and an empty one passes as
        // empty. A longer value is noted and dropped.
        if (region.size() <= 2)
            values.setValue(C::ProvRes, region);
        else
            read.changes << QStringLiteral("la provincia «%1» non è una sigla: non è importata").arg(region);
        values.setValue(C::CapRes, parts.value(5));
        const QString country = Text::trimmed(parts.value(6));
        // A country other than Italia, Italy or IT is mentioned in the notes. The country is never
        // stored in any field.
        if (!country.isEmpty() && country.compare(u"Italia", Qt::CaseInsensitive) != 0 &&
            country.compare(u"Italy", Qt::CaseInsensitive) != 0 &&
            country.compare(u"IT", Qt::CaseInsensitive) != 0)
            read.changes << QStringLiteral("il paese «%1» non è importato").arg(country);
    }
    values.setValue(C::Occupazione, text(card.first(u"TITLE")));
    values.setValue(C::Note, text(card.first(u"NOTE")));
    // A card from another program gets No here. An X-ORVELLA- value, when one is present, replaces
    // it below.
    values.setValue(C::Ricontatta, YesNo::No);

    // The fields of a file written by this program come back as they were (empty ones are left out); of
    // another program's card, each one given wins.
    QHash<int, QString> given;
    // When the same X-ORVELLA- property appears twice, the later one replaces the earlier in the
    // hash.
    for (const VCardFile::Property &property : card.properties) {
        if (!property.name.startsWith(kPrefix))
            continue;
        const int f = fieldOfX(property.name);
        if (f >= 0 && travels(C::Field(f)))
            given.insert(f, VCardFile::unescaped(property.value, v21));
    }
    // The presence of the Cliente property marks a card written here. Such a card sets every
    // travelling field, so a field missing from it becomes empty, because the writer leaves empty
    // fields out. A foreign card overrides only the fields it gives.
    const bool own = given.contains(C::Cliente);
    for (int f = 0; f < C::FieldCount; ++f)
        if (travels(C::Field(f)) && (own || given.contains(f)))
            values.setValue(C::Field(f), given.value(f));
    // In a card written here, any value other than Yes or No becomes No.
    if (own && values.view(C::Ricontatta) != YesNo::Yes && values.view(C::Ricontatta) != YesNo::No)
        values.setValue(C::Ricontatta, YesNo::No);

    // Each travelling field is cut to its capacity, and every cut is added to the changes. Fields
    // that do not travel stay empty in the result.
    for (int f = 0; f < C::FieldCount; ++f) {
        const C::Field field = C::Field(f);
        if (!travels(field))
            continue;
        read.record.setValue(field, FieldFit::fit(values.view(field), C::Fields[std::size_t(f)].capacity,
                                                  fieldLabel(field), &read.changes));
    }
    // The record is normalized before it is validated. A refused record keeps its refusal message
    // but is shown with a placeholder summary instead of its name.
    read.record = ContactRules::normalized(read.record);
    read.summary = read.record.value(C::Cliente);
    if (const std::optional<ContactRules::Problem> problem = ContactRules::validate(read.record)) {
        read.refusal = problem->message;
        read.summary = QStringLiteral("(scheda senza nome)");
    }
    return read;
}

} // namespace

// The list is cleared first. When VCardFile cannot read the bytes, the result is false with the
// reason in *problem and an empty list.
bool read(const QByteArray &bytes, QList<ReadContact> *contacts, QString *problem)
{
    contacts->clear();
    QList<VCardFile::Card> cards;
    if (!VCardFile::read(bytes, &cards, problem))
        return false;
    for (const VCardFile::Card &card : cards)
        contacts->append(readCard(card));
    return true;
}

} // namespace ContactCards
