#include "fuzztarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <vector>

// Replays the kept inputs of every fuzz target without libFuzzer: the seed corpus (tests/fuzz/corpus/NAME)
// and the inputs that once made a target fail (tests/fuzz/crashers/NAME). A failing input aborts the run.

namespace {

QStringList keptInputs(const char *kind, const char *target)
{
    const QDir dir(QStringLiteral(FUZZ_INPUTS_DIR "/%1/%2").arg(QLatin1String(kind), QLatin1String(target)));
    QStringList files;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

} // namespace

class TestFuzzInputs : public QObject
{
    Q_OBJECT

private slots:
    void everyTargetHasSeeds();
    void keptInputPasses_data();
    void keptInputPasses();
};

void TestFuzzInputs::everyTargetHasSeeds()
{
    QVERIFY(!Fuzz::targets().empty());
    for (const Fuzz::Target &target : Fuzz::targets())
        QVERIFY2(!keptInputs("corpus", target.name).isEmpty(), target.name);
}

void TestFuzzInputs::keptInputPasses_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("file");
    for (int i = 0; i < int(Fuzz::targets().size()); ++i) {
        for (const char *kind : {"corpus", "crashers"}) {
            for (const QString &file : keptInputs(kind, Fuzz::targets()[i].name)) {
                QTest::addRow("%s/%s/%s", kind, Fuzz::targets()[i].name,
                              qPrintable(QFileInfo(file).fileName()))
                    << i << file;
            }
        }
    }
}

void TestFuzzInputs::keptInputPasses()
{
    QFETCH(int, target);
    QFETCH(QString, file);
    QFile input(file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    const QByteArray bytes = input.readAll();
    // A copy of exactly the input's size, so a read past its end is one past the allocation.
    std::vector<std::uint8_t> data(bytes.cbegin(), bytes.cend());
    QCOMPARE(Fuzz::targets()[std::size_t(target)].entry(data.data(), data.size()), 0);
}

QTEST_GUILESS_MAIN(TestFuzzInputs)
#include "tst_fuzz_inputs.moc"
