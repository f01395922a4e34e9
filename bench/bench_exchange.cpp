// Times the calendar and address-book exchange against a plain read of the same archive in the same run:
// the export of 100,000 appointments to a calendar and of 50,000 contacts to an address book, and the
// import of 10,000 of each into an empty folder (reading the file, looking for duplicates, one batch),
// with the number of syncs the import made.
// Usage: bench_exchange [runs]   (best of `runs`, default 3)

#include "base/environment.h"
#include "base/testing.h"
#include "benchsupport.h"
#include "exchange/exchange.h"
#include "storage/appointmentrecord.h"
#include "storage/contactrecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

using Bench::best;

namespace {

using R = AppointmentRecord;
using C = ContactRecord;

// Each plain read adds into this, and main prints it last.
qint64 sink = 0;

// Builds appointment i. Only the date and the hour and quarter are drawn at random; every other
// field follows from i, which keeps texts, phones and e-mails distinct.
R appointment(std::mt19937 &random, int i)
{
    // `minute` times 15 gives 00, 15, 30 or 45. Days stop at 28, so every date is valid.
    std::uniform_int_distribution<int> day(1, 28), month(1, 12), year(2020, 2030), hour(8, 19), minute(0, 3);
    R r;
    r.setValue(R::Data, QString::asprintf("%02d/%02d/%04d", day(random), month(random), year(random)));
    r.setValue(R::Ore, QString::asprintf("%02d", hour(random)));
    r.setValue(R::Minuti, QString::asprintf("%02d", minute(random) * 15));
    // Ora joins the two fields: "09" and "30" give "09:30".
    r.setValue(R::Ora, r.value(R::Ore) + u':' + r.value(R::Minuti));
    r.setValue(R::Avviso, QString::number(i % 15));
    // When i % 3 is nonzero the type is "Visita", which is two appointments in three; every third
    // one, from i = 0, is a "Riunione di lavoro".
    r.setValue(R::Tipologia, i % 3 ? QStringLiteral("Visita") : QStringLiteral("Riunione di lavoro"));
    r.setValue(R::Causale, QStringLiteral("Controllo pratica n. %1, rinnovo contratto").arg(i));
    r.setValue(R::Dettagli,
               QStringLiteral("Portare la documentazione: visura, preventivo firmato e copia del "
                              "documento d'identità"));
    // Contact names repeat every 977 appointments: i = 5 and i = 982 both name contact 5.
    r.setValue(R::Contatto, QStringLiteral("Rossi Mario %1").arg(i % 977));
    r.setValue(R::Tel, QStringLiteral("06 %1").arg(1000000 + i));
    r.setValue(R::Cel, QStringLiteral("333 %1").arg(2000000 + i));
    r.setValue(R::Email, QStringLiteral("cliente%1@esempio.it").arg(i));
    r.setValue(R::Luogo, QStringLiteral("Via Garibaldi %1, Città di Castello").arg(i % 200));
    r.setValue(R::Importo, QStringLiteral("%1,50").arg(i % 5000));
    // Only every fourth appointment (i % 4 == 0) has a note; the others leave Note empty.
    r.setValue(R::Note, i % 4 ? QString() : QStringLiteral("Richiamare la settimana prima; € 80 di acconto"));
    // Ottemperata is yes for every fifth appointment: i = 0, 5, 10 and so on.
    r.setValue(R::Ottemperata, YesNo::text(i % 5 == 0));
    return r;
}

// Builds contact i. Every field follows from i except the last letter of CodFisc, which is drawn
// from 'A' to 'J'. Names, phones and e-mails carry i, so no two contacts of one archive share
// them.
C contact(std::mt19937 &random, int i)
{
    std::uniform_int_distribution<int> digit(0, 9);
    C c;
    c.setValue(C::Cliente, QStringLiteral("Bianchi Giuseppe %1").arg(i));
    // i = 30 gives 03/07/1970; birth years cycle over 60 years from 1940.
    c.setValue(C::DataNasc, QString::asprintf("%02d/%02d/%04d", 1 + i % 28, 1 + i % 12, 1940 + i % 60));
    c.setValue(C::ComuneNasc, QStringLiteral("Forlì"));
    c.setValue(C::ProvNasc, QStringLiteral("FC"));
    c.setValue(C::Sesso, QStringLiteral("M"));
    c.setValue(C::Recapito, QStringLiteral("333 %1").arg(3000000 + i));
    c.setValue(C::IndirizzoRes, QStringLiteral("Via Roma %1").arg(i % 300));
    c.setValue(C::ProvRes, QStringLiteral("MI"));
    c.setValue(C::ComuneRes, QStringLiteral("Milano"));
    c.setValue(C::CapRes, QStringLiteral("20121"));
    c.setValue(C::Estremi, QStringLiteral("Bonifico a 30 giorni"));
    c.setValue(C::TelCasa, QStringLiteral("02 %1").arg(4000000 + i));
    c.setValue(C::TelCel, QStringLiteral("333 %1").arg(3000000 + i));
    c.setValue(C::Email, QStringLiteral("giuseppe%1@esempio.it").arg(i));
    c.setValue(C::CodFisc, QStringLiteral("BNCGPP80A01F205") + QChar(u'A' + digit(random)));
    c.setValue(C::Carta, QStringLiteral("4111111111111111"));
    c.setValue(C::Iban, QStringLiteral("IT60X0542811101000000123456"));
    c.setValue(C::Occupazione, QStringLiteral("Commercialista"));
    c.setValue(C::Note, QStringLiteral("Cliente dal 2009, molto puntuale nei pagamenti"));
    // Ricontatta is yes for every tenth contact.
    c.setValue(C::Ricontatta, YesNo::text(i % 10 == 0));
    return c;
}

// Encodes `records` items made by `make` into one buffer and writes it in one call, returning
// false on a failed open or a short write. Each call starts a new generator with the same seed,
// and each record makes the same number of draws, so a 10,000-record archive equals the first
// 10,000 records of the larger one.
template <class Record, class Make> bool makeArchive(const QString &path, int records, Make make)
{
    std::mt19937 random(20261213);
    QByteArray bytes;
    bytes.reserve(qsizetype(records) * Record::Size);
    for (int i = 0; i < records; ++i)
        bytes += make(random, i).encode();
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Prints one row: the time in ms, the ratio to `plain` rounded to a whole number (3.4 prints x3)
// and, when `file` is given, that file's size in MB to one decimal.
void report(const char *what, double seconds, double plain, const QString &file = {})
{
    std::printf("%-44s %9.1f ms  x%.0f of the plain read%s\n", what, seconds * 1000, seconds / plain,
                file.isEmpty()
                    ? ""
                    : qPrintable(QStringLiteral("  (%1 MB)").arg(QFileInfo(file).size() / 1e6, 0, 'f', 1)));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Formats::install();
    // No argument gives 3 runs; 0, a negative number or text that atoi reads as 0 gives 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    // Each folder is removed when main returns. The large archives go in `big` and the
    // 10,000-record ones in `small`.
    QTemporaryDir big, small, empty;
    const QString appointments = QDir(big.path()).filePath(Files::kAppointments);
    const QString contacts = QDir(big.path()).filePath(Files::kContacts);
    // The first archive that cannot be written ends the program with 1.
    if (!makeArchive<R>(appointments, 100000, appointment) || !makeArchive<C>(contacts, 50000, contact) ||
        !makeArchive<R>(QDir(small.path()).filePath(Files::kAppointments), 10000, appointment) ||
        !makeArchive<C>(QDir(small.path()).filePath(Files::kContacts), 10000, contact)) {
        std::fprintf(stderr, "cannot write the archives\n");
        return 1;
    }

    const QString ics = QDir(big.path()).filePath(QStringLiteral("agenda.ics"));
    const QString vcf = QDir(big.path()).filePath(QStringLiteral("rubrica.vcf"));
    const double plainA = best(runs, [&] { return Bench::plainRead(appointments, true, sink); });
    const double exportA = best(runs, [&] {
        // A run counts only if all 100,000 appointments were written.
        return Exchange::exportCalendar(big.path(), ics, Exchange::Selection::All, {}).written == 100000;
    });
    std::printf("100,000 appointments (%.0f MB archive), plain read %.1f ms\n",
                QFileInfo(appointments).size() / 1e6, plainA * 1000);
    report("export to .ics", exportA, plainA, ics);

    const double plainC = best(runs, [&] { return Bench::plainRead(contacts, true, sink); });
    const double exportC = best(runs, [&] {
        return Exchange::exportAddressBook(big.path(), vcf, ContactCards::Version::V4).written == 50000;
    });
    std::printf("50,000 contacts (%.0f MB archive), plain read %.1f ms\n", QFileInfo(contacts).size() / 1e6,
                plainC * 1000);
    report("export to .vcf", exportC, plainC, vcf);

    // Imports of 10,000 of each into an empty folder.
    const QString ics10 = QDir(small.path()).filePath(QStringLiteral("agenda.ics"));
    const QString vcf10 = QDir(small.path()).filePath(QStringLiteral("rubrica.vcf"));
    // The small archives are exported first, to make the files that the imports read. main returns
    // 1 if either export fails.
    if (!Exchange::exportCalendar(small.path(), ics10, Exchange::Selection::All, {}).ok() ||
        !Exchange::exportAddressBook(small.path(), vcf10, ContactCards::Version::V4).ok())
        return 1;
    // The import's baseline is a plain read of the .ics file itself, not of the archive.
    const double plainA10 = best(runs, [&] { return Bench::plainRead(ics10, true, sink); });
    qint64 syncs = 0;
    const double importA = best(runs, [&] {
        // A new folder for each run, so every import starts from an empty archive.
        QTemporaryDir into;
        QList<Exchange::AppointmentCandidate> candidates;
        if (!Exchange::readCalendar(into.path(), ics10, &candidates).ok())
            return false;
        // Only the import falls inside the sync count, while reading the file is timed but not
        // counted. `syncs` keeps the value from the last run.
        const qint64 before = FileSync::dataSyncsForTests();
        // A run counts only if all 10,000 candidates were written.
        const bool ok = Exchange::importAppointments(into.path(), candidates).written == 10000;
        syncs = FileSync::dataSyncsForTests() - before;
        return ok;
    });
    std::printf("10,000 events, plain read of the .ics %.1f ms\n", plainA10 * 1000);
    report("import of the .ics", importA, plainA10, ics10);
    std::printf("%-44s %9lld\n", "syncs of the archive during the import", syncs);

    const double plainC10 = best(runs, [&] { return Bench::plainRead(vcf10, true, sink); });
    const double importC = best(runs, [&] {
        // As with the calendar, each run imports into a new empty folder.
        QTemporaryDir into;
        QList<Exchange::ContactCandidate> candidates;
        if (!Exchange::readAddressBook(into.path(), vcf10, &candidates).ok())
            return false;
        // `syncs` is overwritten with the count for the address-book import, and the value from
        // the last run is printed.
        const qint64 before = FileSync::dataSyncsForTests();
        const bool ok = Exchange::importContacts(into.path(), candidates).written == 10000;
        syncs = FileSync::dataSyncsForTests() - before;
        return ok;
    });
    std::printf("10,000 cards, plain read of the .vcf %.1f ms\n", plainC10 * 1000);
    report("import of the .vcf", importC, plainC10, vcf10);
    std::printf("%-44s %9lld\n", "syncs of the archive during the import", syncs);
    std::printf("(sink %lld)\n", sink);
    return 0;
}
