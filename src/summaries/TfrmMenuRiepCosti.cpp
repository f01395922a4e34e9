/*
 * Builds the window that asks for a summary of appointments: a year, contact words, cause words,
 * and a start and an end day and month shown against the year typed. Pressing the view button
 * shows the waiting words. Clicking it passes the field texts to SummaryRequestCheck: a problem
 * brings its message and puts focus on the field at fault, and a sound request opens a modal list
 * window with a SummaryRequest. The four day and month combo boxes are kept in m_dateFields, which
 * eventFilter uses to take over their focus and key events, so their text comes only from their
 * lists.
 */
#include "summaries/TfrmMenuRiepCosti.h"

#include "base/environment.h"
#include "base/text.h"
#include "contacts/TfrmTrovaClienti.h"
#include "lists/look.h"
#include "lists/summaryrequest.h"
#include "summaries/TfrmRiepCosti.h"
#include "toolkit/cardfields.h"
#include "toolkit/controls.h"
#include "toolkit/keys.h"
#include "toolkit/widgets.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using SummaryRequestCheck::Verdict;

// Makes a panel painted with a vertical gradient. The style sheet picks the panel by its object
// name (#name), so the name set just before is what ties the gradient to it; WA_StyledBackground
// lets a plain QWidget paint that background at all.
QWidget *section(QWidget *parent, const char *name, QRect geometry, QColor top, QColor bottom)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(geometry);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(
        Look::verticalGradient(u'#' + QLatin1String(name), top, bottom, Look::kLightSteelBlue));
    return panel;
}

// A picture of a few words on a light band, for the decorative places of the window.
Picture *decoration(QWidget *parent, const char *name, const QString &words, QSize size, int pointSize)
{
    return new Picture(
        parent, QLatin1String(name),
        Artwork::band(size, words, Qt::white, Look::kLightSteelBlue, Look::kStatusBlue, pointSize));
}

} // namespace

// Builds the window from top to bottom: title band (y 0 to 96), filters (106 to 282), a separator
// bar (290 to 300), the interval (308 to 612) and the commands (620 to 692), filling the 995 by
// 692 size. buildFilters and buildInterval must run before the tab order and the connections
// below, which use the widgets they create. The parent argument is not used.
TfrmMenuRiepCosti::TfrmMenuRiepCosti(QWidget *)
    : WorkForm(QStringLiteral("TfrmMenuRiepCosti"), QStringLiteral(" Orvella - Riepiloghi appuntamenti"),
               QSize(995, 692))
{
    QWidget *panel = panContainer();

    auto *title = new QWidget(panel);
    title->setObjectName(QStringLiteral("panTitolo"));
    title->setGeometry(0, 0, 995, 96);
    title->setAttribute(Qt::WA_StyledBackground);
    title->setStyleSheet(Look::panel(QStringLiteral("panTitolo"), Qt::white, Look::kLightSteelBlue));
    icoGirl = new Picture(title, QStringLiteral("icoGirl"), Artwork::logo(QSize(210, 80)));
    icoGirl->move(12, 8);
    imgTitolo = new Picture(title, QStringLiteral("imgTitolo"),
                            Artwork::band(QSize(740, 64), QStringLiteral("RIEPILOGHI APPUNTAMENTI"),
                                          Look::kSteelBlue, Look::kStatusBlue, Qt::white, 22));
    imgTitolo->move(240, 16);

    buildFilters(panel);
    auto *bar = new QWidget(panel);
    bar->setObjectName(QStringLiteral("panSeparatore"));
    bar->setGeometry(0, 290, 995, 10);
    bar->setStyleSheet(Look::background(Look::kSteelBlue));
    buildInterval(panel);

    auto *commands = new QWidget(panel);
    commands->setObjectName(QStringLiteral("panComandi"));
    commands->setGeometry(0, 620, 995, 72);
    commands->setAttribute(Qt::WA_StyledBackground);
    commands->setStyleSheet(Look::panel(QStringLiteral("panComandi"), Qt::white, Look::kLightSteelBlue));
    btnEsci = pushButton(commands, "btnEsci", QStringLiteral("Esci"), QRect(20, 18, 150, 36));
    lblAttendere =
        label(commands, "lblAttendere", QStringLiteral("Caricamento riepilogo in corso. Attendere..."),
              QRect(190, 18, 560, 36), Look::waitFont(), Look::kDarkCyan);
    lblAttendere->setAlignment(Qt::AlignCenter);
    // Hidden until the view button goes down; FormShow and btnVisualizzaClick hide it again.
    lblAttendere->hide();
    btnVisualizza = pushButton(commands, "btnVisualizza", QStringLiteral("Visualizza riepilogo"),
                               QRect(775, 18, 200, 36));

    // Nine widgets give eight setTabOrder calls, each chaining one widget to the next, so Tab runs
    // from the year through the four date fields to the view button and then the exit button.
    const QList<QWidget *> tabOrder = {txtAnno,         txtCliente,    txtTarga,
                                       txtGiornoInizio, txtMeseInizio, txtGiornoFine,
                                       txtMeseFine,     btnVisualizza, btnEsci};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    connect(btnEsci, &QPushButton::clicked, this, &QWidget::close);
    // The waiting words appear as soon as the button goes down, before the request is checked.
    connect(btnVisualizza, &QPushButton::pressed, lblAttendere, &QWidget::show);
    connect(btnVisualizza, &QPushButton::clicked, this, &TfrmMenuRiepCosti::btnVisualizzaClick);
    connect(impCliente, &PictureButton::clicked, this, &TfrmMenuRiepCosti::impClienteClick);
    connect(txtAnno, &QLineEdit::textChanged, this, &TfrmMenuRiepCosti::txtAnnoChanged);
}

