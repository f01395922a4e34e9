#pragma once

#include "toolkit/forms.h"

#include <QStringList>

#include <array>

class Picture;
class PictureButton;
class QLineEdit;
class QPushButton;

// The attachments of the contact card: three slots, each a file copied into the folder of the attached
// files and its description. The window is given the card's six texts and, on "Applica e chiudi", hands
// them back; only the copies are made here, at once.
class TfrmAllegaCartella : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget *parent = nullptr);

    // The six texts slot by slot, each its file name then its description (File01, Desc01, File02, ...).
    void setAttachments(const QStringList &six);
    QStringList attachments() const; // trimmed

private:
    // The controls, reached from outside only by their names (txtFile01, btnApri02, ...).
    struct Slot
    {
        QLineEdit *txtFile;
        PictureButton *imgCancella;
        QPushButton *btnSfoglia;
        QPushButton *btnApri;
        QLineEdit *txtDesc;
    };
    std::array<Slot, 3> files;
    QPushButton *btnApplica, *btnAnnulla;

    void btnSfogliaClick(Slot &slot);
    void btnApriClick(const Slot &slot);
    void btnApplicaClick();
};
