// Times the contact lists on generated registries of 10,000 and 50,000 contacts, against a plain read
// of the same file in the same run: the whole list (every contact's line, sorted), a search with three
// criteria, the call-back list, and the First and Last buttons (count the records, read one).
// Usage: bench_contacts [runs]   (best of `runs`, default 5)

#include "base/environment.h"
#include "base/testing.h"
#include "benchsupport.h"
#include "lists/contactlines.h"
#include "lists/contactsearch.h"
#include "lists/lineorder.h"
#include "lists/packedlines.h"
#include "storage/contactrecord.h"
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

namespace {

using R = ContactRecord;

// Returns one entry of a fixed array, each of the N with equal chance; the distribution's bounds
// are inclusive, hence N - 1. An entry listed twice comes up twice as often as one listed once.
template <typename T, std::size_t N> const T &pick(std::mt19937 &random, const T (&items)[N])
{
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// Builds `count` decimal digits, each drawn on its own from 0 to 9, so leading zeros stay: a call
// with 5 can give "04719".
QString digits(std::mt19937 &random, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + std::uniform_int_distribution<int>(0, 9)(random));
    return text;
}

// Every field draws from the one generator in a fixed order, so adding, removing or moving a draw
// changes every contact made after it, while the same seed still gives the same registry on each
// run.
R makeContact(std::mt19937 &random)
{
    static const char16_t *const surnames[] = {
        u"Rossi",    u"Bianchi", u"Esposito", u"Romano",  u"Colombo", u"Ricci",   u"Marino",     u"Greco",
        u"Bruno",    u"Gallo",   u"Conti",    u"De Luca", u"Mancini", u"Costa",   u"Giordano",   u"Rizzo",
        u"Lombardi", u"Moretti", u"Barbieri", u"Fontana", u"Santoro", u"D’Amico", u"Niccolò",    u"Caruso",
        u"Ferrara",  u"Galli",   u"Martini",  u"Leone",   u"Longo",   u"Gentile", u"Martinelli", u"Vitale"};
    static const char16_t *const names[] = {
        u"Maria",  u"Giuseppe", u"Anna",      u"Giovanni", u"Francesca", u"Antonio", u"Giulia", u"Luca",
        u"Chiara", u"Marco",    u"Sara",      u"Andrea",   u"Elena",     u"Nicolò",  u"Paola",  u"Stefano",
        u"Lucia",  u"Fabrizio", u"Raffaella", u"Matteo",   u"Valentina", u"Cosimo",  u"Ilaria", u"Pietro"};
    static const char16_t *const firms[] = {u"S.r.l.", u"S.p.A.", u"S.n.c.", u"& Figli", u"Studio associato"};
    static const char16_t *const towns[] = {u"Milano", u"Roma",    u"Napoli",  u"Torino", u"Forlì",
                                            u"Cantù",  u"Bologna", u"Firenze", u"Bari",   u"Paternò"};
    static const char16_t *const provinces[] = {u"MI", u"RM", u"NA", u"TO", u"FC",
                                                u"CO", u"BO", u"FI", u"BA", u"CT"};
    static const char16_t *const occupations[] = {u"Avvocato",
                                                  u"Commercialista",
                                                  u"Impiegato",
                                                  u"Insegnante",
                                                  u"Medico di base",
                                                  u"Artigiano edile",
                                                  u"Pensionato",
                                                  u"Libero professionista",
                                                  u"Farmacista",
                                                  u"Ingegnere civile",
                                                  u"Commerciante",
                                                  u"Agricoltore",
                                                  u"Operaio metalmeccanico",
                                                  u"Infermiera",
                                                  u"Studente"};
    // The last entry is empty, so about one contact in nine has no product; two entries contain
    // "auto", the word the search below looks for.
    static const char16_t *const products[] = {u"Polizza auto",
                                               u"Polizza casa e famiglia",
                                               u"Fondo pensione integrativo",
                                               u"Polizza vita, piano di accumulo",
                                               u"Conto deposito",
                                               u"Mutuo prima casa",
                                               u"RC professionale",
                                               u"Polizza infortuni, polizza auto",
                                               u""};
    // Two of the eight notes are empty, so about a quarter of the contacts have no note; the rest
    // run from one short line to a long paragraph.
    static const char16_t *const notes[] = {
        u"",
        u"",
        u"Preferisce essere chiamato la mattina",
        u"Cliente dal 2009, molto puntuale nei pagamenti",
        u"Ha chiesto un preventivo per la polizza della seconda casa al mare; richiamare dopo l’estate "
        u"per verificare se ha ricevuto l’offerta della concorrenza",
        u"Già cliente dello studio precedente",
        u"Non chiamare il venerdì pomeriggio. Parla solo con la segretaria, la sig.ra Caterina, che gestisce "
        u"l’agenda; inviare la documentazione per e-mail e in copia cartacea all’indirizzo dell’ufficio. "
        u"Ricordare la scadenza della polizza a novembre e il rinnovo del contratto d’affitto."};
    // Two of the five entries are empty, so about 40% of the contacts have no open question.
    static const char16_t *const issues[] = {u"", u"", u"Attende il preventivo",
                                             u"Manca la copia del documento d’identità",
                                             u"Sinistro del 14/03 ancora aperto: sollecitare il perito e "
                                             u"richiamare il cliente con l’esito"};
    // `percent` gives 0 to 99, so `percent(random) < k` holds in k cases of 100. Days stop at 28,
    // so every generated day and month pair is a valid date.
    std::uniform_int_distribution<int> percent(0, 99), day(1, 28), month(1, 12), year(1940, 2004);

    R r;
    // About 15 contacts in 100 are firms: their Cliente is two surnames and a firm ending, and
    // they get no birth data or Sesso, an 11-digit CodFisc and a PartitaIva.
    const bool firm = percent(random) < 15;
    const QString surname = QString::fromUtf16(pick(random, surnames));
    r.setValue(R::Cliente, firm ? surname + u' ' + QString::fromUtf16(pick(random, surnames)) + u' ' +
                                      QString::fromUtf16(pick(random, firms))
                                : surname + u' ' + QString::fromUtf16(pick(random, names)));
    if (!firm) {
        r.setValue(R::DataNasc,
                   QString::asprintf("%02d/%02d/%04d", day(random), month(random), year(random)));
        r.setValue(R::ComuneNasc, QString::fromUtf16(pick(random, towns)));
        r.setValue(R::ProvNasc, QString::fromUtf16(pick(random, provinces)));
        r.setValue(R::Sesso, percent(random) < 50 ? QStringLiteral("M") : QStringLiteral("F"));
    }
    // Both numbers are drawn for every contact, used or not: the cell is "3", two digits, a space
    // and seven digits, as "347 1234567"; the office is "0", two digits, a space and six digits.
    // TelCel always takes the cell, Recapito takes it in 70% of cases, and TelCasa takes the
    // office in 40%.
    const QString cell = QStringLiteral("3") + digits(random, 2) + u' ' + digits(random, 7);
    const QString office = QStringLiteral("0") + digits(random, 2) + u' ' + digits(random, 6);
    r.setValue(R::Recapito, percent(random) < 70 ? cell : office);
    // House numbers run from 1 to 100.
    r.setValue(R::IndirizzoRes, QStringLiteral("Via Garibaldi %1").arg(1 + percent(random)));
    r.setValue(R::ComuneRes, QString::fromUtf16(pick(random, towns)));
    r.setValue(R::ProvRes, QString::fromUtf16(pick(random, provinces)));
    r.setValue(R::CapRes, digits(random, 5));
    r.setValue(R::TelCasa, percent(random) < 40 ? office : QString());
    r.setValue(R::TelCel, cell);
    if (percent(random) < 60)
        r.setValue(R::Email, QStringLiteral("cliente%1@esempio.it").arg(digits(random, 5)));
    // For people, `percent % 26` maps 0 to 99 onto 'A' to 'Z', so 27 gives 'B'; letters A to V
    // come four times in the hundred and W to Z three times.
    r.setValue(R::CodFisc, firm ? digits(random, 11)
                                : QStringLiteral("RSSMRA80A01F205") + QChar(u'A' + percent(random) % 26));
    if (firm)
        r.setValue(R::PartitaIva, digits(random, 11));
    r.setValue(R::Occupazione, QString::fromUtf16(pick(random, occupations)));
    r.setValue(R::Prodotti, QString::fromUtf16(pick(random, products)));
    r.setValue(R::Zona, QString::fromUtf16(pick(random, towns)) + QStringLiteral(" centro"));
    r.setValue(R::Questioni, QString::fromUtf16(pick(random, issues)));
    r.setValue(R::Note, QString::fromUtf16(pick(random, notes)));
    // Ricontatta is yes for about one contact in ten. The call-back list's selection is given a
    // mask of this field alone.
    r.setValue(R::Ricontatta, YesNo::text(percent(random) < 10));
    return r;
}

// Encodes every contact into one buffer reserved for records × R::Size bytes and writes it in one
// call. Returns false if the file cannot be opened or the write comes up short. The fixed seed
// gives the same registry on each run.
bool makeArchive(const QString &path, int records)
{
    // Written in one go: going through appendRecord would time fdatasync, not the lists.
    std::mt19937 random(20261212);
    QByteArray bytes;
    bytes.reserve(qsizetype(records) * R::Size);
    for (int i = 0; i < records; ++i)
        bytes += makeContact(random).encode();
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Printed at the end so the compiler cannot drop the work.
qint64 sink = 0;

// A list as its window shows it: the selected contacts' lines from one scan, then sorted (the list
// boxes keep their lines in order, so by name).
// `fields`: what the selection reads, beside the line (ContactRecord::fieldMask).
bool sortedList(ContactLines::LineKind kind, quint64 fields, const std::function<bool(const R &)> &selects,
                qsizetype expected)
{
    PackedLines lines;
    // A failed scan fails the run before anything is sorted.
    if (!ContactLines::collectContactLines(kind, fields, selects, &lines))
        return false;
    // LineOrder::order computes the sorted order over views of the lines, and reordered builds a
    // new packed list in that order, so the timing covers both the ordering and the copy.
    const PackedLines sorted = lines.reordered(LineOrder::order(lines.views()));
    // Adds the line count and the first line's length so the sorted result is used; an empty list
    // adds only 0.
    sink += sorted.size() + (sorted.isEmpty() ? 0 : sorted.at(0).size());
    // A negative `expected` accepts any count, as for the search and the call-back list; the whole
    // list passes only with one line per contact.
    return expected < 0 || sorted.size() == expected;
}

// Writes a registry of `records` contacts to the program folder's contacts file, times each list
// against a plain read, prints one table and deletes the file. If the file cannot be written it
// prints an error and times nothing.
void benchArchive(int records, int runs)
{
    const QString path = ProgramFolder::file(Files::kContacts);
    if (!makeArchive(path, records)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return;
    }

    // The baseline that every ratio below is divided by, taken in this run on this same file.
    const double plain = best(runs, [&] { return Bench::plainRead(path, true, sink); });
    // Where the whole list's time goes: the two-thread scan decoding every field with no line made, and
    // the sort alone of the lines it makes.
    const double decodeOnly = best(runs, [&] {
        PackedLines lines;
        return ContactLines::collectContactLines(
                   ContactLines::LineKind::List, 0, [](const R &) { return false; }, &lines)
            .ok();
    });
    // Built once, outside any timing, with every contact selected, so the sort timing below
    // measures only the ordering of lines that already exist.
    PackedLines allLines;
    (void)ContactLines::collectContactLines(
        ContactLines::LineKind::List, [](const R &) { return true; }, &allLines);
    const double sortOnly = best(runs, [&] {
        // Only the order is computed; unlike sortedList, no reordered copy is made.
        sink += qsizetype(LineOrder::order(allLines.views()).size());
        return true;
    });
    // Every contact selected; the run fails unless the sorted list holds exactly `records` lines.
    const double whole = best(runs, [&] {
        return sortedList(
            ContactLines::LineKind::List, 0, [](const R &) { return true; }, records);
    });

    // All three criteria must match a record (matchesAll), and the selection's field mask names
    // the same three fields.
    const QList<ContactSearch::SearchCriterion> criteria = {{R::Cliente, QStringLiteral("ross")},
                                                            {R::Occupazione, QStringLiteral("avvocato")},
                                                            {R::Prodotti, QStringLiteral("auto")}};
    qsizetype found = 0;
    const double search = best(runs, [&] {
        return sortedList(
            ContactLines::LineKind::List, R::fieldMask({R::Cliente, R::Occupazione, R::Prodotti}),
            [&](const R &record) { return ContactSearch::matchesAll(record, criteria); }, -1);
    });
    {
        // The match count is taken once, outside the timed runs, so the timed runs do the same
        // work as the other lists.
        PackedLines lines;
        (void)ContactLines::collectContactLines(
            ContactLines::LineKind::List,
            [&](const R &record) { return ContactSearch::matchesAll(record, criteria); }, &lines);
        found = lines.size();
    }
    qsizetype callBacks = 0;
    const double recontact = best(runs, [&] {
        return sortedList(ContactLines::LineKind::Recontact, R::fieldMask({R::Ricontatta}),
                          ContactLines::inRecontactList, -1);
    });
    {
        // Counted the same way as the search's matches, outside the timing.
        PackedLines lines;
        (void)ContactLines::collectContactLines(ContactLines::LineKind::Recontact,
                                                ContactLines::inRecontactList, &lines);
        callBacks = lines.size();
    }
    // First and Last: how many cards there are, then one card read.
    const auto readCard = [&](bool last) {
        // Each click is timed whole: the card count from the file and R::Size, then one card read.
        // A count other than `records` fails the run.
        const StorageResult<qint64> count = RecordArchive::countRecords(path, R::Size);
        if (!count || count.value() != records)
            return false;
        const StorageResult<QByteArray> raw =
            RecordArchive::readRecord(path, R::Size, last ? count.value() : 1);
        if (!raw)
            return false;
        sink += R::decode(raw.value()).view(R::Cliente).size();
        return true;
    };
    // The best of runs × 20 tries, 100 with the default 5, because each try is only one count and
    // one read.
    const double first = best(runs * 20, [&] { return readCard(false); });
    const double lastCard = best(runs * 20, [&] { return readCard(true); });

    std::printf("%d contacts (%.1f MB), best of %d; %lld found by the search, %lld to call back; "
                "x = time / plain read\n",
                records, double(records) * R::Size / 1e6, runs, qlonglong(found), qlonglong(callBacks));
    // For example, a plain read of 10 ms and a list of 22 ms print x2.20, which is "met" against a
    // target of 2.5.
    const auto row = [&](const char *name, double seconds, double target) {
        std::printf("  %-36s %9.2f ms %12.0f records/s  x%.2f  (target x%.1f: %s)\n", name, seconds * 1e3,
                    records / seconds, seconds / plain, target, seconds / plain <= target ? "met" : "MISSED");
    };
    std::printf("  %-36s %9.2f ms %12.0f records/s  x1\n", "plain read, summing bytes", plain * 1e3,
                records / plain);
    row("whole list, sorted", whole, 2.5);
    std::printf("  %-36s %9.2f ms %12.0f records/s  x%.2f\n", "  of which: scan, decode, no line",
                decodeOnly * 1e3, records / decodeOnly, decodeOnly / plain);
    std::printf("  %-36s %9.2f ms %12.0f records/s  x%.2f\n", "  of which: sort alone", sortOnly * 1e3,
                records / sortOnly, sortOnly / plain);
    row("search, 3 criteria, sorted", search, 1.5);
    row("call-back list, sorted", recontact, 1.5);
    std::printf("  %-36s %9.1f us\n", "First (count + read card 1)", first * 1e6);
    std::printf("  %-36s %9.1f us\n", "Last (count + read the last card)", lastCard * 1e6);
    // The archive is deleted once its table is printed.
    QFile::remove(path);
}

} // namespace

int main(int argc, char **argv)
{
    // No argument gives 5 runs; 0, a negative number or text that atoi reads as 0 gives 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // From here on, every file that ProgramFolder names lies in the temporary folder, which is
    // removed when `dir` goes out of scope at the end of main.
    ProgramFolder::setOverride(dir.path());
    for (int records : {10000, 50000})
        benchArchive(records, runs);
    // Prints the sum of every result added to sink.
    std::printf("(checksum %lld)\n", sink);
    return 0;
}
