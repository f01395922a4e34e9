#pragma once

#include "toolkit/forms.h"

class Picture;
class PictureButton;
class QPushButton;

// Information about the product: what it is, its version, its licence, and how to write to the vendor.
class TfrmInfo : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *parent = nullptr);

    // The new e-mail to the vendor's support, as handed to the desktop.
    static QString mailTarget();

private:
    // The controls, reached from outside only by their names.
    Picture *imgLogo;
    Picture *imgInfo01, *imgInfo02;
    PictureButton *imgEmail;
    PictureButton *lnkWeb;
    QPushButton *btnChiudi;

    void lnkWebClick();
};
