/*
 * Replaces card numbers and IBANs in free text. Two patterns find candidate runs, and only the
 * runs that IsValidIban or CardIssuerCode accept are replaced with kOmitted.
 */
#include "exchange/paymentdata.h"

#include "rules/iban.h"
#include "rules/paymentcard.h"

#include <QRegularExpression>

namespace PaymentData {

namespace {

QString compact(QStringView text)
{
    QString out;
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            out += c;
    return out;
}

bool isCard(QStringView candidate)
{
    const QString digits = compact(candidate);
    if (digits.size() < 13 || digits.size() > 19)
        return false;
    // The digits are those left by compact, so blanks and dashes are ignored. Only issuer codes 1
    // to 4 count as a card.
    const int issuer = CardIssuerCode(digits);
    return issuer >= 1 && issuer <= 4;
}

bool isIban(QStringView candidate)
{
    const QString text = compact(candidate).toUpper();
    return text.size() >= 15 && text.size() <= 34 && IsValidIban(text);
}

} // namespace

QString withoutPaymentData(QStringView text, bool *found)
{
    // Quick way out for the texts of most fields: nothing with a dozen digits in it.
    int digits = 0;
    for (const QChar c : text)
        digits += c.isDigit();
    // "Tel. 06 1234 5678" has ten digits and comes back unchanged. `*found` is only ever set to
    // true, never cleared, so the caller starts it at false.
    if (digits < 12)
        return text.toString();

    static const QRegularExpression iban(
        QStringLiteral("\\b[A-Za-z]{2}[0-9]{2}(?:[ ]?[A-Za-z0-9]){11,30}\\b"));
    static const QRegularExpression card(QStringLiteral("(?<![0-9])[0-9](?:[ -]?[0-9]){12,18}(?![0-9])"));
    QString out = text.toString();
    // IBANs are replaced first, so the card pass runs over text that already holds the
    // placeholder. A match that fails its check stays in place, and `at` marks the end of the last
    // replaced one.
    for (const QRegularExpression *pattern : {&iban, &card}) {
        QString next;
        qsizetype at = 0;
        for (auto it = pattern->globalMatch(out); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const bool payment =
                pattern == &iban ? isIban(match.capturedView()) : isCard(match.capturedView());
            if (!payment)
                continue;
            next += QStringView(out).sliced(at, match.capturedStart() - at);
            next += kOmitted;
            at = match.capturedEnd();
            *found = true;
        }
        next += QStringView(out).sliced(at);
        out = next;
    }
    return out;
}

} // namespace PaymentData
