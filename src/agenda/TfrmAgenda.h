#pragma once

#include "app/workform.h"

class LineList;
class Picture;
class QCalendarWidget;
class QPushButton;

// The agenda: every time it is shown it lists the imminent appointments not yet done, says whether
// there are any, and sounds the alert when there are.
class TfrmAgenda : public WorkForm
{
    Q_OBJECT
public:
    explicit TfrmAgenda(QWidget *parent = nullptr);

    Picture *icoIstruzioni;
    QCalendarWidget *calAppuntamenti;
    Picture *btnGiorno, *btnMese;
    Picture *appApriArchivio, *btnArchivio;
    Picture *imgNome;
    Picture *imgAssenti, *imgPresenti, *imgAppuntamentiNO, *imgAppuntamentiSI;
    LineList *lstRecords;
    Picture *imgGuida, *btnStampa, *btnExcel, *imgEsci;
    QPushButton *btnCaricaLista;

protected:
    void showEvent(QShowEvent *event) override;
    void FormClose() override;

private:
    void btnCaricaListaClick();
    void openArchive();
    void setState(bool some);

    int m_imminent = 0; // found by the last list load; -1 when it failed
};
