#pragma once

#include "lists/listreport.h"
#include "lists/summaryrequest.h"
#include "toolkit/forms.h"

class LineList;
class Picture;
class PictureButton;
class QLabel;
class QLineEdit;
class QPushButton;

// The interval summary: the appointments of the interval asked for, in order of date and time, with the
// total of their amounts; searchable with Trova and printable. Read-only.
class TfrmRiepCosti : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmRiepCosti(QWidget *parent = nullptr);

    // What to list; set by the opener before the window is shown.
    void setRequest(const SummaryRequest &request) { m_request = request; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // The controls, reached from outside only by their names.
    Picture *imgLogo;
    QLabel *lblTipologia, *titTipologia;
    QLabel *lblRigo01, *lblRigo02;
    Picture *imgLente;
    PictureButton *imgGuida;
    QLineEdit *txtTrova;
    QPushButton *btnTrova;
    LineList *lstRecords;
    QLabel *infIntervallo, *lblIntervallo, *infTotKmPercorsi, *lblTotCosti, *lblConta;
    QPushButton *btnStampa, *btnEsci;

    void FormShow();
    void btnTrovaClick();
    void btnStampaClick();
    void imgGuidaClick();
    void setInterval(const QString &text);
    void setTotal(const QString &text);

    SummaryRequest m_request;
    QString m_interval; // shown by lblIntervallo
    QString m_total;    // shown by lblTotCosti
    ListReport m_report;
};
