#include "appointments/TfrmArchivio_Scadenze.h"

#include "agenda/TfrmAssolti.h"
#include "agenda/TfrmConfermati.h"
#include "agenda/TfrmExpScadenzario.h"
#include "agenda/TfrmScaduti.h"
#include "agenda/TfrmTrovaScadenze.h"
#include "appointments/TfrmCalendario.h"
#include "appointments/TfrmStampaScadenza.h"
#include "appointments/TfrmStartup.h"
#include "base/environment.h"
#include "base/text.h"
#include "contacts/TfrmTrovaClienti.h"
#include "lists/look.h"
#include "rules/amount.h"
#include "rules/appointmentrules.h"
#include "storage/appointmentarchive.h"
#include "toolkit/TfrmGuida.h"
#include "toolkit/cardactions.h"
#include "toolkit/cardparts.h"
#include "toolkit/fieldtidy.h"
#include "toolkit/fieldwalk.h"
#include "toolkit/hints.h"
#include "toolkit/keys.h"
#include "toolkit/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace {

using R = AppointmentRecord;

// The appointment card's navigation strip (195 x 36) has larger arrows than the contact card's.
constexpr NavigationLayout kNavigation{26, 4, 36, 133, 165, 64, 67};

// An amount field never holds more than 12 digits before the comma, so the amount with its two decimals
// always fits the 15 characters of the record. Only the user's edits are checked: a text put in by the
// program is shown as it is.
class AmountDigits : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        return Amount::fitsRecord(input) ? Acceptable : Invalid;
    }
};

} // namespace

// The card's one field table, in the order of the Tab key (the Enter key skips the tick): which record
// field, its control (made from this row: its kind, its name, the record field's capacity as its limit),
// what a new card shows, where it sits and its caption. The time ("Ora") is not typed anywhere: the card
// keeps it (m_time), from the record it shows or from hour and minute when it saves.
struct TfrmArchivio_Scadenze::FieldPlace
{
    enum Panel { Fields, Notes, Done };
    AppointmentRecord::Field field;
    const char *name;
    FieldControl kind;
    const char *newCard; // UTF-8
    QLineEdit *TfrmArchivio_Scadenze::*line;
    QComboBox *TfrmArchivio_Scadenze::*combo;
    QCheckBox *TfrmArchivio_Scadenze::*tick;
    Panel panel;
    const char *caption; // UTF-8; a tick's own words
    QPoint captionAt;
    QRect geometry;
};

