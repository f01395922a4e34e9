// The five export windows, opened from their buttons as the user does: what their grids show, the export's
// questions and file, failures, help and status texts, and the file read back by LibreOffice.
#include "agenda/TfrmAgenda.h"
#include "appointmentrecords.h"
#include "appointments/TfrmArchivio_Scadenze.h"
#include "base/cp1252.h"
#include "base/environment.h"
#include "base/testing.h"
#include "contacts/TfrmClienti.h"
#include "filesizelimit.h"
#include "rules/amount.h"
#include "shell/programwindows.h"
#include "storage/appointmentarchive.h"
#include "storage/contactarchive.h"
#include "testenv.h"
#include "toolkit/exportform.h"
#include "toolkit/spreadsheetexport.h"
#include "toolkit/widgets.h"
#include "windowtest.h"

#include <QCalendarWidget>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

#include <sys/stat.h>

using R = AppointmentRecord;
using C = ContactRecord;

namespace {

// An appointment with every field filled, each with a text of its own.
R appointment(const QString &date, const QString &time, const QString &warning, const QString &done,
              const QString &tag)
{
    // The tag ends every text field, so a value that lands in the wrong column shows at once in a
    // comparison.
    R r = appointmentAt(date, time);
    r.setValue(R::Avviso, warning);
    r.setValue(R::Tipologia, QStringLiteral("Visita ") + tag);
    r.setValue(R::Causale, QStringLiteral("Causale ") + tag);
    r.setValue(R::Dettagli, QStringLiteral("Dettagli ") + tag);
    r.setValue(R::Contatto, QStringLiteral("Contatto ") + tag);
    r.setValue(R::Tel, QStringLiteral("051 ") + tag);
    r.setValue(R::Cel, QStringLiteral("333 ") + tag);
    r.setValue(R::Email, tag + QStringLiteral("@example.it"));
    r.setValue(R::Luogo, QStringLiteral("Luogo ") + tag);
    // The amount is the same for every record, so amount cells never tell rows apart; the tagged
    // fields do.
    r.setValue(R::Importo, QStringLiteral("10,00"));
    r.setValue(R::Note, QStringLiteral("Note ") + tag);
    r.setValue(R::Ottemperata, done);
    return r;
}

// Records are written one after another in list order, so the file order is the list order; an
// empty list gives an empty archive.
QByteArray archiveOf(const QList<R> &records)
{
    QByteArray bytes;
    for (const R &r : records)
        bytes += r.encode();
    return bytes;
}

// What the grid shows, row by row, the number first.
QList<QStringList> shown(const QTableView *grid)
{
    // Reads the model's display texts, not what the view paints, for every column the model has.
    const QAbstractItemModel *model = grid->model();
    QList<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells;
    }
    return rows;
}

// Titles come from the model's horizontal header data, in column order.
QStringList headers(const QTableView *grid)
{
    QStringList texts;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        texts << grid->model()->headerData(c, Qt::Horizontal).toString();
    return texts;
}

// Sizes are asked by logical index, so they follow the model's columns even if the header were
// reordered.
QList<int> widths(const QTableView *grid)
{
    QList<int> sizes;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        sizes << grid->horizontalHeader()->sectionSize(c);
    return sizes;
}

// The rows of the grid as a list of (number, date, time, code) to compare orders.
QStringList summary(const QList<QStringList> &rows)
{
    // Takes cells 0, 1, 2 and the last one, so each row needs at least three cells. The last is
    // the code in the imminent, day and month grids and the notes in the archive grid. Cells are
    // joined by one space, so an empty time gives two spaces, as in "2 xx/yy  Note damaged".
    QStringList lines;
    for (const QStringList &row : rows)
        lines << QStringList{row[0], row[1], row[2], row.last()}.join(u' ');
    return lines;
}

// The data cells of a document, row by row, decoded.
QList<QStringList> documentRows(const QByteArray &doc)
{
    QList<QStringList> rows;
    // A data cell: a text, or an amount or a date with its value in its attributes.
    const QByteArray cellStart = "<td style=\"text-align: left;";
    // The header cells also start with cellStart (they add font-weight after it), so the scan must
    // begin after the first "</tr>". With no "</tr>" at all the loop finds nothing and the list
    // stays empty.
    qsizetype at = doc.indexOf("</tr>") + 5; // after the header row
    // Each row is the text between the end of one "</tr>" and the next, and anything after the
    // last "</tr>" is ignored.
    for (qsizetype next; (next = doc.indexOf("</tr>", at)) >= 0; at = next + 5) {
        const QByteArray row = doc.mid(at, next - at);
        QStringList cells;
        // Each match is skipped to the '>' that closes its tag, so attributes such as a width or a
        // value never reach the cell text; the next search starts from there.
        for (qsizetype c = row.indexOf(cellStart); c >= 0; c = row.indexOf(cellStart, c)) {
            c = row.indexOf('>', c) + 1;
            // The text up to "</td>" is turned into a QString by Cp1252::decode, so the
            // comparisons work on characters rather than on the document's bytes.
            cells << Cp1252::decode(row.mid(c, row.indexOf("</td>", c) - c));
        }
        rows << cells;
    }
    return rows;
}

// Comma-separated values as LibreOffice writes them: fields in double quotes where needed (every text cell,
// when asked to quote them), "" for a quote. `unquoted` gets the fields written without quotes.
// `file` converted by LibreOffice with `filter` into a file of `extension`, read back into `*converted`.
// LibreOffice runs with a profile of its own, so that no other LibreOffice and no earlier run gets in the
// way, and in `language` when one is given. False, with the reason, when it did not convert in time.
bool convertedByLibreOffice(const QString &soffice, const QString &file, const QString &filter,
                            const QString &extension, const QString &language, QByteArray *converted,
                            QString *problem)
{
    // The temporary folder holds both the private profile and the converted file, and it is
    // removed when the function returns.
    QTemporaryDir work;
    QProcess convert;
    // Without a language the child inherits this process's environment unchanged.
    if (!language.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LANG"), language);
        environment.insert(QStringLiteral("LC_ALL"), language);
        convert.setProcessEnvironment(environment);
    }
    // Merged channels put LibreOffice's error output into the same readAll that becomes the reason
    // on failure.
    convert.setProcessChannelMode(QProcess::MergedChannels);
    // UserInstallation expects a URL, hence QUrl::fromLocalFile on the profile path.
    convert.start(
        soffice,
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(work.filePath("profile")).toString(),
         QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), filter,
         QStringLiteral("--outdir"), work.path(), file});
    // 180000 ms is the three minutes of the message. After kill the second wait lets the process
    // end before QProcess and the folder are destroyed.
    if (!convert.waitForFinished(180000)) {
        convert.kill();
        convert.waitForFinished();
        *problem = QStringLiteral("LibreOffice did not finish converting within three minutes");
        return false;
    }
    // LibreOffice names its output after the input with only the last suffix replaced:
    // "Riepilogo_Appuntamenti.xls" converted to csv gives "Riepilogo_Appuntamenti.csv".
    QFile result(work.filePath(QFileInfo(file).completeBaseName() + u'.' + extension));
    // A missing output file also means failure even when the process ended in time; the reason is
    // then whatever LibreOffice printed.
    if (!result.open(QIODevice::ReadOnly)) {
        *problem = QString::fromLocal8Bit(convert.readAll());
        return false;
    }
    *converted = result.readAll();
    return true;
}

