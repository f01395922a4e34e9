/*
 * A modal form for setting up publishing to a CalDAV and CardDAV server. It loads the saved
 * settings into its fields and can look up the server's collections to fill the two boxes. It can
 * test the connection, save the settings with the password, or publish at once. The action
 * handlers share an order: the typed settings are checked first, then the password is fetched,
 * then anything is saved or sent. While a call runs, setWorking disables the action buttons, and
 * every outcome is written in lblEsito. Publishing itself is handed to BackgroundPublishing, whose
 * callback writes its report back into this form.
 */
#include "publishing/TfrmPubblicazione.h"

#include "base/environment.h"
#include "lists/look.h"
#include "publish/discovery.h"
#include "publish/publisher.h"
#include "publish/serverpassword.h"
#include "publishing/backgroundpublishing.h"
#include "toolkit/busyprogress.h"
#include "toolkit/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Width of the form in pixels; full-width widgets use kWidth - 32, which leaves a 16-pixel margin
// on each side (660 - 32 = 628).
constexpr int kWidth = 660;

// Makes a caption label owned by `parent`, so the form deletes it with itself; callers that keep
// no pointer rely on that.
QLabel *label(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *made = new QLabel(text, parent);
    made->setObjectName(QLatin1String(name));
    made->setFont(Look::captionFont());
    made->setGeometry(geometry);
    return made;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *made = new QPushButton(text, parent);
    made->setObjectName(QLatin1String(name));
    made->setGeometry(geometry);
    return made;
}

// Editable so an address the server did not list can still be typed; NoInsert keeps typed text out
// of the item list, so every item's data stays an address that `fill` put there.
QComboBox *collectionBox(QWidget *parent, const char *name, QRect geometry)
{
    auto *made = new QComboBox(parent);
    made->setObjectName(QLatin1String(name));
    made->setEditable(true);
    made->setInsertPolicy(QComboBox::NoInsert);
    made->setGeometry(geometry);
    return made;
}

// The address typed in a collection box: the one chosen from the list, or the text.
QString collectionOf(const QComboBox *box)
{
    const int index = box->findText(box->currentText());
    return index >= 0 && box->itemData(index).isValid() ? box->itemData(index).toString()
                                                        : box->currentText().trimmed();
}

// Replaces the items with the collections found; each item shows the name and address (or only the
// address when there is no name) and always stores the address as its data.
void fill(QComboBox *box, const QList<Discovery::Collection> &found)
{
    // Read before clear(), which would wipe the current choice.
    const QString before = collectionOf(box);
    box->clear();
    for (const Discovery::Collection &collection : found)
        box->addItem(collection.name.isEmpty()
                         ? collection.url.toString()
                         : QStringLiteral("%1 — %2").arg(collection.name, collection.url.toString()),
                     collection.url.toString());
    // The earlier address is kept when the server still lists it; otherwise the first collection
    // found is chosen.
    const int keep = box->findData(before);
    box->setCurrentIndex(keep >= 0 ? keep : 0);
}

} // namespace

