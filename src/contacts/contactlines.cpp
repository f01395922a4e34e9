#include "contacts/contactlines.h"

#include "agenda/linewriter.h"

namespace ContactLines {

using R = ContactRecord;

namespace {
// Both lines share their columns and differ in the whole text that ends them.
void writeLine(const ContactRecord &record, R::Field last, LineWriter &line)
{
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

} // namespace ContactLines
