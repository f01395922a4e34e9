#include "agenda/TfrmAgenda.h"

#include "agenda/TfrmExpGiornaliere.h"
#include "agenda/TfrmExpImminenti.h"
#include "agenda/TfrmExpMensili.h"
#include "agenda/agendahelp.h"
#include "agenda/appointmentlines.h"
#include "agenda/listpanel.h"
#include "app/TfrmGuida.h"
#include "app/environment.h"
#include "app/programwindows.h"
#include "app/widgets.h"
#include "appointments/TfrmArchivio_Scadenze.h"
#include "appointments/appointmentarchive.h"
#include "printing/printlistreport.h"

#include <QCalendarWidget>
#include <QPainter>
#include <QPushButton>

namespace {

const QColor kSteel(0x46, 0x82, 0xB4);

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
    p.setFont(QFont(QStringLiteral("Verdana"), 15, QFont::Bold));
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
    const QColor body = withPhone ? QColor(0xC0, 0x39, 0x2B) : QColor(0x2E, 0x8B, 0x57);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF1, 0xC2, 0x7D));
    p.drawEllipse(QPointF(60, 32), 22, 22);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(30, 58, 60, 80), 18, 18);
    if (withPhone) {
        p.setBrush(QColor(0x22, 0x22, 0x22));
        p.drawRoundedRect(QRectF(70, 40, 16, 28), 3, 3);
        p.setBrush(QColor(0x87, 0xCE, 0xFA));
        p.drawRect(QRectF(72, 43, 12, 20));
    } else {
        p.setPen(QPen(QColor(0x44, 0x44, 0x44), 2));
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
            Qt::white, QColor(0xDC, 0xE6, 0xF0), QColor(0x1F, 0x4E, 0x79), 9));
    icoIstruzioni->move(10, 10);
    imgNome = new Picture(panel, QStringLiteral("imgNome"),
                          Artwork::band(QSize(330, 60), QStringLiteral("AGENDA IMPEGNI"), kSteel.lighter(140),
                                        kSteel, Qt::white, 22));
    imgNome->move(330, 10);

    calAppuntamenti = new QCalendarWidget(panel);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setGeometry(10, 116, 300, 230);
    calAppuntamenti->setGridVisible(true);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calAppuntamenti->setSelectedDate(Clock::today());

    btnGiorno = imageButton(panel, QStringLiteral("btnGiorno"), QStringLiteral("APPUNTAMENTI DEL GIORNO"),
                            QSize(300, 36));
    btnGiorno->move(10, 356);
    btnMese = imageButton(panel, QStringLiteral("btnMese"), QStringLiteral("APPUNTAMENTI DEL MESE"),
                          QSize(300, 36));
    btnMese->move(10, 400);

    appApriArchivio = new Picture(panel, QStringLiteral("appApriArchivio"),
                                  Artwork::band(QSize(110, 90), QStringLiteral("Archivio"), Qt::white,
                                                QColor(0xB0, 0xC4, 0xDE), QColor(0x1F, 0x4E, 0x79), 11),
                                  true);
    appApriArchivio->move(10, 470);
    btnArchivio = imageButton(panel, QStringLiteral("btnArchivio"), QStringLiteral("ARCHIVIO APPUNTAMENTI"),
                              QSize(180, 36));
    btnArchivio->move(130, 497);

    imgAssenti = new Picture(panel, QStringLiteral("imgAssenti"),
                             bubble(QStringLiteral("Non ci sono appuntamenti"), QColor(0x2E, 0x8B, 0x57)));
    imgPresenti = new Picture(panel, QStringLiteral("imgPresenti"),
                              bubble(QStringLiteral("Ci sono appuntamenti"), QColor(0xC0, 0x39, 0x2B)));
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
    imgEsci = imageButton(panel, QStringLiteral("imgEsci"), QStringLiteral("Esci"), QSize(150, 36),
                          QColor(0xB2, 0x22, 0x22));
    int x = 330;
    for (Picture *b : {imgGuida, btnStampa, btnExcel, imgEsci}) {
        b->move(x, 636);
        x += 168;
    }

    btnCaricaLista = new QPushButton(panel);
    btnCaricaLista->setObjectName(QStringLiteral("btnCaricaLista"));
    btnCaricaLista->hide();

    connect(btnCaricaLista, &QPushButton::clicked, this, &TfrmAgenda::btnCaricaListaClick);
    connect(appApriArchivio, &Picture::clicked, this, &TfrmAgenda::openArchive);
    connect(btnArchivio, &Picture::clicked, this, &TfrmAgenda::openArchive);
    connect(imgEsci, &Picture::clicked, this, &QWidget::close);
    connect(imgGuida, &Picture::clicked, this,
            [this] { TfrmGuida::showHelp(this, AgendaHelp::kTitle, AgendaHelp::text()); });
    connect(btnStampa, &Picture::clicked, this, [this] {
        PrintListReport(this, QStringLiteral("Riepilogo appuntamenti imminenti"), lstRecords->lines());
    });
    connect(btnExcel, &Picture::clicked, this, [this] { openModal<TfrmExpImminenti>(this); });
    connect(btnGiorno, &Picture::clicked, this, [this] { openModal<TfrmExpGiornaliere>(this); });
    connect(btnMese, &Picture::clicked, this, [this] { openModal<TfrmExpMensili>(this); });
}

void TfrmAgenda::btnCaricaListaClick()
{
    using R = AppointmentRecord;
    lstRecords->clearLines();
    const QDate today = Clock::today();
    PackedLines lines;
    const StorageStatus status = AppointmentLines::collectLines(
        AppointmentArchive::path(),
        [today](QByteArrayView raw, R &record, PackedLines &out) {
            R::decodeFieldsInto(raw,
                                {R::Data, R::Ore, R::Minuti, R::Ora, R::Avviso, R::Causale, R::Contatto,
                                 R::Cel, R::Ottemperata},
                                record);
            // A record whose date or warning days cannot be read is skipped, so it cannot hide the
            // imminent appointments stored after it.
            if (AppointmentLines::isImminent(record, today).value_or(false))
                AppointmentLines::appendAgendaLine(record, out);
        },
        &lines);
    const int count = int(lines.size());
    lstRecords->setLines(std::move(lines));
    m_imminent = status.ok() ? count : -1;
}

void TfrmAgenda::showEvent(QShowEvent *event)
{
    WorkForm::showEvent(event);
    // Restoring the minimised window is not a new showing: no rescan, no second alert.
    if (event->spontaneous())
        return;
    btnCaricaLista->click();
    // A failing archive leaves the pictures as they were and plays nothing.
    if (m_imminent < 0)
        return;
    setState(m_imminent > 0);
    if (m_imminent > 0) {
        AlertSound::load(ProgramFolder::file(Files::kAlertSound));
        AlertSound::play();
    }
}

void TfrmAgenda::setState(bool some)
{
    imgPresenti->setVisible(some);
    imgAppuntamentiSI->setVisible(some);
    imgAssenti->setVisible(!some);
    imgAppuntamentiNO->setVisible(!some);
}

void TfrmAgenda::openArchive()
{
    // The alert goes on playing over the appointment card.
    switchWindow(this, windows()->frmArchivio_Scadenze);
}

void TfrmAgenda::FormClose()
{
    if (AlertSound::loaded())
        AlertSound::stop();
    WorkForm::FormClose();
}
