/*
 * Builds a modal export window from an ExportWindow description: a white top strip with the title
 * picture and the export, help and exit buttons, a read-only grid over an ExportModel, and a
 * status strip with hints and optional calendar or address-book links. The rows are collected
 * once, on the first show the program causes, under a busy indicator. They are handed to the model
 * as one shared, immutable block, and the export button writes that same block to a spreadsheet.
 * m_chosen starts at today, so the day and month windows must get setChosenDate before they are
 * shown.
 */
#include "toolkit/exportform.h"

#include "base/environment.h"
#include "base/timing.h"
#include "lists/look.h"
#include "toolkit/TfrmGuida.h"
#include "toolkit/busyprogress.h"
#include "toolkit/cardparts.h"
#include "toolkit/exchangeactions.h"
#include "toolkit/hints.h"
#include "toolkit/picturebutton.h"
#include "toolkit/spreadsheetexport.h"
#include "toolkit/widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTableView>

namespace {
const QString kInitialStatus = QStringLiteral("Esportazione archivio in Microsoft Excel.");
constexpr int kRowHeight = 21;
} // namespace

ExportForm::ExportForm(QWidget *parent, const ExportWindow &window)
    : ModalForm(parent, window.className, window.caption, QSize(862, 560))
    , m_window(window)
    , m_model(new ExportModel(this, window.columns))
    , m_chosen(Clock::today()) // as the agenda's calendar starts
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look::windowBackground(window.className, Look::kExportGrey));
    // The 837x533 panel stays centred in the 862x560 window, and every geometry below is in panel
    // coordinates.
    QWidget *panel = centredPanel(this, QStringLiteral("panContainer"), QSize(837, 533));

    auto *top = new QWidget(panel);
    top->setObjectName(QStringLiteral("panTop"));
    top->setGeometry(0, 0, 837, 80);
    top->setAttribute(Qt::WA_StyledBackground);
    top->setStyleSheet(Look::panel(QStringLiteral("panTop"), Qt::white, Look::kLightSteelBlue));
    const QSize title(560, 64);
    // The title picture is drawn once here at 560x64, either between a clock and a calendar page
    // or as a steel-blue banner with white words at size 18.
    imgLogo = new Picture(top, QStringLiteral("imgLogo"),
                          window.clockAndCalendar
                              ? Artwork::clockAndCalendarBand(title, window.titleWords)
                              : Artwork::band(title, window.titleWords, Look::kSteelBlue.lighter(140),
                                              Look::kSteelBlue, Qt::white, 18));
    imgLogo->move(8, 8);
    icoHand = new Picture(top, QStringLiteral("icoHand"), Artwork::pointingHand(QSize(44, 30)));
    icoHand->move(588, 25);
    const QSize command(56, 56);
    cmdEsporta = new PictureButton(top, QStringLiteral("cmdEsporta"), Artwork::spreadsheet(command),
                                   QStringLiteral("Esporta in Excel"));
    cmdEsporta->move(640, 12);
    cmdGuida = new PictureButton(top, QStringLiteral("cmdGuida"), Artwork::questionMark(command),
                                 QStringLiteral("Guida"));
    cmdGuida->move(706, 12);
    cmdEsci =
        new PictureButton(top, QStringLiteral("cmdEsci"), Artwork::door(command), QStringLiteral("Esci"));
    cmdEsci->move(772, 12);

    grdRecords = new QTableView(panel);
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setGeometry(0, 88, 837, 405);
    grdRecords->setModel(m_model);
    grdRecords->setFont(Look::captionFont());
    grdRecords->setStyleSheet(Look::exportGrid());
    grdRecords->setAlternatingRowColors(true);
    grdRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setWordWrap(false);
    grdRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed rows of one height: a grid of a hundred thousand rows costs no measuring.
    grdRecords->verticalHeader()->hide();
    // Fixed section sizes let the view place any row by arithmetic instead of asking each row for
    // its height.
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    grdRecords->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Grid column 0 is the number column, so described column c goes to grid column c+1: three
    // described columns fill grid columns 1 to 3.
    grdRecords->setColumnWidth(0, ExportGrid::kNumberWidth);
    for (std::size_t c = 0; c < window.columns.size(); ++c)
        grdRecords->setColumnWidth(int(c) + 1, window.columns[c].gridWidth);

    shpInfo = new QWidget(panel);
    shpInfo->setObjectName(QStringLiteral("shpInfo"));
    shpInfo->setGeometry(0, 501, 837, 32);
    shpInfo->setAttribute(Qt::WA_StyledBackground);
    shpInfo->setStyleSheet(Look::statusStrip(Look::kSlateBlue));
    // panInfo is the label every hint writes into; it starts with kInitialStatus until the mouse
    // moves over a control or background.
    panInfo = statusStrip(shpInfo, QRect(0, 0, 837, 32), kInitialStatus, Look::kSlateBlue);

    auto *hints = new HintBar(panInfo);
    hints->add(cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    hints->add(cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    hints->add(cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    // Mouse moves over these backgrounds show the hint of the hinted control under the mouse, or
    // empty the strip.
    for (QWidget *background :
         {static_cast<QWidget *>(this), panel, top, shpInfo, static_cast<QWidget *>(panInfo),
          static_cast<QWidget *>(imgLogo), static_cast<QWidget *>(icoHand)})
        hints->addBackground(background);
    // The grid's viewports are clearing controls rather than backgrounds, so their own mouse
    // handling, such as drag selection, still runs while the strip is emptied.
    hints->addClearing(grdRecords->viewport());
    hints->addClearing(grdRecords->horizontalHeader()->viewport());

    // This must follow the status strip and the hint bar, because the links are placed on shpInfo
    // and registered with the hints.
    addExchangeCommands(hints);
    connect(cmdEsporta, &PictureButton::clicked, this, &ExportForm::cmdEsportaClick);
    connect(cmdGuida, &PictureButton::clicked, this, &ExportForm::cmdGuidaClick);
    // Exit rejects the dialog; with the Fixed shape, Escape and window-manager closes are refused,
    // so these buttons are the way out.
    connect(cmdEsci, &PictureButton::clicked, this, &QDialog::reject);
    grdRecords->setFocus();
}

void ExportForm::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    // Only the first non-spontaneous show fills the grid; a show event sent by the window system,
    // such as a restore, finds m_filled set or is skipped.
    if (!m_filled && !event->spontaneous())
        FormShow();
}

void ExportForm::FormShow()
{
    // The flag is set before reading, so no later show event starts a second fill.
    m_filled = true;
    PackedRows rows;
    // The collector fills rows through the pointer and may stop early; its status is kept and
    // reported only after the grid shows what was read.
    const StorageStatus read = busyAction(this, [&] { return m_window.collect(m_chosen, &rows); });
    {
        ScopedTiming timing("grid fill");
        // The subject is named only when timing is on, while the row count is always recorded.
        if (timing.isOn())
            timing.setSubject(objectName());
        timing.setCount(rows.size(), "rows");
        // The rows are moved into a shared const block that the model holds; cmdEsportaClick later
        // writes from this same block.
        m_model->setRows(std::make_shared<const PackedRows>(std::move(rows)));
    }
    // A grid cut short by a failing archive shows the rows read before the failure, and says so.
    if (!read)
        showArchiveFailure(this, read.error(), m_window.failureKind);
}

void ExportForm::cmdEsportaClick()
{
    // The rows stay alive with the model whatever happens to the window meanwhile.
    const std::shared_ptr<const PackedRows> rows = m_model->rows();
    // Document columns come from the described columns, and amountField and dateField mark which
    // fields become number and date columns (-1 marks none).
    WriteSpreadsheetDocument(
        this, m_window.fileName, m_window.sheetName,
        ExportGrid::documentColumns(m_window.columns, m_window.amountField, m_window.dateField), *rows);
}

// Links in white words at the right end of the status strip, where the status texts never reach.
void ExportForm::addExchangeCommands(HintBar *hints)
{
    // button points at the member that receives the created link, and run is a plain function
    // taking the form, so one loop can create and wire every kind of command.
    struct Command
    {
        PictureButton **button;
        const char *name;
        QString words;
        QString hint;
        void (*run)(ExportForm *);
    };
    QList<Command> commands;
    using E = ExportWindow::Commands;
    // Calendar and CalendarWithImport both get the export link, only CalendarWithImport adds the
    // import link, AddressBook gets export and import, and None adds nothing.
    if (m_window.exchange == E::Calendar || m_window.exchange == E::CalendarWithImport)
        commands.append({&cmdEsportaCalendario, "cmdEsportaCalendario", QStringLiteral("Esporta calendario"),
                         QStringLiteral("Salva questi appuntamenti in un calendario (.ics)."),
                         [](ExportForm *form) { form->cmdEsportaCalendarioClick(); }});
    if (m_window.exchange == E::CalendarWithImport)
        commands.append({&cmdImportaCalendario, "cmdImportaCalendario", QStringLiteral("Importa calendario"),
                         QStringLiteral("Aggiunge gli eventi di un calendario (.ics)."),
                         [](ExportForm *form) { ExchangeActions::importCalendar(form); }});
    if (m_window.exchange == E::AddressBook) {
        commands.append({&cmdEsportaRubrica, "cmdEsportaRubrica", QStringLiteral("Esporta rubrica"),
                         QStringLiteral("Salva i contatti in una rubrica (.vcf)."),
                         [](ExportForm *form) { ExchangeActions::exportAddressBook(form); }});
        commands.append({&cmdImportaRubrica, "cmdImportaRubrica", QStringLiteral("Importa rubrica"),
                         QStringLiteral("Aggiunge le schede di una rubrica (.vcf)."),
                         [](ExportForm *form) { ExchangeActions::importAddressBook(form); }});
    }
    // Links are laid out leftwards from 12 px inside the strip's 837 px width.
    int right = 837 - 12;
    // Walking the list backwards places the last command rightmost, so the links read left to
    // right in append order. With widths 110 and 120, the second goes at x=705 and right drops to
    // 687, then the first goes at 577.
    for (auto it = commands.crbegin(); it != commands.crend(); ++it) {
        PictureButton *link = linkText(shpInfo, QString::fromLatin1(it->name), it->words);
        setLinkColour(link, Qt::white);
        QFont font = link->font();
        font.setPixelSize(13);
        link->setFont(font);
        // The link is sized to its text before its width is used for placement.
        link->resize(link->sizeHint());
        right -= link->width();
        // This centres the link vertically in the 32 px strip: a height of 18 gives y=7.
        link->move(right, (32 - link->height()) / 2);
        right -= 18;
        link->show();
        *it->button = link;
        hints->add(link, it->hint);
        // The function pointer is copied so the lambda captures a value, not the iterator, which
        // ends with the loop.
        const auto run = it->run;
        connect(link, &PictureButton::clicked, this, [this, run] { run(this); });
    }
}

void ExportForm::cmdEsportaCalendarioClick()
{
    // The calendar export takes the selection kind stored in the window description and the day
    // the window was opened for.
    ExchangeActions::exportCalendar(this, Exchange::Selection(m_window.calendarSelection), m_chosen);
}

void ExportForm::cmdGuidaClick()
{
    TfrmGuida::showHelp(this, QString::fromLatin1(m_window.help));
}
