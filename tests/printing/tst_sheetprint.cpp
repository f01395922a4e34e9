// The appointment and contact sheets on paper: filled, laid out, written as PDF and read back with
// poppler's tools, for their texts, where the texts stand and the document's properties.
#include "pdftext.h"

#include "base/environment.h"
#include "lists/appointmentsheet.h"
#include "lists/contactsheet.h"
#include "lists/reportrender.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using A = AppointmentRecord;
using C = ContactRecord;
using Output = ContactSheet::Output;

const QDateTime kPrinted(QDate(2026, 12, 12), QTime(10, 0, 5));

QString footLine()
{
    return QStringLiteral("Stampa eseguita in data 12/12/2026 alle ore ") +
           Formats::longTimeText(QTime(10, 0, 5));
}

A appointment(const QString &minute, const QString &done)
{
    A a;
    const std::pair<A::Field, QString> fields[] = {
        {A::Data, QStringLiteral("15/12/2026")},
        {A::Ore, QStringLiteral("16")},
        {A::Minuti, minute},
        {A::Tipologia, QStringLiteral("Visita")},
        {A::Causale, QStringLiteral("Consegna documenti")},
        {A::Dettagli, QStringLiteral("Planimetrie del secondo piano")},
        {A::Contatto, QStringLiteral("Bianchi Anna")},
        {A::Tel, QStringLiteral("051 234567")},
        {A::Cel, QStringLiteral("333 1234567")},
        {A::Email, QStringLiteral("anna.bianchi@example.it")},
        {A::Luogo, QStringLiteral("Via Roma 3, Bologna")},
        {A::Importo, QStringLiteral("1250,00")},
        {A::Note, QStringLiteral("Portare i documenti")},
        {A::Ottemperata, done},
    };
    for (const auto &[field, text] : fields)
        a.setValue(field, text);
    return a;
}

C contact()
{
    C c;
    const std::pair<C::Field, const char *> fields[] = {
        {C::Cliente, "Bianchi Anna"},
        {C::DataNasc, "14/05/1978"},
        {C::ComuneNasc, "Bologna"},
        {C::ProvNasc, "BO"},
        {C::Sesso, "F"},
        {C::Recapito, "333 1234567"},
        {C::IndirizzoRes, "Via dell'Indipendenza 12"},
        {C::ProvRes, "MO"},
        {C::ComuneRes, "Modena"},
        {C::CapRes, "41121"},
        {C::Estremi, "Bonifico a 30 giorni"},
        {C::TelCasa, "051 234567"},
        {C::TelUff, "051 765432"},
        {C::TelCel, "333 7654321"},
        {C::Fax, "anna.bianchi@pec.it"},
        {C::Email, "anna.bianchi@example.it"},
        {C::CodFisc, "BNCNNA78E54A944X"},
        {C::Carta, "4111111111111111"},
        {C::ScadeCarta, "12/2028"},
        {C::PartitaIva, "01234567890"},
        {C::Iban, "IT60X0542811101000000123456"},
        {C::Documento, "Carta d'identità AX1234567"},
        {C::Occupazione, "Architetto"},
        {C::Civile, "Coniugata"},
        {C::Titoli, "Dottore in architettura"},
        {C::Prodotti, "Consulenza fiscale"},
        {C::Zona, "Centro storico"},
        {C::Questioni, "Attende il preventivo"},
        {C::Ricontatta, "Sì"},
        {C::Note, "Preferisce essere chiamata al mattino"},
        {C::File01, "contratto.pdf"},
        {C::Desc01, "Contratto firmato"},
    };
    for (const auto &[field, text] : fields)
        c.setValue(field, QString::fromUtf8(text));
    return c;
}

using Rows = QList<QPair<QString, QString>>; // caption, value

