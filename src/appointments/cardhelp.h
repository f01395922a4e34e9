#pragma once

#include "base/helptext.h"

#include <QString>
#include <QStringList>

// The help of the appointment card: a title and paragraphs separated by an empty line.
namespace CardHelp {

inline const QString kTitle = QStringLiteral("Applicazione Archivio appuntamenti.");

inline QString text()
{
    const QStringList paragraphs = {
        QStringLiteral(
            "L'archivio appuntamenti serve a registrare nuovi appuntamenti o a modificare quelli già "
            "inseriti. Dopo la registrazione, all'apertura dell'agenda il programma avvisa quando si "
            "avvicina la data di ciascun impegno. Gli appuntamenti possono essere esportati in "
            "Microsoft Excel e visualizzati in ordine di data e ora."),
        QStringLiteral(
            "Per creare una nuova scheda premere Nuovo, compilare i campi e premere Salva. Una scheda "
            "richiede almeno la data e l'ora, i giorni di preavviso, la tipologia e la causale; la "
            "persona o la ditta può essere importata dall'archivio dei contatti."),
        QStringLiteral(
            "Si possono registrare quanti appuntamenti si desidera per ogni giorno. Ogni scheda "
            "contiene data e ora, tipologia, causale e dettagli, l'importo da pagare, il contatto con "
            "telefono, cellulare ed e-mail, il luogo, le note e i giorni di preavviso con cui si "
            "vuole essere avvisati."),
        QStringLiteral(
            "Per gli appuntamenti che si ripetono, il pulsante Duplica copia tutti i dati tranne la "
            "data e l'ora in una nuova scheda: basta indicare giorno, mese e ora e premere Salva."),
        QStringLiteral(
            "La ricerca avanzata combina più criteri (tipologia, contatto, causale e altri) e l'elenco "
            "delle schede trovate può essere stampato."),
        QStringLiteral(
            "Gli appuntamenti imminenti vengono segnalati da un messaggio e da un breve allarme sonoro "
            "all'apertura dell'agenda."),
        QStringLiteral(
            "Quando un impegno è stato assolto, spuntare la casella \"Impegno assolto\" e salvare la "
            "scheda: l'appuntamento non comparirà più tra quelli imminenti."),
        QStringLiteral(
            "Il pulsante Assolti elenca gli impegni assolti, Da assolvere quelli ancora da assolvere, "
            "scaduti o no, e Scaduti quelli scaduti e non ancora assolti."),
        QStringLiteral(
            "Per segnare un impegno come assolto, aprire l'elenco desiderato con il suo pulsante, fare "
            "doppio clic sull'appuntamento per richiamarlo nella scheda, spuntare \"Impegno assolto\" "
            "e premere Salva."),
        QStringLiteral("La scheda può essere visualizzata in anteprima o stampata; Esporta archivio esporta "
                       "l'intero storico degli appuntamenti in un foglio di Microsoft Excel."),
    };
    return HelpText::join(paragraphs);
}

} // namespace CardHelp
