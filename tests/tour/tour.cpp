// A picture of every window of the program, of its main message boxes and of its printed sheets, for
// checking the look by eye and for the manual and the README:
//   orvella_tour <folder>
// writes <name>.png for each name of Tour::kPictures (tourpictures.h), from windows shown in a fresh
// program folder with a few appointments and contacts and a fixed today (12/12/2026 10:00). Exits
// non-zero when a picture could not be made.
#include "access/TfrmAvvio.h"
#include "access/TfrmCambiaPassword.h"
#include "access/TfrmInfo.h"
#include "access/TfrmPassword.h"
#include "access/TfrmSplash.h"
#include "agenda/TfrmAgenda.h"
#include "agenda/TfrmAssolti.h"
#include "agenda/TfrmConfermati.h"
#include "agenda/TfrmExpGiornaliere.h"
#include "agenda/TfrmExpImminenti.h"
#include "agenda/TfrmExpMensili.h"
#include "agenda/TfrmExpScadenzario.h"
#include "agenda/TfrmScaduti.h"
#include "agenda/TfrmTrovaScadenze.h"
#include "appointmentrecords.h"
#include "appointments/TfrmArchivio_Scadenze.h"
#include "appointments/TfrmCalendario.h"
#include "appointments/TfrmStampaScadenza.h"
#include "appointments/TfrmStartup.h"
#include "base/environment.h"
#include "base/testing.h"
#include "checks/TfrmCarta.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "contacts/TfrmAllegaCartella.h"
#include "contacts/TfrmClienti.h"
#include "contacts/TfrmExpClienti.h"
#include "contacts/TfrmRicontatta.h"
#include "contacts/TfrmTrovaClienti.h"
#include "lists/appointmentsheet.h"
#include "lists/contactsheet.h"
#include "lists/reportrender.h"
#include "publish/serversettings.h"
#include "shell/programwindows.h"
#include "storage/appointmentarchive.h"
#include "storage/contactarchive.h"
#include "storage/recordfile.h"
#include "summaries/TfrmMenuRiepCosti.h"
#include "summaries/TfrmRiepCosti.h"
#include "testenv.h"
#include "toolkit/TfrmGuida.h"
#include "toolkit/busyprogress.h"
#include "toolkit/widgets.h"
#include "tourpictures.h"

#include "base/translations.h"
#include "toolkit/programlook.h"
#include <QAbstractButton>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QString g_folder;
QStringList g_written;

void saveImage(const QImage &image, const QString &name)
{
    const QString file = QDir(g_folder).filePath(name + QStringLiteral(".png"));
    // Quality 80 is zlib's fastest compression: the strongest would save a fifth of the bytes and make
    // the tour three times slower.
    if (image.isNull() || !image.save(file, "PNG", 80))
        qWarning("cannot write %s", qPrintable(file));
    else
        g_written << name;
}

void save(QWidget *window, const QString &name)
{
    QApplication::processEvents();
    saveImage(window->grab().toImage(), name);
}

void click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

void showPermanent(PermanentForm *form, QWidget *&current)
{
    switchWindow(current, form);
    QTest::qWait(20);
    current = form;
}

// Queues what the tour does in the next modal window: `act` (if any), a picture, then the window is
// closed.
void inNextModal(const QString &name, const std::function<void(QDialog *)> &act = {})
{
    Services::hooks()->modalActions.push_back([name, act](QDialog *d) {
        QTest::qWait(5);
        if (act)
            act(d);
        save(d, name);
        if (d->isVisible())
            d->reject();
    });
}

template <class Form>
void showModal(QWidget *opener, const QString &name, Tag tag = Tag::None,
               const std::function<void(Form *)> &prepare = {})
{
    inNextModal(name);
    openModal<Form>(opener, tag, prepare);
}

// Runs `trigger` with the real message boxes of the program (the hooks only record them) and takes a
// picture of the first box it shows, which is then answered No where it asks, OK otherwise.
void captureBox(const QString &name, const std::function<void()> &trigger)
{
    Services::Hooks *hooks = Services::hooks();
    Services::setHooks(nullptr);
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        seen = true;
        save(box, name);
        if (QAbstractButton *no = box->button(QMessageBox::No))
            no->click();
        else
            box->done(QMessageBox::Ok);
    });
    poll.start();
    trigger();
    poll.stop();
    Services::setHooks(hooks);
    if (!seen)
        qWarning("no message box for %s", qPrintable(name));
}

