#include "contacts/TfrmClienti.h"

#include "base/text.h"
#include "checks/TfrmCarta.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "contacts/TfrmAllegaCartella.h"
#include "contacts/TfrmExpClienti.h"
#include "contacts/TfrmRicontatta.h"
#include "contacts/TfrmTrovaClienti.h"
#include "contacts/contactsheetoutput.h"
#include "lists/look.h"
#include "rules/contactrules.h"
#include "rules/provinces.h"
#include "storage/contactarchive.h"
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
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <iterator>

namespace {

using R = ContactRecord;

// The attachment slots, as attachments() lists them.
constexpr R::Field kAttachmentFields[] = {R::File01, R::Desc01, R::File02, R::Desc02, R::File03, R::Desc03};

// The five bands, top to bottom: names, the words of the picture at the left end, rows of fields.
struct Band
{
    const char *name;
    const char *picture;
    const char *words;
    int rows;
};
constexpr Band kBands[] = {
    {"panAnagrafica", "imgAnagrafica", "Dati personali", 3},
    {"panRecapiti", "imgRecapiti", "Recapiti", 2},
    {"panFiscali", "imgFiscali", "Dati fiscali", 2},
    {"panAltriDati", "imgAltriDati", "Altri dati", 2},
    {"panSospesi", "imgSospesi", "Da fare", 2},
};

// Band geometry. A row is a caption and, under it, a field; the highlight frame around a field keeps
// 4 pixels on every side free.
constexpr int kMargin = 10; // around everything in the container
constexpr int kBandWidth = 777;
constexpr int kBandGap = 8;
constexpr int kFieldsLeft = 84; // right of the band's picture
constexpr int kRowTop = 6;
constexpr int kRowPitch = 50;
constexpr int kCaptionHeight = 19; // from a row's top to its field
constexpr int kFieldHeight = 27;
constexpr int kHighlight = 4; // the highlight frame's margin around its field

constexpr int bandHeight(int rows)
{
    return kRowTop + rows * kRowPitch + 4;
}

constexpr int fieldTop(int row)
{
    return kRowTop + row * kRowPitch + kCaptionHeight;
}

// Four arrows of 24 and the card number between them fill the 177 x 32 navigation strip.
constexpr NavigationLayout kNavigation{24, 2, 28, 125, 151, 54, 69};

} // namespace

// The card's one field table, in the order of the Tab key (the Enter key skips the tick box): which record
// field, its control (made from this row: its kind, its name, the record field's capacity as its limit),
// what a new card shows, and where it stands: its band (top to bottom), row in the band, left edge and
// width from the start of the band's fields, and the caption above it (a tick box carries its own words).
struct TfrmClienti::FieldPlace
{
    ContactRecord::Field field;
    const char *name;
    FieldControl kind;
    const char *newCard; // UTF-8
    QLineEdit *TfrmClienti::*line;
    QComboBox *TfrmClienti::*combo;
    QCheckBox *TfrmClienti::*tick;
    int band;
    int row;
    int x;
    int width;
    const char *caption; // UTF-8
};

