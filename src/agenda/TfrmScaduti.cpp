#include "agenda/TfrmScaduti.h"

TfrmScaduti::TfrmScaduti(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmScaduti"), QStringLiteral(" Riepilogo impegni scaduti e non assolti"), QSize(862, 560), Fixed)
{
    addCloseButton();
}
