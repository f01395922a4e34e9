#include "summaries/TfrmRiepCosti.h"

#include "base/testing.h"
#include "base/text.h"
#include "lists/findinlist.h"
#include "lists/intervalsummary.h"
#include "lists/look.h"
#include "storage/appointmentarchive.h"
#include "toolkit/TfrmGuida.h"
#include "toolkit/busyprogress.h"
#include "toolkit/controls.h"
#include "toolkit/listpanel.h"
#include "toolkit/printlistreport.h"
#include "toolkit/widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

const QString kNoContact = QStringLiteral("- - -");
const QString kIntervalUnknown = QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa");
const QString kNoTotal = QStringLiteral("0,00");

// The last words looked for with Trova: one for every summary window of the run, so a new window goes
// on from where the last one left the search.
QString &lastSearch()
{
    static QString words;
    return words;
}

} // namespace

namespace SummaryList {
void resetLastSearchForTests()
{
    lastSearch().clear();
}
} // namespace SummaryList

TfrmRiepCosti::TfrmRiepCosti(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmRiepCosti"), QStringLiteral(" Orvella - Riepiloghi appuntamenti"),
                QSize(1016, 713), Maximised)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look::summaryBackground(QStringLiteral("TfrmRiepCosti")));
    QWidget *panel = centredPanel(this, QStringLiteral("panContainer"), QSize(995, 692));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(Look::panel(QStringLiteral("panContainer"), Look::kListPanel, Look::kGrey));

    imgLogo = new Picture(panel, QStringLiteral("imgLogo"),
                          Artwork::band(QSize(963, 56), QStringLiteral("RIEPILOGO APPUNTAMENTI"),
                                        Look::kSteelBlue, Look::kStatusBlue, Qt::white, 18));
    imgLogo->move(16, 12);

    auto *band = new QWidget(panel);
    band->setObjectName(QStringLiteral("panTipologia"));
    band->setGeometry(16, 76, 963, 36);
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(Look::verticalGradient(QStringLiteral("#panTipologia"), Look::kSummaryBlue,
                                               Look::kLightSteelBlue, Look::kGrey));
    lblTipologia = label(band, "lblTipologia", QStringLiteral("Contatto:"), QRect(12, 7, 110, 22),
                         Look::fieldFont(), Qt::white);
    titTipologia =
        label(band, "titTipologia", kNoContact, QRect(126, 4, 825, 28), Look::fieldFont(), Look::kMaroon);
    titTipologia->setStyleSheet(Look::textColour(Look::kMaroon) + Look::background(Qt::white) +
                                QStringLiteral(" padding-left: 6px;"));

    lblRigo01 = label(
        panel, "lblRigo01",
        QStringLiteral(
            "Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e premere "
            "il pulsante Trova."),
        QRect(16, 122, 900, 18), Look::noteFont());
    lblRigo02 =
        label(panel, "lblRigo02",
              QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, "
                             "fare di nuovo clic su Trova."),
              QRect(16, 140, 900, 18), Look::noteFont());
    imgGuida = new PictureButton(panel, QStringLiteral("imgGuida"),
                                 Artwork::band(QSize(40, 40), QStringLiteral("?"), Qt::white,
                                               Look::kLightSteelBlue, Look::kStatusBlue, 16),
                                 QStringLiteral("Guida"));
    imgGuida->move(939, 120);
    imgGuida->setToolTip(QStringLiteral("Visualizza la guida in linea."));

    imgLente = new Picture(panel, QStringLiteral("imgLente"), Artwork::magnifier(QSize(34, 34)));
    imgLente->move(16, 168);
    txtTrova = new QLineEdit(panel);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setFont(Look::fieldFont());
    txtTrova->setGeometry(58, 168, 780, 34);
    btnTrova = pushButton(panel, "btnTrova", QStringLiteral("Trova"), QRect(852, 168, 127, 34));

    lstRecords = new LineList(panel, 12);
    lstRecords->setGeometry(16, 212, 963, 370);

    infIntervallo = label(panel, "infIntervallo", QStringLiteral("Intervallo selezionato:"),
                          QRect(16, 594, 200, 26), Look::boldCaptionFont());
    lblIntervallo = label(panel, "lblIntervallo", kIntervalUnknown, QRect(216, 594, 400, 26),
                          Look::fieldFont(), Look::kMaroon);
    lblIntervallo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    infTotKmPercorsi = label(panel, "infTotKmPercorsi", QStringLiteral("Totale importi: €"),
                             QRect(650, 594, 140, 26), Look::boldCaptionFont());
    lblTotCosti =
        label(panel, "lblTotCosti", kNoTotal, QRect(790, 594, 189, 26), Look::fieldFont(), Look::kMaroon);
    lblTotCosti->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblConta = new QLabel(QStringLiteral("0"), panel);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    lblConta->hide();

    btnEsci = pushButton(panel, "btnEsci", QStringLiteral("Esci"), QRect(16, 640, 150, 34));
    btnStampa = pushButton(panel, "btnStampa", QStringLiteral("Stampa riepilogo"), QRect(799, 640, 180, 34));

    setTabOrder(txtTrova, btnTrova);
    setTabOrder(btnTrova, lstRecords);
    setTabOrder(lstRecords, btnStampa);
    setTabOrder(btnStampa, btnEsci);
    setTabOrder(btnEsci, imgGuida);

    connect(btnTrova, &QPushButton::clicked, this, &TfrmRiepCosti::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmRiepCosti::btnStampaClick);
    connect(btnEsci, &QPushButton::clicked, this, &QDialog::reject);
    connect(imgGuida, &PictureButton::clicked, this, &TfrmRiepCosti::imgGuidaClick);
}

