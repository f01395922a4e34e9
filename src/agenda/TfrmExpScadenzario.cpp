#include "agenda/TfrmExpScadenzario.h"

TfrmExpScadenzario::TfrmExpScadenzario(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmExpScadenzario"),
                QStringLiteral(" Esportazione archivio appuntamenti"), QSize(862, 560), Fixed)
{
    addCloseButton();
}
