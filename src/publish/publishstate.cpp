#include "publish/publishstate.h"

#include <QDir>

#include <algorithm>

namespace {

const QByteArray kBlockStart = QByteArrayLiteral("Orvella pubblicazione 1");
const QByteArray kBlockEnd = QByteArrayLiteral("Fine");
// A state of a million records is about 100 MB; anything bigger is not one.
constexpr qint64 kMaxBytes = qint64(256) << 20;
// The file is compacted once its lines are this many times those of the state, and above this size.
constexpr qint64 kCompactRatio = 4;
constexpr qint64 kCompactFrom = qint64(1) << 20;

bool plain(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) >= 0x20 && c != 0x7f; });
}

QList<QByteArrayView> pieces(QByteArrayView text, char separator)
{
    QList<QByteArrayView> out;
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(separator, from)) >= 0; from = at + 1)
        out.append(text.sliced(from, at - from));
    out.append(text.sliced(from));
    return out;
}

QByteArray collectionLine(PublishState::Kind kind, const QString &url)
{
    return (kind == PublishState::Kind::Appointment ? "Calendario\t" : "Rubrica\t") + url.toUtf8() + '\n';
}

QByteArray entryLine(char kind, qint64 number, const PublishState::Entry &entry)
{
    QByteArray line;
    line.reserve(64 + entry.digest.size() + entry.etag.size());
    line += kind;
    line += '\t';
    line += QByteArray::number(number);
    line += '\t';
    line += entry.digest;
    line += '\t';
    line += entry.etag;
    line += '\n';
    return line;
}

} // namespace

StorageStatus PublishState::open(const QString &folder, NativeFile::Deadline deadline,
                                 const std::function<void()> &waiting)
{
    m_path = QDir(folder).filePath(kFile);
    m_file.close();
    if (const int error = m_file.openOrCreate(m_path))
        return StorageStatus(StorageError::CannotOpen, error);
    if (const int error = m_file.lock(0, 1, NativeFile::LockKind::Exclusive, deadline, waiting))
        return StorageStatus(error == EAGAIN ? StorageError::Busy : StorageError::IoError, error);
    if (const int error = m_file.size(&m_size))
        return StorageStatus(StorageError::IoError, error);
    if (m_size > kMaxBytes)
        return StorageStatus(StorageError::BadValue);
    QByteArray bytes(m_size, Qt::Uninitialized);
    qint64 done = 0;
    if (const int error = m_file.readAt(0, bytes.data(), m_size, &done))
        return StorageStatus(StorageError::IoError, error);
    bytes.truncate(done);
    parse(bytes);
    // A line cut short by a crash is ended, so that the next one starts on a line of its own.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        m_pending += '\n';
    return {};
}

void PublishState::parse(const QByteArray &bytes)
{
    m_collections.clear();
    m_entries.clear();
    m_pending.clear();
    m_changed = false;
    // The state is that of the last complete block, changed by the lines after it. A line counts only when
    // it ends with a newline: the last one, cut short by a crash, does not.
    QHash<Kind, QString> blockCollections;
    QHash<quint64, Entry> blockEntries;
    bool inBlock = false;
    const QList<QByteArrayView> lines = pieces(bytes, '\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        QHash<Kind, QString> &collections = inBlock ? blockCollections : m_collections;
        QHash<quint64, Entry> &entries = inBlock ? blockEntries : m_entries;
        if (line == kBlockStart) {
            inBlock = true;
            blockCollections.clear();
            blockEntries.clear();
            continue;
        }
        const QList<QByteArrayView> fields = pieces(line, '\t');
        if (inBlock && fields.size() == 2 && fields[0] == kBlockEnd) {
            inBlock = false;
            if (fields[1].toLongLong() == blockEntries.size()) {
                m_collections = blockCollections;
                m_entries = blockEntries;
            }
            continue;
        }
        if (fields.size() == 2 && (fields[0] == "Calendario" || fields[0] == "Rubrica")) {
            const Kind kind = fields[0] == "Calendario" ? Kind::Appointment : Kind::Contact;
            const QString url = QString::fromUtf8(fields[1]);
            if (collections.value(kind) != url)
                entries.removeIf(
                    [kind](const auto &item) { return quint8(item.key() >> 56) == quint8(kind); });
            collections.insert(kind, url);
            continue;
        }
        if (fields.size() != 4 || fields[0].size() != 1 || (fields[0][0] != 'A' && fields[0][0] != 'C'))
            continue;
        bool number = false;
        const qint64 n = fields[1].toLongLong(&number);
        if (!number || n <= 0 || n >= (qint64(1) << 48) || fields[2].isEmpty() || !plain(fields[3]))
            continue;
        entries.insert(key(Kind(fields[0][0]), n), {fields[2].toByteArray(), fields[3].toByteArray()});
    }
}