// Reads the text one character at a time with one state flag. Inside quotes a doubled quote adds
// one quote and a single quote closes the field. Outside quotes a quote opens it, a comma ends the
// field, a newline ends field and row, and "\r" is dropped. For example `"a ""b""",12` gives the
// row {a "b", 12}, and only "12" goes to *unquoted.
QList<QStringList> parseCsv(const QString &text, QStringList *unquoted)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool inQuotes = false;
    bool wasQuoted = false;
    // Fields are added to *unquoted across all rows in the order they end, so the list tells which
    // cells of the whole file were written bare.
    const auto endField = [&] {
        if (!wasQuoted)
            *unquoted << field;
        row << field;
        field.clear();
        wasQuoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            // A quote met outside quotes opens quoting even in mid-field; text already in the
            // field stays, and the field counts as quoted.
            inQuotes = wasQuoted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n') {
            endField();
            rows << row;
            row.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    // A last line without a final newline still becomes a row. After a final newline both field
    // and row are empty, so no empty row is added. "a," at the end gives the row {a, ""}.
    if (!field.isEmpty() || !row.isEmpty()) {
        endField();
        rows << row;
    }
    return rows;
}

} // namespace

// Each test gets a freshly opened program from init and closes it in cleanup, so no state passes
// from one test to the next.
class TestExportWindows : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void imminentGridInOrderOfCodeNumbersMoveWithRows();
    void dayAndMonthGridsFollowTheCalendar_data();
    void dayAndMonthGridsFollowTheCalendar();
    void archiveGridShowsEveryRecordInFileOrder();
    void contactGridJoinsTownAndProvince();
    void exportAnswers_data();
    void exportAnswers();
    void secondExportReplacesTheFirst();
    void failedOrCancelledExportKeepsTheEarlierFile_data();
    void failedOrCancelledExportKeepsTheEarlierFile();
    void exportReplacesALinkOfItsNameNeverItsTarget();
    void unreadableArchiveSaysSo();
    void helpAndStatusTexts_data();
    void helpAndStatusTexts();
    void libreOfficeReadsEveryCellAsStored();
    void libreOfficeAddsTheAmountsAndOrdersTheDates_data();
    void libreOfficeAddsTheAmountsAndOrdersTheDates();
    void calendarLinkWritesTheWindowsAppointmentsInItsOrder_data();
    void calendarLinkWritesTheWindowsAppointmentsInItsOrder();
    void importLooksFirstAndWritesOnlyWhatIsTicked_data();
    void importLooksFirstAndWritesOnlyWhatIsTicked();
    void addressBookLinksLeavePaymentDataBehind();

private:
    // The buttons that open the five windows.
    enum Opener { Imminent, Day, Month, Archive, Contacts };
    // Three of the windows open from the agenda window, one from the appointment archive and one
    // from the contacts window. The final nullptr is reached only for a value outside the enum.
    QWidget *opener(Opener which) const
    {
        switch (which) {
        case Imminent:
            return control<PictureButton>(w->frmAgenda, "btnExcel");
        case Day:
            return control<PictureButton>(w->frmAgenda, "btnGiorno");
        case Month:
            return control<PictureButton>(w->frmAgenda, "btnMese");
        case Archive:
            return control<PictureButton>(w->frmArchivio_Scadenze, "cmdEsporta");
        case Contacts:
            return control<PictureButton>(w->frmClienti, "cmdEsporta");
        }
        return nullptr;
    }
    // Clicks the opener; `act` runs in the export window, which Esci then closes.
    void openExport(Opener which, const std::function<void(ExportForm *)> &act)
    {
        // The action is queued before the click because the export window is modal: the click
        // returns only after Esci has closed it. QVERIFY inside the lambda only leaves the lambda,
        // so when the dialog is not an ExportForm, ran stays false and the check after the click
        // fails the test.
        bool ran = false;
        env->hooks.modalActions.push_back([&](QDialog *d) {
            auto *form = qobject_cast<ExportForm *>(d);
            QVERIFY(form);
            ran = true;
            act(form);
            QTest::mouseClick(control<QAbstractButton>(form, "cmdEsci"), Qt::LeftButton);
        });
        QTest::mouseClick(opener(which), Qt::LeftButton);
        QVERIFY(ran);
    }
    QList<QStringList> gridOf(Opener which)
    {
        QList<QStringList> rows;
        // The rows are read while the window is open; after the action, Esci closes the window.
        openExport(which, [&](ExportForm *form) { rows = shown(control<QTableView>(form, "grdRecords")); });
        return rows;
    }
    void storeAppointments(const QList<R> &records)
    {
        // The whole appointments file is replaced, so each test starts from exactly these records,
        // in this order.
        env->writeFile(Files::kAppointments, archiveOf(records));
    }
};

void TestExportWindows::init()
{
    // The program's clock reads 10 March 2024, 10:00, and the expected grids below rely on that
    // date.
    openProgram(QDateTime(QDate(2024, 3, 10), QTime(10, 0)));
}

void TestExportWindows::cleanup()
{
    // The cancel case sets the delay to zero. Setting it back to one second here makes the next
    // test start with the same delay whatever this test did.
    LongActions::setProgressDelayForTests(std::chrono::seconds(1));
    closeProgram();
}

