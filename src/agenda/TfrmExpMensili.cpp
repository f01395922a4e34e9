#include "agenda/TfrmExpMensili.h"

TfrmExpMensili::TfrmExpMensili(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmExpMensili"), QStringLiteral(" Appuntamenti del mese"),
                QSize(862, 560), Fixed)
{
    addCloseButton();
}
