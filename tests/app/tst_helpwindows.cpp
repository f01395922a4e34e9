// The help every window opens, the information and credits windows with their links, and the picture
// buttons used from the keyboard.
#include "base/environment.h"
#include "base/helptext.h"
#include "lists/look.h"
#include "shell/programwindows.h"
#include "testenv.h"
#include "toolkit/forms.h"
#include "toolkit/widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Whether any pixel of a control, as painted, is exactly this colour.
bool paints(QWidget *control, QColor colour)
{
    const QImage image = control->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour.rgb())
                return true;
    return false;
}

// The colours of the focus frame, read half-way down the left side of a picture: the dark outline at the
// edge, the gold one just inside it.
bool showsFocusFrame(QWidget *picture)
{
    const QImage image = picture->grab().toImage();
    const int y = image.height() / 2;
    return image.pixel(0, y) == Look::kStatusBlue.rgb() && image.pixel(3, y) == Look::kGold.rgb();
}

QWidget *window(const ProgramWindows &w, const QString &name)
{
    for (QWidget *form : w.all())
        if (form->objectName() == name)
            return form;
    qFatal("no window %s", qPrintable(name));
}

// Closes a modal window as the user does, through its own exit control.
void leave(QDialog *d)
{
    for (const char *name : {"btnChiudi", "cmdEsci", "btnEsci"}) {
        if (QWidget *exit = d->findChild<QWidget *>(QLatin1String(name)); exit && exit->isVisible()) {
            QTest::mouseClick(exit, Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no way out of ") + d->objectName()));
}

} // namespace

class TestHelpWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyHelpShowsItsTitleAndParagraphs_data();
    void everyHelpShowsItsTitleAndParagraphs();
    void linksOpenTheirTargetAndShowThePress_data();
    void linksOpenTheirTargetAndShowThePress();
    void linkLeftWhilePressedOpensNothing();
    void pictureButtonsActOnEnterAndSpaceWhenFocused_data();
    void pictureButtonsActOnEnterAndSpaceWhenFocused();
    void launcherTabOrderFollowsReadingWithAVisibleFrame();
    void accessibleNamesAreTheWords_data();
    void accessibleNamesAreTheWords();
    void pressActionOfAPictureButton();
    void everyReactingPictureIsAKeyboardButton();

private:
    // Shows a permanent window as the program's switches do and waits until it has the keyboard.
    void show(const QString &name);
    // Clicks through `route` from the window shown: every control but the last opens a modal window in
    // which the next control is; `inLast` acts in the modal window the last control opens.
    void follow(QWidget *in, QStringList route, const std::function<void(QDialog *)> &inLast);
    void fillSummaryRequest();
    // Presses Tab until `control` has the focus; false when it never gets it.
    bool tabTo(QWidget *control);

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ProgramWindows> w;
    QWidget *shown = nullptr;
};

void TestHelpWindows::init()
{
    env = std::make_unique<TestEnv>();
    w = std::make_unique<ProgramWindows>();
}

void TestHelpWindows::cleanup()
{
    verifyCleanEnd(env, [this] {
        shown = nullptr;
        w.reset();
    });
}

void TestHelpWindows::show(const QString &name)
{
    auto *form = static_cast<PermanentForm *>(window(*w, name));
    switchWindow(nullptr, form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    shown = form;
}

void TestHelpWindows::follow(QWidget *in, QStringList route, const std::function<void(QDialog *)> &inLast)
{
    auto *control = in->findChild<QWidget *>(route.takeFirst());
    QVERIFY2(control && control->isVisible(), qPrintable(in->objectName()));
    if (route.isEmpty()) {
        env->hooks.modalActions.push_back([inLast](QDialog *d) {
            inLast(d);
            leave(d);
        });
    } else {
        env->hooks.modalActions.push_back([this, route, inLast](QDialog *d) {
            follow(d, route, inLast);
            leave(d);
        });
    }
    QTest::mouseClick(control, Qt::LeftButton);
}

void TestHelpWindows::fillSummaryRequest()
{
    auto *year = shown->findChild<QLineEdit *>(QStringLiteral("txtAnno"));
    year->setFocus();
    QTest::keyClicks(year, QStringLiteral("2026"));
    const struct
    {
        const char *field, *item;
    } picks[] = {{"txtGiornoInizio", "01"},
                 {"txtMeseInizio", "Gennaio"},
                 {"txtGiornoFine", "31"},
                 {"txtMeseFine", "Dicembre"}};
    for (const auto &pick : picks) {
        auto *field = shown->findChild<QComboBox *>(QLatin1String(pick.field));
        field->setFocus();
        field->showPopup();
        field->view()->setCurrentIndex(
            field->view()->model()->index(field->findText(QLatin1String(pick.item)), 0));
        QTest::keyClick(field->view(), Qt::Key_Return);
        QTRY_VERIFY(!field->view()->isVisible());
    }
}

bool TestHelpWindows::tabTo(QWidget *control)
{
    for (int presses = 0; presses < 80 && QApplication::focusWidget() != control; ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == control;
}

void TestHelpWindows::everyHelpShowsItsTitleAndParagraphs_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("route"); // the controls clicked, the last one opening the help
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("help"); // the help text's file
    QTest::newRow("launcher") << "frmAvvio" << QStringList{"imgGuida"} << "Uno sguardo a Orvella."
                              << "avvio.txt";
    QTest::newRow("appointment card")
        << "frmArchivio_Scadenze" << QStringList{"cmdGuida"} << "Applicazione Archivio appuntamenti."
        << "scheda-appuntamento.txt";
    QTest::newRow("agenda") << "frmAgenda" << QStringList{"imgGuida"} << "Applicazione Agenda impegni."
                            << "agenda.txt";
    QTest::newRow("contact card") << "frmClienti" << QStringList{"cmdGuida"}
                                  << "Applicazione Anagrafica contatti."
                                  << "scheda-contatto.txt";
    QTest::newRow("summary list") << "frmMenuRiepCosti" << QStringList{"btnVisualizza", "imgGuida"}
                                  << "Applicazione Riepiloghi appuntamenti."
                                  << "riepiloghi.txt";
    const QString appointments = QStringLiteral("Visualizzazione appuntamenti.");
    QTest::newRow("imminent export") << "frmAgenda" << QStringList{"btnExcel", "cmdGuida"} << appointments
                                     << "esportazione-appuntamenti.txt";
    QTest::newRow("day export") << "frmAgenda" << QStringList{"btnGiorno", "cmdGuida"} << appointments
                                << "esportazione-appuntamenti.txt";
    QTest::newRow("month export") << "frmAgenda" << QStringList{"btnMese", "cmdGuida"} << appointments
                                  << "esportazione-appuntamenti.txt";
    QTest::newRow("appointment archive export")
        << "frmArchivio_Scadenze" << QStringList{"cmdEsporta", "cmdGuida"}
        << "Esportazione archivio appuntamenti in Microsoft Excel."
        << "esportazione-archivio.txt";
    QTest::newRow("contacts export") << "frmClienti" << QStringList{"cmdEsporta", "cmdGuida"}
                                     << "Esportazione archivio contatti in Microsoft Excel."
                                     << "esportazione-contatti.txt";
}

// Each opener gives the one help window its own title and text, the paragraphs of its help file: each of
// one to four sentences, shown apart from the next by one empty line.
void TestHelpWindows::everyHelpShowsItsTitleAndParagraphs()
{
    QFETCH(QString, window);
    QFETCH(QStringList, route);
    QFETCH(QString, title);
    QFETCH(QString, help);
    show(window);
    if (window == QLatin1String("frmMenuRiepCosti"))
        fillSummaryRequest(); // the list opens only for a whole interval

    QString shownTitle;
    QStringList blocks;
    follow(shown, route, [&](QDialog *helpWindow) {
        QCOMPARE(helpWindow->objectName(), QStringLiteral("frmGuida"));
        shownTitle = control<QLabel>(helpWindow, "lblTitolo")->text();
        blocks = control<QPlainTextEdit>(helpWindow, "txtGuida")->toPlainText().split(u'\n');
    });
    QCOMPARE(env->hooks.modalOpened.last(), QStringLiteral("frmGuida"));
    QCOMPARE(shownTitle, title);
    const HelpText file = HelpText::load(help);
    QCOMPARE(file.title, title);
    QCOMPARE(blocks, file.text.split(QStringLiteral("\r\n")));
    QVERIFY(blocks.size() >= 3);
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?](\\s|$)"));
    for (int i = 0; i < blocks.size(); ++i) {
        const QString &block = blocks.at(i);
        if (i % 2) {
            QVERIFY2(block.isEmpty(), qPrintable(QStringLiteral("between paragraphs: ") + block));
            continue;
        }
        const qsizetype sentences = block.count(sentenceEnd);
        QVERIFY2(sentences >= 1 && sentences <= 4,
                 qPrintable(QStringLiteral("%1 sentences: %2").arg(sentences).arg(block)));
    }
    shown->hide();
}

void TestHelpWindows::linksOpenTheirTargetAndShowThePress_data()
{
    QTest::addColumn<QString>("opener"); // the launcher's picture opening the window
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QColor>("whilePressed");
    const QString mail =
        QStringLiteral("\"mailto:assistenza@orvella.it?subject=Software Orvella&body=Salve, "
                       "desidererei avere le seguenti informazioni sul software in oggetto:\"");
    const QString web = QStringLiteral("https://www.orvella.it");
    const QColor orange = Look::kLinkOrange, blue = Look::kLinkBlue;
    QTest::newRow("information, address") << "imgInfo"
                                          << "lnkWeb" << mail << orange;
    QTest::newRow("information, envelope") << "imgInfo"
                                           << "imgEmail" << mail << orange;
    QTest::newRow("credits, address") << "imgCopyright"
                                      << "lnkWeb" << web << orange;
    QTest::newRow("credits, globe") << "imgCopyright"
                                    << "imgWeb" << web << orange;
    // The manual's link only turns dark blue when clicked.
    QTest::newRow("help, manual") << "imgGuida"
                                  << "lnkWeb" << QString() << blue;
    QTest::newRow("help, PDF picture") << "imgGuida"
                                       << "imgPDF" << QString() << blue;
}

// While the mouse button is held on a link or its picture the link's words are orange, and dark blue again
// once it is released, when the link's target goes to the desktop.
void TestHelpWindows::linksOpenTheirTargetAndShowThePress()
{
    QFETCH(QString, opener);
    QFETCH(QString, pressed);
    QFETCH(QString, target);
    QFETCH(QColor, whilePressed);
    if (target.isEmpty())
        target = u'"' + env->file(Files::kManual) + u'"';
    show(QStringLiteral("frmAvvio"));
    bool orangeWhilePressed = false, blueWhilePressed = false, blueAfter = false, orangeAfter = true;
    QStringList targetsWhilePressed;
    follow(shown, {opener}, [&](QDialog *d) {
        auto *link = control(d, "lnkWeb");
        auto *picture = control(d, qPrintable(pressed));
        QTest::mousePress(picture, Qt::LeftButton);
        orangeWhilePressed = paints(link, Look::kLinkOrange);
        blueWhilePressed = paints(link, Look::kLinkBlue);
        targetsWhilePressed = env->hooks.shellTargets;
        QTest::mouseRelease(picture, Qt::LeftButton);
        blueAfter = paints(link, Look::kLinkBlue);
        orangeAfter = paints(link, Look::kLinkOrange);
    });
    QCOMPARE(orangeWhilePressed, whilePressed == Look::kLinkOrange);
    QCOMPARE(blueWhilePressed, whilePressed == Look::kLinkBlue);
    QVERIFY(targetsWhilePressed.isEmpty());
    QVERIFY(blueAfter);
    QVERIFY(!orangeAfter);
    QCOMPARE(env->hooks.shellTargets, QStringList{target});
    shown->hide();
}

// A press that ends off the link turns it back to dark blue and opens nothing.
void TestHelpWindows::linkLeftWhilePressedOpensNothing()
{
    show(QStringLiteral("frmAvvio"));
    bool blueAfter = false;
    follow(shown, {QStringLiteral("imgInfo")}, [&](QDialog *d) {
        auto *link = control(d, "lnkWeb");
        QTest::mousePress(link, Qt::LeftButton);
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-20, -20));
        blueAfter = paints(link, Look::kLinkBlue) && !paints(link, Look::kLinkOrange);
    });
    QVERIFY(blueAfter);
    QVERIFY(env->hooks.shellTargets.isEmpty());
    shown->hide();
}

