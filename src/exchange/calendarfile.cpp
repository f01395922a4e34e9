#include "exchange/calendarfile.h"

#include "base/environment.h"
#include "base/text.h"
#include "exchange/contentlines.h"
#include "exchange/fieldfit.h"
#include "exchange/paymentdata.h"
#include "exchange/vcardfile.h"
#include "rules/appointmentrules.h"

#include <libical/ical.h>

#include <QDate>
#include <QHash>
#include <QTime>

#include <memory>

namespace CalendarFile {

namespace {

using R = AppointmentRecord;

const char *const kPrefix = "X-ORVELLA-";
const char *const kZone = "Europe/Rome";

// The time zone of the archives. libical names its built-in zones after their place, without the prefix
// it would otherwise put before them, so the files say TZID=Europe/Rome as other programs expect.
icaltimezone *rome()
{
    static icaltimezone *const zone = [] {
        icaltimezone_set_tzid_prefix("");
        return icaltimezone_get_builtin_timezone(kZone);
    }();
    return zone;
}

struct ComponentDeleter
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

QByteArray text(const icalcomponent *component)
{
    char *raw = icalcomponent_as_ical_string_r(const_cast<icalcomponent *>(component));
    QByteArray bytes(raw);
    icalmemory_free_buffer(raw);
    return ContentLines::refold(bytes);
}

QString fromUtf8(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

void addText(icalcomponent *event, icalproperty *property)
{
    icalcomponent_add_property(event, property);
}

QString fieldLabel(R::Field field)
{
    switch (field) {
    case R::Contatto:
        return QStringLiteral("Persona o ditta");
    case R::Tel:
        return QStringLiteral("Telefono");
    case R::Cel:
        return QStringLiteral("Cellulare");
    case R::Email:
        return QStringLiteral("E-mail");
    case R::Ottemperata:
        return QStringLiteral("Impegno assolto");
    default:
        return R::fieldName(field).toString();
    }
}

QString description(const R &record)
{
    QStringList lines;
    if (!record.view(R::Dettagli).isEmpty())
        lines << record.value(R::Dettagli);
    const auto line = [&](const QString &label, R::Field field, const QString &unit = {}) {
        if (!record.view(field).isEmpty())
            lines << label + QStringLiteral(": ") + record.value(field) + unit;
    };
    line(QStringLiteral("Persona o ditta"), R::Contatto);
    line(QStringLiteral("Telefono"), R::Tel);
    line(QStringLiteral("Cellulare"), R::Cel);
    line(QStringLiteral("E-mail"), R::Email);
    line(QStringLiteral("Importo"), R::Importo, QStringLiteral(" €"));
    line(QStringLiteral("Note"), R::Note);
    line(QStringLiteral("Impegno assolto"), R::Ottemperata);
    return lines.join(u'\n');
}

bool twoDigits(QStringView text, int max, int *value)
{
    if (text.size() != 2 || !Text::isAsciiDigits(text))
        return false;
    *value = Text::asciiDigitsValue(text);
    return *value <= max;
}

// The zone as calendars describe it today: the European summer time, from the last Sunday of March to the
// last Sunday of October. (libical's own description goes back to 1866, with rules that some readers, such
// as Python's dateutil, refuse; for dates before 1996, when the rule was different, a reader that trusts
// the file could be an hour off, while this program keeps the times as written.)
icalcomponent *romeDescription()
{
    icalcomponent *zone = icalcomponent_new_vtimezone();
    icalcomponent_add_property(zone, icalproperty_new_tzid(kZone));
    const auto part = [&](icalcomponent *kind, const char *name, int from, int to, const char *start,
                          const char *rule) {
        icalcomponent_add_property(kind, icalproperty_new_tzname(name));
        icalcomponent_add_property(kind, icalproperty_new_tzoffsetfrom(from * 3600));
        icalcomponent_add_property(kind, icalproperty_new_tzoffsetto(to * 3600));
        icalcomponent_add_property(kind, icalproperty_new_dtstart(icaltime_from_string(start)));
        icalcomponent_add_property(kind, icalproperty_new_rrule(icalrecurrencetype_from_string(rule)));
        icalcomponent_add_component(zone, kind);
    };
    part(icalcomponent_new_xdaylight(), "CEST", 1, 2, "19700329T020000", "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU");
    part(icalcomponent_new_xstandard(), "CET", 2, 1, "19701025T030000", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU");
    return zone;
}

} // namespace

QByteArray head()
{
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Orvella//Agenda//IT"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_component(calendar.get(), romeDescription());
    QByteArray bytes = text(calendar.get());
    bytes.chop(qstrlen("END:VCALENDAR\r\n"));
    return bytes;
}

QByteArray tail()
{
    return QByteArrayLiteral("END:VCALENDAR\r\n");
}

QByteArray event(const R &stored, const QString &uid, const QDateTime &stamp, QString *problem, bool *omitted)
{
    R record;
    bool found = false;
    for (int f = 0; f < R::FieldCount; ++f)
        record.setValue(R::Field(f), PaymentData::withoutPaymentData(stored.view(R::Field(f)), &found));
    if (omitted)
        *omitted = found;
    const std::optional<QDate> date = Formats::readDate(record.view(R::Data));
    if (!date) {
        *problem = QStringLiteral("la data «%1» non è una data").arg(record.value(R::Data));
        return {};
    }
    Component event(icalcomponent_new_vevent());
    icalcomponent_add_property(event.get(), icalproperty_new_uid(uid.toUtf8().constData()));
    icalcomponent_add_property(event.get(),
                               icalproperty_new_dtstamp(icaltime_from_timet_with_zone(
                                   stamp.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone())));

    icaltimetype start = icaltime_null_time();
    start.year = date->year();
    start.month = date->month();
    start.day = date->day();
    int hour = 0;
    int minute = 0;
    const bool timed =
        twoDigits(record.view(R::Ore), 23, &hour) && twoDigits(record.view(R::Minuti), 59, &minute);
    icalproperty *dtstart;
    if (timed) {
        start.hour = hour;
        start.minute = minute;
        dtstart = icalproperty_new_dtstart(start);
        icalproperty_add_parameter(dtstart, icalparameter_new_tzid(kZone));
    } else {
        start.is_date = 1;
        dtstart = icalproperty_new_dtstart(start);
    }
    icalcomponent_add_property(event.get(), dtstart);

    addText(event.get(), icalproperty_new_summary(record.value(R::Causale).toUtf8().constData()));
    if (!record.view(R::Luogo).isEmpty())
        addText(event.get(), icalproperty_new_location(record.value(R::Luogo).toUtf8().constData()));
    if (!record.view(R::Tipologia).isEmpty())
        addText(event.get(), icalproperty_new_categories(record.value(R::Tipologia).toUtf8().constData()));
    addText(event.get(), icalproperty_new_description(description(record).toUtf8().constData()));

    if (Text::isAsciiDigits(record.view(R::Avviso)) && record.view(R::Avviso).size() <= 3) {
        icalcomponent *alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(
            alarm, icalproperty_new_description(record.value(R::Causale).toUtf8().constData()));
        icaltriggertype trigger;
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_null_duration();
        const int days = Text::asciiDigitsValue(record.view(R::Avviso));
        if (days > 0) {
            trigger.duration.is_neg = 1;
            trigger.duration.days = uint(days);
        }
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(event.get(), alarm);
    }
    // Every field again as an X- property of text, its commas and semicolons escaped as the standard says
    // (libical leaves them bare in an X- value, and other readers then cut the value at the first comma).
    QByteArray own;
    for (int f = 0; f < R::FieldCount; ++f)
        VCardFile::appendLine(own, kPrefix + QByteArray(R::Fields[std::size_t(f)].name).toUpper(),
                              VCardFile::escaped(record.view(R::Field(f))));
    QByteArray bytes = text(event.get());
    const QByteArray end = QByteArrayLiteral("END:VEVENT\r\n");
    Q_ASSERT(bytes.endsWith(end));
    bytes.insert(bytes.size() - end.size(), own);
    return bytes;
}

namespace {

// The start of the event in Italian time; whether it is a whole day.
struct Start
{
    QDate date;
    QTime time;
    bool wholeDay = false;
};

bool startOf(icalcomponent *event, Start *start, QStringList *changes, QString *refusal)
{
    icalproperty *property = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!property) {
        *refusal = QStringLiteral("l'evento non ha una data di inizio");
        return false;
    }
    icaltimetype time = icalcomponent_get_dtstart(event);
    if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time)) {
        *refusal = QStringLiteral("la data di inizio dell'evento non è valida");
        return false;
    }
    if (icaltime_is_date(time)) {
        start->wholeDay = true;
        start->date = QDate(time.year, time.month, time.day);
        return start->date.isValid() || (*refusal = QStringLiteral("la data dell'evento non esiste"), false);
    }
    if (icaltime_is_utc(time) || time.zone) {
        if (rome())
            time = icaltime_convert_to_zone(time, rome());
    } else if (icalparameter *tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
        // A zone the file names but does not describe, and that is not a known place.
        changes->append(QStringLiteral("fuso orario «%1» sconosciuto: l'ora è presa come ora italiana")
                            .arg(fromUtf8(icalparameter_get_tzid(tzid))));
    }
    start->date = QDate(time.year, time.month, time.day);
    start->time = QTime(time.hour, time.minute);
    if (!start->date.isValid() || !start->time.isValid()) {
        *refusal = QStringLiteral("la data di inizio dell'evento non è valida");
        return false;
    }
    return true;
}

// The warning days of the earliest alarm: how many days before the start's day its day falls.
std::optional<int> warningDays(icalcomponent *event, const Start &start)
{
    std::optional<int> most;
    const QDateTime begin(start.date, start.time.isValid() ? start.time : QTime(0, 0), Qt::UTC);
    for (icalcomponent *alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        icalproperty *property = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (!property)
            continue;
        const icaltriggertype trigger = icalproperty_get_trigger(property);
        QDate when;
        if (!icaltime_is_null_time(trigger.time)) {
            icaltimetype at = trigger.time;
            if (rome() && (icaltime_is_utc(at) || at.zone))
                at = icaltime_convert_to_zone(at, rome());
            when = QDate(at.year, at.month, at.day);
        } else {
            when = begin.addSecs(icaldurationtype_as_int(trigger.duration)).date();
        }
        if (!when.isValid())
            continue;
        const int days = int(std::max<qint64>(0, when.daysTo(start.date)));
        most = std::max(most.value_or(0), days);
    }
    return most;
}

QString joinedCategories(icalcomponent *event)
{
    QStringList kinds;
    for (icalproperty *p = icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_CATEGORIES_PROPERTY)) {
        const QString kind = Text::trimmed(fromUtf8(icalproperty_get_categories(p)));
        if (!kind.isEmpty())
            kinds << kind;
    }
    return kinds.join(QStringLiteral(", "));
}

