#include "app/programwindows.h"

#include "agenda/TfrmAgenda.h"
#include "agenda/TfrmAssolti.h"
#include "agenda/TfrmConfermati.h"
#include "agenda/TfrmExpGiornaliere.h"
#include "agenda/TfrmExpImminenti.h"
#include "agenda/TfrmExpMensili.h"
#include "agenda/TfrmExpScadenzario.h"
#include "agenda/TfrmScaduti.h"
#include "agenda/TfrmTrovaScadenze.h"
#include "app/TfrmAvvio.h"
#include "app/TfrmCambiaPassword.h"
#include "app/TfrmGuida.h"
#include "app/TfrmInfo.h"
#include "app/TfrmPassword.h"
#include "app/TfrmSplash.h"
#include "appointments/TfrmArchivio_Scadenze.h"
#include "appointments/TfrmCalendario.h"
#include "appointments/TfrmStampaScadenza.h"
#include "appointments/TfrmStartup.h"
#include "checks/TfrmCarta.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "contacts/TfrmAllegaCartella.h"
#include "contacts/TfrmClienti.h"
#include "contacts/TfrmExpClienti.h"
#include "contacts/TfrmRicontatta.h"
#include "contacts/TfrmTrovaClienti.h"
#include "summaries/TfrmMenuRiepCosti.h"
#include "summaries/TfrmRiepCosti.h"

namespace {
ProgramWindows *g_instance = nullptr;
}

template <class Form> Form *ProgramWindows::create()
{
    auto *form = new Form();
    m_all.append(form);
    return form;
}

ProgramWindows::ProgramWindows()
{
    Q_ASSERT(!g_instance);
    g_instance = this;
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
}

ProgramWindows::~ProgramWindows()
{
    for (auto it = m_all.rbegin(); it != m_all.rend(); ++it)
        delete *it;
    g_instance = nullptr;
}

ProgramWindows *ProgramWindows::instance()
{
    return g_instance;
}

void ProgramWindows::start()
{
    switchWindow(nullptr, frmPassword);
}
