/*
 * Builds the keys by which imported appointments and contacts are found already present. An
 * appointment matches on one exact text made of its date, time and reason. Contacts are grouped by
 * folded name, each entry keeping its telephone and address keys and its fiscal code. Stored
 * records are added from their bytes, decoding only the fields these keys need.
 */
#include "exchange/importmatch.h"

#include "base/text.h"

namespace ImportMatch {

namespace {

using C = ContactRecord;

QString folded(QStringView text)
{
    QString out = Text::trimmedView(text).toString();
    for (QChar &c : out)
        c = QChar(Text::foldedAZ(c.unicode()));
    return out;
}

QSet<QString> reachesOf(const C &record)
{
    QSet<QString> reaches;
    for (const C::Field field : {C::Recapito, C::TelCasa, C::TelUff, C::TelCel}) {
        const QString key = telephoneKey(record.view(field));
        if (!key.isEmpty())
            reaches.insert(key);
    }
    for (const C::Field field : {C::Email, C::Fax}) {
        const QString key = folded(record.view(field));
        if (!key.isEmpty())
            reaches.insert(u'@' + key);
    }
    return reaches;
}

} // namespace

QString appointmentKey(const AppointmentRecord &record)
{
    using R = AppointmentRecord;
    // The 0x1f separators keep the fields apart, so a reason starting with digits cannot run into
    // the time. The text is compared exactly, without folding.
    return record.value(R::Data) + u'\x1f' + record.value(R::Ore) + u':' + record.value(R::Minuti) + u'\x1f' +
           record.value(R::Causale);
}

void AppointmentIndex::addStored(QByteArrayView raw)
{
    using R = AppointmentRecord;
    add(R::decodeFields(raw, {R::Data, R::Ore, R::Minuti, R::Causale}));
}

void AppointmentIndex::add(const AppointmentRecord &record)
{
    m_keys.insert(appointmentKey(record));
}

bool AppointmentIndex::contains(const AppointmentRecord &record) const
{
    return m_keys.contains(appointmentKey(record));
}

QString telephoneKey(QStringView number)
{
    QString digits;
    for (const QChar c : number)
        if (c >= u'0' && c <= u'9')
            digits += c;
    const QStringView trimmed = Text::trimmedView(number);
    // "+39 06 1234" and "0039 06 1234" both give "061234". A number without digits gives "", which
    // reachesOf leaves out.
    if (trimmed.startsWith(u"+39") && digits.startsWith(u"39"))
        digits.remove(0, 2);
    else if (digits.startsWith(u"0039"))
        digits.remove(0, 4);
    return digits;
}

void ContactIndex::addStored(QByteArrayView raw)
{
    add(C::decodeFields(
        raw, {C::Cliente, C::Recapito, C::TelCasa, C::TelUff, C::TelCel, C::Fax, C::Email, C::CodFisc}));
}

void ContactIndex::add(const C &record)
{
    const QString code = folded(record.view(C::CodFisc));
    m_byName[folded(record.view(C::Cliente))].append(Known{reachesOf(record), code});
}

bool ContactIndex::contains(const C &record) const
{
    const QString code = folded(record.view(C::CodFisc));
    const auto known = m_byName.constFind(folded(record.view(C::Cliente)));
    if (known == m_byName.cend())
        return false;
    const QSet<QString> reaches = reachesOf(record);
    // A match needs the same folded name and either one shared telephone or address key, or an
    // equal non-empty fiscal code. A record with neither never matches.
    for (const Known &other : *known)
        if (reaches.intersects(other.reaches) || (!code.isEmpty() && code == other.fiscalCode))
            return true;
    return false;
}

} // namespace ImportMatch
