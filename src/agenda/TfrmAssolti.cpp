#include "agenda/TfrmAssolti.h"

TfrmAssolti::TfrmAssolti(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmAssolti"), QStringLiteral(" Riepilogo impegni assolti"), QSize(862, 560), Fixed)
{
    addCloseButton();
}
