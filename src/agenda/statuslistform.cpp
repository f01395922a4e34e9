#include "agenda/statuslistform.h"

#include "agenda/listpanel.h"
#include "app/busyprogress.h"
#include "app/environment.h"
#include "app/look.h"
#include "app/text.h"
#include "appointments/appointmentarchive.h"
#include "storage/recordarchive.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr std::initializer_list<AppointmentRecord::Field> kLineFields = {
    AppointmentRecord::Data,     AppointmentRecord::Ora, AppointmentRecord::Causale,
    AppointmentRecord::Contatto, AppointmentRecord::Cel, AppointmentRecord::Ottemperata};
}

LineLookup lookupLine(const QString &line)
{
    return LineScan::lookupRecordLine<AppointmentRecord>(
        AppointmentArchive::path(), line,
        [](QByteArrayView raw, AppointmentRecord &record, QStringView wanted) {
            AppointmentRecord::decodeFieldsInto(raw, kLineFields, record);
            return Text::trimmedView(AppointmentLines::summaryLine(record)) == wanted;
        });
}

StorageStatus
collectSummaryLines(const std::function<std::optional<bool>(const AppointmentRecord &)> &selects,
                    PackedLines *lines, bool allFields)
{
    const StorageStatus status = AppointmentLines::collectLines(
        AppointmentArchive::path(),
        [&](QByteArrayView raw, AppointmentRecord &record, PackedLines &out) {
            if (allFields)
                AppointmentRecord::decodeInto(raw, record);
            else
                AppointmentRecord::decodeFieldsInto(raw, kLineFields, record);
            if (selects(record).value_or(false))
                AppointmentLines::appendSummaryLine(record, out);
        },
        lines);
    return status;
}

StatusListForm::StatusListForm(QWidget *parent, const QString &className, const QString &caption,
                               AppointmentLines::Status status, const QString &titleWords,
                               const QString &printTitle)
    : ModalForm(parent, className, caption, QSize(862, 560))
    , m_status(status)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look::listBackground(className));
    auto *holder = centredPanel(this, QStringLiteral("panHolder"), QSize(833, 529));
    m_panel = new ListPanel(holder, QStringLiteral("panContainer"), titleWords, printTitle);
    setTabOrder(m_panel->txtTrova, m_panel->lstRecords);
    setTabOrder(m_panel->lstRecords, m_panel->btnStampa);
    setTabOrder(m_panel->btnStampa, m_panel->btnTrova);
    setTabOrder(m_panel->btnTrova, m_panel->btnChiudi);
    connect(m_panel->btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_panel->lstRecords, &LineList::lineDoubleClicked, this, &StatusListForm::lstRecordsDblClick);
}

void StatusListForm::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    m_panel->reset();
    const QDate today = Clock::today();
    PackedLines lines;
    const AppointmentLines::Status status = m_status;
    const StorageStatus read = busyAction(this, [&] {
        return collectSummaryLines(
            [&](const AppointmentRecord &r) { return AppointmentLines::inStatus(status, r, today); }, &lines);
    });
    // A failing archive lists the lines read before the failure, and says that the list is incomplete.
    m_panel->lstRecords->setLines(std::move(lines));
    m_panel->txtTrova->setFocus();
    if (!read)
        showArchiveFailure(this, read.error());
}

void StatusListForm::done(int result)
{
    m_panel->lstRecords->clearLines();
    ModalForm::done(result);
}

void StatusListForm::lstRecordsDblClick()
{
    if (m_panel->lstRecords->selectedRow() >= 0) {
        const QString line = m_panel->lstRecords->selectedLine();
        const LineLookup lookup = busyAction(this, [&] { return lookupLine(line); });
        // What was found before a failure still goes to the card; the window closes either way.
        m_found = lookup.found;
        if (!lookup.status)
            showArchiveFailure(this, lookup.status.error());
    }
    accept();
}