void TestExportWindows::imminentGridInOrderOfCodeNumbersMoveWithRows()
{
    // Only A and B are expected in the grid: "not yet" lies ten days after the program's date and
    // "done" is marked Sì.
    storeAppointments({appointment("12/03/2024", "08:00", "3", "No", "A"),
                       appointment("20/03/2024", "09:00", "3", "No", "not yet"),
                       appointment("09/03/2024", "10:15", "3", "No", "B"),
                       appointment("01/03/2024", "10:00", "0", QString::fromUtf8("Sì"), "done")});
    QStringList titles;
    QList<int> sizes;
    QList<QStringList> rows;
    openExport(Imminent, [&](ExportForm *form) {
        titles = headers(control<QTableView>(form, "grdRecords"));
        sizes = widths(control<QTableView>(form, "grdRecords"));
        rows = shown(control<QTableView>(form, "grdRecords"));
    });
    QCOMPARE(titles, QStringList({"N.", "Data appuntamento", "Ora", "Tipologia", "Causale", "Dettagli",
                                  "Persona o Ditta", "Telefono", "Cellulare", "E-mail", "Luogo", "Importo",
                                  "Impegno assolto", "Note", "Codice univoco"}));
    // One width per column, in the same order as the titles above.
    QCOMPARE(sizes, QList<int>({60, 140, 100, 250, 300, 300, 250, 150, 150, 200, 250, 180, 150, 300, 150}));
    // 09/03 first, still numbered 2: it was the second imminent appointment in the file.
    QCOMPARE(rows,
             QList<QStringList>(
                 {{"2", "09/03/2024", "10:15", "Visita B", "Causale B", "Dettagli B", "Contatto B", "051 B",
                   "333 B", "B@example.it", "Luogo B", "10,00", "No", "Note B", "202403091015"},
                  {"1", "12/03/2024", "08:00", "Visita A", "Causale A", "Dettagli A", "Contatto A", "051 A",
                   "333 A", "A@example.it", "Luogo A", "10,00", "No", "Note A", "202403120800"}}));
}

void TestExportWindows::dayAndMonthGridsFollowTheCalendar_data()
{
    // The window is stored as an int and cast back to Opener in the test.
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("expected"); // number, date, time, code
    // Only 5 March is in the day grid. 08:30 comes first but keeps number 2, because the 16:00
    // record comes first in the file among that day's records.
    QTest::newRow("day") << int(Day)
                         << QStringList{"2 05/03/2024 08:30 202403050830", "1 05/03/2024 16:00 202403051600"};
    // March 2024 in file order is 16:00 on the 5th (1), the 31st (2), 08:30 on the 5th (3) and the
    // 1st (4). The grid sorts by date and then time, and the April and 2023 records are left out.
    QTest::newRow("month") << int(Month)
                           << QStringList{
                                  "4 01/03/2024 12:00 202403011200", "3 05/03/2024 08:30 202403050830",
                                  "1 05/03/2024 16:00 202403051600", "2 31/03/2024 09:00 202403310900"};
}

void TestExportWindows::dayAndMonthGridsFollowTheCalendar()
{
    QFETCH(int, window);
    QFETCH(QStringList, expected);
    storeAppointments({appointment("05/03/2024", "16:00", "0", "No", "a"),
                       appointment("31/03/2024", "09:00", "0", "No", "b"),
                       appointment("06/04/2024", "09:00", "0", "No", "next month"),
                       appointment("05/03/2023", "09:00", "0", "No", "last year"),
                       // Done or not, the day's appointments are all there.
                       appointment("05/03/2024", "08:30", "0", QString::fromUtf8("Sì"), "c"),
                       appointment("01/03/2024", "12:00", "0", "", "d")});
    control<QCalendarWidget>(w->frmAgenda, "calAppuntamenti")->setSelectedDate(QDate(2024, 3, 5));
    QCOMPARE(summary(gridOf(Opener(window))), expected);
    // The window reads the calendar when it opens: another day, another grid.
    control<QCalendarWidget>(w->frmAgenda, "calAppuntamenti")->setSelectedDate(QDate(2024, 3, 6));
    // The 6th is in the same month, so the month grid keeps its count while the day grid, with no
    // appointment that day, is empty.
    QCOMPARE(gridOf(Opener(window)).size(), window == Day ? 0 : expected.size());
}

void TestExportWindows::archiveGridShowsEveryRecordInFileOrder()
{
    // The date cannot be read and the time is empty; the archive grid still lists the record in
    // its place.
    R damaged = appointment("xx/yy", "", "", "", "damaged");
    storeAppointments({appointment("12/03/2024", "08:00", "3", "No", "A"), damaged,
                       appointment("01/01/2020", "07:00", "3", QString::fromUtf8("Sì"), "B")});
    QStringList titles;
    QList<int> sizes;
    QList<QStringList> rows;
    openExport(Archive, [&](ExportForm *form) {
        titles = headers(control<QTableView>(form, "grdRecords"));
        sizes = widths(control<QTableView>(form, "grdRecords"));
        rows = shown(control<QTableView>(form, "grdRecords"));
    });
    QCOMPARE(titles.size(), 14);
    QCOMPARE(titles.last(), QStringLiteral("Note"));
    // The date column is 130 wide here against 140 in the imminent grid.
    QCOMPARE(sizes.mid(0, 3), QList<int>({60, 130, 100}));
    // File order is kept with no sorting: 12/03/2024 comes before 01/01/2020. The last column here
    // is the notes, as the archive grid has no code column.
    QCOMPARE(summary(rows), QStringList({"1 12/03/2024 08:00 Note A", "2 xx/yy  Note damaged",
                                         "3 01/01/2020 07:00 Note B"}));
    // Column 12 is "Impegno assolto", whose text is shown as stored.
    QCOMPARE(rows[2][12], QString::fromUtf8("Sì"));
}

