/*
 * Builds the messages shown when an archive cannot be used, and picks one for each kind of
 * failure.
 */
#include "storage/archivetexts.h"

namespace ArchiveTexts {

QString accessError()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                          "del programma.");
}

QString busy()
{
    return QStringLiteral("Attenzione: l'archivio è in uso da un'altra postazione e non è stato possibile "
                          "accedervi.\n\r\n\rAttendere qualche istante e riprovare.");
}

QString staleJournal()
{
    // The stale-journal text is the access error followed by its own paragraph, so both are shown
    // together.
    return accessError() +
           QStringLiteral(
               "\n\r\n\rLe modifiche non sono state salvate: un salvataggio interrotto di questa "
               "scheda ha lasciato nella cartella del programma un file di ripristino (il nome "
               "dell'archivio seguito da \"-journal\") che questo utente non può né sostituire né "
               "eliminare, e che riporterebbe la scheda com'era. Il suo contenuto è già nell'archivio: "
               "chiedere all'amministratore, o all'utente a cui appartiene il file, di eliminarlo, "
               "poi salvare di nuovo.");
}

QString forFailure(StorageError error)
{
    // Only Busy and StaleJournal have their own text; any other kind gets the general access
    // error.
    switch (error) {
    case StorageError::Busy:
        return busy();
    case StorageError::StaleJournal:
        return staleJournal();
    default:
        return accessError();
    }
}

QString forTerminal(const QString &text)
{
    // The argument is const, so a copy is edited. Each "\n\r\n\r" becomes "\n\n", so "A\n\r\n\rB"
    // prints as A, a blank line, then B.
    QString lines = text;
    return lines.replace(QStringLiteral("\n\r\n\r"), QStringLiteral("\n\n"));
}

} // namespace ArchiveTexts
