// The identifier checks (fiscal code, VAT number, payment card, IBAN) and the verdicts the check windows
// show, over any text.

#include "fuzztarget.h"
#include "rules/checkverdicts.h"
#include "rules/fiscalcode.h"
#include "rules/iban.h"
#include "rules/paymentcard.h"
#include "rules/vatnumber.h"

namespace {

void check(const QString &text)
{
    (void)IsValidFiscalCode(text);
    (void)IsValidVatNumber(text);
    (void)VatOfficeName(QStringView(text).left(3));

    const int issuer = CardIssuerCode(text);
    FUZZ_CHECK(issuer >= -2 && issuer <= 7);
    const std::optional<QString> name = CardIssuerName(issuer, text);
    FUZZ_CHECK(!name || (issuer >= 1 && issuer <= 4));

    const int remainder = IbanRemainder(text);
    FUZZ_CHECK(remainder >= 0 && remainder < 97);
    FUZZ_CHECK(IsValidIban(text) == (IbanRemainder(QString(text).remove(u' ')) == 1));
    const QString digits = IbanLettersToDigits(text);
    FUZZ_CHECK(digits.size() >= text.size());

    for (const CheckVerdict &verdict :
         {fiscalCodeVerdict(text), vatNumberVerdict(text), paymentCardVerdict(text), ibanVerdict(text)}) {
        FUZZ_CHECK(!verdict.text.isEmpty());
    }
}

} // namespace

ORVELLA_FUZZ_TARGET(identifiers)
{
    const QByteArrayView input = Fuzz::bytes(data, size);
    // What a user types (any Unicode), and any UTF-16 at all.
    check(QString::fromUtf8(input));
    check(Fuzz::utf16(input));
    return 0;
}
