#include "agenda/TfrmTrovaScadenze.h"

#include "agenda/appointmentsearch.h"
#include "agenda/listpanel.h"
#include "agenda/statuslistform.h"
#include "app/busyprogress.h"
#include "app/keys.h"
#include "app/look.h"
#include "app/text.h"
#include "app/widgets.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using R = AppointmentRecord;

// The ten criteria in their fixed order: the field, the record field it is matched against, its
// highlight bar, its caption and its place in the two columns. Building and searching both use it.
struct Criterion
{
    QLineEdit *TfrmTrovaScadenze::*field;
    R::Field recordField;
    const char *name;
    const char *highlight;
    const char *caption;
    int column, row;
};
constexpr Criterion kCriteria[] = {
    {&TfrmTrovaScadenze::txtData, R::Data, "txtData", "effCampo01", "Data appuntamento (gg/mm/aaaa):", 0, 0},
    {&TfrmTrovaScadenze::txtOra, R::Ora, "txtOra", "effCampo02", "Ora (hh:mm):", 1, 0},
    {&TfrmTrovaScadenze::txtTipologia, R::Tipologia, "txtTipologia", "effCampo09", "Tipologia:", 0, 1},
    {&TfrmTrovaScadenze::txtCausale, R::Causale, "txtCausale", "effCampo10", "Causale:", 1, 1},
    {&TfrmTrovaScadenze::txtDettagli, R::Dettagli, "txtDettagli", "effCampo05", "Dettagli:", 0, 2},
    {&TfrmTrovaScadenze::txtContatto, R::Contatto, "txtContatto", "effCampo06", "Persona / Ditta:", 1, 2},
    {&TfrmTrovaScadenze::txtTel, R::Tel, "txtTel", "effCampo07", "Telefono:", 0, 3},
    {&TfrmTrovaScadenze::txtCel, R::Cel, "txtCel", "effCampo08", "Cellulare:", 1, 3},
    {&TfrmTrovaScadenze::txtLuogo, R::Luogo, "txtLuogo", "effCampo03", "Luogo:", 0, 4},
    {&TfrmTrovaScadenze::txtNote, R::Note, "txtNote", "effCampo04", "Note:", 1, 4},
};
} // namespace

TfrmTrovaScadenze::TfrmTrovaScadenze(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmTrovaScadenze"),
                QStringLiteral(" Trova appuntamenti in archivio"), QSize(862, 560))
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look::listBackground(QStringLiteral("TfrmTrovaScadenze")));
    QWidget *holder = centredPanel(this, QStringLiteral("panHolder"), QSize(833, 529));

    panAvvio = new QWidget(holder);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setGeometry(0, 0, 833, 529);
    panAvvio->setAttribute(Qt::WA_StyledBackground);
    panAvvio->setStyleSheet(
        Look::verticalGradient(QStringLiteral("#panAvvio"), Look::kListPanel, Look::kSilver, Look::kGrey));

    auto *strip = new QWidget(panAvvio);
    strip->setGeometry(10, 10, 813, 74);
    strip->setStyleSheet(Look::background(Qt::white));
    auto *picture = new Picture(strip, QStringLiteral("imgIstruzioni"),
                                Artwork::band(QSize(60, 60), QStringLiteral("?"), Qt::white,
                                              Look::kLightSteelBlue, Look::kStatusBlue, 20));
    picture->move(6, 7);
    const char *rowNames[] = {"lblRigo04", "lblRigo05", "lblRigo06"};
    const QString rows[] = {
        QStringLiteral(
            "Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da trovare e "
            "premere il pulsante Cerca."),
        QStringLiteral("Lasciare in bianco tutti gli altri campi."),
        QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.")};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(rows[i], strip);
        label->setObjectName(QLatin1String(rowNames[i]));
        label->setFont(Look::noteFont());
        label->setGeometry(76, 6 + 21 * i, 730, 20);
    }

    for (const Criterion &c : kCriteria) {
        const int x = 110 + c.column * 360;
        const int y = 96 + c.row * 74;
        auto *label = new QLabel(QString::fromUtf8(c.caption), panAvvio);
        label->setFont(Look::captionFont());
        label->setGeometry(x, y, 340, 20);
        auto *bar = new QFrame(panAvvio);
        bar->setObjectName(QLatin1String(c.highlight));
        bar->setGeometry(x - 4, y + 20, 348, 40);
        bar->setStyleSheet(Look::background(Look::kGold));
        bar->hide();
        auto *field = new QLineEdit(panAvvio);
        field->setObjectName(QLatin1String(c.name));
        field->setFont(Look::fieldFont());
        field->setGeometry(x, y + 24, 340, 32);
        field->installEventFilter(this);
        this->*c.field = field;
        m_ring << field;
        m_highlights.insert(field, bar);
    }
    for (qsizetype i = 1; i < m_ring.size(); ++i)
        setTabOrder(m_ring.at(i - 1), m_ring.at(i));
    for (int i = 0; i < 3; ++i) {
        auto *decoration = new Picture(
            panAvvio, QStringLiteral("imgDecoro%1").arg(i + 1),
            Artwork::band(QSize(80, 80), QString(), Qt::white, Look::kLightSteelBlue, Qt::white, 10));
        decoration->move(14, 110 + i * 110);
    }

    btnAnnulla = new QPushButton(QStringLiteral("Chiudi"), panAvvio);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setGeometry(16, 482, 150, 30);
    btnCerca = new QPushButton(QStringLiteral("Cerca"), panAvvio);
    btnCerca->setObjectName(QStringLiteral("btnCerca"));
    btnCerca->setGeometry(667, 482, 150, 30);
    for (QPushButton *b : {btnAnnulla, btnCerca}) {
        b->setFont(Look::captionFont());
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(true);
    }
    lblAttendere = new QLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), panAvvio);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->setStyleSheet(Look::textColour(Look::kDarkCyan));
    lblAttendere->setFont(Look::captionFont());
    lblAttendere->setAlignment(Qt::AlignCenter);
    lblAttendere->setGeometry(180, 486, 470, 22);
    lblAttendere->hide();
    lblConta = new QLabel(QStringLiteral("0"), this);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    lblConta->hide();

    panContainer =
        new ListPanel(holder, QStringLiteral("panContainer"), QStringLiteral("RISULTATI DI RICERCA"),
                      QStringLiteral("Riepilogo appuntamenti in archivio"));
    panContainer->move(0, 0);
    panContainer->hide();
    lblTrovate = new QLabel(QStringLiteral("Il presente elenco contiene 0 schede."));
    lblTrovate->setObjectName(QStringLiteral("lblTrovate"));
    lblTrovate->setStyleSheet(Look::textColour(Look::kDarkCyan));
    lblTrovate->setFont(Look::captionFont());
    lblTrovate->setAlignment(Qt::AlignCenter);
    panContainer->setMiddle(lblTrovate);
    setTabOrder(panContainer->txtTrova, panContainer->btnTrova);
    setTabOrder(panContainer->btnTrova, panContainer->lstRecords);
    setTabOrder(panContainer->lstRecords, panContainer->btnStampa);
    setTabOrder(panContainer->btnStampa, panContainer->btnChiudi);

    // Pressing the mouse on Cerca shows the waiting text; releasing it runs the search.
    connect(btnCerca, &QPushButton::pressed, lblAttendere, &QWidget::show);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaScadenze::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(panContainer->btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(panContainer->lstRecords, &LineList::lineDoubleClicked, this,
            &TfrmTrovaScadenze::lstRecordsDblClick);
}