const TfrmArchivio_Scadenze::FieldPlace TfrmArchivio_Scadenze::kFieldPlaces[15] = {
    {R::Data,
     "txtData",
     FieldControl::Line,
     "",
     &TfrmArchivio_Scadenze::txtData,
     nullptr,
     nullptr,
     FieldPlace::Fields,
     "Data appuntamento:",
     {15, 12},
     {15, 34, 150, 32}},
    {R::Ore,
     "txtOreApp",
     FieldControl::ListedCombo,
     "00",
     nullptr,
     &TfrmArchivio_Scadenze::txtOreApp,
     nullptr,
     FieldPlace::Fields,
     "Ore:",
     {240, 12},
     {240, 34, 80, 32}},
    {R::Minuti,
     "txtMinutiApp",
     FieldControl::ListedCombo,
     "00",
     nullptr,
     &TfrmArchivio_Scadenze::txtMinutiApp,
     nullptr,
     FieldPlace::Fields,
     "Minuti:",
     {340, 12},
     {340, 34, 80, 32}},
    {R::Avviso,
     "txtAvviso",
     FieldControl::Line,
     "0",
     &TfrmArchivio_Scadenze::txtAvviso,
     nullptr,
     nullptr,
     FieldPlace::Fields,
     "Giorni di preavviso:",
     {15, 76},
     {15, 98, 110, 32}},
    {R::Tipologia,
     "txtTipologia",
     FieldControl::Line,
     "",
     &TfrmArchivio_Scadenze::txtTipologia,
     nullptr,
     nullptr,
     FieldPlace::Fields,
     "Tipologia:",
     {15, 140},
     {15, 162, 370, 32}},
    {R::Causale,
     "txtCausale",
     FieldControl::Line,
     "",
     &TfrmArchivio_Scadenze::txtCausale,
     nullptr,
     nullptr,
     FieldPlace::Fields,
     "Causale:",
     {400, 140},
     {400, 162, 375, 32}},
    {R::Dettagli,
     "txtDettagli",
     FieldControl::Line,
     "",
     &TfrmArchivio_Scadenze::txtDettagli,
     nullptr,
     nullptr,
     FieldPlace::Fields,
     "Dettagli:",
     {15, 204},
     {15, 226, 760, 32}},
    {R::Contatto,
     "txtContatto",
     FieldControl::Line,
     "",
     &TfrmArchivio_Scadenze::txtContatto,
     nullptr,
     nullptr,
     FieldPlace::Fields,
     "Persona / Ditta:",
     {45, 268},
     {45, 290, 340, 32}},
    {R::Tel,
     "txtTel",
     FieldControl::Line,
     "",
     &TfrmArchivio_Scadenze::txtTel,
     nullptr,
     nullptr,
     FieldPlace::Fields,
     "Telefono:",
     {400, 268},
     {400, 290, 180, 32}},
    {R::Cel,
     "txtCel",
     FieldControl::Line,
     "",
     &TfrmArchivio_Scadenze::txtCel,
     nullptr,
     nullptr,
     FieldPlace::Fields,
     "Cellulare:",
     {595, 268},
     {595, 290, 180, 32}},
    {R::Email,
     "txtEmail",
     FieldControl::Line,
     "",
     &TfrmArchivio_Scadenze::txtEmail,
     nullptr,
     nullptr,
     FieldPlace::Fields,
     "E-mail:",
     {15, 332},
     {15, 354, 340, 32}},
    {R::Luogo,
     "txtLuogo",
     FieldControl::Line,
     "",
     &TfrmArchivio_Scadenze::txtLuogo,
     nullptr,
     nullptr,
     FieldPlace::Fields,
     "Luogo:",
     {400, 332},
     {400, 354, 375, 32}},
    {R::Importo,
     "txtImporto",
     FieldControl::Line,
     "0,00",
     &TfrmArchivio_Scadenze::txtImporto,
     nullptr,
     nullptr,
     FieldPlace::Fields,
     "Importo:",
     {15, 396},
     {15, 416, 200, 30}},
    {R::Ottemperata,
     "chkOttemperata",
     FieldControl::YesNoTick,
     "No",
     nullptr,
     nullptr,
     &TfrmArchivio_Scadenze::chkOttemperata,
     FieldPlace::Done,
     "Impegno assolto",
     {},
     {15, 8, 300, 28}},
    {R::Note,
     "txtNote",
     FieldControl::Line,
     "",
     &TfrmArchivio_Scadenze::txtNote,
     nullptr,
     nullptr,
     FieldPlace::Notes,
     "",
     {},
     {15, 46, 760, 34}},
};

TfrmArchivio_Scadenze::TfrmArchivio_Scadenze(QWidget *)
    : WorkForm(QStringLiteral("TfrmArchivio_Scadenze"), QStringLiteral(" Orvella - Archivio appuntamenti"),
               QSize(995, 692))
{
    QWidget *panel = panContainer();

    panInfo = statusStrip(panel, QRect(0, 652, 790, 36),
                          QStringLiteral("Pronto per archiviare una nuova scheda..."));
    hints = new HintBar(panInfo);
    hints->addBackground(this);
    hints->addBackground(panel);

    m_walk = new FieldWalk(this);
    buildFields(panel);
    buildCommands(panel);
}