const TfrmClienti::FieldPlace TfrmClienti::kFieldPlaces[30] = {
    {R::Cliente, "txtCliente", FieldControl::Line, "", &TfrmClienti::txtCliente, nullptr, nullptr, 0, 0, 0,
     250, "Cognome e nome:"},
    {R::DataNasc, "txtDataNasc", FieldControl::Line, "", &TfrmClienti::txtDataNasc, nullptr, nullptr, 0, 0,
     260, 125, "Data di nascita:"},
    {R::ComuneNasc, "txtComuneNasc", FieldControl::Line, "", &TfrmClienti::txtComuneNasc, nullptr, nullptr, 0,
     0, 395, 210, "Comune di nascita:"},
    {R::ProvNasc, "txtProvNasc", FieldControl::ListedCombo, "", nullptr, &TfrmClienti::txtProvNasc, nullptr,
     0, 0, 615, 70, "Prov."},
    {R::Sesso, "txtSesso", FieldControl::Line, "", &TfrmClienti::txtSesso, nullptr, nullptr, 0, 1, 0, 70,
     "Sesso:"},
    {R::Recapito, "txtRecapito", FieldControl::Line, "", &TfrmClienti::txtRecapito, nullptr, nullptr, 0, 1,
     80, 175, "Tel. preferenziale:"},
    {R::IndirizzoRes, "txtIndirizzoRes", FieldControl::Line, "", &TfrmClienti::txtIndirizzoRes, nullptr,
     nullptr, 0, 1, 265, 340, "Residente in Via / Piazza e numero civico:"},
    {R::ProvRes, "txtProvRes", FieldControl::ListedCombo, "", nullptr, &TfrmClienti::txtProvRes, nullptr, 0,
     1, 615, 70, "Prov."},
    {R::ComuneRes, "txtComuneRes", FieldControl::Line, "", &TfrmClienti::txtComuneRes, nullptr, nullptr, 0, 2,
     0, 250, "Comune di residenza:"},
    {R::CapRes, "txtCapRes", FieldControl::Line, "", &TfrmClienti::txtCapRes, nullptr, nullptr, 0, 2, 260, 90,
     "CAP:"},
    {R::Estremi, "txtEstremi", FieldControl::Line, "", &TfrmClienti::txtEstremi, nullptr, nullptr, 0, 2, 360,
     325, "Modalità di pagamento:"},
    {R::TelCasa, "txtTelCasa", FieldControl::Line, "", &TfrmClienti::txtTelCasa, nullptr, nullptr, 1, 0, 0,
     221, "Tel. casa:"},
    {R::TelUff, "txtTelUff", FieldControl::Line, "", &TfrmClienti::txtTelUff, nullptr, nullptr, 1, 0, 232,
     221, "Tel. ufficio:"},
    {R::TelCel, "txtTelCel", FieldControl::Line, "", &TfrmClienti::txtTelCel, nullptr, nullptr, 1, 0, 464,
     221, "Tel. cellulare:"},
    {R::Fax, "txtFax", FieldControl::Line, "", &TfrmClienti::txtFax, nullptr, nullptr, 1, 1, 0, 290, "PEC:"},
    {R::Email, "txtEmail", FieldControl::Line, "", &TfrmClienti::txtEmail, nullptr, nullptr, 1, 1, 332, 323,
     "E-mail:"},
    {R::CodFisc, "txtCodFisc", FieldControl::Line, "", &TfrmClienti::txtCodFisc, nullptr, nullptr, 2, 0, 0,
     228, "Codice fiscale:"},
    {R::Carta, "txtCarta", FieldControl::Line, "", &TfrmClienti::txtCarta, nullptr, nullptr, 2, 0, 268, 218,
     "Carta di credito n."},
    {R::ScadeCarta, "txtScadeCarta", FieldControl::Line, "", &TfrmClienti::txtScadeCarta, nullptr, nullptr, 2,
     0, 526, 159, "Scadenza:"},
    {R::PartitaIva, "txtPartitaIva", FieldControl::Line, "", &TfrmClienti::txtPartitaIva, nullptr, nullptr, 2,
     1, 0, 168, "Partita IVA:"},
    {R::Iban, "txtIban", FieldControl::Line, "", &TfrmClienti::txtIban, nullptr, nullptr, 2, 1, 208, 378,
     "IBAN:"},
    {R::Documento, "txtDocumento", FieldControl::Line, "", &TfrmClienti::txtDocumento, nullptr, nullptr, 3, 0,
     0, 300, "Estremi documento:"},
    {R::Occupazione, "txtOccupazione", FieldControl::Line, "", &TfrmClienti::txtOccupazione, nullptr, nullptr,
     3, 0, 310, 185, "Occupazione:"},
    {R::Civile, "txtCivile", FieldControl::Line, "", &TfrmClienti::txtCivile, nullptr, nullptr, 3, 0, 505,
     180, "Stato civile:"},
    {R::Titoli, "txtTitoli", FieldControl::Line, "", &TfrmClienti::txtTitoli, nullptr, nullptr, 3, 1, 0, 230,
     "Titoli e qualifiche:"},
    {R::Prodotti, "txtProdotti", FieldControl::Line, "", &TfrmClienti::txtProdotti, nullptr, nullptr, 3, 1,
     240, 280, "Prodotti o servizi di interesse:"},
    {R::Zona, "txtZona", FieldControl::Line, "", &TfrmClienti::txtZona, nullptr, nullptr, 3, 1, 530, 155,
     "Zona:"},
    {R::Questioni, "txtQuestioni", FieldControl::Line, "", &TfrmClienti::txtQuestioni, nullptr, nullptr, 4, 0,
     0, 470, "Questioni in sospeso:"},
    {R::Ricontatta, "chkRicontatta", FieldControl::YesNoTick, "No", nullptr, nullptr,
     &TfrmClienti::chkRicontatta, 4, 0, 490, 195, "Da ricontattare"},
    {R::Note, "txtNote", FieldControl::Line, "", &TfrmClienti::txtNote, nullptr, nullptr, 4, 1, 0, 685,
     "Note:"},
};

