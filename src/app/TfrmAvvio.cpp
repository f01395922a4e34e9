#include "app/TfrmAvvio.h"

#include "agenda/TfrmAgenda.h"
#include "app/TfrmGuida.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "app/programwindows.h"
#include "app/vendor.h"
#include "app/widgets.h"
#include "contacts/TfrmClienti.h"
#include "summaries/TfrmMenuRiepCosti.h"

#include <QFrame>

namespace {
const QColor kSteel(0x46, 0x82, 0xB4);
const QColor kTeal(0x2E, 0x8B, 0x8B);
const QColor kAmber(0xD2, 0x8C, 0x1E);

QFrame *separator(QWidget *parent, int y)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(60, y, 896, 2);
    return line;
}
} // namespace

TfrmAvvio::TfrmAvvio(QWidget *)
    : PermanentForm(QStringLiteral("TfrmAvvio"), QStringLiteral(" Orvella"), Work)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("TfrmAvvio { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #FFFFFF, stop:1 #C6D9EC); }"));
    QWidget *panel = centredPanel(this, QStringLiteral("panContainer"), kWorkDesignSize);

    imgTitolo = new Picture(panel, QStringLiteral("imgTitolo"), Artwork::logo(QSize(420, 90)));
    imgTitolo->move(298, 14);
    imgSottotitolo =
        new Picture(panel, QStringLiteral("imgSottotitolo"),
                    Artwork::band(QSize(600, 34), QStringLiteral("Agenda appuntamenti e anagrafica contatti"),
                                  QColor(0xFF, 0xFF, 0xFF), QColor(0xE6, 0xEE, 0xF6), kSteel, 13));
    imgSottotitolo->move(208, 110);

    struct Entry
    {
        const char *suffix;
        QString title;
        QColor colour;
    };
    const Entry entries[] = {{"Contatti", QStringLiteral("Anagrafica\ncontatti"), kTeal},
                             {"Agenda", QStringLiteral("Agenda\nimpegni"), kSteel},
                             {"Riepiloghi", QStringLiteral("Riepiloghi\nappuntamenti"), kAmber}};
    Picture **bigs[] = {&imgContatti, &imgAgenda, &imgRiepiloghi};
    Picture **buttons[] = {&btnContatti, &btnAgenda, &btnRiepiloghi};
    Picture **apps[] = {&appContatti, &appAgenda, &appRiepiloghi};
    for (int i = 0; i < 3; ++i) {
        const Entry &e = entries[i];
        const int x = 78 + i * 300;
        *bigs[i] = new Picture(
            panel, QStringLiteral("img") + QLatin1String(e.suffix),
            Artwork::band(QSize(260, 200), e.title, e.colour.lighter(150), e.colour, Qt::white, 20), true);
        (*bigs[i])->move(x, 170);
        *buttons[i] = imageButton(panel, QStringLiteral("btn") + QLatin1String(e.suffix),
                                  QString(e.title).replace(u'\n', u' '), QSize(260, 36), e.colour);
        (*buttons[i])->move(x, 400);
        *apps[i] = new Picture(panel, QStringLiteral("app") + QLatin1String(e.suffix),
                               Artwork::band(QSize(120, 90), QString(e.title).section(u'\n', 0, 0), Qt::white,
                                             e.colour.lighter(170), e.colour, 11),
                               true);
        (*apps[i])->move(x + 70, 470);
    }
    separator(panel, 388);
    separator(panel, 448);

    imgSito = imageButton(panel, QStringLiteral("imgSito"), QStringLiteral("www.orvella.it"), QSize(400, 30),
                          QColor(0x1F, 0x4E, 0x79));
    imgSito->move(308, 600);
    imgInfo = imageButton(panel, QStringLiteral("imgInfo"), QStringLiteral("Info"), QSize(72, 32));
    imgInfo->move(12, 12);
    imgGuida = imageButton(panel, QStringLiteral("imgGuida"), QStringLiteral("Guida"), QSize(72, 32));
    imgGuida->move(932, 12);
    imgCopyright = imageButton(panel, QStringLiteral("imgCopyright"), QStringLiteral("©"), QSize(72, 32));
    imgCopyright->move(12, 669);
    imgEsci = imageButton(panel, QStringLiteral("imgEsci"), QStringLiteral("Esci"), QSize(72, 32),
                          QColor(0xB2, 0x22, 0x22));
    imgEsci->move(932, 669);

    for (Picture *p : {imgContatti, btnContatti, appContatti})
        connect(p, &Picture::clicked, this, &TfrmAvvio::showContatti);
    for (Picture *p : {imgAgenda, btnAgenda, appAgenda})
        connect(p, &Picture::clicked, this, &TfrmAvvio::showAgenda);
    for (Picture *p : {imgRiepiloghi, btnRiepiloghi, appRiepiloghi})
        connect(p, &Picture::clicked, this, &TfrmAvvio::showRiepiloghi);
    connect(imgSito, &Picture::clicked, this, [] { TMisc::Open(Vendor::kWeb); });
    connect(imgInfo, &Picture::clicked, this, [this] { openModal<TfrmInfo>(this); });
    connect(imgCopyright, &Picture::clicked, this, [this] { openModal<TfrmSplash>(this); });
    connect(imgGuida, &Picture::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(imgEsci, &Picture::clicked, this, [] { Services::endProgram(); });
}

void TfrmAvvio::showContatti()
{
    switchWindow(this, windows()->frmClienti);
}

void TfrmAvvio::showAgenda()
{
    switchWindow(this, windows()->frmAgenda);
}

void TfrmAvvio::showRiepiloghi()
{
    switchWindow(this, windows()->frmMenuRiepCosti);
}

void TfrmAvvio::imgGuidaClick()
{
    TfrmGuida::showHelp(this, QStringLiteral("Uno sguardo a Orvella."), QString());
}

void TfrmAvvio::FormClose()
{
    // The launcher's close box ends the program at once.
    Services::endProgram();
}
