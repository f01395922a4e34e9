#include "app/TfrmInfo.h"

TfrmInfo::TfrmInfo(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmInfo"), QStringLiteral(" Informazioni su Orvella"),
                QSize(473, 579), Fixed)
{
    addCloseButton();
}
