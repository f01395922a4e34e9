// Several copies of the program save contacts into one program folder at the same time, each through
// its own contact card: every contact lands once, at the number its card showed, whole, with its
// second save in place.
#include "storage/contactarchive.h"
#include "storage/contactrecord.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>
#include <vector>

// The writers are separate processes started from WORKER_PATH, each given the shared folder, its
// own copy index and how many contacts to save. Each is expected to print "ready", wait for "go"
// on its input, then print one card number per saved contact.
class TestContactConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void copiesSavingAtOnceLoseNothing();
};

void TestContactConcurrency::copiesSavingAtOnceLoseNothing()
{
    // Three copies of 60 contacts make 180 records, so the archive must be exactly 180 ×
    // ContactRecord::Size bytes long and hold 180 distinct numbers.
    constexpr int Copies = 3;
    constexpr int ContactsPerCopy = 60;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    std::vector<std::unique_ptr<QProcess>> copies;
    for (int c = 0; c < Copies; ++c) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(WORKER_PATH),
                       {folder.path(), QString::number(c), QString::number(ContactsPerCopy)});
        QVERIFY2(process->waitForStarted(10000), qPrintable(process->errorString()));
        copies.push_back(std::move(process));
    }
    // No copy is told to go until every copy has said "ready", so the saves overlap as closely as
    // the start allows. The loop keeps waiting because a line may arrive over several reads.
    for (auto &process : copies) {
        while (!process->canReadLine())
            QVERIFY2(process->waitForReadyRead(20000), "a copy never got ready");
        QCOMPARE(process->readLine().trimmed(), QByteArray("ready"));
    }
    for (auto &process : copies)
        process->write("go\n");
    // Once "go" has been flushed, closing the write channel gives each copy end of input, so a
    // copy that reads on past "go" does not wait forever.
    for (auto &process : copies) {
        QVERIFY(process->waitForBytesWritten(10000));
        process->closeWriteChannel();
    }

    QList<QList<QByteArray>> shownByCopy;
    for (auto &process : copies) {
        QVERIFY2(process->waitForFinished(120000), "a copy did not finish");
        QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                 process->readAllStandardError().constData());
        // Line i of a copy's output is the number shown for its contact i, and that index pairs
        // each number with the texts checked below.
        shownByCopy << process->readAllStandardOutput().trimmed().split('\n');
    }

    QFile file(folder.filePath(QStringLiteral("Contatti.pro")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A lost append makes the file shorter and a doubled one makes it longer, so the length alone
    // catches both.
    QCOMPARE(bytes.size(), qint64(Copies) * ContactsPerCopy * ContactRecord::Size);
    std::set<qint64> numbers;
    for (int c = 0; c < Copies; ++c) {
        const QList<QByteArray> &shown = shownByCopy[c];
        QCOMPARE(shown.size(), ContactsPerCopy);
        for (int i = 0; i < ContactsPerCopy; ++i) {
            const qint64 number = shown[i].toLongLong();
            QVERIFY2(numbers.insert(number).second, "two contacts were shown the same number");
            // Numbers start at 1, and number n covers bytes (n − 1) × Size up to n × Size. With
            // 180 records, the highest number allowed is 180.
            QVERIFY(number >= 1 && number * ContactRecord::Size <= bytes.size());
            const ContactRecord r = ContactRecord::decode(
                QByteArrayView(bytes).sliced((number - 1) * ContactRecord::Size, ContactRecord::Size));
            QCOMPARE(r.value(ContactRecord::Cliente), QStringLiteral("Copia %1 scheda %2").arg(c).arg(i));
            // The note is one short text carrying the copy and contact index, repeated twelve
            // times, so a record mixed from two writes would not equal it.
            QCOMPARE(r.value(ContactRecord::Note),
                     QStringLiteral("Nota %1/%2 ").repeated(12).arg(c).arg(i).trimmed());
            QCOMPARE(r.value(ContactRecord::Questioni), QStringLiteral("Richiamare (copia %1)").arg(c));
        }
    }
    // Every number is unique, in range and counted 180 times, so together they are exactly 1 to
    // 180, one for each slot of the file.
    QCOMPARE(qint64(numbers.size()), qint64(Copies) * ContactsPerCopy);
}

QTEST_GUILESS_MAIN(TestContactConcurrency)
#include "tst_contactconcurrency.moc"
