#include "base/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator *installItalianTranslations(QCoreApplication &app, const QString &folder)
{
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto *translator = new QTranslator(&app);
    // qt_it is a meta catalogue naming qtbase_it and the rest; a system without it may still have qtbase_it.
    for (const QString &name : {QStringLiteral("qt_it"), QStringLiteral("qtbase_it")}) {
        if (translator->load(name, from) && QCoreApplication::installTranslator(translator))
            return translator;
    }
    delete translator;
    return nullptr;
}
