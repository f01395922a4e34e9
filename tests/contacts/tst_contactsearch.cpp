// The contact search and picker and the recontact list, driven through their windows.
#include "appointments/TfrmArchivio_Scadenze.h"
#include "base/environment.h"
#include "base/testing.h"
#include "contacts/TfrmRicontatta.h"
#include "contacts/TfrmTrovaClienti.h"
#include "fifoinplace.h"
#include "listwindow.h"
#include "pdftext.h"
#include "storage/contactarchive.h"
#include "testenv.h"
#include "toolkit/listpanel.h"
#include "toolkit/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <utility>

using R = ContactRecord;
using ContactLines::FoundContact;

namespace {
// The text shown as a plain box when the find button is pressed on a list with no lines.
// findOnEmptyListsSaysSo expects it from both windows.
const QString kEmptyList = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
// The recontact flag value that lists a contact. Any other text, even the same word in lower case,
// leaves the contact out.
const QString kYes = QStringLiteral("S\u00ec");

// Ricontatta is set to "No" first, so a contact stays out of the recontact list unless the pairs
// give it another flag. The pairs are applied in order after it, so they win.
R contact(const QString &name, std::initializer_list<std::pair<R::Field, QString>> fields = {})
{
    R r;
    r.setValue(R::Cliente, name);
    r.setValue(R::Ricontatta, QStringLiteral("No"));
    for (const auto &[field, text] : fields)
        r.setValue(field, text);
    return r;
}

// The names at the head of list lines.
QStringList names(const QStringList &lines)
{
    // 26 is the width of the name column, and trimming drops its padding. A longer name comes back
    // cut to 26 characters.
    QStringList heads;
    for (const QString &line : lines)
        heads << line.left(26).trimmed();
    return heads;
}
} // namespace

// Each test runs the windows against a TestEnv made anew in init. Contacts are stored through
// ContactArchive, user actions are queued on env->hooks.modalActions and run on the opened dialog,
// and the message boxes shown are collected in env->hooks.messages.
class TestContactSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void searchCriteria_data();
    void searchCriteria();
    void eachCriterionLooksInItsOwnField();
    void enterWalksCriteriaInTwoColumns();
    void highlightStaysWhileContextMenuIsOpen();
    void findWalksMatchingLines();
    void pickHandsBackLastEqualContact_data();
    void pickHandsBackLastEqualContact();
    void pickFillsAppointmentCardContactOnly();
    void failedPickClosesWithNothing_data();
    void failedPickClosesWithNothing();
    void recontactListsOnlyYes();
    void recontactPickTakesLastEqualLineWhateverFlag();
    void findOnEmptyListsSaysSo();
    void printoutsReadBack_data();
    void printoutsReadBack();
    void archiveFailuresShowPlainBox_data();
    void archiveFailuresShowPlainBox();

private:
    // Contacts are appended one at a time, so in a fresh environment the n-th record stored
    // becomes card number n, as the pick tests expect.
    void store(const QList<R> &records)
    {
        for (const R &r : records)
            QVERIFY(ContactArchive().append(r).ok());
    }
    // Queues what the user does in the search: types the criteria ("txtCliente=alf", as typed), presses
    // Cerca, then `act`; the window is closed if `act` left it open.
    void queueSearch(const QStringList &criteria, const std::function<void(TfrmTrovaClienti *)> &act)
    {
        // Each criterion is split at its first '=' into the line edit's object name and the text
        // typed into it.
        env->hooks.modalActions.push_back([criteria, act](QDialog *d) {
            auto *form = static_cast<TfrmTrovaClienti *>(d);
            for (const QString &c : criteria) {
                const qsizetype equals = c.indexOf(u'=');
                typeText(control<QLineEdit>(form, qPrintable(c.left(equals))), c.mid(equals + 1));
            }
            // Cerca is pressed only after every field is typed, so the search sees all the
            // criteria.
            QTest::mouseClick(control<QPushButton>(form, "btnCerca"), Qt::LeftButton);
            if (act)
                act(form);
            // Closing with reject when `act` did not close the window lets openModal return and
            // the test go on.
            if (form->isVisible())
                form->reject();
        });
    }
    // The search opened with `tag`; what it handed back.
    std::optional<FoundContact> search(const QString &tag, const QStringList &criteria,
                                       const std::function<void(TfrmTrovaClienti *)> &act = {})
    {
        // The action must be queued before openModal, because openModal runs it on the opened
        // window.
        queueSearch(criteria, act);
        std::optional<FoundContact> found;
        // No tag is passed. The tag comes only from the lblMemory text set before the window runs,
        // and that text decides whether a pick is handed back.
        openModal<TfrmTrovaClienti>(
            nullptr, Tag::None, [&](TfrmTrovaClienti *form) { form->lblMemory()->setText(tag); },
            [&](TfrmTrovaClienti *form) { found = form->found(); });
        return found;
    }
    // The recontact list, with `act` run on it; what it handed back.
    std::optional<FoundContact> recontact(const std::function<void(TfrmRicontatta *)> &act)
    {
        env->hooks.modalActions.push_back([act](QDialog *d) {
            auto *form = static_cast<TfrmRicontatta *>(d);
            act(form);
            if (form->isVisible())
                form->reject();
        });
        std::optional<FoundContact> found;
        // Opened with no tag and no setup; the only callback reads what the window handed back.
        openModal<TfrmRicontatta>(nullptr, {}, {}, [&](TfrmRicontatta *form) { found = form->found(); });
        return found;
    }

    std::unique_ptr<TestEnv> env;
};

