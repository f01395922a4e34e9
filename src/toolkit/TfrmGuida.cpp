/*
 * Builds the fixed-size modal help window and fills it on demand. The constructor lays out a white
 * band with the logo, a title label, a read-only text area and a row holding a picture button, a
 * link and a close button. Both the picture button and the link lead to openManual; the close
 * button accepts the dialog. The name overload of showHelp loads a HelpText and passes its title
 * and text to the other overload, which opens the window modally and sets the label and text from
 * its callback.
 */
#include "toolkit/TfrmGuida.h"

#include "base/helptext.h"

#include "base/environment.h"
#include "lists/look.h"
#include "toolkit/widgets.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmGuida::TfrmGuida(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmGuida"), QStringLiteral(" Guida all'utilizzo del software"),
                QSize(670, 572))
{
    // Without this attribute a plain QWidget subclass does not paint the background set by the
    // style sheet on the next line.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look::helpBackground(QStringLiteral("TfrmGuida")));
    // The band spans the full 670-pixel width of the window and is 80 pixels tall, so the title
    // below starts at y = 90, just clear of it.
    auto *band = new QWidget(this);
    band->setGeometry(0, 0, 670, 80);
    band->setStyleSheet(Look::background(Qt::white));
    auto *logo = new Picture(band, QStringLiteral("imgLogo"), Artwork::logo(QSize(240, 70)));
    logo->move(20, 5);

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(Look::helpTitleFont());
    lblTitolo->setStyleSheet(Look::textColour(Look::kCrimson));
    lblTitolo->setGeometry(22, 90, 625, 30);

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    txtGuida->setFont(Look::fieldFont());
    txtGuida->setGeometry(22, 128, 625, 350);

    imgPDF =
        imageButton(this, QStringLiteral("imgPDF"), QStringLiteral("PDF"), QSize(40, 32), Look::kExitRed);
    imgPDF->move(22, 500);
    lnkWeb = linkText(this, QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"));
    lnkWeb->setGeometry(70, 502, 360, 28);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(520, 500, 126, 32);
    btnChiudi->setAutoDefault(true);

    // The picture button and the link are two ways to the same action, so they share one slot.
    connect(imgPDF, &PictureButton::clicked, this, &TfrmGuida::openManual);
    connect(lnkWeb, &PictureButton::clicked, this, &TfrmGuida::openManual);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmGuida::showHelp(QWidget *opener, const QString &name)
{
    const HelpText help = HelpText::load(name);
    showHelp(opener, help.title, help.text);
}

void TfrmGuida::showHelp(QWidget *opener, const QString &title, const QString &text)
{
    // The callback writes straight into the private controls of the new window, which is why
    // lblTitolo and txtGuida need no setters.
    openModal<TfrmGuida>(opener, Tag::None, [&](TfrmGuida *help) {
        help->lblTitolo->setText(title);
        help->txtGuida->setPlainText(text);
    });
}

void TfrmGuida::openManual()
{
    // The link is repainted in link blue whichever of the two controls was clicked.
    setLinkColour(lnkWeb, Look::kLinkBlue);
    // The manual's path is taken from the program folder, turned to native separators and wrapped
    // in double quotes, so a folder name with spaces reaches TMisc::Open as a single path.
    TMisc::Open(u'"' + QDir::toNativeSeparators(ProgramFolder::file(Files::kManual)) + u'"');
}
