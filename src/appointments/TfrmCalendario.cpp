#include "appointments/TfrmCalendario.h"

TfrmCalendario::TfrmCalendario(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmCalendario"), QStringLiteral(" Importazione data"), QSize(253, 294), Fixed)
{
    addCloseButton();
}