// Sets txtAnno, txtCliente, txtTarga and impCliente, which the constructor connects afterwards, so
// it must run first.
void TfrmMenuRiepCosti::buildFilters(QWidget *panel)
{
    QWidget *filters =
        section(panel, "panFiltri", QRect(0, 106, 995, 176), Look::kSteelBlue, Look::kStatusBlue);
    lblCampo01 =
        label(filters, "lblCampo01",
              QStringLiteral("Indicare l'anno solare di interesse, il nome del contatto e/o la causale "
                             "dell'appuntamento."),
              QRect(20, 12, 955, 22), Look::boldCaptionFont(), Qt::white);

    // Each text line gets this window as event filter, so eventFilter can turn Enter into a move
    // to the next field and keep txtAnno to digits; the length cap is 4 for the year, 50 for the
    // contact and 250 for the cause.
    auto line = [&](const char *name, int maxLength, QRect geometry) {
        auto *edit = new QLineEdit(filters);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(maxLength);
        edit->setFont(Look::fieldFont());
        edit->setGeometry(geometry);
        edit->installEventFilter(this);
        return edit;
    };
    titAnno = label(filters, "titAnno", QStringLiteral("Anno:"), QRect(20, 48, 120, 20), Look::captionFont(),
                    Qt::white);
    txtAnno = line("txtAnno", 4, QRect(20, 70, 110, 34));
    txtAnno->setAlignment(Qt::AlignCenter);
    titEsecutore = label(filters, "titEsecutore", QStringLiteral("Cognome e nome:"), QRect(160, 48, 300, 20),
                         Look::captionFont(), Qt::white);
    txtCliente = line("txtCliente", 50, QRect(160, 70, 380, 34));
    impCliente = imageButton(filters, QStringLiteral("impCliente"), QStringLiteral("+"), QSize(22, 22),
                             Look::kSteelBlue, QStringLiteral("Importa contatto"));
    impCliente->move(548, 76);
    impCliente->setToolTip(QStringLiteral("Importa il nome dall'archivio anagrafico dei contatti."));
    lblCodFisc = label(filters, "lblCodFisc", QStringLiteral("Causale appuntamento:"),
                       QRect(600, 48, 300, 20), Look::captionFont(), Qt::white);
    txtTarga = line("txtTarga", 250, QRect(600, 70, 375, 34));

    lblCampo02 =
        label(filters, "lblCampo02",
              QStringLiteral("Per ottenere il riepilogo di tutti gli appuntamenti registrati, lasciare in "
                             "bianco i campi di testo."),
              QRect(20, 124, 820, 22), Look::captionFont(), Qt::white);
    icoRiepilogo = decoration(filters, "icoRiepilogo", QStringLiteral("€"), QSize(44, 44), 18);
    icoRiepilogo->move(871, 116);
    icoLente = new Picture(filters, QStringLiteral("icoLente"), Artwork::magnifier(QSize(44, 44)));
    icoLente->move(925, 116);
}

