#pragma once

#include <QStringList>

#include <cstdio>

// The program without windows: exports and imports of a program folder's archives, from a terminal or a
// script. It shares the core with the windows and needs no display.
namespace CommandLine {

// Exit codes.
enum Exit { Done = 0, WrongUsage = 1, Failed = 2, WrongPassword = 3 };

// Whether the arguments (without the program's name) ask for the command line rather than the windows.
bool wanted(const QStringList &arguments);

// Runs the command the arguments name; the password is read from `input` (from the terminal without echo
// when it is one), the report goes to `out`, failures to `err`.
int run(const QStringList &arguments, FILE *input = stdin, FILE *out = stdout, FILE *err = stderr);

} // namespace CommandLine
