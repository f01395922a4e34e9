#pragma once

#include "toolkit/workform.h"

class Picture;
class PictureButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The request of an interval summary: a year, an interval of days of it, and optionally words of a
// contact and of a reason. Checks the request and opens the summary list with it.
class TfrmMenuRiepCosti : public WorkForm
{
    Q_OBJECT
public:
    explicit TfrmMenuRiepCosti(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls, reached from outside only by their names.
    Picture *icoGirl, *imgTitolo;
    QLabel *lblCampo01, *lblCampo02, *lblCampo03;
    QLabel *titAnno, *titEsecutore, *lblCodFisc;
    QLineEdit *txtAnno, *txtCliente, *txtTarga;
    Picture *icoLente;
    PictureButton *impCliente;
    Picture *icoRiepilogo, *icoCalendario;
    QGroupBox *grpDataInizio, *grpDataFine;
    QComboBox *txtGiornoInizio, *txtMeseInizio, *txtGiornoFine, *txtMeseFine;
    QLabel *lblAnnoInizio, *lblAnnoFine;
    QLabel *lblDataInizio, *lblDataFine;
    QPushButton *btnEsci, *btnVisualizza;
    QLabel *lblAttendere;

    void buildFilters(QWidget *panel);
    void buildInterval(QWidget *panel);
    void FormShow();
    void txtAnnoChanged();
    void impClienteClick();
    void btnVisualizzaClick();
    void fieldExit(QComboBox *field);
    bool comboKey(QComboBox *field, QKeyEvent *key);

    QList<QComboBox *> m_dateFields; // in the order Enter walks them
};