// Builds the two date groups side by side, at x 20 and 535, each 440 wide, and fills m_dateFields
// last. Widgets get the event filter while m_dateFields is still empty, and eventFilter passes
// every event on until it is filled.
void TfrmMenuRiepCosti::buildInterval(QWidget *panel)
{
    QWidget *interval =
        section(panel, "panIntervallo", QRect(0, 308, 995, 304), Look::kSteelBlue, Look::kStatusBlue);
    lblCampo03 =
        label(interval, "lblCampo03",
              QStringLiteral("Indicare l'intervallo di tempo relativo al periodo da riepilogare in base "
                             "alla data dell'appuntamento."),
              QRect(20, 12, 955, 22), Look::boldCaptionFont(), Qt::white);

    auto group = [&](const char *name, const QString &title, int x) {
        auto *box = new QGroupBox(title, interval);
        box->setObjectName(QLatin1String(name));
        box->setFont(Look::boldCaptionFont());
        box->setStyleSheet(
            QStringLiteral("QGroupBox { color: white; border: 1px solid %1; border-radius: 4px; "
                           "margin-top: 12px; } QGroupBox::title { subcontrol-origin: margin; "
                           "left: 10px; padding: 0 4px; }")
                .arg(Look::kLightSteelBlue.name()));
        box->setGeometry(x, 56, 440, 200);
        return box;
    };
    // The field is editable, yet NoInsert and a read-only line edit keep typed text out of both
    // the list and the field, so a value can only be picked. The filter goes on the combo and on
    // its line edit because eventFilter matches either one to the field.
    auto combo = [&](QGroupBox *box, const char *name, const QStringList &items, int maxLength,
                     QRect geometry) {
        auto *field = new QComboBox(box);
        field->setObjectName(QLatin1String(name));
        field->setEditable(true);
        field->setInsertPolicy(QComboBox::NoInsert);
        field->addItems(items);
        field->lineEdit()->setReadOnly(true); // a day or month comes from the list only
        field->lineEdit()->setMaxLength(maxLength);
        field->setFont(Look::fieldFont());
        field->lineEdit()->setFont(Look::fieldFont());
        field->setMaxVisibleItems(12);
        field->setGeometry(geometry);
        field->installEventFilter(this);
        field->lineEdit()->installEventFilter(this);
        // Starts empty through the same call that FormShow, fieldExit and Backspace use.
        setUnselected(field, QString());
        return field;
    };
    // Hands the created widgets back through reference parameters, so one lambda fills the member
    // pointers of either group. The date label stays hidden; btnVisualizzaClick writes the checked
    // date text into it.
    auto fields = [&](QGroupBox *box, const char *day, const char *month, const char *year, const char *date,
                      QComboBox *&dayField, QComboBox *&monthField, QLabel *&yearLabel, QLabel *&dateLabel) {
        label(box, "", QStringLiteral("Giorno:"), QRect(20, 68, 90, 20), Look::captionFont(), Qt::white);
        dayField = combo(box, day, SummaryRequestCheck::dayItems(), 2, QRect(20, 92, 90, 36));
        label(box, "", QStringLiteral("Mese:"), QRect(126, 68, 180, 20), Look::captionFont(), Qt::white);
        monthField = combo(box, month, SummaryRequestCheck::monthItems(), 9, QRect(126, 92, 180, 36));
        yearLabel =
            label(box, year, QStringLiteral("ANNO"), QRect(318, 88, 110, 44), Look::yearFont(), Qt::white);
        yearLabel->setAlignment(Qt::AlignCenter);
        dateLabel = new QLabel(box);
        dateLabel->setObjectName(QLatin1String(date));
        dateLabel->hide();
    };
    grpDataInizio = group("grpDataInizio", QStringLiteral(" Data inizio intervallo: "), 20);
    fields(grpDataInizio, "txtGiornoInizio", "txtMeseInizio", "lblAnnoInizio", "lblDataInizio",
           txtGiornoInizio, txtMeseInizio, lblAnnoInizio, lblDataInizio);
    grpDataFine = group("grpDataFine", QStringLiteral(" Data fine intervallo: "), 535);
    fields(grpDataFine, "txtGiornoFine", "txtMeseFine", "lblAnnoFine", "lblDataFine", txtGiornoFine,
           txtMeseFine, lblAnnoFine, lblDataFine);
    icoCalendario = decoration(interval, "icoCalendario", QStringLiteral("31"), QSize(56, 56), 18);
    icoCalendario->move(470, 128);
    // The order matters: comboKey sends Enter from each entry to the next one, and from
    // txtMeseFine, the last, to btnVisualizza.
    m_dateFields = {txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine};
}

