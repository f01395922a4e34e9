// A picture of every window of the program, for checking the look by eye and for the manual:
//   orvella_tour <folder>
// writes <objectName>.png for each window, shown offscreen in a fresh program folder with a few
// appointments and a fixed today.
#include "agenda/TfrmAgenda.h"
#include "agenda/TfrmAssolti.h"
#include "agenda/TfrmConfermati.h"
#include "agenda/TfrmExpGiornaliere.h"
#include "agenda/TfrmExpImminenti.h"
#include "agenda/TfrmExpMensili.h"
#include "agenda/TfrmExpScadenzario.h"
#include "agenda/TfrmScaduti.h"
#include "agenda/TfrmTrovaScadenze.h"
#include "app/TfrmCambiaPassword.h"
#include "app/TfrmGuida.h"
#include "app/TfrmInfo.h"
#include "app/TfrmPassword.h"
#include "app/TfrmSplash.h"
#include "app/busyprogress.h"
#include "app/testing.h"
#include "app/widgets.h"
#include "appointments/TfrmArchivio_Scadenze.h"
#include "appointments/TfrmCalendario.h"
#include "appointments/TfrmStampaScadenza.h"
#include "appointments/TfrmStartup.h"
#include "appointments/appointmentarchive.h"
#include "appointments/appointmentsheet.h"
#include "checks/TfrmCarta.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "contacts/TfrmAllegaCartella.h"
#include "contacts/TfrmClienti.h"
#include "contacts/TfrmExpClienti.h"
#include "contacts/TfrmRicontatta.h"
#include "contacts/TfrmTrovaClienti.h"
#include "contacts/contactarchive.h"
#include "contacts/contactsheet.h"
#include "printing/reportrender.h"
#include "shell/TfrmAvvio.h"
#include "shell/programwindows.h"
#include "summaries/TfrmMenuRiepCosti.h"
#include "summaries/TfrmRiepCosti.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QProgressDialog>
#include <QTest>

