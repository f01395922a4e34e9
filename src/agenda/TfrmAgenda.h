#pragma once

#include "base/storageresult.h"
#include "toolkit/workform.h"

class LineList;
class Picture;
class PictureButton;
class QCalendarWidget;
class QPushButton;

// The agenda: every time it is shown it lists the imminent appointments not yet done, says whether
// there are any, and sounds the alert when there are.
class TfrmAgenda : public WorkForm
{
    Q_OBJECT
public:
    explicit TfrmAgenda(QWidget *parent = nullptr);

signals:
    // The user asked for the appointment card.
    void archiveRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void FormClose() override;

private:
    // The controls, reached from outside only by their names.
    Picture *icoIstruzioni;
    QCalendarWidget *calAppuntamenti;
    PictureButton *btnGiorno, *btnMese;
    PictureButton *appApriArchivio, *btnArchivio;
    Picture *imgNome;
    Picture *imgAssenti, *imgPresenti, *imgAppuntamentiNO, *imgAppuntamentiSI;
    LineList *lstRecords;
    PictureButton *btnStampa, *btnExcel, *imgEsci;
    PictureButton *imgGuida;
    QPushButton *btnCaricaLista;

    void btnCaricaListaClick();
    void openArchive();
    // Which message pictures show: some appointments, none, or neither (the archive could not be read).
    enum class State { Some, None, Unknown };
    void setState(State state);

    int m_imminent = 0;       // found by the last list load
    StorageStatus m_lastRead; // how the last list load went
};
