/*
 * Routes every desktop action (message boxes, modal windows, file dialogs, printing, ending the
 * program, shell targets and the alert sound) either to the real Qt widgets or, once setHooks has
 * installed a Hooks object, to that object. The hooks supply queued answers and record what was
 * asked. Each function checks g_hooks first, so hooks installed before any window opens switch the
 * whole program over. Queued answers are taken front first, in the order the program asks for
 * them. The alert sound keeps one lazily created player in a function-local static, shared by
 * load, play, stop and loaded.
 */
#include "toolkit/services.h"

#include "storage/archivetexts.h"

#include "base/regularfile.h"
#include "base/shelltarget.h"
#include "base/testing.h"

#include <QApplication>
#include <QAudioOutput>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QUrl>

namespace Services {

namespace {
// The installed hooks, not owned here; null means the real desktop.
Hooks *g_hooks = nullptr;

// Warning, Error and Information get OK and Cancel, Confirmation gets Yes and No, and Plain gets
// OK alone; the return after the switch covers a value outside the enum.
QMessageBox::StandardButtons buttonsFor(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning:
    case MsgKind::Error:
    case MsgKind::Information:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgKind::Confirmation:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgKind::Plain:
        return QMessageBox::Ok;
    }
    return QMessageBox::Ok;
}

// The icon follows the kind; Plain boxes have none.
QMessageBox::Icon iconFor(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning:
        return QMessageBox::Warning;
    case MsgKind::Error:
        return QMessageBox::Critical;
    case MsgKind::Information:
        return QMessageBox::Information;
    case MsgKind::Confirmation:
        return QMessageBox::Question;
    case MsgKind::Plain:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// One Italian window title per kind; a value outside the enum gets an empty title.
QString titleFor(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning:
        return QStringLiteral("Avviso");
    case MsgKind::Error:
        return QStringLiteral("Errore");
    case MsgKind::Information:
        return QStringLiteral("Informazione");
    case MsgKind::Confirmation:
        return QStringLiteral("Conferma");
    case MsgKind::Plain:
        return QStringLiteral("Orvella");
    }
    return {};
}
} // namespace

// Replaces the pointer; null goes back to the real desktop. The caller keeps the object and must
// keep it alive while it is installed.
void setHooks(Hooks *hooks)
{
    g_hooks = hooks;
}

Hooks *hooks()
{
    return g_hooks;
}

// With hooks, every box is recorded with its buttons before it is answered. An empty answer queue
// puts the text in unexpected and gives the first button: Yes for a confirmation, Ok for any other
// kind.
QMessageBox::StandardButton message(QWidget *parent, MsgKind kind, const QString &text)
{
    const QMessageBox::StandardButtons buttons = buttonsFor(kind);
    if (g_hooks) {
        g_hooks->messages.push_back({kind, text, buttons});
        if (g_hooks->answers.empty()) {
            g_hooks->unexpected << text;
            return kind == MsgKind::Confirmation ? QMessageBox::Yes : QMessageBox::Ok;
        }
        // The queued answer is returned as it is, whichever buttons the box has.
        const QMessageBox::StandardButton answer = g_hooks->answers.front();
        g_hooks->answers.pop_front();
        return answer;
    }
    // Without hooks a real box is built with the kind's icon and title, parented to the caller's
    // window.
    QMessageBox box(iconFor(kind), titleFor(kind), text, buttons, parent);
    // The buttons' words as Qt itself gives them ("OK", "Annulla"), not those of the desktop's theme, which
    // may add mnemonics or other words.
    if (QAbstractButton *ok = box.button(QMessageBox::Ok))
        ok->setText(QCoreApplication::translate("QPlatformTheme", "OK"));
    if (QAbstractButton *cancel = box.button(QMessageBox::Cancel))
        cancel->setText(QCoreApplication::translate("QPlatformTheme", "Cancel"));
    // exec() returns the value of the clicked standard button, cast back here.
    return QMessageBox::StandardButton(box.exec());
}