QString personOf(icalcomponent *event)
{
    for (const icalproperty_kind kind : {ICAL_ORGANIZER_PROPERTY, ICAL_ATTENDEE_PROPERTY}) {
        icalproperty *p = icalcomponent_get_first_property(event, kind);
        if (!p)
            continue;
        if (icalparameter *cn = icalproperty_get_first_parameter(p, ICAL_CN_PARAMETER)) {
            const QString name = Text::trimmed(fromUtf8(icalparameter_get_cn(cn)));
            if (!name.isEmpty())
                return name;
        }
    }
    return {};
}

ReadEvent readEvent(icalcomponent *event)
{
    ReadEvent read;
    R values;
    Start start;
    if (!startOf(event, &start, &read.changes, &read.refusal)) {
        read.summary = Text::trimmed(fromUtf8(icalcomponent_get_summary(event)));
        return read;
    }
    values.setValue(R::Data, Formats::dateText(start.date));
    if (start.wholeDay) {
        read.changes << QStringLiteral("evento di un giorno intero: registrato senza ora");
    } else {
        values.setValue(R::Ore, start.time.toString(QStringLiteral("HH")));
        values.setValue(R::Minuti, start.time.toString(QStringLiteral("mm")));
    }
    if (icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) ||
        icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY))
        read.changes << QStringLiteral("evento che si ripete: è registrata solo la prima data");

    const QString kind = joinedCategories(event);
    values.setValue(R::Tipologia, kind.isEmpty() ? QStringLiteral("Appuntamento") : kind);
    const QString summary = Text::trimmed(fromUtf8(icalcomponent_get_summary(event)));
    if (summary.isEmpty())
        read.changes << QStringLiteral("evento senza titolo: causale «Senza titolo»");
    values.setValue(R::Causale, summary.isEmpty() ? QStringLiteral("Senza titolo") : summary);
    values.setValue(R::Dettagli, fromUtf8(icalcomponent_get_description(event)));
    values.setValue(R::Luogo, fromUtf8(icalcomponent_get_location(event)));
    const QString person = personOf(event);
    values.setValue(R::Contatto, person.isEmpty() ? QStringLiteral("Non indicato") : person);
    const std::optional<int> days = warningDays(event, start);
    if (days && *days > 999)
        read.changes << QStringLiteral("avviso di %1 giorni: registrato come 999").arg(*days);
    values.setValue(R::Avviso, QString::number(std::min(days.value_or(0), 999)));
    values.setValue(R::Ottemperata, QStringLiteral("No"));

    // The fields of a file written by this program come back as they were (an empty one may be left out).
    QHash<int, QString> own;
    for (icalproperty *p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        const QString name = fromUtf8(icalproperty_get_x_name(p)).toUpper();
        if (!name.startsWith(QLatin1String(kPrefix)))
            continue;
        icalvalue *value = icalproperty_get_value(p);
        const char *raw = value && icalvalue_isa(value) == ICAL_X_VALUE ? icalvalue_get_x(value)
                                                                        : icalproperty_get_value_as_string(p);
        static const QHash<QString, int> fields = [] {
            QHash<QString, int> made;
            for (int f = 0; f < R::FieldCount; ++f)
                made.insert(QString::fromLatin1(R::Fields[std::size_t(f)].name).toUpper(), f);
            return made;
        }();
        if (const int f = fields.value(name.sliced(qstrlen(kPrefix)), -1); f >= 0)
            own.insert(f, fromUtf8(raw));
    }
    // A whole appointment of ours: its fields are exactly those written; otherwise each one given wins.
    const bool whole = own.contains(R::Data);
    if (whole) // what its standard properties lacked is in its own ones
        read.changes.clear();
    for (int f = 0; f < R::FieldCount; ++f)
        if (whole || own.contains(f))
            values.setValue(R::Field(f), own.value(f));
    if (!own.isEmpty()) {
        if (values.view(R::Ottemperata) != YesNo::Yes && values.view(R::Ottemperata) != YesNo::No)
            values.setValue(R::Ottemperata, YesNo::No);
        const std::optional<QDate> date = Formats::readDate(values.view(R::Data));
        if (!date) {
            read.refusal = QStringLiteral("la data «%1» non è una data").arg(values.value(R::Data));
            read.summary = values.value(R::Causale);
            return read;
        }
        values.setValue(R::Data, Formats::dateText(*date));
        const QStringView days = values.view(R::Avviso);
        if (!days.isEmpty() && !(Text::isAsciiDigits(days) && days.size() <= 3)) {
            read.changes << QStringLiteral("avviso «%1» non valido: registrato come 0").arg(days.toString());
            values.setValue(R::Avviso, u"0");
        }
    }

    for (int f = 0; f < R::FieldCount; ++f) {
        const R::Field field = R::Field(f);
        const QString fitted = FieldFit::fit(values.view(field), R::Fields[std::size_t(f)].capacity,
                                             fieldLabel(field), &read.changes);
        read.record.setValue(field, AppointmentRules::leftField(field, fitted));
    }
    read.summary = read.record.value(R::Data) + u' ' +
                   (start.wholeDay ? QString()
                                   : read.record.value(R::Ore) + u':' + read.record.value(R::Minuti) + u' ') +
                   read.record.value(R::Causale);
    if (const std::optional<AppointmentRules::Problem> problem = AppointmentRules::validate(read.record)) {
        read.refusal = problem->message;
        return read;
    }
    read.record = AppointmentRules::normalized(read.record);
    return read;
}

} // namespace

