#pragma once

#include "toolkit/forms.h"

class Picture;
class PictureButton;

// The launcher: three entries to the contacts, the agenda and the summaries.
class TfrmAvvio : public PermanentForm
{
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *parent = nullptr);

signals:
    void contactsRequested();
    void agendaRequested();
    void summariesRequested();
    // The settings of publishing to a calendar and address-book server.
    void publishingRequested();

protected:
    void FormClose() override;

private:
    // The controls, reached from outside only by their names.
    Picture *imgTitolo, *imgSottotitolo;
    PictureButton *imgContatti, *imgAgenda, *imgRiepiloghi;
    PictureButton *btnContatti, *btnAgenda, *btnRiepiloghi;
    PictureButton *appContatti, *appAgenda, *appRiepiloghi;
    PictureButton *imgInfo, *imgCopyright, *imgEsci;
    PictureButton *imgSito, *imgGuida;
    PictureButton *imgPubblica;

    void imgGuidaClick();
};
