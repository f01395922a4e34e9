#include "agenda/TfrmConfermati.h"

TfrmConfermati::TfrmConfermati(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmConfermati"), QStringLiteral(" Riepilogo impegni da assolvere"), QSize(862, 560), Fixed)
{
    addCloseButton();
}
