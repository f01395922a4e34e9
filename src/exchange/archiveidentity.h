#pragma once

#include <QString>
#include <QUuid>

// What tells one archive from another in files and on servers. Each folder gets, the first time one of
// its archives leaves the program, a random identity kept in `Identificativi.ini` beside the archives; a
// record's UID is made from it and the record's number, so it stays the same across exports of one archive
// (also from another workstation that sees the folder under another name) and differs between archives.
namespace ArchiveIdentity {

inline const QString kFile = QStringLiteral("Identificativi.ini");

enum class Archive { Appointments, Contacts };

// The identity of the archive in `folder`, made and kept on first use. Where the folder takes no new
// file (read-only), it is made from the folder's full name instead, which is stable on this workstation.
QUuid of(const QString &folder, Archive archive);

// The UID of record `number` of that archive.
QString recordUid(const QUuid &archive, qint64 number);

} // namespace ArchiveIdentity
