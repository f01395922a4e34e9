#include "summaries/TfrmMenuRiepCosti.h"

#include <QPushButton>

TfrmMenuRiepCosti::TfrmMenuRiepCosti(QWidget *)
    : WorkForm(QStringLiteral("TfrmMenuRiepCosti"), QStringLiteral(" Orvella - Riepiloghi appuntamenti"),
               QSize(995, 692))
{
    btnEsci = new QPushButton(QStringLiteral("Esci"), panContainer());
    btnEsci->setObjectName(QStringLiteral("btnEsci"));
    btnEsci->setGeometry(20, 640, 150, 32);
    connect(btnEsci, &QPushButton::clicked, this, &QWidget::close);
}
