#include "contacts/TfrmClienti.h"

#include "app/widgets.h"

TfrmClienti::TfrmClienti(QWidget *)
    : WorkForm(QStringLiteral("TfrmClienti"), QStringLiteral(" Orvella - Anagrafica contatti"),
               QSize(995, 692))
{
    cmdEsci = imageButton(panContainer(), QStringLiteral("cmdEsci"), QStringLiteral("Esci"), QSize(148, 32));
    cmdEsci->move(832, 612);
    connect(cmdEsci, &Picture::clicked, this, &QWidget::close);
}
