#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>

// Where the program keeps its files and what day it is. Both can be fixed by tests (app/testing.h).
namespace ProgramFolder {

// The folder of the running executable, unless a test has pointed it elsewhere.
QString path();
// Full name of a file directly in the program folder.
QString file(const QString &name);

} // namespace ProgramFolder

namespace Clock {

QDate today();
QDateTime now();

} // namespace Clock

// The program's fixed formats: dates "dd/mm/yyyy" and ',' as decimal separator, whatever the machine's
// regional settings.
namespace Formats {

inline constexpr char16_t kDecimalSeparator = u',';
QString dateText(const QDate &date);
// A time in the long format of the machine's regional settings (hours, minutes and seconds: "14:05:09"
// in Italy, "2:05:09 PM" in the United States), without the time zone Qt adds to that format.
QString longTimeText(const QTime &time, const QLocale &locale = QLocale::system());
// The one date reader of the program. It reads what the date picker writes, "dd/mm/yyyy", and is
// lenient in two ways, for dates typed or stored elsewhere: blanks around the text are ignored and day
// and month may have one digit ("5/3/2024"). The year has four digits, only ASCII digits count, and the
// date must exist in the calendar; nullopt otherwise.
std::optional<QDate> readDate(QStringView text);
// Installs the Italian number formats for the whole process.
void install();

} // namespace Formats

// The fixed file names of the program folder.
namespace Files {
inline const QString kPassword = QStringLiteral("unins000.dll");
inline const QString kAppointments = QStringLiteral("Archivio_Appuntamenti.pro");
inline const QString kContacts = QStringLiteral("Contatti.pro");
inline const QString kAlertSound = QStringLiteral("Avviso.mp3");
inline const QString kManual = QStringLiteral("Guida.pdf");
inline const QString kAttachments = QStringLiteral("Documenti_Allegati");
} // namespace Files
