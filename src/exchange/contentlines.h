#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The line rules that iCalendar and vCard share: lines end in CRLF, and a line longer than 75 octets is
// folded onto continuation lines that begin with a blank, never inside the bytes of one UTF-8 character.
namespace ContentLines {

inline constexpr int kMaxOctets = 75;

// Appends `line` (without its end) to `out`, folded, each piece ended by CRLF.
void appendFolded(QByteArray &out, QByteArrayView line);

// Refolds text made of CRLF or LF lines, possibly folded elsewhere: unfolds, then folds again.
QByteArray refold(QByteArrayView text);

} // namespace ContentLines
