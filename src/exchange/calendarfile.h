#pragma once

#include "exchange/imported.h"
#include "storage/appointmentrecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Appointments as iCalendar (RFC 5545) events, written and read by libical. An event carries the
// appointment in the properties every calendar shows (the start in Italian time, the reason, the place, the
// kind, a description in readable lines, an alarm the warning days before) and every field again in
// X-ORVELLA- properties, so a file written here and read back gives the same appointment.
namespace CalendarFile {

// The calendar's head (with the Europe/Rome time zone) and tail; the events go between them.
QByteArray head();
QByteArray tail();

// The event of one appointment; empty when its date is not a date (the reason in `*problem`). A card
// number or an IBAN typed in one of its texts is left out (PaymentData); `*omitted` tells whether one was.
QByteArray event(const AppointmentRecord &record, const QString &uid, const QDateTime &stamp,
                 QString *problem, bool *omitted = nullptr);

using ReadEvent = Imported<AppointmentRecord>;

// Every event of the calendar in `bytes`. False, with the reason, when the bytes are not a calendar.
bool read(const QByteArray &bytes, QList<ReadEvent> *events, QString *problem);

} // namespace CalendarFile
