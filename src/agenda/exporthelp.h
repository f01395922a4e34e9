#pragma once

#include "base/helptext.h"

#include <QString>
#include <QStringList>

// The help of the appointment export windows: the three sorted grids share one text, the whole-archive
// grid has its own. Paragraphs are separated by an empty line.
namespace ExportHelp {

inline const QString kAppointmentsTitle = QStringLiteral("Visualizzazione appuntamenti.");

inline QString appointmentsText()
{
    const QStringList paragraphs = {
        QStringLiteral(
            "Gli appuntamenti imminenti compaiono da soli nell'agenda e il pulsante Esporta in Excel li "
            "mostra in una griglia che si può esportare nel foglio di calcolo. Quando un appuntamento è "
            "stato rispettato occorre spuntare Impegno assolto nella sua scheda e salvarla: l'appuntamento "
            "esce allora dall'elenco degli imminenti."),
        QStringLiteral(
            "L'elenco degli appuntamenti imminenti tiene conto dei giorni di preavviso di ciascun "
            "appuntamento: può quindi mostrare appuntamenti ancora lontani per i quali si è chiesto un "
            "avviso anticipato."),
        QStringLiteral("I due pulsanti sotto il calendario richiamano gli appuntamenti del giorno o del mese "
                       "selezionato."),
        QStringLiteral(
            "Nella griglia gli appuntamenti sono in ordine di data e ora, qualunque sia l'ordine in "
            "cui sono stati registrati."),
        QStringLiteral("Per esportare l'elenco basta fare clic sull'icona del foglio di calcolo e salvare il "
                       "file XLS che viene prodotto all'istante."),
    };
    return HelpText::join(paragraphs);
}

inline const QString kArchiveTitle = QStringLiteral("Esportazione archivio appuntamenti in Microsoft Excel.");

inline QString archiveText()
{
    const QStringList paragraphs = {
        QStringLiteral(
            "Il pulsante di esportazione scrive tutte le schede degli appuntamenti in archivio in un "
            "foglio di lavoro che può essere aperto da qualsiasi programma in grado di leggere i "
            "file XLS."),
        QStringLiteral(
            "Dopo l'apertura della finestra con la griglia, un clic sull'icona del foglio di calcolo "
            "produce all'istante un file XLS con tutte le schede, che si apre subito rispondendo sì "
            "alla domanda successiva."),
        QStringLiteral("A quel punto basta salvare il file su disco con un nome qualsiasi."),
    };
    return HelpText::join(paragraphs);
}

} // namespace ExportHelp
