#pragma once

#include <QList>
#include <QWidget>

class TfrmPassword;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmClienti;
class TfrmAgenda;
class TfrmArchivio_Scadenze;
class TfrmMenuRiepCosti;
class DesktopReminders;
class BackgroundPublishing;

// Every window of the program, created at start in a fixed order with the password window first, and
// the one place that knows where the user goes from each permanent window: the windows announce what
// happened (signals) and the connections made here switch between them. The permanent windows live
// until the end; the instances of the modal windows created here are never shown (each use of a modal
// window creates its own).
class ProgramWindows
{
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // The windows in the order they were created.
    const QList<QWidget *> &all() const { return m_all; }

    TfrmPassword *frmPassword = nullptr;
    TfrmAvvio *frmAvvio = nullptr;
    TfrmCambiaPassword *frmCambiaPassword = nullptr;
    TfrmClienti *frmClienti = nullptr;
    TfrmAgenda *frmAgenda = nullptr;
    TfrmArchivio_Scadenze *frmArchivio_Scadenze = nullptr;
    TfrmMenuRiepCosti *frmMenuRiepCosti = nullptr;
    // The reminders outside the agenda, started once the user is in.
    DesktopReminders *reminders = nullptr;
    // Publishing to a server after each save, when the folder is set up for it.
    BackgroundPublishing *publishing = nullptr;

    // Shows the first window: the password request.
    void start();

private:
    template <class Form> Form *create();
    void connectFlow();
    void showAgenda();
    QList<QWidget *> m_all;
};
