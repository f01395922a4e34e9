#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

// Qt's own texts (the standard buttons of message boxes, the print, file and preview dialogs) come from
// Qt's Italian catalogue, whatever the machine's locale: the program speaks Italian everywhere.
//
// Loads "qt_it" (which brings "qtbase_it" and the other modules' catalogues) from `folder`, by default
// the system's Qt translations, and installs it in the application. Returns the translator, owned by the
// application, or nullptr when the catalogue is missing: the program then runs with Qt's English texts.
QTranslator *installItalianTranslations(QCoreApplication &app, const QString &folder = QString());
