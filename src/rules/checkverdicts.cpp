/*
 * Turns the text of a check window's field into a verdict. The length is tested first (for a card,
 * whether anything was typed), and a failure there gives Refused; only then does the matching
 * validity routine run, giving Valid or Wrong. The VAT verdict also names the issuing office when
 * the office table has the code, and the card verdict names the issuer when one can be found.
 * Every text is the Italian message shown to the user, with paragraphs separated by "\r\n\r\n".
 */
#include "rules/checkverdicts.h"

#include "base/text.h"
#include "rules/fiscalcode.h"
#include "rules/iban.h"
#include "rules/paymentcard.h"
#include "rules/vatnumber.h"

CheckVerdict fiscalCodeVerdict(const QString &fieldText)
{
    // Only a-z is upper-cased and nothing is trimmed, so a blank at either end makes the length
    // wrong and the text is Refused.
    const QString code = Text::upperAZ(fieldText);
    if (code.size() != 16)
        return {CheckVerdict::Refused,
                QStringLiteral(
                    "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.")};
    if (IsValidFiscalCode(code))
        return {CheckVerdict::Valid, QStringLiteral("Il codice fiscale digitato è VALIDO.")};
    return {CheckVerdict::Wrong, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.")};
}

CheckVerdict vatNumberVerdict(const QString &fieldText)
{
    const QString number = Text::upperAZ(fieldText);
    if (number.size() != 11)
        return {CheckVerdict::Refused,
                QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.")};
    if (!IsValidVatNumber(number))
        return {CheckVerdict::Wrong,
                QStringLiteral(
                    "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi "
                    "possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.")};
    const QString valid = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.");
    // A code without an office entry still makes a valid number; the office is then not named.
    const std::optional<QString> office = VatOfficeName(QStringView(number).mid(7, 3));
    if (!office)
        return {CheckVerdict::Valid, valid};
    return {CheckVerdict::Valid,
            valid + QStringLiteral("\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di ") + *office +
                u'.'};
}

CheckVerdict paymentCardVerdict(const QString &fieldText)
{
    // The number as the user sees it: echoed in the verdict, and its first two characters tell the
    // issuers of the 3 family apart.
    const QString number = Text::trimmed(fieldText);
    if (number.isEmpty())
        return {CheckVerdict::Refused,
                QStringLiteral("Attenzione: immettere il numero di carta di credito prima di "
                               "premere il pulsante di controllo.")};
    const int issuerCode = CardIssuerCode(number);
    // A failed Luhn check gives 0, and a number that passes but starts with a digit other than 3
    // to 6 falls outside 1 to 4, so both get the same Wrong message.
    if (issuerCode < 1 || issuerCode > 4)
        return {CheckVerdict::Wrong,
                QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è "
                               "quindi possibile fornire informazioni relative al tipo di "
                               "carta di credito.")};
    const std::optional<QString> issuer = CardIssuerName(issuerCode, number);
    const QString type =
        issuer ? QStringLiteral("La carta di credito è del tipo %1.").arg(*issuer)
               : QStringLiteral("Non è tuttavia possibile determinare il tipo di carta di credito.");
    // A number with a good check digit is Valid even when no issuer can be named, for example a
    // number of the 3 family that starts with "39".
    return {CheckVerdict::Valid,
            QStringLiteral("Il numero di carta di credito %1 risulta valido.\r\n\r\n").arg(number) + type};
}

CheckVerdict ibanVerdict(const QString &fieldText)
{
    const QString iban = Text::trimmed(fieldText);
    if (iban.size() != 27)
        return {CheckVerdict::Refused,
                QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.")};
    if (IsValidIban(iban))
        return {CheckVerdict::Valid, QStringLiteral("L'IBAN digitato è VALIDO.")};
    return {CheckVerdict::Wrong, QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!")};
}
