#pragma once

#include "app/workform.h"

class Picture;

// The appointment card.
class TfrmArchivio_Scadenze : public WorkForm
{
    Q_OBJECT
public:
    explicit TfrmArchivio_Scadenze(QWidget *parent = nullptr);

    Picture *cmdEsci;
};
