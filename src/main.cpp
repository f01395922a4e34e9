#include "base/environment.h"
#include "base/nativefile.h"
#include "base/translations.h"
#include "cli/commandline.h"
#include "lists/look.h"
#include "shell/programwindows.h"
#include "toolkit/programlook.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

int main(int argc, char *argv[])
{
    // A write past a file-size limit then fails and is reported, instead of ending the program.
    ignoreFileSizeSignal();

    // Options make it a command on a program folder: no window, no display needed.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (CommandLine::wanted(arguments)) {
        QCoreApplication core(argc, argv);
        Formats::install();
        return CommandLine::run(arguments);
    }

    prepareProgramLook();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvella"));
    // The menu entry that `make install` writes, so the desktop shows its name and icon for the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("orvella"));
    QApplication::setWindowIcon(Look::programIcon());
    applyProgramLook();
    // The program ends only through its own exits, never because a window happened to be the last.
    QApplication::setQuitOnLastWindowClosed(false);
    Formats::install();
    installItalianTranslations(app);

    // Tahoma is not in the system's font list on every desktop; use the copy that Debian ships if any.
    for (const QString &font : {QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
                                QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")}) {
        if (QFileInfo::exists(font))
            QFontDatabase::addApplicationFont(font);
    }

    ProgramWindows windows;
    windows.start();
    return app.exec();
}
