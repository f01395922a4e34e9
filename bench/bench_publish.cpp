// Times publishing to a CalDAV server against a plain read of the same archive in the same run: the first
// publish of 10,000 appointments to a local Radicale (Debian's, started here on 127.0.0.1), and a publish
// with nothing changed, which reads the archive and the state file and sends nothing. The first publish
// is also timed against a server that answers at once, which shows the program's own part of it.
// Usage: bench_publish [appointments]   (default 10000)

#include "base/environment.h"
#include "base/testing.h"
#include "benchsupport.h"
#include "davserver.h"
#include "publish/publisher.h"
#include "publish/publishstate.h"
#include "storage/appointmentarchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using R = AppointmentRecord;
// Receives the sum plainRead computes, so the read's work has a result.
qint64 sink = 0;

// Every field follows from i: i = 1234 gives Ore 12 and Ora "12:30", Avviso 4, Contatto "Rossi
// Mario 257" and Importo "1234,50". The date steps one day per i and repeats every 1000.
R appointment(int i)
{
    R r;
    r.setValue(R::Data, QDate(2026, 1, 1).addDays(i % 1000).toString(u"dd/MM/yyyy"));
    r.setValue(R::Ore, QStringLiteral("%1").arg(8 + i % 10, 2, 10, QChar(u'0')));
    r.setValue(R::Minuti, u"30"_qs);
    r.setValue(R::Ora, r.value(R::Ore) + u":30"_qs);
    r.setValue(R::Avviso, QString::number(i % 15));
    r.setValue(R::Tipologia, u"Visita"_qs);
    r.setValue(R::Causale, QStringLiteral("Controllo pratica n. %1, rinnovo contratto").arg(i));
    r.setValue(R::Dettagli, u"Portare la documentazione: visura, preventivo firmato"_qs);
    r.setValue(R::Contatto, QStringLiteral("Rossi Mario %1").arg(i % 977));
    r.setValue(R::Tel, QStringLiteral("06 %1").arg(1000000 + i));
    r.setValue(R::Luogo, QStringLiteral("Via Garibaldi %1, Città di Castello").arg(i % 200));
    r.setValue(R::Importo, QStringLiteral("%1,50").arg(i % 5000));
    r.setValue(R::Ottemperata, u"No"_qs);
    return r;
}

// Times one run of work in wall-clock nanoseconds and gives it in seconds; the first publishes are
// run once, unlike the best-of timings.
double seconds(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir folder;
    QList<R> records;
    // Numbered from 1, so with the default the appointments are 1 to 10,000.
    for (int i = 1; i <= count; ++i)
        records << appointment(i);
    qint64 written = 0;
    if (!AppointmentArchive(folder.path()).appendAll(records, &written)) {
        std::fprintf(stderr, "cannot write the archive\n");
        return 1;
    }
    const QString archive = AppointmentArchive(folder.path()).path();
    // Best of five plain reads of the archive, summing its bytes; every time below is given as a
    // multiple of it.
    const double plain = Bench::best(5, [&] { return Bench::plainRead(archive, true, sink); });
    std::printf("%d appointments (%.1f MB archive), plain read %.2f ms\n", count,
                QFileInfo(archive).size() / 1e6, plain * 1000);

    // A server that answers at once: the program's own cost of a first publish.
    {
        // A folder of its own holding the same records, so this publish leaves nothing in folder,
        // whose state file the Radicale publishes use.
        QTemporaryDir other;
        (void)AppointmentArchive(other.path()).appendAll(records, &written);
        int etag = 0;
        // PROPFIND gets a 207 multistatus naming /a/ as a collection and a calendar; any other
        // request gets 201 with no body and is counted in etag.
        ScriptedServer quick([&](const QByteArray &method, const QByteArray &) -> std::pair<int, QByteArray> {
            if (method == "PROPFIND")
                return {207,
                        "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
                        "xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:response><d:href>/a/</d:href>"
                        "<d:propstat><d:prop><d:resourcetype><d:collection/><c:calendar/></d:resourcetype>"
                        "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>"
                        "</d:multistatus>"};
            ++etag;
            return {201, {}};
        });
        // The calendar address is /a/ resolved against the server's root, with the user "u".
        const ServerSettings::Settings settings{
            quick.root().resolved(QUrl(u"/a/"_qs)).toString(), {}, u"u"_qs};
        Publishing::Report report;
        const double first = seconds([&] { report = Publishing::publish(other.path(), settings, u"p"_qs); });
        std::printf(
            "first publish, server answering at once   %9.1f ms  x%.0f of the plain read (%lld sent)\n",
            first * 1000, first / plain, report.created);
    }

    // Started only after the quick run; if it does not start, main returns 1.
    Radicale server;
    if (!server.start()) {
        std::fprintf(stderr, "Radicale does not start\n");
        return 1;
    }
    const ServerSettings::Settings settings{server.calendar().toString(), {}, Radicale::user()};
    Publishing::Report report;
    // One timed run, the first publish of this folder's archive; the report's created count and
    // the PUT requests the server took are printed with it.
    const double first =
        seconds([&] { report = Publishing::publish(folder.path(), settings, Radicale::password()); });
    std::printf("first publish to Radicale                 %9.1f ms  x%.0f of the plain read (%lld created, "
                "%lld PUT)\n",
                first * 1000, first / plain, report.created, qint64(server.takeRequests("PUT").size()));
    // Best of three publishes with nothing changed; each run returns whether every one of the
    // count appointments came back unchanged.
    const double again = Bench::best(3, [&] {
        report = Publishing::publish(folder.path(), settings, Radicale::password());
        return report.unchanged == count;
    });
    // The state file lies in the archive's folder under PublishState::kFile; its size is printed
    // in MB.
    const QString state = QDir(folder.path()).filePath(PublishState::kFile);
    std::printf(
        "publish with nothing changed              %9.1f ms  x%.1f of the plain read (%lld unchanged, "
        "%lld PUT; state file %.1f MB)\n",
        again * 1000, again / plain, report.unchanged, qint64(server.takeRequests("PUT").size()),
        QFileInfo(state).size() / 1e6);
    return 0;
}