void TestHelpWindows::pictureButtonsActOnEnterAndSpaceWhenFocused_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("effects"); // everything the program did; nothing else may happen
    const int none = Qt::NoModifier;
    const QStringList web{QStringLiteral("shell https://www.orvella.it")};
    QTest::newRow("Enter on the web strip") << "frmAvvio"
                                            << "imgSito" << int(Qt::Key_Return) << none << web;
    QTest::newRow("keypad Enter on the web strip")
        << "frmAvvio"
        << "imgSito" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << web;
    QTest::newRow("Space on the web strip") << "frmAvvio"
                                            << "imgSito" << int(Qt::Key_Space) << none << web;
    QTest::newRow("Space on the exit") << "frmAvvio"
                                       << "imgEsci" << int(Qt::Key_Space) << none << QStringList{"end"};
    QTest::newRow("Enter on the help")
        << "frmAvvio"
        << "imgGuida" << int(Qt::Key_Return) << none << QStringList{"modal frmGuida"};
    QTest::newRow("Enter on the agenda button")
        << "frmAvvio"
        << "btnAgenda" << int(Qt::Key_Return) << none << QStringList{"shows frmAgenda"};
    QTest::newRow("a letter does nothing") << "frmAvvio"
                                           << "imgSito" << int(Qt::Key_A) << none << QStringList();
    QTest::newRow("Ctrl+Enter does nothing")
        << "frmAvvio"
        << "imgSito" << int(Qt::Key_Return) << int(Qt::ControlModifier) << QStringList();
    QTest::newRow("Space on the contact card's help")
        << "frmClienti"
        << "cmdGuida" << int(Qt::Key_Space) << none << QStringList{"modal frmGuida"};
}

