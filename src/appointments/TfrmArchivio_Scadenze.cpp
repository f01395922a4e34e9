#include "appointments/TfrmArchivio_Scadenze.h"

#include "agenda/TfrmAssolti.h"
#include "agenda/TfrmConfermati.h"
#include "agenda/TfrmExpScadenzario.h"
#include "agenda/TfrmScaduti.h"
#include "agenda/TfrmTrovaScadenze.h"
#include "app/TfrmGuida.h"
#include "app/hints.h"
#include "app/keys.h"
#include "app/text.h"
#include "app/widgets.h"
#include "appointments/TfrmCalendario.h"
#include "appointments/TfrmStampaScadenza.h"
#include "appointments/TfrmStartup.h"
#include "appointments/amount.h"
#include "appointments/appointmentarchive.h"
#include "appointments/cardhelp.h"
#include "appointments/navigation.h"
#include "contacts/TfrmTrovaClienti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

const QColor kButtonBlue(0x46, 0x82, 0xB4);

const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kUpdated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kDuplicateFirst = QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire "
                                               "soltanto dopo che questa è stata inserita in archivio.");
const QString kDuplicated = QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                           "corrente.\n\r\n\rAl termine premere Salva per "
                                           "inserire la scheda in archivio.");

QStringList twoDigitTexts(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return texts;
}

// Shows a text in a combo field without marking any entry of its list as selected.
void setUnselected(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

QLabel *caption(QWidget *parent, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->setFont(QFont(QStringLiteral("Verdana"), 10));
    label->move(x, y);
    label->adjustSize();
    return label;
}

} // namespace

TfrmArchivio_Scadenze::TfrmArchivio_Scadenze(QWidget *)
    : WorkForm(QStringLiteral("TfrmArchivio_Scadenze"), QStringLiteral(" Orvella - Archivio appuntamenti"),
               QSize(995, 692))
{
    QWidget *panel = panContainer();

    panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), panel);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setGeometry(0, 652, 790, 36);
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("background: #1F4E79; color: white; padding-left: 10px;"));
    hints = new HintBar(panInfo);
    hints->addBackground(this);
    hints->addBackground(panel);

    buildFields(panel);
    buildCommands(panel);
}

