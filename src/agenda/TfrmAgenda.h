#pragma once

#include "app/workform.h"

class Picture;

// The agenda: the imminent appointments and the alert.
class TfrmAgenda : public WorkForm
{
    Q_OBJECT
public:
    explicit TfrmAgenda(QWidget *parent = nullptr);

    Picture *appApriArchivio;
    Picture *btnArchivio;
    Picture *imgEsci;

protected:
    void FormClose() override;

private:
    void openArchive();
};
