/*
 * LineModel serves rows from one shared, unchanging PackedLines and makes a string only for a row
 * the view asks for. LineList is the view over that model. It has three fills: sort the lines,
 * apply an order worked out beforehand, or take lines already in order. Each fill is timed and
 * swaps the model's lines in a single reset. ListPanel lays out the find strip, the list and the
 * print and close buttons at fixed positions. Trova searches the shown lines from the selected row
 * and carries m_lastSearch between clicks. reset() clears m_lastSearch at each showing.
 */
#include "toolkit/listpanel.h"

#include "base/timing.h"
#include "lists/findinlist.h"
#include "lists/lineorder.h"
#include "lists/look.h"
#include "toolkit/busyprogress.h"
#include "toolkit/controls.h"
#include "toolkit/keys.h"
#include "toolkit/printlistreport.h"
#include "toolkit/services.h"
#include "toolkit/widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The model starts from an empty shared list, so m_lines is never null and rowCount and line need
// no check.
LineModel::LineModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_lines(std::make_shared<const PackedLines>())
{}

void LineModel::setLines(std::shared_ptr<const PackedLines> lines)
{
    // The reset brackets the swap so the view drops its selection and cached rows and never asks
    // the old lines for a row.
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int LineModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invisible root has rows, and any valid parent reports none.
    return parent.isValid() ? 0 : int(m_lines->size());
}

QVariant LineModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gives an empty variant, for example row 3 of a 3-line list. So does any
    // role other than display or edit.
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return line(index.row()).toString();
}

Qt::ItemFlags LineModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Rows can be selected but not edited, which agrees with NoEditTriggers in LineList.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

LineList::LineList(QWidget *parent, int pointSize)
    : QListView(parent)
    , m_model(new LineModel(this))
{
    setObjectName(QStringLiteral("lstRecords"));
    setModel(m_model);
    setFont(Look::listFont(pointSize));
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setStyleSheet(Look::listBox());
}

void LineList::setLines(PackedLines lines)
{
    ScopedTiming timing("list fill");
    // The window name is looked up only when timing is on.
    if (timing.isOn())
        timing.setSubject(window()->objectName());
    timing.setCount(lines.size(), "lines");
    // LineOrder::order gives the positions of the lines in the list's order. reordered builds a
    // new PackedLines in that order, and the model shares it.
    m_model->setLines(std::make_shared<const PackedLines>(lines.reordered(LineOrder::order(lines.views()))));
}

void LineList::setLines(const PackedLines &lines, const std::vector<qsizetype> &order)
{
    ScopedTiming timing("list fill");
    if (timing.isOn())
        timing.setSubject(window()->objectName());
    timing.setCount(lines.size(), "lines");
    // The caller's order is applied with no sorting, so it has to be the one LineOrder::order
    // gives for exactly these lines.
    m_model->setLines(std::make_shared<const PackedLines>(lines.reordered(order)));
}

void LineList::setOrderedLines(PackedLines lines)
{
    ScopedTiming timing("list fill");
    if (timing.isOn())
        timing.setSubject(window()->objectName());
    timing.setCount(lines.size(), "lines");
    // The lines are moved in as they are, with no reordering.
    m_model->setLines(std::make_shared<const PackedLines>(std::move(lines)));
}

Report::TextLines LineList::printedLines() const
{
    const std::shared_ptr<const PackedLines> &shown = m_model->lines();
    // The report holds the same shared pointer, so the printed lines stay alive even if the list
    // is refilled or cleared while the report exists.
    return Report::TextLines::shared(shown, shown->views());
}

void LineList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handling runs first, so a double-clicked line is already selected when listeners
    // read selectedRow.
    QListView::mouseDoubleClickEvent(event);
    emit lineDoubleClicked();
}

int LineList::count() const
{
    return m_model->rowCount();
}

int LineList::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    // With single selection there is at most one row. The result is -1 when nothing is selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void LineList::selectRow(int row)
{
    const QModelIndex index = m_model->index(row);
    // The current index and the selection are set together, so selectedRow reports the found row
    // and arrow keys continue from it. scrollTo brings the row into view.
    setCurrentIndex(index);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

QString LineList::selectedLine() const
{
    const int row = selectedRow();
    return row < 0 ? QString() : m_model->line(row).toString();
}

void LineList::clearLines()
{
    // The model gets a fresh empty list rather than having its list emptied in place. A printout
    // still holding the old lines keeps them.
    m_model->setLines(std::make_shared<const PackedLines>());
}

namespace {
// This filter is owned by the line edit, so it lives exactly as long as the field. Enter in the
// field moves the focus to the target and swallows the key.
class EnterToButton : public QObject
{
public:
    EnterToButton(QLineEdit *field, QWidget *target)
        : QObject(field)
        , m_target(target)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && isEnterKey(static_cast<QKeyEvent *>(event))) {
            // TabFocusReason makes the move behave as if the user had tabbed there.
            m_target->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    }

private:
    QWidget *m_target;
};
} // namespace