void TfrmTrovaScadenze::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    panContainer->reset();
    txtData->setFocus();
}

void TfrmTrovaScadenze::done(int result)
{
    panContainer->lstRecords->clearLines();
    lblAttendere->hide();
    ModalForm::done(result);
}

bool TfrmTrovaScadenze::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (field && m_highlights.contains(field)) {
        if (event->type() == QEvent::FocusIn)
            m_highlights.value(field)->show();
        else if (event->type() == QEvent::FocusOut)
            m_highlights.value(field)->hide();
        else if (event->type() == QEvent::KeyPress && isEnterKey(static_cast<QKeyEvent *>(event))) {
            m_ring.at((m_ring.indexOf(field) + 1) % m_ring.size())->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return ModalForm::eventFilter(watched, event);
}

void TfrmTrovaScadenze::btnCercaClick()
{
    // A criterion counts when it is not blank, and is then matched exactly as typed, blanks included.
    QList<AppointmentSearch::SearchCriterion> given;
    for (const Criterion &c : kCriteria)
        RecordSearch::addCriterion(given, c.recordField, (this->*c.field)->text());
    lblConta->setText(QString::number(given.size()));

    PackedLines lines;
    const StorageStatus read = busyAction(this, [&] {
        return collectSummaryLines(
            [&](const AppointmentRecord &record) -> std::optional<bool> {
                return AppointmentSearch::matchesAll(record, given);
            },
            &lines, /*allFields=*/true);
    });
    if (!read) {
        lblAttendere->hide();
        showArchiveFailure(this, read.error(), MsgKind::Plain);
        return;
    }
    const qsizetype found = lines.size();
    panContainer->lstRecords->setLines(std::move(lines));
    lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(found));
    panContainer->show();
    panAvvio->hide();
    panContainer->txtTrova->clear();
    panContainer->txtTrova->setFocus();
}

void TfrmTrovaScadenze::lstRecordsDblClick()
{
    // Only the appointment card takes an appointment from here.
    if (panContainer->lstRecords->selectedRow() >= 0 &&
        Text::trimmed(memory()) == QStringLiteral("scadenze")) {
        const QString line = panContainer->lstRecords->selectedLine();
        const LineLookup lookup = busyAction(this, [&] { return lookupLine(line); });
        // What was found before a failure still goes to the card; the window closes either way.
        m_found = lookup.found;
        if (!lookup.status)
            showArchiveFailure(this, lookup.status.error(), MsgKind::Plain);
    }
    accept();
}
