#pragma once

#include "rules/navigation.h"
#include "toolkit/archivewrites.h"
#include "toolkit/busyprogress.h"
#include "toolkit/services.h"

#include <QString>

#include <functional>

class QWidget;

// The archive commands the cards share: Save, the four arrows and Duplicate. Each opens the archive,
// works and closes it (`archive` is a TypedArchive), and shows the card's boxes; a failure shows the
// archive box and leaves the card as it was, apart from what the command had already changed.
namespace CardActions {

inline const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
inline const QString kUpdated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
inline const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
inline const QString kDuplicateFirst =
    QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire "
                   "soltanto dopo che questa è stata inserita in archivio.");
inline const QString kDuplicated =
    QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                   "corrente.\n\r\n\rAl termine premere Salva per "
                   "inserire la scheda in archivio.");

// Puts a card number on the card (0: a card not in the archive).
using ShowNumber = std::function<void(qint64)>;

// Save: the record over card `position`, or appended after the last record when the card is new (0).
// `showNumber` gets the card's number before the box tells the user.
template <class Archive>
void save(QWidget *card, const Archive &archive, qint64 position, const typename Archive::RecordType &record,
          const ShowNumber &showNumber)
{
    if (position > 0) {
        const StorageStatus status = busyAction(card, [&] { return archive.update(position, record); });
        if (!status) {
            showArchiveFailure(card, status.error());
            return;
        }
        showNumber(position);
        ArchiveWrites::announce(card);
        Services::message(card, MsgKind::Information, kUpdated);
        return;
    }
    const StorageResult<qint64> appended = busyAction(card, [&] { return archive.append(record); });
    if (!appended) {
        showArchiveFailure(card, appended.error());
        return;
    }
    showNumber(appended.value());
    ArchiveWrites::announce(card);
    Services::message(card, MsgKind::Information, kAppended);
}

// An arrow, as Navigation::decide says, for a card showing `position`. `show` puts the record read and
// its number on the card.
template <class Archive>
void navigate(QWidget *card, const Archive &archive, Navigation::Button button, qint64 position,
              const ShowNumber &showNumber,
              const std::function<void(const typename Archive::RecordType &, qint64)> &show)
{
    const StorageResult<qint64> count = busyAction(card, [&] { return archive.count(); });
    if (!count) {
        showArchiveFailure(card, count.error());
        return;
    }
    const Navigation::Outcome outcome = Navigation::decide(button, count.value(), position);
    switch (outcome.kind) {
    case Navigation::Outcome::Nothing:
        return;
    case Navigation::Outcome::ClearAndEmptyArchive:
        showNumber(0);
        [[fallthrough]];
    case Navigation::Outcome::EmptyArchive:
        Services::message(card, MsgKind::Information, kEmptyArchive);
        return;
    case Navigation::Outcome::ShowRecord:
        break;
    }
    const auto record = busyAction(card, [&] { return archive.read(outcome.record); });
    if (!record) {
        showArchiveFailure(card, record.error());
        return;
    }
    show(record.value(), outcome.record);
}

// Duplicate: a card not in the archive yet (`position` 0) is refused with a warning. Otherwise
// `becomeNew` makes the card a new one (at least its number goes), the archive is opened and closed as a
// test of access, and then `prepareCopy` readies the copy for the user before the box says so.
template <class Archive>
void duplicate(QWidget *card, const Archive &archive, qint64 position, const std::function<void()> &becomeNew,
               const std::function<void()> &prepareCopy)
{
    if (position == 0) {
        Services::message(card, MsgKind::Warning, kDuplicateFirst);
        return;
    }
    becomeNew();
    if (const StorageStatus status = busyAction(card, [&] { return archive.touch(); }); !status) {
        showArchiveFailure(card, status.error());
        return;
    }
    prepareCopy();
    Services::message(card, MsgKind::Information, kDuplicated);
}

} // namespace CardActions
