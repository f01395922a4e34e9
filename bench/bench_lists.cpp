// Times showing the agenda and the to-do list on archives where every appointment is imminent, against
// the bare scan-and-decode of the same fields; then Trova and the print button in the to-do list, and
// the appointment search's matching. Run by hand: build/bench/bench_lists [runs]
#include "agenda/TfrmAgenda.h"
#include "agenda/TfrmConfermati.h"
#include "base/environment.h"
#include "base/testing.h"
#include "base/text.h"
#include "benchsupport.h"
#include "lists/appointmentsearch.h"
#include "shell/programwindows.h"
#include "storage/appointmentarchive.h"
#include "storage/recordarchive.h"
#include "toolkit/forms.h"
#include "toolkit/listpanel.h"
#include "toolkit/services.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using Bench::best;
using R = AppointmentRecord;

// Writes count encoded records to path in one write; the fields cycle with i, so for i = 30 the
// day is 03, the month 07, Ore 06, Minuti 30, Ora "06:30" and Avviso 0.
void makeArchive(const QString &path, int count)
{
    QFile file(path);
    // Truncate matters because main rewrites the same archive path for each count, and the old
    // records must not stay behind.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray all;
    // Room for count records of R::Size bytes is reserved up front, so the buffer does not grow
    // again and again while 100,000 records are appended.
    all.reserve(qsizetype(count) * R::Size);
    for (int i = 0; i < count; ++i) {
        R r;
        r.setValue(R::Data, QStringLiteral("%1/%2/2024")
                                .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                .arg(1 + i % 12, 2, 10, QLatin1Char('0')));
        r.setValue(R::Ore, QStringLiteral("%1").arg(i % 24, 2, 10, QLatin1Char('0')));
        r.setValue(R::Minuti, QStringLiteral("%1").arg(i % 60, 2, 10, QLatin1Char('0')));
        r.setValue(R::Ora, r.value(R::Ore) + u':' + r.value(R::Minuti));
        r.setValue(R::Avviso, QString::number(i % 30));
        r.setValue(R::Tipologia, QStringLiteral("Visita medica"));
        r.setValue(R::Causale, QStringLiteral("Controllo periodico numero %1 presso lo studio").arg(i));
        r.setValue(R::Contatto, QStringLiteral("Studio associato Rossi %1").arg(i % 97));
        r.setValue(R::Cel, QStringLiteral("333 %1").arg(1000000 + i));
        r.setValue(R::Note, QStringLiteral("Portare gli esami precedenti"));
        r.setValue(R::Importo, QStringLiteral("120,00"));
        r.setValue(R::Ottemperata, QStringLiteral("No"));
        all += r.encode();
    }
    file.write(all);
}