void TfrmMenuRiepCosti::showEvent(QShowEvent *event)
{
    WorkForm::showEvent(event);
    // Restoring the minimised window is not a new showing: the request stays as it is.
    if (!event->spontaneous())
        FormShow();
}

// Resets the request: contact and cause emptied, all four date fields unselected and empty, and
// txtAnno set to the current year; when that changes its text, textChanged lets txtAnnoChanged
// copy the year into both year labels. Focus then goes to the contact field.
void TfrmMenuRiepCosti::FormShow()
{
    txtCliente->clear();
    txtTarga->clear();
    for (QComboBox *field : std::as_const(m_dateFields))
        setUnselected(field, QString());
    txtAnno->setText(Clock::today().toString(QStringLiteral("yyyy")));
    lblAttendere->hide();
    txtCliente->setFocus();
}

void TfrmMenuRiepCosti::txtAnnoChanged()
{
    // Both year labels always show the year of the field.
    const QString year = Text::trimmed(txtAnno->text());
    lblAnnoInizio->setText(year);
    lblAnnoFine->setText(year);
}

void TfrmMenuRiepCosti::impClienteClick()
{
    // The contact search hands back the contact picked; its name becomes the contact's words.
    openModal<TfrmTrovaClienti>(this, Tag::Riepilogo, {}, [this](TfrmTrovaClienti *search) {
        // When found() is empty, nothing was picked and txtCliente keeps its text.
        if (const std::optional<ContactLines::FoundContact> &found = search->found())
            txtCliente->setText(found->record.value(ContactRecord::Cliente));
    });
}

void TfrmMenuRiepCosti::btnVisualizzaClick()
{
    // The hidden date labels are cleared, then set from the verdict's start and end text whether
    // or not the check passes, so they hold the result of the last check.
    lblDataInizio->clear();
    lblDataFine->clear();
    const Verdict verdict = SummaryRequestCheck::check(
        {txtAnno->text(), txtGiornoInizio->currentText(), txtMeseInizio->currentText(),
         txtGiornoFine->currentText(), txtMeseFine->currentText()});
    lblDataInizio->setText(verdict.startText);
    lblDataFine->setText(verdict.endText);
    // A problem hides the waiting words shown on press, shows the verdict's message as a warning
    // or a plain one, and moves focus to the field at fault; EndBeforeStart names no single field,
    // so focus stays where it was.
    if (verdict.problem != Verdict::None) {
        lblAttendere->hide();
        Services::message(this, verdict.warning ? MsgKind::Warning : MsgKind::Plain, verdict.message);
        QWidget *focus = nullptr;
        switch (verdict.problem) {
        case Verdict::Year:
            focus = txtAnno;
            break;
        case Verdict::StartDay:
        case Verdict::StartDate:
            focus = txtGiornoInizio;
            break;
        case Verdict::StartMonth:
            focus = txtMeseInizio;
            break;
        case Verdict::EndDay:
        case Verdict::EndDate:
            focus = txtGiornoFine;
            break;
        case Verdict::EndMonth:
            focus = txtMeseFine;
            break;
        case Verdict::EndBeforeStart:
        case Verdict::None:
            break;
        }
        if (focus)
            focus->setFocus();
        return;
    }
    // The contact and cause go in as typed, untrimmed here; only the dates come from the verdict.
    const SummaryRequest request{txtCliente->text(), txtTarga->text(), verdict.start, verdict.end};
    // The list is made afresh for every request; the waiting words stay until it closes.
    openModal<TfrmRiepCosti>(this, Tag::None, [&](TfrmRiepCosti *list) { list->setRequest(request); });
    lblAttendere->hide();
}

