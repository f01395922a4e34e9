#include "agenda/TfrmTrovaScadenze.h"

#include "agenda/listpanel.h"
#include "agenda/statuslistform.h"
#include "app/keys.h"
#include "app/text.h"
#include "app/widgets.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using R = AppointmentRecord;
} // namespace

TfrmTrovaScadenze::TfrmTrovaScadenze(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmTrovaScadenze"),
                QStringLiteral(" Trova appuntamenti in archivio"), QSize(862, 560))
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("TfrmTrovaScadenze { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #000000, stop:1 #FFFFFF); }"));
    QWidget *holder = centredPanel(this, QStringLiteral("panHolder"), QSize(833, 529));

    panAvvio = new QWidget(holder);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setGeometry(0, 0, 833, 529);
    panAvvio->setAttribute(Qt::WA_StyledBackground);
    panAvvio->setStyleSheet(QStringLiteral("#panAvvio { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                           "stop:0 #F4F4F4, stop:1 #C8C8C8); border: 1px solid #808080; }"));

    auto *strip = new QWidget(panAvvio);
    strip->setGeometry(10, 10, 813, 74);
    strip->setStyleSheet(QStringLiteral("background: white;"));
    auto *picture = new Picture(strip, QStringLiteral("imgIstruzioni"),
                                Artwork::band(QSize(60, 60), QStringLiteral("?"), Qt::white,
                                              QColor(0xB0, 0xC4, 0xDE), QColor(0x1F, 0x4E, 0x79), 20));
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
        label->setFont(QFont(QStringLiteral("Verdana"), 9));
        label->setGeometry(76, 6 + 21 * i, 730, 20);
    }

    struct Criterion
    {
        QLineEdit **field;
        const char *name;
        const char *highlight;
        QString caption;
        int column, row;
    };
    const Criterion criteria[] = {
        {&txtData, "txtData", "effCampo01", QStringLiteral("Data appuntamento (gg/mm/aaaa):"), 0, 0},
        {&txtOra, "txtOra", "effCampo02", QStringLiteral("Ora (hh:mm):"), 1, 0},
        {&txtTipologia, "txtTipologia", "effCampo09", QStringLiteral("Tipologia:"), 0, 1},
        {&txtCausale, "txtCausale", "effCampo10", QStringLiteral("Causale:"), 1, 1},
        {&txtDettagli, "txtDettagli", "effCampo05", QStringLiteral("Dettagli:"), 0, 2},
        {&txtContatto, "txtContatto", "effCampo06", QStringLiteral("Persona / Ditta:"), 1, 2},
        {&txtTel, "txtTel", "effCampo07", QStringLiteral("Telefono:"), 0, 3},
        {&txtCel, "txtCel", "effCampo08", QStringLiteral("Cellulare:"), 1, 3},
        {&txtLuogo, "txtLuogo", "effCampo03", QStringLiteral("Luogo:"), 0, 4},
        {&txtNote, "txtNote", "effCampo04", QStringLiteral("Note:"), 1, 4},
    };
    for (const Criterion &c : criteria) {
        const int x = 110 + c.column * 360;
        const int y = 96 + c.row * 74;
        auto *label = new QLabel(c.caption, panAvvio);
        label->setFont(QFont(QStringLiteral("Verdana"), 10));
        label->setGeometry(x, y, 340, 20);
        auto *bar = new QFrame(panAvvio);
        bar->setObjectName(QLatin1String(c.highlight));
        bar->setGeometry(x - 4, y + 20, 348, 40);
        bar->setStyleSheet(QStringLiteral("background: #FFD700;"));
        bar->hide();
        auto *field = new QLineEdit(panAvvio);
        field->setObjectName(QLatin1String(c.name));
        field->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
        field->setGeometry(x, y + 24, 340, 32);
        field->installEventFilter(this);
        *c.field = field;
        m_ring << field;
        m_highlights.insert(field, bar);
    }
    for (qsizetype i = 1; i < m_ring.size(); ++i)
        setTabOrder(m_ring.at(i - 1), m_ring.at(i));
    for (int i = 0; i < 3; ++i) {
        auto *decoration = new Picture(
            panAvvio, QStringLiteral("imgDecoro%1").arg(i + 1),
            Artwork::band(QSize(80, 80), QString(), Qt::white, QColor(0xB0, 0xC4, 0xDE), Qt::white, 10));
        decoration->move(14, 110 + i * 110);
    }

    btnAnnulla = new QPushButton(QStringLiteral("Chiudi"), panAvvio);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setGeometry(16, 482, 150, 30);
    btnCerca = new QPushButton(QStringLiteral("Cerca"), panAvvio);
    btnCerca->setObjectName(QStringLiteral("btnCerca"));
    btnCerca->setGeometry(667, 482, 150, 30);
    for (QPushButton *b : {btnAnnulla, btnCerca}) {
        b->setFont(QFont(QStringLiteral("Verdana"), 10));
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(true);
    }
    lblAttendere = new QLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), panAvvio);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->setStyleSheet(QStringLiteral("color: #008B8B;"));
    lblAttendere->setFont(QFont(QStringLiteral("Verdana"), 10));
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
    lblTrovate->setStyleSheet(QStringLiteral("color: #008B8B;"));
    lblTrovate->setFont(QFont(QStringLiteral("Verdana"), 10));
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
    // The criteria in their fixed order, with the record field each is matched against.
    const std::pair<QLineEdit *, R::Field> criteria[] = {
        {txtData, R::Data},       {txtOra, R::Ora},           {txtTipologia, R::Tipologia},
        {txtCausale, R::Causale}, {txtDettagli, R::Dettagli}, {txtContatto, R::Contatto},
        {txtTel, R::Tel},         {txtCel, R::Cel},           {txtLuogo, R::Luogo},
        {txtNote, R::Note}};
    // A criterion counts when it is not blank, and is then matched exactly as typed, blanks included.
    QList<std::pair<QString, R::Field>> given;
    for (const auto &[field, name] : criteria) {
        if (!Text::trimmed(field->text()).isEmpty())
            given.append({Text::lowerAZ(field->text()), name});
    }
    lblConta->setText(QString::number(given.size()));

    PackedLines lines;
    const bool ok = collectSummaryLines(
        [&](const AppointmentRecord &record) -> std::optional<bool> {
            for (const auto &[words, name] : given) {
                if (!Text::lowerAZ(record.value(name)).contains(words))
                    return false;
            }
            return true;
        },
        &lines, /*allFields=*/true);
    if (!ok) {
        lblAttendere->hide();
        Services::message(this, MsgKind::Plain, archiveAccessErrorText());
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
    if (panContainer->lstRecords->selectedRow() >= 0 && Text::trimmed(memory()) == QStringLiteral("scadenze"))
        lookupLineIntoCard(panContainer->lstRecords->selectedLine());
    accept();
}
