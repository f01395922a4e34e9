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

// Every window of the program, created at start in a fixed order with the password window first.
// The permanent windows live until the end; the instances of the modal windows created here are
// never shown (each use of a modal window creates its own).
class ProgramWindows
{
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    static ProgramWindows *instance();

    // The windows in the order they were created.
    const QList<QWidget *> &all() const { return m_all; }

    TfrmPassword *frmPassword = nullptr;
    TfrmAvvio *frmAvvio = nullptr;
    TfrmCambiaPassword *frmCambiaPassword = nullptr;
    TfrmClienti *frmClienti = nullptr;
    TfrmAgenda *frmAgenda = nullptr;
    TfrmArchivio_Scadenze *frmArchivio_Scadenze = nullptr;
    TfrmMenuRiepCosti *frmMenuRiepCosti = nullptr;

    // Shows the first window: the password request.
    void start();

private:
    template <class Form> Form *create();
    QList<QWidget *> m_all;
};

// The permanent windows, as every window reaches them.
inline ProgramWindows *windows()
{
    return ProgramWindows::instance();
}
