#pragma once

#include <QString>

#include <optional>

// The scrambling of the stored password: a byte-wise stream cipher keyed by a 16-bit linear
// congruential sequence. Both directions feed the scrambled byte into the key, so Unscramble
// inverts Scramble exactly.
namespace Crypt {

// Each character contributes the low byte of its code, as two upper-case hexadecimal digits.
QString Scramble(const QString &plain);

// Decodes whole pairs of hexadecimal digits (either case); a last odd digit is ignored.
// Fails (nullopt) on a pair that is not two hexadecimal digits.
std::optional<QString> Unscramble(const QString &hex);

} // namespace Crypt
