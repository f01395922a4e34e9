// Qt's own texts speak Italian whatever the machine's locale (the tests run under LC_ALL=C.UTF-8).
#include "base/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void standardButtonsSpeakItalian_data();
    void standardButtonsSpeakItalian();
    void missingCatalogueLeavesEnglish();

private:
    // The translator installed by the current test, or null when installation failed. cleanup
    // removes and deletes it so the next test starts without it.
    QTranslator *m_installed = nullptr;
};

void TestTranslations::initTestCase()
{
    // As on an English machine: the Italian must come from the catalogue, not from the locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestTranslations::cleanup()
{
    // Nothing to undo when the test installed nothing.
    if (m_installed) {
        QCoreApplication::removeTranslator(m_installed);
        delete m_installed;
        m_installed = nullptr;
    }
}

void TestTranslations::standardButtonsSpeakItalian_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("yes") << QMessageBox::Yes << QStringLiteral("Sì");
    QTest::newRow("no") << QMessageBox::No << QStringLiteral("No");
    QTest::newRow("cancel") << QMessageBox::Cancel << QStringLiteral("Annulla");
}

void TestTranslations::standardButtonsSpeakItalian()
{
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(QString, text);
    // installItalianTranslations returns the translator it installed, or null when no catalogue
    // was found.
    m_installed = installItalianTranslations(*qApp);
    QVERIFY2(m_installed, "Qt's Italian catalogue is not installed (Debian: qt6-translations-l10n)");

    // The box is built after installation, so its standard buttons take their texts with the
    // catalogue already in place.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Orvella"), QStringLiteral("Domanda"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The mnemonic marker is not part of what the user reads.
    QCOMPARE(box.button(button)->text().remove(u'&'), text);
}

void TestTranslations::missingCatalogueLeavesEnglish()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // Pointed at an empty folder, no catalogue is found. Null comes back, and Qt keeps its English
    // button texts.
    m_installed = installItalianTranslations(*qApp, empty.path());
    QVERIFY(!m_installed);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Orvella"), QStringLiteral("Domanda"),
                    QMessageBox::Yes | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancel"));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
