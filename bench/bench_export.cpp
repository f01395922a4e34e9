// Times the export windows on archives of made-up appointments, every one imminent: the whole-archive
// grid shown, the imminent grid shown (selected and sorted), and the export of the whole-archive grid
// written, each against a plain read of the archive in the same run. Then the peak memory of a program
// showing the whole-archive grid, measured in a process of its own. Run by hand:
//   build/bench/bench_export [runs]
#include "agenda/TfrmExpImminenti.h"
#include "agenda/TfrmExpScadenzario.h"
#include "base/environment.h"
#include "base/savefile.h"
#include "base/testing.h"
#include "benchsupport.h"
#include "lists/appointmentexport.h"
#include "lists/exportgrid.h"
#include "lists/spreadsheetdocument.h"
#include "storage/appointmentarchive.h"
#include "toolkit/services.h"
#include "toolkit/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

using R = AppointmentRecord;

void makeArchive(const QString &path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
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
        r.setValue(R::Dettagli, QStringLiteral("Portare la documentazione & gli esami <recenti>"));
        r.setValue(R::Contatto, QStringLiteral("Studio associato Rossi %1").arg(i % 97));
        r.setValue(R::Tel, QStringLiteral("051 %1").arg(200000 + i));
        r.setValue(R::Cel, QStringLiteral("333 %1").arg(1000000 + i));
        r.setValue(R::Email, QStringLiteral("studio%1@example.it").arg(i % 97));
        r.setValue(R::Luogo, QStringLiteral("Via dell'Indipendenza %1, Bologna").arg(1 + i % 80));
        r.setValue(R::Note, QStringLiteral("Città: richiamare il giorno prima"));
        r.setValue(R::Importo, QStringLiteral("120,00"));
        r.setValue(R::Ottemperata, QStringLiteral("No"));
        file.write(r.encode());
    }
}

// The peak resident memory of this process, in KiB. getrusage's maxrss would also count what the parent
// held when it started this process (Linux keeps it across exec); the high-water mark of /proc does not.
long maxResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Takes every byte and keeps none: the document's making without the cost of storing it.
class Discard : public QIODevice
{
public:
    Discard() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override { return size; }
};