void TfrmArchivio_Scadenze::buildFields(QWidget *panel)
{
    auto *fields = new QWidget(panel);
    fields->setObjectName(QStringLiteral("panCampi"));
    fields->setGeometry(0, 0, 790, 452);
    fields->setAttribute(Qt::WA_StyledBackground);
    fields->setStyleSheet(Look::panel(QStringLiteral("panCampi"), Look::kFieldsTint, Look::kLightSteelBlue));
    hints->addBackground(fields);

    auto *notes = new QWidget(panel);
    notes->setObjectName(QStringLiteral("panNote"));
    notes->setGeometry(0, 462, 790, 96);
    notes->setAttribute(Qt::WA_StyledBackground);
    notes->setStyleSheet(Look::panel(QStringLiteral("panNote"), Look::kPaleBlue, Look::kLightSteelBlue));
    hints->addBackground(notes);
    auto *notesHeading = new Picture(notes, QStringLiteral("imgNote"),
                                     Artwork::band(QSize(120, 26), QStringLiteral("Note"), Look::kNoteBlue,
                                                   Look::kSteelBlue, Qt::white, 10));
    notesHeading->move(15, 10);
    hints->addBackground(notesHeading);

    auto *done = new QWidget(panel);
    done->setObjectName(QStringLiteral("panAssolto"));
    done->setGeometry(0, 568, 790, 44);
    done->setAttribute(Qt::WA_StyledBackground);
    done->setStyleSheet(Look::panel(QStringLiteral("panAssolto"), Look::kDoneTint, Look::kDoneOutline));
    hints->addBackground(done);

    // Every field from the table, with what is particular to some of them right after it.
    const QFont fieldFont = Look::fieldFont();
    QWidget *const panels[] = {fields, notes, done};
    QList<CardFields<R>::Bound> bound;
    QList<QWidget *> tabOrder;
    for (const FieldPlace &place : kFieldPlaces) {
        QWidget *parent = panels[place.panel];
        if (place.field == R::Contatto) {
            impContatto = imageButton(fields, QStringLiteral("impContatto"), QStringLiteral("+"),
                                      QSize(22, 22), Look::kSteelBlue, QStringLiteral("Importa contatto"));
            impContatto->move(15, 295);
        }
        const QString caption = QString::fromUtf8(place.caption);
        if (!caption.isEmpty() && place.kind != FieldControl::YesNoTick)
            ::caption(parent, caption, place.captionAt.x(), place.captionAt.y());
        // A field takes as many characters as the record keeps.
        const int capacity = R::fieldDef(place.field).capacity;
        QWidget *control = nullptr;
        switch (place.kind) {
        case FieldControl::Line: {
            auto *edit = new QLineEdit(parent);
            edit->setMaxLength(capacity);
            edit->setFont(fieldFont);
            this->*place.line = edit;
            control = edit;
            break;
        }
        case FieldControl::ListedCombo: {
            auto *box = new QComboBox(parent);
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->addItems(place.field == R::Ore ? AppointmentRules::hours() : AppointmentRules::minutes());
            box->lineEdit()->setReadOnly(true);
            box->lineEdit()->setMaxLength(capacity);
            box->setFont(fieldFont);
            box->lineEdit()->setFont(fieldFont);
            box->setMaxVisibleItems(12);
            this->*place.combo = box;
            control = box;
            break;
        }
        case FieldControl::YesNoTick: {
            auto *tick = new QCheckBox(caption, parent);
            tick->setFont(fieldFont);
            this->*place.tick = tick;
            control = tick;
            break;
        }
        }
        control->setObjectName(QLatin1String(place.name));
        control->setGeometry(place.geometry);
        bound.append({place.field, control, place.kind, QString::fromUtf8(place.newCard)});
        tabOrder << control;
        if (place.kind != FieldControl::YesNoTick)
            m_walk->add(control);

        switch (place.field) {
        case R::Data:
            txtData->setReadOnly(true);
            txtData->setAlignment(Qt::AlignCenter);
            impData =
                new PictureButton(fields, QStringLiteral("impData"), Artwork::calendarButton(QSize(32, 32)),
                                  QStringLiteral("Scegli la data"));
            impData->move(172, 34);
            break;
        case R::Ore:
            ::caption(fields, QStringLiteral(":"), 326, 40)->setFont(fieldFont);
            break;
        case R::Minuti:
            lblOra = new QLabel(fields);
            lblOra->setObjectName(QStringLiteral("lblOra"));
            lblOra->hide();
            break;
        case R::Avviso:
            txtAvviso->setAlignment(Qt::AlignCenter);
            break;
        case R::Email:
            btnEmail = imageButton(fields, QStringLiteral("btnEmail"), QStringLiteral("@"), QSize(22, 22),
                                   Look::kSteelBlue, QStringLiteral("Invia e-mail"));
            btnEmail->move(362, 359);
            break;
        case R::Importo:
            txtImporto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            txtImporto->setValidator(new AmountDigits(txtImporto));
            ::caption(fields, QStringLiteral("€"), 222, 422);
            break;
        default:
            break;
        }
    }
    m_fields.emplace(bound);
    m_walk->setKeyRule([this](QWidget *field, QKeyEvent *key) { return fieldKey(field, key); });
    m_walk->setLeaveRule([this](QWidget *field) { fieldExit(field); });
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    hints->add(impData, QStringLiteral("Importa la data dal calendario."));
    hints->add(impContatto, QStringLiteral("Importa i dati dall'archivio anagrafico dei contatti."));
    hints->add(btnEmail, QStringLiteral("Invia una e-mail all'indirizzo indicato."));
    hints->add(chkOttemperata,
               QStringLiteral("Spunta questa casella per indicare che l'impegno è stato assolto."));

    // The e-mail address never keeps blanks at its ends, even while it is typed.
    tidyWhileTyping(txtEmail, Tidy::Trim);
    connect(impData, &PictureButton::clicked, this, &TfrmArchivio_Scadenze::openDatePicker);
    connect(impContatto, &PictureButton::clicked, this, &TfrmArchivio_Scadenze::importContact);
    connect(btnEmail, &PictureButton::clicked, this, &TfrmArchivio_Scadenze::btnEmailClick);
}