void TfrmArchivio_Scadenze::buildFields(QWidget *panel)
{
    auto *fields = new QWidget(panel);
    fields->setObjectName(QStringLiteral("panCampi"));
    fields->setGeometry(0, 0, 790, 452);
    fields->setAttribute(Qt::WA_StyledBackground);
    fields->setStyleSheet(QStringLiteral("#panCampi { background: #EEF3F8; border: 1px solid #B0C4DE; }"));
    hints->addBackground(fields);

    const QFont fieldFont(QStringLiteral("Verdana"), 12, QFont::Bold);
    auto line = [&](QWidget *parent, const char *name, int maxLength, QRect geometry) {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(maxLength);
        edit->setFont(fieldFont);
        edit->setGeometry(geometry);
        edit->installEventFilter(this);
        return edit;
    };
    auto combo = [&](const char *name, int count, QRect geometry) {
        auto *box = new QComboBox(fields);
        box->setObjectName(QLatin1String(name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(twoDigitTexts(count));
        box->lineEdit()->setReadOnly(true);
        box->lineEdit()->setMaxLength(2);
        box->setFont(fieldFont);
        box->lineEdit()->setFont(fieldFont);
        box->setGeometry(geometry);
        box->setMaxVisibleItems(12);
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        return box;
    };

    caption(fields, QStringLiteral("Data appuntamento:"), 15, 12);
    txtData = line(fields, "txtData", 10, QRect(15, 34, 150, 32));
    txtData->setReadOnly(true);
    txtData->setAlignment(Qt::AlignCenter);
    impData = imageButton(fields, QStringLiteral("impData"), QStringLiteral("..."), QSize(32, 32));
    impData->move(172, 34);
    caption(fields, QStringLiteral("Ore:"), 240, 12);
    txtOreApp = combo("txtOreApp", 24, QRect(240, 34, 80, 32));
    auto *colon = caption(fields, QStringLiteral(":"), 326, 40);
    colon->setFont(fieldFont);
    caption(fields, QStringLiteral("Minuti:"), 340, 12);
    txtMinutiApp = combo("txtMinutiApp", 60, QRect(340, 34, 80, 32));
    lblOra = new QLabel(fields);
    lblOra->setObjectName(QStringLiteral("lblOra"));
    lblOra->hide();

    caption(fields, QStringLiteral("Giorni di preavviso:"), 15, 76);
    txtAvviso = line(fields, "txtAvviso", 3, QRect(15, 98, 110, 32));
    txtAvviso->setAlignment(Qt::AlignCenter);

    caption(fields, QStringLiteral("Tipologia:"), 15, 140);
    txtTipologia = line(fields, "txtTipologia", 50, QRect(15, 162, 370, 32));
    caption(fields, QStringLiteral("Causale:"), 400, 140);
    txtCausale = line(fields, "txtCausale", 250, QRect(400, 162, 375, 32));

    caption(fields, QStringLiteral("Dettagli:"), 15, 204);
    txtDettagli = line(fields, "txtDettagli", 250, QRect(15, 226, 760, 32));

    impContatto = imageButton(fields, QStringLiteral("impContatto"), QStringLiteral("+"), QSize(22, 22));
    impContatto->move(15, 295);
    caption(fields, QStringLiteral("Persona / Ditta:"), 45, 268);
    txtContatto = line(fields, "txtContatto", 50, QRect(45, 290, 340, 32));
    caption(fields, QStringLiteral("Telefono:"), 400, 268);
    txtTel = line(fields, "txtTel", 30, QRect(400, 290, 180, 32));
    caption(fields, QStringLiteral("Cellulare:"), 595, 268);
    txtCel = line(fields, "txtCel", 30, QRect(595, 290, 180, 32));

    caption(fields, QStringLiteral("E-mail:"), 15, 332);
    txtEmail = line(fields, "txtEmail", 50, QRect(15, 354, 340, 32));
    btnEmail = imageButton(fields, QStringLiteral("btnEmail"), QStringLiteral("@"), QSize(22, 22));
    btnEmail->move(362, 359);
    caption(fields, QStringLiteral("Luogo:"), 400, 332);
    txtLuogo = line(fields, "txtLuogo", 250, QRect(400, 354, 375, 32));

    caption(fields, QStringLiteral("Importo:"), 15, 396);
    txtImporto = line(fields, "txtImporto", 15, QRect(15, 416, 200, 30));
    txtImporto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption(fields, QStringLiteral("€"), 222, 422);

    auto *notes = new QWidget(panel);
    notes->setObjectName(QStringLiteral("panNote"));
    notes->setGeometry(0, 462, 790, 96);
    notes->setAttribute(Qt::WA_StyledBackground);
    notes->setStyleSheet(QStringLiteral("#panNote { background: #DCE6F0; border: 1px solid #B0C4DE; }"));
    hints->addBackground(notes);
    auto *notesHeading =
        new Picture(notes, QStringLiteral("imgNote"),
                    Artwork::band(QSize(120, 26), QStringLiteral("Note"), QColor(0x87, 0xA9, 0xCB),
                                  QColor(0x46, 0x82, 0xB4), Qt::white, 10));
    notesHeading->move(15, 10);
    hints->addBackground(notesHeading);
    txtNote = line(notes, "txtNote", 250, QRect(15, 46, 760, 34));

    auto *done = new QWidget(panel);
    done->setObjectName(QStringLiteral("panAssolto"));
    done->setGeometry(0, 568, 790, 44);
    done->setAttribute(Qt::WA_StyledBackground);
    done->setStyleSheet(QStringLiteral("#panAssolto { background: #FFF5DC; border: 1px solid #E0C890; }"));
    hints->addBackground(done);
    chkOttemperata = new QCheckBox(QStringLiteral("Impegno assolto"), done);
    chkOttemperata->setObjectName(QStringLiteral("chkOttemperata"));
    chkOttemperata->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    chkOttemperata->setGeometry(15, 8, 300, 28);

    m_enterOrder = {txtData,     txtOreApp, txtMinutiApp, txtAvviso, txtTipologia, txtCausale, txtDettagli,
                    txtContatto, txtTel,    txtCel,       txtEmail,  txtLuogo,     txtImporto, txtNote};
    const QList<QWidget *> tabOrder = {txtData,    txtOreApp,   txtMinutiApp, txtAvviso,      txtTipologia,
                                       txtCausale, txtDettagli, txtContatto,  txtTel,         txtCel,
                                       txtEmail,   txtLuogo,    txtImporto,   chkOttemperata, txtNote};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    hints->add(impData, QStringLiteral("Importa la data dal calendario."));
    hints->add(impContatto, QStringLiteral("Importa i dati dall'archivio anagrafico dei contatti."));
    hints->add(btnEmail, QStringLiteral("Invia una e-mail all'indirizzo indicato."));
    hints->add(chkOttemperata,
               QStringLiteral("Spunta questa casella per indicare che l'impegno è stato assolto."));

    // The e-mail address never keeps blanks at its ends, even while it is typed.
    connect(txtEmail, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString tidy = Text::trimmed(text);
        if (tidy != text) {
            const int cursor = txtEmail->cursorPosition();
            txtEmail->setText(tidy);
            txtEmail->setCursorPosition(qMin(cursor, int(tidy.size())));
        }
    });
    connect(impData, &Picture::clicked, this, &TfrmArchivio_Scadenze::openDatePicker);
    connect(impContatto, &Picture::clicked, this,
            [this] { openModal<TfrmTrovaClienti>(this, QStringLiteral("scadenze")); });
    connect(btnEmail, &Picture::clicked, this, &TfrmArchivio_Scadenze::btnEmailClick);
}

void TfrmArchivio_Scadenze::buildCommands(QWidget *panel)
{
    auto *column = new QWidget(panel);
    column->setObjectName(QStringLiteral("panControlli"));
    column->setGeometry(800, 0, 195, 612);
    column->setAttribute(Qt::WA_StyledBackground);
    column->setStyleSheet(QStringLiteral("#panControlli { background: white; border: 1px solid #B0C4DE; }"));
    hints->addBackground(column);

    struct Command
    {
        Picture **control;
        const char *name;
        QString label;
        QString hint;
    };
    const Command commands[] = {
        {&cmdNuovo, "cmdNuovo", QStringLiteral("Nuovo"),
         QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda.")},
        {&cmdDuplica, "cmdDuplica", QStringLiteral("Duplica"),
         QStringLiteral(
             "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti.")},
        {&cmdSalva, "cmdSalva", QStringLiteral("Salva"),
         QStringLiteral("Salva la scheda corrente in archivio.")},
        {&cmdTrova, "cmdTrova", QStringLiteral("Trova"), QStringLiteral("Trova una scheda in archivio.")},
        {&cmdAnteprima, "cmdAnteprima", QStringLiteral("Anteprima"),
         QStringLiteral("Visualizza l'anteprima di stampa della scheda corrente.")},
        {&cmdStampa, "cmdStampa", QStringLiteral("Stampa"), QStringLiteral("Stampa la scheda corrente.")},
        {&cmdAssolti, "cmdAssolti", QStringLiteral("Assolti"),
         QStringLiteral("Visualizza il riepilogo degli impegni assolti.")},
        {&cmdDaAssolvere, "cmdDaAssolvere", QStringLiteral("Da assolvere"),
         QStringLiteral("Visualizza il riepilogo degli impegni da assolvere, sia scaduti che non.")},
        {&cmdScaduti, "cmdScaduti", QStringLiteral("Scaduti"),
         QStringLiteral("Visualizza il riepilogo degli impegni scaduti e non assolti.")},
        {&cmdEsporta, "cmdEsporta", QStringLiteral("Esporta archivio"),
         QStringLiteral("Esporta l'archivio in un file di Excel.")},
        {&cmdGuida, "cmdGuida", QStringLiteral("Guida"), QStringLiteral("Visualizza la guida in linea.")},
        {&cmdEsci, "cmdEsci", QStringLiteral("Esci"), QStringLiteral("Esci da questa schermata di lavoro.")},
    };
    int y = 16;
    for (const Command &c : commands) {
        *c.control = imageButton(column, QLatin1String(c.name), c.label, QSize(148, 32),
                                 c.control == &cmdEsci ? QColor(0xB2, 0x22, 0x22) : kButtonBlue);
        (*c.control)->move(24, y);
        hints->add(*c.control, c.hint);
        y += 48;
    }

    auto *bar = new QWidget(panel);
    bar->setObjectName(QStringLiteral("panNavigazione"));
    bar->setGeometry(800, 652, 195, 36);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#panNavigazione { background: white; border: 1px solid #B0C4DE; }"));
    hints->addBackground(bar);
    const struct
    {
        Picture **control;
        const char *name;
        const char *face;
        int x;
        QString hint;
    } arrows[] = {
        {&cmdPrimo, "cmdPrimo", "|<", 4, QStringLiteral("Visualizza la prima scheda in archivio.")},
        {&cmdIndietro, "cmdIndietro", "<", 36,
         QStringLiteral("Visualizza la scheda precedente in archivio.")},
        {&cmdAvanti, "cmdAvanti", ">", 133, QStringLiteral("Visualizza la scheda successiva in archivio.")},
        {&cmdUltimo, "cmdUltimo", ">|", 165, QStringLiteral("Visualizza l'ultima scheda in archivio.")},
    };
    for (const auto &a : arrows) {
        *a.control = imageButton(bar, QLatin1String(a.name), QLatin1String(a.face), QSize(26, 26));
        (*a.control)->move(a.x, 5);
        hints->add(*a.control, a.hint);
    }
    lblPosizione = new QLabel(bar);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setGeometry(64, 5, 67, 26);
    hints->addBackground(lblPosizione);

    connect(cmdNuovo, &Picture::clicked, this, &TfrmArchivio_Scadenze::cmdNuovoClick);
    connect(cmdSalva, &Picture::clicked, this, &TfrmArchivio_Scadenze::cmdSalvaClick);
    connect(cmdDuplica, &Picture::clicked, this, &TfrmArchivio_Scadenze::cmdDuplicaClick);
    connect(cmdTrova, &Picture::clicked, this,
            [this] { openModal<TfrmTrovaScadenze>(this, QStringLiteral("scadenze")); });
    connect(cmdAnteprima, &Picture::clicked, this, [this] { openModal<TfrmStartup>(this); });
    connect(cmdStampa, &Picture::clicked, this, [this] { openModal<TfrmStampaScadenza>(this); });
    connect(cmdAssolti, &Picture::clicked, this, [this] { openModal<TfrmAssolti>(this); });
    connect(cmdDaAssolvere, &Picture::clicked, this, [this] { openModal<TfrmConfermati>(this); });
    connect(cmdScaduti, &Picture::clicked, this, [this] { openModal<TfrmScaduti>(this); });
    connect(cmdEsporta, &Picture::clicked, this, [this] { openModal<TfrmExpScadenzario>(this); });
    connect(cmdGuida, &Picture::clicked, this,
            [this] { TfrmGuida::showHelp(this, CardHelp::kTitle, CardHelp::text()); });
    connect(cmdEsci, &Picture::clicked, this, &QWidget::close);
    connect(cmdPrimo, &Picture::clicked, this, [this] { navigate(int(Navigation::Button::First)); });
    connect(cmdIndietro, &Picture::clicked, this, [this] { navigate(int(Navigation::Button::Previous)); });
    connect(cmdAvanti, &Picture::clicked, this, [this] { navigate(int(Navigation::Button::Next)); });
    connect(cmdUltimo, &Picture::clicked, this, [this] { navigate(int(Navigation::Button::Last)); });
}

void TfrmArchivio_Scadenze::showEvent(QShowEvent *event)
{
    WorkForm::showEvent(event);
    // Restoring the minimised window is not a new showing: the card keeps what it holds.
    if (!event->spontaneous())
        cmdNuovoClick();
}

qint64 TfrmArchivio_Scadenze::position() const
{
    return lblPosizione->text().toLongLong();
}

void TfrmArchivio_Scadenze::cmdNuovoClick()
{
    txtData->clear();
    setUnselected(txtOreApp, QStringLiteral("00"));
    setUnselected(txtMinutiApp, QStringLiteral("00"));
    txtAvviso->setText(QStringLiteral("0"));
    for (QLineEdit *field :
         {txtTipologia, txtCausale, txtDettagli, txtContatto, txtTel, txtCel, txtEmail, txtLuogo, txtNote})
        field->clear();
    txtImporto->setText(QStringLiteral("0,00"));
    lblOra->clear();
    chkOttemperata->setChecked(false);
    lblPosizione->clear();
    txtData->setFocus();
}

void TfrmArchivio_Scadenze::ShowAppointment(const AppointmentRecord &record, qint64 number)
{
    using R = AppointmentRecord;
    txtData->setText(record.value(R::Data));
    setUnselected(txtOreApp, record.value(R::Ore));
    setUnselected(txtMinutiApp, record.value(R::Minuti));
    lblOra->setText(record.value(R::Ora));
    const std::pair<QLineEdit *, R::Field> fields[] = {
        {txtAvviso, R::Avviso},     {txtTipologia, R::Tipologia},
        {txtCausale, R::Causale},   {txtDettagli, R::Dettagli},
        {txtContatto, R::Contatto}, {txtTel, R::Tel},
        {txtCel, R::Cel},           {txtEmail, R::Email},
        {txtLuogo, R::Luogo},       {txtImporto, R::Importo},
        {txtNote, R::Note}};
    for (const auto &[field, name] : fields)
        field->setText(record.value(name));
    // Any other done flag leaves the tick as it was.
    const QStringView done = record.view(R::Ottemperata);
    if (done == YesNo::Yes)
        chkOttemperata->setChecked(true);
    else if (done == YesNo::No)
        chkOttemperata->setChecked(false);
    lblPosizione->setText(QString::number(number));
}

AppointmentRecord TfrmArchivio_Scadenze::cardRecord() const
{
    using R = AppointmentRecord;
    R record;
    record.setValue(R::Data, txtData->text());
    record.setValue(R::Ore, txtOreApp->currentText());
    record.setValue(R::Minuti, txtMinutiApp->currentText());
    record.setValue(R::Ora, lblOra->text());
    record.setValue(R::Avviso, txtAvviso->text());
    record.setValue(R::Tipologia, txtTipologia->text());
    record.setValue(R::Causale, txtCausale->text());
    record.setValue(R::Dettagli, txtDettagli->text());
    record.setValue(R::Contatto, txtContatto->text());
    record.setValue(R::Tel, txtTel->text());
    record.setValue(R::Cel, txtCel->text());
    record.setValue(R::Email, txtEmail->text());
    record.setValue(R::Luogo, txtLuogo->text());
    record.setValue(R::Importo, txtImporto->text());
    record.setValue(R::Note, txtNote->text());
    record.setValue(R::Ottemperata, YesNo::text(chkOttemperata->isChecked()));
    return record;
}

void TfrmArchivio_Scadenze::cmdSalvaClick()
{
    const struct
    {
        QWidget *field;
        QString text;
        QString warning;
    } required[] = {
        {txtData, txtData->text(),
         QStringLiteral(
             "Attenzione: per salvare la scheda è necessario indicare la data dell'appuntamento.")},
        {txtAvviso, txtAvviso->text(),
         QStringLiteral(
             "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso rispetto "
             "alla data dell'appuntamento.")},
        {txtTipologia, txtTipologia->text(),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la tipologia di impegno.")},
        {txtCausale, txtCausale->text(),
         QStringLiteral(
             "Attenzione: per salvare la scheda è necessario indicare la causale dell'appuntamento.")},
        {txtContatto, txtContatto->text(),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del contatto.")},
    };
    for (const auto &r : required) {
        if (Text::trimmed(r.text).isEmpty()) {
            Services::message(this, MsgKind::Warning, r.warning);
            r.field->setFocus();
            return;
        }
    }
    // Every stored amount has exactly two decimals, also when it was saved before the field was left.
    txtImporto->setText(Amount::normalized(txtImporto->text()));
    lblOra->setText(Text::trimmed(txtOreApp->currentText()) + u':' +
                    Text::trimmed(txtMinutiApp->currentText()));

    const AppointmentRecord record = cardRecord();
    const qint64 number = position();
    if (number > 0) {
        const StorageStatus status = AppointmentArchive::update(number, record);
        if (!status) {
            showArchiveFailure(this, status.error());
            return;
        }
        lblPosizione->setText(QString::number(number));
        Services::message(this, MsgKind::Information, kUpdated);
        return;
    }
    const StorageResult<qint64> appended = AppointmentArchive::append(record);
    if (!appended) {
        showArchiveFailure(this, appended.error());
        return;
    }
    lblPosizione->setText(QString::number(appended.value()));
    Services::message(this, MsgKind::Information, kAppended);
}

void TfrmArchivio_Scadenze::cmdDuplicaClick()
{
    if (lblPosizione->text().isEmpty()) {
        Services::message(this, MsgKind::Warning, kDuplicateFirst);
        return;
    }
    lblPosizione->clear();
    if (const StorageStatus status = AppointmentArchive::touch(); !status) {
        showArchiveFailure(this, status.error());
        return;
    }
    setUnselected(txtOreApp, QStringLiteral("00"));
    setUnselected(txtMinutiApp, QStringLiteral("00"));
    txtData->clear();
    txtData->setFocus();
    Services::message(this, MsgKind::Information, kDuplicated);
}

void TfrmArchivio_Scadenze::navigate(int button)
{
    const StorageResult<qint64> count = AppointmentArchive::count();
    if (!count) {
        showArchiveFailure(this, count.error());
        return;
    }
    const Navigation::Outcome outcome =
        Navigation::decide(Navigation::Button(button), count.value(), position());
    switch (outcome.kind) {
    case Navigation::Outcome::Nothing:
        return;
    case Navigation::Outcome::ClearAndEmptyArchive:
        lblPosizione->clear();
        [[fallthrough]];
    case Navigation::Outcome::EmptyArchive:
        Services::message(this, MsgKind::Information, kEmptyArchive);
        return;
    case Navigation::Outcome::ShowRecord:
        break;
    }
    const StorageResult<AppointmentRecord> record = AppointmentArchive::read(outcome.record);
    if (!record) {
        showArchiveFailure(this, record.error());
        return;
    }
    ShowAppointment(record.value(), outcome.record);
}

void TfrmArchivio_Scadenze::btnEmailClick()
{
    TMisc::Open(QStringLiteral("\"mailto:") + Text::trimmed(txtEmail->text()) + u'"');
}

void TfrmArchivio_Scadenze::openDatePicker()
{
    openModal<TfrmCalendario>(this, QStringLiteral("data"));
}

QWidget *TfrmArchivio_Scadenze::nextField(QWidget *field) const
{
    const qsizetype at = m_enterOrder.indexOf(field);
    return m_enterOrder.at((at + 1) % m_enterOrder.size());
}

void TfrmArchivio_Scadenze::fieldExit(QWidget *field)
{
    static const QStringList hours = twoDigitTexts(24);
    static const QStringList minutes = twoDigitTexts(60);
    if (field == txtOreApp || field == txtMinutiApp) {
        auto *box = static_cast<QComboBox *>(field);
        const QStringList &allowed = field == txtOreApp ? hours : minutes;
        if (!allowed.contains(Text::trimmed(box->currentText())))
            setUnselected(box, QString());
    } else if (field == txtAvviso) {
        if (Text::trimmed(txtAvviso->text()).isEmpty())
            txtAvviso->setText(QStringLiteral("0"));
    } else if (field == txtImporto) {
        txtImporto->setText(Amount::normalized(txtImporto->text()));
    }
}

bool TfrmArchivio_Scadenze::eventFilter(QObject *watched, QEvent *event)
{
    if (m_enterOrder.isEmpty()) // still being built
        return WorkForm::eventFilter(watched, event);
    QWidget *field = qobject_cast<QWidget *>(watched);
    // The combo fields' own line edits count as the combos.
    if (field == txtOreApp->lineEdit())
        field = txtOreApp;
    else if (field == txtMinutiApp->lineEdit())
        field = txtMinutiApp;
    if (!field || !m_enterOrder.contains(field))
        return WorkForm::eventFilter(watched, event);

    if (event->type() == QEvent::FocusIn && (field == txtOreApp || field == txtMinutiApp) &&
        watched == field) {
        auto *box = static_cast<QComboBox *>(field);
        setUnselected(box, box->currentText());
    } else if (event->type() == QEvent::FocusOut && watched == field) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening the list or a context menu does not leave the field.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            fieldExit(field);
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        if (field == txtData) {
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
                txtData->clear();
                return true;
            }
            // Modifier keys alone do not count as typing.
            switch (key->key()) {
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Alt:
            case Qt::Key_Meta:
            case Qt::Key_AltGr:
            case Qt::Key_CapsLock:
                return true;
            default:
                break;
            }
            openDatePicker();
            return true;
        }
        if (isEnterKey(key)) {
            nextField(field)->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (field == txtOreApp || field == txtMinutiApp)
            return true; // chosen from the list only
        if (field == txtAvviso)
            return !digitKeyPasses(key);
        if (field == txtImporto)
            return !digitKeyPasses(key, u",");
    }
    return WorkForm::eventFilter(watched, event);
}