namespace {

QString g_folder;

void save(QWidget *window, const QString &suffix = QString())
{
    QApplication::processEvents();
    const QString file = QDir(g_folder).filePath(window->objectName() + suffix + QStringLiteral(".png"));
    if (!window->grab().save(file))
        qWarning("cannot write %s", qPrintable(file));
}

void showPermanent(PermanentForm *form, QWidget *&current)
{
    switchWindow(current, form);
    QTest::qWait(50);
    save(form);
    current = form;
}

template <class Form>
void showModal(QWidget *opener, const QString &tag = QString(),
               const std::function<void(Form *)> &prepare = {})
{
    Services::hooks()->modalActions.push_back([](QDialog *d) {
        QTest::qWait(50);
        save(d);
        d->reject();
    });
    openModal<Form>(opener, tag, prepare);
}

AppointmentRecord sample(const char *date, const char *time, const char *reason, const char *contact)
{
    using R = AppointmentRecord;
    R r;
    r.setValue(R::Data, QString::fromLatin1(date));
    r.setValue(R::Ore, QString::fromLatin1(time).left(2));
    r.setValue(R::Minuti, QString::fromLatin1(time).mid(3));
    r.setValue(R::Ora, QString::fromLatin1(time));
    r.setValue(R::Avviso, QStringLiteral("7"));
    r.setValue(R::Tipologia, QStringLiteral("Visita"));
    r.setValue(R::Causale, QString::fromLatin1(reason));
    r.setValue(R::Contatto, QString::fromLatin1(contact));
    r.setValue(R::Cel, QStringLiteral("333 1234567"));
    r.setValue(R::Importo, QStringLiteral("80,00"));
    r.setValue(R::Ottemperata, QStringLiteral("No"));
    return r;
}

ContactRecord sampleContact()
{
    using C = ContactRecord;
    C c;
    const std::pair<C::Field, const char *> fields[] = {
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
        {C::TelCel, "333 1234567"},
        {C::Fax, "anna.bianchi@pec.it"},
        {C::Email, "anna.bianchi@example.it"},
        {C::CodFisc, "BNCNNA78E54A944X"},
        {C::PartitaIva, "01234567890"},
        {C::Iban, "IT60X0542811101000000123456"},
        {C::Documento, "Carta d'identità AX1234567"},
        {C::Occupazione, "Architetto"},
        {C::Civile, "Coniugata"},
        {C::Prodotti, "Consulenza fiscale"},
        {C::Zona, "Centro"},
        {C::Questioni, "Attende il preventivo per il rinnovo"},
        {C::Ricontatta, "Sì"},
        {C::Note, "Preferisce essere chiamata al mattino"},
    };
    for (const auto &[field, text] : fields)
        c.setValue(field, QString::fromUtf8(text));
    return c;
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
    if (!image.save(QDir(g_folder).filePath(name + QStringLiteral(".png"))))
        qWarning("cannot write %s", qPrintable(name));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: orvella_tour <folder>");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    TestEnv env;
    env.installInitialPassword();
    for (const auto &r : {sample("10/12/2026", "09:30", "Controllo annuale", "Studio Rossi"),
                          sample("15/12/2026", "16:00", "Consegna documenti", "Bianchi Anna"),
                          sample("02/11/2026", "11:15", "Rinnovo contratto", "Verdi S.r.l.")}) {
        if (!AppointmentArchive::append(r))
            qWarning("cannot write the sample archive");
    }

    if (!ContactArchive::append(sampleContact()))
        qWarning("cannot write the sample contact archive");

    ProgramWindows windows;
    QWidget *current = nullptr;
    for (PermanentForm *form :
         {static_cast<PermanentForm *>(windows.frmPassword),
          static_cast<PermanentForm *>(windows.frmCambiaPassword),
          static_cast<PermanentForm *>(windows.frmAvvio), static_cast<PermanentForm *>(windows.frmClienti),
          static_cast<PermanentForm *>(windows.frmAgenda),
          static_cast<PermanentForm *>(windows.frmArchivio_Scadenze),
          static_cast<PermanentForm *>(windows.frmMenuRiepCosti)})
        showPermanent(form, current);

    QWidget *card = windows.frmArchivio_Scadenze;
    showModal<TfrmCalendario>(card, QStringLiteral("data"));
    showModal<TfrmConfermati>(card);
    showModal<TfrmScaduti>(card);
    showModal<TfrmAssolti>(card);
    showModal<TfrmTrovaScadenze>(card, QStringLiteral("scadenze"));
    showModal<TfrmCodFisc>(card);
    showModal<TfrmPartitaIva>(card);
    showModal<TfrmCarta>(card);
    showModal<TfrmIban>(card);
    showModal<TfrmInfo>(windows.frmAvvio);
    showModal<TfrmSplash>(windows.frmAvvio);
    QWidget *contacts = windows.frmClienti;
    showModal<TfrmAllegaCartella>(contacts, QStringLiteral("clienti"), [](TfrmAllegaCartella *files) {
        files->setAttachments({QStringLiteral("contratto_2026.pdf"),
                               QStringLiteral("Contratto di consulenza"), QStringLiteral("planimetria.png"),
                               QStringLiteral("Planimetria del secondo piano"), QString(), QString()});
    });
    showModal<TfrmExpClienti>(contacts);
    showModal<TfrmRicontatta>(contacts);
    showModal<TfrmTrovaClienti>(contacts, QStringLiteral("clienti"));
    QWidget *agenda = windows.frmAgenda;
    showModal<TfrmExpImminenti>(agenda);
    showModal<TfrmExpGiornaliere>(agenda);
    showModal<TfrmExpMensili>(agenda);
    showModal<TfrmExpScadenzario>(card);
    showModal<TfrmStampaScadenza>(card);
    showModal<TfrmStartup>(card);
    showModal<TfrmRiepCosti>(windows.frmMenuRiepCosti, QString(), [](TfrmRiepCosti *list) {
        list->setRequest({QString(), QString(), QDate(2026, 11, 1), QDate(2026, 12, 31)});
    });

    // The contact card showing a contact.
    switchWindow(current, windows.frmClienti);
    current = windows.frmClienti;
    QTest::mouseClick(windows.frmClienti->cmdPrimo, Qt::LeftButton);
    save(windows.frmClienti, QStringLiteral("-scheda"));

    // The progress dialog of a long archive action, as over the agenda.
    LongActions::setProgressDelayForTests(std::chrono::milliseconds(0));
    switchWindow(current, windows.frmAgenda);
    current = windows.frmAgenda;
    {
        BusyProgress busy(windows.frmAgenda);
        busy.scanned(400, 1000);
        if (auto *dialog = windows.frmAgenda->findChild<QProgressDialog *>())
            save(dialog);
    }
    // The two printed sheets.
    const QDateTime printed(QDate(2026, 12, 12), QTime(10, 0));
    AppointmentRecord appointment = sample("15/12/2026", "16:00", "Consegna documenti", "Bianchi Anna");
    appointment.setValue(AppointmentRecord::Note, QStringLiteral("Portare le planimetrie aggiornate"));
    savePage(AppointmentSheet::prepared(appointment, printed), QStringLiteral("sheet-appuntamento"));
    savePage(ContactSheet::prepared(sampleContact(), ContactSheet::Output::Paper, printed),
             QStringLiteral("sheet-contatto"));

    env.hooks.answers.clear();
    for (const QString &problem : env.unexpected())
        qWarning("%s", qPrintable(problem));
    current->hide();
    return 0;
}
