#include "appointments/TfrmStartup.h"

TfrmStartup::TfrmStartup(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmStartup"), QStringLiteral(" Anteprima di stampa"),
                QSize(364, 287), Fixed)
{
    addCloseButton();
}
