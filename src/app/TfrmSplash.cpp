#include "app/TfrmSplash.h"

TfrmSplash::TfrmSplash(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmSplash"), QStringLiteral(" Orvella - Crediti e riconoscimenti"),
                QSize(661, 467), Fixed)
{
    addCloseButton();
}
