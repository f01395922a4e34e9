// The attachments window driven as a user would: the file dialog's answers, the overwrite question,
// clicks on Sfoglia, Apri, the clear pictures, Applica e chiudi and Annulla; checked against the slots,
// the boxes, what is handed to the desktop and the bytes in the attachments folder.
#include "base/environment.h"
#include "contacts/TfrmAllegaCartella.h"
#include "contacts/TfrmClienti.h"
#include "fifoinplace.h"
#include "filesizelimit.h"
#include "shell/programwindows.h"
#include "storage/contactarchive.h"
#include "testenv.h"
#include "toolkit/busyprogress.h"
#include "toolkit/widgets.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using C = ContactRecord;

// Each message text is compared with the recorded box text character for character, \r\n line
// breaks included, so any change of wording in the window has to be made here as well.
const QString kOverwrite =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome."
                   "\r\n\r\nSi vuole sovrascrivere il file esistente?");
// The one progress caption longCopyShowsItsProgress expects while a large file is copied.
const QString kCopying =
    QStringLiteral("Copia del file nella cartella dei documenti allegati in corso. Attendere...");
// Expected both when the chosen file has vanished and when a FIFO stands in its place; in both
// rows the overwrite question comes first and is answered Yes.
const QString kSourceFailed = QStringLiteral(
    "Attenzione: non è stato possibile leggere il file scelto, che non è stato allegato.\r\n\r\n"
    "Accertarsi che il file esista ancora e di possedere i privilegi per leggerlo.");
// Expected when a regular file takes the path of the attachments folder; no overwrite question
// comes before it, because no folder holds a file of that name.
const QString kFolderFailed = QStringLiteral(
    "Attenzione: non è stato possibile creare la cartella dei documenti allegati, e il file non è stato "
    "allegato.\r\n\r\nAccertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
    "programma.");
// Expected when writing stops at the size cap; the text promises that the attachment already there
// is left as it was, which the test checks byte by byte.
const QString kCopyFailed = QStringLiteral(
    "Attenzione: non è stato possibile copiare il file nella cartella dei documenti allegati, e il file non "
    "è "
    "stato allegato. Un file con lo stesso nome già presente nella cartella non è stato modificato.\r\n\r\n"
    "Accertarsi che il disco non sia pieno e di possedere i privilegi di scrittura nella cartella dei "
    "documenti "
    "allegati.");

// How failedCopyKeepsTheOldAttachmentAndName breaks the copy in each row: the chosen file removed,
// the chosen file replaced by a FIFO, a file put where the folder should be, or a cap on the size
// of written files.
enum class Failure { SourceGone, SourceFifo, FolderIsAFile, DiskFull };

} // namespace

// QTest::addColumn<Failure> and QFETCH can store and read Failure in the data table only once it
// is registered with Qt's meta-type system.
Q_DECLARE_METATYPE(Failure)

class TestAttachments : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newCardShowsThreeEmptySlots();
    void attach_data();
    void attach();
    void chosenFileAlreadyInTheFolderStaysWhole();
    void nameWithBlanksIsCopiedShownStoredAndOpenedAlike_data();
    void nameWithBlanksIsCopiedShownStoredAndOpenedAlike();
    void cancelledDialogChangesNothing();
    void failedCopyKeepsTheOldAttachmentAndName_data();
    void failedCopyKeepsTheOldAttachmentAndName();
    void longCopyShowsItsProgress();
    void openOpensOnlyInsideTheFolder_data();
    void openOpensOnlyInsideTheFolder();
    void clearEmptiesTheNameOnly();
    void applyOrCancel_data();
    void applyOrCancel();
    void applyServesOnlyTheContactCard();

