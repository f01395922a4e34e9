#include "lists/intervalsummary.h"

#include "base/environment.h"
#include "base/text.h"
#include "base/timing.h"
#include "lists/appointmentlines.h"
#include "lists/lineorder.h"
#include "lists/linescan.h"
#include "lists/linewriter.h"

#include <algorithm>
#include <array>

namespace IntervalSummary {

using R = AppointmentRecord;

namespace {

// The layout of a line: "ID: " and the code, then each column after its words, cut or filled with blanks
// to its width, then the words before the amount and the amount as it is stored.
constexpr const char16_t *kCodeWords = u"ID: ";
constexpr qsizetype kCodeWidth = 12;
struct Column
{
    const char16_t *words;
    R::Field field;
    qsizetype width;
};
constexpr Column kColumns[] = {{u"  Data: ", R::Data, 10},
                               {u"  Ora: ", R::Ora, 5},
                               {u"  ", R::Causale, 40},
                               {u"  Contatto: ", R::Contatto, 24},
                               {u"  Cel. ", R::Cel, 12}};
constexpr const char16_t *kAmountWords = u"  € ";

void writeLine(const AppointmentRecord &record, LineWriter &line)
{
    line.literal(kCodeWords);
    AppointmentLines::writeAppointmentCode(record, line);
    for (const Column &column : kColumns) {
        line.literal(column.words);
        line.padCut(record.view(column.field), column.width);
    }
    line.literal(kAmountWords);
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

namespace {

using LineOrder::kCodeEnd;
using LineOrder::kCodeStart;
using LineOrder::kReasonStart;
using LineOrder::kTieChars;
static_assert(kCodeEnd == kCodeStart + kCodeWidth);
// Longer than any line: the fields of a line are cut to their widths, the amount holds 15.
constexpr qsizetype kMaxLine = 256;

} // namespace

namespace {

QByteArrayView stored(const char *raw, R::Field field)
{
    const FieldDef &def = R::Fields[std::size_t(field)];
    return ShortText::storedText(raw + def.offset, def.capacity);
}

// The day of a date stored the usual way, "dd/mm/yyyy" in digits, read from its bytes: 0 for a day that
// does not exist, nullopt for a date stored otherwise, which is read as every date of the program is.
std::optional<int> usualDay(QByteArrayView date)
{
    const auto digits = [&](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char c = date[i];
            if (c < '0' || c > '9')
                return -1;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    if (date.size() != 10 || date[2] != '/' || date[5] != '/')
        return std::nullopt;
    const int day = digits(0, 2);
    const int month = digits(3, 2);
    const int year = digits(6, 4);
    if (day < 0 || month < 0 || year < 0)
        return std::nullopt;
    return QDate::isValid(year, month, day) ? year * 10000 + month * 100 + day : 0;
}

// Every column of a line has a fixed width, so a line made from a usual record is a fixed skeleton (the
// words and the blanks) with the texts written into their columns.
constexpr qsizetype kDateColumn = kCodeEnd + 8;
constexpr qsizetype kTimeColumn = kDateColumn + 10 + 7;
constexpr qsizetype kReasonColumn = kTimeColumn + 5 + 2;
static_assert(kReasonColumn == kReasonStart);
constexpr qsizetype kContactColumn = kReasonColumn + 40 + 12;
constexpr qsizetype kMobileColumn = kContactColumn + 24 + 7;
constexpr qsizetype kAmountColumn = kMobileColumn + 12 + 4;

struct Skeleton
{
    Skeleton()
    {
        LineWriter line;
        line.literal(kCodeWords);
        line.padCut(u"", kCodeWidth);
        for (const Column &column : kColumns) {
            line.literal(column.words);
            line.padCut(u"", column.width);
        }
        line.literal(kAmountWords);
        Q_ASSERT(line.view().size() == kAmountColumn);
        std::copy_n(line.view().utf16(), kAmountColumn, text);
    }
    char16_t text[kAmountColumn];
};

// Decodes exactly the bytes of a text to `out`.
void decodeText(QByteArrayView text, char16_t *out)
{
    if (text.size() >= 8) {
        Cp1252::decodeInto(text, out);
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = Cp1252::Detail::DecodeTable[uchar(text[i])];
}

void column(QByteArrayView text, qsizetype width, char16_t *at)
{
    decodeText(text.first(qMin(text.size(), width)), at);
}

// The value of two ASCII digits, or -1.
int twoDigits(const char *c)
{
    const int tens = c[0] - '0', units = c[1] - '0';
    return (uint(tens) < 10 && uint(units) < 10) ? tens * 10 + units : -1;
}

// Writes in place the line of a raw record whose code takes its twelve characters in one piece (date of
// ten, hour and minute of two), as most records are, and its key: the same characters and key that
// writeLine() and LineOrder::codeKey() give for the decoded record, since the stored texts are already
// trimmed and each byte is one character. Writes nothing and gives 0 for other records, which take the
// general way. `amount` is where the amount ends up in the line.
qsizetype writeRawLine(const char *raw, char16_t *out, QStringView *amount, LineKey *key)
{
    static const Skeleton skeleton;
    const QByteArrayView date = stored(raw, R::Data);
    const QByteArrayView hour = stored(raw, R::Ore);
    const QByteArrayView minute = stored(raw, R::Minuti);
    if (date.size() != 10 || hour.size() != 2 || minute.size() != 2 || uchar(date[6]) <= 32)
        return 0;
    std::copy_n(skeleton.text, kAmountColumn, out);
    const char *d = date.data();
    decodeText(date.sliced(6, 4), out + kCodeStart);
    decodeText(date.sliced(3, 2), out + kCodeStart + 4);
    decodeText(date.first(2), out + kCodeStart + 6);
    decodeText(hour, out + kCodeStart + 8);
    decodeText(minute, out + kCodeStart + 10);
    decodeText(date, out + kDateColumn);
    const QByteArrayView time = stored(raw, R::Ora);
    column(time, 5, out + kTimeColumn);
    column(stored(raw, R::Causale), 40, out + kReasonColumn);
    column(stored(raw, R::Contatto), 24, out + kContactColumn);
    column(stored(raw, R::Cel), 12, out + kMobileColumn);
    const QByteArrayView amountBytes = stored(raw, R::Importo);
    decodeText(amountBytes, out + kAmountColumn);
    *amount = QStringView(out + kAmountColumn, amountBytes.size());

    const int year = twoDigits(d + 6) * 100 + twoDigits(d + 8);
    const int parts[] = {twoDigits(d + 6), twoDigits(d + 8),       twoDigits(d + 3),
                         twoDigits(d),     twoDigits(hour.data()), twoDigits(minute.data())};
    *key = LineKey();
    if (std::all_of(std::begin(parts), std::end(parts), [](int p) { return p >= 0; })) {
        key->code = ((((quint64(year) * 100 + quint64(parts[2])) * 100 + quint64(parts[3])) * 100 +
                      quint64(parts[4])) *
                         100 +
                     quint64(parts[5]));
        // The date and time columns are those the code gives when the date has its slashes and the time
        // column (its first five characters) is the hour and minute with a colon.
        if (d[2] == '/' && d[5] == '/' && time.size() >= 5 && time[2] == ':' && time.first(2) == hour &&
            time.sliced(3, 2) == minute) {
            key->tie = 0;
            for (qsizetype i = kReasonColumn; i < kReasonColumn + kTieChars; ++i)
                key->tie = (key->tie << 16) | Text::foldedAZ(out[i]);
        }
    }
    return kAmountColumn + amountBytes.size();
}

// The lines of one chunk of records, their keys and the total of their amounts.
struct Part
{
    PackedLines lines;
    std::vector<LineKey> keys;
    Amount::Total total;
    qint64 unreadableAmounts = 0;
};

} // namespace

QString lineOfRaw(QByteArrayView raw, LineKey *key)
{
    char16_t out[kMaxLine];
    QStringView amount;
    LineKey rawKey;
    if (raw.size() >= R::Size) {
        if (const qsizetype size = writeRawLine(raw.data(), out, &amount, &rawKey)) {
            if (key)
                *key = rawKey;
            return QString(reinterpret_cast<const QChar *>(out), size);
        }
    }
    const QString text = line(R::decode(raw));
    if (key)
        *key = LineOrder::codeKey(text);
    return text;
}

StorageStatus collect(const QString &archive, const SummaryRequest &request, Listing *listing)
{
    ScopedTiming timing("list lines", archive);
    const Selection selection(request);
    const bool filtered = selection.contactActive || selection.reasonActive;
    // A scratch record per thread, for the filters' words and the records stored unusually.
    std::array<R, 2> scratch;
    const quint64 dateField = R::fieldMask({R::Data});
    const quint64 filterFields = R::fieldMask({R::Contatto, R::Causale});
    const quint64 allFields = R::fieldMask(kFields);
    const StorageStatus status = LineScan::collectParts<Part>(
        archive, R::Size,
        [&](const QByteArray &records, int worker) {
            Part part;
            part.lines.reserve(records.size() / R::Size);
            part.keys.reserve(std::size_t(records.size() / R::Size));
            R &record = scratch[std::size_t(worker)];
            for (qsizetype at = 0; at + R::Size <= records.size(); at += R::Size) {
                const char *raw = records.constData() + at;
                const QByteArrayView rawView(raw, R::Size);
                // The date first: the records outside the interval, often most of them, need nothing
                // else.
                const std::optional<int> day = usualDay(stored(raw, R::Data));
                if (day) {
                    // A day that does not exist (0) is never in an interval, whatever its start.
                    if (*day == 0 || *day < selection.first || *day > selection.last)
                        continue;
                } else {
                    R::decodeMaskInto(rawView, dateField, record);
                    if (!selection.inInterval(record).value_or(false))
                        continue;
                }
                if (filtered) {
                    R::decodeMaskInto(rawView, filterFields, record);
                    if (!selection.matches(record))
                        continue;
                }
                QStringView amount;
                LineKey key;
                char16_t *out = part.lines.room(kMaxLine);
                if (const qsizetype size = writeRawLine(raw, out, &amount, &key)) {
                    part.lines.commit(size);
                } else {
                    R::decodeMaskInto(rawView, allFields, record);
                    appendLine(record, part.lines);
                    amount = record.view(R::Importo);
                    key = LineOrder::codeKey(part.lines.at(part.lines.size() - 1));
                }
                part.keys.push_back(key);
                if (!part.total.add(amount))
                    ++part.unreadableAmounts;
            }
            return part;
        },
        [&](Part &&part) {
            listing->lines.append(std::move(part.lines));
            listing->keys.insert(listing->keys.end(), part.keys.begin(), part.keys.end());
            listing->total.add(part.total);
            listing->unreadableAmounts += part.unreadableAmounts;
        });
    timing.setCount(listing->lines.size(), "lines");
    return status;
}

std::vector<qsizetype> order(const PackedLines &lines)
{
    return LineOrder::byCode(lines);
}

std::vector<qsizetype> order(const Listing &listing)
{
    return LineOrder::byCode(listing.lines, listing.keys);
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
        return QStringLiteral("Attenzione: l'importo di un appuntamento elencato non è un importo valido e "
                              "non è stato sommato nel totale.\n\r\n\rL'appuntamento è comunque elencato con "
                              "l'importo così come è registrato.");
    return QStringLiteral(
               "Attenzione: gli importi di %1 appuntamenti elencati non sono importi validi e "
               "non sono stati sommati nel totale.\n\r\n\rGli appuntamenti sono comunque elencati con "
               "l'importo così come è registrato.")
        .arg(count);
}

} // namespace IntervalSummary