void TestExportWindows::contactGridJoinsTownAndProvince()
{
    C full;
    const std::pair<C::Field, const char *> fields[] = {{C::Cliente, "Bianchi Anna"},
                                                        {C::DataNasc, "14/05/1978"},
                                                        {C::ComuneNasc, "Bologna"},
                                                        {C::ProvNasc, "BO"},
                                                        {C::Sesso, "F"},
                                                        {C::ComuneRes, "Imola"},
                                                        {C::Ricontatta, "Sì"},
                                                        {C::File01, "contratto.pdf"},
                                                        {C::Note, "Cliente storica"}};
    for (const auto &[field, text] : fields)
        full.setValue(field, QString::fromUtf8(text));
    C bare;
    bare.setValue(C::Cliente, QStringLiteral("Verdi S.r.l."));
    // Two contacts: one with most fields filled and one with only a name, to see how empty town
    // and province are joined.
    env->writeFile(Files::kContacts, full.encode() + bare.encode());

    QStringList titles;
    QList<QStringList> rows;
    QByteArray doc;
    // Two answers in order: Yes to the export question, then No to the box that offers to open the
    // file.
    env->answer(QMessageBox::Yes);
    env->answer(QMessageBox::No);
    openExport(Contacts, [&](ExportForm *form) {
        titles = headers(control<QTableView>(form, "grdRecords"));
        rows = shown(control<QTableView>(form, "grdRecords"));
        QTest::mouseClick(control<PictureButton>(form, "cmdEsporta"), Qt::LeftButton);
    });
    QCOMPARE(titles.size(), 26);
    QCOMPARE(titles[3], QStringLiteral("Comune / Stato estero di nascita"));
    QCOMPARE(rows.size(), 2);
    // Town and province are joined with one space, so residence "Imola" with no province shows as
    // "Imola " with a trailing space.
    QCOMPARE(rows[0].mid(0, 7),
             QStringList({"1", "Bianchi Anna", "14/05/1978", "Bologna BO", "", "", "Imola "}));
    QCOMPARE(rows[0].last(), QStringLiteral("Cliente storica"));
    // Sex, the call-back flag and the attachments are nowhere.
    for (const QString &cell : rows[0])
        QVERIFY(cell != "F" && cell != QString::fromUtf8("Sì") && cell != "contratto.pdf");
    // An empty town and an empty province still give their joining space.
    QCOMPARE(rows[1][3], QStringLiteral(" "));

    // The export from the contacts window is written to Contatti.xls.
    doc = env->readFile(QStringLiteral("Contatti.xls"));
    QVERIFY(doc.contains("<x:Name>Riepilogo Contatti</x:Name>"));
    QVERIFY(
        doc.contains("<td style=\"text-align: left; font-weight: bold;\" width=250>Comune di nascita</td>"));
    QVERIFY(doc.contains("width=300>Note</td></tr>"));
    // The document's cells are the grid's, trimmed, without the number.
    const QList<QStringList> cells = documentRows(doc);
    QCOMPARE(cells.size(), 2);
    // 25 cells: the grid's 26 columns without the number.
    QCOMPARE(cells[0].size(), 25);
    QCOMPARE(cells[0].mid(0, 6), QStringList({"Bianchi Anna", "14/05/1978", "Bologna BO", "", "", "Imola"}));
    // Trimming turns the bare contact's " " into an empty cell, as it turns "Imola " into "Imola".
    QCOMPARE(cells[1][2], QString());
}

void TestExportWindows::exportAnswers_data()
{
    // Answers are queued in the order the boxes appear: first the export question, then the box
    // that reports the file and offers to open it.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("opened");
    QTest::newRow("yes, yes") << QList<int>{QMessageBox::Yes, QMessageBox::Yes} << true << true;
    // After No there is no second box, so only one answer is queued.
    QTest::newRow("no to exporting") << QList<int>{QMessageBox::No} << false << false;
    QTest::newRow("yes, no to opening") << QList<int>{QMessageBox::Yes, QMessageBox::No} << true << false;
    // A box closed another way counts as yes.
    QTest::newRow("closed, closed") << QList<int>{QMessageBox::NoButton, QMessageBox::NoButton} << true
                                    << true;
}

void TestExportWindows::exportAnswers()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, written);
    QFETCH(bool, opened);
    storeAppointments({appointment("09/03/2024", "10:15", "3", "No", "B")});
    for (int answer : answers)
        env->answer(QMessageBox::StandardButton(answer));
    bool stillOpen = false;
    openExport(Imminent, [&](ExportForm *form) {
        QTest::mouseClick(control<PictureButton>(form, "cmdEsporta"), Qt::LeftButton);
        // The export window is checked while the action still runs, before Esci closes it.
        stillOpen = form->isVisible();
    });
    QVERIFY(stillOpen);
    QStringList asked;
    // Every box in these cases must be a confirmation; the texts are gathered in order to compare
    // with the ones expected.
    for (const Services::ShownMessage &m : env->hooks.messages) {
        QCOMPARE(m.kind, MsgKind::Confirmation);
        asked << m.text;
    }
    // The second box appears only when the file was written, and its answer decides whether the
    // file is opened.
    QStringList expectedBoxes{SpreadsheetExport::askText()};
    if (written)
        expectedBoxes << SpreadsheetExport::doneText();
    QCOMPARE(asked, expectedBoxes);
    const QString path = env->file(QStringLiteral("Appuntamenti_Imminenti.xls"));
    QCOMPARE(QFileInfo::exists(path), written);
    if (written) {
        const QByteArray doc = env->readFile(QStringLiteral("Appuntamenti_Imminenti.xls"));
        QVERIFY(doc.contains("<x:Name>Appuntamenti imminenti</x:Name>"));
        // The document's row drops the grid's number and keeps the other 14 cells in grid order.
        QCOMPARE(documentRows(doc),
                 QList<QStringList>(
                     {{"09/03/2024", "10:15", "Visita B", "Causale B", "Dettagli B", "Contatto B", "051 B",
                       "333 B", "B@example.it", "Luogo B", "10,00", "No", "Note B", "202403091015"}}));
        // Nothing is left beside it.
        QCOMPARE(QDir(env->folder()).entryList({"*.xls*"}, QDir::Files),
                 QStringList{"Appuntamenti_Imminenti.xls"});
    }
    // Opening hands the shell the native path in double quotes, exactly once.
    QCOMPARE(env->hooks.shellTargets,
             opened ? QStringList{u'"' + QDir::toNativeSeparators(path) + u'"'} : QStringList());
}

void TestExportWindows::secondExportReplacesTheFirst()
{
    // The answers are queued again on each call, because each export uses up its two.
    const auto exportArchive = [this] {
        env->answer(QMessageBox::Yes);
        env->answer(QMessageBox::No);
        openExport(Archive, [](ExportForm *form) {
            QTest::mouseClick(control<PictureButton>(form, "cmdEsporta"), Qt::LeftButton);
        });
        return env->readFile(QStringLiteral("Riepilogo_Appuntamenti.xls"));
    };
    storeAppointments({appointment("12/03/2024", "08:00", "3", "No", "A"),
                       appointment("13/03/2024", "08:00", "3", "No", "B")});
    QCOMPARE(documentRows(exportArchive()).size(), 2);
    storeAppointments({appointment("14/03/2024", "09:00", "3", "No", "C")});
    const QByteArray second = exportArchive();
    // Two "<tr>": the header and the one record, so nothing of the first export's two rows is
    // left.
    QCOMPARE(second.count("<tr>"), 2);
    const QList<QStringList> rows = documentRows(second);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0], QStringLiteral("14/03/2024"));
    // 13 cells: the archive grid's 14 columns without the number.
    QCOMPARE(rows[0].size(), 13);
}

void TestExportWindows::failedOrCancelledExportKeepsTheEarlierFile_data()
{
    QTest::addColumn<QString>("how");
    // A failure shows a second box, which needs an Ok answer; cancelling shows none.
    QTest::addColumn<bool>("failureBox");
    QTest::newRow("a folder has the file's name") << "folder" << true;
    QTest::newRow("the disk fills up halfway") << "limit" << true;
    QTest::newRow("cancelled in the progress dialog") << "cancel" << false;
}

