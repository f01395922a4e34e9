// Times the interval summary of a whole year on archives of 10,000 and 100,000 appointments, every one
// inside the interval, against a plain read of the same file in the same run: the listing with its
// exact total, the same sorted as the list shows it, the sort alone (by code, and by the general order of
// the lists), and the summary window's showing.
// Usage: bench_summaries [runs]   (best of `runs`, default 5)

#include "base/environment.h"
#include "base/testing.h"
#include "benchsupport.h"
#include "lists/intervalsummary.h"
#include "lists/lineorder.h"
#include "storage/appointmentarchive.h"
#include "summaries/TfrmRiepCosti.h"
#include "toolkit/listpanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

using Bench::best;

namespace {

using R = AppointmentRecord;

// Appointments spread over 2024 with amounts of up to three decimals; returns the exact total in
// thousandths.
qint64 makeArchive(const QString &path, int count)
{
    std::mt19937 random(20240101);
    static const char *const reasons[] = {"Controllo periodico presso lo studio", "Sopralluogo cantiere",
                                          "Consegna documenti", "Rinnovo contratto di manutenzione",
                                          "Riunione"};
    static const char *const contacts[] = {"Studio associato Rossi", "Ferramenta Centrale", "Bianchi Anna",
                                           "FERRO E LEGNO SRL", "Verdi S.r.l."};
    QByteArray all;
    all.reserve(qsizetype(count) * R::Size);
    qint64 thousandths = 0;
    const QDate first(2024, 1, 1);
    for (int i = 0; i < count; ++i) {
        R r;
        const QDate date = first.addDays(std::uniform_int_distribution<int>(0, 365)(random));
        const int hour = std::uniform_int_distribution<int>(7, 19)(random);
        const int minute = std::uniform_int_distribution<int>(0, 59)(random);
        r.setValue(R::Data, Formats::dateText(date));
        r.setValue(R::Ore, QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')));
        r.setValue(R::Minuti, QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')));
        r.setValue(R::Ora, r.value(R::Ore) + u':' + r.value(R::Minuti));
        r.setValue(R::Avviso, QStringLiteral("3"));
        r.setValue(R::Tipologia, QStringLiteral("Visita"));
        r.setValue(R::Causale, QString::fromLatin1(reasons[i % 5]) + QStringLiteral(" %1").arg(i));
        r.setValue(R::Contatto, QString::fromLatin1(contacts[(i / 5) % 5]));
        r.setValue(R::Cel, QStringLiteral("333 %1").arg(1000000 + i));
        r.setValue(R::Note, QStringLiteral("Portare gli esami precedenti"));
        const int euros = std::uniform_int_distribution<int>(0, 5000)(random);
        const int decimals = std::uniform_int_distribution<int>(0, 999)(random);
        thousandths += qint64(euros) * 1000 + decimals;
        r.setValue(R::Importo, QStringLiteral("%1,%2").arg(euros).arg(decimals, 3, 10, QLatin1Char('0')));
        r.setValue(R::Ottemperata, QStringLiteral("No"));
        all += r.encode();
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(all) != all.size())
        qFatal("cannot write %s", qPrintable(path));
    return thousandths;
}

// The total rounded half up to hundredths, as the window writes it.
QString centsText(qint64 thousandths)
{
    const qint64 cents = (thousandths + 5) / 10;
    return QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    QTemporaryDir dir;
    ProgramFolder::setOverride(dir.path());
    Services::Hooks hooks; // boxes are recorded, not shown
    Services::setHooks(&hooks);
    const SummaryRequest year{QString(), QString(), QDate(2024, 1, 1), QDate(2024, 12, 31)};

    std::printf("%-10s %-40s %12s %8s\n", "records", "what", "rec/s", "x read");
    for (const int count : {10000, 100000}) {
        const QString path = AppointmentArchive().path();
        const QString expected = centsText(makeArchive(path, count));
        qint64 sink = 0;
        const double read = best(runs, [&] { return Bench::plainRead(path, true, sink); });
        // A new window for every run, as the request window makes one for every request; it is made
        // before the clock starts and closed after it stops: showing it is what reads, lists and sorts.
        // Timed first, before the rows below leave the heap full of large freed blocks.
        double shown = 1e300;
        for (int i = 0; i < runs; ++i) {
            auto window = std::make_unique<TfrmRiepCosti>();
            window->setRequest(year);
            QElapsedTimer timer;
            timer.start();
            window->show();
            const double seconds = timer.nsecsElapsed() / 1e9;
            if (window->findChild<LineList *>(QStringLiteral("lstRecords"))->count() != count ||
                window->findChild<QLabel *>(QStringLiteral("lblTotCosti"))->text() != expected)
                qFatal("the window lost lines or got the total wrong");
            shown = std::min(shown, seconds);
            window->reject();
        }
        const double listing = best(runs, [&] {
            IntervalSummary::Listing summary;
            const StorageStatus status = IntervalSummary::collect(path, year, &summary);
            return status.ok() && summary.lines.size() == count && summary.total.text() == expected;
        });
        const double sorted = best(runs, [&] {
            IntervalSummary::Listing summary;
            const StorageStatus status = IntervalSummary::collect(path, year, &summary);
            const PackedLines ordered = summary.lines.reordered(IntervalSummary::order(summary));
            return status.ok() && ordered.size() == count && summary.total.text() == expected;
        });
        IntervalSummary::Listing summary;
        if (!IntervalSummary::collect(path, year, &summary).ok())
            qFatal("cannot list %s", qPrintable(path));
        if (IntervalSummary::order(summary) != LineOrder::order(summary.lines.views()))
            qFatal("the order by code is not the lists' order");
        const double byCode = best(runs, [&] { return !IntervalSummary::order(summary).empty(); });
        const double general = best(runs, [&] { return !LineOrder::order(summary.lines.views()).empty(); });
        const auto row = [&](const char *what, double seconds) {
            std::printf("%-10d %-40s %12.0f %8.2f\n", count, what, count / seconds, seconds / read);
        };
        row("plain read, summing bytes", read);
        row("summary window shown", shown);
        row("summary: lines and exact total", listing);
        row("summary: lines and total, sorted", sorted);
        row("  of which: sort by code", byCode);
        row("  (the lists' general sort instead)", general);
        if (sink == 42)
            std::puts("");
    }
    Services::setHooks(nullptr);
    return 0;
}