void TestContactSearch::init()
{
    // A fresh environment for each test, so stored contacts and queued answers do not carry over.
    env = std::make_unique<TestEnv>();
}

void TestContactSearch::cleanup()
{
    verifyCleanEnd(env);
}

void TestContactSearch::searchCriteria_data()
{
    QTest::addColumn<QStringList>("criteria"); // "field=words", as typed
    QTest::addColumn<int>("counted");
    QTest::addColumn<QStringList>("found"); // names, in the list's order
    // The list is in name order whatever the storing order, and case does not decide it. "Alfa
    // Srl" comes before "ALFABETA SPA" because the blank after "Alfa" precedes "B", whereas byte
    // order would put "ALFABETA SPA" first since 'L' precedes 'l'.
    const QStringList all{"Alfa Srl", "ALFABETA SPA", "Beta Alfa", "Gamma Snc"};
    QTest::newRow("no criteria: every contact by name") << QStringList{} << 0 << all;
    QTest::newRow("A-Z folded") << QStringList{"txtCliente=alf"} << 1
                                << QStringList{"Alfa Srl", "ALFABETA SPA", "Beta Alfa"};
    QTest::newRow("every criterion must match")
        << QStringList{"txtCliente=alf", "txtComuneRes=ROMA"} << 2 << QStringList{"Alfa Srl", "Beta Alfa"};
    QTest::newRow("trailing blank must follow the word")
        << QStringList{"txtCliente=alfa "} << 1 << QStringList{"Alfa Srl"};
    QTest::newRow("blank-only criteria not counted")
        << QStringList{"txtCliente=alfa ", "txtZona=   ", "txtNote= "} << 1 << QStringList{"Alfa Srl"};
    QTest::newRow("only blanks: every contact") << QStringList{"txtZona=  "} << 0 << all;
    QTest::newRow("accented capital not folded") << QStringList{"txtNote=\u00c8"} << 1 << QStringList{};
    QTest::newRow("accented letter matches itself")
        << QStringList{"txtNote=\u00e8 urg"} << 1 << QStringList{"Beta Alfa"};
    QTest::newRow("nothing found") << QStringList{"txtCliente=spa", "txtComuneRes=roma"} << 2
                                   << QStringList{};
}

