#include "summaries/intervalsummary.h"

#include "agenda/appointmentlines.h"
#include "agenda/lineorder.h"
#include "agenda/linescan.h"
#include "agenda/linewriter.h"
#include "app/environment.h"
#include "app/text.h"
#include "app/timing.h"

#include <algorithm>
#include <array>

namespace IntervalSummary {

using R = AppointmentRecord;

namespace {

void writeLine(const AppointmentRecord &record, LineWriter &line)
{
    line.literal(u"ID: ");
    AppointmentLines::writeAppointmentCode(record, line);
    line.literal(u"  Data: ");
    line.padCut(record.view(R::Data), 10);
    line.literal(u"  Ora: ");
    line.padCut(record.view(R::Ora), 5);
    line.literal(u"  ");
    line.padCut(record.view(R::Causale), 40);
    line.literal(u"  Contatto: ");
    line.padCut(record.view(R::Contatto), 24);
    line.literal(u"  Cel. ");
    line.padCut(record.view(R::Cel), 12);
    line.literal(u"  € ");
    line.literal(record.view(R::Importo));
}

// The fields the selection, the line and the total read.
constexpr std::initializer_list<R::Field> kFields = {R::Data,    R::Ore,      R::Minuti, R::Ora,
                                                     R::Causale, R::Contatto, R::Cel,    R::Importo};

} // namespace

QString line(const AppointmentRecord &record)
{
    LineWriter writer;
    writeLine(record, writer);
    return writer.text();
}

void appendLine(const AppointmentRecord &record, PackedLines &out)
{
    LineWriter writer;
    writeLine(record, writer);
    out.append(writer.view());
}

bool isActive(const QString &words)
{
    return !Text::trimmedView(words).isEmpty();
}

int activeFilters(const SummaryRequest &request)
{
    return int(isActive(request.contact)) + int(isActive(request.reason));
}

namespace {

// A day as one number, yyyymmdd, so an interval is two comparisons of integers.
int dayNumber(const QDate &date)
{
    return date.year() * 10000 + date.month() * 100 + date.day();
}

// The day a record's date stands for, read as every date of the program is read; nullopt when it cannot
// be. The usual "dd/mm/yyyy" is read without making a date: every record of the archive is read.
std::optional<int> dayNumber(QStringView text)
{
    if (text.size() == 10 && text[2] == u'/' && text[5] == u'/' && Text::isAsciiDigits(text.first(2)) &&
        Text::isAsciiDigits(text.sliced(3, 2)) && Text::isAsciiDigits(text.sliced(6, 4))) {
        const int day = Text::asciiDigitsValue(text.first(2));
        const int month = Text::asciiDigitsValue(text.sliced(3, 2));
        const int year = Text::asciiDigitsValue(text.sliced(6, 4));
        if (!QDate::isValid(year, month, day))
            return std::nullopt;
        return year * 10000 + month * 100 + day;
    }
    const std::optional<QDate> date = Formats::readDate(text);
    if (!date)
        return std::nullopt;
    return dayNumber(*date);
}

// A request ready to be asked of every record.
struct Selection
{
    explicit Selection(const SummaryRequest &request)
        : contact(request.contact)
        , reason(request.reason)
        , contactActive(isActive(request.contact))
        , reasonActive(isActive(request.reason))
        , first(dayNumber(request.start))
        , last(dayNumber(request.end))
    {}

    // The words as typed, blanks included; only A-Z are folded.
    bool matches(const AppointmentRecord &record) const
    {
        return (!contactActive || Text::containsFoldedAZ(record.view(R::Contatto), contact)) &&
               (!reasonActive || Text::containsFoldedAZ(record.view(R::Causale), reason));
    }
    std::optional<bool> inInterval(const AppointmentRecord &record) const
    {
        const std::optional<int> day = dayNumber(record.view(R::Data));
        if (!day)
            return std::nullopt;
        return *day >= first && *day <= last;
    }

