#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "base/storageresult.h"

#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QPagedPaintDevice;
class QPageLayout;
class QWidget;

// The desktop services every window goes through. Production uses the real desktop; tests install a
// Hooks object that answers message boxes, acts inside modal windows and records what is handed out.

enum class MsgKind { Warning, Error, Information, Confirmation, Plain };

namespace Services {

struct ShownMessage
{
    MsgKind kind;
    QString text;
    QMessageBox::StandardButtons buttons;
};

struct SoundEvent
{
    enum Kind { Load, Play, Stop } kind;
    QString file;
};

struct FileDialogShown
{
    QString caption;
    QString filter;
};

struct Hooks
{
    // Message boxes: every box is recorded; each takes the next queued answer. A box without a
    // queued answer takes its first button (OK or Yes) and is marked unexpected.
    std::deque<QMessageBox::StandardButton> answers;
    std::vector<ShownMessage> messages;
    QStringList unexpected;

    // Modal windows: the next queued action runs once the window is the active modal widget. It must
    // close the window. A modal window without a queued action is closed at once and recorded.
    std::deque<std::function<void(QDialog *)>> modalActions;
    QStringList modalOpened;

    QStringList shellTargets;      // what TMisc::Open handed to the desktop
    std::deque<QString> fileNames; // answers of the open-file dialog ("" = cancelled)
    std::vector<SoundEvent> sounds;
    bool soundPlayable = true;  // false: the alert file cannot be played
    bool printerAccepts = true; // false: the printer dialog is cancelled
    QString printTarget;        // where printed pages go as PDF (empty: nowhere)
    int endRequests = 0;        // how often the program was told to end
    QStringList progressShown;  // the texts of the progress dialogs of long archive actions

    // The caption and filter of each open-file dialog shown.
    std::vector<FileDialogShown> fileDialogs;
};

Hooks *hooks();

QMessageBox::StandardButton message(QWidget *parent, MsgKind kind, const QString &text);

// Runs a modal window: exec() and return its result. The caller creates and deletes it.
int execModal(QDialog *dialog);

// The open-file dialog; an empty string when cancelled.
QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);

// The save-file dialog (it asks before replacing a file); an empty string when cancelled. In tests it takes
// its answer from the same queue as the open-file dialog, with the first filter chosen.
QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter,
                     QString *chosenFilter = nullptr);
// Hands a page painter to the printer the user chooses. Returns false when cancelled.
bool print(QWidget *parent, const QPageLayout &layout,
           const std::function<void(QPagedPaintDevice *)> &render);

// Ends the program at once, saving nothing.
void endProgram();

} // namespace Services

// Hands a file path, a "mailto:" link or a web address to the desktop. Nothing is reported back.
class TMisc
{
public:
    static void Open(const QString &target);
};

// The agenda's alert: one sound file, loaded, played from the start and stopped.
class AlertSound
{
public:
    static void load(const QString &file);
    static void play();
    static void stop();
    static bool loaded();
};

// The box every card window shows when its archive cannot be used.
QString archiveAccessErrorText();
// The same for a failed archive action; an archive kept locked by another copy of the program gets a
// message of its own, since trying again later helps.
QString archiveBusyText();
// The same, with why, when a save would be undone by the journal of an interrupted save that this user can
// neither replace nor remove.
QString staleJournalText();
// Card windows show it as an error box; the searches as a plain box.
void showArchiveFailure(QWidget *parent, StorageError error, MsgKind kind = MsgKind::Error);
// The warning given once per run when the archive folder cannot lock files: the program goes on without
// the lock.
QString lockUnsupportedText();
