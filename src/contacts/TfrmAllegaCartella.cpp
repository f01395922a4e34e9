/*
 * Builds the contact card's attachments window with three bands, each holding a read-only file
 * name, a remove button, "Sfoglia...", "Apri" and a description. The opener loads the six texts
 * with setAttachments and reads them back with attachments once the window is accepted.
 * "Sfoglia..." copies the chosen file into the attachments folder immediately, so the copy stays
 * even if the window is then cancelled. Each band's connected lambdas keep a reference to their
 * Slot in the files array, which lives as long as the window.
 */
#include "contacts/TfrmAllegaCartella.h"

#include "base/text.h"
#include "storage/attachments.h"
#include "toolkit/busyprogress.h"
#include "toolkit/controls.h"
#include "toolkit/widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kDialogTitle = QStringLiteral("Selezionare il file da allegare:");
// Every file, with or without an extension.
const QString kDialogFilter = QStringLiteral("Tutti i file (*)");
const QString kOverwrite =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome."
                   "\r\n\r\nSi vuole sovrascrivere il file esistente?");
const QString kCopying = QStringLiteral("Copia del file nella cartella dei documenti allegati in corso. "
                                        "Attendere...");

// Copy and None fall through to the general text, which also says that a file of the same name
// already in the folder was left unchanged.
QString copyFailureText(Attachments::CopyFailure failure)
{
    switch (failure) {
    case Attachments::CopyFailure::Source:
        return QStringLiteral(
            "Attenzione: non è stato possibile leggere il file scelto, che non è stato "
            "allegato.\r\n\r\nAccertarsi che il file esista ancora e di possedere i privilegi "
            "per leggerlo.");
    case Attachments::CopyFailure::Folder:
        return QStringLiteral(
            "Attenzione: non è stato possibile creare la cartella dei documenti allegati, e il "
            "file non è stato allegato.\r\n\r\nAccertarsi di possedere i privilegi di "
            "scrittura nella cartella di installazione del programma.");
    case Attachments::CopyFailure::Copy:
    case Attachments::CopyFailure::None:
        break;
    }
    return QStringLiteral(
        "Attenzione: non è stato possibile copiare il file nella cartella dei documenti "
        "allegati, e il file non è stato allegato. Un file con lo stesso nome già presente "
        "nella cartella non è stato modificato.\r\n\r\nAccertarsi che il disco non sia pieno e "
        "di possedere i privilegi di scrittura nella cartella dei documenti allegati.");
}

// Geometry of the window, inside panContainer.
constexpr int kPanelWidth = 609, kPanelHeight = 503;
constexpr int kWhiteLeft = 8, kWhiteTop = 8, kWhiteWidth = 593, kWhiteHeight = 433;
// Band i has its top at 65 + i * 121, so the three bands start at 65, 186 and 307 and the last
// ends at 420, inside the 433-pixel-high white area.
constexpr int kSlotLeft = 8, kSlotTop = 65, kSlotWidth = 577, kSlotHeight = 113, kSlotGap = 8;

QLabel *slotCaption(QWidget *parent, const QString &text, int y)
{
    auto *label = new QLabel(text, parent);
    label->setFont(Look::largeCaptionFont());
    label->setGeometry(12, y, 552, 22);
    return label;
}

} // namespace