// The child process: shows the whole-archive grid of the program folder (or, with "empty", an empty
// window of the same kind) and prints its peak resident memory in KiB.
int showForMemory(const QString &folder, bool empty)
{
    ProgramFolder::setOverride(empty ? folder + QStringLiteral("/empty") : folder);
    Services::Hooks hooks;
    Services::setHooks(&hooks);
    {
        TfrmExpScadenzario form;
        form.show();
        QApplication::processEvents();
        // Scrolled to the end and back, as a user looking through it.
        form.findChild<QTableView *>(QStringLiteral("grdRecords"))->scrollToBottom();
        QApplication::processEvents();
        form.findChild<QTableView *>(QStringLiteral("grdRecords"))->scrollToTop();
        QApplication::processEvents();
        std::printf("%ld %d\n", maxResidentKb(),
                    form.findChild<QTableView *>(QStringLiteral("grdRecords"))->model()->rowCount());
    }
    Services::setHooks(nullptr);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--memory") == 0)
        return showForMemory(QString::fromLocal8Bit(argv[2]), argc > 3);
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("empty"));
    ProgramFolder::setOverride(dir.path());
    Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    Services::Hooks hooks; // answers the export's questions
    Services::setHooks(&hooks);

    std::printf("%-10s %-40s %10s %12s %6s\n", "records", "what", "ms", "rec/s", "x");
    for (int count : {10000, 100000}) {
        makeArchive(AppointmentArchive().path(), count);
        const auto report = [&](const char *what, double seconds, double baseline) {
            std::printf("%-10d %-40s %10.1f %12.0f %6.2f\n", count, what, seconds * 1e3, count / seconds,
                        seconds / baseline);
        };
        qint64 sink = 0;
        const double plain =
            Bench::best(runs, [&] { return Bench::plainRead(AppointmentArchive().path(), true, sink); });

        // Opening the window as the user does: made, shown (the archive read into the grid), painted.
        const auto showGrid = [&](auto *tag) {
            using Form = std::remove_pointer_t<decltype(tag)>;
            return Bench::best(runs, [&] {
                Form form;
                form.show();
                QApplication::processEvents();
                const bool whole = form.template findChild<QTableView *>(QStringLiteral("grdRecords"))
                                       ->model()
                                       ->rowCount() == count;
                form.hide();
                return whole;
            });
        };
        const double archiveGrid = showGrid(static_cast<TfrmExpScadenzario *>(nullptr));
        const double imminentGrid = showGrid(static_cast<TfrmExpImminenti *>(nullptr));
        // The rows made on the reading thread alone, as on a machine with one processor.
        LineScan::setThreadsForTests(1);
        const double archiveGridOneThread = showGrid(static_cast<TfrmExpScadenzario *>(nullptr));
        LineScan::setThreadsForTests(0);

        // The export of the whole-archive grid as its button does it (the first question answered yes,
        // the offer to open the file no); then the document alone into memory, and into a file without
        // the temporary file and the sync, to show where the time goes.
        TfrmExpScadenzario form;
        form.show();
        QApplication::processEvents();
        const double exported = Bench::best(runs, [&] {
            hooks.answers = {QMessageBox::Yes, QMessageBox::No};
            hooks.messages.clear();
            form.findChild<QAbstractButton *>(QStringLiteral("cmdEsporta"))->click();
            return hooks.messages.size() == 2 && hooks.messages.back().kind == MsgKind::Confirmation;
        });
        const auto *model = static_cast<const ExportModel *>(
            form.findChild<QTableView *>(QStringLiteral("grdRecords"))->model());
        const std::vector<SpreadsheetDocument::Column> columns =
            ExportGrid::documentColumns(std::span<const ExportColumn>(AppointmentExport::kArchiveColumns));
        qint64 size = 0;
        const double made = Bench::best(runs, [&] {
            Discard discard;
            const bool ok =
                SpreadsheetDocument::write(discard, u"Riepilogo Appuntamenti", columns, *model->rows()).ok();
            size = discard.pos();
            return ok;
        });
        const double plainFile = Bench::best(runs, [&] {
            QFile file(dir.filePath(QStringLiteral("plain.xls")));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
                return false;
            return SpreadsheetDocument::write(file, u"Riepilogo Appuntamenti", columns, *model->rows()).ok();
        });
        form.hide();

        report("plain read, summing bytes", plain, plain);
        report("whole-archive grid shown", archiveGrid, plain);
        report("  the same, one thread", archiveGridOneThread, plain);
        report("imminent grid shown (selected, sorted)", imminentGrid, plain);
        report("export written (replace, synced)", exported, plain);
        report("  the document made, not stored", made, plain);
        report("  document into a file, no sync", plainFile, plain);
        std::printf("%-10d %-40s %10.1f MB\n", count, "  document size", size / 1e6);
    }

    // Peak memory of a program showing the whole-archive grid of 100,000 appointments, and of one showing
    // the same window empty.
    const auto peak = [&](bool empty) {
        QProcess child;
        QStringList arguments{QStringLiteral("--memory"), dir.path()};
        if (empty)
            arguments << QStringLiteral("empty");
        child.start(QCoreApplication::applicationFilePath(), arguments);
        child.waitForFinished(-1);
        return QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
    };
    const QStringList full = peak(false);
    const QStringList empty = peak(true);
    if (full.size() == 2 && empty.size() == 2)
        std::printf(
            "peak memory, whole-archive grid of %s rows shown: %.1f MB (the same window empty: %.1f MB)\n",
            qPrintable(full[1].trimmed()), full[0].toDouble() / 1024, empty[0].toDouble() / 1024);
    Services::setHooks(nullptr);
    return 0;
}
