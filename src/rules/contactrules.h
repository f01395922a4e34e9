#pragma once

#include "rules/fieldproblem.h"
#include "rules/tidy.h"
#include "storage/contactrecord.h"

#include <QString>

#include <optional>

// The rules of a contact, whoever makes it: the contact card, an import, the command line.
namespace ContactRules {

using Problem = FieldProblem<ContactRecord>;

// The one reason a contact cannot be saved: a name that is blank.
std::optional<Problem> validate(const ContactRecord &record);

// How each field tidies what is typed in it (the card applies it while the user types; the provinces and
// the e-mail again when left).
Tidy tidyOf(ContactRecord::Field field);

// The contact with every field tidied as the card tidies what is typed in it: for contacts that come from
// elsewhere. The card itself saves what its fields hold.
ContactRecord normalized(ContactRecord record);

} // namespace ContactRules
