#include "checks/TfrmIban.h"

TfrmIban::TfrmIban(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmIban"), QStringLiteral(" Controllo IBAN"), QSize(608, 270), Fixed)
{
}
