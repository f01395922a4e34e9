#pragma once

#include "cli/commandline.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

// Runs the command line in this process with `input` as its standard input; what it printed (standard
// output, then standard error) and its exit code.
struct CommandLineRun
{
    int code = -1;
    QString printed;
};

inline CommandLineRun runCommandLine(const QStringList &arguments, QByteArray input)
{
    // An empty input is an input at its end.
    FILE *in = fmemopen(input.data(), std::size_t(std::max<qsizetype>(input.size(), 1)), "r");
    if (input.isEmpty())
        std::fgetc(in);
    char *outText = nullptr;
    char *errText = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    FILE *out = open_memstream(&outText, &outSize);
    FILE *err = open_memstream(&errText, &errSize);
    CommandLineRun run;
    run.code = CommandLine::run(arguments, in, out, err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    run.printed = QString::fromLocal8Bit(outText) + QString::fromLocal8Bit(errText);
    std::free(outText);
    std::free(errText);
    return run;
}