// The program's own timing lines of one showing of the agenda (orvella.timing): what each step took.
QStringList g_timing;
// Installed only around the timed showings in main. It keeps the messages of category
// orvella.timing in g_timing, and while it is installed every other message is dropped unprinted.
void captureTiming(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "orvella.timing") == 0)
        g_timing << message;
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is constructed, since the platform is chosen then; offscreen lets
    // the windows be shown with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    QTemporaryDir dir;
    // Set before the archive and the windows are made, so that AppointmentArchive() and the
    // windows made after it use the temporary folder.
    ProgramFolder::setOverride(dir.path());
    Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    Services::Hooks hooks; // no real sound
    // The hooks are unset at the end of main, before this local is destroyed.
    Services::setHooks(&hooks);
    // Made once and reused for both counts; each showing of frmAgenda is what gets timed.
    ProgramWindows windows;

    std::printf("%-10s %-34s %12s %8s %8s\n", "records", "what", "rec/s", "x fields", "x full");
    for (int count : {10000, 100000}) {
        makeArchive(AppointmentArchive().path(), count);
        // The baseline scans the archive, decoding into one reused record only the nine fields the
        // lists use, and adds up the Causale lengths so the work has a result.
        const double scan = best(runs, [] {
            R record;
            qint64 sum = 0;
            const StorageStatus status =
                RecordArchive::scan(AppointmentArchive().path(), R::Size, [&](qint64, QByteArrayView raw) {
                    R::decodeFieldsInto(raw,
                                        {R::Data, R::Ore, R::Minuti, R::Ora, R::Avviso, R::Causale,
                                         R::Contatto, R::Cel, R::Ottemperata},
                                        record);
                    sum += record.view(R::Causale).size();
                    return true;
                });
            if (!status)
                qFatal("scan failed: %s", qPrintable(status.toString()));
            // Never expected to hold; it only makes the sum used, so the decoding cannot be
            // dropped.
            if (sum == 42)
                std::puts("");
            return true;
        });
        // Same scan with every field decoded. Its time divides the x full column below, and the
        // previous scan's time divides the x fields column.
        const double full = best(runs, [] {
            R record;
            qint64 sum = 0;
            const StorageStatus status =
                RecordArchive::scan(AppointmentArchive().path(), R::Size, [&](qint64, QByteArrayView raw) {
                    R::decodeInto(raw, record);
                    sum += record.view(R::Causale).size();
                    return true;
                });
            if (!status)
                qFatal("scan failed: %s", qPrintable(status.toString()));
            if (sum == 42)
                std::puts("");
            return true;
        });
        const double agenda = best(runs, [&] {
            // Hidden first so each run's show starts from a hidden window; the listed line count
            // is checked against count.
            windows.frmAgenda->hide();
            windows.frmAgenda->show();
            if (windows.frmAgenda->findChild<LineList *>(QStringLiteral("lstRecords"))->count() != count)
                std::puts("agenda lost lines");
            return true;
        });
        windows.frmAgenda->hide();
        // Against a plain read of the same file (1 MiB chunks, summing every byte), in the same run; and
        // the best showing's steps as the program's own timing lines give them.
        qint64 sink = 0;
        const double read =
            best(runs, [&] { return Bench::plainRead(AppointmentArchive().path(), /*sum=*/true, sink); });
        QStringList steps;
        // Starts far above any real time, so the first parsed showing is always kept.
        double stepsMs = 1e100;
        // The category is switched on before the handler is installed, and both are put back after
        // the loop.
        QLoggingCategory::setFilterRules(QStringLiteral("orvella.timing=true"));
        const QtMessageHandler previous = qInstallMessageHandler(captureTiming);
        for (int i = 0; i < runs; ++i) {
            g_timing.clear();
            windows.frmAgenda->hide();
            windows.frmAgenda->show();
            // Lets the event loop run, since the program's timing of the show ends only then and
            // writes its lines.
            QCoreApplication::processEvents(); // the show is timed until the event loop runs again
            for (const QString &line : std::as_const(g_timing)) {
                if (!line.startsWith(QLatin1String("show ")))
                    continue;
                // The milliseconds are the text after the first ": " up to the next space: "show
                // x: 12.5 ms" gives "12.5 ms", then "12.5", then 12.5.
                const double ms = line.section(QLatin1String(": "), 1).section(u' ', 0, 0).toDouble();
                if (ms < stepsMs) {
                    stepsMs = ms;
                    // Every line of that showing is kept, not just its "show " line, so all its
                    // steps print together.
                    steps = g_timing;
                }
            }
        }
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        windows.frmAgenda->hide();
        std::printf("%-10d plain read %.1f ms; agenda shown %.1f ms = x %.2f of the read; its steps (best "
                    "showing, program's timing):\n",
                    count, read * 1000, stepsMs, stepsMs / (read * 1000));
        for (const QString &line : std::as_const(steps))
            std::printf("%-10s   %s\n", "", qPrintable(line));
        // The window is made before the clock starts: showing it is what reads and lists the archive.
        TfrmConfermati list;
        const double todo = best(runs, [&] {
            list.show();
            if (list.panel()->findChild<LineList *>(QStringLiteral("lstRecords"))->count() != count)
                std::puts("to-do list lost lines");
            // Hidden inside the timed work so that the next run's show lists the archive again.
            list.hide();
            return true;
        });
        // Trova with words no line holds reads every line; the print button with the printer dialog
        // cancelled fills and lays out the report without painting it.
        list.show();
        // The search text is set once, with the window shown and outside the timing; each timed
        // run only clicks btnTrova.
        list.panel()
            ->findChild<QLineEdit *>(QStringLiteral("txtTrova"))
            ->setText(QStringLiteral("nessuna riga"));
        const double find = best(runs, [&] {
            list.panel()->findChild<QPushButton *>(QStringLiteral("btnTrova"))->click();
            return true;
        });
        // With printerAccepts false the printer dialog counts as cancelled; it is set back to true
        // once the print runs are timed.
        hooks.printerAccepts = false;
        const double print = best(runs, [&] {
            list.panel()->findChild<QAbstractButton *>(QStringLiteral("btnStampa"))->click();
            return true;
        });
        hooks.printerAccepts = true;
        list.hide();
        // The appointment search's matching, three criteria, over every field of every record: as the
        // search does it, on the fields in place, and with a lowered copy of each field for comparison.
        const QList<AppointmentSearch::SearchCriterion> criteria = {{R::Tipologia, QStringLiteral("visita")},
                                                                    {R::Causale, QStringLiteral("numero 9")},
                                                                    {R::Contatto, QStringLiteral("rossi 1")}};
        // Runs a full-decode scan with the given predicate and counts the records it accepts.
        // Record 98 always matches: its Causale holds "numero 98" and its Contatto is "Rossi 1",
        // since 98 % 97 = 1. So both counts find at least that record.
        const auto searchWith = [&](const std::function<bool(const R &)> &matches) {
            return best(runs, [&] {
                R record;
                qint64 found = 0;
                const StorageStatus status = RecordArchive::scan(AppointmentArchive().path(), R::Size,
                                                                 [&](qint64, QByteArrayView raw) {
                                                                     R::decodeInto(raw, record);
                                                                     // The bool adds as 0 or 1.
                                                                     found += matches(record);
                                                                     return true;
                                                                 });
                if (!status)
                    qFatal("scan failed: %s", qPrintable(status.toString()));
                if (found == 0)
                    std::puts("search found nothing");
                return true;
            });
        };
        const double search =
            searchWith([&](const R &record) { return AppointmentSearch::matchesAll(record, criteria); });
        // Same criteria, but a copy of each field is lowered with Text::lowerAZ before contains;
        // std::all_of stops at the first criterion that fails.
        const double searchCopying = searchWith([&](const R &record) {
            return std::all_of(criteria.begin(), criteria.end(),
                               [&](const AppointmentSearch::SearchCriterion &c) {
                                   return Text::lowerAZ(record.value(c.field)).contains(c.words);
                               });
        });
        // rec/s is count over seconds. x fields divides by the nine-field scan and x full by the
        // full scan, so each baseline row shows 1.0 in its own column.
        std::printf("%-10d %-34s %12.0f %8.2f %8.2f\n", count, "scan, decode the lists' fields", count / scan,
                    1.0, scan / full);
        std::printf("%-10d %-34s %12.0f %8.2f %8.2f\n", count, "scan, decode every field", count / full,
                    full / scan, 1.0);
        std::printf("%-10d %-34s %12.0f %8.2f %8.2f\n", count, "show the agenda", count / agenda,
                    agenda / scan, agenda / full);
        std::printf("%-10d %-34s %12.0f %8.2f %8.2f\n", count, "show the to-do list", count / todo,
                    todo / scan, todo / full);
        std::printf("%-10d %-34s %12.0f %8.2f %8.2f\n", count, "Trova in the to-do list, no match",
                    count / find, find / scan, find / full);
        std::printf("%-10d %-34s %12.0f %8.2f %8.2f\n", count, "print the to-do list, laid out",
                    count / print, print / scan, print / full);
        std::printf("%-10d %-34s %12.0f %8.2f %8.2f\n", count, "search, 3 criteria, every field",
                    count / search, search / scan, search / full);
        std::printf("%-10d %-34s %12.0f %8.2f %8.2f\n", count, "  same, a lowered copy per field",
                    count / searchCopying, searchCopying / scan, searchCopying / full);
    }
    // Unset before hooks goes out of scope.
    Services::setHooks(nullptr);
    return 0;
}
