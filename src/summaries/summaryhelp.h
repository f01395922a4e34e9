#pragma once

#include "base/helptext.h"

#include <QString>
#include <QStringList>

// The help of the interval summaries: a title and four paragraphs separated by an empty line.
namespace SummaryHelp {

inline const QString kTitle = QStringLiteral("Applicazione Riepiloghi appuntamenti.");

inline QString text()
{
    const QStringList paragraphs = {
        QStringLiteral(
            "Il riepilogo elenca gli appuntamenti di un qualsiasi intervallo di giorni dell'anno solare "
            "scelto, eventualmente soltanto quelli di un contatto e/o di una causale."),
        QStringLiteral(
            "Per ottenerlo, indicare nella schermata dei riepiloghi il nome del contatto e/o la causale "
            "dell'appuntamento, scegliere dagli elenchi a cascata il giorno e il mese di inizio e di fine "
            "dell'intervallo e premere \"Visualizza riepilogo\". Il nome del contatto può anche essere "
            "importato dall'archivio anagrafico."),
        QStringLiteral(
            "Per ogni appuntamento il riepilogo riporta, in ordine di data e ora, la causale, la data e "
            "l'ora, il nome del contatto con il suo numero di cellulare e l'importo in euro; in fondo "
            "all'elenco compare il totale degli importi."),
        QStringLiteral(
            "Lasciando in bianco i campi di ricerca si ottengono tutti i contatti e tutte le causali "
            "dell'intervallo. Il riepilogo può essere stampato con il pulsante \"Stampa riepilogo\"."),
    };
    return HelpText::join(paragraphs);
}

} // namespace SummaryHelp
