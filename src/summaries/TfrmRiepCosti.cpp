#include "summaries/TfrmRiepCosti.h"

TfrmRiepCosti::TfrmRiepCosti(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmRiepCosti"), QStringLiteral(" Orvella - Riepiloghi appuntamenti"),
                QSize(1016, 713), Maximised)
{
    addCloseButton();
}
