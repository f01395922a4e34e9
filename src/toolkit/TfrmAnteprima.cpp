#include "toolkit/TfrmAnteprima.h"

#include "lists/look.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {
enum Column { Tick, Number, What, Notes };
}

TfrmAnteprima::TfrmAnteprima(QWidget *parent, const QString &title, const QList<Line> &lines)
    : ModalForm(parent, QStringLiteral("TfrmAnteprima"), QStringLiteral(" Anteprima dell'importazione"),
                QSize(820, 540))
    , m_lines(lines)
{
    lblTitolo = new QLabel(title, this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setGeometry(16, 12, 788, 40);
    lblTitolo->setWordWrap(true);
    lblTitolo->setFont(Look::captionFont());

    grdAnteprima = new QTableWidget(int(lines.size()), 4, this);
    grdAnteprima->setObjectName(QStringLiteral("grdAnteprima"));
    grdAnteprima->setGeometry(16, 56, 788, 400);
    grdAnteprima->setHorizontalHeaderLabels(
        {QStringLiteral("Importa"), QStringLiteral("N."), QStringLiteral("Scheda"), QStringLiteral("Note")});
    grdAnteprima->verticalHeader()->hide();
    grdAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAnteprima->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAnteprima->setAlternatingRowColors(true);
    grdAnteprima->setWordWrap(false);
    grdAnteprima->setColumnWidth(Tick, 70);
    grdAnteprima->setColumnWidth(Number, 50);
    grdAnteprima->setColumnWidth(What, 300);
    grdAnteprima->horizontalHeader()->setStretchLastSection(true);
    grdAnteprima->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int row = 0; row < lines.size(); ++row) {
        const Line &line = lines[row];
        auto *tick = new QTableWidgetItem;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (line.refusal.isEmpty())
            flags |= Qt::ItemIsUserCheckable;
        tick->setFlags(flags);
        tick->setCheckState(line.chosen && line.refusal.isEmpty() ? Qt::Checked : Qt::Unchecked);
        grdAnteprima->setItem(row, Tick, tick);
        grdAnteprima->setItem(row, Number, new QTableWidgetItem(QString::number(row + 1)));
        grdAnteprima->setItem(row, What, new QTableWidgetItem(line.summary));
        QString notes;
        if (!line.refusal.isEmpty())
            notes = QStringLiteral("Non importabile: ") + line.refusal;
        else if (line.duplicate)
            notes = QStringLiteral("Già presente in archivio");
        if (!line.changes.isEmpty())
            notes += (notes.isEmpty() ? QString() : QStringLiteral("; ")) +
                     line.changes.join(QStringLiteral("; "));
        auto *noteItem = new QTableWidgetItem(notes);
        noteItem->setToolTip(notes);
        grdAnteprima->setItem(row, Notes, noteItem);
    }

    lblConteggi = new QLabel(this);
    lblConteggi->setObjectName(QStringLiteral("lblConteggi"));
    lblConteggi->setGeometry(16, 464, 560, 56);
    lblConteggi->setWordWrap(true);

    cmdImporta = new QPushButton(QStringLiteral("Importa"), this);
    cmdImporta->setObjectName(QStringLiteral("cmdImporta"));
    cmdImporta->setGeometry(592, 488, 100, 32);
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdAnnulla->setGeometry(704, 488, 100, 32);

    connect(cmdImporta, &QPushButton::clicked, this, &TfrmAnteprima::cmdImportaClick);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdAnteprima, &QTableWidget::itemChanged, this, &TfrmAnteprima::grdAnteprimaChanged);
    showCounts();
    grdAnteprima->setFocus();
}

QList<bool> TfrmAnteprima::chosen() const
{
    QList<bool> ticks;
    for (int row = 0; row < grdAnteprima->rowCount(); ++row)
        ticks << (grdAnteprima->item(row, Tick)->checkState() == Qt::Checked);
    return ticks;
}

void TfrmAnteprima::cmdImportaClick()
{
    accept();
}

void TfrmAnteprima::grdAnteprimaChanged()
{
    showCounts();
}

void TfrmAnteprima::showCounts()
{
    int ticked = 0;
    int duplicates = 0;
    int refused = 0;
    int changed = 0;
    const QList<bool> ticks = chosen();
    for (int row = 0; row < m_lines.size(); ++row) {
        ticked += ticks[row];
        duplicates += m_lines[row].duplicate;
        refused += !m_lines[row].refusal.isEmpty();
        changed += !m_lines[row].changes.isEmpty() && m_lines[row].refusal.isEmpty();
    }
    lblConteggi->setText(
        QStringLiteral("Nel file: %1. Da importare: %2. Già presenti: %3. Non importabili: %4. "
                       "Semplificati o tagliati: %5.\nNulla è scritto finché non si sceglie "
                       "«Importa».")
            .arg(m_lines.size())
            .arg(ticked)
            .arg(duplicates)
            .arg(refused)
            .arg(changed));
    cmdImporta->setEnabled(ticked > 0);
}
