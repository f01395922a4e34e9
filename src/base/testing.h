#pragma once

// Seams for tests: switches that fix the program's surroundings (its folder, today, the desktop) or make
// a rare timing certain. The program never calls these; each is defined beside the code it changes.

#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace ProgramFolder {
// Points the program folder elsewhere; nullopt goes back to the folder of the executable.
void setOverride(const std::optional<QString> &folder);
} // namespace ProgramFolder

namespace Clock {
// Fixes today and now; nullopt goes back to the system clock.
void setFixed(const std::optional<QDateTime> &moment);
} // namespace Clock

namespace Services {
struct Hooks; // app/services.h
// Installs hooks that answer boxes and record what is handed out (nullptr: the real desktop). Not owned.
void setHooks(Hooks *hooks);
} // namespace Services

namespace RecordLocking {
// The program always locks archives and waits RecordFile::DefaultLockTimeout; tests switch locking off
// to show what it prevents, or wait less.
void setEnabledForTests(bool enabled);
void setTimeoutForTests(std::chrono::milliseconds timeout);
// Makes every lock call on an archive fail with `error`, as in a folder whose file system has no lock
// service (ENOLCK) or no byte-range locks (EOPNOTSUPP); 0 goes back to the system's calls.
void setLockErrorForTests(int error);
// Forgets that this run already told about a folder without locks, so that the next one tells again.
void resetUnsupportedNoticeForTests();
} // namespace RecordLocking

namespace FileSync {
// Makes every sync of an archive's data take this much longer, as on a slow disk.
void setDataSyncDelayForTests(std::chrono::milliseconds delay);
// How many times the data of an archive was synced in this run.
qint64 dataSyncsForTests();
// Told the folder each time the entries of a folder are synced; an empty function stops it.
void setFolderSyncObserverForTests(std::function<void(const QString &folder)> observer);
} // namespace FileSync

namespace RecordArchive {
// A pause between reading the count and writing an appended record, which makes a race between
// unlocked writers certain.
void setAppendPauseForTests(std::chrono::milliseconds pause);
// Makes updateRecord stop where a kill could stop it, leaving the files as they are then, and fail with
// IoError (ECANCELED): after its journal is synced, or after the record is written in place and synced but
// before the journal is removed.
enum class UpdateStop { Never, AfterJournal, AfterInPlaceWrite };
void setUpdateStopForTests(UpdateStop stop);
} // namespace RecordArchive

namespace FolderRules {
// The changes of a folder's names that a folder may refuse this user even where the files themselves may be
// written: a read-only folder (no name removed or created), a shared folder with the sticky bit (another
// user's file neither removed nor written), an immutable folder. Tests run as root, whom the system lets
// do all of these; a rule plays such a folder.
enum class Change { Remove, Create, WriteExisting };
// `rule` answers the errno the system would give for a change of `path` (0: the system decides); an empty
// function goes back to the system alone.
void setForTests(std::function<int(Change change, const QString &path)> rule);
} // namespace FolderRules

namespace LongActions {
// How long an archive action runs before its progress dialog appears (the program waits one second).
void setProgressDelayForTests(std::chrono::milliseconds delay);
} // namespace LongActions

namespace SummaryList {
// Forgets the last words looked for in the interval summaries, which the run keeps for every summary
// window.
void resetLastSearchForTests();
} // namespace SummaryList

namespace LineScan {
// 1 makes the list scans work on one thread, as on a machine with one processor; 0 is automatic.
void setThreadsForTests(int threads);
} // namespace LineScan

#include <map>

namespace ServerPassword {
// Keeps server passwords in this map instead of the desktop's keyring (nullptr: the keyring). Not owned.
void setStoreForTests(std::map<QString, QString> *store);
} // namespace ServerPassword
