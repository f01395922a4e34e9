// One more copy of the program saving contacts into a shared program folder, for tst_contactconcurrency.
// Usage: contact_save_worker FOLDER WORKER COUNT
// Prints "ready", waits for a line on standard input so all copies start together, then, COUNT times,
// types a new contact on the contact card and saves it, then changes its pending issues and saves it
// again (a rewrite at its number). Prints the card number each contact got, one per line.

#include "base/testing.h"
#include "contacts/TfrmClienti.h"
#include "toolkit/services.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

namespace {
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kUpdated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

// Clicks Salva and hands back the text of the box it showed.
QString save(TfrmClienti &card, Services::Hooks &hooks)
{
    hooks.messages.clear();
    QTest::mouseClick(card.findChild<QWidget *>(QStringLiteral("cmdSalva")), Qt::LeftButton);
    return hooks.messages.size() == 1 ? hooks.messages.front().text : QStringLiteral("(no single box)");
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: %s FOLDER WORKER COUNT\n", argv[0]);
        return 2;
    }
    ProgramFolder::setOverride(args[1]);
    const int worker = args[2].toInt();
    const int count = args[3].toInt();
    // Another copy may hold the archive for a while; this one waits its turn, however long.
    RecordLocking::setTimeoutForTests(std::chrono::seconds(60));
    Services::Hooks hooks;
    Services::setHooks(&hooks);

    TfrmClienti card;
    card.show();
    auto *name = card.findChild<QLineEdit *>(QStringLiteral("txtCliente"));
    auto *notes = card.findChild<QLineEdit *>(QStringLiteral("txtNote"));
    auto *issues = card.findChild<QLineEdit *>(QStringLiteral("txtQuestioni"));
    auto *number = card.findChild<QLabel *>(QStringLiteral("lblPosizione"));

    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);

    for (int i = 0; i < count; ++i) {
        QTest::mouseClick(card.findChild<QWidget *>(QStringLiteral("cmdNuovo")), Qt::LeftButton);
        name->setText(QStringLiteral("Copia %1 scheda %2").arg(worker).arg(i));
        notes->setText(QStringLiteral("Nota %1/%2 ").repeated(12).arg(worker).arg(i));
        if (const QString box = save(card, hooks); box != kAppended) {
            std::fprintf(stderr, "copy %d, contact %d: %s\n", worker, i, qPrintable(box));
            return 1;
        }
        const QString saved = number->text();
        issues->setText(QStringLiteral("Richiamare (copia %1)").arg(worker));
        if (const QString box = save(card, hooks); box != kUpdated || number->text() != saved) {
            std::fprintf(stderr, "copy %d, contact %d, second save: %s\n", worker, i, qPrintable(box));
            return 1;
        }
        std::printf("%s\n", qPrintable(saved));
    }
    std::fflush(stdout);
    card.hide();
    return 0;
}
