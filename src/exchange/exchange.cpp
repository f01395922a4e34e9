/*
 * Exports the appointment archive to an iCalendar file and the contact archive to a vCard file,
 * and imports such files in two steps. readCalendar and readAddressBook parse a file into
 * candidates marked refused, duplicate or chosen. importAppointments and importContacts then
 * append the chosen ones to the archive. Exports go through saveFileAtomically and BlockWriter,
 * and each record's UID is derived from the archive identity and its 1-based number. Outcome
 * carries the failure kind, status, count written and notes, and importReport turns candidates
 * plus outcome into counts and detail lines.
 */
#include "exchange/exchange.h"

#include "base/environment.h"
#include "base/regularfile.h"
#include "base/savefile.h"
#include "base/text.h"
#include "exchange/archiveidentity.h"
#include "exchange/calendarfile.h"
#include "exchange/importmatch.h"
#include "lists/appointmentlines.h"
#include "storage/appointmentarchive.h"
#include "storage/archivetexts.h"
#include "storage/contactarchive.h"
#include "storage/recordarchive.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

namespace Exchange {

namespace {

using R = AppointmentRecord;
using C = ContactRecord;

// A record with its 1-based position in the archive; the position is used for the UID and in the
// notes.
struct Numbered
{
    qint64 number;
    R record;
};

bool selected(Selection selection, const R &record, const QDate &day)
{
    switch (selection) {
    case Selection::All:
        return true;
    case Selection::Imminent:
        // An appointment whose imminence cannot be decided counts as not imminent.
        return AppointmentLines::isImminent(record, day).value_or(false);
    case Selection::Day:
        return day.isValid() && record.view(R::Data) == Formats::dateText(day);
    case Selection::Month: {
        if (!day.isValid())
            return false;
        const QString wanted = Formats::dateText(day);
        const QStringView data = record.view(R::Data);
        // Compares characters 3–4 (month) and 6–9 (year) of the dd/MM/yyyy texts, so any day of
        // the same month and year matches.
        return data.mid(3, 2) == QStringView(wanted).mid(3, 2) &&
               data.mid(6, 4) == QStringView(wanted).mid(6, 4);
    }
    }
    return false;
}

// Writes the pieces into the file in blocks of a few megabytes.
class BlockWriter
{
public:
    explicit BlockWriter(QIODevice &device)
        : m_device(device)
    {}
    // Collects pieces and writes only once the block reaches 4 << 20 = 4,194,304 bytes. It returns
    // false only when that write fails, so flush() must be called at the end to write the
    // remainder.
    bool add(const QByteArray &piece)
    {
        m_block += piece;
        return m_block.size() < (4 << 20) || flush();
    }
    bool flush()
    {
        // A short write counts as a failure. The block is cleared whether the write succeeded or
        // not.
        const bool ok = m_block.isEmpty() || m_device.write(m_block) == m_block.size();
        m_block.clear();
        return ok;
    }

private:
    QIODevice &m_device;
    QByteArray m_block;
};

StorageStatus writeFailure()
{
    return {StorageError::IoError, failedErrno()};
}

// Reads a file to import: a regular file only (a FIFO or a device would never end), and not too big.
bool readInput(const QString &path, QByteArray *bytes, Outcome *outcome)
{
    QFile file;
    if (StorageStatus status = openRegularFile(file, path); !status) {
        outcome->failure = Outcome::Failure::File;
        outcome->status = status;
        return false;
    }
    // The size is checked before anything is read; kMaxImportBytes >> 20 converts the limit to MB
    // for the message.
    if (file.size() > kMaxImportBytes) {
        outcome->failure = Outcome::Failure::Content;
        outcome->problem =
            QStringLiteral("il file è troppo grande (più di %1 MB)").arg(kMaxImportBytes >> 20);
        return false;
    }
    // errno is cleared so that failedErrno reports the error of this read and not an older one.
    errno = 0;
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        outcome->failure = Outcome::Failure::File;
        outcome->status = {StorageError::IoError, failedErrno()};
        return false;
    }
    return true;
}

// What a list shows of a record: a long reason cut, with an ellipsis.
QString shortened(QString summary)
{
    constexpr qsizetype kMost = 80;
    // A 100-character summary becomes its first 79 characters plus the ellipsis, 80 in all.
    if (summary.size() > kMost)
        summary = summary.left(kMost - 1) + u'…';
    return summary;
}

// Reads the file into candidates, then marks those the archive at `archive` (or an earlier candidate)
// already holds, as `Index` knows them.
template <class Index, class Record>
Outcome readCandidates(const QString &file, const QString &archive,
                       bool (*parse)(const QByteArray &, QList<Imported<Record>> *, QString *),
                       QList<Imported<Record>> *candidates)
{
    candidates->clear();
    Outcome outcome;
    QByteArray bytes;
    if (!readInput(file, &bytes, &outcome))
        return outcome;
    if (!parse(bytes, candidates, &outcome.problem)) {
        outcome.failure = Outcome::Failure::Content;
        return outcome;
    }
    Index known;
    const StorageStatus read = RecordArchive::scan(archive, Record::Size, [&](qint64, QByteArrayView raw) {
        known.addStored(raw);
        return true;
    });
    // On an archive failure the candidates are cleared, so nothing from this file can be imported.
    if (!read) {
        candidates->clear();
        outcome.failure = Outcome::Failure::Archive;
        outcome.status = read;
        return outcome;
    }
    for (Imported<Record> &candidate : *candidates) {
        candidate.summary = shortened(std::move(candidate.summary));
        // Refused candidates are neither checked nor added. Each accepted one is added to the
        // index, so a second identical record in the same file is marked as a duplicate.
        if (candidate.refusal.isEmpty()) {
            candidate.duplicate = known.contains(candidate.record);
            known.add(candidate.record);
        }
        // This is only the initial choice; the caller may change chosen before calling
        // appendChosen.
        candidate.chosen = candidate.refusal.isEmpty() && !candidate.duplicate;
    }
    return outcome;
}

template <class Archive, class Record>
Outcome appendChosen(const Archive &archive, const QList<Candidate<Record>> &candidates)
{
    Outcome outcome;
    QList<Record> records;
    // Refusal is checked again, so a refused candidate that was marked chosen is still not
    // appended.
    for (const Candidate<Record> &candidate : candidates)
        if (candidate.chosen && candidate.refusal.isEmpty())
            records << candidate.record;
    if (records.isEmpty())
        return outcome;
    qint64 written = 0;
    // The written count is read even when appendAll fails, so a partial append is still reported.
    const StorageResult<qint64> first = archive.appendAll(records, &written);
    outcome.written = written;
    if (!first) {
        outcome.failure = Outcome::Failure::Archive;
        outcome.status = first.status();
    }
    return outcome;
}

} // namespace