TfrmPubblicazione::TfrmPubblicazione(QWidget *parent, BackgroundPublishing *publishing)
    : ModalForm(parent, QStringLiteral("TfrmPubblicazione"), QStringLiteral(" Pubblicazione su server"),
                QSize(kWidth, 500))
    , m_publishing(publishing)
{
    auto *lblSpiegazione =
        label(this, "lblSpiegazione",
              QStringLiteral(
                  "L'agenda e i contatti possono essere pubblicati su un server CalDAV e CardDAV (Radicale, "
                  "Nextcloud o quello di un fornitore) per vederli sul telefono. Gli archivi restano "
                  "quelli di Orvella: il server ne riceve una copia a ogni salvataggio."),
              QRect(16, 10, kWidth - 32, 54));
    lblSpiegazione->setWordWrap(true);

    label(this, "lblServer", QStringLiteral("Indirizzo del server:"), QRect(16, 74, 150, 26));
    txtServer = new QLineEdit(this);
    txtServer->setObjectName(QStringLiteral("txtServer"));
    txtServer->setPlaceholderText(QStringLiteral("https://cloud.esempio.it"));
    txtServer->setGeometry(170, 74, 314, 26);
    cmdCerca = button(this, "cmdCerca", QStringLiteral("Cerca calendari"), QRect(494, 72, 150, 30));

    label(this, "lblUtente", QStringLiteral("Utente:"), QRect(16, 112, 150, 26));
    txtUtente = new QLineEdit(this);
    txtUtente->setObjectName(QStringLiteral("txtUtente"));
    txtUtente->setGeometry(170, 112, 200, 26);

    label(this, "lblPassword", QStringLiteral("Password:"), QRect(16, 148, 150, 26));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    // An empty field means password() falls back to the kept password, as this placeholder says.
    txtPassword->setPlaceholderText(QStringLiteral("(quella conservata)"));
    txtPassword->setGeometry(170, 148, 200, 26);
    chkRicorda = new QCheckBox(QStringLiteral("Conserva nel portachiavi del desktop"), this);
    chkRicorda->setObjectName(QStringLiteral("chkRicorda"));
    // Ticked by default, so save() stores a typed password in the keyring unless the user unticks
    // it.
    chkRicorda->setChecked(true);
    chkRicorda->setGeometry(384, 148, 260, 26);

    label(this, "lblCalendario", QStringLiteral("Calendario:"), QRect(16, 192, 150, 26));
    cboCalendario = collectionBox(this, "cboCalendario", QRect(170, 192, 474, 26));
    label(this, "lblRubrica", QStringLiteral("Rubrica:"), QRect(16, 228, 150, 26));
    cboRubrica = collectionBox(this, "cboRubrica", QRect(170, 228, 474, 26));

    // One area for the outcome of every action; selectable so an error text can be copied.
    lblEsito = new QLabel(this);
    lblEsito->setObjectName(QStringLiteral("lblEsito"));
    lblEsito->setGeometry(16, 270, kWidth - 32, 160);
    lblEsito->setWordWrap(true);
    lblEsito->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblEsito->setFrameShape(QFrame::StyledPanel);
    lblEsito->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblEsito->setMargin(6);

    cmdProva = button(this, "cmdProva", QStringLiteral("Prova la connessione"), QRect(16, 454, 170, 32));
    cmdPubblica = button(this, "cmdPubblica", QStringLiteral("Pubblica ora"), QRect(196, 454, 130, 32));
    cmdSalva = button(this, "cmdSalva", QStringLiteral("Salva"), QRect(336, 454, 100, 32));
    btnChiudi = addCloseButton();

    // The fields start from the settings file; if it cannot be read, they stay empty and the
    // reason is shown in lblEsito.
    const StorageResult<ServerSettings::Settings> saved = ServerSettings::read(ProgramFolder::path());
    if (saved) {
        txtUtente->setText(saved.value().user);
        // setEditText because the boxes have no items yet; collectionOf then falls back to this
        // text.
        cboCalendario->setEditText(saved.value().calendar);
        cboRubrica->setEditText(saved.value().addressBook);
        // The start of an address tells which server it is.
        cboCalendario->lineEdit()->setCursorPosition(0);
        cboRubrica->lineEdit()->setCursorPosition(0);
        const QUrl any(saved.value().calendar.isEmpty() ? saved.value().addressBook : saved.value().calendar);
        // A relative or host-less address leaves the server field empty instead of filling it with
        // a partial URL.
        if (any.isValid() && !any.host().isEmpty())
            txtServer->setText(
                any.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString());
    } else {
        showResult(QStringLiteral("Il file «%1» non può essere letto.").arg(ServerSettings::kFile));
    }

    connect(cmdCerca, &QPushButton::clicked, this, &TfrmPubblicazione::cmdCercaClick);
    connect(cmdProva, &QPushButton::clicked, this, &TfrmPubblicazione::cmdProvaClick);
    connect(cmdSalva, &QPushButton::clicked, this, &TfrmPubblicazione::cmdSalvaClick);
    connect(cmdPubblica, &QPushButton::clicked, this, &TfrmPubblicazione::cmdPubblicaClick);
    // Tab order follows the layout top to bottom; each widget is chained to the one before it.
    const QList<QWidget *> order = {txtServer,  cmdCerca, txtUtente,   txtPassword, chkRicorda, cboCalendario,
                                    cboRubrica, cmdProva, cmdPubblica, cmdSalva,    btnChiudi};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    txtServer->setFocus();
}

