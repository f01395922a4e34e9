#pragma once

#include "toolkit/exportform.h"

// Every contact of the registry, in file order, ready to export.
class TfrmExpClienti : public ExportForm
{
    Q_OBJECT
public:
    explicit TfrmExpClienti(QWidget *parent = nullptr);
};
