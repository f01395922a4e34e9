#pragma once

#include "storage/appointmentrecord.h"

#include <QString>

// An appointment on `date` at `hour`:`minute`, each stored as given: the date, the hour and the minute as
// the card's two lists hold them, and the stored time. The other fields are empty.
inline AppointmentRecord appointmentAt(const QString &date, const QString &hour, const QString &minute)
{
    using R = AppointmentRecord;
    R r;
    r.setValue(R::Data, date);
    r.setValue(R::Ore, hour);
    r.setValue(R::Minuti, minute);
    r.setValue(R::Ora, hour + u':' + minute);
    return r;
}

// The same from a time written "hh:mm", which is stored as it is written.
inline AppointmentRecord appointmentAt(const QString &date, const QString &time)
{
    AppointmentRecord r = appointmentAt(date, time.left(2), time.mid(3, 2));
    r.setValue(AppointmentRecord::Ora, time);
    return r;
}

// An appointment of a test's archive, field by field as a test writes it ({.date = ..., .reason = ...});
// what it leaves out takes the values most tests want.
struct AppointmentRow
{
    const char *date;
    const char *time;
    const char *reason;
    const char *contact = "Studio Bianchi";
    const char *amount = "0,00";
    const char *warning = "";
    const char *done = "No";
    const char *mobile = "333 1234567";
};

// The record of a row: its fields UTF-8, the kind of commitment "Visita".
inline AppointmentRecord makeRecord(const AppointmentRow &a)
{
    using R = AppointmentRecord;
    R r = appointmentAt(QString::fromUtf8(a.date), QString::fromUtf8(a.time));
    r.setValue(R::Avviso, QString::fromUtf8(a.warning));
    r.setValue(R::Tipologia, QStringLiteral("Visita"));
    r.setValue(R::Causale, QString::fromUtf8(a.reason));
    r.setValue(R::Contatto, QString::fromUtf8(a.contact));
    r.setValue(R::Cel, QString::fromUtf8(a.mobile));
    r.setValue(R::Importo, QString::fromUtf8(a.amount));
    r.setValue(R::Ottemperata, QString::fromUtf8(a.done));
    return r;
}