// The twenty-four captions and values of a contact's sheet.
Rows contactRows(const C &c, Output output)
{
    const QString zone =
        output == Output::Pdf ? QStringLiteral("Zona di appartenenza:") : QStringLiteral("Zona:");
    return {{QStringLiteral("Cognome e nome:"), c.value(C::Cliente)},
            {QStringLiteral("Data di nascita:"), c.value(C::DataNasc)},
            {QStringLiteral("Comune di nascita:"), c.value(C::ComuneNasc) + u' ' + c.value(C::ProvNasc)},
            {QStringLiteral("Sesso:"), c.value(C::Sesso)},
            {QStringLiteral("Tel. preferenziale:"), c.value(C::Recapito)},
            {QStringLiteral("Indirizzo di residenza:"), c.value(C::IndirizzoRes)},
            {QStringLiteral("Comune di residenza:"), c.value(C::ComuneRes) + u' ' + c.value(C::ProvRes)},
            {QStringLiteral("Modalità pagamento:"), c.value(C::Estremi)},
            {QStringLiteral("Tel. casa:"), c.value(C::TelCasa)},
            {QStringLiteral("Tel. ufficio:"), c.value(C::TelUff)},
            {QStringLiteral("Tel. cellulare:"), c.value(C::TelCel)},
            {QStringLiteral("PEC:"), c.value(C::Fax)},
            {QStringLiteral("E-mail:"), c.value(C::Email)},
            {QStringLiteral("Codice fiscale:"), c.value(C::CodFisc)},
            {QStringLiteral("Partita IVA:"), c.value(C::PartitaIva)},
            {QStringLiteral("Carta di credito:"), QStringLiteral("N. ") + c.value(C::Carta) +
                                                      QStringLiteral("  -  Scadenza: ") +
                                                      c.value(C::ScadeCarta)},
            {QStringLiteral("IBAN:"), c.value(C::Iban)},
            {QStringLiteral("Estremi documento:"), c.value(C::Documento)},
            {QStringLiteral("Occupazione:"), c.value(C::Occupazione)},
            {QStringLiteral("Titoli e qualifiche:"), c.value(C::Titoli)},
            {QStringLiteral("Prodotti e servizi:"), c.value(C::Prodotti)},
            {zone, c.value(C::Zona)},
            {QStringLiteral("Questioni in sospeso:"), c.value(C::Questioni)},
            {QStringLiteral("Note:"), c.value(C::Note)}};
}

// The text line of a page that starts with `caption`, blanks collapsed; empty when there is none.
QString lineOf(const QString &page, const QString &caption)
{
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (simple.startsWith(caption))
            return simple;
    }
    return {};
}

// Fails the test unless each caption starts a line of the page followed by its value (blanks collapsed,
// as the PDF's text keeps no exact spacing).
void checkRows(const QString &page, const Rows &rows)
{
    for (const auto &[caption, value] : rows) {
        const QString line = lineOf(page, caption);
        QVERIFY2(!line.isEmpty(), qPrintable(QStringLiteral("no line for ") + caption));
        QCOMPARE(line, (caption + u' ' + value).simplified());
    }
}

#define READ_PDF(pages, path)                                                                                \
    QString readError;                                                                                       \
    const QStringList pages = pdfPageTexts(path, &readError);                                                \
    QVERIFY2(readError.isEmpty(), qPrintable(readError))

// A text of `count` numbered pieces, "001-abcdef 002-abcdef ...", `count` × 11 characters long.
QString numberedPieces(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("%1-abcdef ").arg(i, 3, 10, QLatin1Char('0'));
    return text;
}

} // namespace

Q_DECLARE_METATYPE(AppointmentRecord)
Q_DECLARE_METATYPE(ContactRecord)
Q_DECLARE_METATYPE(ContactSheet::Output)

class TestSheetPrint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void appointmentSheetReadsBack_data();
    void appointmentSheetReadsBack();
    void contactSheetReadsBack_data();
    void contactSheetReadsBack();
    void emptyContactCardKeepsTheJoinedBlanks();
    void longTextsAreCutAtTheBoxEdge_data();
    void longTextsAreCutAtTheBoxEdge();
    void textsStandWhereTheSheetsDrawThem_data();
    void textsStandWhereTheSheetsDrawThem();
    void pdfCarriesTitleAndSubject_data();
    void pdfCarriesTitleAndSubject();

