#include "base/environment.h"
#include "base/nativefile.h"
#include "base/translations.h"
#include "lists/look.h"
#include "shell/programwindows.h"
#include "toolkit/programlook.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

int main(int argc, char *argv[])
{
    // A write past a file-size limit then fails and is reported, instead of ending the program.
    ignoreFileSizeSignal();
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
