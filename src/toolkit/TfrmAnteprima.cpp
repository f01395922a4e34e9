#include "toolkit/TfrmAnteprima.h"

#include "lists/look.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {
enum Column { Tick, Number, What, Notes, ColumnCount };
} // namespace

// The lines of the preview; a calendar of a hundred thousand events makes no item per cell.
class PreviewModel : public QAbstractTableModel
{
public:
    PreviewModel(QObject *parent, const QList<TfrmAnteprima::Line> &lines)
        : QAbstractTableModel(parent)
        , m_lines(lines)
    {
        m_notes.reserve(lines.size());
        for (const TfrmAnteprima::Line &line : lines) {
            QString notes;
            if (!line.refusal.isEmpty())
                notes = QStringLiteral("Non importabile: ") + line.refusal;
            else if (line.duplicate)
                notes = QStringLiteral("Già presente in archivio");
            if (!line.changes.isEmpty())
                notes += (notes.isEmpty() ? QString() : QStringLiteral("; ")) +
                         line.changes.join(QStringLiteral("; "));
            m_notes << notes;
            if (line.refusal.isEmpty() && line.chosen)
                ++m_ticked;
        }
    }

    const QList<TfrmAnteprima::Line> &lines() const { return m_lines; }
    int ticked() const { return m_ticked; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_lines.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const TfrmAnteprima::Line &line = m_lines[index.row()];
        if (role == Qt::CheckStateRole && index.column() == Tick)
            return line.chosen && line.refusal.isEmpty() ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            switch (index.column()) {
            case Number:
                return role == Qt::DisplayRole ? QVariant(index.row() + 1) : QVariant();
            case What:
                return line.summary;
            case Notes:
                return m_notes[index.row()];
            default:
                break;
            }
        }
        return {};
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        TfrmAnteprima::Line &line = m_lines[index.row()];
        if (role != Qt::CheckStateRole || index.column() != Tick || !line.refusal.isEmpty())
            return false;
        const bool chosen = value.toInt() == Qt::Checked;
        if (chosen == line.chosen)
            return true;
        line.chosen = chosen;
        m_ticked += chosen ? 1 : -1;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == Tick && m_lines[index.row()].refusal.isEmpty())
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char *const titles[] = {"Importa", "N.", "Scheda", "Note"};
        return QString::fromUtf8(titles[section]);
    }

private:
    QList<TfrmAnteprima::Line> m_lines;
    QStringList m_notes;
    int m_ticked = 0;
};

TfrmAnteprima::TfrmAnteprima(QWidget *parent, const QString &title, const QList<Line> &lines)
    : ModalForm(parent, QStringLiteral("TfrmAnteprima"), QStringLiteral(" Anteprima dell'importazione"),
                QSize(820, 540))
    , m_model(new PreviewModel(this, lines))
{
    lblTitolo = new QLabel(title, this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setGeometry(16, 12, 788, 40);
    lblTitolo->setWordWrap(true);
    lblTitolo->setFont(Look::captionFont());

    grdAnteprima = new QTableView(this);
    grdAnteprima->setObjectName(QStringLiteral("grdAnteprima"));
    grdAnteprima->setGeometry(16, 56, 788, 400);
    grdAnteprima->setModel(m_model);
    grdAnteprima->verticalHeader()->hide();
    // Rows of one height: a long file costs no measuring.
    grdAnteprima->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdAnteprima->verticalHeader()->setDefaultSectionSize(22);
    grdAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAnteprima->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAnteprima->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAnteprima->setAlternatingRowColors(true);
    grdAnteprima->setWordWrap(false);
    grdAnteprima->setColumnWidth(Tick, 70);
    grdAnteprima->setColumnWidth(Number, 50);
    grdAnteprima->setColumnWidth(What, 300);
    grdAnteprima->horizontalHeader()->setStretchLastSection(true);
    grdAnteprima->horizontalHeader()->setHighlightSections(false);
    grdAnteprima->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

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
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TfrmAnteprima::grdAnteprimaChanged);
    // Space and Enter (or a double click) tick or untick the line with the cursor, whichever cell it is on.
    connect(grdAnteprima, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { toggle(index.row()); });
    grdAnteprima->installEventFilter(this);
    showCounts();
    grdAnteprima->setFocus();
}

bool TfrmAnteprima::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdAnteprima && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        toggle(grdAnteprima->currentIndex().row());
        return true;
    }
    return ModalForm::eventFilter(watched, event);
}

void TfrmAnteprima::toggle(int row)
{
    const QModelIndex tick = m_model->index(row, Tick);
    if (tick.isValid())
        m_model->setData(tick,
                         tick.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                         Qt::CheckStateRole);
}

QList<bool> TfrmAnteprima::chosen() const
{
    QList<bool> ticks;
    ticks.reserve(m_model->lines().size());
    for (const Line &line : m_model->lines())
        ticks << (line.chosen && line.refusal.isEmpty());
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
    int duplicates = 0;
    int refused = 0;
    int changed = 0;
    for (const Line &line : m_model->lines()) {
        duplicates += line.duplicate;
        refused += !line.refusal.isEmpty();
        changed += !line.changes.isEmpty() && line.refusal.isEmpty();
    }
    lblConteggi->setText(
        QStringLiteral("Nel file: %1. Da importare: %2. Già presenti: %3. Non importabili: %4. "
                       "Semplificati o tagliati: %5.\nNulla è scritto finché non si sceglie "
                       "«Importa».")
            .arg(m_model->lines().size())
            .arg(m_model->ticked())
            .arg(duplicates)
            .arg(refused)
            .arg(changed));
    cmdImporta->setEnabled(m_model->ticked() > 0);
}