// The container is centred in the client area: (634 - 609) / 2 = 12 across and (534 - 503) / 2 =
// 15 down.
TfrmAllegaCartella::TfrmAllegaCartella(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmAllegaCartella"), QStringLiteral(" Allega file"), QSize(634, 534),
                Fixed)
{
    setStyleSheet(Look::attachmentsBackground(QStringLiteral("TfrmAllegaCartella")));
    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("panContainer"));
    container->setGeometry((width() - kPanelWidth) / 2, (height() - kPanelHeight) / 2, kPanelWidth,
                           kPanelHeight);
    auto *white = new QWidget(container);
    white->setObjectName(QStringLiteral("shpSfondo"));
    white->setAttribute(Qt::WA_StyledBackground);
    white->setStyleSheet(Look::panel(QStringLiteral("shpSfondo"), Qt::white, Look::kSilver));
    white->setGeometry(kWhiteLeft, kWhiteTop, kWhiteWidth, kWhiteHeight);
    auto *banner =
        new Picture(white, QStringLiteral("imgLogo"),
                    Artwork::band(QSize(543, 49), QStringLiteral("File allegati alla scheda del contatto"),
                                  Look::kSteelBlue.lighter(140), Look::kSteelBlue, Qt::white, 14));
    // Centres the 543-pixel banner in the white area: (593 - 543) / 2 = 25.
    banner->move((kWhiteWidth - 543) / 2, 8);

    const QFont fieldFont = Look::fieldFont();
    QWidget *previous = nullptr;
    for (int i = 0; i < int(files.size()); ++i) {
        // The two-digit number, from 01 to 03, forms object names such as txtFile01 and btnApri02,
        // by which the controls are reached from outside.
        const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const QString ordinal = QString::number(i + 1) + QStringLiteral("°");
        auto *band = new QWidget(white);
        band->setObjectName(QStringLiteral("panFile") + n);
        band->setAttribute(Qt::WA_StyledBackground);
        band->setStyleSheet(Look::verticalGradient(u'#' + band->objectName(), Look::kSlotBlue, Qt::white,
                                                   Look::kLightSteelBlue));
        band->setGeometry(kSlotLeft, kSlotTop + i * (kSlotHeight + kSlotGap), kSlotWidth, kSlotHeight);

        Slot &slot = files[std::size_t(i)];
        slotCaption(band, QStringLiteral("Nome %1 file allegato:").arg(ordinal), 4);
        slot.txtFile = new QLineEdit(band);
        slot.txtFile->setObjectName(QStringLiteral("txtFile") + n);
        slot.txtFile->setReadOnly(true);
        slot.txtFile->setFont(fieldFont);
        slot.txtFile->setStyleSheet(Look::textColour(Look::kGrey));
        slot.txtFile->setGeometry(12, 28, 338, 28);
        slot.imgCancella =
            imageButton(band, QStringLiteral("imgCancella") + n, QStringLiteral("×"), QSize(22, 22),
                        Look::kExitRed, QStringLiteral("Togli il file %1").arg(i + 1));
        slot.imgCancella->setToolTip(
            QStringLiteral("Toglie il file dalla scheda (il file non viene cancellato)."));
        slot.imgCancella->move(356, 31);
        slot.btnSfoglia = pushButton(band, QStringLiteral("btnSfoglia") + n, QStringLiteral("Sfoglia..."),
                                     QRect(386, 28, 86, 28));
        slot.btnApri =
            pushButton(band, QStringLiteral("btnApri") + n, QStringLiteral("Apri"), QRect(478, 28, 86, 28));
        // Apri starts disabled; the textChanged handler below enables it once the slot names a
        // file.
        slot.btnApri->setEnabled(false);
        slotCaption(band, QStringLiteral("Descrizione %1 file allegato:").arg(ordinal), 58);
        slot.txtDesc = new QLineEdit(band);
        slot.txtDesc->setObjectName(QStringLiteral("txtDesc") + n);
        slot.txtDesc->setFont(fieldFont);
        slot.txtDesc->setGeometry(12, 81, 552, 28);

        // Chains the tab order across all slots, taking each slot's file name, Sfoglia, Apri and
        // description in turn, and ends with Applica and Annulla. The remove button is left out of
        // the chain.
        for (QWidget *w : {static_cast<QWidget *>(slot.txtFile), static_cast<QWidget *>(slot.btnSfoglia),
                           static_cast<QWidget *>(slot.btnApri), static_cast<QWidget *>(slot.txtDesc)}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }

        // Apri can open only a slot that names a file, however its name came in.
        connect(slot.txtFile, &QLineEdit::textChanged, this,
                [&slot](const QString &text) { slot.btnApri->setEnabled(!Text::trimmed(text).isEmpty()); });
        // Removing only clears the name, and the file stays in the folder. The cleared text fires
        // textChanged, which disables Apri.
        connect(slot.imgCancella, &PictureButton::clicked, this, [&slot] { slot.txtFile->clear(); });
        connect(slot.btnSfoglia, &QPushButton::clicked, this, [this, &slot] { btnSfogliaClick(slot); });
        connect(slot.btnApri, &QPushButton::clicked, this, [this, &slot] { btnApriClick(slot); });
    }

    // Centres the 32-pixel buttons in the space under the white area: 8 + 433 + (503 - 8 - 433 -
    // 32) / 2 = 456.
    const int buttonsTop = kWhiteTop + kWhiteHeight + (kPanelHeight - kWhiteTop - kWhiteHeight - 32) / 2;
    // Applica is right-aligned at 609 - 8 - 154 = 447, and Annulla sits 10 pixels to its left at
    // 311.
    btnApplica = pushButton(container, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"),
                            QRect(kPanelWidth - kWhiteLeft - 154, buttonsTop, 154, 32));
    btnAnnulla = pushButton(container, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                            QRect(btnApplica->x() - 10 - 126, buttonsTop, 126, 32));
    setTabOrder(previous, btnApplica);
    setTabOrder(btnApplica, btnAnnulla);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