// The unchecked settings as typed: calendar, address book and trimmed user, in the aggregate's
// field order.
ServerSettings::Settings TfrmPubblicazione::typed() const
{
    return {collectionOf(cboCalendario), collectionOf(cboRubrica), txtUtente->text().trimmed()};
}

bool TfrmPubblicazione::checkedSettings(ServerSettings::Settings *settings)
{
    *settings = typed();
    if (!settings->configured()) {
        Services::message(
            this, MsgKind::Warning,
            QStringLiteral("Indicare l'indirizzo del calendario o della rubrica, oppure l'indirizzo "
                           "del server e premere «Cerca calendari»."));
        return false;
    }
    // An empty address is skipped, so only the calendar or only the address book may be set; the
    // first bad address stops with a warning box.
    for (QString *url : {&settings->calendar, &settings->addressBook}) {
        if (url->isEmpty())
            continue;
        QUrl normalised;
        if (const QString problem = ServerSettings::collectionProblem(*url, &normalised);
            !problem.isEmpty()) {
            Services::message(this, MsgKind::Warning, problem);
            return false;
        }
        *url = normalised.toString();
    }
    return true;
}

QString TfrmPubblicazione::password()
{
    // The typed password is used untrimmed, because spaces may belong to it.
    if (!txtPassword->text().isEmpty())
        return txtPassword->text();
    // The keyring is searched under the unchecked typed() settings, so the lookup follows what the
    // fields hold now.
    const std::optional<QString> kept = busyAction(this, [&] { return ServerPassword::read(typed()); });
    if (kept && !kept->isEmpty())
        return *kept;
    // Callers treat the empty return as "stop": the user has been warned and the focus moved to
    // the field.
    Services::message(this, MsgKind::Warning, QStringLiteral("Inserire la password del server."));
    txtPassword->setFocus();
    return {};
}

void TfrmPubblicazione::setWorking(bool working)
{
    // Only the four action buttons are disabled; the fields and the close button stay usable.
    for (QWidget *control : {static_cast<QWidget *>(cmdCerca), static_cast<QWidget *>(cmdProva),
                             static_cast<QWidget *>(cmdPubblica), static_cast<QWidget *>(cmdSalva)})
        control->setEnabled(!working);
}

void TfrmPubblicazione::showResult(const QString &text)
{
    lblEsito->setText(text);
}

void TfrmPubblicazione::cmdCercaClick()
{
    // Discovery needs a server address and a password; both are asked for before any busy state is
    // shown.
    if (txtServer->text().trimmed().isEmpty()) {
        Services::message(this, MsgKind::Warning, QStringLiteral("Indicare l'indirizzo del server."));
        txtServer->setFocus();
        return;
    }
    const QString secret = password();
    if (secret.isEmpty())
        return;
    setWorking(true);
    showResult(QStringLiteral("Ricerca dei calendari e delle rubriche in corso..."));
    const Discovery::Result found = busyAction(
        this, [&] { return Discovery::discover(txtServer->text(), txtUtente->text().trimmed(), secret); });
    setWorking(false);
    // On a problem the boxes are left untouched, so earlier choices survive a failed search.
    if (!found.problem.isEmpty()) {
        showResult(found.problem);
        return;
    }
    // Both boxes are refilled, each keeping its previous choice when it is still listed.
    fill(cboCalendario, found.calendars);
    fill(cboRubrica, found.addressBooks);
    // Example: 2 calendars and 1 address book give "Trovati 2 calendari e 1 rubriche: …".
    showResult(
        QStringLiteral("Trovati %1 calendari e %2 rubriche: scegliere quelli da usare e premere «Salva».")
            .arg(found.calendars.size())
            .arg(found.addressBooks.size()));
}

