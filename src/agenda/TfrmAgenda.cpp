#include "agenda/TfrmAgenda.h"

#include "agenda/TfrmExpGiornaliere.h"
#include "agenda/TfrmExpImminenti.h"
#include "agenda/TfrmExpMensili.h"
#include "base/environment.h"
#include "lists/appointmentlines.h"
#include "lists/look.h"
#include "storage/appointmentarchive.h"
#include "toolkit/TfrmGuida.h"
#include "toolkit/busyprogress.h"
#include "toolkit/listpanel.h"
#include "toolkit/printlistreport.h"
#include "toolkit/widgets.h"

#include <QCalendarWidget>
#include <QPainter>
#include <QPushButton>

namespace {

// A speech bubble carrying the agenda's message.
QPixmap bubble(const QString &words, QColor fill)
{
    QPixmap pixmap(QSize(330, 96));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fill.darker(150), 2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 2, 300, 70), 30, 30);
    const QPointF tail[] = {QPointF(250, 68), QPointF(322, 92), QPointF(220, 70)};
    p.drawPolygon(tail, 3);
    p.setPen(Qt::white);
    p.setFont(Look::pictureFont(15));
    p.drawText(QRectF(2, 2, 300, 70), Qt::AlignCenter, words);
    return pixmap;
}

// A figure at rest, or looking at a phone.
QPixmap figure(bool withPhone)
{
    QPixmap pixmap(QSize(120, 150));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body = withPhone ? Look::kSomeRed : Look::kNoneGreen;
    p.setPen(Qt::NoPen);
    p.setBrush(Look::kSkin);
    p.drawEllipse(QPointF(60, 32), 22, 22);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(30, 58, 60, 80), 18, 18);
    if (withPhone) {
        p.setBrush(Look::kPhone);
        p.drawRoundedRect(QRectF(70, 40, 16, 28), 3, 3);
        p.setBrush(Look::kPhoneScreen);
        p.drawRect(QRectF(72, 43, 12, 20));
    } else {
        p.setPen(QPen(Look::kMouth, 2));
        p.drawArc(QRectF(50, 36, 20, 10), 200 * 16, 140 * 16);
    }
    return pixmap;
}

} // namespace