// Expects exactly two texts per slot. A missing index reads as empty through value(). Each setText
// fires textChanged, so Apri's state matches the loaded names.
void TfrmAllegaCartella::setAttachments(const QStringList &six)
{
    Q_ASSERT(six.size() == 2 * qsizetype(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        files[i].txtFile->setText(Text::trimmed(six.value(qsizetype(2 * i))));
        files[i].txtDesc->setText(Text::trimmed(six.value(qsizetype(2 * i + 1))));
    }
}

// Returns the texts in the same interleaved order that setAttachments takes: each slot's file
// name, then its description.
QStringList TfrmAllegaCartella::attachments() const
{
    QStringList six;
    for (const Slot &slot : files)
        six << Text::trimmed(slot.txtFile->text()) << Text::trimmed(slot.txtDesc->text());
    return six;
}

// The slot shows the new name before the overwrite question. Declining keeps that name, which then
// points to the file already in the folder. A failed copy restores the earlier name.
void TfrmAllegaCartella::btnSfogliaClick(Slot &slot)
{
    const QString chosen = Services::openFileName(this, kDialogTitle, QString(), kDialogFilter);
    // A cancelled dialog leaves the slot and the folder as they were.
    const QString name = Attachments::bareName(chosen);
    if (name.isEmpty())
        return;
    const QString before = slot.txtFile->text();
    slot.txtFile->setText(name);
    if (QFileInfo::exists(Attachments::path(name)) &&
        Services::message(this, MsgKind::Confirmation, kOverwrite) == QMessageBox::No)
        return; // the slot names the file already there, which stays as it is
    const Attachments::CopyResult copied =
        busyAction(this, kCopying, [&] { return Attachments::copyIn(chosen, name); });
    if (!copied.ok()) {
        // The slot must not name a file that is not there.
        slot.txtFile->setText(before);
        Services::message(this, MsgKind::Error, copyFailureText(copied.failure));
    }
}

// Builds the path from the slot's text in the attachments folder. An empty target opens nothing,
// and the quotes keep a name with spaces whole.
void TfrmAllegaCartella::btnApriClick(const Slot &slot)
{
    // Only the bare name counts: whatever a record holds, what opens is in the attachments folder.
    const QString target = Attachments::path(slot.txtFile->text());
    if (!target.isEmpty())
        TMisc::Open(u'"' + QDir::toNativeSeparators(target) + u'"');
}

// Only a window tagged as opened from the contact card closes with accept; any other opener gets
// no response from this button.
void TfrmAllegaCartella::btnApplicaClick()
{
    // Only the contact card takes the slots back; opened by anyone else the window stays open.
    if (!taggedAs(Tag::Clienti))
        return;
    accept();
}