void TestExportWindows::failedOrCancelledExportKeepsTheEarlierFile()
{
    QFETCH(QString, how);
    QFETCH(bool, failureBox);
    // Some megabytes of document: several blocks, and a progress dialog at once.
    QList<R> records;
    // 3000 records, each with its own tag, make the document large enough for both the file-size
    // limit and the progress dialog.
    for (int i = 0; i < 3000; ++i)
        records << appointment("12/03/2024", "08:00", "3", "No", QString::number(i));
    storeAppointments(records);
    const QString name = QStringLiteral("Riepilogo_Appuntamenti.xls");
    // Written under the export's name, so the test can check that a failed or cancelled export
    // leaves it byte for byte.
    const QByteArray earlier = "<html>an earlier export</html>";
    if (how == "folder")
        QVERIFY(QDir(env->folder()).mkdir(name));
    else
        env->writeFile(name, earlier);

    env->answer(QMessageBox::Yes);
    if (failureBox)
        env->answer(QMessageBox::Ok);
    QStringList progress;
    openExport(Archive, [&](ExportForm *form) {
        // The user clicks Annulla as soon as the progress dialog shows.
        QTimer watcher;
        // With an interval of zero the timer checks for the progress dialog each time the event
        // loop runs during the export. It stops before clicking, so Annulla is clicked only once.
        // The timer lives on the action's stack, so it exists only while the export runs.
        QObject::connect(&watcher, &QTimer::timeout, form, [form, &watcher] {
            if (auto *dialog = form->findChild<QProgressDialog *>()) {
                if (auto *cancel = dialog->findChild<QPushButton *>()) {
                    watcher.stop();
                    QTest::mouseClick(cancel, Qt::LeftButton);
                }
            }
        });
        if (how == "cancel") {
            // No delay makes the progress dialog show as soon as the export starts; cleanup sets
            // the delay back.
            LongActions::setProgressDelayForTests(std::chrono::milliseconds(0));
            watcher.start(0);
        }
        if (how == "limit") {
            // The limit is 512 * 1024 bytes and exists only inside this block, so only this export
            // click meets it. ok() checks that it was set before the export runs.
            const FileSizeLimit limit(512 * 1024);
            QVERIFY(limit.ok());
            QTest::mouseClick(control<PictureButton>(form, "cmdEsporta"), Qt::LeftButton);
        } else {
            QTest::mouseClick(control<PictureButton>(form, "cmdEsporta"), Qt::LeftButton);
        }
        // Whichever way the export ends, its progress dialog is gone once the click returns.
        QVERIFY(!form->findChild<QProgressDialog *>());
    });
    // The export question is always shown; a failure adds its plain box after it.
    QCOMPARE(env->hooks.messages.size(), failureBox ? 2 : 1);
    if (failureBox) {
        QCOMPARE(env->hooks.messages.back().kind, MsgKind::Plain);
        QCOMPARE(env->hooks.messages.back().text, SpreadsheetExport::failureText());
    }
    if (how == "cancel")
        QCOMPARE(env->hooks.progressShown, QStringList{SpreadsheetExport::progressText()});
    if (how == "folder")
        QVERIFY(QFileInfo(env->file(name)).isDir());
    else
        QCOMPARE(env->readFile(name), earlier);
    // No temporary file is left behind.
    QCOMPARE(QDir(env->folder()).entryList({"*.xls*"}, QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{name});
    // No case hands a file to the shell to open.
    QVERIFY(env->hooks.shellTargets.isEmpty());
}

void TestExportWindows::exportReplacesALinkOfItsNameNeverItsTarget()
{
    // The export's name is a link to a FIFO elsewhere (a device would do the same): the export takes the
    // link's place and never opens what it pointed to.
    storeAppointments({appointment("12/03/2024", "08:00", "3", "No", "A")});
    QTemporaryDir elsewhere;
    const QString fifo = elsewhere.filePath(QStringLiteral("fifo"));
    // mkfifo returns 0 on success; 0600 gives access to the owner only.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString name = QStringLiteral("Riepilogo_Appuntamenti.xls");
    // QFile::link makes a symbolic link here, so the export's name points to the FIFO.
    QVERIFY(QFile::link(fifo, env->file(name)));

    env->answer(QMessageBox::Yes);
    env->answer(QMessageBox::No);
    openExport(Archive, [](ExportForm *form) {
        QTest::mouseClick(control<PictureButton>(form, "cmdEsporta"), Qt::LeftButton);
    });

    // The FIFO is still there and still not a regular file, so the export never replaced or turned
    // into its target.
    QVERIFY(QFileInfo(fifo).isFile() == false && QFileInfo::exists(fifo));
    // The link itself is gone and a regular file stands under the name.
    QVERIFY(!QFileInfo(env->file(name)).isSymLink());
    QCOMPARE(documentRows(env->readFile(name)).size(), 1);
}

void TestExportWindows::unreadableArchiveSaysSo()
{
    // Every window below opens after env->makeFolderAFile; each opening needs its own Ok answer
    // for the box it shows.
    env->makeFolderAFile();
    env->answer(QMessageBox::Ok);
    // The imminent grid opens empty, after a box with the archive access error text.
    QCOMPARE(gridOf(Imminent).size(), 0);
    QCOMPARE(env->hooks.messages.back().text, archiveAccessErrorText());
    env->answer(QMessageBox::Ok);
    // The contacts window behaves the same way and shows a plain box.
    QCOMPARE(gridOf(Contacts).size(), 0);
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Plain);
}

void TestExportWindows::helpAndStatusTexts_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("paragraphs");
    // The three agenda windows share one help title with five paragraphs, while the archive and
    // contact windows have titles of their own with three.
    QTest::newRow("imminent") << int(Imminent) << "Visualizzazione appuntamenti." << 5;
    QTest::newRow("day") << int(Day) << "Visualizzazione appuntamenti." << 5;
    QTest::newRow("month") << int(Month) << "Visualizzazione appuntamenti." << 5;
    QTest::newRow("archive") << int(Archive) << "Esportazione archivio appuntamenti in Microsoft Excel." << 3;
    QTest::newRow("contacts") << int(Contacts) << "Esportazione archivio contatti in Microsoft Excel." << 3;
}