void TfrmArchivio_Scadenze::buildCommands(QWidget *panel)
{
    const CardCommand commands[] = {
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
        {&cmdEsci, "cmdEsci", QStringLiteral("Esci"), QStringLiteral("Esci da questa schermata di lavoro."),
         Look::kExitRed},
    };
    commandColumn(panel, hints, QRect(800, 0, 195, 612), commands, QPoint(24, 16), 48);
    navigationStrip(panel, hints, QRect(800, 652, 195, 36), kNavigation,
                    {&cmdPrimo, &cmdIndietro, &lblPosizione, &cmdAvanti, &cmdUltimo},
                    [this](Navigation::Button button) { navigate(button); });
    connect(cmdNuovo, &PictureButton::clicked, this, &TfrmArchivio_Scadenze::cmdNuovoClick);
    connect(cmdSalva, &PictureButton::clicked, this, &TfrmArchivio_Scadenze::cmdSalvaClick);
    connect(cmdDuplica, &PictureButton::clicked, this, &TfrmArchivio_Scadenze::cmdDuplicaClick);
    connect(cmdTrova, &PictureButton::clicked, this, [this] { openList<TfrmTrovaScadenze>(Tag::Scadenze); });
    // The sheet windows print what the card shows, saved or not.
    connect(cmdAnteprima, &PictureButton::clicked, this, [this] {
        openModal<TfrmStartup>(this, Tag::None, [this](TfrmStartup *sheet) { sheet->setCard(cardRecord()); });
    });
    connect(cmdStampa, &PictureButton::clicked, this, [this] {
        openModal<TfrmStampaScadenza>(this, Tag::None,
                                      [this](TfrmStampaScadenza *sheet) { sheet->setCard(cardRecord()); });
    });
    connect(cmdAssolti, &PictureButton::clicked, this, [this] { openList<TfrmAssolti>(); });
    connect(cmdDaAssolvere, &PictureButton::clicked, this, [this] { openList<TfrmConfermati>(); });
    connect(cmdScaduti, &PictureButton::clicked, this, [this] { openList<TfrmScaduti>(); });
    connect(cmdEsporta, &PictureButton::clicked, this, [this] { openModal<TfrmExpScadenzario>(this); });
    connect(cmdGuida, &PictureButton::clicked, this,
            [this] { TfrmGuida::showHelp(this, QStringLiteral("scheda-appuntamento.txt")); });
    connect(cmdEsci, &PictureButton::clicked, this, &QWidget::close);
}

void TfrmArchivio_Scadenze::showEvent(QShowEvent *event)
{
    WorkForm::showEvent(event);
    // Restoring the minimised window is not a new showing: the card keeps what it holds.
    if (!event->spontaneous())
        cmdNuovoClick();
}

template <class ListForm> void TfrmArchivio_Scadenze::openList(Tag tag)
{
    // A list or the search hands back the appointment the user double-clicked.
    openModal<ListForm>(this, tag, {}, [this](ListForm *list) {
        if (const std::optional<FoundAppointment> &found = list->found())
            ShowAppointment(found->record, found->number);
    });
}

void TfrmArchivio_Scadenze::setPosition(qint64 number)
{
    m_position = number;
    lblPosizione->setText(number > 0 ? QString::number(number) : QString());
}

void TfrmArchivio_Scadenze::setTime(const QString &time)
{
    m_time = time;
    lblOra->setText(time);
}