    QString contact, reason;
    bool contactActive, reasonActive;
    int first, last;
};

} // namespace

std::optional<bool> selects(const SummaryRequest &request, const AppointmentRecord &record)
{
    const Selection selection(request);
    if (!selection.matches(record))
        return false;
    return selection.inInterval(record);
}

StorageStatus collect(const QString &archive, const SummaryRequest &request, Listing *listing)
{
    const Selection selection(request);
    // One scratch record, total and count per thread; the totals are exact, so their order is free.
    std::array<R, 2> scratch;
    std::array<Amount::Total, 2> totals;
    std::array<qint64, 2> unreadable{0, 0};
    const quint64 dateField = R::fieldMask({R::Data});
    const quint64 allFields = R::fieldMask(kFields);
    const StorageStatus status = LineScan::collect(
        archive, R::Size,
        [&](QByteArrayView raw, int worker, PackedLines &out) {
            R &record = scratch[std::size_t(worker)];
            // The date first: the records outside the interval, often most of them, need nothing else.
            R::decodeMaskInto(raw, dateField, record);
            if (!selection.inInterval(record).value_or(false))
                return;
            R::decodeMaskInto(raw, allFields, record);
            if (!selection.matches(record))
                return;
            appendLine(record, out);
            if (!totals[std::size_t(worker)].add(record.view(R::Importo)))
                ++unreadable[std::size_t(worker)];
        },
        &listing->lines);
    for (std::size_t i = 0; i < 2; ++i) {
        listing->total.add(totals[i]);
        listing->unreadableAmounts += unreadable[i];
    }
    return status;
}

namespace {

constexpr qsizetype kCodeStart = 4; // after "ID: "
constexpr qsizetype kCodeEnd = kCodeStart + 12;

// The code at the start of a summary line as a number; nullopt when the line has no 12-digit code there.
std::optional<quint64> codeOf(QStringView line)
{
    if (line.size() < kCodeEnd)
        return std::nullopt;
    quint64 code = 0;
    for (qsizetype i = kCodeStart; i < kCodeEnd; ++i) {
        const char16_t c = line.utf16()[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        code = code * 10 + (c - u'0');
    }
    return code;
}

// The sorted lists' comparison (A-Z folded, a line that ends first before the longer) of lines whose
// first `from` characters are equal.
bool lessFrom(QStringView a, QStringView b, qsizetype from)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = from; i < n; ++i) {
        const char16_t x = Text::foldedAZ(a.utf16()[i]);
        const char16_t y = Text::foldedAZ(b.utf16()[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

} // namespace

std::vector<qsizetype> order(const PackedLines &lines)
{
    ScopedTiming timing("sort by code");
    timing.setCount(lines.size(), "lines");
    const std::size_t n = std::size_t(lines.size());
    struct Entry
    {
        quint64 code;
        qsizetype index;
    };
    std::vector<Entry> entries(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::optional<quint64> code = codeOf(lines.at(qsizetype(i)));
        if (!code)
            return LineOrder::order(lines.views());
        entries[i] = {*code, qsizetype(i)};
    }
    // Lines with different codes differ first in their codes, digits of the same number: the codes
    // order them. A radix sort keeps equal codes in the order they came, a byte of the code at a time
    // (a code has at most 40 bits; a byte that is the same in every code is skipped).
    std::vector<Entry> sorted(n);
    for (int shift = 0; shift < 40; shift += 8) {
        std::array<std::size_t, 257> counts{};
        for (const Entry &e : entries)
            ++counts[((e.code >> shift) & 0xFF) + 1];
        if (std::any_of(counts.begin() + 1, counts.end(), [&](std::size_t c) { return c == n; }))
            continue;
        for (std::size_t b = 1; b < counts.size(); ++b)
            counts[b] += counts[b - 1];
        for (const Entry &e : entries)
            sorted[counts[(e.code >> shift) & 0xFF]++] = e;
        entries.swap(sorted);
    }
    // Lines with the same code (the same minute) are ordered by the rest of their text, equal ones in the
    // order they came. Such runs are short: an insertion sort needs no buffer.
    const auto less = [&](const Entry &a, const Entry &b) {
        return lessFrom(lines.at(a.index), lines.at(b.index), kCodeEnd);
    };
    for (std::size_t run = 0; run < n;) {
        std::size_t next = run + 1;
        while (next < n && entries[next].code == entries[run].code)
            ++next;
        const auto first = entries.begin() + std::ptrdiff_t(run);
        const auto last = entries.begin() + std::ptrdiff_t(next);
        if (next - run > 16) {
            std::stable_sort(first, last, less);
        } else {
            for (auto i = first + 1; i < last; ++i) {
                const Entry moving = *i;
                auto j = i;
                for (; j != first && less(moving, *(j - 1)); --j)
                    *j = *(j - 1);
                *j = moving;
            }
        }
        run = next;
    }
    std::vector<qsizetype> result(n);
    for (std::size_t i = 0; i < n; ++i)
        result[i] = entries[i].index;
    return result;
}

QString intervalText(const SummaryRequest &request)
{
    return QStringLiteral("Dal   ") + Formats::dateText(request.start) + QStringLiteral("   al   ") +
           Formats::dateText(request.end);
}

QStringList closingLines(const QString &interval, const QString &total)
{
    return {QStringLiteral("- - - - - - - - - - - - - - - -"),
            QStringLiteral("INTERVALLO SELEZIONATO:    ") + Text::trimmed(interval),
            QStringLiteral("TOTALE IMPORTI:            € ") + Text::trimmed(total)};
}

QString unreadableAmountsText(qint64 count)
{
    if (count == 1)
        return QStringLiteral("Attenzione: l'importo di un appuntamento elencato non è un numero e non è "
                              "stato sommato nel totale.\n\r\n\rL'appuntamento è comunque elencato con "
                              "l'importo così come è registrato.");
    return QStringLiteral("Attenzione: gli importi di %1 appuntamenti elencati non sono numeri e non sono "
                          "stati sommati nel totale.\n\r\n\rGli appuntamenti sono comunque elencati con "
                          "l'importo così come è registrato.")
        .arg(count);
}

} // namespace IntervalSummary
