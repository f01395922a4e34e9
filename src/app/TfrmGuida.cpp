#include "app/TfrmGuida.h"

#include "app/environment.h"
#include "app/widgets.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmGuida::TfrmGuida(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmGuida"), QStringLiteral(" Guida all'utilizzo del software"),
                QSize(670, 572))
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("TfrmGuida { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #DCEBF8, stop:1 #FFFFFF); }"));
    auto *band = new QWidget(this);
    band->setGeometry(0, 0, 670, 80);
    band->setStyleSheet(QStringLiteral("background: white;"));
    auto *logo = new Picture(band, QStringLiteral("imgLogo"), Artwork::logo(QSize(240, 70)));
    logo->move(20, 5);

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    lblTitolo->setStyleSheet(QStringLiteral("color: #DC143C;"));
    lblTitolo->setGeometry(22, 90, 625, 30);

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    txtGuida->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    txtGuida->setGeometry(22, 128, 625, 350);

    imgPDF = imageButton(this, QStringLiteral("imgPDF"), QStringLiteral("PDF"), QSize(40, 32),
                         QColor(0xB2, 0x22, 0x22));
    imgPDF->move(22, 500);
    lnkWeb = new Picture(this, QStringLiteral("lnkWeb"), QPixmap(), true);
    lnkWeb->setText(QStringLiteral("Visualizza guida in formato PDF"));
    QFont linkFont(QStringLiteral("Tahoma"), 14);
    linkFont.setUnderline(true);
    lnkWeb->setFont(linkFont);
    lnkWeb->setStyleSheet(QStringLiteral("color: #00008B;"));
    lnkWeb->setGeometry(70, 502, 360, 28);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(520, 500, 126, 32);
    btnChiudi->setAutoDefault(true);

    connect(imgPDF, &Picture::clicked, this, &TfrmGuida::openManual);
    connect(lnkWeb, &Picture::clicked, this, &TfrmGuida::openManual);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmGuida::showHelp(QWidget *opener, const QString &title, const QString &text)
{
    openModal<TfrmGuida>(opener, QString(), [&](TfrmGuida *help) {
        help->lblTitolo->setText(title);
        help->txtGuida->setPlainText(text);
    });
}

void TfrmGuida::openManual()
{
    lnkWeb->setStyleSheet(QStringLiteral("color: #00008B;"));
    TMisc::Open(u'"' + QDir::toNativeSeparators(ProgramFolder::file(Files::kManual)) + u'"');
}