void TestExportWindows::helpAndStatusTexts()
{
    QFETCH(int, window);
    QFETCH(QString, title);
    QFETCH(int, paragraphs);
    QString shownTitle, help;
    QStringList strip;
    // The status texts are read in order: on opening, over the export button, over the grid, over
    // the help button, over the top panel, over Esci and over the info strip. The empty texts show
    // that places with no text of their own clear the strip.
    openExport(Opener(window), [&](ExportForm *form) {
        strip << control<QLabel>(form, "panInfo")->text();
        hover(control<PictureButton>(form, "cmdEsporta"));
        strip << control<QLabel>(form, "panInfo")->text();
        hover(control<QTableView>(form, "grdRecords")->viewport(), QPoint(20, 20));
        strip << control<QLabel>(form, "panInfo")->text();
        hover(control<PictureButton>(form, "cmdGuida"));
        strip << control<QLabel>(form, "panInfo")->text();
        hover(form->findChild<QWidget *>(QStringLiteral("panTop")), QPoint(600, 5));
        strip << control<QLabel>(form, "panInfo")->text();
        hover(control<QAbstractButton>(form, "cmdEsci"));
        strip << control<QLabel>(form, "panInfo")->text();
        hover(control<QWidget>(form, "shpInfo"), QPoint(400, 10));
        strip << control<QLabel>(form, "panInfo")->text();
        // Queued inside the export action, so it answers the help dialog that cmdGuida opens.
        // Rejecting it returns control here, and then the outer action clicks Esci.
        env->hooks.modalActions.push_back([&](QDialog *d) {
            shownTitle = d->findChild<QLabel *>(QStringLiteral("lblTitolo"))->text();
            help = d->findChild<QPlainTextEdit *>(QStringLiteral("txtGuida"))->toPlainText();
            d->reject();
        });
        QTest::mouseClick(control<PictureButton>(form, "cmdGuida"), Qt::LeftButton);
    });
    QCOMPARE(strip, QStringList({"Esportazione archivio in Microsoft Excel.",
                                 "Esporta l'archivio in formato Microsoft Excel.", "",
                                 "Visualizza la pagina della guida sensibile al contesto.", "",
                                 "Esci da questo ambiente di lavoro.", ""}));
    QCOMPARE(shownTitle, title);
    // Paragraphs one empty line apart (the text box shows line ends as "\n").
    const QStringList parts = help.split(QStringLiteral("\n\n"));
    QCOMPARE(parts.size(), paragraphs);
    for (const QString &p : parts)
        QVERIFY(p.size() > 40 && !p.contains(u'\n'));
}

void TestExportWindows::libreOfficeReadsEveryCellAsStored()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed (Debian: libreoffice-calc-nogui, see scripts/install-deps.sh): "
              "the exported file cannot be read back");
    // Each field holds a value that a spreadsheet could read as markup, a formula, a number, a
    // boolean or a date, or that holds a comma, a quote or a euro sign. Every one must come back
    // exactly as stored.
    R tricky = appointment("05/03/2024", "09:30", "3", QString::fromUtf8("Sì"), "x");
    tricky.setValue(R::Tipologia, QStringLiteral("<b>"));
    tricky.setValue(R::Causale, QStringLiteral("a & b"));
    tricky.setValue(R::Dettagli, QString::fromUtf8("Città, € 80 \"netti\""));
    tricky.setValue(R::Contatto, QStringLiteral("x</td><td>y"));
    tricky.setValue(R::Tel, QStringLiteral("0012"));
    tricky.setValue(R::Cel, QStringLiteral("-5"));
    tricky.setValue(R::Email, QStringLiteral("TRUE"));
    tricky.setValue(R::Luogo, QStringLiteral("00184"));
    tricky.setValue(R::Importo, QStringLiteral("1.234,50"));
    tricky.setValue(R::Note, QStringLiteral("=SOMMA(A1:A2)"));
    R plain = appointment("31/12/2024", "23:59", "0", "No", "y");
    plain.setValue(R::Importo, QStringLiteral("12,50"));
    // "1e5" could be read as a number in exponent form.
    plain.setValue(R::Note, QStringLiteral("1e5"));
    storeAppointments({tricky, plain});

    QList<QStringList> grid;
    QStringList titles;
    env->answer(QMessageBox::Yes);
    env->answer(QMessageBox::No);
    openExport(Archive, [&](ExportForm *form) {
        grid = shown(control<QTableView>(form, "grdRecords"));
        titles = headers(control<QTableView>(form, "grdRecords"));
        QTest::mouseClick(control<PictureButton>(form, "cmdEsporta"), Qt::LeftButton);
    });

    // The filter's options: comma, double quote, UTF-8 (76), from line 1, then every text cell in quotes,
    // so that a cell read as a number or a date shows.
    QByteArray csv;
    QString problem;
    QVERIFY2(
        convertedByLibreOffice(soffice, env->file(QStringLiteral("Riepilogo_Appuntamenti.xls")),
                               QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true"),
                               QStringLiteral("csv"), {}, &csv, &problem),
        qPrintable(problem));
    QStringList notText;
    // notText gets every bare field of the converted file, header included.
    const QList<QStringList> read = parseCsv(QString::fromUtf8(csv), &notText);

    // The header row and each grid row without the number column, since the document has none.
    QList<QStringList> expected{titles.mid(1)};
    for (const QStringList &row : grid)
        expected << row.mid(1);
    QCOMPARE(read, expected);
    // Every text cell is a text; the dates are not ("12,50" is quoted for its comma; see the test below).
    QCOMPARE(notText, QStringList({"05/03/2024", "31/12/2024"}));
    // Row 1 is the first record. With the number gone, "Impegno assolto" is at index 11 and the
    // notes at 12, where the formula stays plain text.
    QCOMPARE(read[1][11], QString::fromUtf8("Sì"));
    QCOMPARE(read[1][12], QStringLiteral("=SOMMA(A1:A2)"));
}

void TestExportWindows::libreOfficeAddsTheAmountsAndOrdersTheDates_data()
{
    QTest::addColumn<QString>("language");
    // Both languages must give the same numbers and dates, so the document cannot depend on
    // LibreOffice's locale.
    QTest::newRow("italiano") << QStringLiteral("it_IT.UTF-8");
    QTest::newRow("english") << QStringLiteral("en_US.UTF-8");
}