void PublishState::setCollection(Kind kind, const QString &url)
{
    if (m_collections.value(kind) == url)
        return;
    m_collections.insert(kind, url);
    m_entries.removeIf([kind](const auto &item) { return quint8(item.key() >> 56) == quint8(kind); });
    m_pending += collectionLine(kind, url);
    m_changed = true;
}

const PublishState::Entry *PublishState::find(Kind kind, qint64 number) const
{
    const auto it = m_entries.constFind(key(kind, number));
    return it == m_entries.cend() ? nullptr : &it.value();
}

void PublishState::set(Kind kind, qint64 number, Entry entry)
{
    // An ETag that would break a line of the file is not kept; the record is then sent again next time.
    if (!plain(entry.etag) || !plain(entry.digest))
        entry = {};
    m_pending += entryLine(char(kind), number, entry);
    m_entries.insert(key(kind, number), std::move(entry));
    m_changed = true;
}

QByteArray PublishState::block() const
{
    QByteArray out = kBlockStart + '\n';
    for (const Kind kind : {Kind::Appointment, Kind::Contact})
        if (m_collections.contains(kind))
            out += collectionLine(kind, m_collections.value(kind));
    QList<quint64> keys = m_entries.keys();
    std::sort(keys.begin(), keys.end());
    out.reserve(out.size() + keys.size() * 110);
    for (const quint64 k : keys)
        out += entryLine(char(k >> 56), qint64(k & ((quint64(1) << 48) - 1)), m_entries[k]);
    out += kBlockEnd + '\t' + QByteArray::number(m_entries.size()) + '\n';
    return out;
}

StorageStatus PublishState::save()
{
    if (!m_pending.isEmpty()) {
        if (const int error = m_file.writeAt(m_size, m_pending.constData(), m_pending.size()))
            return StorageStatus(StorageError::IoError, error);
        m_size += m_pending.size();
        m_pending.clear();
        if (const int error = m_file.syncData())
            return StorageStatus(StorageError::IoError, error);
    }
    m_changed = false;
    return compact();
}

StorageStatus PublishState::compact()
{
    const qint64 live = qint64(m_entries.size()) * 110 + 256;
    if (m_size < kCompactFrom || m_size < kCompactRatio * live)
        return {};
    // First the whole state at the end, synced: from now on that block alone gives it. Then the same
    // block at the start (the file is four times longer, so the end is not touched), synced, and the file
    // cut after it. A crash before the cut leaves both copies, and the last one counts.
    const QByteArray whole = block();
    if (const int error = m_file.writeAt(m_size, whole.constData(), whole.size()))
        return StorageStatus(StorageError::IoError, error);
    m_size += whole.size();
    if (const int error = m_file.syncData())
        return StorageStatus(StorageError::IoError, error);
    if (whole.size() * 2 > m_size)
        return {};
    if (const int error = m_file.writeAt(0, whole.constData(), whole.size()))
        return StorageStatus(StorageError::IoError, error);
    if (const int error = m_file.syncData())
        return StorageStatus(StorageError::IoError, error);
    if (const int error = m_file.truncate(whole.size()))
        return StorageStatus(StorageError::IoError, error);
    m_size = whole.size();
    if (const int error = m_file.syncData())
        return StorageStatus(StorageError::IoError, error);
    return {};
}
