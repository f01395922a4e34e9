#include "contacts/TfrmRicontatta.h"

using namespace ContactLines;

TfrmRicontatta::TfrmRicontatta(QWidget *parent)
    : ListForm(parent, QStringLiteral("TfrmRicontatta"), QStringLiteral(" Riepilogo persone da ricontattare"),
               QStringLiteral("PERSONE DA RICONTATTARE"), QStringLiteral("Riepilogo persone da ricontattare"),
               MsgKind::Plain)
{}

StorageStatus TfrmRicontatta::readLines(PackedLines *lines)
{
    return collectContactLines(LineKind::Recontact, ContactRecord::fieldMask({ContactRecord::Ricontatta}),
                               inRecontactList, lines);
}

StorageStatus TfrmRicontatta::lookUp(const QString &line)
{
    // Whatever the contact's flag: the line alone tells which contact it is.
    const ContactLookup lookup = lookupContactLine(LineKind::Recontact, line);
    m_found = lookup.found;
    return lookup.status;
}