void TestExportWindows::libreOfficeAddsTheAmountsAndOrdersTheDates()
{
    QFETCH(QString, language);
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed (Debian: libreoffice-calc-nogui, see scripts/install-deps.sh)");
    QList<R> records;
    // "12,5" has one decimal, "99999999999,99" has eleven whole digits, and the empty amount and
    // "abc" are not numbers.
    const char *amounts[] = {"1234,56", "0,10", "0,20", "12,5", "99999999999,99", "", "abc", "0,30"};
    const char *dates[] = {"05/03/2024", "29/02/2024", "31/12/1999", "01/01/2030",
                           "15/08/2025", "10/10/2010", "11/11/2011", "12/12/2012"};
    Amount::Total total;
    for (int i = 0; i < 8; ++i) {
        R r = appointment(QString::fromLatin1(dates[i]), "09:00", "0", "No", QString::number(i));
        r.setValue(R::Importo, QString::fromLatin1(amounts[i]));
        // Every amount is passed to the program's own total, including the two that are not
        // numbers; add's result is not checked here.
        total.add(r.view(R::Importo));
        records << r;
    }
    storeAppointments(records);
    env->answer(QMessageBox::Yes);
    env->answer(QMessageBox::No);
    openExport(Archive, [&](ExportForm *form) {
        QTest::mouseClick(control<PictureButton>(form, "cmdEsporta"), Qt::LeftButton);
    });

    // LibreOffice's own flat document: every cell with the type and value it gave it.
    QByteArray fods;
    QString problem;
    QVERIFY2(convertedByLibreOffice(soffice, env->file(QStringLiteral("Riepilogo_Appuntamenti.xls")),
                                    QStringLiteral("fods"), QStringLiteral("fods"), language, &fods,
                                    &problem),
             qPrintable(problem));
    const QString xml = QString::fromUtf8(fods);
    // The amounts LibreOffice holds as numbers, added up exactly as the program adds them.
    Amount::Total added;
    int numbers = 0;
    static const QRegularExpression number(
        QStringLiteral("office:value-type=\"float\" office:value=\"([0-9.]+)\""));
    for (auto m = number.globalMatch(xml); m.hasNext();) {
        QString value = m.next().captured(1);
        // LibreOffice writes its values with a decimal point, so the point becomes the program's
        // comma: "12.5" becomes "12,5" before it is added.
        QVERIFY(added.add(value.replace(u'.', u',')));
        ++numbers;
    }
    QCOMPARE(numbers, 6); // the empty amount and "abc" stay texts
    QCOMPARE(added.text(), total.text());
    // 1234,56 + 0,10 + 0,20 + 12,5 + 0,30 = 1247,66, and with 99999999999,99 the sum is
    // 100000001247,65.
    QCOMPARE(total.text(), u"100000001247,65");
    // The dates are dates, in the order of the calendar.
    QStringList seen;
    static const QRegularExpression date(
        QStringLiteral("office:value-type=\"date\" office:date-value=\"([0-9-]+)\""));
    for (auto m = date.globalMatch(xml); m.hasNext();)
        seen << m.next().captured(1);
    QCOMPARE(seen, QStringList({"2024-03-05", "2024-02-29", "1999-12-31", "2030-01-01", "2025-08-15",
                                "2010-10-10", "2011-11-11", "2012-12-12"}));
}

void TestExportWindows::calendarLinkWritesTheWindowsAppointmentsInItsOrder_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("reasons");
    // The imminent window sorts by date, so B on 09/03 comes before A on 12/03.
    QTest::newRow("imminent") << int(Imminent) << QStringList{u"Causale B"_qs, u"Causale A"_qs};
    // The calendar is left alone in this test, and the day window lists only "today", on the
    // program's date.
    QTest::newRow("day") << int(Day) << QStringList{u"Causale today"_qs};
    // March sorted by date and time; the April appointment is left out.
    QTest::newRow("month") << int(Month)
                           << QStringList{u"Causale B"_qs, u"Causale today"_qs, u"Causale A"_qs,
                                          u"Causale not yet"_qs};
    // The archive keeps file order and includes all five appointments, done or not.
    QTest::newRow("archive") << int(Archive)
                             << QStringList{u"Causale A"_qs, u"Causale not yet"_qs, u"Causale B"_qs,
                                            u"Causale today"_qs, u"Causale april"_qs};
}

void TestExportWindows::calendarLinkWritesTheWindowsAppointmentsInItsOrder()
{
    QFETCH(int, window);
    QFETCH(QStringList, reasons);
    storeAppointments({appointment("12/03/2024", "08:00", "3", "No", "A"),
                       appointment("20/03/2024", "09:00", "3", "No", "not yet"),
                       appointment("09/03/2024", "10:15", "3", "No", "B"),
                       appointment("10/03/2024", "18:00", "0", QString::fromUtf8("Sì"), "today"),
                       appointment("02/04/2024", "09:00", "0", "No", "april")});
    const QString file = env->file(QStringLiteral("agenda.ics"));
    // The queued name answers the save dialog, and the Ok answers the box that reports the result.
    env->hooks.fileNames.push_back(file);
    env->answer(QMessageBox::Ok);
    openExport(Opener(window), [&](ExportForm *form) {
        QTest::mouseClick(control<PictureButton>(form, "cmdEsportaCalendario"), Qt::LeftButton);
    });
    QCOMPARE(env->hooks.fileDialogs.back().caption, u"Esporta in un calendario");
    QCOMPARE(env->hooks.messages.size(), 1u);
    QCOMPARE(env->hooks.messages[0].kind, MsgKind::Information);
    // The count in the box must match the number of appointments written.
    QCOMPARE(env->hooks.messages[0].text,
             QStringLiteral("Esportazione completata: %1 appuntamenti nel file «agenda.ics».")
                 .arg(reasons.size()));
    QStringList written;
    // "X-ORVELLA-CAUSALE:" is 18 characters long, so mid(18) keeps the value, and trimmed removes
    // the "\r" of the CRLF line end.
    for (const QByteArray &line : env->readFile(QStringLiteral("agenda.ics")).split('\n'))
        if (line.startsWith("X-ORVELLA-CAUSALE:"))
            written << QString::fromUtf8(line.mid(18).trimmed());
    QCOMPARE(written, reasons);
}

void TestExportWindows::importLooksFirstAndWritesOnlyWhatIsTicked_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed, one unticked") << true;
    QTest::newRow("cancelled") << false;
}

