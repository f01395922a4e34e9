#pragma once

// Seams for tests: switches that fix the program's surroundings (its folder, today, the desktop) or make
// a rare timing certain. The program never calls these; each is defined beside the code it changes.

#include <QDateTime>
#include <QString>

#include <chrono>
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
} // namespace RecordLocking

namespace RecordArchive {
// A pause between reading the count and writing an appended record, which makes a race between
// unlocked writers certain.
void setAppendPauseForTests(std::chrono::milliseconds pause);
} // namespace RecordArchive

namespace LongActions {
// How long an archive action runs before its progress dialog appears (the program waits one second).
void setProgressDelayForTests(std::chrono::milliseconds delay);
} // namespace LongActions

namespace AppointmentLines {
// 1 makes collectLines work on one thread, as on a machine with one processor; 0 is automatic.
void setLineThreadsForTests(int threads);
} // namespace AppointmentLines
