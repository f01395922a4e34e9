#pragma once

#include "base/storageresult.h"
#include "exchange/contactcards.h"
#include "exchange/imported.h"
#include "storage/appointmentrecord.h"
#include "storage/contactrecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The calendar and address-book exchange of a program folder: what the export windows, their import
// commands and the command line all call. Exports write the file as a whole (a failure leaves an earlier
// file as it was); imports read a file into candidates, which the user may look over, and append the
// chosen ones to the archive as one batch.
namespace Exchange {

// The appointments an export takes: all of them in file order, or those of an export window in the
// window's order (by date and time).
enum class Selection { All, Imminent, Day, Month };

struct Outcome
{
    enum class Failure { None, Archive, File, Content };
    Failure failure = Failure::None;
    StorageStatus status; // of the archive or of the file
    QString problem;      // why the file is not what it should be (Content)
    qint64 written = 0;   // records written to the file or to the archive
    QStringList notes;    // one line per record that was left out or changed

    bool ok() const { return failure == Failure::None; }
    // The failure in words, for a box or the terminal ("" when none).
    QString failureText(const QString &file) const;
};

// `day` is the chosen day of the Day and Month selections; `today` that of Imminent.
Outcome exportCalendar(const QString &folder, const QString &file, Selection selection, const QDate &day);
Outcome exportAddressBook(const QString &folder, const QString &file, ContactCards::Version version);

template <class Record> using Candidate = Imported<Record>;
using AppointmentCandidate = Candidate<AppointmentRecord>;
using ContactCandidate = Candidate<ContactRecord>;

// Reads the file into candidates, marking those the archive (or an earlier one of the file) already holds.
Outcome readCalendar(const QString &folder, const QString &file, QList<AppointmentCandidate> *candidates);
Outcome readAddressBook(const QString &folder, const QString &file, QList<ContactCandidate> *candidates);

// Appends the chosen candidates as one batch: one lock, one sync. On a failure `written` tells how many
// stand whole in the archive.
Outcome importAppointments(const QString &folder, const QList<AppointmentCandidate> &candidates);
Outcome importContacts(const QString &folder, const QList<ContactCandidate> &candidates);

// The report of an import: the counts, and a line for each record left out, simplified or refused.
struct Report
{
    QStringList counts;
    QStringList details;
};
template <class Record>
Report importReport(const QList<Candidate<Record>> &candidates, const Outcome &outcome, const QString &noun);

// Files larger than this are not read: a calendar of a hundred thousand events is about 125 MB, and its
// events while they are looked over take about four times the file.
inline constexpr qint64 kMaxImportBytes = qint64(256) << 20;

} // namespace Exchange