AppointmentRecord sample(const char *date, const char *time, const char *kind, const char *reason,
                         const char *contact, const char *amount, const char *warning = "7",
                         const char *done = "No")
{
    using R = AppointmentRecord;
    R r = appointmentAt(QString::fromLatin1(date), QString::fromLatin1(time));
    r.setValue(R::Avviso, QString::fromLatin1(warning));
    r.setValue(R::Tipologia, QString::fromUtf8(kind));
    r.setValue(R::Causale, QString::fromUtf8(reason));
    r.setValue(R::Contatto, QString::fromUtf8(contact));
    r.setValue(R::Dettagli, QStringLiteral("Portare la documentazione richiesta"));
    r.setValue(R::Tel, QStringLiteral("051 234567"));
    r.setValue(R::Email, QStringLiteral("segreteria@example.it"));
    r.setValue(R::Cel, QStringLiteral("333 1234567"));
    r.setValue(R::Luogo, QStringLiteral("Via Rizzoli 8, Bologna"));
    r.setValue(R::Importo, QString::fromLatin1(amount));
    r.setValue(R::Ottemperata, QString::fromUtf8(done));
    return r;
}

ContactRecord contact(std::initializer_list<std::pair<ContactRecord::Field, const char *>> fields)
{
    ContactRecord c;
    for (const auto &[field, text] : fields)
        c.setValue(field, QString::fromUtf8(text));
    return c;
}

ContactRecord sampleContact()
{
    using C = ContactRecord;
    return contact({
        {C::Cliente, "Bianchi Anna"},
        {C::DataNasc, "14/05/1978"},
        {C::ComuneNasc, "Bologna"},
        {C::ProvNasc, "BO"},
        {C::Sesso, "F"},
        {C::Recapito, "333 1234567"},
        {C::IndirizzoRes, "Via dell'Indipendenza 12"},
        {C::ProvRes, "BO"},
        {C::ComuneRes, "Bologna"},
        {C::CapRes, "40121"},
        {C::Estremi, "Bonifico a 30 giorni"},
        {C::TelCasa, "051 234567"},
        {C::TelUff, "051 765432"},
        {C::TelCel, "333 1234567"},
        {C::Fax, "anna.bianchi@pec.it"},
        {C::Email, "anna.bianchi@example.it"},
        {C::CodFisc, "BNCNNA78E54A944D"},
        {C::Carta, "4111111111111111"},
        {C::ScadeCarta, "09/2028"},
        {C::PartitaIva, "01234560371"},
        {C::Iban, "IT60X0542811101000000123456"},
        {C::Documento, "Carta d'identità AX1234567"},
        {C::Occupazione, "Architetto"},
        {C::Civile, "Coniugata"},
        {C::Titoli, "Laurea in architettura"},
        {C::Prodotti, "Consulenza fiscale"},
        {C::Zona, "Centro"},
        {C::Questioni, "Attende il preventivo per il rinnovo"},
        {C::Ricontatta, "Sì"},
        {C::Note, "Preferisce essere chiamata al mattino"},
    });
}

