#pragma once

#include "toolkit/forms.h"

#include <QList>
#include <QString>
#include <QStringList>

class PreviewModel;
class QLabel;
class QPushButton;
class QTableView;

// The look over an import before anything is written: one line per event or contact of the file, with a
// tick (those the archive already holds, and those that cannot be imported, start unticked; the latter
// cannot be ticked), what will be cut or simplified, and the counts. It hands back the ticks; the opener
// writes.
class TfrmAnteprima : public ModalForm
{
    Q_OBJECT
public:
    struct Line
    {
        QString summary;
        QStringList changes;
        QString refusal;
        bool duplicate = false;
        bool chosen = false;
    };

    TfrmAnteprima(QWidget *parent, const QString &title, const QList<Line> &lines);
    // The ticks as they are when the user confirms.
    QList<bool> chosen() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggle(int row);
    void cmdImportaClick();
    void grdAnteprimaChanged();
    void showCounts();

    QLabel *lblTitolo;
    QTableView *grdAnteprima;
    QLabel *lblConteggi;
    QPushButton *cmdImporta;
    QPushButton *cmdAnnulla;
    PreviewModel *m_model;
};
