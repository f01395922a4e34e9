#pragma once

#include <QString>

// What the check button of a check window finds in the field's text, with the words of the box that tells
// the user. The window shows an information box for Valid and a warning box otherwise; a Refused text was
// not checked at all (wrong length, nothing typed), so the window stays open for a correction.
struct CheckVerdict
{
    enum Outcome { Valid, Wrong, Refused };
    Outcome outcome;
    QString text;

    friend bool operator==(const CheckVerdict &, const CheckVerdict &) = default;
};

// The field's text as it stands: what the opener put there is not trimmed for the fiscal code and the VAT
// number (only upper-cased), while the card number and the IBAN are checked trimmed.
CheckVerdict fiscalCodeVerdict(const QString &fieldText);
CheckVerdict vatNumberVerdict(const QString &fieldText);
CheckVerdict paymentCardVerdict(const QString &fieldText);
CheckVerdict ibanVerdict(const QString &fieldText);
