/*
 * Sets up the modal credits window: a 625x380 picture of credits, a globe icon with the site text
 * beside it, and a close button with initial focus. Both the icon and the text open the vendor's
 * site.
 */
#include "access/TfrmSplash.h"

#include "base/vendor.h"
#include "lists/look.h"
#include "toolkit/widgets.h"

#include <QPushButton>

TfrmSplash::TfrmSplash(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmSplash"), QStringLiteral(" Orvella - Crediti e riconoscimenti"),
                QSize(661, 467), Fixed)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look::helpBackground(QStringLiteral("TfrmSplash")));

    imgCrediti = new Picture(
        this, QStringLiteral("imgCrediti"),
        Artwork::credits(QSize(625, 380),
                         {QStringLiteral("Ideazione e sviluppo: il gruppo Orvella."),
                          QStringLiteral("Disegni, icone e suoni: progetto Orvella."),
                          QStringLiteral("Scritto in C++ con le librerie Qt 6."), QString(),
                          QStringLiteral("Grazie a chi ha provato il programma e ha suggerito come "
                                         "migliorarlo.")}));
    imgCrediti->move(18, 14);

    imgWeb = new PictureButton(this, QStringLiteral("imgWeb"), Artwork::globe(QSize(30, 30)),
                               QStringLiteral("Sito web di Orvella"));
    // The 30-wide icon at x 20 ends at 50, and the link text starts 10 pixels after it.
    imgWeb->move(20, 419);
    lnkWeb = linkText(this, QStringLiteral("lnkWeb"), Vendor::kWebShown);
    lnkWeb->move(60, 420);
    colourWhilePressed(lnkWeb, imgWeb);

    btnChiudi = addCloseButton();
    btnChiudi->setFocus();

    connect(imgWeb, &PictureButton::clicked, this, &TfrmSplash::lnkWebClick);
    connect(lnkWeb, &PictureButton::clicked, this, &TfrmSplash::lnkWebClick);
}

void TfrmSplash::lnkWebClick()
{
    // The link shows Vendor::kWebShown, but the address opened is Vendor::kWeb.
    TMisc::Open(Vendor::kWeb);
}