TfrmAgenda::TfrmAgenda(QWidget *)
    : WorkForm(QStringLiteral("TfrmAgenda"), QStringLiteral(" Orvella - Agenda impegni"), QSize(994, 692))
{
    QWidget *panel = panContainer();

    icoIstruzioni = new Picture(
        panel, QStringLiteral("icoIstruzioni"),
        Artwork::band(
            QSize(300, 96),
            QStringLiteral("Seleziona una data dal calendario e premi i pulsanti in calce per visualizzare "
                           "gli appuntamenti di un giorno o un mese dell'anno."),
            Qt::white, Look::kPaleBlue, Look::kStatusBlue, 9));
    icoIstruzioni->move(10, 10);
    imgNome = new Picture(panel, QStringLiteral("imgNome"),
                          Artwork::band(QSize(330, 60), QStringLiteral("AGENDA IMPEGNI"),
                                        Look::kSteelBlue.lighter(140), Look::kSteelBlue, Qt::white, 22));
    imgNome->move(330, 10);

    calAppuntamenti = new QCalendarWidget(panel);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setGeometry(10, 116, 300, 230);
    calAppuntamenti->setGridVisible(true);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calAppuntamenti->setSelectedDate(Clock::today());
    styleCalendar(calAppuntamenti);

    btnGiorno = imageButton(panel, QStringLiteral("btnGiorno"), QStringLiteral("APPUNTAMENTI DEL GIORNO"),
                            QSize(300, 36));
    btnGiorno->move(10, 356);
    btnMese = imageButton(panel, QStringLiteral("btnMese"), QStringLiteral("APPUNTAMENTI DEL MESE"),
                          QSize(300, 36));
    btnMese->move(10, 400);

    appApriArchivio = new PictureButton(panel, QStringLiteral("appApriArchivio"),
                                        Artwork::handshake(QSize(110, 90), QStringLiteral("Archivio")),
                                        QStringLiteral("Archivio"));
    appApriArchivio->move(10, 470);
    btnArchivio = imageButton(panel, QStringLiteral("btnArchivio"), QStringLiteral("ARCHIVIO APPUNTAMENTI"),
                              QSize(180, 36));
    btnArchivio->move(130, 497);

    imgAssenti = new Picture(panel, QStringLiteral("imgAssenti"),
                             bubble(QStringLiteral("Non ci sono appuntamenti"), Look::kNoneGreen));
    imgPresenti = new Picture(panel, QStringLiteral("imgPresenti"),
                              bubble(QStringLiteral("Ci sono appuntamenti"), Look::kSomeRed));
    imgAppuntamentiNO = new Picture(panel, QStringLiteral("imgAppuntamentiNO"), figure(false));
    imgAppuntamentiSI = new Picture(panel, QStringLiteral("imgAppuntamentiSI"), figure(true));
    imgAssenti->move(500, 80);
    imgPresenti->move(500, 80);
    imgAppuntamentiNO->move(860, 40);
    imgAppuntamentiSI->move(860, 40);
    imgPresenti->hide();
    imgAppuntamentiSI->hide();

    lstRecords = new LineList(panel, 14);
    lstRecords->setGeometry(330, 196, 654, 420);

    imgGuida = imageButton(panel, QStringLiteral("imgGuida"), QStringLiteral("Guida"), QSize(150, 36));
    btnStampa =
        imageButton(panel, QStringLiteral("btnStampa"), QStringLiteral("Stampa riepilogo"), QSize(150, 36));
    btnExcel =
        imageButton(panel, QStringLiteral("btnExcel"), QStringLiteral("Esporta in Excel"), QSize(150, 36));
    imgEsci =
        imageButton(panel, QStringLiteral("imgEsci"), QStringLiteral("Esci"), QSize(150, 36), Look::kExitRed);
    int x = 330;
    for (PictureButton *b : {imgGuida, btnStampa, btnExcel, imgEsci}) {
        b->move(x, 636);
        x += 168;
    }

    btnCaricaLista = new QPushButton(panel);
    btnCaricaLista->setObjectName(QStringLiteral("btnCaricaLista"));
    btnCaricaLista->hide();

    connect(btnCaricaLista, &QPushButton::clicked, this, &TfrmAgenda::btnCaricaListaClick);
    connect(appApriArchivio, &PictureButton::clicked, this, &TfrmAgenda::openArchive);
    connect(btnArchivio, &PictureButton::clicked, this, &TfrmAgenda::openArchive);
    connect(imgEsci, &PictureButton::clicked, this, &QWidget::close);
    connect(imgGuida, &PictureButton::clicked, this,
            [this] { TfrmGuida::showHelp(this, QStringLiteral("agenda.txt")); });
    connect(btnStampa, &PictureButton::clicked, this, [this] {
        PrintListReport(this, QStringLiteral("Riepilogo appuntamenti imminenti"), lstRecords->printedLines());
    });
    connect(btnExcel, &PictureButton::clicked, this, [this] { openModal<TfrmExpImminenti>(this); });
    // The day and month windows get the calendar's date from here; they never read the agenda's controls.
    connect(btnGiorno, &PictureButton::clicked, this, [this] {
        const QDate day = calAppuntamenti->selectedDate();
        openModal<TfrmExpGiornaliere>(this, Tag::None,
                                      [day](TfrmExpGiornaliere *form) { form->setChosenDate(day); });
    });
    connect(btnMese, &PictureButton::clicked, this, [this] {
        const QDate month = calAppuntamenti->selectedDate();
        openModal<TfrmExpMensili>(this, Tag::None,
                                  [month](TfrmExpMensili *form) { form->setChosenDate(month); });
    });
}

void TfrmAgenda::btnCaricaListaClick()
{
    lstRecords->clearLines();
    PackedLines lines;
    const StorageStatus status = busyAction(
        this, [&] { return AppointmentLines::imminent(ProgramFolder::path(), Clock::today(), &lines); });
    const int count = int(lines.size());
    lstRecords->setOrderedLines(std::move(lines));
    m_imminent = count;
    m_lastRead = status;
}

void TfrmAgenda::showEvent(QShowEvent *event)
{
    WorkForm::showEvent(event);
    // Restoring the minimised window is not a new showing: no rescan, no second alert.
    if (event->spontaneous())
        return;
    btnCaricaLista->click();
    // When the archive cannot be read neither picture may claim anything: the user is told instead, and
    // nothing plays.
    if (!m_lastRead) {
        setState(State::Unknown);
        showArchiveFailure(this, m_lastRead.error());
        return;
    }
    setState(m_imminent > 0 ? State::Some : State::None);
    if (m_imminent > 0) {
        AlertSound::load(ProgramFolder::file(Files::kAlertSound));
        AlertSound::play();
    }
}

void TfrmAgenda::setState(State state)
{
    imgPresenti->setVisible(state == State::Some);
    imgAppuntamentiSI->setVisible(state == State::Some);
    imgAssenti->setVisible(state == State::None);
    imgAppuntamentiNO->setVisible(state == State::None);
}

void TfrmAgenda::openArchive()
{
    // The alert goes on playing over the appointment card.
    emit archiveRequested();
}

void TfrmAgenda::FormClose()
{
    if (AlertSound::loaded())
        AlertSound::stop();
}
