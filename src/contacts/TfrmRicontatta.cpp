#include "contacts/TfrmRicontatta.h"

TfrmRicontatta::TfrmRicontatta(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmRicontatta"),
                QStringLiteral(" Riepilogo persone da ricontattare"), QSize(862, 560), Fixed)
{
    addCloseButton();
}
