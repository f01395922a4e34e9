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
#include "appointments/TfrmArchivio_Scadenze.h"
#include "appointments/TfrmCalendario.h"
#include "appointments/TfrmStampaScadenza.h"
#include "appointments/TfrmStartup.h"
#include "appointments/appointmentarchive.h"
#include "checks/TfrmCarta.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "contacts/TfrmAllegaCartella.h"
#include "contacts/TfrmClienti.h"
#include "contacts/TfrmExpClienti.h"
#include "contacts/TfrmRicontatta.h"
#include "contacts/TfrmTrovaClienti.h"
#include "shell/TfrmAvvio.h"
#include "shell/programwindows.h"
#include "summaries/TfrmMenuRiepCosti.h"
#include "summaries/TfrmRiepCosti.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QTest>

namespace {

QString g_folder;

void save(QWidget *window)
{
    QApplication::processEvents();
    const QString file = QDir(g_folder).filePath(window->objectName() + QStringLiteral(".png"));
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
    showModal<TfrmAllegaCartella>(contacts);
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
    env.hooks.answers.clear();
    for (const QString &problem : env.unexpected())
        qWarning("%s", qPrintable(problem));
    current->hide();
    return 0;
}
