#include "agenda/TfrmTrovaScadenze.h"

TfrmTrovaScadenze::TfrmTrovaScadenze(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmTrovaScadenze"), QStringLiteral(" Trova appuntamenti in archivio"), QSize(862, 560), Fixed)
{
    addCloseButton();
}