TfrmClienti::TfrmClienti(QWidget *)
    : WorkForm(QStringLiteral("TfrmClienti"), QStringLiteral(" Orvella - Anagrafica contatti"),
               QSize(995, 692))
{
    setStyleSheet(Look::contactsBackground(QStringLiteral("TfrmClienti")));
    QWidget *panel = panContainer();
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(Look::panel(QStringLiteral("panContainer"), Look::kBlueGrey, Look::kBlueGrey));

    panInfo = statusStrip(panel, QRect(kMargin, 692 - kMargin - 32, kBandWidth, 32),
                          QStringLiteral("Pronto per archiviare una nuova scheda..."), Look::kSlateBlue);
    hints = new HintBar(panInfo);
    hints->addBackground(this);
    hints->addBackground(panel);
    hints->addBackground(panInfo);

    m_walk = new FieldWalk(this);
    buildFields(panel);
    buildCommands(panel);
    // Tidying while typing, as the contact rules say for each field; the provinces and the e-mail are
    // tidied again when left, the postal code at each key release.
    for (const auto &bound : m_fields->fields()) {
        const Tidy tidy = ContactRules::tidyOf(bound.field);
        if (tidy != Tidy::None && bound.field != R::CapRes)
            tidyWhileTyping(textEditOf(bound.control), tidy);
    }
}