// Tab takes the focus to a picture button; Enter or Space then does what a click does, for that picture
// only: the others on the window stay quiet.
void TestHelpWindows::pictureButtonsActOnEnterAndSpaceWhenFocused()
{
    QFETCH(QString, window);
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, effects);
    show(window);
    QWidget *picture = control(shown, qPrintable(focused));
    QVERIFY(tabTo(picture));
    QVERIFY(showsFocusFrame(picture));
    if (effects.contains(QStringLiteral("modal frmGuida")))
        env->hooks.modalActions.push_back(leave);
    QTest::keyClick(picture, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QStringList done;
    for (const QString &target : std::as_const(env->hooks.shellTargets))
        done << QStringLiteral("shell ") + target;
    if (env->hooks.endRequests)
        done << QStringLiteral("end");
    for (const QString &modal : std::as_const(env->hooks.modalOpened))
        done << QStringLiteral("modal ") + modal;
    for (const QString &visible : visibleTopLevels())
        if (visible != shown->objectName())
            done << QStringLiteral("shows ") + visible;
    QCOMPARE(done, effects);
    for (QWidget *form : w->all())
        form->hide();
}

// The launcher starts on its first entry; Tab then goes through its pictures as they are read, each
// showing the focus frame while it has the focus, and round to the start.
void TestHelpWindows::launcherTabOrderFollowsReadingWithAVisibleFrame()
{
    show(QStringLiteral("frmAvvio"));
    QWidget *previous = QApplication::focusWidget();
    QStringList order{previous->objectName()};
    QVERIFY(showsFocusFrame(previous));
    for (int i = 0; i < 15; ++i) {
        QTest::keyClick(previous, Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        order << now->objectName();
        QVERIFY2(showsFocusFrame(now), qPrintable(now->objectName()));
        QVERIFY2(!showsFocusFrame(previous), qPrintable(previous->objectName()));
        previous = now;
    }
    QCOMPARE(order,
             (QStringList{"imgContatti", "imgAgenda", "imgRiepiloghi", "btnContatti", "btnAgenda",
                          "btnRiepiloghi", "appContatti", "appAgenda", "appRiepiloghi", "imgSito",
                          "imgCopyright", "imgPubblica", "imgEsci", "imgInfo", "imgGuida", "imgContatti"}));
    shown->hide();
}

void TestHelpWindows::accessibleNamesAreTheWords_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("name");
    const struct
    {
        const char *window, *picture, *name;
    } rows[] = {
        {"frmAvvio", "imgContatti", "Anagrafica contatti"},
        {"frmAvvio", "btnAgenda", "Agenda impegni"},
        {"frmAvvio", "appRiepiloghi", "Riepiloghi"},
        {"frmAvvio", "imgSito", "www.orvella.it"},
        {"frmAvvio", "imgInfo", "Info"},
        {"frmAvvio", "imgCopyright", "Crediti"},
        {"frmAvvio", "imgEsci", "Esci"},
        {"frmGuida", "lnkWeb", "Visualizza guida in formato PDF"},
        {"frmInfo", "lnkWeb", "assistenza@orvella.it"},
        {"frmSplash", "lnkWeb", "www.orvella.it"},
        {"frmArchivio_Scadenze", "cmdSalva", "Salva"},
        {"frmAgenda", "btnExcel", "Esporta in Excel"},
        // Pictures without words are described.
        {"frmInfo", "imgEmail", "Scrivi all'assistenza"},
        {"frmSplash", "imgWeb", "Sito web di Orvella"},
        {"frmArchivio_Scadenze", "impContatto", "Importa contatto"},
        {"frmArchivio_Scadenze", "cmdUltimo", "Ultima scheda"},
        {"frmExpImminenti", "cmdEsporta", "Esporta in Excel"},
    };
    for (const auto &r : rows)
        QTest::newRow(
            qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(r.window), QLatin1String(r.picture))))
            << QString::fromLatin1(r.window) << QString::fromLatin1(r.picture) << QString::fromUtf8(r.name);
}

