#pragma once

#include "base/nativefile.h"
#include "base/storageresult.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

// What was last published from a folder: `Pubblicazione.dat` beside the archives holds, for each record
// sent, a digest of what was sent and the ETag the server gave it, and the collection it went to. A
// publish holds the file locked from reading it to its last write, so two workstations never publish the
// same change twice. The file is never replaced (the lock is on it): what a publish learns is appended
// and synced, a line per record; now and then the whole state is written as one block at the end, and
// then copied to the start and the file cut after it, so that it does not grow for ever. A crash at any
// point leaves a file whose last complete block and the lines after it give the state.
class PublishState
{
public:
    inline static const QString kFile = QStringLiteral("Pubblicazione.dat");

    enum class Kind : char { Appointment = 'A', Contact = 'C' };
    struct Entry
    {
        QByteArray digest; // hex
        QByteArray etag;   // as the server gave it, quotes included
    };

    // Opens the folder's file (creating it when missing), locks it, waiting until `deadline`, and reads
    // it. Busy when another publish kept it past the deadline.
    StorageStatus open(const QString &folder, NativeFile::Deadline deadline,
                       const std::function<void()> &waiting);

    // The collection the records of a kind were sent to. Setting another one forgets them: they have to
    // go to the new collection as new resources.
    QString collection(Kind kind) const { return m_collections.value(kind); }
    void setCollection(Kind kind, const QString &url);

    const Entry *find(Kind kind, qint64 number) const;
    void set(Kind kind, qint64 number, Entry entry);
    bool changed() const { return m_changed; }

    // Writes what changed since the last save to the file and syncs it (the lock is kept).
    StorageStatus save();

private:
    static quint64 key(Kind kind, qint64 number) { return (quint64(quint8(kind)) << 56) | quint64(number); }
    void parse(const QByteArray &bytes);
    QByteArray block() const;
    StorageStatus compact();

    QString m_path;
    NativeFile m_file;
    qint64 m_size = 0;
    QHash<Kind, QString> m_collections;
    QHash<quint64, Entry> m_entries;
    QByteArray m_pending; // lines not yet in the file
    bool m_changed = false;
};