QString Outcome::failureText(const QString &file) const
{
    // The system text is appended in parentheses only when the status has one.
    const auto system = [&] {
        const QString text = status.systemText();
        return text.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(text);
    };
    switch (failure) {
    case Failure::None:
        return {};
    case Failure::Archive:
        return ArchiveTexts::forFailure(status.error());
    case Failure::File:
        if (status.error() == StorageError::NotFound)
            return QStringLiteral("Il file «%1» non esiste.").arg(file);
        return QStringLiteral("Il file «%1» non può essere letto o scritto%2.").arg(file, system());
    case Failure::Content:
        return QStringLiteral("Il file «%1» non può essere importato: %2.").arg(file, problem);
    }
    return {};
}

Outcome exportCalendar(const QString &folder, const QString &file, Selection selection, const QDate &day)
{
    Outcome outcome;
    QList<Numbered> chosen;
    const AppointmentArchive archive(folder);
    const StorageStatus read =
        RecordArchive::scan(archive.path(), R::Size, [&](qint64 index, QByteArrayView raw) {
            R record = R::decode(raw);
            if (selected(selection, record, day))
                chosen.append({index + 1, std::move(record)});
            return true;
        });
    if (!read) {
        outcome.failure = Outcome::Failure::Archive;
        outcome.status = read;
        return outcome;
    }
    // Every selection except All is sorted by its appointment code with letters folded by
    // Text::foldedAZ. The sort is stable, so equal codes keep archive order.
    if (selection != Selection::All) {
        QList<QString> codes;
        std::vector<std::pair<QString, qsizetype>> order;
        order.reserve(std::size_t(chosen.size()));
        for (qsizetype i = 0; i < chosen.size(); ++i) {
            QString code = AppointmentLines::appointmentCode(chosen[i].record);
            for (QChar &c : code)
                c = QChar(Text::foldedAZ(c.unicode()));
            order.emplace_back(std::move(code), i);
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        QList<Numbered> sorted;
        sorted.reserve(chosen.size());
        for (const auto &[code, i] : order)
            sorted.append(std::move(chosen[i]));
        chosen = std::move(sorted);
    }

    const QUuid identity = ArchiveIdentity::of(folder, ArchiveIdentity::Archive::Appointments);
    // One UTC time is shared by every event of this export.
    const QDateTime stamp = Clock::now().toUTC();
    const StorageStatus saved = saveFileAtomically(file, [&](QIODevice &device) -> StorageStatus {
        BlockWriter writer(device);
        if (!writer.add(CalendarFile::head()))
            return writeFailure();
        for (const Numbered &item : chosen) {
            QString problem;
            bool omitted = false;
            const QByteArray event = CalendarFile::event(
                item.record, ArchiveIdentity::recordUid(identity, item.number), stamp, &problem, &omitted);
            // The omission note and the "not exported" note are independent, so one appointment
            // can receive both.
            if (omitted)
                outcome.notes << QStringLiteral(
                                     "Appuntamento n. %1: un numero di carta di credito o un IBAN scritto "
                                     "nel testo non è stato esportato")
                                     .arg(item.number);
            if (event.isEmpty()) {
                outcome.notes
                    << QStringLiteral("Appuntamento n. %1 non esportato: %2").arg(item.number).arg(problem);
                continue;
            }
            if (!writer.add(event))
                return writeFailure();
            ++outcome.written;
        }
        if (!writer.add(CalendarFile::tail()) || !writer.flush())
            return writeFailure();
        return {};
    });
    // A failed save keeps no file content, so the count is reset to 0.
    if (!saved) {
        outcome.failure = Outcome::Failure::File;
        outcome.status = saved;
        outcome.written = 0;
    }
    return outcome;
}

Outcome exportAddressBook(const QString &folder, const QString &file, ContactCards::Version version)
{
    Outcome outcome;
    const ContactArchive archive(folder);
    const QUuid identity = ArchiveIdentity::of(folder, ArchiveIdentity::Archive::Contacts);
    StorageStatus read;
    const StorageStatus saved = saveFileAtomically(file, [&](QIODevice &device) -> StorageStatus {
        BlockWriter writer(device);
        bool writeFailed = false;
        // The archive is scanned inside the save callback, so cards are streamed to the file
        // without holding every record in memory. Returning false stops the scan.
        read = RecordArchive::scan(archive.path(), C::Size, [&](qint64 index, QByteArrayView raw) {
            bool omitted = false;
            const QByteArray card = ContactCards::card(
                C::decode(raw), ArchiveIdentity::recordUid(identity, index + 1), version, &omitted);
            if (omitted)
                outcome.notes << QStringLiteral(
                                     "Contatto n. %1: un numero di carta di credito o un IBAN scritto "
                                     "nei campi liberi non è stato esportato")
                                     .arg(index + 1);
            if (!writer.add(card)) {
                writeFailed = true;
                return false;
            }
            ++outcome.written;
            return true;
        });
        if (writeFailed || !writer.flush())
            return writeFailure();
        // A failing archive leaves an earlier file as it was.
        return read ? StorageStatus() : StorageStatus(StorageError::IoError, ECANCELED);
    });
    // An archive failure is reported ahead of the file failure that the ECANCELED return causes.
    if (!read) {
        outcome.failure = Outcome::Failure::Archive;
        outcome.status = read;
        outcome.written = 0;
    } else if (!saved) {
        outcome.failure = Outcome::Failure::File;
        outcome.status = saved;
        outcome.written = 0;
    }
    return outcome;
}

Outcome readCalendar(const QString &folder, const QString &file, QList<AppointmentCandidate> *candidates)
{
    return readCandidates<ImportMatch::AppointmentIndex>(file, AppointmentArchive(folder).path(),
                                                         CalendarFile::read, candidates);
}

Outcome readAddressBook(const QString &folder, const QString &file, QList<ContactCandidate> *candidates)
{
    return readCandidates<ImportMatch::ContactIndex>(file, ContactArchive(folder).path(), ContactCards::read,
                                                     candidates);
}

Outcome importAppointments(const QString &folder, const QList<AppointmentCandidate> &candidates)
{
    return appendChosen(AppointmentArchive(folder), candidates);
}

Outcome importContacts(const QString &folder, const QList<ContactCandidate> &candidates)
{
    return appendChosen(ContactArchive(folder), candidates);
}

// The counted categories are exclusive: refused, then unchosen (duplicate or left out by the
// user), and otherwise changed when it has notes. The number shown is the candidate's 1-based
// position in the file.
template <class Record>
Report importReport(const QList<Candidate<Record>> &candidates, const Outcome &outcome, const QString &noun)
{
    qint64 duplicates = 0;
    qint64 refused = 0;
    qint64 changed = 0;
    qint64 leftOut = 0;
    QStringList lines;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const Candidate<Record> &candidate = candidates[i];
        const QString which = QStringLiteral("%1 n. %2 (%3)").arg(noun).arg(i + 1).arg(candidate.summary);
        if (!candidate.refusal.isEmpty()) {
            ++refused;
            lines << QStringLiteral("%1: non importato, %2").arg(which, candidate.refusal);
            continue;
        }
        if (!candidate.chosen) {
            if (candidate.duplicate) {
                ++duplicates;
                lines << QStringLiteral("%1: già presente in archivio, non importato").arg(which);
            } else {
                ++leftOut;
                lines << QStringLiteral("%1: escluso dall'utente").arg(which);
            }
            continue;
        }
        if (!candidate.changes.isEmpty()) {
            ++changed;
            lines << QStringLiteral("%1: %2").arg(which, candidate.changes.join(QStringLiteral("; ")));
        }
    }
    Report report;
    report.counts = QStringList{
        QStringLiteral("Letti dal file: %1").arg(candidates.size()),
        QStringLiteral("Scritti in archivio: %1").arg(outcome.written),
        QStringLiteral("Già presenti, non importati: %1").arg(duplicates),
        QStringLiteral("Non importabili: %1").arg(refused),
        QStringLiteral("Semplificati o tagliati: %1").arg(changed),
    };
    // The line for candidates left out by the user appears only when there is at least one.
    if (leftOut)
        report.counts << QStringLiteral("Esclusi dall'utente: %1").arg(leftOut);
    report.details = lines;
    return report;
}

// The template is defined in this file, so its two uses are instantiated here.
template Report importReport(const QList<AppointmentCandidate> &, const Outcome &, const QString &);
template Report importReport(const QList<ContactCandidate> &, const Outcome &, const QString &);

} // namespace Exchange