void TestHelpWindows::accessibleNamesAreTheWords()
{
    QFETCH(QString, window);
    QFETCH(QString, picture);
    QFETCH(QString, name);
    QWidget *shown = control(::window(*w, window), qPrintable(picture));
    QCOMPARE(shown->accessibleName(), name);
    // What a screen reader is told: a button with these words.
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(told);
    QCOMPARE(told->role(), QAccessible::Button);
    QCOMPARE(told->text(QAccessible::Name), name);
}

// A screen reader's press action presses a picture button once; a picture that does not react is a label
// with nothing to press.
void TestHelpWindows::pressActionOfAPictureButton()
{
    QWidget parent;
    auto *button = new PictureButton(&parent, QStringLiteral("imgProva"), QPixmap(), QStringLiteral("Prova"));
    QSignalSpy clicks(button, &PictureButton::clicked);
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(button);
    QVERIFY(told && told->actionInterface());
    QCOMPARE(told->role(), QAccessible::Button);
    QCOMPARE(told->text(QAccessible::Name), QStringLiteral("Prova"));
    QVERIFY(told->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    told->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(clicks.count(), 1);

    auto *picture = new Picture(&parent, QStringLiteral("imgSolo"), QPixmap(8, 8));
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(picture);
    QVERIFY(shown);
    QVERIFY(shown->role() != QAccessible::Button);
    QVERIFY(!shown->actionInterface() || shown->actionInterface()->actionNames().isEmpty());
}

// Whatever reacts to the mouse (the hand cursor) in any window is a button reached by Tab, with a name to
// be read out; a picture that does nothing is passed over.
void TestHelpWindows::everyReactingPictureIsAKeyboardButton()
{
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    int reacting = 0;
    for (QWidget *form : w->all()) {
        for (PictureButton *button : form->findChildren<PictureButton *>()) {
            const QString where = form->objectName() + u'/' + button->objectName();
            ++reacting;
            QVERIFY2(button->cursor().shape() == Qt::PointingHandCursor, qPrintable(where));
            QVERIFY2(button->focusPolicy() == Qt::TabFocus, qPrintable(where));
            QVERIFY2(button->accessibleName().contains(letter), qPrintable(where));
        }
        for (Picture *picture : form->findChildren<Picture *>()) {
            const QString where = form->objectName() + u'/' + picture->objectName();
            QVERIFY2(picture->cursor().shape() != Qt::PointingHandCursor, qPrintable(where));
            QVERIFY2(picture->focusPolicy() == Qt::NoFocus, qPrintable(where));
        }
    }
    QVERIFY(reacting > 0);
}

QTEST_MAIN(TestHelpWindows)
#include "tst_helpwindows.moc"
