#include "agenda/TfrmExpGiornaliere.h"

TfrmExpGiornaliere::TfrmExpGiornaliere(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmExpGiornaliere"), QStringLiteral(" Appuntamenti del giorno"),
                QSize(862, 560), Fixed)
{
    addCloseButton();
}
