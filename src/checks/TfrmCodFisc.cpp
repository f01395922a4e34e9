#include "checks/TfrmCodFisc.h"

TfrmCodFisc::TfrmCodFisc(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmCodFisc"), QStringLiteral(" Controllo codice fiscale"), QSize(478, 254), Fixed)
{
}