// With hooks, the dialog's object name is recorded and the next queued action is taken. When none
// is queued, a reject is used and the window is marked unexpected. The dialog's own exec() still
// runs the window, so its event loop and result are real.
int execModal(QDialog *dialog)
{
    if (g_hooks) {
        g_hooks->modalOpened << dialog->objectName();
        std::function<void(QDialog *)> action;
        if (!g_hooks->modalActions.empty()) {
            action = std::move(g_hooks->modalActions.front());
            g_hooks->modalActions.pop_front();
        } else {
            g_hooks->unexpected << QStringLiteral("modal window %1").arg(dialog->objectName());
            action = [](QDialog *d) { d->reject(); };
        }
        // Wait until the window is really the active modal one, act, and make sure it closes.
        QPointer<QDialog> guard(dialog);
        // Parented to the dialog, so the timer is deleted with it.
        auto *poll = new QTimer(dialog);
        poll->setInterval(5);
        int ticks = 0;
        // The lambda copies guard, poll, ticks and action; mutable lets ticks grow across
        // timeouts.
        QObject::connect(poll, &QTimer::timeout, dialog, [=]() mutable {
            // The QPointer turns null if the dialog is deleted before the timer fires.
            if (!guard)
                return;
            // The timer waits while another widget is the active modal one, but only up to the
            // 200th tick, about a second at 5 ms; then the action runs anyway.
            if (QApplication::activeModalWidget() != guard.data() && ++ticks < 200)
                return;
            poll->stop();
            // Act as the user would: in the modal window, which has the keyboard.
            guard->activateWindow();
            // Lets the activation take effect before the action sends keys or clicks.
            QApplication::processEvents();
            action(guard.data());
            // A window the action left open is recorded and rejected, so exec() returns and the
            // run cannot hang.
            if (guard && guard->isVisible()) {
                // g_hooks is read when the timer fires, not when the lambda was made, so it is
                // checked again.
                if (g_hooks)
                    g_hooks->unexpected
                        << QStringLiteral("modal window left open %1").arg(guard->objectName());
                guard->reject();
            }
        });
        poll->start();
        // The timer fires inside this nested event loop.
        const int result = dialog->exec();
        // A desktop gives the activation back to the opener when a modal window closes; the test
        // platforms do not, so do it here.
        if (QWidget *opener = dialog->parentWidget()) {
            opener->window()->activateWindow();
            QApplication::processEvents();
        }
        return result;
    }
    // Without hooks the dialog simply runs.
    return dialog->exec();
}

// With hooks, the caption and filter are recorded and the next queued name is returned; the folder
// is not used. An empty queue answers as a cancel would, with an empty string, and is marked
// unexpected.
QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    if (g_hooks) {
        g_hooks->fileDialogs.push_back({caption, filter});
        if (g_hooks->fileNames.empty()) {
            g_hooks->unexpected << QStringLiteral("file dialog");
            return {};
        }
        const QString name = g_hooks->fileNames.front();
        g_hooks->fileNames.pop_front();
        return name;
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter,
                     QString *chosenFilter)
{
    // The default filter is the first one of the ";;" list: "Fogli (*.xml);;Tutti (*)" gives
    // "Fogli (*.xml)". With hooks it stays so; the real dialog overwrites it with the user's pick.
    QString chosen = filter.section(QStringLiteral(";;"), 0, 0);
    // With hooks the save dialog goes through openFileName, so it is recorded in fileDialogs and
    // draws from the fileNames queue; the suggested name is passed in the folder's place.
    const QString name = g_hooks ? openFileName(parent, caption, suggested, filter)
                                 : QFileDialog::getSaveFileName(parent, caption, suggested, filter, &chosen);
    if (chosenFilter)
        *chosenFilter = chosen;
    return name;
}

// With hooks, printerAccepts false answers as a cancelled dialog. Otherwise the pages go to a PDF
// at printTarget at 96 dpi, or are not rendered at all when printTarget is empty. True is returned
// either way.
bool print(QWidget *parent, const QPageLayout &layout, const std::function<void(QPagedPaintDevice *)> &render)
{
    if (g_hooks) {
        if (!g_hooks->printerAccepts)
            return false;
        if (!g_hooks->printTarget.isEmpty()) {
            QPdfWriter writer(g_hooks->printTarget);
            writer.setResolution(96);
            writer.setPageLayout(layout);
            render(&writer);
        }
        return true;
    }
    // The layout is set before the dialog, so the dialog starts from it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    QPrintDialog dialog(&printer, parent);
    // render runs only after the dialog is accepted.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    render(&printer);
    return true;
}

