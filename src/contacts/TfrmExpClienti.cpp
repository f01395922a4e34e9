#include "contacts/TfrmExpClienti.h"

TfrmExpClienti::TfrmExpClienti(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmExpClienti"),
                QStringLiteral(" Esporta archivio contatti in Microsoft Excel"), QSize(862, 560), Fixed)
{
    addCloseButton();
}