void TfrmArchivio_Scadenze::cmdNuovoClick()
{
    m_fields->clear();
    setTime(QString());
    setPosition(0);
    txtData->setFocus();
}

void TfrmArchivio_Scadenze::ShowAppointment(const AppointmentRecord &record, qint64 number)
{
    m_fields->show(record);
    setTime(record.value(R::Ora));
    setPosition(number);
}

AppointmentRecord TfrmArchivio_Scadenze::cardRecord() const
{
    R record;
    m_fields->read(record);
    record.setValue(R::Ora, m_time);
    return record;
}

void TfrmArchivio_Scadenze::cmdSalvaClick()
{
    const AppointmentRecord typed = cardRecord();
    if (const std::optional<AppointmentRules::Problem> problem = AppointmentRules::validate(typed)) {
        Services::message(this, MsgKind::Warning, problem->message);
        m_fields->control(problem->field)->setFocus();
        return;
    }
    // The card shows what is saved: the amount with its two decimals, the time of hour and minute.
    const AppointmentRecord record = AppointmentRules::normalized(typed);
    txtImporto->setText(record.value(R::Importo));
    setTime(record.value(R::Ora));
    CardActions::save(this, AppointmentArchive(), m_position, record,
                      [this](qint64 number) { setPosition(number); });
}

void TfrmArchivio_Scadenze::cmdDuplicaClick()
{
    // The copy keeps everything but its number, date and time.
    CardActions::duplicate(
        this, AppointmentArchive(), m_position, [this] { setPosition(0); },
        [this] {
            setUnselected(txtOreApp, QStringLiteral("00"));
            setUnselected(txtMinutiApp, QStringLiteral("00"));
            txtData->clear();
            txtData->setFocus();
        });
}

void TfrmArchivio_Scadenze::navigate(Navigation::Button button)
{
    CardActions::navigate(
        this, AppointmentArchive(), button, m_position, [this](qint64 number) { setPosition(number); },
        [this](const AppointmentRecord &record, qint64 number) { ShowAppointment(record, number); });
}

void TfrmArchivio_Scadenze::btnEmailClick()
{
    openMailTo(txtEmail->text());
}

void TfrmArchivio_Scadenze::importContact()
{
    // The contact search hands back the contact picked; its name, telephones and e-mail fill the card's
    // contact fields and nothing else changes.
    openModal<TfrmTrovaClienti>(this, Tag::Scadenze, {}, [this](TfrmTrovaClienti *search) {
        const std::optional<ContactLines::FoundContact> &found = search->found();
        if (!found)
            return;
        using C = ContactRecord;
        txtContatto->setText(found->record.value(C::Cliente));
        txtTel->setText(found->record.value(C::Recapito));
        txtCel->setText(found->record.value(C::TelCel));
        txtEmail->setText(found->record.value(C::Email));
    });
}

void TfrmArchivio_Scadenze::openDatePicker()
{
    openModal<TfrmCalendario>(this, Tag::Data, {}, [this](TfrmCalendario *picker) {
        txtData->setText(Formats::dateText(picker->chosenDate()));
    });
}

void TfrmArchivio_Scadenze::fieldExit(QWidget *field)
{
    if (field == txtOreApp || field == txtMinutiApp) {
        auto *box = static_cast<QComboBox *>(field);
        const QString left =
            AppointmentRules::leftField(field == txtOreApp ? R::Ore : R::Minuti, box->currentText());
        if (left != box->currentText())
            setUnselected(box, left);
    } else if (field == txtAvviso || field == txtImporto) {
        auto *line = static_cast<QLineEdit *>(field);
        const QString left =
            AppointmentRules::leftField(field == txtAvviso ? R::Avviso : R::Importo, line->text());
        if (left != line->text())
            line->setText(left);
    }
}

bool TfrmArchivio_Scadenze::fieldKey(QWidget *field, QKeyEvent *key)
{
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
        // Any other key, Enter included, opens the calendar.
        openDatePicker();
        return true;
    }
    if (isEnterKey(key))
        return false; // on to the next field
    if (field == txtOreApp || field == txtMinutiApp)
        return true; // chosen from the list only
    if (field == txtAvviso)
        return !digitKeyPasses(key);
    if (field == txtImporto)
        return !digitKeyPasses(key, u",");
    return false;
}