void TestContactSearch::searchCriteria()
{
    QFETCH(QStringList, criteria);
    QFETCH(int, counted);
    QFETCH(QStringList, found);
    // The contacts are stored in the reverse of the expected order, so a list in file order would
    // fail the comparison.
    store({contact(QStringLiteral("Gamma Snc"), {{R::ComuneRes, QStringLiteral("Torino")}}),
           contact(QStringLiteral("Beta Alfa"), {{R::ComuneRes, QStringLiteral("Roma")},
                                                 {R::Note, QStringLiteral("Pratica \u00e8 urgente")}}),
           contact(QStringLiteral("ALFABETA SPA"),
                   {{R::ComuneRes, QStringLiteral("Milano")}, {R::Zona, QStringLiteral("Nord")}}),
           contact(QStringLiteral("Alfa Srl"), {{R::ComuneRes, QStringLiteral("Roma")}})});
    QStringList lines;
    QString count;
    int conta = -1;
    search(QStringLiteral("clienti"), criteria, [&](TfrmTrovaClienti *form) {
        // After Cerca, the results panel replaces the start panel and the focus lands in the
        // list's find field.
        QVERIFY(control<ListPanel>(form, "panContainer")->isVisible());
        QVERIFY(!control<QWidget>(form, "panAvvio")->isVisible());
        QCOMPARE(QApplication::focusWidget(),
                 control<QLineEdit>(control<ListPanel>(form, "panContainer"), "txtTrova"));
        lines = listed(control<LineList>(control<ListPanel>(form, "panContainer"), "lstRecords"));
        count = control<QLabel>(form, "lblTrovate")->text();
        conta = control<QLabel>(form, "lblConta")->text().toInt();
    });
    QCOMPARE(names(lines), found);
    // lblTrovate counts the lines listed, and lblConta counts the criteria that were not blank.
    QCOMPARE(count, QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(found.size()));
    QCOMPARE(conta, counted);
    // No row shows a box, including the one that finds nothing.
    QVERIFY(env->hooks.messages.empty());
}

// Each of the ten fields looks in its own record field and in no other.
void TestContactSearch::eachCriterionLooksInItsOwnField()
{
    const std::pair<const char *, R::Field> fields[] = {
        {"txtCliente", R::Cliente},   {"txtComuneRes", R::ComuneRes}, {"txtPartitaIva", R::PartitaIva},
        {"txtCodFisc", R::CodFisc},   {"txtDocumento", R::Documento}, {"txtOccupazione", R::Occupazione},
        {"txtProdotti", R::Prodotti}, {"txtZona", R::Zona},           {"txtQuestioni", R::Questioni},
        {"txtNote", R::Note}};
    QList<R> records;
    // Each contact has " K9 chiave" in one field only and is named after that field. For the
    // Cliente row the key lands in the name itself, "Scheda Cliente K9 chiave", which still fits
    // in the 26 characters shown.
    for (const auto &[name, field] : fields) {
        R r = contact(QStringLiteral("Scheda %1").arg(R::fieldName(field)));
        r.setValue(field, r.value(field) + QStringLiteral(" K9 chiave"));
        records << r;
    }
    store(records);
    for (qsizetype i = 0; i < records.size(); ++i) {
        QStringList lines;
        // Typed as "k9 CHIAVE" so the match also goes through folding. Exactly one contact must
        // come back, the one keyed in that field.
        search(QStringLiteral("clienti"),
               {QStringLiteral("%1=k9 CHIAVE").arg(QLatin1String(fields[i].first))},
               [&](TfrmTrovaClienti *form) {
                   lines = listed(control<LineList>(control<ListPanel>(form, "panContainer"), "lstRecords"));
               });
        QCOMPARE(names(lines), QStringList{records.at(i).value(R::Cliente)});
    }
}

void TestContactSearch::enterWalksCriteriaInTwoColumns()
{
    QStringList order;
    env->hooks.modalActions.push_back([&](QDialog *d) {
        // Eleven presses of Return record eleven focused fields: the ten criteria in order, then
        // txtCliente again, so the walk wraps. The first bar, effCampo01, is visible only at
        // presses 0 and 10, when txtCliente has focus.
        for (int i = 0; i < 11; ++i) {
            QWidget *focus = QApplication::focusWidget();
            order << focus->objectName();
            QCOMPARE(control(d, "effCampo01")->isVisible(), i % 10 == 0);
            QTest::keyClick(focus, Qt::Key_Return);
        }
        // Pairs side by side; the pending issues and the notes across both columns.
        const auto at = [d](const char *name) { return control(d, name)->geometry(); };
        // Fields are paired left and right on one row. Pending issues and notes each span from the
        // left column's left edge to the right column's right edge.
        QCOMPARE(at("txtComuneRes").top(), at("txtCliente").top());
        QVERIFY(at("txtComuneRes").left() > at("txtCliente").right());
        QCOMPARE(at("txtZona").top(), at("txtProdotti").top());
        QVERIFY(at("txtQuestioni").top() > at("txtProdotti").top());
        QVERIFY(at("txtNote").top() > at("txtQuestioni").top());
        for (const char *wide : {"txtQuestioni", "txtNote"}) {
            QCOMPARE(at(wide).left(), at("txtCliente").left());
            QCOMPARE(at(wide).right(), at("txtComuneRes").right());
        }
        // Cancel closes the window so that openModal returns.
        control<QPushButton>(static_cast<TfrmTrovaClienti *>(d), "btnAnnulla")->click();
    });
    openModal<TfrmTrovaClienti>(nullptr, Tag::Clienti);
    QCOMPARE(order, (QStringList{"txtCliente", "txtComuneRes", "txtPartitaIva", "txtCodFisc", "txtDocumento",
                                 "txtOccupazione", "txtProdotti", "txtZona", "txtQuestioni", "txtNote",
                                 "txtCliente"}));
}

