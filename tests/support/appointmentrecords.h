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