private:
    // The window on its own, shown, as the card opens it with these six texts.
    TfrmAllegaCartella *openWindow(const QStringList &six = QStringList(6), const QString &tag = "clienti");
    // Only joins the name to the folder path: the file need not exist, and the name is used as
    // given, so callers pass it as the window is expected to store it.
    QString attachment(const QString &name) const { return QDir(folder()).filePath(name); }
    QString folder() const { return env->file(Files::kAttachments); }
    // Everything in the attachments folder, hidden files too (a temporary file left behind shows here).
    QStringList folderEntries() const
    {
        // Dirs is included so that a stray subfolder also breaks the single-name comparisons;
        // NoDotAndDotDot keeps . and .. out of the list.
        return QDir(folder()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot);
    }
    // A file to attach, outside the program folder's attachments.
    QString source(const QString &name, const QByteArray &bytes) const;
    static QByteArray bytesOf(const QString &path);
    static void write(const QString &path, const QByteArray &bytes);
    // With no position given, QTest clicks at the widget's centre.
    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }

    // A new TestEnv is made for every test function, so its hooks hold only what the running test
    // queued or caused.
    std::unique_ptr<TestEnv> env;
    // Set only by openWindow, which replaces any earlier window; the tests that reach the window
    // through the card leave it empty.
    std::unique_ptr<TfrmAllegaCartella> form;
};

void TestAttachments::init()
{
    // QtTest calls init before every test function and before every data row, so each row gets its
    // own environment.
    env = std::make_unique<TestEnv>();
}

void TestAttachments::cleanup()
{
    // Restores the one-second delay that longCopyShowsItsProgress lowers to zero; because this
    // runs in cleanup, the delay is restored even if that test fails partway.
    LongActions::setProgressDelayForTests(std::chrono::seconds(1));
    // The lambda destroys the window inside verifyCleanEnd rather than before the call, so the
    // destruction takes place within that end-of-test check.
    verifyCleanEnd(env, [this] { form.reset(); });
}

TfrmAllegaCartella *TestAttachments::openWindow(const QStringList &six, const QString &tag)
{
    form = std::make_unique<TfrmAllegaCartella>();
    // The label holds the tag naming the card that opened the window; with an empty tag Applica e
    // chiudi does nothing, as applyServesOnlyTheContactCard checks.
    form->lblMemory()->setText(tag);
    // Six texts in slot order: file 1, description 1, file 2, description 2, file 3, description
    // 3. attachments() returns them in the same order.
    form->setAttachments(six);
    form->show();
    // A window that is never exposed only logs a warning; the test goes on and fails, if at all,
    // on its own checks.
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("the attachments window was not shown");
    return form.get();
}

QString TestAttachments::source(const QString &name, const QByteArray &bytes) const
{
    // Chosen files go in an origine subfolder of the environment folder, kept apart from the
    // attachments folder.
    QDir(env->folder()).mkpath(QStringLiteral("origine"));
    const QString path = env->file(QStringLiteral("origine/") + name);
    write(path, bytes);
    return path;
}