// A criterion's context menu does not take the user out of it: its bar stays until another field is entered.
void TestContactSearch::highlightStaysWhileContextMenuIsOpen()
{
    // checked proves that the queued action ran to its end.
    bool checked = false;
    env->hooks.modalActions.push_back([&](QDialog *d) {
        QWidget *first = control(d, "txtCliente");
        QCOMPARE(QApplication::focusWidget(), first);
        QMenu *menu = openContextMenu(first);
        QVERIFY(menu);
        // The bar stays visible while the menu is open and after it closes, because focus never
        // left txtCliente. Only Return then moves the bar on to effCampo02.
        QVERIFY(control(d, "effCampo01")->isVisible());
        menu->close();
        QCOMPARE(QApplication::focusWidget(), first);
        QVERIFY(control(d, "effCampo01")->isVisible());
        QTest::keyClick(first, Qt::Key_Return);
        QVERIFY(!control(d, "effCampo01")->isVisible());
        QVERIFY(control(d, "effCampo02")->isVisible());
        checked = true;
        control<QPushButton>(static_cast<TfrmTrovaClienti *>(d), "btnAnnulla")->click();
    });
    openModal<TfrmTrovaClienti>(nullptr, Tag::Clienti);
    QVERIFY(checked);
}

void TestContactSearch::findWalksMatchingLines()
{
    // Contacts 3 and 6 are the doctors; in name order they stand at rows 2 and 5, counting from 0.
    for (int i = 1; i <= 7; ++i) {
        store({contact(
            QStringLiteral("Contatto %1").arg(i),
            {{R::Occupazione, i == 3 || i == 6 ? QStringLiteral("Medico") : QStringLiteral("Avvocato")}})});
    }
    QList<int> selections;
    search(QStringLiteral("clienti"), {}, [&](TfrmTrovaClienti *form) {
        ListPanel *panel = control<ListPanel>(form, "panContainer");
        // Typed in upper case, "MEDICO" still finds "Medico".
        QTest::keyClicks(control<QLineEdit>(panel, "txtTrova"), QStringLiteral("MEDICO"));
        QTest::keyClick(control<QLineEdit>(panel, "txtTrova"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(panel, "btnTrova"));
        // Three clicks give rows 2, 5 and 2 again: each find goes on from the selected line and
        // wraps past the last match.
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(control<QPushButton>(panel, "btnTrova"), Qt::LeftButton);
            selections << control<LineList>(panel, "lstRecords")->selectedRow();
        }
    });
    QCOMPARE(selections, (QList<int>{2, 5, 2}));
}

void TestContactSearch::pickHandsBackLastEqualContact_data()
{
    // The contact card, appointment card and summary request tags hand the pick back. Blanks
    // around the tag are ignored but case is not, and any other tag closes the window with
    // nothing.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("handedBack");
    QTest::newRow("contact card") << "clienti" << true;
    QTest::newRow("appointment card") << "scadenze" << true;
    QTest::newRow("interval summary request") << "riepilogo" << true;
    QTest::newRow("tag with blanks around") << " riepilogo " << true;
    QTest::newRow("tag in other case") << "Clienti" << false;
    QTest::newRow("other opener") << "altro" << false;
}