// The first page of a printout as paper shows it, at 150 dots per inch.
void savePage(const Report::PreparedReport &report, const QString &name)
{
    constexpr double dpi = 150;
    const QRectF paper = report.page.fullRect(QPageLayout::Inch);
    QImage image(qRound(paper.width() * dpi), qRound(paper.height() * dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(report.page.paintRect(QPageLayout::Inch).topLeft() * dpi);
    Report::paintPage(painter, report.pages.front());
    painter.end();
    saveImage(image, name);
}

void writeSamples()
{
    for (const auto &r : {
             sample("10/12/2026", "09:30", "Visita", "Controllo annuale", "Studio Rossi", "80,00"),
             sample("15/12/2026", "16:00", "Appuntamento cliente", "Consegna documenti", "Bianchi Anna",
                    "150,00"),
             sample("02/11/2026", "11:15", "Riunione di lavoro", "Rinnovo contratto", "Verdi S.r.l.", "0,00"),
             sample("20/11/2026", "10:00", "Riunione di lavoro", "Presentazione del progetto", "Verdi S.r.l.",
                    "250,00", "3", "Sì"),
             sample("12/12/2026", "15:30", "Appuntamento cliente", "Firma del preventivo", "Neri Marco",
                    "0,00", "0"),
             sample("22/01/2027", "09:00", "Visita medica", "Controllo dentistico", "Studio Galli", "90,00",
                    "3"),
         }) {
        if (!AppointmentArchive().append(r))
            qWarning("cannot write the sample appointments");
    }
    using C = ContactRecord;
    for (const auto &c : {
             sampleContact(),
             contact({{C::Cliente, "Verdi S.r.l."},
                      {C::Recapito, "051 998877"},
                      {C::IndirizzoRes, "Via Emilia 210"},
                      {C::ProvRes, "BO"},
                      {C::ComuneRes, "San Lazzaro di Savena"},
                      {C::CapRes, "40068"},
                      {C::TelUff, "051 998877"},
                      {C::Email, "info@verdi.example.it"},
                      {C::CodFisc, "01234560371"},
                      {C::PartitaIva, "01234560371"},
                      {C::Occupazione, "Impresa edile"},
                      {C::Prodotti, "Contratto di manutenzione"},
                      {C::Zona, "Provincia"},
                      {C::Questioni, "Richiamare per il rinnovo del contratto"},
                      {C::Ricontatta, "Sì"},
                      {C::Note, "Referente: geom. Paolo Verdi"}}),
             contact({{C::Cliente, "Neri Marco"},
                      {C::Recapito, "347 5551234"},
                      {C::ComuneRes, "Bologna"},
                      {C::ProvRes, "BO"},
                      {C::TelCel, "347 5551234"},
                      {C::Email, "marco.neri@example.it"},
                      {C::Occupazione, "Commerciante"},
                      {C::Prodotti, "Dichiarazione dei redditi"},
                      {C::Zona, "Periferia"},
                      {C::Ricontatta, "No"}}),
         }) {
        if (!ContactArchive().append(c))
            qWarning("cannot write the sample contacts");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // ORVELLA_TOUR_DESKTOP_LOOK=1 shows the windows in the desktop's look instead of the program's: what a
    // desktop theme would do without it.
    const bool desktopLook = qEnvironmentVariableIntValue("ORVELLA_TOUR_DESKTOP_LOOK") == 1;
    TestEnv::programLook = !desktopLook;
    if (!desktopLook)
        prepareProgramLook();
    QApplication app(argc, argv);
    // A caret that does not blink: two runs of the tour then picture a field with the focus alike, however
    // long the machine took to get there.
    QApplication::setCursorFlashTime(0);
    // The boxes' buttons in Italian, as the program shows them.
    installItalianTranslations(app);
    if (argc < 2) {
        qWarning("usage: orvella_tour <folder>");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    TestEnv env;
    env.installInitialPassword();
    writeSamples();

    ProgramWindows windows;
    QWidget *current = nullptr;

    // Access.
    showPermanent(windows.frmPassword, current);
    save(windows.frmPassword, QStringLiteral("frmPassword"));
    captureBox(QStringLiteral("msgPasswordErrata"), [&] {
        typeText(control(windows.frmPassword, "txtPassword"), QStringLiteral("girasole"));
        click(control(windows.frmPassword, "cmdOK"));
    });
    showPermanent(windows.frmCambiaPassword, current);
    save(windows.frmCambiaPassword, QStringLiteral("frmCambiaPassword"));
    showPermanent(windows.frmAvvio, current);
    save(windows.frmAvvio, QStringLiteral("frmAvvio"));
    showModal<TfrmInfo>(windows.frmAvvio, QStringLiteral("frmInfo"));
    showModal<TfrmSplash>(windows.frmAvvio, QStringLiteral("frmSplash"));
    // The publishing settings of an office that uses Nextcloud.
    (void)ServerSettings::write(
        ProgramFolder::path(),
        {QStringLiteral("https://cloud.studiorossi.it/remote.php/dav/calendars/mario/personal/"),
         QStringLiteral("https://cloud.studiorossi.it/remote.php/dav/addressbooks/users/mario/contacts/"),
         QStringLiteral("mario")});
    inNextModal(QStringLiteral("frmPubblicazione"), [](QDialog *d) {
        control<QLabel>(d, "lblEsito")
            ->setText(QStringLiteral("Creati sul server: 12\nAggiornati: 3\nInvariati, non inviati: 240\n"
                                     "Non inviati: 0\nModificati sul server e lasciati com'erano: 0"));
    });
    click(control(windows.frmAvvio, "imgPubblica"));

    // The contact card, empty and then showing the first contact, and what it opens.
    TfrmClienti *contacts = windows.frmClienti;
    showPermanent(contacts, current);
    save(contacts, QStringLiteral("frmClienti"));
    click(control(contacts, "cmdPrimo"));
    save(contacts, QStringLiteral("frmClienti-scheda"));
    inNextModal(QStringLiteral("frmCodFisc"));
    click(control(contacts, "btnCodFisc"));
    inNextModal(QStringLiteral("frmPartitaIva"), [](QDialog *d) {
        captureBox(QStringLiteral("msgPartitaIvaValida"), [d] { click(control(d, "btnControlla")); });
    });
    click(control(contacts, "btnPartitaIva"));
    inNextModal(QStringLiteral("frmCarta"));
    click(control(contacts, "btnCarta"));
    inNextModal(QStringLiteral("frmIban"));
    click(control(contacts, "btnIban"));
    showModal<TfrmAllegaCartella>(
        contacts, QStringLiteral("frmAllegaCartella"), Tag::Clienti, [](TfrmAllegaCartella *files) {
            files->setAttachments({QStringLiteral("contratto_2026.pdf"),
                                   QStringLiteral("Contratto di consulenza"),
                                   QStringLiteral("planimetria.png"),
                                   QStringLiteral("Planimetria del secondo piano"), QString(), QString()});
        });
    inNextModal(QStringLiteral("frmRicontatta"));
    click(control(contacts, "cmdRicontatta"));
    inNextModal(QStringLiteral("frmTrovaClienti-risultati"), [](QDialog *d) {
        save(d, QStringLiteral("frmTrovaClienti"));
        click(control(d, "btnCerca"));
    });
    click(control(contacts, "cmdTrova"));
    inNextModal(QStringLiteral("frmExpClienti"));
    click(control(contacts, "cmdEsporta"));

    // The agenda, with imminent appointments, and its exports.
    TfrmAgenda *agenda = windows.frmAgenda;
    showPermanent(agenda, current);
    save(agenda, QStringLiteral("frmAgenda"));
    inNextModal(QStringLiteral("frmExpImminenti"), [](QDialog *d) {
        captureBox(QStringLiteral("msgEsportazione"), [d] { click(control(d, "cmdEsporta")); });
    });
    click(control(agenda, "btnExcel"));
    inNextModal(QStringLiteral("frmExpGiornaliere"));
    click(control(agenda, "btnGiorno"));
    inNextModal(QStringLiteral("frmExpMensili"));
    click(control(agenda, "btnMese"));

    // The appointment card, reached from the agenda, and what it opens.
    TfrmArchivio_Scadenze *card = windows.frmArchivio_Scadenze;
    click(control(agenda, "btnArchivio"));
    current = card;
    QTest::qWait(20);
    save(card, QStringLiteral("frmArchivio_Scadenze"));
    captureBox(QStringLiteral("msgDataMancante"),
               [card] { click(control<PictureButton>(card, "cmdSalva")); });
    click(control<PictureButton>(card, "cmdAvanti"));
    click(control<PictureButton>(card, "cmdAvanti"));
    save(card, QStringLiteral("frmArchivio_Scadenze-scheda"));
    inNextModal(QStringLiteral("frmGuida"));
    click(control(card, "cmdGuida"));
    inNextModal(QStringLiteral("frmConfermati"));
    click(control(card, "cmdDaAssolvere"));
    inNextModal(QStringLiteral("frmScaduti"));
    click(control(card, "cmdScaduti"));
    inNextModal(QStringLiteral("frmAssolti"));
    click(control(card, "cmdAssolti"));
    inNextModal(QStringLiteral("frmTrovaScadenze-risultati"), [](QDialog *d) {
        typeText(control(d, "txtTipologia"), QStringLiteral("riunione"));
        save(d, QStringLiteral("frmTrovaScadenze"));
        click(control(d, "btnCerca"));
    });
    click(control<PictureButton>(card, "cmdTrova"));
    inNextModal(QStringLiteral("frmStartup"));
    click(control<PictureButton>(card, "cmdAnteprima"));
    inNextModal(QStringLiteral("frmStampaScadenza"));
    click(control<PictureButton>(card, "cmdStampa"));
    // The whole-archive export, and the look over a calendar about to be imported from it.
    inNextModal(QStringLiteral("frmExpScadenzario"), [](QDialog *d) {
        const QString calendar = ProgramFolder::file(QStringLiteral("Studio.ics"));
        QFile file(calendar);
        if (file.open(QIODevice::WriteOnly))
            file.write(
                "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Studio//IT\r\n"
                "BEGIN:VEVENT\r\nUID:1@studio\r\nDTSTART:20261215T090000Z\r\nSUMMARY:Assemblea "
                "condominiale\r\n"
                "CATEGORIES:Riunione\r\nLOCATION:Via Verdi 3\r\nEND:VEVENT\r\n"
                "BEGIN:VEVENT\r\nUID:2@studio\r\nDTSTART;VALUE=DATE:20261224\r\nSUMMARY:Chiusura uffici\r\n"
                "RRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
                "BEGIN:VEVENT\r\nUID:3@studio\r\nDTSTART;TZID=Europe/Rome:20261210T093000\r\n"
                "SUMMARY:Controllo annuale\r\nEND:VEVENT\r\n"
                "BEGIN:VEVENT\r\nUID:4@studio\r\nSUMMARY:Senza data\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        file.close();
        Services::hooks()->fileNames.push_back(calendar);
        inNextModal(QStringLiteral("frmAnteprima"));
        click(control(d, "cmdImportaCalendario"));
    });
    click(control(card, "cmdEsporta"));

    // A recurring appointment: Duplica, a new date from the calendar, Salva.
    captureBox(QStringLiteral("msgDuplica"), [card] { click(control<PictureButton>(card, "cmdDuplica")); });
    inNextModal(QStringLiteral("frmCalendario"));
    click(control<PictureButton>(card, "impData"));
    Services::hooks()->modalActions.push_back([](QDialog *d) { click(control(d, "btnImportaData")); });
    click(control<PictureButton>(card, "impData"));
    control<QComboBox>(card, "txtOreApp")->setCurrentIndex(16);
    captureBox(QStringLiteral("msgSchedaInserita"),
               [card] { click(control<PictureButton>(card, "cmdSalva")); });

    // What the user sees when the archive cannot be used: a folder in its place, then another copy of
    // the program holding it.
    const QString archive = ProgramFolder::file(QStringLiteral("Archivio_Appuntamenti.pro"));
    const QString aside = archive + QStringLiteral(".tour");
    if (QFile::rename(archive, aside) && QDir().mkdir(archive)) {
        captureBox(QStringLiteral("msgArchivioErrore"),
                   [card] { click(control<PictureButton>(card, "cmdPrimo")); });
        QDir().rmdir(archive);
    }
    QFile::rename(aside, archive);
    {
        RecordFile holder;
        if (holder.openOrCreate(archive, AppointmentRecord::Size).ok() &&
            holder.lock(RecordFile::LockMode::Exclusive).ok()) {
            RecordLocking::setTimeoutForTests(std::chrono::milliseconds(100));
            captureBox(QStringLiteral("msgArchivioOccupato"),
                       [card] { click(control<PictureButton>(card, "cmdPrimo")); });
            RecordLocking::setTimeoutForTests(RecordFile::DefaultLockTimeout);
        }
    }

    // The interval summary: the whole year asked for, and its list.
    TfrmMenuRiepCosti *summaries = windows.frmMenuRiepCosti;
    showPermanent(summaries, current);
    control<QComboBox>(summaries, "txtGiornoInizio")->setCurrentIndex(0);
    control<QComboBox>(summaries, "txtMeseInizio")->setCurrentIndex(0);
    control<QComboBox>(summaries, "txtGiornoFine")->setCurrentIndex(30);
    control<QComboBox>(summaries, "txtMeseFine")->setCurrentIndex(11);
    save(summaries, QStringLiteral("frmMenuRiepCosti"));
    inNextModal(QStringLiteral("frmRiepCosti"));
    click(control<QPushButton>(summaries, "btnVisualizza"));

    // The progress dialog of a long archive action, as over the agenda.
    LongActions::setProgressDelayForTests(std::chrono::milliseconds(0));
    switchWindow(current, agenda);
    current = agenda;
    {
        BusyProgress busy(agenda);
        busy.scanned(400, 1000);
        if (auto *dialog = agenda->findChild<QProgressDialog *>())
            save(dialog, QStringLiteral("dlgAttesa"));
    }

    // The two printed sheets.
    const QDateTime printed(QDate(2026, 12, 12), QTime(10, 0));
    AppointmentRecord appointment =
        sample("15/12/2026", "16:00", "Appuntamento cliente", "Consegna documenti", "Bianchi Anna", "150,00");
    appointment.setValue(AppointmentRecord::Note, QStringLiteral("Portare le planimetrie aggiornate"));
    savePage(AppointmentSheet::prepared(appointment, printed), QStringLiteral("sheet-appuntamento"));
    savePage(ContactSheet::prepared(sampleContact(), ContactSheet::Output::Paper, printed),
             QStringLiteral("sheet-contatto"));

    env.hooks.answers.clear();
    for (const QString &problem : env.unexpected())
        qWarning("%s", qPrintable(problem));
    current->hide();

    int missing = 0;
    for (const char *name : Tour::kPictures) {
        if (!g_written.contains(QLatin1String(name))) {
            qWarning("no picture of %s", name);
            ++missing;
        }
    }
    return missing == 0 ? 0 : 1;
}