QByteArray TestAttachments::bytesOf(const QString &path)
{
    QFile f(path);
    // A file that is missing or cannot be read yields a marker text instead of empty bytes, so a
    // comparison with the expected content fails visibly and an empty attachment can be told from
    // a missing one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void TestAttachments::write(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first, so a path inside an attachments folder that does not exist
    // yet can still be written.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed QVERIFY or QCOMPARE here returns from this helper only; the calling test goes on
    // and then fails on its later checks.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

void TestAttachments::newCardShowsThreeEmptySlots()
{
    ProgramWindows w;
    // Showing the card from the launcher makes it a new, empty card, so the window opened below
    // shows that card's own empty slots.
    switchWindow(nullptr, w.frmClienti);
    QStringList seen;
    QList<bool> openable;
    QStringList tabOrder;
    // The card opens the window modally and this hook runs inside it; it reads the window and then
    // clicks Annulla, which closes the window so that the click on cmdFile can return.
    env->hooks.modalActions.push_back([&](QDialog *d) {
        for (const char *name :
             {"txtFile01", "txtDesc01", "txtFile02", "txtDesc02", "txtFile03", "txtDesc03"})
            seen << control<QLineEdit>(d, name)->text();
        for (const char *name : {"btnApri01", "btnApri02", "btnApri03"})
            openable << control<QPushButton>(d, name)->isEnabled();
        // The Tab order, once round and back to the start.
        QWidget *stop = control(d, "txtFile01");
        // Eighteen steps pass the seventeen stops and land on txtFile01 again, which shows that
        // the Tab chain closes on itself.
        for (int i = 0; i < 18; ++i, stop = nextTabStop(stop))
            tabOrder << stop->objectName();
        // Typing cannot change the file slot; a name reaches it through Sfoglia, the clear
        // pictures or the six texts.
        QVERIFY(control<QLineEdit>(d, "txtFile01")->isReadOnly());
        QTest::mouseClick(control(d, "btnAnnulla"), Qt::LeftButton);
    });
    click(control<PictureButton>(w.frmClienti, "cmdFile"));
    QCOMPARE(seen, QStringList(6));
    // Each Apri button stays disabled while its slot names no file.
    QCOMPARE(openable, (QList<bool>{false, false, false}));
    QCOMPARE(tabOrder, (QStringList{"txtFile01", "btnSfoglia01", "btnApri01", "txtDesc01", "txtFile02",
                                    "btnSfoglia02", "btnApri02", "txtDesc02", "txtFile03", "btnSfoglia03",
                                    "btnApri03", "txtDesc03", "btnApplica", "btnAnnulla",
                                    // then the pictures that take a file off its slot
                                    "imgCancella01", "imgCancella02", "imgCancella03", "txtFile01"}));
    // Hidden so the card of this ProgramWindows does not stay on screen into cleanup.
    w.frmClienti->hide();
}

void TestAttachments::attach_data()
{
    QTest::addColumn<QByteArray>("before"); // the attachment of that name already there; null: none
    QTest::addColumn<int>("answer");        // to the overwrite question; 0: no question expected
    QTest::addColumn<QByteArray>("after");  // the attachment then
    // No file of that name is in the folder, so the copy goes ahead without a question.
    QTest::newRow("new name: copied without a question")
        << QByteArray() << 0 << QByteArray("nuovo contratto");
    // Yes to the question: the chosen file's bytes replace the old ones.
    QTest::newRow("same name, Yes: replaced")
        << QByteArray("vecchio contratto") << int(QMessageBox::Yes) << QByteArray("nuovo contratto");
    // No to the question: the old bytes stay, yet the slot still names the file.
    QTest::newRow("same name, No: kept")
        << QByteArray("vecchio contratto") << int(QMessageBox::No) << QByteArray("vecchio contratto");
}

void TestAttachments::attach()
{
    QFETCH(QByteArray, before);
    QFETCH(int, answer);
    QFETCH(QByteArray, after);
    // A null array means no attachment is written beforehand; QByteArray() is null, unlike an
    // empty array that is not null.
    if (!before.isNull())
        write(attachment(QStringLiteral("contratto.pdf")), before);
    // The next file dialog is answered with this path, a file outside the attachments folder
    // holding the new bytes.
    env->hooks.fileNames.push_back(source(QStringLiteral("contratto.pdf"), "nuovo contratto"));
    // An answer is queued only when the overwrite question is expected; with 0 the message count
    // checked below must be zero.
    if (answer)
        env->answer(QMessageBox::StandardButton(answer));
    // Slot 1 has a description but no file, and slot 2 holds foto.jpg, so the final comparison
    // shows that only slot 1's file name changed.
    TfrmAllegaCartella *w = openWindow({QString(), QStringLiteral("Contratto"), QStringLiteral("foto.jpg"),
                                        QStringLiteral("Foto"), QString(), QString()});
    QVERIFY(!control(w, "btnApri01")->isEnabled());

    click(control(w, "btnSfoglia01"));

    // Exactly one file dialog is opened, with the caption and the catch-all filter checked next.
    QCOMPARE(env->hooks.fileDialogs.size(), std::size_t(1));
    QCOMPARE(env->hooks.fileDialogs[0].caption, QStringLiteral("Selezionare il file da allegare:"));
    QCOMPARE(env->hooks.fileDialogs[0].filter, QStringLiteral("Tutti i file (*)"));
    // One message, the overwrite question, only when a file of that name was already there.
    QCOMPARE(env->hooks.messages.size(), std::size_t(answer ? 1 : 0));
    if (answer)
        QCOMPARE(env->hooks.messages[0].text, kOverwrite);
    // The slot names the file in the folder, whichever file that is now.
    QCOMPARE(control<QLineEdit>(w, "txtFile01")->text(), QStringLiteral("contratto.pdf"));
    // Once its slot names a file, the Apri button becomes enabled.
    QVERIFY(control(w, "btnApri01")->isEnabled());
    // For No these are the old bytes; for Yes and for a new name they are the chosen file's bytes.
    QCOMPARE(bytesOf(attachment(QStringLiteral("contratto.pdf"))), after);
    // The attachment is the only entry in the folder, so no temporary or partial file remains.
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("contratto.pdf")});
    // Nothing else moved.
    QCOMPARE(w->attachments(),
             (QStringList{QStringLiteral("contratto.pdf"), QStringLiteral("Contratto"),
                          QStringLiteral("foto.jpg"), QStringLiteral("Foto"), QString(), QString()}));
    // Choosing a file does not close the window.
    QVERIFY(w->isVisible());
}