// Two contacts whose names differ only past the 26 characters shown give equal lines: a pick takes the
// later one in the file, with its card number and every field.
void TestContactSearch::pickHandsBackLastEqualContact()
{
    QFETCH(QString, tag);
    QFETCH(bool, handedBack);
    // 26 characters, the width of the name column, so the two names differ only in the cut part
    // and give equal lines.
    const QString cut = QStringLiteral("Bianchi Ferrettini Giovann");
    const R later =
        contact(cut + QStringLiteral("i Paolo"), {{R::Email, QStringLiteral("paolo@example.it")}});
    // Card numbers: "Altro" 1, the first Ferrettini 2, later 3, "Ultimo" 4.
    store({contact(QStringLiteral("Altro")), contact(cut + QStringLiteral("a Maria")), later,
           contact(QStringLiteral("Ultimo"))});
    bool closed = false;
    const std::optional<FoundContact> found =
        search(tag, {QStringLiteral("txtCliente=ferrettini")}, [&](TfrmTrovaClienti *form) {
            LineList *list = control<LineList>(control<ListPanel>(form, "panContainer"), "lstRecords");
            QCOMPARE(list->count(), 2);
            QCOMPARE(listed(list).at(0), listed(list).at(1));
            // Double-clicking the first of the two equal rows still yields the later contact.
            doubleClickRow(list, 0);
            closed = !form->isVisible();
        });
    // The window closes on the pick whether or not the tag hands the contact back.
    QVERIFY(closed);
    QCOMPARE(found.has_value(), handedBack);
    if (handedBack) {
        QCOMPARE(found->number, 3);
        // Compared after an encode and decode round trip, the form in which the archive stores it,
        // e-mail included.
        QCOMPARE(found->record, R::decode(later.encode()));
    }
}

// The appointment card takes the name, telephones and e-mail, and keeps its date, time, reason and number.
void TestContactSearch::pickFillsAppointmentCardContactOnly()
{
    // "Verdi Anna" is stored first, so the filter must pick Rossi out, at card number 2.
    store({contact(QStringLiteral("Verdi Anna")),
           contact(QStringLiteral("Rossi Mario"), {{R::Recapito, QStringLiteral("06 1234567")},
                                                   {R::TelCel, QStringLiteral("333 7654321")},
                                                   {R::Email, QStringLiteral("mario.rossi@example.it")},
                                                   {R::Note, QStringLiteral("Cliente storico")}})});
    auto card = std::make_unique<TfrmArchivio_Scadenze>();
    AppointmentRecord a;
    using A = AppointmentRecord;
    // The card starts with a full appointment, including an old contact and telephone, to show
    // which fields the pick replaces and which it keeps.
    for (const auto &[field, text] :
         std::initializer_list<std::pair<A::Field, const char *>>{{A::Data, "15/01/2027"},
                                                                  {A::Ore, "09"},
                                                                  {A::Minuti, "30"},
                                                                  {A::Ora, "09:30"},
                                                                  {A::Avviso, "2"},
                                                                  {A::Causale, "Controllo annuale"},
                                                                  {A::Contatto, "Vecchio contatto"},
                                                                  {A::Tel, "02 999"},
                                                                  {A::Importo, "0,00"},
                                                                  {A::Ottemperata, "No"}})
        a.setValue(field, QString::fromLatin1(text));
    switchWindow(nullptr, card.get());
    // 7 is the card's position, shown in lblPosizione and checked to stay.
    card->ShowAppointment(a, 7);
    // The card's contact button opens the search with tag "scadenze", and the queued action
    // double-clicks its single result.
    queueSearch({QStringLiteral("txtCliente=rossi")}, [](TfrmTrovaClienti *form) {
        QCOMPARE(form->lblMemory()->text(), QStringLiteral("scadenze"));
        doubleClickRow(control<LineList>(control<ListPanel>(form, "panContainer"), "lstRecords"), 0);
    });
    QTest::mouseClick(control<PictureButton>(card.get(), "impContatto"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(card.get(), "txtContatto")->text(), QStringLiteral("Rossi Mario"));
    // The contact's telephone replaces the card's old "02 999".
    QCOMPARE(control<QLineEdit>(card.get(), "txtTel")->text(), QStringLiteral("06 1234567"));
    QCOMPARE(control<QLineEdit>(card.get(), "txtCel")->text(), QStringLiteral("333 7654321"));
    QCOMPARE(control<QLineEdit>(card.get(), "txtEmail")->text(), QStringLiteral("mario.rossi@example.it"));
    QCOMPARE(control<QLineEdit>(card.get(), "txtData")->text(), QStringLiteral("15/01/2027"));
    QCOMPARE(control<QComboBox>(card.get(), "txtOreApp")->currentText(), QStringLiteral("09"));
    QCOMPARE(control<QLineEdit>(card.get(), "txtCausale")->text(), QStringLiteral("Controllo annuale"));
    // The contact's notes are not copied into the appointment's notes field.
    QCOMPARE(control<QLineEdit>(card.get(), "txtNote")->text(), QString());
    QCOMPARE(control<QLabel>(card.get(), "lblPosizione")->text(), QStringLiteral("7"));
    card->hide();
}

void TestContactSearch::failedPickClosesWithNothing_data()
{
    QTest::addColumn<bool>("archiveGone"); // the archive became a folder after the search
    QTest::newRow("no line selected") << false;
    QTest::newRow("archive gone before the pick") << true;
}

void TestContactSearch::failedPickClosesWithNothing()
{
    QFETCH(bool, archiveGone);
    // A single contact, so the list holds exactly one line.
    store({contact(QStringLiteral("Rossi Mario"))});
    bool closed = false;
    const std::optional<FoundContact> found =
        search(QStringLiteral("clienti"), {}, [&](TfrmTrovaClienti *form) {
            LineList *list = control<LineList>(control<ListPanel>(form, "panContainer"), "lstRecords");
            QCOMPARE(list->count(), 1);
            // The archive is replaced by a folder after the list was filled. The lookup behind the
            // double click then cannot read it and shows one plain box, which Ok answers.
            if (archiveGone) {
                QVERIFY(QFile::remove(env->file(Files::kContacts)));
                QVERIFY(QDir(env->folder()).mkdir(Files::kContacts));
                env->answer(QMessageBox::Ok);
                doubleClickRow(list, 0);
            } else {
                // The empty part of the list, below its only line.
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 200));
            }
            closed = !form->isVisible();
        });
    // Either way the window closes and nothing is handed back.
    QVERIFY(closed);
    QVERIFY(!found);
    if (archiveGone) {
        QCOMPARE(env->hooks.messages.size(), size_t(1));
        QCOMPARE(env->hooks.messages.back().kind, MsgKind::Plain);
        QCOMPARE(env->hooks.messages.back().text, archiveAccessErrorText());
    } else {
        QVERIFY(env->hooks.messages.empty());
    }
}