ListPanel::ListPanel(QWidget *parent, const QString &name, const QString &titleWords,
                     const QString &printTitle)
    : QWidget(parent)
    , m_printTitle(printTitle)
{
    setObjectName(name);
    setFixedSize(833, 529);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look::panel(name, Look::kListPanel, Look::kGrey));

    imgLogo = new Picture(
        this, QStringLiteral("imgLogo"),
        Artwork::band(QSize(801, 56), titleWords, Look::kSlateGrey, Look::kDarkSlateGrey, Qt::white, 18));
    imgLogo->move(16, 10);
    lblRigo01 = label(
        this, "lblRigo01",
        QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare "
                       "e premere il pulsante Trova."),
        QRect(16, 72, 801, 18), Look::noteFont());
    lblRigo02 = label(
        this, "lblRigo02",
        QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare "
                       "di nuovo clic su Trova."),
        QRect(16, 90, 801, 18), Look::noteFont());
    imgLente = new Picture(this, QStringLiteral("imgLente"), Artwork::magnifier(QSize(34, 34)));
    imgLente->move(16, 114);
    txtTrova = new QLineEdit(this);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setFont(Look::fieldFont());
    txtTrova->setGeometry(58, 114, 620, 34);
    btnTrova = pushButton(this, "btnTrova", QStringLiteral("Trova"), QRect(690, 114, 127, 34));
    lstRecords = new LineList(this, 12);
    lstRecords->setGeometry(16, 158, 801, 290);
    lblRigo03 = label(this, "lblRigo03",
                      QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."),
                      QRect(16, 452, 801, 18), Look::noteFont(), Look::kCrimson);
    btnChiudi = pushButton(this, "btnChiudi", QStringLiteral("Chiudi"), QRect(16, 482, 150, 32));
    btnStampa = pushButton(this, "btnStampa", QStringLiteral("Stampa"), QRect(667, 482, 150, 32));

    // The filter is owned by txtTrova, so no pointer to it is kept.
    new EnterToButton(txtTrova, btnTrova);
    connect(btnTrova, &QPushButton::clicked, this, &ListPanel::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &ListPanel::btnStampaClick);
}

void ListPanel::setMiddle(QWidget *middle)
{
    middle->setParent(this);
    // This fits between Chiudi, which ends at x 166, and Stampa, which starts at x 667: it spans x
    // 180 to 650, 6 px below the buttons' top.
    middle->setGeometry(180, 488, 470, 22);
}

void ListPanel::reset()
{
    // Without this, the first Trova of a new showing would carry over the previous showing's
    // search.
    m_lastSearch.clear();
    txtTrova->clear();
}

void ListPanel::lookUpSelected(MsgKind failureKind,
                               const std::function<StorageStatus(const QString &line)> &lookUp)
{
    // When no row is selected there is no busy cursor, no look-up and no box.
    if (lstRecords->selectedRow() < 0)
        return;
    const QString line = lstRecords->selectedLine();
    // window() is used so the busy cursor and any failure box belong to the whole list window, not
    // to the panel.
    const StorageStatus status = busyAction(window(), [&] { return lookUp(line); });
    if (!status)
        showArchiveFailure(window(), status.error(), failureKind);
}

void ListPanel::btnTrovaClick()
{
    // The search reads the shown lines in place and starts from the selected row, which is -1 when
    // nothing is selected. It also uses the typed text and m_lastSearch.
    const FindInList::Result result = FindInList::find(
        lstRecords->shownLines().views(), lstRecords->selectedRow(), txtTrova->text(), m_lastSearch);
    // An empty list only gets a plain message, and the selection is left untouched. Any other
    // result selects result.selected.
    if (result.kind == FindInList::Result::EmptyList) {
        Services::message(window(), MsgKind::Plain, FindInList::kEmptyListMessage);
        return;
    }
    lstRecords->selectRow(result.selected);
}

void ListPanel::btnStampaClick()
{
    // Each press prints a report made for that print only, with the lines the list shows at the
    // time of the press.
    PrintListReport(window(), m_printTitle, lstRecords->printedLines());
}
