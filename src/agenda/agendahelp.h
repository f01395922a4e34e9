#pragma once

#include "base/helptext.h"

#include <QString>
#include <QStringList>

// The help of the agenda: a title and six paragraphs separated by an empty line.
namespace AgendaHelp {

inline const QString kTitle = QStringLiteral("Applicazione Agenda impegni.");

inline QString text()
{
    const QStringList paragraphs = {
        QStringLiteral(
            "L'agenda impegni permette di tenere sotto controllo qualsiasi impegno prefissato e di essere "
            "avvisati quando se ne avvicina la data. Ogni appuntamento ha una tipologia (ad esempio "
            "riunione di lavoro, appuntamento con un cliente, visita medica, serata con gli amici), una "
            "causale ed eventualmente un contatto: lo strumento è adatto sia ai professionisti sia all'uso "
            "quotidiano."),
        QStringLiteral(
            "La schermata dell'agenda informa sugli appuntamenti imminenti e mostra gli appuntamenti di un "
            "giorno o di un mese. I dati si modificano soltanto nell'archivio appuntamenti, che si apre con "
            "il pulsante apposito."),
        QStringLiteral(
            "All'apertura un messaggio e un breve allarme sonoro indicano se ci sono appuntamenti "
            "imminenti. L'elenco può essere stampato o esportato: l'elenco ne riporta un riepilogo, "
            "mentre la griglia che si apre con \"Esporta in Excel\" mostra tutti i dettagli."),
        QStringLiteral(
            "L'agenda è di sola consultazione. Il calendario permette di scegliere un giorno o un mese di "
            "qualsiasi anno e i due pulsanti sotto di esso mostrano gli appuntamenti di quel giorno o di "
            "quel mese."),
        QStringLiteral(
            "L'elenco degli appuntamenti imminenti tiene conto dei giorni di preavviso di ciascun "
            "appuntamento: può quindi mostrare appuntamenti ancora lontani per i quali si è chiesto un "
            "avviso anticipato."),
        QStringLiteral(
            "Nella griglia esportabile gli appuntamenti sono in ordine di data e ora, qualunque sia "
            "l'ordine in cui sono stati registrati."),
    };
    return HelpText::join(paragraphs);
}

} // namespace AgendaHelp
