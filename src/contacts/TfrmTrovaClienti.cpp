#include "contacts/TfrmTrovaClienti.h"

TfrmTrovaClienti::TfrmTrovaClienti(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmTrovaClienti"), QStringLiteral(" Trova contatti in archivio"),
                QSize(862, 560), Fixed)
{
    addCloseButton();
}
