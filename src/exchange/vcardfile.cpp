/*
 * Reads vCard files into cards of properties, and escapes and splits their values. read turns the
 * bytes into UTF-8 and splits them into physical lines. It then joins each logical line by the
 * folding rules of version 2.1 or of later versions, and parses it into an upper-case name,
 * parameters and a decoded value. BEGIN and END lines track nesting, so only properties of
 * top-level cards are kept. components and unescaped take structured values apart, while escaped
 * and appendLine prepare values to be written.
 */
#include "exchange/vcardfile.h"

#include "exchange/contentlines.h"

#include <QStringDecoder>

namespace VCardFile {

// parse stores keys in upper case, so this matches both "TYPE=HOME,WORK" and a bare 2.1 "HOME".
// Each comma-separated type is trimmed and compared ignoring case.
bool Property::hasType(QStringView type) const
{
    for (const auto &[name, value] : parameters) {
        if (name != u"TYPE")
            continue;
        for (const QStringView one : QStringView(value).split(u','))
            if (one.trimmed().compare(type, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

bool Property::hasParameter(QStringView wanted) const
{
    for (const auto &parameter : parameters)
        if (parameter.first == wanted)
            return true;
    return false;
}

// The pointers point into `properties`, so they hold only while the card is neither changed nor
// destroyed. Names compare exactly against the upper-case, group-free names that parse stores.
QList<const Property *> Card::all(QStringView name) const
{
    QList<const Property *> found;
    for (const Property &property : properties)
        if (property.name == name)
            found << &property;
    return found;
}

const Property *Card::first(QStringView name) const
{
    for (const Property &property : properties)
        if (property.name == name)
            return &property;
    return nullptr;
}

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Where the name and parameters end: the first ':' outside double quotes; -1 when none.
qsizetype colonOf(QByteArrayView line)
{
    // A double quote toggles quoting, so in X;LABEL="a:b":v the colon found is the one before v.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

bool headHas(QByteArrayView line, QByteArrayView what)
{
    // The head is searched in upper case as plain bytes, so "ENCODING=B" also matches
    // "ENCODING=BASE64". A line without a colon is searched whole.
    const qsizetype colon = colonOf(line);
    const QByteArray head = line.first(colon < 0 ? line.size() : colon).toByteArray().toUpper();
    return head.contains(what);
}

QByteArray quotedPrintable(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "=C3=A8" becomes the bytes C3 A8. An '=' followed by fewer than two bytes, or by two
        // that are not hex, is kept as written.
        if (text[i] == '=' && i + 2 < text.size()) {
            bool ok = false;
            const int byte = text.sliced(i + 1, 2).toByteArray().toInt(&ok, 16);
            if (ok) {
                out += char(byte);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString decoded(const QByteArray &bytes, const QString &charset)
{
    // A named charset is used only when the decoder knows it and decodes without error. Otherwise
    // UTF-8 is tried, then windows-1252, then Latin-1 if that code page is unavailable.
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid()) {
            const QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Older programs wrote their own code page without saying so.
    QStringDecoder windows("windows-1252");
    return windows.isValid() ? windows.decode(bytes) : QString::fromLatin1(bytes);
}

QList<QByteArray> splitParameters(QByteArrayView head)
{
    QList<QByteArray> parts;
    QByteArray part;
    bool quoted = false;
    for (const char c : head) {
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            parts << part;
            part.clear();
            continue;
        }
        part += c;
    }
    parts << part;
    return parts;
}

Property parse(QByteArrayView line, qsizetype colon)
{
    Property property;
    const QList<QByteArray> parts = splitParameters(line.first(colon));
    QByteArray name = parts.value(0).trimmed().toUpper();
    // A group prefix is dropped: "item1.TEL" becomes "TEL".
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.sliced(dot + 1);
    property.name = QString::fromLatin1(name);
    QString charset;
    bool printable = false;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed();
        if (part.isEmpty())
            continue;
        const qsizetype equals = part.indexOf('=');
        QString key = equals < 0 ? QString() : QString::fromLatin1(part.first(equals)).trimmed().toUpper();
        QString value = QString::fromUtf8(equals < 0 ? part : part.sliced(equals + 1)).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.sliced(1, value.size() - 2);
        // A bare 2.1 parameter takes its key from the value: "TEL;HOME;QUOTED-PRINTABLE" gives
        // TYPE=HOME and ENCODING=QUOTED-PRINTABLE.
        if (key.isEmpty()) {
            const QString upper = value.toUpper();
            key = upper == u"QUOTED-PRINTABLE" || upper == u"BASE64" || upper == u"8BIT" || upper == u"7BIT"
                      ? QStringLiteral("ENCODING")
                      : QStringLiteral("TYPE");
        }
        if (key == u"ENCODING" && value.compare(u"QUOTED-PRINTABLE", Qt::CaseInsensitive) == 0)
            printable = true;
        if (key == u"CHARSET")
            charset = value;
        property.parameters.append({key, value});
    }
    // Quoted-printable is undone before the charset is applied, because its escapes stand for
    // bytes in that charset.
    QByteArray value = line.sliced(colon + 1).toByteArray();
    if (printable)
        value = quotedPrintable(value);
    property.value = decoded(value, charset);
    return property;
}

// The file as UTF-8 bytes: a UTF-16 file (some address books write one) is converted, a byte order mark
// dropped.
QByteArray asUtf8(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE);
        return QString(decoder.decode(QByteArrayView(bytes).sliced(2))).toUtf8();
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return bytes.sliced(3);
    return bytes;
}

} // namespace

bool read(const QByteArray &file, QList<Card> *cards, QString *problem)
{
    cards->clear();
    const QByteArray bytes = asUtf8(file);
    QList<QByteArrayView> lines;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = QByteArrayView(bytes).sliced(at, end - at);
        if (line.endsWith('\r'))
            line.chop(1);
        lines << line;
        at = end + 1;
    }

    Card card;
    int depth = 0; // cards inside a card (the AGENT of 2.1) are skipped
    bool found = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray logical = lines[i].toByteArray();
        // A new card starts with an empty version, so until its VERSION line has passed, lines
        // unfold by the later rules. The encodings are judged from the head of the first physical
        // line only.
        const bool v21 = card.version == u"2.1";
        const bool printable = headHas(logical, "QUOTED-PRINTABLE");
        const bool base64 = headHas(logical, "BASE64") || headHas(logical, "ENCODING=B");
        while (i + 1 < lines.size()) {
            const QByteArrayView next = lines[i + 1];
            // A quoted-printable line ending in a soft '=' takes the next line whole. A line
            // starting with a blank is joined, keeping the blank in 2.1 and dropping it otherwise.
            // In 2.1, a base64 value also continues on non-empty lines without ':'.
            if (printable && logical.endsWith('=')) {
                logical.chop(1);
                logical += next;
            } else if (!next.isEmpty() && isBlank(next[0])) {
                logical += v21 ? next : next.sliced(1);
            } else if (base64 && v21 && !next.isEmpty() && !next.contains(':')) {
                logical += next;
            } else {
                break;
            }
            ++i;
        }
        const qsizetype colon = colonOf(logical);
        // Lines without a colon, or with nothing before it, are skipped, and blank lines are among
        // them.
        if (colon <= 0)
            continue;
        const Property property = parse(logical, colon);
        const QString value = property.value.trimmed().toUpper();
        if (property.name == u"BEGIN" && value == u"VCARD") {
            // Only the outermost BEGIN starts a new card. An END with no open card is ignored, and
            // the card is stored when the outermost END closes it. Properties of nested cards are
            // left out, and VERSION is kept apart from the properties.
            if (depth++ == 0)
                card = Card();
            continue;
        }
        if (property.name == u"END" && value == u"VCARD") {
            if (depth > 0 && --depth == 0) {
                cards->append(card);
                found = true;
            }
            continue;
        }
        if (depth != 1)
            continue;
        if (property.name == u"VERSION")
            card.version = property.value.trimmed();
        else
            card.properties.append(property);
    }
    if (depth > 0) { // a last card without its end is still read
        cards->append(card);
        found = true;
    }
    if (!found)
        *problem = QStringLiteral("il file non contiene schede vCard");
    return found;
}

QString unescaped(QStringView raw, bool version21)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // Version 2.1 escapes only ';', so there "a\,b" stays as it is. Later versions give "a,b"
        // and turn \n or \N into a line break. A final lone backslash is kept.
        if (raw[i] != u'\\' || i + 1 >= raw.size()) {
            out += raw[i];
            continue;
        }
        const QChar next = raw[i + 1];
        if (version21 && next != u';') {
            out += raw[i];
            continue;
        }
        ++i;
        out += next == u'n' || next == u'N' ? QChar(u'\n') : next;
    }
    return out;
}

QStringList components(QStringView raw, bool version21)
{
    QStringList parts;
    qsizetype from = 0;
    // The loop runs one step past the end to close the last part, so "Rossi;Mario;;" gives four
    // parts. An escaped character is stepped over, so "\;" never splits.
    for (qsizetype i = 0; i <= raw.size(); ++i) {
        if (i < raw.size() && raw[i] == u'\\' && (!version21 || (i + 1 < raw.size() && raw[i + 1] == u';'))) {
            ++i;
            continue;
        }
        if (i == raw.size() || raw[i] == u';') {
            parts << unescaped(raw.sliced(from, i - from), version21);
            from = i + 1;
        }
    }
    return parts;
}

QString escaped(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Backslash, comma and semicolon get a backslash, while CR LF, a lone CR and LF each
        // become \n: "a;b\r\nc" is written a\;b\nc.
        if (c == u'\\' || c == u',' || c == u';')
            out += u'\\';
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += QStringLiteral("\\n");
            continue;
        }
        if (c == u'\n') {
            out += QStringLiteral("\\n");
            continue;
        }
        out += c;
    }
    return out;
}

void appendLine(QByteArray &out, const QByteArray &nameAndParameters, const QString &value)
{
    // The value goes in as given, with no escaping, and the whole line, name and parameters
    // included, is handed to ContentLines::appendFolded.
    ContentLines::appendFolded(out, nameAndParameters + ':' + value.toUtf8());
}

} // namespace VCardFile