void TfrmPubblicazione::cmdProvaClick()
{
    ServerSettings::Settings settings;
    // Addresses are checked before the password is asked for, so a bad address is reported without
    // a keyring lookup; nothing is saved by a test.
    if (!checkedSettings(&settings))
        return;
    const QString secret = password();
    if (secret.isEmpty())
        return;
    setWorking(true);
    const Publishing::Report report =
        busyAction(this, [&] { return Publishing::checkConnection(settings, secret); });
    setWorking(false);
    showResult(report.ok()
                   ? QStringLiteral("Connessione riuscita: il server risponde e accetta questo utente.")
                   : report.message);
}

bool TfrmPubblicazione::save(const ServerSettings::Settings &settings)
{
    // The settings file is written first; if that fails, the password is not touched at all.
    if (const StorageStatus status = ServerSettings::write(ProgramFolder::path(), settings); !status) {
        Services::message(this, MsgKind::Warning,
                          QStringLiteral("Le impostazioni non possono essere salvate nel file «%1»: %2")
                              .arg(ServerSettings::kFile, status.systemText()));
        return false;
    }
    const QString typedPassword = txtPassword->text();
    // An empty field leaves any kept password as it is.
    if (typedPassword.isEmpty())
        return true;
    // Given to the publisher for the rest of this run whether or not the keyring keeps it, so
    // publishing after saves still has it.
    m_publishing->rememberPassword(typedPassword);
    // Unticked: any password kept for these settings is removed from the keyring.
    if (!chkRicorda->isChecked()) {
        ServerPassword::forget(settings);
        return true;
    }
    QString problem;
    // A keyring failure is only a warning, and true is still returned because the settings were
    // written.
    if (!busyAction(this, [&] { return ServerPassword::store(settings, typedPassword, &problem); }))
        Services::message(this, MsgKind::Warning,
                          QStringLiteral("La password non è stata conservata: %1.\n\nFino alla chiusura del "
                                         "programma sarà usata quella inserita; poi sarà chiesta di nuovo.")
                              .arg(problem));
    return true;
}

void TfrmPubblicazione::cmdSalvaClick()
{
    ServerSettings::Settings settings;
    if (!checkedSettings(&settings) || !save(settings))
        return;
    Services::message(
        this, MsgKind::Information,
        QStringLiteral("Le impostazioni sono state salvate: da ora ogni salvataggio nelle schede è "
                       "pubblicato anche sul server."));
}

void TfrmPubblicazione::cmdPubblicaClick()
{
    ServerSettings::Settings settings;
    if (!checkedSettings(&settings))
        return;
    const QString secret = password();
    // save() runs before publishNow because the background publish reads its settings from the
    // folder, not from this form.
    if (secret.isEmpty() || !save(settings))
        return;
    setWorking(true);
    showResult(QStringLiteral("Pubblicazione in corso..."));
    // The form may be closed before the publish ends; the guarded pointer turns the callback into
    // a no-op then.
    QPointer<TfrmPubblicazione> self(this);
    // The callback runs once the worker finishes, or at once with a Busy report when a publish is
    // already going.
    m_publishing->publishNow(secret, [self](const Publishing::Report &report) {
        if (!self)
            return;
        self->setWorking(false);
        QStringList lines = report.counts();
        const QStringList details = report.conflicts + report.notSent + report.notes;
        // Conflicts, items not sent and notes are listed under a blank line, eight at most.
        // Example: 11 give eight lines and "… e altri 3.".
        if (!details.isEmpty())
            lines << QString() << details.mid(0, 8);
        if (details.size() > 8)
            lines << QStringLiteral("… e altri %1.").arg(details.size() - 8);
        // On failure the report's message comes first, then a blank line, then the counts and
        // details.
        self->showResult((report.ok() ? QString() : report.message + u"\n\n"_qs) + lines.join(u'\n'));
        Services::message(self, report.ok() ? MsgKind::Information : MsgKind::Warning,
                          report.ok()
                              ? QStringLiteral("Pubblicazione completata.")
                              : QStringLiteral("La pubblicazione non è riuscita:\n\n") + report.message);
    });
}
