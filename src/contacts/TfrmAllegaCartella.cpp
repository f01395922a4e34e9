#include "contacts/TfrmAllegaCartella.h"

TfrmAllegaCartella::TfrmAllegaCartella(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmAllegaCartella"), QStringLiteral(" Allega file"), QSize(634, 534),
                Fixed)
{
    addCloseButton();
}
