#pragma once

#include "storage/appointmentrecord.h"
#include "storage/contactrecord.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// How an import knows a record the archive already holds, so that importing a file twice adds nothing.
namespace ImportMatch {

// An appointment is known by its date, its time and its reason.
QString appointmentKey(const AppointmentRecord &record);

// The appointments known: those of the archive (from their stored bytes) and those added.
class AppointmentIndex
{
public:
    void addStored(QByteArrayView raw);
    void add(const AppointmentRecord &record);
    bool contains(const AppointmentRecord &record) const;

private:
    QSet<QString> m_keys;
};

// A contact is known by its name (A-Z folded) together with one equal telephone or e-mail address, or
// the same fiscal code.
class ContactIndex
{
public:
    void addStored(QByteArrayView raw);
    void add(const ContactRecord &record);
    bool contains(const ContactRecord &record) const;

private:
    struct Known
    {
        QSet<QString> reaches; // telephones (digits) and e-mail addresses (folded)
        QString fiscalCode;
    };
    QHash<QString, QList<Known>> m_byName;
};

// A telephone as compared: its digits, without the international prefix of Italy.
QString telephoneKey(QStringView number);

} // namespace ImportMatch