// Only "Sì" lists a contact, pending issues or not; lines by name, the name cut, the issues whole.
void TestContactSearch::recontactListsOnlyYes()
{
    const QString issues = QStringLiteral("Rinnovo della polizza auto in scadenza a marzo, chiedere anche "
                                          "della casa e dello studio; richiamare dopo le 17 o il sabato");
    // Zeta and the long Alfa name carry the exact flag. Gamma's lower-case flag, Delta's empty
    // flag and Beta's "No" keep them out, although all three have pending issues.
    store({contact(QStringLiteral("Zeta Srl"),
                   {{R::Ricontatta, kYes}, {R::Questioni, QStringLiteral("Chiamare")}}),
           contact(QStringLiteral("Beta"),
                   {{R::Ricontatta, QStringLiteral("No")}, {R::Questioni, QStringLiteral("Preventivo")}}),
           contact(QStringLiteral("Gamma"),
                   {{R::Ricontatta, QStringLiteral("s\u00ec")}, {R::Questioni, QStringLiteral("Offerta")}}),
           contact(QStringLiteral("Delta"),
                   {{R::Ricontatta, QString()}, {R::Questioni, QStringLiteral("Offerta")}}),
           contact(QStringLiteral("Alfa Bianchi Ferrettini Giovanna"),
                   {{R::Ricontatta, kYes},
                    {R::Recapito, QStringLiteral("06 1234567")},
                    {R::Occupazione, QStringLiteral("Consulente finanziaria senior")},
                    {R::Prodotti, QStringLiteral("Polizze")},
                    {R::Note, QStringLiteral("Non in lista")},
                    {R::Questioni, issues}})});
    QStringList lines;
    recontact([&](TfrmRicontatta *form) {
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(form->panel(), "txtTrova"));
        lines = listed(control<LineList>(form->panel(), "lstRecords"));
    });
    // Name order puts Alfa before Zeta, and Alfa's name is cut to 26 characters.
    QCOMPARE(names(lines), (QStringList{"Alfa Bianchi Ferrettini Gi", "Zeta Srl"}));
    // The line ends with the whole issues text, and the note "Non in lista" appears nowhere in it.
    QCOMPARE(lines.at(0),
             QStringLiteral("Alfa Bianchi Ferrettini Gi  Tel. 06 1234567       Consulente finanziaria se  "
                            "Prod. Polizze                         ") +
                 issues);
    QVERIFY(lines.at(1).endsWith(QStringLiteral("  Chiamare")));
    QVERIFY(env->hooks.messages.empty());
}