void TfrmClienti::buildFields(QWidget *panel)
{
    QWidget *bands[std::size(kBands)];
    int y = kMargin;
    for (std::size_t i = 0; i < std::size(kBands); ++i) {
        const Band &b = kBands[i];
        const int height = bandHeight(b.rows);
        auto *band = new QWidget(panel);
        band->setObjectName(QLatin1String(b.name));
        band->setGeometry(kMargin, y, kBandWidth, height);
        band->setAttribute(Qt::WA_StyledBackground);
        band->setStyleSheet(Look::panel(QLatin1String(b.name), Look::kBandBlue, Look::kLightSteelBlue));
        hints->addBackground(band);
        auto *picture = new Picture(band, QLatin1String(b.picture),
                                    Artwork::band(QSize(66, 66), QString::fromUtf8(b.words), Qt::white,
                                                  Look::kBandBlue, Look::kStatusBlue, 8));
        picture->move(8, (height - 66) / 2);
        hints->addBackground(picture);
        bands[i] = band;
        y += height + kBandGap;
    }

    const QFont fieldFont = Look::fieldFont();
    QList<CardFields<R>::Bound> bound;
    QList<QWidget *> tabOrder;
    for (const FieldPlace &p : kFieldPlaces) {
        QWidget *band = bands[p.band];
        const QRect geometry(kFieldsLeft + p.x, fieldTop(p.row), p.width, kFieldHeight);
        const QString name = QLatin1String(p.name);
        QWidget *field;
        if (p.kind == FieldControl::YesNoTick) {
            auto *tick = new QCheckBox(QString::fromUtf8(p.caption), band);
            tick->setFont(Look::boldCaptionFont());
            tick->setCursor(Qt::PointingHandCursor);
            this->*p.tick = tick;
            field = tick;
        } else {
            caption(band, QString::fromUtf8(p.caption), geometry.x(), geometry.y() - kCaptionHeight);
            // Behind the field, shown while it has the focus.
            auto *frame = new QFrame(band);
            frame->setObjectName(QStringLiteral("eff") + name.mid(3));
            frame->setGeometry(geometry.adjusted(-kHighlight, -kHighlight, kHighlight, kHighlight));
            frame->setStyleSheet(Look::fieldHighlight());
            frame->lower();
            frame->hide();
            // A field takes as many characters as the record keeps.
            const int capacity = R::fieldDef(p.field).capacity;
            if (p.kind == FieldControl::ListedCombo) {
                auto *box = new QComboBox(band);
                box->setEditable(true);
                box->setInsertPolicy(QComboBox::NoInsert);
                box->setCompleter(nullptr); // typing is free: what is typed stays as typed
                for (const char *code : Provinces::kCodes) {
                    box->addItem(QLatin1String(code));
                    box->setItemData(box->count() - 1, QSize(0, 19), Qt::SizeHintRole);
                }
                box->setMaxVisibleItems(12);
                box->lineEdit()->setFont(fieldFont);
                box->lineEdit()->setMaxLength(capacity);
                setUnselected(box, QString());
                this->*p.combo = box;
                field = box;
            } else {
                auto *edit = new QLineEdit(band);
                edit->setMaxLength(capacity);
                this->*p.line = edit;
                field = edit;
            }
            field->setFont(fieldFont);
            m_walk->add(field, frame);
        }
        field->setObjectName(name);
        field->setGeometry(geometry);
        bound.append({p.field, field, p.kind, QString::fromUtf8(p.newCard)});
        tabOrder << field;
    }
    m_fields.emplace(bound);

    txtDataNasc->setAlignment(Qt::AlignCenter);
    txtSesso->setAlignment(Qt::AlignCenter);
    m_walk->setKeyRule([this](QWidget *field, QKeyEvent *key) { return fieldKey(field, key); });
    m_walk->setLeaveRule([this](QWidget *field) { fieldExit(field); });
    txtCapRes->installEventFilter(this);

    // Tab follows the table, with the tick box between the pending issues and the notes.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    // The buttons beside their fields.
    const struct
    {
        PictureButton **control;
        const char *name;
        const char *face;
        const char *description;
        QLineEdit *field;
        QString hint;
    } buttons[] = {
        {&btnEmail, "btnEmail", "@", "Invia e-mail", txtEmail,
         QStringLiteral("Invia una e-mail all'indirizzo indicato.")},
        {&btnCodFisc, "btnCodFisc", "?", "Controlla codice fiscale", txtCodFisc,
         QStringLiteral("Controlla il codice fiscale.")},
        {&btnCarta, "btnCarta", "?", "Controlla carta di credito", txtCarta,
         QStringLiteral("Controlla il numero di carta di credito.")},
        {&btnPartitaIva, "btnPartitaIva", "?", "Controlla partita IVA", txtPartitaIva,
         QStringLiteral("Controlla il numero di partita IVA.")},
        {&btnIban, "btnIban", "?", "Controlla IBAN", txtIban, QStringLiteral("Controlla l'IBAN.")},
    };
    for (const auto &b : buttons) {
        *b.control = imageButton(b.field->parentWidget(), QLatin1String(b.name), QLatin1String(b.face),
                                 QSize(22, 22), Look::kSteelBlue, QLatin1String(b.description));
        const QRect field = b.field->geometry();
        (*b.control)->move(field.right() + 1 + 6, field.top() + (field.height() - 22) / 2);
        hints->add(*b.control, b.hint);
    }
    auto *envelope = new Picture(txtEmail->parentWidget(), QStringLiteral("imgEmail"),
                                 Artwork::envelope(QSize(26, 22), Look::kStatusBlue));
    envelope->move(kFieldsLeft + 300, txtEmail->geometry().top() + 2);
    hints->add(chkRicontatta,
               QStringLiteral("Annota che il contatto è da ricontattare per questioni in sospeso."));

    connect(btnEmail, &PictureButton::clicked, this, [this] { openMailTo(txtEmail->text()); });
    connect(btnCodFisc, &PictureButton::clicked, this, &TfrmClienti::btnCodFiscClick);
    connect(btnPartitaIva, &PictureButton::clicked, this,
            [this] { openCheck<TfrmPartitaIva>(Text::trimmed(txtPartitaIva->text())); });
    connect(btnCarta, &PictureButton::clicked, this,
            [this] { openCheck<TfrmCarta>(Text::trimmed(txtCarta->text())); });
    connect(btnIban, &PictureButton::clicked, this,
            [this] { openCheck<TfrmIban>(Text::trimmed(txtIban->text())); });
}