private:
    QString pdfOf(const Report::PreparedReport &report, const Report::PdfInfo &info = {});
    QTemporaryDir m_dir;
    int m_files = 0;
};

void TestSheetPrint::init()
{
    QVERIFY(m_dir.isValid());
}

QString TestSheetPrint::pdfOf(const Report::PreparedReport &report, const Report::PdfInfo &info)
{
    const QString path = m_dir.filePath(QStringLiteral("sheet%1.pdf").arg(++m_files));
    if (!Report::writePdf(report, path, info))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

void TestSheetPrint::appointmentSheetReadsBack_data()
{
    QTest::addColumn<A>("card");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("done");
    QTest::newRow("done") << appointment(QStringLiteral("05"), QStringLiteral("Sì")) << "16:05"
                          << "Sì";
    QTest::newRow("not done, empty minute") << appointment(QString(), QStringLiteral("No")) << "16:"
                                            << "No";
    QTest::newRow("unknown flag") << appointment(QStringLiteral("30"), QStringLiteral("x")) << "16:30"
                                  << "No";
    QTest::newRow("empty card") << A() << ":"
                                << "No";
}

void TestSheetPrint::appointmentSheetReadsBack()
{
    QFETCH(A, card);
    QFETCH(QString, time);
    QFETCH(QString, done);

    READ_PDF(pages, pdfOf(AppointmentSheet::prepared(card, kPrinted)));

    QCOMPARE(pages.size(), 1);
    const QString &page = pages.front();
    QVERIFY(page.contains(QStringLiteral("SCHEDA INFORMATIVA APPUNTAMENTO")));
    checkRows(page, {{QStringLiteral("Data appuntamento:"), card.value(A::Data)},
                     {QStringLiteral("Ora:"), time},
                     {QStringLiteral("Tipologia:"), card.value(A::Tipologia)},
                     {QStringLiteral("Causale:"), card.value(A::Causale)},
                     {QStringLiteral("Dettagli:"), card.value(A::Dettagli)},
                     {QStringLiteral("Persona / Ditta:"), card.value(A::Contatto)},
                     {QStringLiteral("Telefono:"), card.value(A::Tel)},
                     {QStringLiteral("Cellulare:"), card.value(A::Cel)},
                     {QStringLiteral("E-mail:"), card.value(A::Email)},
                     {QStringLiteral("Luogo:"), card.value(A::Luogo)},
                     {QStringLiteral("Importo:"), card.value(A::Importo)},
                     {QStringLiteral("Note:"), card.value(A::Note)},
                     {QStringLiteral("Impegno assolto:"), done}});
    QCOMPARE(lineOf(page, QStringLiteral("Stampa eseguita")), footLine());
}

void TestSheetPrint::contactSheetReadsBack_data()
{
    QTest::addColumn<C>("card");
    QTest::addColumn<Output>("output");
    QTest::newRow("paper") << contact() << Output::Paper;
    QTest::newRow("PDF file") << contact() << Output::Pdf;
    QTest::newRow("empty card on paper") << C() << Output::Paper;
}

void TestSheetPrint::contactSheetReadsBack()
{
    QFETCH(C, card);
    QFETCH(Output, output);

    READ_PDF(pages, pdfOf(ContactSheet::prepared(card, output, kPrinted)));

    QCOMPARE(pages.size(), 1);
    const QString &page = pages.front();
    QVERIFY(page.contains(QStringLiteral("SCHEDA ANAGRAFICA CONTATTO")));
    checkRows(page, contactRows(card, output));
    QCOMPARE(lineOf(page, QStringLiteral("Stampa eseguita")), footLine());
    // What the sheet leaves out: the postcode, the marital status, the flag, the attachments.
    for (const QString &absent : {QStringLiteral("41121"), QStringLiteral("Coniugata"), QStringLiteral("Sì"),
                                  QStringLiteral("contratto"), QStringLiteral("Campo")})
        QVERIFY2(!page.contains(absent), qPrintable(absent));
}

void TestSheetPrint::emptyContactCardKeepsTheJoinedBlanks()
{
    const Report::PreparedReport sheet = ContactSheet::prepared(C(), Output::Paper, kPrinted);
    QCOMPARE(sheet.pages.size(), std::size_t(1));
    const Report::Page &page = sheet.pages.front();
    for (int k = 1; k <= 24; ++k) {
        const QString name = QStringLiteral("txtCampo%1").arg(k, 2, 10, QLatin1Char('0'));
        const QString expected = k == 3 || k == 7 ? QStringLiteral(" ")
                                 : k == 16        ? QStringLiteral("N.   -  Scadenza: ")
                                                  : QString();
        QVERIFY2(page.find(name), qPrintable(name));
        QCOMPARE(page.find(name)->lines.toStringList(), QStringList{expected});
    }
}

void TestSheetPrint::longTextsAreCutAtTheBoxEdge_data()
{
    QTest::addColumn<bool>("contactSheet");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("boxRightMm"); // on the paper
    QTest::newRow("appointment reason") << false << "Causale:" << 10 + 44 + 144.0;
    QTest::newRow("appointment notes") << false << "Note:" << 10 + 44 + 144.0;
    QTest::newRow("contact notes") << true << "Note:" << 10 + 60 + 128.0;
    QTest::newRow("contact pending issues") << true << "Questioni in sospeso:" << 10 + 60 + 128.0;
}

void TestSheetPrint::longTextsAreCutAtTheBoxEdge()
{
    QFETCH(bool, contactSheet);
    QFETCH(QString, caption);
    QFETCH(double, boxRightMm);
    const QString text = numberedPieces(22).left(250); // pieces 001 to 022, the last one cut
    QString path;
    if (contactSheet) {
        C card = contact();
        card.setValue(caption == QLatin1String("Note:") ? C::Note : C::Questioni, text);
        path = pdfOf(ContactSheet::prepared(card, Output::Paper, kPrinted));
    } else {
        A card = appointment(QStringLiteral("05"), QStringLiteral("No"));
        card.setValue(caption == QLatin1String("Note:") ? A::Note : A::Causale, text);
        path = pdfOf(AppointmentSheet::prepared(card, kPrinted));
    }

    READ_PDF(pages, path);
    QCOMPARE(pages.size(), 1);
    const QString line = lineOf(pages.front(), caption);
    QVERIFY2(line.contains(QStringLiteral("001-abcdef 002-abcdef")), qPrintable(line));
    QVERIFY2(!line.contains(QStringLiteral("021-abcdef")), "the long text runs past its box");
    // One line: the rest is not wrapped onto another line either.
    QCOMPARE(pages.front().count(QStringLiteral("021-abcdef")), 0);
    // No word of the text starts beyond the box's right edge.
    QString wordsError;
    for (const PdfWord &word : pdfWords(path, &wordsError)) {
        if (word.text.contains(QStringLiteral("-abcdef")))
            QVERIFY2(word.box.left() < boxRightMm, qPrintable(word.text));
    }
    QVERIFY2(wordsError.isEmpty(), qPrintable(wordsError));
}

void TestSheetPrint::textsStandWhereTheSheetsDrawThem_data()
{
    // Boxes in millimetres on the paper: the template's place plus the 10 mm margin.
    QTest::addColumn<bool>("contactSheet");
    QTest::addColumn<QString>("words"); // a text that starts or fills the box
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<bool>("centred");
    QTest::newRow("appointment title")
        << false << "SCHEDA INFORMATIVA APPUNTAMENTO" << QRectF(11, 11, 188, 5.8) << true;
    QTest::newRow("appointment first label")
        << false << "Data appuntamento:" << QRectF(12, 17, 37.8, 4.6) << false;
    QTest::newRow("appointment first value") << false << "15/12/2026" << QRectF(54, 17, 144, 4.6) << false;
    QTest::newRow("appointment last label")
        << false << "Impegno assolto:" << QRectF(12, 77, 37.8, 4.6) << false;
    QTest::newRow("appointment last value") << false << "No" << QRectF(54, 77, 144, 4.6) << false;
    QTest::newRow("appointment foot") << false << footLine() << QRectF(11, 86, 188, 5.8) << true;
    QTest::newRow("contact title") << true << "SCHEDA ANAGRAFICA CONTATTO" << QRectF(33, 13, 165, 9) << true;
    QTest::newRow("contact first caption") << true << "Cognome e nome:" << QRectF(13, 34, 52, 6) << false;
    QTest::newRow("contact first value") << true << "Bianchi Anna" << QRectF(70, 34, 128, 6) << false;
    QTest::newRow("contact last caption") << true << "Note:" << QRectF(13, 264, 52, 6) << false;
    QTest::newRow("contact last value")
        << true << "Preferisce essere chiamata al mattino" << QRectF(70, 264, 128, 6) << false;
    QTest::newRow("contact foot") << true << footLine() << QRectF(13, 279, 185, 6) << true;
}

void TestSheetPrint::textsStandWhereTheSheetsDrawThem()
{
    QFETCH(bool, contactSheet);
    QFETCH(QString, words);
    QFETCH(QRectF, box);
    QFETCH(bool, centred);
    const QString path = contactSheet
                             ? pdfOf(ContactSheet::prepared(contact(), Output::Paper, kPrinted))
                             : pdfOf(AppointmentSheet::prepared(
                                   appointment(QStringLiteral("05"), QStringLiteral("No")), kPrinted));
    QString error;
    const std::vector<PdfWord> all = pdfWords(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The run of words that spells `words`.
    const QStringList wanted = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QRectF found;
    for (std::size_t i = 0; i + wanted.size() <= all.size() && found.isNull(); ++i) {
        bool match = true;
        for (qsizetype j = 0; j < wanted.size() && match; ++j)
            match = all[i + std::size_t(j)].text == wanted[j];
        if (!match)
            continue;
        for (qsizetype j = 0; j < wanted.size(); ++j)
            found |= all[i + std::size_t(j)].box;
    }
    QVERIFY2(!found.isNull(), qPrintable(QStringLiteral("not found: ") + words));
    QCOMPARE(all.front().page, 0);
    // Inside its box, within a millimetre of where its alignment puts it.
    QVERIFY2(
        found.top() >= box.top() - 0.2 && found.bottom() <= box.bottom() + 0.2,
        qPrintable(QStringLiteral("%1 from %2 to %3 mm").arg(words).arg(found.top()).arg(found.bottom())));
    if (centred)
        QVERIFY2(qAbs(found.center().x() - box.center().x()) < 1.0,
                 qPrintable(QString::number(found.center().x())));
    else
        QVERIFY2(found.left() >= box.left() - 0.2 && found.left() < box.left() + 1.5,
                 qPrintable(QString::number(found.left())));
}

void TestSheetPrint::pdfCarriesTitleAndSubject_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subject");
    QTest::newRow("contact sheet") << "Scheda informativa"
                                   << "Scheda informativa";
    QTest::newRow("accents and brackets") << "Scheda (prova) \\ è"
                                          << "Già à (e) €";
}

void TestSheetPrint::pdfCarriesTitleAndSubject()
{
    QFETCH(QString, title);
    QFETCH(QString, subject);
    const QString path = pdfOf(ContactSheet::prepared(contact(), Output::Pdf, kPrinted), {title, subject});

    QString error;
    const QMap<QString, QString> info = pdfInfo(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(info.value(QStringLiteral("Title")), title);
    QCOMPARE(info.value(QStringLiteral("Subject")), subject);
    QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("Orvella"));
    QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    QVERIFY(!info.value(QStringLiteral("CreationDate")).isEmpty());
    // The text is still there for other programs.
    READ_PDF(pages, path);
    QCOMPARE(lineOf(pages.front(), QStringLiteral("Zona di appartenenza:")),
             QStringLiteral("Zona di appartenenza: Centro storico"));
}

QTEST_MAIN(TestSheetPrint)
#include "tst_sheetprint.moc"
