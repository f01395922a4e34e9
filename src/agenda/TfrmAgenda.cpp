#include "agenda/TfrmAgenda.h"

#include "app/programwindows.h"
#include "app/widgets.h"
#include "appointments/TfrmArchivio_Scadenze.h"

TfrmAgenda::TfrmAgenda(QWidget *)
    : WorkForm(QStringLiteral("TfrmAgenda"), QStringLiteral(" Orvella - Agenda impegni"), QSize(994, 692))
{
    QWidget *panel = panContainer();
    appApriArchivio = new Picture(panel, QStringLiteral("appApriArchivio"),
                                  Artwork::band(QSize(120, 90), QStringLiteral("Archivio"), Qt::white,
                                                QColor(0xB0, 0xC4, 0xDE), QColor(0x1F, 0x4E, 0x79), 11),
                                  true);
    appApriArchivio->move(40, 520);
    btnArchivio = imageButton(panel, QStringLiteral("btnArchivio"), QStringLiteral("ARCHIVIO APPUNTAMENTI"),
                              QSize(240, 36));
    btnArchivio->move(170, 547);
    imgEsci = imageButton(panel, QStringLiteral("imgEsci"), QStringLiteral("Esci"), QSize(120, 36),
                          QColor(0xB2, 0x22, 0x22));
    imgEsci->move(850, 630);

    connect(appApriArchivio, &Picture::clicked, this, &TfrmAgenda::openArchive);
    connect(btnArchivio, &Picture::clicked, this, &TfrmAgenda::openArchive);
    connect(imgEsci, &Picture::clicked, this, &QWidget::close);
}

void TfrmAgenda::openArchive()
{
    // The alert goes on playing over the appointment card.
    switchWindow(this, windows()->frmArchivio_Scadenze);
}

void TfrmAgenda::FormClose()
{
    if (AlertSound::loaded())
        AlertSound::stop();
    WorkForm::FormClose();
}