// The double click finds the contact by its line alone: of two contacts with equal lines the later one
// in the file comes back, even when it is not flagged.
void TestContactSearch::recontactPickTakesLastEqualLineWhateverFlag()
{
    // Card 1 is the flagged Rossi Mario, card 2 the later unflagged one with the same issues, and
    // card 3 Verdi Anna. Only 1 and 3 are listed, yet the pick on the Rossi line yields card 2.
    const R later =
        contact(QStringLiteral("Rossi Mario"), {{R::Questioni, QStringLiteral("Richiamare")},
                                                {R::Email, QStringLiteral("secondo@example.it")}});
    store({contact(QStringLiteral("Rossi Mario"),
                   {{R::Ricontatta, kYes}, {R::Questioni, QStringLiteral("Richiamare")}}),
           later, contact(QStringLiteral("Verdi Anna"), {{R::Ricontatta, kYes}})});
    bool closed = false;
    const std::optional<FoundContact> found = recontact([&](TfrmRicontatta *form) {
        LineList *list = control<LineList>(form->panel(), "lstRecords");
        QCOMPARE(names(listed(list)), (QStringList{"Rossi Mario", "Verdi Anna"}));
        doubleClickRow(list, 0);
        closed = !form->isVisible();
    });
    QVERIFY(closed);
    QVERIFY(found.has_value());
    QCOMPARE(found->number, 2);
    QCOMPARE(found->record, R::decode(later.encode()));
}

void TestContactSearch::findOnEmptyListsSaysSo()
{
    // Beta keeps the default "No", so the recontact list is empty, and the search for "nessuno"
    // finds nothing.
    store({contact(QStringLiteral("Beta"), {{R::Questioni, QStringLiteral("Preventivo")}})});
    // Two Ok answers, one for each box the two find clicks raise.
    env->answer(QMessageBox::Ok, 2);
    recontact([](TfrmRicontatta *form) {
        QCOMPARE(control<LineList>(form->panel(), "lstRecords")->count(), 0);
        QTest::mouseClick(control<QPushButton>(form->panel(), "btnTrova"), Qt::LeftButton);
    });
    search(QStringLiteral("clienti"), {QStringLiteral("txtCliente=nessuno")}, [](TfrmTrovaClienti *form) {
        QTest::mouseClick(control<QPushButton>(control<ListPanel>(form, "panContainer"), "btnTrova"),
                          Qt::LeftButton);
    });
    QCOMPARE(env->hooks.messages.size(), size_t(2));
    for (const Services::ShownMessage &m : env->hooks.messages) {
        QCOMPARE(m.kind, MsgKind::Plain);
        QCOMPARE(m.text, kEmptyList);
    }
}

void TestContactSearch::printoutsReadBack_data()
{
    QTest::addColumn<bool>("searchWindow"); // the search's results, or the recontact list
    QTest::addColumn<bool>("flagged");      // the contacts are to be contacted again
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("lineCount");
    // With flagged false the search still lists all three contacts. The recontact list is empty,
    // and its printout holds only the title and the closing line.
    QTest::newRow("search results") << true << false << "Riepilogo contatti" << 3;
    QTest::newRow("recontact list") << false << true << "Riepilogo persone da ricontattare" << 3;
    QTest::newRow("empty recontact list") << false << false << "Riepilogo persone da ricontattare" << 0;
}

