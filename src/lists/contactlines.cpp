/*
 * Writes the fixed-column lines of contacts and finds contacts by them. One private writer lays
 * out both kinds of line, and the kind only chooses the closing field. The collect functions
 * decode just the fields they need from each raw record during a chunked archive scan. The lookup
 * rebuilds each record's line and compares it with a line a list shows.
 */
#include "lists/contactlines.h"

#include "lists/linescan.h"
#include "lists/linewriter.h"
#include "storage/contactarchive.h"
#include "storage/recordarchive.h"

namespace ContactLines {

using R = ContactRecord;

namespace {
// Both lines share their columns and differ in the whole text that ends them.
void writeLine(const ContactRecord &record, R::Field last, LineWriter &line)
{
    // Widths 26, 15, 25 and 30 keep the columns aligned from line to line; only the closing field
    // is written whole, trimmed.
    line.padCut(record.view(R::Cliente), 26);
    line.literal(u"  Tel. ");
    line.padCut(record.view(R::Recapito), 15);
    line.literal(u"  ");
    line.padCut(record.view(R::Occupazione), 25);
    line.literal(u"  Prod. ");
    line.padCut(record.view(R::Prodotti), 30);
    line.literal(u"  ");
    line.trimmed(record.view(last));
}
} // namespace

QString contactListLine(const ContactRecord &record)
{
    LineWriter line;
    writeLine(record, R::Note, line);
    return line.text();
}

QString recontactLine(const ContactRecord &record)
{
    LineWriter line;
    writeLine(record, R::Questioni, line);
    return line.text();
}

void appendContactListLine(const ContactRecord &record, PackedLines &out)
{
    LineWriter line;
    writeLine(record, R::Note, line);
    out.append(line.view());
}

void appendRecontactLine(const ContactRecord &record, PackedLines &out)
{
    LineWriter line;
    writeLine(record, R::Questioni, line);
    out.append(line.view());
}

bool inRecontactList(const ContactRecord &record)
{
    return Text::trimmedView(record.view(R::Ricontatta)) == YesNo::Yes;
}

namespace {
R::Field lastField(LineKind kind)
{
    // Any kind other than List ends with the pending issues.
    return kind == LineKind::List ? R::Note : R::Questioni;
}
} // namespace

StorageStatus collectContactLines(LineKind kind, const std::function<bool(const ContactRecord &)> &selects,
                                  PackedLines *lines)
{
    // A selection may look at any field.
    return collectContactLines(kind, ~quint64(0), selects, lines);
}

StorageStatus collectContactLines(LineKind kind, quint64 selectionFields,
                                  const std::function<bool(const ContactRecord &)> &selects,
                                  PackedLines *lines)
{
    const R::Field last = lastField(kind);
    // Only what the line and the selection read is decoded: the scan is most of a list's time.
    const quint64 fields =
        selectionFields | R::fieldMask({R::Cliente, R::Recapito, R::Occupazione, R::Prodotti, last});
    return LineScan::collectRecords<R>(
        ContactArchive().path(),
        [&](QByteArrayView raw, R &record, PackedLines &out) {
            // Only the fields in `fields` are decoded here, which is why the mask passed as
            // selectionFields must cover every field `selects` reads.
            R::decodeMaskInto(raw, fields, record);
            if (selects(record)) {
                LineWriter line;
                // Only kept records cost a line, and the line goes into `out` from the writer's
                // view, with no QString made for it.
                writeLine(record, last, line);
                out.append(line.view());
            }
        },
        lines);
}

ContactLookup lookupContactLine(LineKind kind, const QString &line)
{
    const R::Field last = lastField(kind);
    return LineScan::lookupRecordLine<R>(
        ContactArchive().path(), line, [last](QByteArrayView raw, R &record, QStringView wanted) {
            // Decodes just the five fields the line uses. The rebuilt line is trimmed before the
            // comparison, so a contact whose closing field is empty, and whose line therefore ends
            // in padding blanks, still matches `wanted`.
            R::decodeFieldsInto(raw, {R::Cliente, R::Recapito, R::Occupazione, R::Prodotti, last}, record);
            LineWriter made;
            writeLine(record, last, made);
            return Text::trimmedView(made.view()) == wanted;
        });
}

} // namespace ContactLines
