/*
 * Keeps one process-wide hub, built on first use by a function-local static. Windows announce
 * their writes through it, and a helper writes text into a window's status label found by its
 * object name.
 */
#include "toolkit/archivewrites.h"

#include <QLabel>
#include <QWidget>

ArchiveWrites *ArchiveWrites::instance()
{
    static ArchiveWrites hub;
    return &hub;
}

void ArchiveWrites::announce(QWidget *window)
{
    // window() climbs from any child widget to its top-level window, so listeners get the window
    // itself and not, say, the button that saved; a null argument is emitted as null.
    emit instance()->written(window ? window->window() : nullptr);
}

void showInStatusStrip(QWidget *window, const QString &text)
{
    if (!window)
        return;
    // Only a QLabel child named panInfo qualifies; a window without one is left untouched.
    if (auto *strip = window->findChild<QLabel *>(QStringLiteral("panInfo")))
        strip->setText(text);
}
