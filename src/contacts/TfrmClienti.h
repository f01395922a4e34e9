#pragma once

#include "rules/navigation.h"
#include "storage/contactrecord.h"
#include "toolkit/cardfields.h"
#include "toolkit/workform.h"

#include <QStringList>

#include <array>
#include <optional>

class FieldWalk;
class HintBar;
class Picture;
class PictureButton;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;

// The contact card: enters, changes, browses and duplicates contacts, one card at a time, and opens the
// contact search, the recontact list, the attachments, the export and the identifier checks.
class TfrmClienti : public WorkForm
{
    Q_OBJECT
public:
    explicit TfrmClienti(QWidget *parent = nullptr);

    // Puts a record and its 1-based number into the card, as stored (no input rule applied).
    void ShowContact(const ContactRecord &record, qint64 number);
    // The card as a record, the way Save writes it.
    ContactRecord cardRecord() const;
    // The number of the record the card shows; 0 for a card not in the archive yet.
    qint64 position() const { return m_position; }

    // The card's three attachment slots, each its file name then its description (File01, Desc01,
    // File02, Desc02, File03, Desc03). The card shows none of them; the attachments window is given them
    // and hands them back, and Save stores them with the rest of the card.
    QStringList attachments() const;
    void setAttachments(const QStringList &six);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct FieldPlace;
    static const FieldPlace kFieldPlaces[30];

    // The controls, reached from outside only by their names.
    QLineEdit *txtComuneRes, *txtCapRes, *txtEstremi, *txtTelCasa, *txtTelUff, *txtTelCel, *txtFax, *txtEmail,
        *txtCodFisc, *txtCarta, *txtScadeCarta, *txtPartitaIva, *txtIban, *txtDocumento, *txtOccupazione,
        *txtCivile, *txtTitoli, *txtProdotti, *txtZona, *txtQuestioni, *txtNote;
    PictureButton *cmdNuovo, *cmdDuplica, *cmdFile, *cmdSalva, *cmdTrova, *cmdAnteprima, *cmdStampa, *cmdPDF,
        *cmdRicontatta, *cmdEsci;
    // The controls, reached from outside only by their names.
    QLineEdit *txtCliente, *txtDataNasc, *txtComuneNasc;
    QComboBox *txtProvNasc;
    QLineEdit *txtSesso, *txtRecapito, *txtIndirizzoRes;
    QComboBox *txtProvRes;
    QCheckBox *chkRicontatta;
    QLabel *lblPosizione;
    QLabel *panInfo;
    PictureButton *cmdEsporta, *cmdGuida;
    PictureButton *cmdPrimo, *cmdIndietro, *cmdAvanti, *cmdUltimo;
    PictureButton *btnEmail, *btnCodFisc, *btnCarta, *btnPartitaIva, *btnIban;
    HintBar *hints;

    void buildFields(QWidget *panel);
    void buildCommands(QWidget *panel);
    void ClearCard();
    void cmdSalvaClick();
    void cmdDuplicaClick();
    void navigate(Navigation::Button button);
    void btnCodFiscClick();
    template <class ListForm> void openList(Tag tag = Tag::None);
    template <class CheckForm> void openCheck(const QString &text);
    void fieldExit(QWidget *field);
    bool fieldKey(QWidget *field, QKeyEvent *key);
    void setPosition(qint64 number);

    FieldWalk *m_walk; // the Enter ring of the 29 text fields and their eff... highlight frames
    std::optional<CardFields<ContactRecord>> m_fields;
    std::array<QString, 6> m_attachments; // in the order of attachments()
    qint64 m_position = 0;                // shown by lblPosizione
};
