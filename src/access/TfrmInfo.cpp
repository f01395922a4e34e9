/*
 * Sets up the modal window about the product. It shows a white band with the logo, two picture
 * panels of text and a support e-mail link. The envelope icon and the text link both call
 * lnkWebClick, which hands mailTarget() to TMisc::Open so the desktop can start a new e-mail. A
 * close button takes the initial focus.
 */
#include "access/TfrmInfo.h"

#include "base/vendor.h"
#include "lists/look.h"
#include "toolkit/widgets.h"

#include <QPushButton>

#ifndef ORVELLA_VERSION
// If the build does not define a version, the panel shows "Versione 0".
#define ORVELLA_VERSION "0"
#endif

TfrmInfo::TfrmInfo(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmInfo"), QStringLiteral(" Informazioni su Orvella"),
                QSize(473, 579), Fixed)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look::helpBackground(QStringLiteral("TfrmInfo")));

    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("panLogo"));
    band->setGeometry(0, 0, 473, 110);
    band->setStyleSheet(Look::background(Qt::white));
    imgLogo = new Picture(band, QStringLiteral("imgLogo"), Artwork::logo(QSize(300, 90)));
    // x 86 = (473 - 300) / 2, which centres the logo across the full-width band.
    imgLogo->move((473 - 300) / 2, 10);

    // The two panels share one size. At x 20 and 433 wide, they leave 20 pixels on each side of
    // the 473-wide form.
    const QSize panel(433, 170);
    imgInfo01 = new Picture(
        this, QStringLiteral("imgInfo01"),
        Artwork::infoPanel(panel, QStringLiteral("Orvella"),
                           {QStringLiteral("Agenda appuntamenti e anagrafica contatti"),
                            QStringLiteral("Versione %1").arg(QStringLiteral(ORVELLA_VERSION)), QString(),
                            QStringLiteral("Tiene sotto controllo appuntamenti e scadenze, avvisa quando "
                                           "se ne avvicina la data e conserva i dati di persone e ditte.")},
                           Look::kSteelBlue));
    // The first panel runs from y 126 to 296. The second starts at 310, leaving a 14-pixel gap.
    imgInfo01->move(20, 126);
    imgInfo02 = new Picture(
        this, QStringLiteral("imgInfo02"),
        Artwork::infoPanel(panel, QStringLiteral("Licenza e riconoscimenti"),
                           {QStringLiteral("Orvella è concesso in licenza d'uso a chi lo installa. Gli "
                                           "archivi restano dell'utente, nella cartella del programma."),
                            QString(),
                            QStringLiteral("Realizzato in C++ con le librerie Qt 6 (licenza GNU LGPL "
                                           "versione 3). Disegni e suoni sono opera del progetto Orvella.")},
                           Look::kTeal));
    imgInfo02->move(20, 310);

    imgEmail =
        new PictureButton(this, QStringLiteral("imgEmail"), Artwork::envelope(QSize(34, 26), Look::kLinkBlue),
                          QStringLiteral("Scrivi all'assistenza"));
    imgEmail->move(24, 500);
    lnkWeb = linkText(this, QStringLiteral("lnkWeb"), Vendor::kSupportEmail);
    lnkWeb->move(66, 498);
    colourWhilePressed(lnkWeb, imgEmail);

    btnChiudi = addCloseButton();
    // Focus starts on the close button rather than on the mail link.
    btnChiudi->setFocus();

    connect(imgEmail, &PictureButton::clicked, this, &TfrmInfo::lnkWebClick);
    connect(lnkWeb, &PictureButton::clicked, this, &TfrmInfo::lnkWebClick);
}

QString TfrmInfo::mailTarget()
{
    // Returns the mailto address wrapped in double quotes, with a fixed subject and body appended
    // as query parts after "?subject=" and "&body=". Nothing in the text is percent-encoded.
    return u'"' + QStringLiteral("mailto:") + Vendor::kSupportEmail + QStringLiteral("?subject=") +
           QStringLiteral("Software Orvella") + QStringLiteral("&body=") +
           QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:") +
           u'"';
}

void TfrmInfo::lnkWebClick()
{
    TMisc::Open(mailTarget());
}