void TestContactSearch::printoutsReadBack()
{
    QFETCH(bool, searchWindow);
    QFETCH(bool, flagged);
    QFETCH(QString, title);
    QFETCH(int, lineCount);
    for (const char *name : {"Verdi Anna", "Bianchi Luca", "Rossi Mario"}) {
        store({contact(QString::fromLatin1(name), {{R::Ricontatta, flagged ? kYes : QStringLiteral("No")},
                                                   {R::Recapito, QStringLiteral("06 55501")},
                                                   {R::Occupazione, QStringLiteral("Architetto")},
                                                   {R::Note, QStringLiteral("Nota di %1").arg(name)},
                                                   {R::Questioni, QStringLiteral("Sopralluogo")}})});
    }
    // Printing goes to this PDF in the test folder, which pdfPageTexts reads back.
    env->hooks.printTarget = env->file(QStringLiteral("stampa.pdf"));
    QStringList shown;
    const auto print = [&](ListPanel *panel) {
        shown = listed(control<LineList>(panel, "lstRecords"));
        QTest::mouseClick(control<QAbstractButton>(panel, "btnStampa"), Qt::LeftButton);
    };
    if (searchWindow)
        search(QStringLiteral("clienti"), {},
               [&](TfrmTrovaClienti *form) { print(control<ListPanel>(form, "panContainer")); });
    else
        recontact([&](TfrmRicontatta *form) { print(form->panel()); });
    QCOMPARE(shown.size(), lineCount);

    QString readError;
    const QStringList pages = pdfPageTexts(env->hooks.printTarget, &readError);
    QVERIFY2(readError.isEmpty(), qPrintable(readError));
    QCOMPARE(pages.size(), 1);
    // The title, the lines as shown, in their order, then the date line (the text read back has its
    // runs of blanks shortened).
    QStringList printed;
    // Blank lines are dropped and both sides are simplified, so differences in blank runs between
    // screen and PDF do not count.
    for (const QString &line : pages.front().split(u'\n')) {
        if (!line.trimmed().isEmpty())
            printed << line.simplified();
    }
    // The expected page holds the title, then each shown line in screen order, then the closing
    // line.
    QStringList expected{title};
    for (const QString &line : std::as_const(shown))
        expected << line.simplified();
    expected << QStringLiteral("Stampa eseguita in data 12/12/2026");
    QCOMPARE(printed, expected);
}

void TestContactSearch::archiveFailuresShowPlainBox_data()
{
    QTest::addColumn<bool>("searchWindow");
    QTest::addColumn<QString>("cause");
    for (const bool searchWindow : {true, false}) {
        const char *window = searchWindow ? "search" : "recontact list";
        // Three ways the archive cannot be opened, for each of the two windows, make six rows.
        QTest::addRow("%s, folder named Contatti.pro", window) << searchWindow << "folder";
        QTest::addRow("%s, FIFO in the archive's place", window) << searchWindow << "fifo";
        QTest::addRow("%s, program folder is a file", window) << searchWindow << "file";
    }
}

// An archive that cannot be opened: a plain box; the search keeps its criteria, the list stays empty.
void TestContactSearch::archiveFailuresShowPlainBox()
{
    QFETCH(bool, searchWindow);
    QFETCH(QString, cause);
    // Held until the test ends, so the FIFO stays in the archive's place while the window runs.
    std::unique_ptr<FifoInPlace> fifo;
    if (cause == "folder") {
        QVERIFY(QDir(env->folder()).mkdir(Files::kContacts));
    } else if (cause == "fifo") {
        fifo = std::make_unique<FifoInPlace>(env->file(Files::kContacts));
        QVERIFY(fifo->ok());
    } else {
        // The program folder itself becomes a file, so the archive's path lies under a file.
        env->makeFolderAFile();
    }
    // One Ok answer, for the single plain box expected.
    env->answer(QMessageBox::Ok);
    if (searchWindow) {
        search(QStringLiteral("clienti"), {QStringLiteral("txtCliente=rossi")}, [](TfrmTrovaClienti *form) {
            // The search stays on its start panel with the typed criteria, and the results panel
            // stays hidden and empty.
            QVERIFY(control<QWidget>(form, "panAvvio")->isVisible());
            QVERIFY(!control<ListPanel>(form, "panContainer")->isVisible());
            QCOMPARE(control<LineList>(control<ListPanel>(form, "panContainer"), "lstRecords")->count(), 0);
        });
    } else {
        recontact([](TfrmRicontatta *form) {
            QCOMPARE(control<LineList>(form->panel(), "lstRecords")->count(), 0);
        });
    }
    QCOMPARE(env->hooks.messages.size(), size_t(1));
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Plain);
    QCOMPARE(env->hooks.messages.back().text, archiveAccessErrorText());
    if (fifo)
        QVERIFY(!fifo->blockedSomeone());
}

// Unlike QTEST_GUILESS_MAIN in the other two tests, QTEST_MAIN creates a QApplication, which the
// windows, focus and clicks here need.
QTEST_MAIN(TestContactSearch)
#include "tst_contactsearch.moc"