void TfrmClienti::buildCommands(QWidget *panel)
{
    const CardCommand commands[] = {
        {&cmdNuovo, "cmdNuovo", QStringLiteral("Nuovo"),
         QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda.")},
        {&cmdDuplica, "cmdDuplica", QStringLiteral("Duplica"),
         QStringLiteral(
             "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti.")},
        {&cmdFile, "cmdFile", QStringLiteral("Allega file"),
         QStringLiteral("Allega file alla scheda corrente.")},
        {&cmdSalva, "cmdSalva", QStringLiteral("Salva"),
         QStringLiteral("Salva la scheda corrente in archivio.")},
        {&cmdTrova, "cmdTrova", QStringLiteral("Trova"), QStringLiteral("Trova una scheda in archivio.")},
        {&cmdAnteprima, "cmdAnteprima", QStringLiteral("Anteprima"),
         QStringLiteral("Visualizza l'anteprima di stampa.")},
        {&cmdStampa, "cmdStampa", QStringLiteral("Stampa"), QStringLiteral("Stampa la scheda corrente.")},
        {&cmdPDF, "cmdPDF", QStringLiteral("Crea PDF"), QStringLiteral("Esporta la scheda in formato PDF.")},
        {&cmdRicontatta, "cmdRicontatta", QStringLiteral("Da ricontattare"),
         QStringLiteral("Visualizza il riepilogo delle persone da ricontattare.")},
        {&cmdEsporta, "cmdEsporta", QStringLiteral("Esporta archivio"),
         QStringLiteral("Esporta le schede in archivio in un file di Microsoft Excel.")},
        {&cmdGuida, "cmdGuida", QStringLiteral("Guida"), QStringLiteral("Visualizza la guida in linea.")},
        {&cmdEsci, "cmdEsci", QStringLiteral("Esci"),
         QStringLiteral("Esci dalla schermata di lavoro corrente."), Look::kExitRed},
    };
    const int columnLeft = 995 - kMargin - 177;
    const QWidget *column =
        commandColumn(panel, hints, QRect(columnLeft, kMargin, 177, 518), commands, QPoint(14, 12), 42);

    auto *decoration = new Picture(panel, QStringLiteral("imgDecoro"), Artwork::logo(QSize(177, 100)));
    decoration->move(columnLeft, column->geometry().bottom() + 1 + 12);
    hints->addBackground(decoration);

    navigationStrip(panel, hints, QRect(columnLeft, 692 - kMargin - 32, 177, 32), kNavigation,
                    {&cmdPrimo, &cmdIndietro, &lblPosizione, &cmdAvanti, &cmdUltimo},
                    [this](Navigation::Button button) { navigate(button); });

    connect(cmdNuovo, &PictureButton::clicked, this, &TfrmClienti::ClearCard);
    connect(cmdDuplica, &PictureButton::clicked, this, &TfrmClienti::cmdDuplicaClick);
    // The attachments window is given the card's six texts and hands them back on "Applica e chiudi".
    connect(cmdFile, &PictureButton::clicked, this, [this] {
        openModal<TfrmAllegaCartella>(
            this, Tag::Clienti, [this](TfrmAllegaCartella *files) { files->setAttachments(attachments()); },
            [this](TfrmAllegaCartella *files) { setAttachments(files->attachments()); });
    });
    connect(cmdSalva, &PictureButton::clicked, this, &TfrmClienti::cmdSalvaClick);
    connect(cmdTrova, &PictureButton::clicked, this, [this] { openList<TfrmTrovaClienti>(Tag::Clienti); });
    // The contact sheet shows what the card shows, saved or not.
    connect(cmdAnteprima, &PictureButton::clicked, this,
            [this] { ContactSheetOutput::preview(this, cardRecord()); });
    connect(cmdStampa, &PictureButton::clicked, this,
            [this] { ContactSheetOutput::print(this, cardRecord()); });
    connect(cmdPDF, &PictureButton::clicked, this,
            [this] { ContactSheetOutput::exportPdf(this, cardRecord()); });
    connect(cmdRicontatta, &PictureButton::clicked, this, [this] { openList<TfrmRicontatta>(); });
    connect(cmdEsporta, &PictureButton::clicked, this, [this] { openModal<TfrmExpClienti>(this); });
    connect(cmdGuida, &PictureButton::clicked, this,
            [this] { TfrmGuida::showHelp(this, QStringLiteral("scheda-contatto.txt")); });
    connect(cmdEsci, &PictureButton::clicked, this, &QWidget::close);
}

void TfrmClienti::showEvent(QShowEvent *event)
{
    WorkForm::showEvent(event);
    // Restoring the minimised window is not a new showing: the card keeps what it holds.
    if (!event->spontaneous())
        ClearCard();
}

template <class ListForm> void TfrmClienti::openList(Tag tag)
{
    // The search and the recontact list hand back the contact the user double-clicked.
    openModal<ListForm>(this, tag, {}, [this](ListForm *list) {
        if (const std::optional<ContactLines::FoundContact> &found = list->found())
            ShowContact(found->record, found->number);
    });
}

template <class CheckForm> void TfrmClienti::openCheck(const QString &text)
{
    // The check windows only tell; nothing comes back to the card.
    openModal<CheckForm>(this, Tag::None, [&text](CheckForm *check) { check->setFieldText(text); });
}

void TfrmClienti::setPosition(qint64 number)
{
    m_position = number;
    lblPosizione->setText(number > 0 ? QString::number(number) : QString());
}

QStringList TfrmClienti::attachments() const
{
    return QStringList(m_attachments.begin(), m_attachments.end());
}

void TfrmClienti::setAttachments(const QStringList &six)
{
    Q_ASSERT(six.size() == qsizetype(m_attachments.size()));
    for (std::size_t i = 0; i < m_attachments.size(); ++i)
        m_attachments[i] = Text::trimmed(six.value(qsizetype(i)));
}

void TfrmClienti::ClearCard()
{
    m_fields->clear();
    m_attachments.fill(QString());
    setPosition(0);
    txtCliente->setFocus();
}

void TfrmClienti::ShowContact(const ContactRecord &record, qint64 number)
{
    m_fields->show(record);
    for (std::size_t i = 0; i < m_attachments.size(); ++i)
        m_attachments[i] = record.value(kAttachmentFields[i]);
    setPosition(number);
}

ContactRecord TfrmClienti::cardRecord() const
{
    R record;
    m_fields->read(record);
    for (std::size_t i = 0; i < m_attachments.size(); ++i)
        record.setValue(kAttachmentFields[i], m_attachments[i]);
    return record;
}

void TfrmClienti::cmdSalvaClick()
{
    // The card saves what its fields hold: they were tidied as the user typed.
    const ContactRecord record = cardRecord();
    if (const std::optional<ContactRules::Problem> problem = ContactRules::validate(record)) {
        Services::message(this, MsgKind::Warning, problem->message);
        m_fields->control(problem->field)->setFocus();
        return;
    }
    CardActions::save(this, ContactArchive(), m_position, record,
                      [this](qint64 number) { setPosition(number); });
}

void TfrmClienti::cmdDuplicaClick()
{
    // The copy keeps every field and the tick, but not the attachments, which belong to the card copied.
    CardActions::duplicate(
        this, ContactArchive(), m_position,
        [this] {
            m_attachments.fill(QString());
            setPosition(0);
        },
        [this] { txtCliente->setFocus(); });
}

void TfrmClienti::navigate(Navigation::Button button)
{
    CardActions::navigate(
        this, ContactArchive(), button, m_position, [this](qint64 number) { setPosition(number); },
        [this](const ContactRecord &record, qint64 number) { ShowContact(record, number); });
}

void TfrmClienti::btnCodFiscClick()
{
    // A firm's fiscal code is its VAT number: digits only go to the VAT number check.
    const QString code = Text::trimmed(txtCodFisc->text());
    if (Text::isAsciiDigits(code))
        openCheck<TfrmPartitaIva>(code);
    else
        openCheck<TfrmCodFisc>(code);
}

void TfrmClienti::fieldExit(QWidget *field)
{
    if (field == txtProvNasc || field == txtProvRes || field == txtEmail)
        tidyField(textEditOf(field), ContactRules::tidyOf(field == txtEmail     ? R::Email
                                                          : field == txtProvRes ? R::ProvRes
                                                                                : R::ProvNasc));
}

bool TfrmClienti::fieldKey(QWidget *field, QKeyEvent *key)
{
    // The payment card and the VAT number take digits only; Enter still walks on.
    if ((field == txtCarta || field == txtPartitaIva) && !isEnterKey(key))
        return !digitKeyPasses(key);
    return false;
}

bool TfrmClienti::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtCapRes && event->type() == QEvent::KeyRelease)
        tidyField(txtCapRes, ContactRules::tidyOf(R::CapRes));
    return WorkForm::eventFilter(watched, event);
}
