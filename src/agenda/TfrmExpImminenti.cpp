#include "agenda/TfrmExpImminenti.h"

TfrmExpImminenti::TfrmExpImminenti(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmExpImminenti"), QStringLiteral(" Appuntamenti imminenti"),
                QSize(862, 560), Fixed)
{
    addCloseButton();
}
