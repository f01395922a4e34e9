/*
 * Runs the program's windowless commands and returns one of the Exit codes, with reports going to
 * out and failures to err. run parses the arguments into a Request and answers help and version at
 * once. It then resolves the folder and checks that it exists. For every command but the reminder,
 * it compares the typed access password with the stored one before dispatching to export, import
 * or publish. Passwords come from readPassword, which hides the typing only when the input is a
 * terminal. Both imports share one template that reads candidates from the file and then writes
 * them into the archive.
 */
#include "cli/commandline.h"

#include "base/environment.h"
#include "exchange/exchange.h"
#include "publish/publisher.h"
#include "publish/serverpassword.h"
#include "publish/serversettings.h"
#include "reminders/desktopnotifications.h"
#include "reminders/reminder.h"
#include "rules/password.h"
#include "storage/archivetexts.h"

#include <QDir>
#include <QFileInfo>

#include <termios.h>
#include <unistd.h>

namespace CommandLine {

namespace {

// The single command a request may carry. It stays None until an option names one, and parse
// refuses a request still at None unless it asks for help or the version.
enum class Command {
    None,
    ExportCalendar,
    ImportCalendar,
    ExportContacts,
    ImportContacts,
    Reminder,
    Publish
};

// What parse fills in from the arguments. file is the value of the export and import options, and
// an empty folder means the program folder, which run fills in later.
struct Request
{
    Command command = Command::None;
    QString file;
    QString folder;
    bool help = false;
    bool version = false;
    bool vcard3 = false;
};

const QString kUsage =
    QStringLiteral("Uso:\n"
                   "  orvella [--cartella CARTELLA] --esporta-calendario FILE.ics\n"
                   "  orvella [--cartella CARTELLA] --importa-calendario FILE.ics\n"
                   "  orvella [--cartella CARTELLA] --esporta-rubrica FILE.vcf [--vcard-3]\n"
                   "  orvella [--cartella CARTELLA] --importa-rubrica FILE.vcf\n"
                   "  orvella [--cartella CARTELLA] --promemoria\n"
                   "  orvella [--cartella CARTELLA] --pubblica\n"
                   "  orvella --help | --version\n");

const QString kHelp =
    QStringLiteral(
        "Orvella: agenda degli appuntamenti e rubrica dei contatti.\n"
        "Senza opzioni apre le finestre del programma; con le opzioni seguenti lavora senza finestre\n"
        "sugli archivi di una cartella del programma.\n\n") +
    kUsage +
    QStringLiteral(
        "\nOpzioni:\n"
        "  --cartella CARTELLA          la cartella del programma su cui lavorare (di norma quella\n"
        "                               dell'eseguibile)\n"
        "  --esporta-calendario FILE    scrive tutti gli appuntamenti in un calendario iCalendar (.ics)\n"
        "  --importa-calendario FILE    aggiunge all'agenda gli eventi di un calendario (.ics)\n"
        "  --esporta-rubrica FILE       scrive tutti i contatti in una rubrica vCard 4.0 (.vcf)\n"
        "  --vcard-3                    con --esporta-rubrica: vCard 3.0, per i telefoni meno recenti\n"
        "  --importa-rubrica FILE       aggiunge ai contatti le schede di una rubrica vCard (2.1, 3.0, 4.0)\n"
        "  --promemoria                 elenca gli appuntamenti imminenti di oggi come l'agenda e li\n"
        "                               annuncia con una notifica del desktop, se c'è\n"
        "  --pubblica                   pubblica gli appuntamenti e i contatti nuovi o modificati sul\n"
        "                               server CalDAV e CardDAV impostato nella finestra della\n"
        "                               pubblicazione (file Sincronizzazione.ini della cartella)\n"
        "  --help                       mostra questo aiuto\n"
        "  --version                    mostra la versione\n\n"
        "Ogni comando chiede prima la password di accesso: dal terminale, senza mostrarla, oppure dalla\n"
        "prima riga dello standard input quando questo non è un terminale. Fa eccezione --promemoria,\n"
        "pensato per partire da solo all'accesso al desktop: non chiede la password, perché gli archivi\n"
        "sono file della cartella e la password protegge le finestre del programma.\n"
        "Con --pubblica, se il portachiavi del desktop non conserva la password del server, questa\n"
        "è chiesta dopo quella di accesso (o letta dalla riga successiva dello standard input).\n"
        "Le importazioni non aggiungono gli appuntamenti e i contatti già presenti in archivio.\n"
        "I numeri di carta di credito, le loro scadenze e gli IBAN non sono mai scritti in una rubrica\n"
        "né inviati al server.\n\n"
        "Codici di uscita: 0 riuscito, 1 uso errato, 2 errore di un file, di un archivio o del server,\n"
        "3 password errata.\n");

// Flushes after every write, so a question on err shows before the read that follows it blocks,
// and out and err appear in the order they were written.
void print(FILE *to, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    std::fflush(to);
}

// The arguments as a request; an empty text when they are fine, else what is wrong with them.
QString parse(const QStringList &arguments, Request *request)
{
    // Options are taken left to right, and the first problem ends the parse. For example,
    // "--cartella" as the last argument returns the complaint that the option wants a file or
    // folder name.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Takes the following argument as the current option's value and moves i past it, so that
        // value is not read again as an option. A missing or empty next argument is a problem.
        const auto value = [&](QString *into) -> QString {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return QStringLiteral("l'opzione %1 vuole un nome di file o di cartella").arg(argument);
            *into = arguments[++i];
            return {};
        };
        // A second command is refused before its value is read. The first command's value always
        // goes to request->file.
        const auto command = [&](Command which) -> QString {
            if (request->command != Command::None)
                return QStringLiteral("indicare un solo comando alla volta");
            request->command = which;
            return value(&request->file);
        };
        QString problem;
        if (argument == u"--help" || argument == u"-h")
            request->help = true;
        else if (argument == u"--version")
            request->version = true;
        else if (argument == u"--vcard-3")
            request->vcard3 = true;
        else if (argument == u"--cartella")
            problem = value(&request->folder);
        else if (argument == u"--esporta-calendario")
            problem = command(Command::ExportCalendar);
        else if (argument == u"--importa-calendario")
            problem = command(Command::ImportCalendar);
        else if (argument == u"--esporta-rubrica")
            problem = command(Command::ExportContacts);
        else if (argument == u"--importa-rubrica")
            problem = command(Command::ImportContacts);
        else if (argument == u"--promemoria" || argument == u"--pubblica") {
            // These two commands take no file, so they set the command here rather than through
            // command(). A second command still returns the problem at the check below.
            if (request->command != Command::None)
                problem = QStringLiteral("indicare un solo comando alla volta");
            request->command = argument == u"--promemoria" ? Command::Reminder : Command::Publish;
        } else
            problem = QStringLiteral("opzione sconosciuta: %1").arg(argument);
        if (!problem.isEmpty())
            return problem;
    }
    // Help and version win over the checks that follow, so "--help" with no command is fine. An
    // unknown option still fails, because the loop returned first.
    if (request->help || request->version)
        return {};
    if (request->command == Command::None)
        return QStringLiteral("manca il comando");
    // --vcard-3 only picks the vCard version of a contacts export; anywhere else it is wrong
    // usage.
    if (request->vcard3 && request->command != Command::ExportContacts)
        return QStringLiteral("--vcard-3 vale solo con --esporta-rubrica");
    return {};
}

// The next line of the input; from a terminal, without showing what is typed, after the question.
QString readPassword(FILE *input, FILE *err,
                     const QString &question = QStringLiteral("Password di accesso: "))
{
    const int fd = fileno(input);
    termios saved{};
    // Echo is switched off only for a terminal whose settings can be read. From a pipe, the line
    // is read with no question and no echo change, as a script supplies it.
    const bool terminal = isatty(fd) && tcgetattr(fd, &saved) == 0;
    if (terminal) {
        // Echo off before the question, so that nothing typed after it shows (and nothing typed ahead is
        // lost).
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(fd, TCSANOW, &quiet);
        print(err, question);
    }
    QByteArray line;
    // Reads up to the newline or the end of input. Characters past 4096 are read but dropped, so
    // the whole line still leaves the stream and a second call, such as the one for the server
    // password, starts at the next line.
    for (int c; (c = std::fgetc(input)) != EOF && c != '\n';)
        if (line.size() < 4096)
            line += char(c);
    if (terminal) {
        // Restores the saved settings and prints the newline that the unechoed Enter did not show.
        tcsetattr(fd, TCSANOW, &saved);
        print(err, QStringLiteral("\n"));
    }
    // Input with CRLF line endings would otherwise keep a trailing '\r' in the password.
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromLocal8Bit(line);
}

int exitFor(const Exchange::Outcome &outcome)
{
    return outcome.ok() ? Done : Failed;
}

void printNotes(FILE *out, const QStringList &notes)
{
    for (const QString &note : notes)
        print(out, QStringLiteral("  %1\n").arg(note));
}

// A file that cannot be read stops the import before anything is written. Once the write runs, its
// counts and details are printed even if it fails partway, followed by how many entries reached
// the archive before the error.
template <class Candidate>
int runImport(const Request &request, FILE *out, FILE *err, const QString &noun,
              Exchange::Outcome (*readFile)(const QString &, const QString &, QList<Candidate> *),
              Exchange::Outcome (*write)(const QString &, const QList<Candidate> &))
{
    QList<Candidate> candidates;
    const Exchange::Outcome read = readFile(request.folder, request.file, &candidates);
    if (!read.ok()) {
        print(err, ArchiveTexts::forTerminal(read.failureText(request.file)) + u'\n');
        return Failed;
    }
    const Exchange::Outcome written = write(request.folder, candidates);
    const Exchange::Report report = Exchange::importReport(candidates, written, noun);
    for (const QString &count : report.counts)
        print(out, count + u'\n');
    printNotes(out, report.details);
    if (!written.ok()) {
        print(err, ArchiveTexts::forTerminal(written.failureText(request.file)) + u'\n');
        print(err, QStringLiteral("Scritti in archivio prima dell'errore: %1\n").arg(written.written));
    }
    return exitFor(written);
}

// The imminent appointments of today, as the agenda lists them, and the same notification the running
// program sends.
int remind(const QString &folder, FILE *out, FILE *err)
{
    // Needs no password and only reads. The notification is sent only when there are lines, and
    // its result is ignored, so the exit code is Done even without a desktop notification service.
    const StorageResult<QStringList> lines = Reminder::imminentLines(folder, Clock::today());
    if (!lines) {
        print(err, ArchiveTexts::forTerminal(ArchiveTexts::forFailure(lines.error())) + u'\n');
        return Failed;
    }
    for (const QString &line : lines.value())
        print(out, line + u'\n');
    if (!lines.value().isEmpty()) {
        DesktopNotifications notifications;
        (void)notifications.notifyAndWait(Reminder::title(lines.value().size()),
                                          Reminder::body(lines.value()));
    }
    return Done;
}

// Publishes with the folder's settings; the server password from the keyring, else the next line.
int publish(const QString &folder, FILE *input, FILE *out, FILE *err)
{
    // An unreadable settings file and settings with no server address are told apart, and each
    // fails before any password is asked.
    const StorageResult<ServerSettings::Settings> settings = ServerSettings::read(folder);
    if (!settings) {
        print(err, QStringLiteral("Il file «%1» non può essere letto.\n").arg(ServerSettings::kFile));
        return Failed;
    }
    if (!settings.value().configured()) {
        print(err,
              QStringLiteral("Il server non è stato impostato: indicare l'indirizzo del calendario o della "
                             "rubrica nella finestra della pubblicazione, oppure nel file «%1».\n")
                  .arg(ServerSettings::kFile));
        return Failed;
    }
    // Asks for the server password only when the keyring holds none, and names the configured user
    // in the question.
    const std::optional<QString> kept = ServerPassword::read(settings.value());
    const QString password =
        kept ? *kept
             : readPassword(input, err,
                            QStringLiteral("Password del server per %1: ").arg(settings.value().user));
    const Publishing::Report report = Publishing::publish(folder, settings.value(), password);
    for (const QString &count : report.counts())
        print(out, count + u'\n');
    // Details list conflicts first, then entries not sent, then other notes.
    if (!report.notSent.isEmpty() || !report.conflicts.isEmpty() || !report.notes.isEmpty()) {
        print(out, QStringLiteral("Dettagli:\n"));
        printNotes(out, report.conflicts + report.notSent + report.notes);
    }
    // A completed run that had entries refused still exits with Failed. A failed run exits with
    // WrongPassword only when the report says the server refused the password.
    if (report.ok())
        return report.refused > 0 ? Failed : Done;
    print(err, ArchiveTexts::forTerminal(report.message) + u'\n');
    return report.failure == Publishing::Report::Failure::WrongPassword ? WrongPassword : Failed;
}

} // namespace

