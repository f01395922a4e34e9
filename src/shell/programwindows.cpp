/*
 * Creates every window of the program and connects the signals that move the user between them.
 * Each window is kept in m_all in creation order. The reminders start only once the password is
 * accepted. Their requests for the agenda go through showAgenda(), which gives way to any open
 * modal window. The destructor removes the reminders and publishing before the windows, and the
 * windows in reverse order of creation.
 */
#include "shell/programwindows.h"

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
#include "appointments/TfrmArchivio_Scadenze.h"
#include "appointments/TfrmCalendario.h"
#include "appointments/TfrmStampaScadenza.h"
#include "appointments/TfrmStartup.h"
#include "base/storageprogress.h"
#include "checks/TfrmCarta.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "contacts/TfrmAllegaCartella.h"
#include "contacts/TfrmClienti.h"
#include "contacts/TfrmExpClienti.h"
#include "contacts/TfrmRicontatta.h"
#include "contacts/TfrmTrovaClienti.h"
#include "publishing/TfrmPubblicazione.h"
#include "publishing/backgroundpublishing.h"
#include "shell/desktopreminders.h"
#include "storage/recordfile.h"
#include "summaries/TfrmMenuRiepCosti.h"
#include "summaries/TfrmRiepCosti.h"
#include "toolkit/TfrmGuida.h"
#include "toolkit/archivewrites.h"
#include "toolkit/busyprogress.h"

#include <QApplication>

// Adds the window to m_all, whose order is the one all() reports and the one the destructor
// reverses.
template <class Form> Form *ProgramWindows::create()
{
    auto *form = new Form();
    m_all.append(form);
    return form;
}

ProgramWindows::ProgramWindows()
{
    // The password window is created first, so it is the first entry of all() and the last window
    // deleted.
    frmPassword = create<TfrmPassword>();
    frmAvvio = create<TfrmAvvio>();
    frmCambiaPassword = create<TfrmCambiaPassword>();
    create<TfrmGuida>();
    create<TfrmInfo>();
    create<TfrmSplash>();
    create<TfrmCodFisc>();
    create<TfrmPartitaIva>();
    create<TfrmIban>();
    create<TfrmCarta>();
    frmClienti = create<TfrmClienti>();
    create<TfrmAllegaCartella>();
    create<TfrmRicontatta>();
    create<TfrmTrovaClienti>();
    create<TfrmExpClienti>();
    frmAgenda = create<TfrmAgenda>();
    create<TfrmExpImminenti>();
    create<TfrmExpGiornaliere>();
    create<TfrmExpMensili>();
    frmArchivio_Scadenze = create<TfrmArchivio_Scadenze>();
    create<TfrmCalendario>();
    create<TfrmExpScadenzario>();
    create<TfrmConfermati>();
    create<TfrmScaduti>();
    create<TfrmAssolti>();
    create<TfrmTrovaScadenze>();
    create<TfrmStampaScadenza>();
    create<TfrmStartup>();
    frmMenuRiepCosti = create<TfrmMenuRiepCosti>();
    create<TfrmRiepCosti>();
    // Both are deleted explicitly in the destructor, before any window.
    reminders = new DesktopReminders;
    publishing = new BackgroundPublishing;
    connectFlow();
    // Told on the thread of the archive action, in the middle of it: the box comes once the action is over.
    RecordLocking::setUnsupportedHandler([](const QString &) { queueArchiveNotice(lockUnsupportedText()); });
}

void ProgramWindows::connectFlow()
{
    // Each connection uses the sending window as its context, so it ends with that window.
    // Reminders start here and not in start(), so no check runs before the user is in.
    QObject::connect(frmPassword, &TfrmPassword::accessGranted, frmPassword, [this] {
        switchWindow(frmPassword, frmAvvio);
        reminders->start();
    });
    QObject::connect(reminders, &DesktopReminders::agendaRequested, reminders, [this] { showAgenda(); });
    QObject::connect(frmPassword, &TfrmPassword::changePasswordRequested, frmPassword,
                     [this] { switchWindow(frmPassword, frmCambiaPassword); });
    // Leaving the change of password returns to the password request, and reset() is called on
    // that window once it is shown again.
    QObject::connect(frmCambiaPassword, &PermanentForm::closed, frmCambiaPassword, [this] {
        switchWindow(frmCambiaPassword, frmPassword);
        frmPassword->reset();
    });
    QObject::connect(frmAvvio, &TfrmAvvio::contactsRequested, frmAvvio,
                     [this] { switchWindow(frmAvvio, frmClienti); });
    QObject::connect(frmAvvio, &TfrmAvvio::agendaRequested, frmAvvio,
                     [this] { switchWindow(frmAvvio, frmAgenda); });
    QObject::connect(frmAvvio, &TfrmAvvio::summariesRequested, frmAvvio,
                     [this] { switchWindow(frmAvvio, frmMenuRiepCosti); });
    QObject::connect(frmAvvio, &TfrmAvvio::publishingRequested, frmAvvio, [this] {
        // The publishing window lives on the stack only while it runs modally; each request builds
        // a new one around the shared publishing object.
        TfrmPubblicazione window(frmAvvio, publishing);
        Services::execModal(&window);
    });
    // Publishing is the context, so once the destructor deletes it, a save no longer reaches
    // afterSave().
    QObject::connect(ArchiveWrites::instance(), &ArchiveWrites::written, publishing,
                     [this](QWidget *window) { publishing->afterSave(window); });
    QObject::connect(frmAgenda, &TfrmAgenda::archiveRequested, frmAgenda,
                     [this] { switchWindow(frmAgenda, frmArchivio_Scadenze); });
    // Closing a work window takes the user back to the launcher.
    for (PermanentForm *work : std::initializer_list<PermanentForm *>{
             frmClienti, frmAgenda, frmArchivio_Scadenze, frmMenuRiepCosti}) {
        // work is captured by value, so each lambda switches away from its own window.
        QObject::connect(work, &PermanentForm::closed, work, [this, work] { switchWindow(work, frmAvvio); });
    }
}

ProgramWindows::~ProgramWindows()
{
    // Reminders and publishing go first, which ends the connections made with them before the
    // windows their lambdas name are destroyed. The handler is cleared so no archive notice is
    // queued during teardown.
    delete reminders;
    delete publishing;
    RecordLocking::setUnsupportedHandler({});
    for (auto it = m_all.rbegin(); it != m_all.rend(); ++it)
        delete *it;
}

// From a notification or the tray icon: the agenda in place of the window shown, unless a modal window is
// open, which keeps the user until it is closed.
void ProgramWindows::showAgenda()
{
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    QWidget *shown = nullptr;
    // Only permanent forms count, and the last visible one in creation order wins. For example,
    // with the launcher and the agenda both visible, the agenda is taken because it was created
    // later.
    for (QWidget *window : std::as_const(m_all))
        if (window->isVisible() && qobject_cast<PermanentForm *>(window))
            shown = window;
    // This also covers the case where no permanent window is visible.
    if (shown == frmPassword || shown == frmCambiaPassword || !shown)
        return; // not yet in
    switchWindow(shown, frmAgenda);
    frmAgenda->raise();
}

void ProgramWindows::start()
{
    // The connections from connectFlow() are already in place when the password window appears.
    switchWindow(nullptr, frmPassword);
}
