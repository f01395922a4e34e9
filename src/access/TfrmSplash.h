#pragma once

#include "toolkit/forms.h"

class Picture;
class QPushButton;

// The credits: a picture of the product and who made it, and the vendor's web site.
class TfrmSplash : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    Picture *imgCrediti;
    Picture *imgWeb;
    Picture *lnkWeb;
    QPushButton *btnChiudi;

private:
    void lnkWebClick();
};
