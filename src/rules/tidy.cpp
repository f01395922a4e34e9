/*
 * Maps each Tidy kind to Text's trimming and a-z upper-casing: TrimUpperAZ trims first and then
 * upper-cases, and any unlisted value returns the text unchanged.
 */
#include "rules/tidy.h"

#include "base/text.h"

QString tidied(const QString &text, Tidy tidy)
{
    switch (tidy) {
    case Tidy::None:
        return text;
    case Tidy::Trim:
        return Text::trimmed(text);
    case Tidy::UpperAZ:
        return Text::upperAZ(text);
    case Tidy::TrimUpperAZ:
        return Text::upperAZ(Text::trimmed(text));
    }
    return text;
}