// Any argument starting with "--", or "-h", selects the command line. An unknown option such as
// "--foo" therefore reaches run, which reports it as wrong usage instead of opening the windows.
bool wanted(const QStringList &arguments)
{
    for (const QString &argument : arguments)
        if (argument.startsWith(QLatin1String("--")) || argument == u"-h")
            return true;
    return false;
}

int run(const QStringList &arguments, FILE *input, FILE *out, FILE *err)
{
    Request request;
    if (const QString problem = parse(arguments, &request); !problem.isEmpty()) {
        print(err, QStringLiteral("orvella: %1\n\n").arg(problem) + kUsage +
                       QStringLiteral("Per l'aiuto completo: orvella --help\n"));
        return WrongUsage;
    }
    if (request.help) {
        print(out, kHelp);
        return Done;
    }
    if (request.version) {
        print(out, QStringLiteral("Orvella %1\n").arg(QStringLiteral(ORVELLA_VERSION)));
        return Done;
    }
    // The folder is resolved and checked before any password is asked, so a wrong folder fails
    // with Failed without prompting.
    if (request.folder.isEmpty())
        request.folder = ProgramFolder::path();
    if (!QFileInfo(request.folder).isDir()) {
        print(err, QStringLiteral("La cartella «%1» non esiste.\n").arg(request.folder));
        return Failed;
    }

    // Run at login with nobody to type a password: it only reads, and tells what the agenda would.
    if (request.command == Command::Reminder)
        return remind(request.folder, out, err);

    const StorageResult<QString> stored = Password::read(QDir(request.folder).filePath(Files::kPassword));
    if (!stored) {
        // A password file that exists but holds a bad value gets its own message; any other read
        // failure uses the text for a missing file.
        print(err, (stored.error() == StorageError::BadValue
                        ? QStringLiteral("Il file della password non può essere letto.")
                        : Password::missingFileText()) +
                       u'\n');
        return Failed;
    }
    // The typed line is normalized before it is compared with the stored value. A mismatch exits
    // with code 3, before any archive is touched.
    if (Password::normalized(readPassword(input, err)) != stored.value()) {
        print(err, QStringLiteral("Password errata.\n"));
        return WrongPassword;
    }

    switch (request.command) {
    case Command::ExportCalendar:
    case Command::ExportContacts: {
        // The calendar export takes every appointment, with a null date, and the contacts export
        // writes vCard 3.0 only when --vcard-3 was given, otherwise 4.0.
        const Exchange::Outcome outcome =
            request.command == Command::ExportCalendar
                ? Exchange::exportCalendar(request.folder, request.file, Exchange::Selection::All, QDate())
                : Exchange::exportAddressBook(request.folder, request.file,
                                              request.vcard3 ? ContactCards::Version::V3
                                                             : ContactCards::Version::V4);
        if (!outcome.ok()) {
            print(err, ArchiveTexts::forTerminal(outcome.failureText(request.file)) + u'\n');
            return Failed;
        }
        // For example, "Contatti scritti in «rubrica.vcf»: 12".
        print(out, QStringLiteral("%1 scritti in «%2»: %3\n")
                       .arg(request.command == Command::ExportCalendar ? QStringLiteral("Appuntamenti")
                                                                       : QStringLiteral("Contatti"),
                            request.file)
                       .arg(outcome.written));
        if (!outcome.notes.isEmpty()) {
            print(out, QStringLiteral("Avvisi: %1\n").arg(outcome.notes.size()));
            printNotes(out, outcome.notes);
        }
        return Done;
    }
    case Command::ImportCalendar:
        return runImport<Exchange::AppointmentCandidate>(request, out, err, QStringLiteral("Evento"),
                                                         Exchange::readCalendar,
                                                         Exchange::importAppointments);
    case Command::ImportContacts:
        return runImport<Exchange::ContactCandidate>(request, out, err, QStringLiteral("Scheda"),
                                                     Exchange::readAddressBook, Exchange::importContacts);
    case Command::Publish:
        return publish(request.folder, input, out, err);
    // The reminder returned earlier and parse never lets None through, so falling out of the
    // switch gives WrongUsage.
    case Command::Reminder:
    case Command::None:
        break;
    }
    return WrongUsage;
}

} // namespace CommandLine