void TestAttachments::nameWithBlanksIsCopiedShownStoredAndOpenedAlike_data()
{
    QTest::addColumn<QString>("chosen"); // the chosen file's own name
    QTest::addColumn<QString>("name");   // in the folder, on the slot, in the record, opened
    // Blanks before and after the chosen name are dropped, and a blank inside it is kept, as the
    // third row shows.
    QTest::newRow("blanks before") << "  nome.txt"
                                   << "nome.txt";
    QTest::newRow("blanks after") << "nome.txt  "
                                  << "nome.txt";
    QTest::newRow("blanks around and inside") << " a b.txt "
                                              << "a b.txt";
}

void TestAttachments::nameWithBlanksIsCopiedShownStoredAndOpenedAlike()
{
    QFETCH(QString, chosen);
    QFETCH(QString, name);
    // The blanks are in the chosen file's own name; its bytes are the same in every row.
    env->hooks.fileNames.push_back(source(chosen, "allegato"));
    TfrmAllegaCartella *w = openWindow(QStringList(6));

    // Sfoglia on slot 2, then Apri on the same slot, so the opened path is the one the copy
    // produced.
    click(control(w, "btnSfoglia02"));
    click(control(w, "btnApri02"));

    QCOMPARE(folderEntries(), QStringList{name});
    QCOMPARE(bytesOf(attachment(name)), QByteArray("allegato"));
    QCOMPARE(control<QLineEdit>(w, "txtFile02")->text(), name);
    // Index 2 of the six texts is slot 2's file name.
    QCOMPARE(w->attachments().at(2), name);
    // The desktop receives one target: the full path with native separators, inside double quotes.
    QCOMPARE(env->hooks.shellTargets, QStringList{u'"' + QDir::toNativeSeparators(attachment(name)) + u'"'});
}

void TestAttachments::chosenFileAlreadyInTheFolderStaysWhole()
{
    // 200000 bytes of one letter, so that any shortening or loss of the file's contents changes
    // the comparison.
    const QByteArray bytes(200000, 'p');
    write(attachment(QStringLiteral("pianta.png")), bytes);
    // The chosen file is the attachment itself, so the source and the destination are the same
    // path.
    env->hooks.fileNames.push_back(attachment(QStringLiteral("pianta.png")));
    // A file of that name is in the folder, so the overwrite question is still asked; Yes is
    // given.
    env->answer(QMessageBox::Yes);
    TfrmAllegaCartella *w = openWindow();

    click(control(w, "btnSfoglia02"));

    QCOMPARE(env->hooks.messages.size(), std::size_t(1));
    QCOMPARE(env->hooks.messages[0].text, kOverwrite);
    QCOMPARE(control<QLineEdit>(w, "txtFile02")->text(), QStringLiteral("pianta.png"));
    // After being copied onto itself, the attachment still holds all 200000 bytes.
    QCOMPARE(bytesOf(attachment(QStringLiteral("pianta.png"))), bytes);
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("pianta.png")});
}

void TestAttachments::cancelledDialogChangesNothing()
{
    // A file of the slot's name where the program runs, and one in the attachments folder: a cancelled
    // dialog must neither ask about it nor copy it over the attachment.
    write(attachment(QStringLiteral("vecchio.doc")), "allegato");
    // Saved so the working directory can be restored after the click.
    const QString here = QDir::currentPath();
    // Makes origine the working directory; a file named like the slot but holding other bytes lies
    // there, so a relative vecchio.doc would resolve to it.
    QVERIFY(QDir::setCurrent(QFileInfo(source(QStringLiteral("vecchio.doc"), "altro")).path()));
    // A null name answers the dialog as if the user had cancelled it.
    env->hooks.fileNames.push_back(QString());
    TfrmAllegaCartella *w = openWindow({QStringLiteral("vecchio.doc"), QStringLiteral("Vecchio"), QString(),
                                        QString(), QString(), QString()});

    click(control(w, "btnSfoglia01"));
    // Restored right after the click and before any check, so a failing check does not leave later
    // tests running inside origine.
    QDir::setCurrent(here);

    QCOMPARE(env->hooks.fileDialogs.size(), std::size_t(1));
    // Cancelling raises neither the overwrite question nor an error.
    QVERIFY(env->hooks.messages.empty());
    QCOMPARE(control<QLineEdit>(w, "txtFile01")->text(), QStringLiteral("vecchio.doc"));
    // The attachment keeps its own bytes and not those of the file in origine.
    QCOMPARE(bytesOf(attachment(QStringLiteral("vecchio.doc"))), QByteArray("allegato"));
}