void TestExportWindows::importLooksFirstAndWritesOnlyWhatIsTicked()
{
    QFETCH(bool, confirm);
    storeAppointments({appointment("12/03/2024", "08:00", "3", "No", "A")});
    // Kept to prove that a cancelled import leaves the archive byte for byte.
    const QByteArray before = env->readFile(Files::kAppointments);
    env->writeFile(
        QStringLiteral("studio.ics"),
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
        "BEGIN:VEVENT\r\nUID:1\r\nDTSTART;TZID=Europe/Rome:20240312T080000\r\nSUMMARY:Causale A\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:2\r\nDTSTART:20240315T080000Z\r\nSUMMARY:Assemblea\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:3\r\nDTSTART;VALUE=DATE:20240316\r\nSUMMARY:Fiera\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:4\r\nSUMMARY:Senza data\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    env->hooks.fileNames.push_back(env->file(QStringLiteral("studio.ics")));
    if (confirm)
        env->answer(QMessageBox::Ok);
    QList<QStringList> preview;
    QString counts;
    // Starts true, so the check that it is false fails if the preview action never runs.
    bool refusedTickable = true;
    openExport(Archive, [&](ExportForm *form) {
        // Queued inside the export action, so it answers the preview dialog that
        // cmdImportaCalendario opens.
        env->hooks.modalActions.push_back([&](QDialog *d) {
            QCOMPARE(d->objectName(), u"frmAnteprima");
            auto *grid = control<QTableView>(d, "grdAnteprima");
            const QAbstractItemModel *model = grid->model();
            // The preview is recorded before any click, so it shows the ticks as the dialog first
            // set them. Columns 2 and 3 hold the description and the status.
            for (int r = 0; r < model->rowCount(); ++r)
                preview << QStringList{
                    model->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? u"x"_qs : u""_qs,
                    model->index(r, 2).data().toString(), model->index(r, 3).data().toString()};
            // Row 3, the event with no start, must offer no check box at all.
            refusedTickable = model->index(3, 0).flags() & Qt::ItemIsUserCheckable;
            // Untick the all-day fair, as a user who does not want it: a click on its box.
            const QRect cell = grid->visualRect(model->index(2, 0));
            // The click is 10 pixels in from the left of the tick column, where the box is drawn.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              QPoint(cell.left() + 10, cell.center().y()));
            // Space and Enter tick and untick the line with the cursor, as a keyboard user does.
            grid->setCurrentIndex(model->index(1, 2));
            QTest::keyClick(grid, Qt::Key_Space);
            QCOMPARE(model->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
            QTest::keyClick(grid, Qt::Key_Return);
            QCOMPARE(model->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            // A click on the box of a line that cannot be imported does nothing.
            const QRect refused = grid->visualRect(model->index(3, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              QPoint(refused.left() + 10, refused.center().y()));
            // Read after the changes: of the four events only Assemblea is still ticked.
            counts = control<QLabel>(d, "lblConteggi")->text();
            QTest::mouseClick(control<QPushButton>(d, confirm ? "cmdImporta" : "cmdAnnulla"), Qt::LeftButton);
        });
        QTest::mouseClick(control<PictureButton>(form, "cmdImportaCalendario"), Qt::LeftButton);
    });
    QCOMPARE(preview.size(), 4);
    // The event that matches the stored appointment starts unticked, with its reason.
    QCOMPARE(preview[0], QStringList({"", "12/03/2024 08:00 Causale A", "Già presente in archivio"}));
    QCOMPARE(preview[1], QStringList({"x", "15/03/2024 09:00 Assemblea", ""}));
    QCOMPARE(preview[2][0], u"x");
    QVERIFY(preview[2][2].contains(u"giorno intero"));
    QCOMPARE(preview[3][0], u"");
    QVERIFY(preview[3][2].startsWith(u"Non importabile"));
    QVERIFY(!refusedTickable);
    QVERIFY2(counts.startsWith(u"Nel file: 4. Da importare: 1."), qPrintable(counts));
    if (!confirm) {
        QCOMPARE(env->readFile(Files::kAppointments), before);
        QCOMPARE(env->hooks.messages.size(), 0u);
        return;
    }
    QCOMPARE(env->hooks.messages.size(), 1u);
    QVERIFY2(env->hooks.messages[0].text.startsWith(
                 u"Importazione completata.\n\nLetti dal file: 4\nScritti in archivio: 1\n"_qs),
             qPrintable(env->hooks.messages[0].text));
    QVERIFY(env->hooks.messages[0].text.contains(u"Evento n. 3 (16/03/2024 Fiera): escluso dall'utente"));
    const AppointmentArchive archive;
    // The stored appointment plus Assemblea: the fair was unticked and the other two were never
    // ticked.
    QCOMPARE(archive.count().value(), 2);
    const R added = archive.read(2).value();
    QCOMPARE(added.value(R::Data), u"15/03/2024");
    QCOMPARE(added.value(R::Ora), u"09:00");
    QCOMPARE(added.value(R::Causale), u"Assemblea");
    // An event with no amount is stored as "0,00".
    QCOMPARE(added.value(R::Importo), u"0,00");
}

void TestExportWindows::addressBookLinksLeavePaymentDataBehind()
{
    C rossi;
    rossi.setValue(C::Cliente, QStringLiteral("Rossi Mario"));
    rossi.setValue(C::TelCel, QStringLiteral("333 1234567"));
    rossi.setValue(C::Carta, QStringLiteral("4111111111111111"));
    rossi.setValue(C::Iban, QStringLiteral("IT60X0542811101000000123456"));
    rossi.setValue(C::Ricontatta, QStringLiteral("No"));
    env->writeFile(Files::kContacts, rossi.encode());
    // Two names: the first answers the save dialog of the export, the second the open dialog of
    // the import.
    env->hooks.fileNames.push_back(env->file(QStringLiteral("rubrica.vcf")));
    env->hooks.fileNames.push_back(env->file(QStringLiteral("rubrica.vcf")));
    // One Ok for the export's result box; the import is cancelled and shows none.
    env->answer(QMessageBox::Ok);
    openExport(Contacts, [&](ExportForm *form) {
        QTest::mouseClick(control<PictureButton>(form, "cmdEsportaRubrica"), Qt::LeftButton);
        // Queued after the export click has used up its own dialogs, so it answers the import's
        // preview.
        env->hooks.modalActions.push_back([](QDialog *d) {
            // Importing its own export: the contact is already there, so nothing is ticked.
            QVERIFY(!control<QPushButton>(d, "cmdImporta")->isEnabled());
            QTest::mouseClick(control<QPushButton>(d, "cmdAnnulla"), Qt::LeftButton);
        });
        QTest::mouseClick(control<PictureButton>(form, "cmdImportaRubrica"), Qt::LeftButton);
    });
    const QByteArray card = env->readFile(QStringLiteral("rubrica.vcf"));
    // vCard lines end in CRLF, so the checks include "\r\n".
    QVERIFY(card.contains("FN:Rossi Mario\r\n"));
    QVERIFY(card.contains("TEL;TYPE=cell:333 1234567\r\n"));
    QVERIFY(!card.contains("4111111111111111"));
    QVERIFY(!card.contains("IT60X0542811101000000123456"));
    // Only the export's box was shown.
    QCOMPARE(env->hooks.messages.size(), 1u);
    QCOMPARE(env->hooks.messages[0].text, u"Esportazione completata: 1 contatti nel file «rubrica.vcf»."_qs);
    // The cancelled import left the contacts archive with its one contact.
    QCOMPARE(ContactArchive().count().value(), 1);
}

// QTEST_MAIN provides main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestExportWindows)
#include "tst_exportwindows.moc"