// With hooks the request is only counted; the program keeps running, so endRequests can be checked
// afterwards.
void endProgram()
{
    if (g_hooks) {
        ++g_hooks->endRequests;
        return;
    }
    // Leave the event loop at once: closing the windows one by one would run their close handlers, and a
    // work window's handler shows the launcher again. The windows go when main() returns.
    QCoreApplication::exit(0);
}

} // namespace Services

// With hooks the target is recorded as given. Otherwise shellTargetUrl turns it into a URL for the
// desktop, and the result of openUrl is ignored.
void TMisc::Open(const QString &target)
{
    if (Services::hooks()) {
        Services::hooks()->shellTargets << target;
        return;
    }
    QDesktopServices::openUrl(shellTargetUrl(target));
}

namespace {
// The one media player and its audio output, both created on the first real load and parented to
// the application. loaded tells whether the last load left a playable file.
struct Player
{
    QMediaPlayer *player = nullptr;
    QAudioOutput *output = nullptr;
    bool loaded = false;
};
// A function-local static: created on first use and shared by every AlertSound call.
Player &player()
{
    static Player p;
    return p;
}
} // namespace

// With hooks, the load is recorded and no player is made. The sound counts as loaded only when
// soundPlayable is set and the file is a readable regular file, which mirrors the real path.
void AlertSound::load(const QString &file)
{
    using Services::SoundEvent;
    if (Services::hooks()) {
        Services::hooks()->sounds.push_back({SoundEvent::Load, file});
        player().loaded = Services::hooks()->soundPlayable && isReadableRegularFile(file);
        return;
    }
    Player &p = player();
    // The player and its output are built once; each later load only replaces the source.
    if (!p.player) {
        p.player = new QMediaPlayer(qApp);
        p.output = new QAudioOutput(qApp);
        p.player->setAudioOutput(p.output);
        // A file that cannot be played means no sound, and no message.
        QObject::connect(p.player, &QMediaPlayer::errorOccurred, qApp, [] { player().loaded = false; });
    }
    // A FIFO or a device in the sound's place would hang the player, and with it the agenda: only a
    // regular file is handed on.
    p.loaded = isReadableRegularFile(file);
    // An unplayable file clears the source, so nothing is left to play.
    p.player->setSource(p.loaded ? QUrl::fromLocalFile(file) : QUrl());
}

// Both paths play only a loaded sound; with hooks a Play event is recorded only then.
void AlertSound::play()
{
    if (Services::hooks()) {
        if (player().loaded)
            Services::hooks()->sounds.push_back({Services::SoundEvent::Play, {}});
        return;
    }
    Player &p = player();
    if (p.player && p.loaded) {
        // Rewinding first makes every alert start from the beginning, even after an earlier play.
        p.player->setPosition(0);
        p.player->play();
    }
}

// With hooks, a Stop is recorded only for a loaded sound. The real player is stopped whenever it
// exists, loaded or not.
void AlertSound::stop()
{
    if (Services::hooks()) {
        if (player().loaded)
            Services::hooks()->sounds.push_back({Services::SoundEvent::Stop, {}});
        return;
    }
    if (player().player)
        player().player->stop();
}

// In real use a playback error reported by the player also clears the flag.
bool AlertSound::loaded()
{
    return player().loaded;
}

QString archiveAccessErrorText()
{
    return ArchiveTexts::accessError();
}

QString archiveBusyText()
{
    return ArchiveTexts::busy();
}

QString staleJournalText()
{
    return ArchiveTexts::staleJournal();
}

// Busy and StaleJournal get their own texts; every other error gets the general access text. The
// kind only chooses icon, title and buttons.
void showArchiveFailure(QWidget *parent, StorageError error, MsgKind kind)
{
    switch (error) {
    case StorageError::Busy:
        Services::message(parent, kind, archiveBusyText());
        return;
    case StorageError::StaleJournal:
        Services::message(parent, kind, staleJournalText());
        return;
    default:
        Services::message(parent, kind, archiveAccessErrorText());
        return;
    }
}

// A fixed text; showing it just once per run is up to the caller.
QString lockUnsupportedText()
{
    return QStringLiteral(
        "Attenzione: la cartella dell'archivio non consente il blocco dei file (tipico di alcune "
        "cartelle di rete). Il programma continua a funzionare, ma salvare contemporaneamente "
        "da due postazioni non è sicuro in questa cartella.");
}