void TestAttachments::failedCopyKeepsTheOldAttachmentAndName_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<bool>("asked"); // whether the overwrite question comes first
    QTest::addColumn<QString>("message");
    // For a missing or FIFO source and for a full disk, the old contratto.pdf sits in a real
    // folder, so the overwrite question comes first; in the folder row there is no such file to
    // ask about.
    QTest::newRow("source gone") << Failure::SourceGone << true << kSourceFailed;
    QTest::newRow("source is a FIFO") << Failure::SourceFifo << true << kSourceFailed;
    QTest::newRow("folder cannot be made") << Failure::FolderIsAFile << false << kFolderFailed;
    QTest::newRow("disk full") << Failure::DiskFull << true << kCopyFailed;
}

void TestAttachments::failedCopyKeepsTheOldAttachmentAndName()
{
    QFETCH(Failure, failure);
    QFETCH(bool, asked);
    QFETCH(QString, message);
    const QByteArray old("il contratto allegato in precedenza");
    // In the folder row a regular file takes the attachments folder's path; in the other rows the
    // old attachment is written under the chosen file's name.
    if (failure == Failure::FolderIsAFile)
        env->writeFile(Files::kAttachments, "un file al posto della cartella");
    else
        write(attachment(QStringLiteral("contratto.pdf")), old);
    // 64 KiB of data, far more than the 1000-byte cap used in the full-disk row.
    const QString chosen = source(QStringLiteral("contratto.pdf"), QByteArray(64 * 1024, 'n'));
    std::unique_ptr<FifoInPlace> fifo;
    // The source is written and then removed, so the dialog returns a path that no longer exists.
    if (failure == Failure::SourceGone || failure == Failure::SourceFifo)
        QVERIFY(QFile::remove(chosen));
    if (failure == Failure::SourceFifo) {
        // In the FIFO row a FIFO is made at that same path; the pointer holds it to the end of the
        // test, where blockedSomeone is asked.
        fifo = std::make_unique<FifoInPlace>(chosen);
        QVERIFY(fifo->ok());
    }
    env->hooks.fileNames.push_back(chosen);
    // Yes is queued for the overwrite question when it comes, and Ok for the error box that
    // follows.
    if (asked)
        env->answer(QMessageBox::Yes);
    env->answer(QMessageBox::Ok);
    // The slot names vecchio.pdf, not the chosen name, so a slot left unchanged can be told apart
    // from one renamed by a failed copy.
    TfrmAllegaCartella *w = openWindow({QStringLiteral("vecchio.pdf"), QStringLiteral("Contratto"), QString(),
                                        QString(), QString(), QString()});

    {
        // The braces end the limit right after the click, so the reads and checks below run
        // without the cap.
        std::unique_ptr<FileSizeLimit> limit;
        if (failure == Failure::DiskFull)
            limit = std::make_unique<FileSizeLimit>(1000);
        click(control(w, "btnSfoglia01"));
    }

    // One message in the folder row, two in the others; the last one is the error box.
    QCOMPARE(env->hooks.messages.size(), std::size_t(asked ? 2 : 1));
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Error);
    QCOMPARE(env->hooks.messages.back().text, message);
    // After each failure the slot keeps its old name.
    QCOMPARE(control<QLineEdit>(w, "txtFile01")->text(), QStringLiteral("vecchio.pdf"));
    if (failure == Failure::FolderIsAFile) {
        // The file standing in the folder's place is still a file.
        QVERIFY(QFileInfo(folder()).isFile());
    } else {
        // The old attachment keeps its bytes, and no partial copy lies beside it.
        QCOMPARE(bytesOf(attachment(QStringLiteral("contratto.pdf"))), old);
        QCOMPARE(folderEntries(), QStringList{QStringLiteral("contratto.pdf")});
    }
    // Only the FIFO row has a FIFO; the copy must not have waited on its reader.
    if (fifo)
        QVERIFY2(!fifo->blockedSomeone(), "the copy waited on a FIFO");
}

