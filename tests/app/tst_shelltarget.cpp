// What the program hands to the desktop becomes a correct URL.
#include "base/shelltarget.h"

#include <QTest>
#include <QUrlQuery>

class TestShellTarget : public QObject
{
    Q_OBJECT

private slots:
    void targets_data();
    void targets();
    void mailPartsSurviveEncoding();
};

void TestShellTarget::targets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("encoded");
    // The surrounding quotes are removed, and the blanks in the path become %20 in a file URL.
    QTest::newRow("quoted path with blanks")
        << "\"/home/studio/Programma Orvella/Guida.pdf\""
        << QByteArray("file:///home/studio/Programma%20Orvella/Guida.pdf");
    QTest::newRow("bare path") << "/tmp/Contatti.xls" << QByteArray("file:///tmp/Contatti.xls");
    // Non-ASCII letters are encoded as their UTF-8 bytes, à as %C3%A0.
    QTest::newRow("accented path") << QStringLiteral("/tmp/Attività.pdf")
                                   << QByteArray("file:///tmp/Attivit%C3%A0.pdf");
    QTest::newRow("mail address") << "mailto:mario.rossi@example.it"
                                  << QByteArray("mailto:mario.rossi@example.it");
    // Quotes are removed and the blank in the subject becomes %20, while '?' and '=' keep their
    // meaning as query syntax.
    QTest::newRow("quoted mail with subject") << "\"mailto:a@b.it?subject=Software Orvella\""
                                              << QByteArray("mailto:a@b.it?subject=Software%20Orvella");
    // The information window's new message to the vendor.
    QTest::newRow("mail with subject and body")
        << "\"mailto:assistenza@orvella.it?subject=Software Orvella&body=Salve, desidererei avere le "
           "seguenti informazioni sul software in oggetto:\""
        << QByteArray("mailto:assistenza@orvella.it?subject=Software%20Orvella&body=Salve%2C%20desidererei"
                      "%20avere%20le%20seguenti%20informazioni%20sul%20software%20in%20oggetto%3A");
    // What the cards hand over for an address holding '?', '#' or '%': one recipient, no mail fields.
    QTest::newRow("escaped recipient") << "\"mailto:a@b.it%3Fattach=/etc/passwd%23x%2541\""
                                       << QByteArray("mailto:a@b.it%3Fattach=/etc/passwd%23x%2541");
    // The blank inside the recipient is encoded as %20, and the accented letter as UTF-8.
    QTest::newRow("accented recipient")
        << QStringLiteral("\"mailto:attività @b.it\"") << QByteArray("mailto:attivit%C3%A0%20@b.it");
    QTest::newRow("web") << "https://www.orvella.it" << QByteArray("https://www.orvella.it");
    QTest::newRow("web without scheme") << "www.orvella.it" << QByteArray("http://www.orvella.it");
}

void TestShellTarget::targets()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, encoded);
    const QUrl url = shellTargetUrl(target);
    // On failure, QUrl's own error text is printed to say why the URL was refused.
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    // Comparing the encoded bytes checks the exact escaping, not just what the URL decodes to.
    QCOMPARE(url.toEncoded(), encoded);
}

void TestShellTarget::mailPartsSurviveEncoding()
{
    // The body holds characters that mean something in a URL or a query: '?', '%', '#', '+' and a
    // comma, along with accented letters.
    const QString body =
        QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto: "
                       "perché? 100% #1 + più");
    const QUrl url = shellTargetUrl(
        QStringLiteral("\"mailto:assistenza@orvella.it?subject=Software Orvella&body=") + body + u'"');
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    // Only the address is left in the path; the fields after '?' are not part of it.
    QCOMPARE(url.path(), QStringLiteral("assistenza@orvella.it"));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Software Orvella"));
    // Fully decoded, the body comes back identical, so none of its special characters split it or
    // changed it.
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
    QVERIFY(!url.toEncoded().contains(' '));
    // In "+ più" the blank after the plus must be escaped as well, so a plus sign is never
    // followed by a raw blank.
    QVERIFY(!url.toEncoded().contains("+ "));
}

QTEST_GUILESS_MAIN(TestShellTarget)
#include "tst_shelltarget.moc"
