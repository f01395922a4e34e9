/*
 * Runs the calendar and address-book commands. It asks for a file, does the work in Exchange under
 * busyAction, so the busy cursor and any progress dialog are gone before the result box, and then
 * reports the outcome. An empty file name from the dialog ends the command with nothing done.
 * Exports share tellExport. Imports share runImport: it reads the file into candidates, lets the
 * user tick them in a preview, writes the ticked ones, and reports counts and details.
 */
#include "toolkit/exchangeactions.h"

#include "base/environment.h"
#include "toolkit/TfrmAnteprima.h"
#include "toolkit/archivewrites.h"
#include "toolkit/busyprogress.h"
#include "toolkit/services.h"

#include <QFileInfo>

namespace ExchangeActions {

namespace {

const QString kCalendarFilter = QStringLiteral("Calendario iCalendar (*.ics);;Tutti i file (*)");
const QString kAddressBookFilter = QStringLiteral("Rubrica vCard (*.vcf);;Tutti i file (*)");
// Caps how many notes or detail lines one box lists. Import details beyond the cap are summarised
// by a count.
constexpr int kReportLines = 12;

void tellExport(QWidget *window, const Exchange::Outcome &outcome, const QString &file, const QString &what)
{
    if (!outcome.ok()) {
        Services::message(window, MsgKind::Warning,
                          QStringLiteral("Attenzione: l'esportazione non è riuscita.\n\n") +
                              outcome.failureText(file));
        return;
    }
    // The two-argument arg fills %2 and %3. For example, 5 written, "contatti" and "Contatti.vcf"
    // give "Esportazione completata: 5 contatti nel file «Contatti.vcf»."
    QString text = QStringLiteral("Esportazione completata: %1 %2 nel file «%3».")
                       .arg(outcome.written)
                       .arg(what, QFileInfo(file).fileName());
    // Export notes show their total count, but only the first kReportLines of them are listed.
    if (!outcome.notes.isEmpty())
        text += QStringLiteral("\n\nAvvisi: %1\n").arg(outcome.notes.size()) +
                outcome.notes.mid(0, kReportLines).join(u'\n');
    Services::message(window, MsgKind::Information, text);
}

// Shared by both imports. The candidate type and the two Exchange functions differ, and both
// functions take the program folder first.
template <class Candidate>
void runImport(QWidget *window, const QString &caption, const QString &filter, const QString &title,
               const QString &noun,
               Exchange::Outcome (*readFile)(const QString &, const QString &, QList<Candidate> *),
               Exchange::Outcome (*write)(const QString &, const QList<Candidate> &))
{
    const QString file = Services::openFileName(window, caption, ProgramFolder::path(), filter);
    if (file.isEmpty())
        return;
    QList<Candidate> candidates;
    const Exchange::Outcome read =
        busyAction(window, [&] { return readFile(ProgramFolder::path(), file, &candidates); });
    if (!read.ok()) {
        Services::message(window, MsgKind::Warning, read.failureText(file));
        return;
    }
    QList<TfrmAnteprima::Line> lines;
    for (const Candidate &candidate : candidates)
        lines.append(
            {candidate.summary, candidate.changes, candidate.refusal, candidate.duplicate, candidate.chosen});
    TfrmAnteprima preview(window, title.arg(QFileInfo(file).fileName()), lines);
    // Closing the preview any way but Accepted leaves the archive untouched.
    if (Services::execModal(&preview) != QDialog::Accepted)
        return;
    const QList<bool> ticks = preview.chosen();
    // ticks.value(i) gives false past the end of the preview's list. A candidate with a refusal is
    // never written, even if it is ticked.
    for (qsizetype i = 0; i < candidates.size(); ++i)
        candidates[i].chosen = ticks.value(i) && candidates[i].refusal.isEmpty();

    const Exchange::Outcome written =
        busyAction(window, [&] { return write(ProgramFolder::path(), candidates); });
    // Announced whenever at least one record went in, even when the write then failed partway.
    if (written.written > 0)
        ArchiveWrites::announce(window);
    const Exchange::Report report = Exchange::importReport(candidates, written, noun);
    QString text = report.counts.join(u'\n');
    if (!report.details.isEmpty()) {
        text += u"\n\n"_qs + report.details.mid(0, kReportLines).join(u'\n');
        // With 15 details, the first 12 are listed and "… e altri 3." is added.
        if (report.details.size() > kReportLines)
            text += QStringLiteral("\n… e altri %1.").arg(report.details.size() - kReportLines);
    }
    // The report is built before the failure check, so the warning also tells what was written
    // before the stop.
    if (!written.ok()) {
        Services::message(window, MsgKind::Warning,
                          QStringLiteral("Attenzione: l'importazione si è interrotta.\n\n") +
                              written.failureText(file) + u"\n\n"_qs + text);
        return;
    }
    Services::message(window, MsgKind::Information, QStringLiteral("Importazione completata.\n\n") + text);
}

} // namespace

void exportCalendar(QWidget *window, Exchange::Selection selection, const QDate &day)
{
    const QString file =
        Services::saveFileName(window, QStringLiteral("Esporta in un calendario"),
                               ProgramFolder::file(QStringLiteral("Appuntamenti.ics")), kCalendarFilter);
    if (file.isEmpty())
        return;
    const Exchange::Outcome outcome = busyAction(window, [&] {
        // Imminent ignores `day` and always counts from today.
        return Exchange::exportCalendar(ProgramFolder::path(), file, selection,
                                        selection == Exchange::Selection::Imminent ? Clock::today() : day);
    });
    tellExport(window, outcome, file, QStringLiteral("appuntamenti"));
}

void exportAddressBook(QWidget *window)
{
    QString chosenFilter;
    const QString file = Services::saveFileName(
        window, QStringLiteral("Esporta in una rubrica"), ProgramFolder::file(QStringLiteral("Contatti.vcf")),
        QStringLiteral("Rubrica vCard 4.0 (*.vcf);;Rubrica vCard 3.0, per "
                       "telefoni meno recenti (*.vcf)"),
        &chosenFilter);
    if (file.isEmpty())
        return;
    const Exchange::Outcome outcome = busyAction(window, [&] {
        return Exchange::exportAddressBook(ProgramFolder::path(), file,
                                           chosenFilter.contains(u"3.0") ? ContactCards::Version::V3
                                                                         : ContactCards::Version::V4);
    });
    tellExport(window, outcome, file, QStringLiteral("contatti"));
}

void importCalendar(QWidget *window)
{
    runImport<Exchange::AppointmentCandidate>(
        window, QStringLiteral("Importa da un calendario"), kCalendarFilter,
        QStringLiteral("Eventi del calendario «%1». Sono spuntati quelli che verranno aggiunti all'agenda."),
        QStringLiteral("Evento"), Exchange::readCalendar, Exchange::importAppointments);
}

void importAddressBook(QWidget *window)
{
    runImport<Exchange::ContactCandidate>(
        window, QStringLiteral("Importa da una rubrica"), kAddressBookFilter,
        QStringLiteral("Schede della rubrica «%1». Sono spuntate quelle che verranno aggiunte ai contatti."),
        QStringLiteral("Scheda"), Exchange::readAddressBook, Exchange::importContacts);
}

} // namespace ExchangeActions
