#pragma once

#include "rules/navigation.h"
#include "storage/appointmentrecord.h"
#include "toolkit/cardfields.h"
#include "toolkit/workform.h"

class FieldWalk;
class HintBar;
class Picture;
class PictureButton;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;

// The appointment card: enters, changes, browses and duplicates appointments, one card at a time.
class TfrmArchivio_Scadenze : public WorkForm
{
    Q_OBJECT
public:
    explicit TfrmArchivio_Scadenze(QWidget *parent = nullptr);

    // Puts a record and its 1-based number into the card, as stored (no input rule applied).
    void ShowAppointment(const AppointmentRecord &record, qint64 number);
    // The card as a record, the way Save writes it.
    AppointmentRecord cardRecord() const;
    // The number of the record the card shows; 0 for a card not in the archive yet.
    qint64 position() const { return m_position; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct FieldPlace;
    static const FieldPlace kFieldPlaces[15];

    // The controls, reached from outside only by their names.
    QLineEdit *txtAvviso, *txtTipologia, *txtCausale, *txtDettagli, *txtContatto, *txtTel, *txtCel, *txtEmail,
        *txtLuogo, *txtImporto, *txtNote;
    // The controls, reached from outside only by their names.
    QLineEdit *txtData;
    QComboBox *txtOreApp;
    QComboBox *txtMinutiApp;
    QLabel *lblOra;
    QCheckBox *chkOttemperata;
    QLabel *lblPosizione;
    QLabel *panInfo;
    PictureButton *cmdAssolti, *cmdDaAssolvere, *cmdScaduti;
    PictureButton *cmdNuovo, *cmdDuplica, *cmdSalva, *cmdTrova, *cmdAnteprima, *cmdStampa, *cmdEsci;
    PictureButton *cmdEsporta, *cmdGuida;
    PictureButton *cmdPrimo, *cmdIndietro, *cmdAvanti, *cmdUltimo;
    PictureButton *impData, *impContatto;
    PictureButton *btnEmail;
    HintBar *hints;

    void buildFields(QWidget *panel);
    void buildCommands(QWidget *panel);
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdDuplicaClick();
    void navigate(Navigation::Button button);
    void btnEmailClick();
    void openDatePicker();
    void importContact();
    void fieldExit(QWidget *field);
    bool fieldKey(QWidget *field, QKeyEvent *key);
    void setPosition(qint64 number);
    void setTime(const QString &time);
    template <class ListForm> void openList(Tag tag = Tag::None);

    FieldWalk *m_walk; // the Enter ring of the fields
    std::optional<CardFields<AppointmentRecord>> m_fields;
    qint64 m_position = 0; // shown by lblPosizione
    QString m_time;        // the stored "hh:mm", shown by the hidden lblOra
};
