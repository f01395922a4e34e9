// Times a scan of appointment archives: a plain chunked read of the file (bare, and summing every
// byte read), the scan with no decoding, the scan decoding every field, and the scan decoding only
// what the agenda shows. The decoding scans add up each decoded field's length and first and last
// characters; one more row sums every character with the checksum the read uses on its bytes.
// Usage: bench_scan [runs]   (best of `runs`, default 5)

#include "benchsupport.h"
#include "storage/appointmentrecord.h"
#include "storage/recordarchive.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using Bench::best;
using Bench::checksum;

namespace {

// The fixed length of one encoded record, used both to write the archive and to scan it.
constexpr int Size = AppointmentRecord::Size;

// Picks one element uniformly, with the size N taken from the array's type; the returned reference
// points into items.
template <typename T, std::size_t N> const T &pick(std::mt19937 &random, const T (&items)[N])
{
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// Returns count random decimal digits; count 7 gives text like "4071932", count 0 an empty string.
QString digits(std::mt19937 &random, int count)
{
    QString text;
    // u'0' plus a draw from 0 to 9 gives the characters '0' to '9'.
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + std::uniform_int_distribution<int>(0, 9)(random));
    return text;
}

// Builds a random appointment from the generator: hour 8 to 19 and minute 0, 15, 30 or 45. A
// minute draw of 2 gives 30, so hour 9 gives Ora "09:30". Dettagli, Email and Importo are set in
// 30, 60 and 50 of 100 draws, and places and notes include empty texts.
AppointmentRecord makeAppointment(std::mt19937 &random)
{
    static const char16_t *const kinds[] = {u"Consulenza",   u"Pratica fiscale", u"Visita",  u"Telefonata",
                                            u"Scadenza F24", u"Rinnovo polizza", u"Riunione"};
    static const char16_t *const reasons[] = {u"Dichiarazione dei redditi, modello 730 e allegati",
                                              u"Rinnovo del contratto di locazione dell’ufficio",
                                              u"Verifica documenti per la pratica di successione",
                                              u"Pagamento IMU seconda rata",
                                              u"Incontro con il commercialista per il bilancio d’esercizio",
                                              u"Sollecito fattura n. 145"};
    static const char16_t *const people[] = {u"Niccolò Bianchi", u"Maria Rossi", u"Giuseppe Esposito",
                                             u"Anna D’Amico",    u"Luca Romano", u"Francesca Colombo"};
    static const char16_t *const places[] = {u"Studio, via Garibaldi 12, Milano", u"Presso il cliente",
                                             u"Ufficio di Corso Vittorio Emanuele 45", u"Telefono", u""};
    static const char16_t *const notes[] = {u"", u"",
                                            u"Portare il documento d’identità e la tessera sanitaria",
                                            u"Richiamare se non risponde", u"Già pagato l’acconto di € 50"};
    std::uniform_int_distribution<int> day(1, 28), month(1, 12), year(2015, 2030), hour(8, 19), minute(0, 3),
        percent(0, 99);

    AppointmentRecord r;
    const int h = hour(random);
    const int m = minute(random) * 15;
    r.setValue(AppointmentRecord::Data,
               QString::asprintf("%02d/%02d/%04d", day(random), month(random), year(random)));
    r.setValue(AppointmentRecord::Ore, QString::asprintf("%02d", h));
    r.setValue(AppointmentRecord::Minuti, QString::asprintf("%02d", m));
    r.setValue(AppointmentRecord::Ora, QString::asprintf("%02d:%02d", h, m));
    // percent draws 0 to 99, so < 40 holds for 40 of its 100 values.
    r.setValue(AppointmentRecord::Avviso, YesNo::text(percent(random) < 40));
    r.setValue(AppointmentRecord::Tipologia, QString::fromUtf16(pick(random, kinds)));
    r.setValue(AppointmentRecord::Causale, QString::fromUtf16(pick(random, reasons)));
    if (percent(random) < 30)
        r.setValue(AppointmentRecord::Dettagli,
                   QString::fromUtf16(pick(random, reasons)) + QStringLiteral(u" – seguito"));
    r.setValue(AppointmentRecord::Contatto, QString::fromUtf16(pick(random, people)));
    r.setValue(AppointmentRecord::Tel, QStringLiteral("02 ") + digits(random, 7));
    r.setValue(AppointmentRecord::Cel,
               QStringLiteral("3") + digits(random, 2) + QLatin1Char(' ') + digits(random, 7));
    // percent is drawn again for each optional field, so each is chosen on its own.
    if (percent(random) < 60)
        r.setValue(AppointmentRecord::Email, QStringLiteral("cliente%1@esempio.it").arg(digits(random, 4)));
    r.setValue(AppointmentRecord::Luogo, QString::fromUtf16(pick(random, places)));
    if (percent(random) < 50)
        r.setValue(AppointmentRecord::Importo,
                   QStringLiteral(u"€ ") + digits(random, 3) + QStringLiteral(",00"));
    r.setValue(AppointmentRecord::Note, QString::fromUtf16(pick(random, notes)));
    r.setValue(AppointmentRecord::Ottemperata, YesNo::text(percent(random) < 70));
    return r;
}

// The fixed seed gives the same records on every call with the same count. Returns true only if
// the file opened and every byte was written.
bool makeArchive(const QString &path, int records)
{
    // Written in one go: going through appendRecord would time fdatasync, not the scan.
    std::mt19937 random(20240314);
    QByteArray bytes;
    // Reserved for records records of Size bytes each, so the buffer grows once.
    bytes.reserve(qsizetype(records) * Size);
    for (int i = 0; i < records; ++i)
        bytes += makeAppointment(random).encode();
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The listed fields' lengths and first and last characters: the same work for every text.
quint64 touch(const AppointmentRecord &r, std::initializer_list<AppointmentRecord::Field> fields)
{
    quint64 sum = 0;
    for (AppointmentRecord::Field field : fields) {
        const QStringView text = r.view(field);
        sum += quint64(text.size());
        if (!text.isEmpty())
            sum += text.front().unicode() * 3 + text.back().unicode();
    }
    return sum;
}

// Every character of the listed fields, and their lengths.
quint64 consume(const AppointmentRecord &r, std::initializer_list<AppointmentRecord::Field> fields)
{
    quint64 sum = 0;
    for (AppointmentRecord::Field field : fields) {
        const QStringView text = r.view(field);
        // size() * 2 because each UTF-16 unit is two bytes and checksum works on bytes.
        sum += quint64(text.size()) + checksum(text.utf16(), text.size() * 2);
    }
    return sum;
}

const std::initializer_list<AppointmentRecord::Field> AllFields = {
    AppointmentRecord::Data,       AppointmentRecord::Ore,      AppointmentRecord::Minuti,
    AppointmentRecord::Ora,        AppointmentRecord::Avviso,   AppointmentRecord::Tipologia,
    AppointmentRecord::Causale,    AppointmentRecord::Dettagli, AppointmentRecord::Contatto,
    AppointmentRecord::Tel,        AppointmentRecord::Cel,      AppointmentRecord::Email,
    AppointmentRecord::Luogo,      AppointmentRecord::Importo,  AppointmentRecord::Note,
    AppointmentRecord::Ottemperata};
// Ties the list to the field count: if the record's FieldCount changes, the build fails here until
// this list and the assert are updated.
static_assert(AppointmentRecord::FieldCount == 16);

// Eight of the sixteen fields, the ones this bench decodes with decodeFieldsInto.
const std::initializer_list<AppointmentRecord::Field> AgendaFields = {
    AppointmentRecord::Data,     AppointmentRecord::Ore,        AppointmentRecord::Minuti,
    AppointmentRecord::Avviso,   AppointmentRecord::Tipologia,  AppointmentRecord::Causale,
    AppointmentRecord::Contatto, AppointmentRecord::Ottemperata};

// Printed at the end so the compiler cannot drop the work.
qint64 sink = 0;

// Writes an archive of records records named after its count, times each way of reading it, prints
// one row for each and removes the file.
void benchArchive(const QString &dir, int records, int runs)
{
    const QString path = dir + QStringLiteral("/agenda_%1.dat").arg(records);
    if (!makeArchive(path, records)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return;
    }

    // bare reads without summing and plain sums every byte; each row below is divided by both.
    const double bare = best(runs, [&] { return Bench::plainRead(path, false, sink); });
    const double plain = best(runs, [&] { return Bench::plainRead(path, true, sink); });
    const double scanOnly = best(runs, [&] {
        qint64 total = 0;
        // Reads the first byte of each raw record, so the callback has work but nothing is
        // decoded.
        const bool ok = RecordArchive::scan(path, Size, [&](qint64, QByteArrayView raw) {
                            total += raw[0];
                            return true;
                        }).ok();
        sink += total;
        return ok;
    });
    // One record reused across the scan: its string is allocated once.
    const auto decodeAll = [&](bool everyCharacter) {
        quint64 total = 0;
        AppointmentRecord r;
        const bool ok = RecordArchive::scan(path, Size, [&](qint64, QByteArrayView raw) {
                            AppointmentRecord::decodeInto(raw, r);
                            // everyCharacter chooses consume, which sums every character, over
                            // touch, which reads only each field's length and end characters.
                            total += everyCharacter ? consume(r, AllFields) : touch(r, AllFields);
                            return true;
                        }).ok();
        sink += total;
        return ok;
    };
    const double full = best(runs, [&] { return decodeAll(false); });
    const double fullSummed = best(runs, [&] { return decodeAll(true); });
    // Decodes only AgendaFields into the reused record and touches just those fields.
    const double agenda = best(runs, [&] {
        quint64 total = 0;
        AppointmentRecord r;
        const bool ok = RecordArchive::scan(path, Size, [&](qint64, QByteArrayView raw) {
                            AppointmentRecord::decodeFieldsInto(raw, AgendaFields, r);
                            total += touch(r, AgendaFields);
                            return true;
                        }).ok();
        sink += total;
        return ok;
    });
    // A new, compact record per raw record, as a window keeping what it reads gets.
    const double kept = best(runs, [&] {
        quint64 total = 0;
        const bool ok = RecordArchive::scan(path, Size, [&](qint64, QByteArrayView raw) {
                            // decode returns a new record for each raw record instead of refilling
                            // one.
                            const AppointmentRecord r = AppointmentRecord::decode(raw);
                            total += touch(r, AllFields);
                            return true;
                        }).ok();
        sink += total;
        return ok;
    });

    // The MB figure is records * Size bytes over 1e6; 10,000 records give Size / 100 MB.
    std::printf("%d records (%.1f MB), best of %d; x = time / plain read summing bytes\n", records,
                double(records) * Size / 1e6, runs);
    // Prints milliseconds, records per second, and the time over plain and over bare.
    const auto row = [&](const char *name, double seconds) {
        std::printf("  %-32s %9.2f ms %12.0f records/s  x%.2f  (x%.2f bare)\n", name, seconds * 1e3,
                    records / seconds, seconds / plain, seconds / bare);
    };
    row("plain read, bare", bare);
    row("plain read, summing bytes", plain);
    row("scan, no decoding", scanOnly);
    row("scan, full decode (decodeInto)", full);
    row("  same, summing every character", fullSummed);
    row("scan, agenda (decodeFieldsInto)", agenda);
    row("scan, decode() per record", kept);
    // Each archive is removed once timed, so only one lies in the temporary folder at a time.
    QFile::remove(path);
}

} // namespace

int main(int argc, char **argv)
{
    // At least one run, even if the argument is 0, negative or not a number, for which atoi gives
    // 0.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // Each size gets its own archive file under the temporary folder.
    for (int records : {10000, 100000})
        benchArchive(dir.path(), records, runs);
    // Printing sink makes every timed sum used.
    std::printf("(checksum %lld)\n", sink);
    return 0;
}