// Empties a day or month field left with text that is not an entry of its list; whether it is a
// day field is told by comparing it with the two day members.
void TfrmMenuRiepCosti::fieldExit(QComboBox *field)
{
    const bool listed = field == txtGiornoInizio || field == txtGiornoFine
                            ? SummaryRequestCheck::isDayItem(field->currentText())
                            : SummaryRequestCheck::isMonthItem(field->currentText());
    if (!listed)
        setUnselected(field, QString());
}

// The keys of a day or month field: Enter goes on, Backspace and Delete empty it, the arrows Left and
// Right and the keys that open the list pass; nothing else reaches it, so the text comes from the list.
bool TfrmMenuRiepCosti::comboKey(QComboBox *field, QKeyEvent *key)
{
    if (isEnterKey(key)) {
        // The field's position in m_dateFields; comboKey is only called with one of its members,
        // so this is never -1. From txtMeseFine, at 3, Enter goes to btnVisualizza since 4 is past
        // the end.
        const qsizetype at = m_dateFields.indexOf(field);
        QWidget *next =
            at + 1 < m_dateFields.size() ? static_cast<QWidget *>(m_dateFields.at(at + 1)) : btnVisualizza;
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Backspace and Delete clear the choice instead of editing the read-only text.
        setUnselected(field, QString());
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_F4:
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Plain Up and Down would step to another entry, so they are swallowed; with Alt they pass
        // through.
        return !(key->modifiers() & Qt::AltModifier); // Alt+Down opens the list
    default:
        return true;
    }
}

bool TfrmMenuRiepCosti::eventFilter(QObject *watched, QEvent *event)
{
    if (m_dateFields.isEmpty()) // still being built
        return WorkForm::eventFilter(watched, event);
    QComboBox *combo = nullptr;
    // Events come from either the combo or its line edit, and both are mapped to the same field.
    for (QComboBox *field : std::as_const(m_dateFields)) {
        if (watched == field || watched == field->lineEdit())
            combo = field;
    }
    if (combo) {
        // Focus events count only when they come from the combo itself, not from its line edit.
        if (event->type() == QEvent::FocusIn && watched == combo) {
            // A field about to be used shows no entry of its list as chosen.
            setUnselected(combo, combo->currentText());
        } else if (event->type() == QEvent::FocusOut && watched == combo) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Opening the list or a context menu does not leave the field.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                fieldExit(combo);
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Tab and Backtab pass so the tab order set in the constructor still works; comboKey's
            // default case would swallow them.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return false;
            return comboKey(combo, key);
        }
        // Events of a date field not handled above go to the base filter.
        return WorkForm::eventFilter(watched, event);
    }
    // Enter in the text lines moves from the year to the contact, from the contact to the cause,
    // and from the cause to the first start day field, and the key is consumed.
    if (event->type() == QEvent::KeyPress &&
        (watched == txtAnno || watched == txtCliente || watched == txtTarga)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnterKey(key)) {
            QWidget *next = watched == txtAnno      ? static_cast<QWidget *>(txtCliente)
                            : watched == txtCliente ? static_cast<QWidget *>(txtTarga)
                                                    : static_cast<QWidget *>(txtGiornoInizio);
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Returning true consumes the key, so txtAnno gets only the keys that digitKeyPasses lets
        // through.
        if (watched == txtAnno)
            return !digitKeyPasses(key); // digits only
    }
    return WorkForm::eventFilter(watched, event);
}