namespace {

// A calendar of the file: its own lines and time zones, and where each of its events lies.
struct CalendarText
{
    QByteArray head; // BEGIN:VCALENDAR, its properties and VTIMEZONEs, END:VCALENDAR
    QList<QByteArrayView> events;
};

// Splits the file by its BEGIN and END lines, so that libical parses one event at a time: a file of a
// hundred thousand events as one tree would take ten times its size in memory. Continuation lines begin
// with a blank, so a line that begins with BEGIN: or END: is always one of these.
QList<CalendarText> split(const QByteArray &bytes)
{
    QList<CalendarText> calendars;
    const QByteArrayView all(bytes);
    int depth = 0;        // 0 outside a calendar, 1 in one, more inside its components
    qsizetype start = -1; // where the component being read began
    bool event = false;   // it is an event (else a time zone, or something else to skip)
    bool zone = false;
    for (qsizetype at = 0; at < all.size();) {
        qsizetype end = all.indexOf('\n', at);
        end = end < 0 ? all.size() : end + 1;
        const QByteArrayView line = all.sliced(at, end - at);
        const qsizetype here = at;
        at = end;
        const QByteArray word = line.trimmed().toByteArray().toUpper();
        const bool begins = word.startsWith("BEGIN:");
        const bool ends = word.startsWith("END:");
        if (depth == 0) {
            if (word == "BEGIN:VCALENDAR") {
                calendars.append({line.toByteArray(), {}});
                depth = 1;
            }
            continue;
        }
        if (depth == 1) {
            if (word == "END:VCALENDAR") {
                calendars.last().head += line;
                depth = 0;
            } else if (begins) {
                start = here;
                event = word == "BEGIN:VEVENT";
                zone = word == "BEGIN:VTIMEZONE";
                depth = 2;
            } else if (!ends) {
                calendars.last().head += line;
            }
            continue;
        }
        if (begins) {
            ++depth;
        } else if (ends && --depth == 1) {
            const QByteArrayView component = all.sliced(start, end - start);
            if (event)
                calendars.last().events.append(component);
            else if (zone)
                calendars.last().head += component;
        }
    }
    // A calendar the file leaves open is closed.
    if (depth > 0)
        calendars.last().head += "\r\nEND:VCALENDAR\r\n";
    return calendars;
}

} // namespace

bool read(const QByteArray &bytes, QList<ReadEvent> *events, QString *problem)
{
    events->clear();
    (void)rome();
    const QList<CalendarText> calendars = split(bytes);
    bool found = false;
    for (const CalendarText &text : calendars) {
        // libical reads up to the first NUL byte.
        Component calendar(icalparser_parse_string(text.head.constData()));
        if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT)
            continue;
        found = true;
        for (const QByteArrayView eventText : text.events) {
            icalcomponent *event = icalparser_parse_string(eventText.toByteArray().constData());
            if (!event)
                continue;
            if (icalcomponent_isa(event) != ICAL_VEVENT_COMPONENT) {
                icalcomponent_free(event);
                continue;
            }
            // In its calendar, so that its times find the calendar's time zones.
            icalcomponent_add_component(calendar.get(), event);
            events->append(readEvent(event));
            icalcomponent_remove_component(calendar.get(), event);
            icalcomponent_free(event);
        }
    }
    if (!found)
        *problem = QStringLiteral("il file non è un calendario iCalendar");
    return found;
}

} // namespace CalendarFile
