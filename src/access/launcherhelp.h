/*
 * Holds the launcher's help as a title and a function that builds the body. Both are inline, so
 * every file that includes the header shares one definition. text() rebuilds the paragraph list
 * and joins it on each call. The paragraphs describe behaviour that lives in other forms, so they
 * have to be edited by hand whenever that behaviour changes; nothing here checks them against the
 * code.
 */
#pragma once

#include "base/helptext.h"

#include <QString>
#include <QStringList>

// The general help of the launcher: a look at the whole program, app by app, in paragraphs separated by an
// empty line. The paragraphs on the appointment archive tell what the card's own help tells, in other words.
namespace LauncherHelp {

// This is an inline variable, so there is one title object for the whole program rather than one
// per including file.
inline const QString kTitle = QStringLiteral("Uno sguardo a Orvella.");

inline QString text()
{
    // Each QStringLiteral is one paragraph, and a comma between literals starts a new one. String
    // pieces inside a single QStringLiteral are joined at compile time, so breaking a long
    // sentence across lines does not split the paragraph. The list holds 35 paragraphs, grouped in
    // the order product, contacts, agenda, appointment archive, summaries and whole program.
    const QStringList paragraphs = {
        // The product.
        QStringLiteral(
            "Orvella è lo strumento pensato per tenere sotto controllo ogni impegno quotidiano, mensile o "
            "annuale e per essere avvisati quando se ne avvicina la data. È composto da applicazioni che "
            "lavorano insieme: l'anagrafica contatti, l'agenda impegni e i riepiloghi appuntamenti. Per "
            "ogni giorno si possono registrare quanti appuntamenti si desidera, mostrati in ordine "
            "cronologico, e per ciascuno si sceglie con quanti giorni di anticipo essere avvisati."),
        // The contacts.
        QStringLiteral(
            "L'applicazione Anagrafica contatti conserva i dati di persone e ditte e alimenta l'agenda "
            "grazie alla funzione di importazione dei contatti. Permette inoltre di controllare partita "
            "IVA, codice fiscale, IBAN e numero della carta di credito, e di inviare un messaggio di "
            "posta elettronica al contatto selezionato."),
        QStringLiteral(
            "Ogni scheda contatto raccoglie cognome e nome o ragione sociale, data e luogo di nascita, "
            "indirizzo di residenza, la modalità di pagamento preferita, i telefoni di casa, dell'ufficio e "
            "del cellulare, la PEC e l'indirizzo e-mail, il telefono preferenziale, il codice fiscale, la "
            "partita IVA, la carta di credito con la sua scadenza, l'IBAN, gli estremi di un documento di "
            "identità, l'occupazione, lo stato civile, i titoli, i prodotti e i servizi di interesse e la "
            "zona."),
        QStringLiteral(
            "Per inserire un nuovo contatto premere Nuovo, compilare i campi e premere Salva. Per "
            "modificarne uno, richiamarlo con le frecce di scorrimento o con la ricerca, apportare le "
            "modifiche e premere di nuovo Salva."),
        QStringLiteral(
            "Nel campo delle questioni in sospeso si annota ciò che resta da definire con il contatto. "
            "Spuntando la casella \"Da ricontattare\" il contatto entra nell'elenco delle persone da "
            "ricontattare, che si apre con il pulsante \"Da ricontattare\"."),
        QStringLiteral(
            "Il pulsante Duplica aiuta a inserire più contatti simili, ad esempio i familiari che abitano "
            "allo stesso indirizzo: i dati della scheda passano in una nuova scheda, dove basta cambiare "
            "ciò che è diverso e salvare."),
        QStringLiteral(
            "La ricerca dei contatti può usare uno o più filtri contemporaneamente, come la zona, i "
            "prodotti o i servizi di interesse, le questioni in sospeso o una parola contenuta nelle "
            "note."),
        QStringLiteral(
            "La funzione Allega file collega a ciascun contatto fino a tre file di qualsiasi tipo, "
            "ognuno con una breve descrizione; il pulsante Apri apre il file allegato con il programma "
            "associato."),
        QStringLiteral(
            "I pulsanti di controllo verificano codice fiscale, partita IVA, IBAN e numero della carta di "
            "credito; per una partita IVA valida viene indicato anche l'ufficio provinciale che l'ha "
            "rilasciata. Il pulsante della posta elettronica avvia il programma di posta con il "
            "destinatario già compilato."),
        QStringLiteral(
            "Le schede dei contatti si possono visualizzare in anteprima, stampare o salvare in formato "
            "PDF, e l'intero archivio dei contatti si può esportare in Microsoft Excel."),
        // The agenda.
        QStringLiteral(
            "L'applicazione Agenda impegni gestisce appuntamenti descritti da una tipologia (ad esempio "
            "una riunione di lavoro, un appuntamento con un cliente, una visita medica o dentistica, una "
            "serata con gli amici) e da una causale, con un contatto associato. È pensata sia per i "
            "professionisti sia per le scadenze di tutti i giorni."),
        QStringLiteral(
            "La schermata iniziale dell'agenda mostra gli appuntamenti imminenti e i riepiloghi degli "
            "appuntamenti di un giorno o di un mese. Le modifiche si fanno nell'archivio appuntamenti, "
            "che si apre con il pulsante apposito."),
        QStringLiteral(
            "All'apertura dell'agenda un messaggio, accompagnato da un breve allarme sonoro, dice se ci "
            "sono appuntamenti imminenti, che vengono elencati. L'elenco si può stampare o esportare in "
            "Microsoft Excel, e la griglia dell'esportazione mostra tutti i dettagli di ogni "
            "appuntamento."),
        QStringLiteral(
            "L'agenda è di sola consultazione. Il suo calendario permette di scegliere un giorno o un mese "
            "di qualsiasi anno, e i due pulsanti che stanno sotto mostrano gli appuntamenti del giorno o "
            "del mese scelto."),
        QStringLiteral(
            "L'elenco degli appuntamenti imminenti tiene conto dei giorni di preavviso di ciascuno, quindi "
            "può mostrare anche appuntamenti ancora lontani per i quali si è chiesto di essere avvisati "
            "con largo anticipo."),
        QStringLiteral(
            "Nella griglia esportabile gli appuntamenti imminenti sono ordinati per data e ora, qualunque "
            "sia l'ordine in cui sono stati registrati."),
        // The appointment archive.
        QStringLiteral(
            "L'applicazione Archivio appuntamenti serve a registrare i nuovi appuntamenti e a modificare "
            "quelli esistenti. Una volta registrati, è l'agenda ad avvisare, alla sua apertura, quando se "
            "ne avvicina la data; gli appuntamenti si possono esportare in Microsoft Excel e consultare in "
            "ordine di data e ora."),
        QStringLiteral(
            "Una nuova scheda si crea con Nuovo, si compila e si archivia con Salva. Servono almeno la data "
            "e l'ora, i giorni di preavviso, la tipologia e la causale; la persona o la ditta interessata "
            "si può importare dall'anagrafica contatti."),
        QStringLiteral(
            "Il numero di appuntamenti di un giorno non ha limiti. La scheda accoglie data e ora, "
            "tipologia, causale e dettagli, l'importo da pagare, il contatto con i suoi telefoni e l'e-mail, "
            "il luogo, le note e i giorni di preavviso desiderati."),
        QStringLiteral(
            "Per un appuntamento che si ripete, Duplica porta in una nuova scheda tutti i dati tranne la "
            "data e l'ora: basta indicare giorno, mese e ora e premere Salva."),
        QStringLiteral(
            "La ricerca avanzata mette insieme più criteri, come la tipologia, il contatto e la causale, e "
            "l'elenco dei risultati si può stampare."),
        QStringLiteral(
            "Quando si apre l'agenda, gli appuntamenti imminenti sono segnalati da un messaggio e da un "
            "allarme sonoro."),
        QStringLiteral(
            "Una volta assolto un impegno, basta spuntare \"Impegno assolto\" e salvare la scheda: "
            "l'appuntamento non sarà più tra quelli imminenti."),
        QStringLiteral(
            "Il pulsante Assolti elenca gli appuntamenti già assolti, Da assolvere quelli in attesa, "
            "scaduti o meno, e Scaduti quelli scaduti e non ancora assolti."),
        QStringLiteral(
            "Per segnare un impegno come assolto si apre l'elenco desiderato con il suo pulsante, si fa "
            "doppio clic sull'appuntamento per riportarlo nella scheda, si spunta \"Impegno assolto\" e si "
            "preme Salva."),
        QStringLiteral(
            "Ogni scheda si può vedere in anteprima o stampare, e con Esporta archivio l'intero storico "
            "degli appuntamenti passa in un foglio di lavoro di Microsoft Excel."),
        // The summaries.
        QStringLiteral(
            "L'applicazione Riepiloghi appuntamenti raccoglie gli appuntamenti di un intervallo qualsiasi "
            "dell'anno scelto, filtrati per nome del contatto e/o per causale."),
        QStringLiteral(
            "Per ottenere un riepilogo si compilano i campi del contatto e della causale, si indicano "
            "l'inizio e la fine dell'intervallo e si preme \"Visualizza riepilogo\"."),
        QStringLiteral(
            "Il riepilogo riporta per ogni appuntamento la causale, la data e l'ora, il contatto, il numero "
            "di cellulare e l'importo in euro; in fondo compare il totale degli importi."),
        QStringLiteral("Lasciando vuoti i filtri si ottengono tutti i contatti e tutte le causali "
                       "dell'intervallo. Il riepilogo si può stampare."),
        // The whole program.
        QStringLiteral(
            "Ogni applicazione esporta i suoi dati nel formato XLS, che si apre con qualsiasi programma in "
            "grado di leggerlo, come Open Office, Libre Office o Microsoft Office."),
        QStringLiteral(
            "L'accesso al programma è protetto da una password, che si può cambiare a piacere e che deve "
            "essere lunga almeno otto caratteri. Al primo accesso e dopo ogni installazione la password è "
            "girasolemarino."),
        QStringLiteral("Il programma si può usare in una rete locale per condividere gli archivi tra più "
                       "postazioni di lavoro."),
        QStringLiteral(
            "Orvella funziona anche da una chiavetta USB: basta copiarvi la sua cartella. Copiare la "
            "cartella è anche il modo più rapido per fare una copia di sicurezza di tutti gli archivi."),
        QStringLiteral(
            "Orvella è consigliato a ditte, professionisti e privati che vogliono organizzare i propri "
            "impegni e i propri contatti in modo semplice, ordinato e sicuro."),
    };
    // The paragraphs are passed to HelpText::join in list order, so reordering the list reorders
    // the help as read.
    return HelpText::join(paragraphs);
}

} // namespace LauncherHelp
