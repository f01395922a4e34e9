/*
 * Checks that a contact has a non-blank name, and tidies a contact field by field with the Tidy
 * kind that tidyOf gives each field; fields of kind None are left untouched.
 */
#include "rules/contactrules.h"

#include "base/text.h"

namespace ContactRules {

using C = ContactRecord;

std::optional<Problem> validate(const ContactRecord &record)
{
    if (Text::trimmedView(record.view(C::Cliente)).isEmpty())
        return Problem{C::Cliente, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare "
                                                  "il nome del contatto.")};
    return std::nullopt;
}

Tidy tidyOf(ContactRecord::Field field)
{
    switch (field) {
    case C::Sesso:
    case C::CapRes:
        return Tidy::UpperAZ;
    case C::CodFisc:
    case C::Iban:
    case C::ProvNasc:
    case C::ProvRes:
        return Tidy::TrimUpperAZ;
    case C::Email:
    case C::Fax:
        return Tidy::Trim;
    default:
        return Tidy::None;
    }
}

ContactRecord normalized(ContactRecord record)
{
    // Walks every field index from 0 to FieldCount - 1, so each field is tidied by its own Tidy
    // kind; for example, a fiscal code " rss " is stored as "RSS".
    for (int i = 0; i < C::FieldCount; ++i) {
        const auto field = C::Field(i);
        if (const Tidy tidy = tidyOf(field); tidy != Tidy::None)
            record.setValue(field, tidied(record.value(field), tidy));
    }
    return record;
}

} // namespace ContactRules
