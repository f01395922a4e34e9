#include "appointments/TfrmArchivio_Scadenze.h"

#include "app/widgets.h"

TfrmArchivio_Scadenze::TfrmArchivio_Scadenze(QWidget *)
    : WorkForm(QStringLiteral("TfrmArchivio_Scadenze"), QStringLiteral(" Orvella - Archivio appuntamenti"),
               QSize(995, 692))
{
    cmdEsci = imageButton(panContainer(), QStringLiteral("cmdEsci"), QStringLiteral("Esci"), QSize(148, 32));
    cmdEsci->move(832, 612);
    connect(cmdEsci, &Picture::clicked, this, &QWidget::close);
}
