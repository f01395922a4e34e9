/*
 * Builds the launcher window and connects its buttons, placing every control at fixed pixel
 * coordinates on the panel that centredPanel returns. The arithmetic assumes a panel 1016 pixels
 * wide and 713 high, because the corner buttons sit 12 pixels in from those edges. Each of the
 * three entries gets three clickable controls: a large picture, a text button and a small tile.
 * All three emit the same signal of this form, so opening the app is left to whoever listens. The
 * info and credits buttons open modal forms, the web button opens the site, and the exit button
 * and the window's close box both end the program.
 */
#include "access/TfrmAvvio.h"

#include "access/TfrmInfo.h"
#include "access/TfrmSplash.h"
#include "base/vendor.h"
#include "lists/look.h"
#include "toolkit/TfrmGuida.h"
#include "toolkit/widgets.h"

#include <QFrame>

namespace {
// A thin line across the panel, above and below the row of buttons.
QFrame *separator(QWidget *parent, int y)
{
    // The line is a styled background rather than a frame drawing. The stylesheet colour shows
    // only because WA_StyledBackground is set on the next lines.
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(Look::background(Look::kLightSteelBlue));
    // The line starts at x 60 and is 896 wide, so it ends at 956, leaving 60 pixels free on each
    // side of the 1016-wide panel.
    line->setGeometry(60, y, 896, 2);
    return line;
}

// Every corner button is 112x36 and steel blue unless a colour is given. Only the exit button
// passes its own colour.
PictureButton *cornerButton(QWidget *parent, const char *name, const QPixmap &icon, const QString &words,
                            QColor colour = Look::kSteelBlue)
{
    // The words are drawn into the picture and are also passed as the button's last argument.
    return new PictureButton(parent, QLatin1String(name),
                             Artwork::iconButton(QSize(112, 36), icon, words, colour), words);
}
} // namespace