void TestAttachments::longCopyShowsItsProgress()
{
    // With no delay, the progress strip appears at once; cleanup sets the delay back.
    LongActions::setProgressDelayForTests(std::chrono::milliseconds(0));
    // A little over 5 MiB, left uninitialised and filled by the loop below.
    QByteArray bytes(5 * 1024 * 1024 + 7, Qt::Uninitialized);
    // The bytes change along the file, so a piece dropped, copied twice or copied out of place
    // would change the comparison.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 % 251);
    env->hooks.fileNames.push_back(source(QStringLiteral("video.mp4"), bytes));
    TfrmAllegaCartella *w = openWindow();

    click(control(w, "btnSfoglia03"));

    // Exactly one progress caption is shown: the copying text.
    QCOMPARE(env->hooks.progressShown, QStringList{kCopying});
    QCOMPARE(bytesOf(attachment(QStringLiteral("video.mp4"))), bytes);
    QCOMPARE(control<QLineEdit>(w, "txtFile03")->text(), QStringLiteral("video.mp4"));
}

void TestAttachments::openOpensOnlyInsideTheFolder_data()
{
    QTest::addColumn<QString>("name");   // as a record holds it
    QTest::addColumn<QString>("opened"); // in the attachments folder; empty: nothing is opened
    // The opened name is the record's text, trimmed and reduced to its last path element; a text
    // that leaves no file name, such as .. or a trailing slash, opens nothing.
    QTest::newRow("bare name") << "contratto.pdf"
                               << "contratto.pdf";
    QTest::newRow("blanks around") << "  contratto 2024.pdf "
                                   << "contratto 2024.pdf";
    QTest::newRow("parent folder") << "../x"
                                   << "x";
    QTest::newRow("absolute path") << "/etc/passwd"
                                   << "passwd";
    // Backslashes also count as separators, so only Contratto.pdf remains.
    QTest::newRow("Windows path") << "C:\\Documenti\\..\\Contratto.pdf"
                                  << "Contratto.pdf";
    QTest::newRow("the parent itself") << ".."
                                       << "";
    QTest::newRow("a folder") << "documenti/"
                              << "";
}

void TestAttachments::openOpensOnlyInsideTheFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, opened);
    // The name goes in slot 3's file, index 4 of the six texts.
    TfrmAllegaCartella *w = openWindow({QString(), QString(), QString(), QString(), name, QString()});
    // Apri is enabled for any non-empty name, including names that then open nothing.
    QVERIFY(control(w, "btnApri03")->isEnabled());

    click(control(w, "btnApri03"));

    // A name that leaves no file expects no target at all.
    const QStringList expected =
        opened.isEmpty() ? QStringList()
                         : QStringList{u'"' + QDir::toNativeSeparators(attachment(opened)) + u'"'};
    QCOMPARE(env->hooks.shellTargets, expected);
}

void TestAttachments::clearEmptiesTheNameOnly()
{
    // A real file in the folder, to show that clearing the slot leaves it on disk.
    write(attachment(QStringLiteral("preventivo.pdf")), "preventivo");
    TfrmAllegaCartella *w =
        openWindow({QStringLiteral("contratto.pdf"), QStringLiteral("Contratto"),
                    QStringLiteral("preventivo.pdf"), QStringLiteral("Preventivo"), QString(), QString()});
    QVERIFY(control(w, "btnApri02")->isEnabled());

    // The picture beside slot 2 takes the file off that slot.
    click(control(w, "imgCancella02"));

    // Only slot 2's file name is emptied; its description and slot 1 stay as they were.
    QCOMPARE(w->attachments(), (QStringList{QStringLiteral("contratto.pdf"), QStringLiteral("Contratto"),
                                            QString(), QStringLiteral("Preventivo"), QString(), QString()}));
    // Slot 2's Apri is disabled again, while slot 1's stays enabled.
    QVERIFY(!control(w, "btnApri02")->isEnabled());
    QVERIFY(control(w, "btnApri01")->isEnabled());
    // The cleared attachment is still on disk with its bytes.
    QCOMPARE(bytesOf(attachment(QStringLiteral("preventivo.pdf"))), QByteArray("preventivo"));
}

