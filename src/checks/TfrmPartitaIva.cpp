#include "checks/TfrmPartitaIva.h"

TfrmPartitaIva::TfrmPartitaIva(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmPartitaIva"), QStringLiteral(" Controllo partita IVA"), QSize(480, 254), Fixed)
{
}
