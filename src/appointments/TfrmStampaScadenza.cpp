#include "appointments/TfrmStampaScadenza.h"

TfrmStampaScadenza::TfrmStampaScadenza(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmStampaScadenza"), QStringLiteral(" Stampa scheda"),
                QSize(364, 287), Fixed)
{
    addCloseButton();
}
