/*
 * Keeps the user told of imminent appointments while the program runs, through a tray icon and
 * desktop notifications. The tray icon appears when the desktop has a tray; its tooltip gives the
 * count, and a click asks for the agenda. A check reads today's imminent lines from the program
 * folder. Checks run on start, every hour and just after each midnight, and every check schedules
 * the next midnight one again. Nothing is checked until start is called.
 */
#include "shell/desktopreminders.h"

#include "base/environment.h"
#include "lists/look.h"
#include "reminders/desktopnotifications.h"
#include "storage/archivetexts.h"
#include "toolkit/artwork.h"

#include <QIcon>
#include <QLoggingCategory>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {
Q_LOGGING_CATEGORY(lcReminders, "orvella.reminders", QtWarningMsg)
constexpr int kHour = 60 * 60 * 1000;
} // namespace

DesktopReminders::DesktopReminders(QObject *parent)
    : QObject(parent)
    , m_notifications(new DesktopNotifications(this))
    , m_hourly(new QTimer(this))
    , m_nextDay(new QTimer(this))
{
    m_hourly->setInterval(kHour);
    m_nextDay->setSingleShot(true);
    connect(m_hourly, &QTimer::timeout, this, &DesktopReminders::check);
    connect(m_nextDay, &QTimer::timeout, this, &DesktopReminders::check);
    connect(m_notifications, &DesktopNotifications::agendaRequested, this,
            &DesktopReminders::agendaRequested);
}

DesktopReminders::~DesktopReminders() = default;

void DesktopReminders::start()
{
    // The tray is made only once, so a second start only restarts the hourly timer and checks
    // again.
    if (QSystemTrayIcon::isSystemTrayAvailable() && !m_tray) {
        // The installed icon; a folder never installed for this user has none, and a tray icon without a
        // picture would not show at all.
        QIcon icon = Look::programIcon();
        if (icon.isNull())
            icon = QIcon(Artwork::calendarButton(QSize(64, 64)));
        m_tray = new QSystemTrayIcon(icon, this);
        m_tray->setToolTip(QStringLiteral("Orvella"));
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                emit agendaRequested();
        });
        m_tray->show();
    }
    m_hourly->start();
    check();
}

void DesktopReminders::check()
{
    scheduleDayChange();
    const StorageResult<QStringList> lines = Reminder::imminentLines(ProgramFolder::path(), Clock::today());
    // When the lines cannot be read, the tooltip and the notifications stay as they were.
    if (!lines) {
        qCWarning(lcReminders).noquote()
            << "imminent appointments not read, tried again at the next check:" << lines.status().toString();
        return;
    }
    const qsizetype count = lines.value().size();
    if (m_tray)
        m_tray->setToolTip(count == 0 ? QStringLiteral("Orvella: nessun appuntamento imminente")
                                      : Reminder::title(count));
    // The tooltip is updated on every check, but a notification goes out only when takeNew on
    // m_announced returns true for these lines.
    if (m_announced.takeNew(lines.value()))
        m_notifications->notify(Reminder::title(count), Reminder::body(lines.value()));
}

QString DesktopReminders::trayText() const
{
    return m_tray ? m_tray->toolTip() : QString();
}

// The next check comes just after midnight, when other appointments may become imminent.
void DesktopReminders::scheduleDayChange()
{
    const QDateTime now = Clock::now();
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0, 5));
    // The delay is kept between one second and 25 hours: at 23:59:58 it is 7 seconds, ending five
    // seconds past midnight.
    m_nextDay->start(int(std::clamp<qint64>(now.msecsTo(midnight), 1000, 25LL * kHour)));
}
