/*
 * Implements CRLF line folding for the calendar and card writers. appendFolded cuts one logical
 * line into pieces of at most 75 octets, counting the leading blank of each continuation. refold
 * first undoes any existing folding, then applies appendFolded to each logical line.
 */
#include "exchange/contentlines.h"

namespace ContentLines {

void appendFolded(QByteArray &out, QByteArrayView line)
{
    qsizetype at = 0;
    int room = kMaxOctets;
    while (line.size() - at > room) {
        qsizetype cut = at + room;
        // Back to the first byte of a character: continuation bytes are 10xxxxxx.
        while (cut > at && (uchar(line[cut]) & 0xC0) == 0x80)
            --cut;
        // If the whole piece consists of continuation bytes, the cut stays at the full room so the
        // loop still advances.
        if (cut == at)
            cut = at + room;
        out += line.sliced(at, cut - at);
        out += "\r\n ";
        at = cut;
        room = kMaxOctets - 1; // the blank that begins a continuation counts
    }
    out += line.sliced(at);
    out += "\r\n";
}

QByteArray refold(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 32);
    QByteArray logical;
    qsizetype at = 0;
    bool any = false;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(at, end - at);
        if (line.endsWith('\r'))
            line.chop(1);
        at = end + 1;
        // A line that begins with a blank or a tab continues the previous one; only that first
        // character is removed.
        if (!line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
            logical += line.sliced(1);
            continue;
        }
        if (any)
            appendFolded(out, logical);
        logical = line.toByteArray();
        // An empty line is never written out.
        any = !line.isEmpty();
    }
    if (any)
        appendFolded(out, logical);
    return out;
}

} // namespace ContentLines
