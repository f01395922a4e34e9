#pragma once

#include "toolkit/forms.h"

class Picture;
class PictureButton;
class QPushButton;

// The credits: a picture of the product and who made it, and the vendor's web site.
class TfrmSplash : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

private:
    // The controls, reached from outside only by their names.
    Picture *imgCrediti;
    PictureButton *imgWeb;
    PictureButton *lnkWeb;
    QPushButton *btnChiudi;

    void lnkWebClick();
};