// The parent argument is ignored; the form is always a top-level PermanentForm of the Work kind.
TfrmAvvio::TfrmAvvio(QWidget *)
    : PermanentForm(QStringLiteral("TfrmAvvio"), QStringLiteral(" Orvella"), Work)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look::launcherBackground(QStringLiteral("TfrmAvvio")));
    // Every control below is a child of this panel, not of the form, so all coordinates are
    // relative to the panel.
    QWidget *panel = centredPanel(this, QStringLiteral("panContainer"), kWorkDesignSize);

    // One 28x28 icon size is shared by the info, help, web, credits, publish and exit icons.
    const QSize icon(28, 28);
    imgInfo =
        cornerButton(panel, "imgInfo", Artwork::letterDisc(icon, QStringLiteral("i"), Look::kStatusBlue),
                     QStringLiteral("Info"));
    imgInfo->move(12, 12);
    imgGuida = cornerButton(panel, "imgGuida", Artwork::questionMark(icon), QStringLiteral("Guida"));
    // 1016 - 12 - 112 = 892, so this button keeps the same 12-pixel margin on the right that the
    // info button keeps on the left.
    imgGuida->move(1016 - 12 - 112, 12);

    imgTitolo = new Picture(panel, QStringLiteral("imgTitolo"), Artwork::logo(QSize(420, 90)));
    // x 298 = (1016 - 420) / 2, which centres the 420-wide logo.
    imgTitolo->move(298, 14);
    imgSottotitolo =
        new Picture(panel, QStringLiteral("imgSottotitolo"),
                    Artwork::band(QSize(600, 34), QStringLiteral("Agenda appuntamenti e anagrafica contatti"),
                                  Qt::white, Look::kSubtitleBlue, Look::kSteelBlue, 13));
    // x 208 = (1016 - 600) / 2, which centres the 600-wide subtitle band under the logo.
    imgSottotitolo->move(208, 110);

    // One row of data per entry. The suffix is joined to "img", "btn" and "app" to form the object
    // names of the entry's three controls.
    struct Entry
    {
        // This is kept as a C string so the loop below can wrap it with QLatin1String without
        // building a QString per entry.
        const char *suffix;
        QString title;
        QString lines; // the title as the large picture writes it
        QString word;
        QColor colour;
        Artwork::EntrySign sign;
    };
    // The order here must match the order of the three pointer arrays below: Contatti, Agenda,
    // Riepiloghi.
    const Entry entries[] = {
        {"Contatti", QStringLiteral("Anagrafica contatti"), QStringLiteral("Anagrafica\ncontatti"),
         QStringLiteral("Contatti"), Look::kTeal, Artwork::EntrySign::Contacts},
        {"Agenda", QStringLiteral("Agenda impegni"), QStringLiteral("Agenda\nimpegni"),
         QStringLiteral("Agenda"), Look::kSteelBlue, Artwork::EntrySign::Agenda},
        {"Riepiloghi", QStringLiteral("Riepiloghi appuntamenti"), QStringLiteral("Riepiloghi\nappuntamenti"),
         QStringLiteral("Riepiloghi"), Look::kAmber, Artwork::EntrySign::Summaries}};
    // These are pointers to the member fields, so the loop can assign each new control into its
    // own member.
    PictureButton **bigs[] = {&imgContatti, &imgAgenda, &imgRiepiloghi};
    PictureButton **buttons[] = {&btnContatti, &btnAgenda, &btnRiepiloghi};
    PictureButton **apps[] = {&appContatti, &appAgenda, &appRiepiloghi};
    for (int i = 0; i < 3; ++i) {
        const Entry &e = entries[i];
        // The columns start at x 78, 378 and 678. With a width of 260, the last one ends at 938,
        // leaving 78 pixels on the right to match the left margin.
        const int x = 78 + i * 300;
        *bigs[i] =
            new PictureButton(panel, QStringLiteral("img") + QLatin1String(e.suffix),
                              Artwork::launcherEntry(QSize(260, 200), e.lines, e.colour, e.sign), e.title);
        (*bigs[i])->move(x, 170);
        *buttons[i] = imageButton(panel, QStringLiteral("btn") + QLatin1String(e.suffix), e.title,
                                  QSize(260, 36), e.colour);
        (*buttons[i])->move(x, 400);
        *apps[i] =
            new PictureButton(panel, QStringLiteral("app") + QLatin1String(e.suffix),
                              Artwork::launcherTile(QSize(120, 100), e.word, e.colour, e.sign), e.word);
        (*apps[i])->move(x + 70, 466);
    }
    // The two lines bracket the row of text buttons, which runs from y 400 to 436.
    separator(panel, 388);
    separator(panel, 448);

    imgSito = new PictureButton(
        panel, QStringLiteral("imgSito"),
        Artwork::iconButton(QSize(400, 36), Artwork::globe(icon), Vendor::kWebShown, Look::kStatusBlue),
        Vendor::kWebShown);
    // x 308 = (1016 - 400) / 2, which centres the 400-wide web button.
    imgSito->move(308, 598);
    imgCopyright =
        cornerButton(panel, "imgCopyright", Artwork::letterDisc(icon, QStringLiteral("©"), Look::kStatusBlue),
                     QStringLiteral("Crediti"));
    // y 665 = 713 - 12 - 36, so the bottom row keeps a 12-pixel margin from the panel's lower
    // edge.
    imgCopyright->move(12, 713 - 12 - 36);
    imgEsci = cornerButton(panel, "imgEsci", Artwork::door(icon), QStringLiteral("Esci"), Look::kExitRed);
    imgEsci->move(1016 - 12 - 112, 713 - 12 - 36);
    // Beside the credits, where nothing else is: publishing the agenda and the contacts to a server.
    imgPubblica = cornerButton(panel, "imgPubblica", Artwork::globe(icon), QStringLiteral("Pubblica"));
    imgPubblica->setToolTip(
        QStringLiteral("Pubblica l'agenda e i contatti su un server per vederli sul telefono"));
    // x 136 = 12 + 112 + 12, which puts the button one 12-pixel gap to the right of the credits
    // button.
    imgPubblica->move(12 + 112 + 12, 713 - 12 - 36);

    // The keyboard goes through the pictures as they are read: the top corners, the three rows of entries,
    // the web address, the bottom corners. It starts on the first entry.
    const QList<QWidget *> order = {imgInfo,       imgGuida,  imgContatti,   imgAgenda,   imgRiepiloghi,
                                    btnContatti,   btnAgenda, btnRiepiloghi, appContatti, appAgenda,
                                    appRiepiloghi, imgSito,   imgCopyright,  imgPubblica, imgEsci};
    // Starting at 1 chains each widget to the one before it. The 15 widgets in the list give 14
    // setTabOrder calls.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    // Focus starts on the first entry's large picture even though it is third in the tab chain.
    imgContatti->setFocus();

    // All three controls of an entry lead to the same signal, so it makes no difference which one
    // the user clicks.
    for (PictureButton *p : {imgContatti, btnContatti, appContatti})
        connect(p, &PictureButton::clicked, this, &TfrmAvvio::contactsRequested);
    for (PictureButton *p : {imgAgenda, btnAgenda, appAgenda})
        connect(p, &PictureButton::clicked, this, &TfrmAvvio::agendaRequested);
    for (PictureButton *p : {imgRiepiloghi, btnRiepiloghi, appRiepiloghi})
        connect(p, &PictureButton::clicked, this, &TfrmAvvio::summariesRequested);
    // The shown text is Vendor::kWebShown, but the address actually opened is Vendor::kWeb.
    connect(imgSito, &PictureButton::clicked, this, [] { TMisc::Open(Vendor::kWeb); });
    // The form passes itself as the parent of each modal form it opens.
    connect(imgInfo, &PictureButton::clicked, this, [this] { openModal<TfrmInfo>(this); });
    connect(imgCopyright, &PictureButton::clicked, this, [this] { openModal<TfrmSplash>(this); });
    connect(imgGuida, &PictureButton::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(imgPubblica, &PictureButton::clicked, this, &TfrmAvvio::publishingRequested);
    connect(imgEsci, &PictureButton::clicked, this, [] { Services::endProgram(); });
}

void TfrmAvvio::imgGuidaClick()
{
    // The help shown is the one named by the file avvio.txt.
    TfrmGuida::showHelp(this, QStringLiteral("avvio.txt"));
}

void TfrmAvvio::FormClose()
{
    // The launcher's close box ends the program at once.
    Services::endProgram();
}
