#include "agenda/appointmentlines.h"

#include "agenda/lineorder.h"
#include "agenda/linewriter.h"
#include "app/environment.h"
#include "app/testing.h"
#include "app/text.h"
#include "app/timing.h"
#include "storage/recordarchive.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <algorithm>

namespace AppointmentLines {

using R = AppointmentRecord;

std::optional<int> readWholeNumber(QStringView text)
{
    text = text.trimmed();
    if (Text::isAsciiDigits(text) && text.size() <= 9)
        return Text::asciiDigitsValue(text); // the usual case, quickly
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<bool> isImminent(const AppointmentRecord &record, const QDate &today)
{
    const std::optional<QDate> date = Formats::readDate(record.view(R::Data));
    const std::optional<int> days = readWholeNumber(record.view(R::Avviso));
    if (!date || !days)
        return std::nullopt;
    return date->addDays(-*days) <= today && record.view(R::Ottemperata) == YesNo::No;
}

std::optional<bool> inStatus(Status status, const AppointmentRecord &record, const QDate &today)
{
    const QStringView done = record.view(R::Ottemperata);
    switch (status) {
    case Status::ToDo:
        return done == YesNo::No;
    case Status::Done:
        return done == YesNo::Yes;
    case Status::Overdue: {
        const std::optional<QDate> date = Formats::readDate(record.view(R::Data));
        if (!date)
            return std::nullopt;
        return *date < today && done == YesNo::No;
    }
    }
    return false;
}

namespace {
// The appointment code: year, month and day of the date, hour and minute, trimmed as a whole.
void writeCode(const AppointmentRecord &record, LineWriter &line)
{
    LineWriter pieces;
    const QStringView date = Text::trimmedView(record.view(R::Data));
    pieces.literal(date.mid(6, 4));
    pieces.literal(date.mid(3, 2));
    pieces.literal(date.mid(0, 2));
    pieces.trimmed(record.view(R::Ore));
    pieces.trimmed(record.view(R::Minuti));
    line.trimmed(pieces.view());
}
} // namespace

QString appointmentCode(const AppointmentRecord &record)
{
    LineWriter code;
    writeCode(record, code);
    return code.text();
}

namespace {
// Both list lines end with the contact, cut to 30 characters, and the whole mobile number.
void writeContactColumns(const AppointmentRecord &record, LineWriter &line)
{
    line.literal(u"  Contatto: ");
    line.padCut(record.view(R::Contatto), 30);
    line.literal(u" Cel. ");
    line.trimmed(record.view(R::Cel));
}

void writeAgendaLine(const AppointmentRecord &record, LineWriter &line)
{
    line.literal(u"ID: ");
    writeCode(record, line);
    line.literal(u"  Data: ");
    line.padCut(record.view(R::Data), 10);
    line.literal(u"  Ora: ");
    line.padCut(record.view(R::Ora), 5);
    line.literal(u"  ");
    line.padCut(record.view(R::Causale), 45);
    writeContactColumns(record, line);
}

void writeSummaryLine(const AppointmentRecord &record, LineWriter &line)
{
    line.literal(u"Data: ");
    line.padCut(record.view(R::Data), 10);
    line.literal(u"  Ora: ");
    line.padCut(record.view(R::Ora), 5);
    line.literal(u"  Causale: ");
    line.padCut(record.view(R::Causale), 54);
    writeContactColumns(record, line);
}
} // namespace

QString agendaLine(const AppointmentRecord &record)
{
    LineWriter line;
    writeAgendaLine(record, line);
    return line.text();
}

QString summaryLine(const AppointmentRecord &record)
{
    LineWriter line;
    writeSummaryLine(record, line);
    return line.text();
}

void appendAgendaLine(const AppointmentRecord &record, PackedLines &out)
{
    LineWriter line;
    writeAgendaLine(record, line);
    out.append(line.view());
}

void appendSummaryLine(const AppointmentRecord &record, PackedLines &out)
{
    LineWriter line;
    writeSummaryLine(record, line);
    out.append(line.view());
}

namespace {
std::atomic<int> g_lineThreads{0};
} // namespace

void setLineThreadsForTests(int threads)
{
    g_lineThreads = threads;
}

StorageStatus collectLines(const QString &archive, const LineMaker &make, PackedLines *lines)
{
    ScopedTiming timing("list lines", archive);
    struct Chunk
    {
        qsizetype number;
        QByteArray records;
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Chunk> queue;
    std::vector<QByteArray> spare;    // buffers handed back for the next reads
    std::vector<PackedLines> results; // by chunk number, so the file order survives
    bool reading = true;
    constexpr std::size_t kMaxQueued = 8; // bounds the memory held by chunks read ahead

    auto makeLines = [&](const QByteArray &records, AppointmentRecord &scratch) {
        PackedLines made;
        made.reserve(records.size() / R::Size);
        for (qsizetype at = 0; at + R::Size <= records.size(); at += R::Size)
            make(QByteArrayView(records.constData() + at, R::Size), scratch, made);
        return made;
    };
    auto work = [&] {
        AppointmentRecord scratch;
        for (;;) {
            Chunk chunk;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return !queue.empty() || !reading; });
                if (queue.empty())
                    return;
                chunk = std::move(queue.front());
                queue.pop_front();
            }
            changed.notify_all();
            PackedLines made = makeLines(chunk.records, scratch);
            std::lock_guard lock(mutex);
            results[size_t(chunk.number)] = std::move(made);
            spare.push_back(std::move(chunk.records));
        }
    };
    std::optional<std::thread> helper;
    if (g_lineThreads != 1 && std::thread::hardware_concurrency() > 1)
        helper.emplace(work);

    qsizetype chunks = 0;
    AppointmentRecord scratch; // for a machine with one processor: chunks are turned into lines here
    const StorageStatus status =
        RecordArchive::scanChunks(archive, R::Size, [&](qint64, QByteArray &records) {
            if (!helper) {
                results.push_back(makeLines(records, scratch));
                return true;
            }
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return queue.size() < kMaxQueued; });
            results.emplace_back();
            queue.push_back({chunks++, std::move(records)});
            records = QByteArray();
            if (!spare.empty()) {
                records = std::move(spare.back());
                spare.pop_back();
            }
            lock.unlock();
            changed.notify_all();
            return true;
        });
    {
        std::lock_guard lock(mutex);
        reading = false;
    }
    changed.notify_all();
    work(); // this thread helps with what is left
    if (helper)
        helper->join();
    qsizetype made = 0;
    for (PackedLines &part : results) {
        made += part.size();
        lines->append(std::move(part));
    }
    timing.setCount(made, "lines");
    return status;
}

} // namespace AppointmentLines