void TestAttachments::applyOrCancel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("applied");
    // With Applica e chiudi the card takes the window's changed texts; with Annulla it keeps its
    // own.
    QTest::newRow("Applica e chiudi") << "btnApplica" << true;
    QTest::newRow("Annulla") << "btnAnnulla" << false;
}

void TestAttachments::applyOrCancel()
{
    QFETCH(QString, button);
    QFETCH(bool, applied);
    C record;
    record.setValue(C::Cliente, QStringLiteral("Bianchi Anna"));
    const QStringList stored = {QStringLiteral("contratto.pdf"),
                                QStringLiteral("Contratto firmato"),
                                QStringLiteral("preventivo.pdf"),
                                QStringLiteral("Preventivo 2024"),
                                QString(),
                                QString()};
    const C::Field fields[] = {C::File01, C::Desc01, C::File02, C::Desc02, C::File03, C::Desc03};
    for (int i = 0; i < 6; ++i)
        record.setValue(fields[i], stored[i]);
    // Stored as card 1, so Salva later rewrites it and read(1) can check the result.
    QVERIFY(ContactArchive().append(record).ok());
    ProgramWindows w;
    TfrmClienti *card = w.frmClienti;
    switchWindow(nullptr, card);
    // The card shows the stored record as card 1, so cmdFile opens the window with its six texts.
    card->ShowContact(record, 1);
    // 300 characters, more than the 250 a record keeps.
    const QString longDescription = QString(300, u'd');

    QStringList shown;
    QString tag;
    env->hooks.modalActions.push_back([&](QDialog *d) {
        // The tag the card set on the window before showing it.
        tag = control<QLabel>(d, "lblMemory")->text();
        for (const char *name :
             {"txtFile01", "txtDesc01", "txtFile02", "txtDesc02", "txtFile03", "txtDesc03"})
            shown << control<QLineEdit>(d, name)->text();
        // Inside the window: clear slot 2's file name, type the long description into slot 3, then
        // press the row's button.
        QTest::mouseClick(control(d, "imgCancella02"), Qt::LeftButton);
        QTest::keyClicks(control(d, "txtDesc03"), longDescription);
        QTest::mouseClick(control(d, button.toLatin1().constData()), Qt::LeftButton);
    });
    click(control<PictureButton>(card, "cmdFile"));

    QCOMPARE(tag, QStringLiteral("clienti"));
    QCOMPARE(shown, stored);
    // What Applica e chiudi brings back: slot 2's file name empty and slot 3's description all 300
    // characters long.
    const QStringList changed = {stored[0], stored[1], QString(), stored[3], QString(), longDescription};
    QCOMPARE(card->attachments(), applied ? changed : stored);

    // Saved, the record keeps the slots as the card holds them, each cut to its 250 characters.
    env->answer(QMessageBox::Ok);
    // Saving rewrites card 1; the queued Ok answers the message that follows.
    click(control<PictureButton>(card, "cmdSalva"));
    const C saved = ContactArchive().read(1).value();
    // After Annulla the stored file name of slot 2 survives the save.
    QCOMPARE(saved.value(C::File02), applied ? QString() : stored[2]);
    // Desc02 is kept either way, since clearing takes away only the file name.
    QCOMPARE(saved.value(C::Desc02), stored[3]);
    QCOMPARE(saved.value(C::Desc03), applied ? longDescription.left(250) : QString());
    card->hide();
}

void TestAttachments::applyServesOnlyTheContactCard()
{
    // With an empty tag, the window has no contact card behind it.
    TfrmAllegaCartella *w = openWindow(QStringList(6), QString());
    // Applica e chiudi then leaves the window open, with its result still Rejected.
    click(control(w, "btnApplica"));
    QVERIFY(w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Rejected));
    // Annulla closes the window even without a tag.
    click(control(w, "btnAnnulla"));
    QVERIFY(!w->isVisible());
}

QTEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
