/*
 * Holds the appointment rules that every producer of an appointment shares: the hour and minute
 * lists, the check that finds the first reason a record cannot be saved, the tidying done when a
 * field is left, and the shaping of the stored record. validate checks the required fields before
 * the amount, and normalized expects a record that passed validate.
 */
#include "rules/appointmentrules.h"

#include "base/text.h"
#include "rules/amount.h"

namespace AppointmentRules {

using R = AppointmentRecord;

namespace {

// Each number is zero-padded to two digits, so 5 becomes "05" and the list runs from "00" up to
// count minus one.
QStringList twoDigitTexts(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return texts;
}

struct Required
{
    R::Field field;
    const char *message; // UTF-8
};

// The checks follow the order of this table, so only the first blank field among these is
// reported.
constexpr Required kRequired[] = {
    {R::Data, "Attenzione: per salvare la scheda è necessario indicare la data dell'appuntamento."},
    {R::Avviso, "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso rispetto "
                "alla data dell'appuntamento."},
    {R::Tipologia, "Attenzione: per salvare la scheda è necessario indicare la tipologia di impegno."},
    {R::Causale, "Attenzione: per salvare la scheda è necessario indicare la causale dell'appuntamento."},
    {R::Contatto, "Attenzione: per salvare la scheda è necessario indicare il nome del contatto."},
};

} // namespace

const QStringList &hours()
{
    // The list is built once on first use, and every caller gets a reference to that same list.
    static const QStringList list = twoDigitTexts(24);
    return list;
}

const QStringList &minutes()
{
    static const QStringList list = twoDigitTexts(60);
    return list;
}

std::optional<Problem> validate(const AppointmentRecord &record)
{
    for (const Required &required : kRequired) {
        if (Text::trimmedView(record.view(required.field)).isEmpty())
            return Problem{required.field, QString::fromUtf8(required.message)};
    }
    // An amount too long for the record (from an archive written before the field was limited) is not
    // cut short silently.
    if (!Amount::fitsRecord(record.view(R::Importo)))
        return Problem{
            R::Importo,
            QStringLiteral("Attenzione: l'importo può avere al massimo 12 cifre prima della virgola.")};
    return std::nullopt;
}

AppointmentRecord normalized(AppointmentRecord record)
{
    // Every stored amount has exactly two decimals, also when the card saves before the field was left.
    record.setValue(R::Importo, Amount::normalized(record.value(R::Importo)));
    // The time is the trimmed hour and minute joined by a colon: "09" and "30" give "09:30", while
    // an empty hour and minute give ":".
    record.setValue(R::Ora,
                    Text::trimmed(record.value(R::Ore)) + u':' + Text::trimmed(record.value(R::Minuti)));
    return record;
}

QString leftField(AppointmentRecord::Field field, const QString &text)
{
    switch (field) {
    case R::Ore:
        return hours().contains(Text::trimmed(text)) ? text : QString();
    case R::Minuti:
        return minutes().contains(Text::trimmed(text)) ? text : QString();
    case R::Avviso:
        return Text::trimmed(text).isEmpty() ? QStringLiteral("0") : text;
    case R::Importo:
        return Amount::fitsRecord(text) ? Amount::normalized(text) : text;
    default:
        return text;
    }
}

} // namespace AppointmentRules
