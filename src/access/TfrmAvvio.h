#pragma once

#include "toolkit/forms.h"

class Picture;

// The launcher: three entries to the contacts, the agenda and the summaries.
class TfrmAvvio : public PermanentForm
{
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *parent = nullptr);

    Picture *imgTitolo, *imgSottotitolo;
    Picture *imgContatti, *imgAgenda, *imgRiepiloghi;
    Picture *btnContatti, *btnAgenda, *btnRiepiloghi;
    Picture *appContatti, *appAgenda, *appRiepiloghi;
    Picture *imgSito, *imgInfo, *imgGuida, *imgCopyright, *imgEsci;

signals:
    void contactsRequested();
    void agendaRequested();
    void summariesRequested();

protected:
    void FormClose() override;

private:
    void imgGuidaClick();
};
