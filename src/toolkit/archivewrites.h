#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Windows that wrote to an archive say so here, and the program's wiring listens: publishing to a server
// follows each save. A window learns nothing of who listens.
class ArchiveWrites : public QObject
{
    Q_OBJECT
public:
    static ArchiveWrites *instance();
    // Called after a save or an import is on disk; `window` is the one the user saved from.
    static void announce(QWidget *window);

signals:
    void written(QWidget *window);
};

// Writes `text` into the status strip of `window` (its panInfo), when it has one.
void showInStatusStrip(QWidget *window, const QString &text);
