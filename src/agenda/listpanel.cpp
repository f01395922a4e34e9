#include "agenda/listpanel.h"

#include "agenda/findinlist.h"
#include "app/keys.h"
#include "app/services.h"
#include "app/text.h"
#include "app/widgets.h"
#include "printing/printlistreport.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void LineModel::setLines(PackedLines lines, std::vector<QStringView> shown)
{
    beginResetModel();
    m_shown = std::move(shown);
    m_lines = std::move(lines);
    endResetModel();
}

int LineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant LineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return line(index.row()).toString();
}

Qt::ItemFlags LineModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

LineList::LineList(QWidget *parent, int pointSize)
    : QListView(parent)
    , m_model(new LineModel(this))
{
    setObjectName(QStringLiteral("lstRecords"));
    setModel(m_model);
    setFont(QFont(QStringLiteral("Courier New"), pointSize));
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setStyleSheet(QStringLiteral("QListView { color: black; background: white; }"));
}

void LineList::setLines(PackedLines lines)
{
    const std::vector<QStringView> &views = lines.views();
    std::vector<QStringView> shown(views.size());
    const std::vector<qsizetype> order = Text::orderFoldingAZ(views);
    for (std::size_t i = 0; i < order.size(); ++i)
        shown[i] = views[std::size_t(order[i])];
    m_model->setLines(std::move(lines), std::move(shown));
}

QStringList LineList::lines() const
{
    QStringList list;
    list.reserve(count());
    for (int row = 0; row < count(); ++row)
        list.append(m_model->line(row).toString());
    return list;
}

void LineList::mouseDoubleClickEvent(QMouseEvent *event)
{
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
    return rows.isEmpty() ? -1 : rows.first().row();
}

void LineList::selectRow(int row)
{
    const QModelIndex index = m_model->index(row);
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
    m_model->setLines({}, {});
}

namespace {
QPushButton *pushButton(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(QFont(QStringLiteral("Verdana"), 10));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(true);
    button->setGeometry(geometry);
    return button;
}

QLabel *line(QWidget *parent, const char *name, const QString &text, QRect geometry,
             const char *colour = "black")
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(QFont(QStringLiteral("Verdana"), 9));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    label->setGeometry(geometry);
    return label;
}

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
    setStyleSheet(QStringLiteral("#%1 { background: #F4F4F4; border: 1px solid #808080; }").arg(name));

    imgLogo = new Picture(this, QStringLiteral("imgLogo"),
                          Artwork::band(QSize(801, 56), titleWords, QColor(0x70, 0x80, 0x90),
                                        QColor(0x2F, 0x4F, 0x4F), Qt::white, 18));
    imgLogo->move(16, 10);
    lblRigo01 = line(
        this, "lblRigo01",
        QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare "
                       "e premere il pulsante Trova."),
        QRect(16, 72, 801, 18));
    lblRigo02 = line(
        this, "lblRigo02",
        QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare "
                       "di nuovo clic su Trova."),
        QRect(16, 90, 801, 18));
    imgLente = new Picture(this, QStringLiteral("imgLente"),
                           Artwork::band(QSize(34, 34), QStringLiteral("?"), Qt::white,
                                         QColor(0xB0, 0xC4, 0xDE), QColor(0x1F, 0x4E, 0x79), 12));
    imgLente->move(16, 114);
    txtTrova = new QLineEdit(this);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    txtTrova->setGeometry(58, 114, 620, 34);
    btnTrova = pushButton(this, "btnTrova", QStringLiteral("Trova"), QRect(690, 114, 127, 34));
    lstRecords = new LineList(this, 12);
    lstRecords->setGeometry(16, 158, 801, 290);
    lblRigo03 = line(this, "lblRigo03",
                     QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."),
                     QRect(16, 452, 801, 18), "#DC143C");
    btnChiudi = pushButton(this, "btnChiudi", QStringLiteral("Chiudi"), QRect(16, 482, 150, 32));
    btnStampa = pushButton(this, "btnStampa", QStringLiteral("Stampa"), QRect(667, 482, 150, 32));

    new EnterToButton(txtTrova, btnTrova);
    connect(btnTrova, &QPushButton::clicked, this, &ListPanel::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &ListPanel::btnStampaClick);
}

void ListPanel::setMiddle(QWidget *middle)
{
    middle->setParent(this);
    middle->setGeometry(180, 488, 470, 22);
}

void ListPanel::reset()
{
    m_lastSearch.clear();
    txtTrova->clear();
}

void ListPanel::btnTrovaClick()
{
    const FindInList::Result result =
        FindInList::find(lstRecords->lines(), lstRecords->selectedRow(), txtTrova->text(), m_lastSearch);
    if (result.kind == FindInList::Result::EmptyList) {
        Services::message(window(), MsgKind::Plain, FindInList::kEmptyListMessage);
        return;
    }
    lstRecords->selectRow(result.selected);
}

void ListPanel::btnStampaClick()
{
    PrintListReport(window(), m_printTitle, lstRecords->lines());
}
