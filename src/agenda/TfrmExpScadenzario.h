#pragma once

#include "toolkit/exportform.h"

// Every appointment of the archive, in file order, ready to export.
class TfrmExpScadenzario : public ExportForm
{
    Q_OBJECT
public:
    explicit TfrmExpScadenzario(QWidget *parent = nullptr);
};
