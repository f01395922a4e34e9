/*
 * Makes foreign text fit a record field in three passes. First, line breaks and tabs are joined
 * into single blanks and the result is trimmed. Next, characters outside the code page become '?'.
 * Last, the text is cut to the capacity. Each pass that changed something appends one line,
 * prefixed with the label, to `changes`.
 */
#include "exchange/fieldfit.h"

#include "base/cp1252.h"
#include "base/text.h"

namespace FieldFit {

bool fitsCodePage(QStringView text)
{
    // Characters below 0x80 fit without a test. Any other must encode to a byte that decodes back
    // to the same character, so one the encoder maps to '?' or to a different character fails.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            continue;
        const QByteArray byte = Cp1252::encode(QStringView(&c, 1));
        if (byte == "?" || Cp1252::toUnicode(uchar(byte[0])) != c.unicode())
            return false;
    }
    return true;
}

QString fit(QStringView text, int capacity, const QString &label, QStringList *changes)
{
    QString line;
    line.reserve(text.size());
    bool joined = false;
    bool blankBefore = false;
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            // A run of breaks, or a blank followed by breaks, gives one blank: "Via Roma\r\n12"
            // becomes "Via Roma 12". Breaks before any text add nothing, and tabs alone do not
            // count as joined lines.
            if (!blankBefore && !line.isEmpty())
                line += u' ';
            blankBefore = true;
            joined |= c != u'\t';
            continue;
        }
        blankBefore = c == u' ';
        line += c;
    }
    line = Text::trimmed(line);
    if (joined)
        changes->append(QStringLiteral("%1: le righe sono unite in una").arg(label));

    // Surrogate pairs are one character the code page lacks: one '?'.
    QString coded;
    coded.reserve(line.size());
    bool replaced = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            coded += u'?';
            replaced = true;
            ++i;
            continue;
        }
        if (!fitsCodePage(QStringView(&c, 1))) {
            coded += u'?';
            replaced = true;
            continue;
        }
        coded += c;
    }
    if (replaced)
        changes->append(
            QStringLiteral("%1: i caratteri che l'archivio non può contenere sono sostituiti da «?»")
                .arg(label));

    // The cut counts the text after the '?' replacements and is trimmed again: with capacity 5,
    // "Abcd efg" keeps "Abcd " and ends as "Abcd".
    if (coded.size() > capacity) {
        coded = Text::trimmed(coded.left(capacity));
        changes->append(QStringLiteral("%1: tagliato a %2 caratteri").arg(label).arg(capacity));
    }
    return coded;
}

} // namespace FieldFit
