#include "checks/TfrmCarta.h"

TfrmCarta::TfrmCarta(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmCarta"), QStringLiteral(" Controllo carta di credito"), QSize(519, 254), Fixed)
{
}