void TfrmRiepCosti::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    // Restoring the minimised window is not a new showing: the list stays as it is.
    if (!event->spontaneous())
        FormShow();
}

void TfrmRiepCosti::setInterval(const QString &text)
{
    m_interval = text;
    lblIntervallo->setText(text);
}

void TfrmRiepCosti::setTotal(const QString &text)
{
    m_total = text;
    lblTotCosti->setText(text);
}

void TfrmRiepCosti::FormShow()
{
    lblConta->setText(QString::number(IntervalSummary::activeFilters(m_request)));
    const QString contact = Text::trimmed(m_request.contact);
    titTipologia->setText(contact.isEmpty() ? kNoContact : contact);
    setInterval(kIntervalUnknown);
    setTotal(kNoTotal);

    IntervalSummary::Listing listing;
    const StorageStatus read = busyAction(
        this, [&] { return IntervalSummary::collect(AppointmentArchive().path(), m_request, &listing); });
    lstRecords->setLines(listing.lines, IntervalSummary::order(listing));
    txtTrova->setFocus();
    // A listing cut short by the archive keeps its lines but shows neither interval nor total: the
    // total of part of the interval is not its total.
    if (!read) {
        showArchiveFailure(this, read.error());
        return;
    }
    setInterval(IntervalSummary::intervalText(m_request));
    setTotal(listing.total.text());
    if (listing.unreadableAmounts > 0)
        Services::message(this, MsgKind::Plain,
                          IntervalSummary::unreadableAmountsText(listing.unreadableAmounts));
}

void TfrmRiepCosti::done(int result)
{
    lstRecords->clearLines();
    ModalForm::done(result);
}

void TfrmRiepCosti::btnTrovaClick()
{
    const FindInList::Result result = FindInList::find(
        lstRecords->shownLines().views(), lstRecords->selectedRow(), txtTrova->text(), lastSearch());
    if (result.kind == FindInList::Result::EmptyList) {
        Services::message(this, MsgKind::Plain, FindInList::kEmptyListMessage);
        return;
    }
    lstRecords->selectRow(result.selected);
}

void TfrmRiepCosti::btnStampaClick()
{
    if (lstRecords->count() == 0) {
        Services::message(
            this, MsgKind::Warning,
            QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."));
        return;
    }
    if (Services::message(this, MsgKind::Confirmation,
                          QStringLiteral("Si vuole stampare il presente riepilogo?")) != QMessageBox::Yes)
        return;
    PrintListReport(this, m_report,
                    QStringLiteral("Riepilogo appuntamenti   -   Contatto:  ") +
                        Text::trimmed(titTipologia->text()),
                    lstRecords->printedLines(), IntervalSummary::closingLines(m_interval, m_total));
}

void TfrmRiepCosti::imgGuidaClick()
{
    TfrmGuida::showHelp(this, QStringLiteral("riepiloghi.txt"));
}
