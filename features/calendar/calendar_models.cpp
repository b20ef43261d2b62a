/*
 * Turns the calendar server's JSON into plain value types and supplies the Indonesian wording,
 * icons and colours they are shown with. Container readers such as CalendarRange::fromJson walk an
 * array and hand each entry to that entry's own fromJson, so one unreadable entry is dropped while
 * the rest still load. The small helpers at the top decide what missing, null or wrongly typed
 * members become, and parseDayKey does the same for dates. Two tables, built on first use and then
 * constant, map category keys to styles and holiday types to names.
 */
#include "features/calendar/calendar_models.h"

#include "core/format/dates.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"

#include <nlohmann/json.hpp>

#include <QHash>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::VeltoColors;

namespace velto::calendar {
namespace {

// A member as text; nothing when missing or null.
std::optional<QString> optText(const Json &json, const char *key)
{
    return core::memberText(json, key);
}

// A member as text, kept only when not empty.
std::optional<QString> nonEmpty(const Json &json, const char *key)
{
    // Folding "" into nothing lets callers test just the optional: CalendarScreenState::open, for
    // one, takes a set route as a place to go.
    auto text = core::memberText(json, key);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

// Counts just a JSON true: a missing member, null, the number 1 or the text "true" all read as
// false.
bool isTrue(const Json &json, const char *key)
{
    const Json &value = core::memberOf(json, key);
    return value.is_boolean() && value.get<bool>();
}

QStringList textList(const Json &json, const char *key)
{
    QStringList out;
    const Json &list = core::memberOf(json, key);
    // A missing or wrongly typed list gives an empty one, so callers need no check of their own.
    if (!list.is_array())
        return out;
    for (const Json &entry : list)
        out.append(core::textOf(entry));
    return out;
}

// A time in local time, ready for timeLabel to print as it is. Missing and unreadable text both
// give nothing, which makes the event fall back to its date wording instead of failing.
std::optional<QDateTime> localTime(const Json &json, const char *key)
{
    const auto text = core::memberText(json, key);
    if (!text)
        return std::nullopt;
    const auto parsed = core::Dates::parseIso(*text);
    if (!parsed)
        return std::nullopt;
    return parsed->toLocalTime();
}

// Takes the date digits as written, with no time zone shift, unlike localTime:
// "2025-05-31T23:00:00Z" stays 31 May wherever the user is.
std::optional<QDate> dayOf(const Json &json, const char *key)
{
    const auto text = core::memberText(json, key);
    return text ? parseDayKey(*text) : std::nullopt;
}

// Categories whose entry has no key are left out: a key is what a choice is sent as.
std::vector<CalendarCategory> categoriesOf(const Json &json)
{
    std::vector<CalendarCategory> out;
    const Json &list = core::memberOf(json, "categories");
    if (!list.is_array())
        return out;
    for (const Json &entry : list) {
        if (!entry.is_object())
            continue;
        const auto key = core::memberText(entry, "key");
        if (!key || key->isEmpty())
            continue;
        out.push_back({*key, core::memberText(entry, "label", {}), isTrue(entry, "default")});
    }
    return out;
}

// fromRgba keeps the alpha byte, so the table's values must carry their leading 0xFF to be opaque.
QColor fixed(QRgb rgb)
{
    return QColor::fromRgba(rgb);
}

// Returns a function and not a colour: isDark() is asked at every call, so a style kept across a
// theme change still gives the right colour.
std::function<QColor()> byMode(QRgb light, QRgb dark)
{
    return [light, dark] { return fixed(VeltoColors::isDark() ? dark : light); };
}

// One row of the category table. The key is the category text the server sends, so changing it
// cuts that category off from its style.
struct StyleRow
{
    QString key;
    QString label;
    QString glyph;
    std::function<QColor()> color;
};

// The single list of known categories. CategoryStyle::keys() takes its order from here, so moving
// a row moves it there too. Colours are stored as functions because the table outlives a change of
// palette. A category that counts as a holiday must also be named in CalendarEvent::isHoliday.
const std::vector<StyleRow> &styleRows()
{
    static const std::vector<StyleRow> rows{
        {u"libur"_s, u"Libur nasional"_s, u"flag"_s, &VeltoColors::bad},
        {u"cuti_bersama"_s, u"Cuti bersama"_s, u"beach_access"_s, byMode(0xFFFF451A, 0xFFFF451A)},
        {u"libur_perusahaan"_s, u"Libur perusahaan"_s, u"business"_s,
         byMode(0xFF242424, 0xFF6E6A65)},
        {u"acara"_s, u"Acara & kegiatan"_s, u"celebration"_s, byMode(0xFF242424, 0xFF6E6A65)},
        {u"turnamen"_s, u"Turnamen"_s, u"emoji_events"_s, byMode(0xFF242424, 0xFF6E6A65)},
        {u"meeting"_s, u"Meeting"_s, u"videocam"_s, &VeltoColors::accentMeet},
        {u"cuti"_s, u"Cuti & izin saya"_s, u"luggage"_s, &VeltoColors::info},
        {u"cuti_tim"_s, u"Cuti tim"_s, u"groups"_s, &VeltoColors::kraftDark},
        {u"tugas"_s, u"Tugas"_s, u"task_alt"_s, &VeltoColors::accentCenter},
        {u"pengingat"_s, u"Pengingat"_s, u"alarm"_s, byMode(0xFFE23C12, 0xFFFF6A3D)},
        {u"perjalanan"_s, u"Perjalanan dinas"_s, u"flight_takeoff"_s, &VeltoColors::accentDrive},
        {u"mobilisasi"_s, u"Mobilisasi"_s, u"directions_car"_s, &VeltoColors::accentDrive},
        {u"ulang_tahun"_s, u"Ulang tahun"_s, u"cake"_s, &VeltoColors::accentChat},
        {u"ulang_tahun_kerja"_s, u"Ulang tahun kerja"_s, u"workspace_premium"_s,
         &VeltoColors::accentChat},
        {u"kontrak"_s, u"Kontrak berakhir"_s, u"assignment_late"_s, byMode(0xFF8F5C0E, 0xFFE2A746)},
        {u"tender"_s, u"Tenggat tender"_s, u"gavel"_s, &VeltoColors::accentCareers},
        {u"google"_s, u"Google Calendar"_s, u"event_note"_s, &VeltoColors::muted},
    };
    return rows;
}

} // namespace

std::optional<QDate> parseDayKey(const QString &text)
{
    // The date needs ten characters, so "2025-5-3" is refused, while the time after a full date is
    // cut off before the split.
    if (text.size() < 10)
        return std::nullopt;
    const QStringList pieces = text.left(10).split(u'-');
    if (pieces.size() != 3)
        return std::nullopt;
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = pieces[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Out-of-range months and days roll over: month 13 is January of the next year.
    const int monthIndex = numbers[1] - 1;
    // The -11 makes the division round down for months below 1. Month 13 has index 12, carry 1 and
    // becomes month 1 of the next year; month 0 has index -1, carry -1 and becomes month 12 of the
    // year before.
    const int yearCarry = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const QDate first(numbers[0] + yearCarry, monthIndex - yearCarry * 12 + 1, 1);
    if (!first.isValid())
        return std::nullopt;
    // Counting from the first of the month lets the day roll over as well: "2025-02-30" is 1
    // February plus 29 days, 2 March 2025, and day 00 is the last day of the month before.
    return first.addDays(numbers[2] - 1);
}

CategoryStyle CategoryStyle::of(const QString &key)
{
    for (const StyleRow &row : styleRows()) {
        if (row.key == key)
            return {row.label, row.glyph, row.color};
    }
    // A category added on the server still gets a tile this way, with its raw key as label.
    return {key, u"event"_s, &VeltoColors::muted};
}

const QStringList &CategoryStyle::keys()
{
    // Built once from styleRows(), so the returned reference stays valid and the order matches the
    // table.
    static const QStringList keys = [] {
        QStringList out;
        for (const StyleRow &row : styleRows())
            out.append(row.key);
        return out;
    }();
    return keys;
}

// The date is the one member an event must have, as the views place events by day. Everything else
// has a fallback: empty text, nothing, or the flag's default.
std::optional<CalendarEvent> CalendarEvent::fromJson(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto date = dayOf(json, "date");
    if (!date)
        return std::nullopt;
    CalendarEvent event;
    event.category = core::memberText(json, "category", {});
    event.title = core::memberText(json, "title", {});
    event.subtitle = nonEmpty(json, "subtitle");
    event.route = nonEmpty(json, "route");
    event.date = *date;
    const auto endDate = dayOf(json, "endDate");
    // Keeps endDate on or after date. A missing, unreadable or earlier end collapses to a single
    // day, and timeLabel relies on this when it takes endDate > date to mean several days.
    event.endDate = endDate && *endDate > *date ? *endDate : *date;
    event.start = localTime(json, "start");
    event.end = localTime(json, "end");
    const Json &allDay = core::memberOf(json, "allDay");
    // The reverse of isTrue: just an explicit false makes a timed event, so a missing or odd value
    // leaves the event all-day.
    event.allDay = !(allDay.is_boolean() && !allDay.get<bool>());
    event.tentative = isTrue(json, "tentative");
    return event;
}

bool CalendarEvent::isHoliday() const
{
    return category == u"libur"_s || category == u"cuti_bersama"_s ||
           category == u"libur_perusahaan"_s;
}

QString CalendarEvent::timeLabel() const
{
    // Both conditions are needed: an event marked as timed whose start could not be read has no
    // hour to print and goes on to the date wording below.
    if (!allDay && start) {
        const QString from = start->toString(u"HH.mm"_s);
        return end ? from + u"–"_s + end->toString(u"HH.mm"_s) : from;
    }
    if (endDate > date) {
        const QLocale &id = core::Dates::indonesian();
        return id.toString(date, u"d MMM"_s) + u" – "_s + id.toString(endDate, u"d MMM"_s);
    }
    return u"Sepanjang hari"_s;
}

CalendarRange CalendarRange::fromJson(const Json &json)
{
    CalendarRange range;
    const Json &events = core::memberOf(json, "events");
    if (events.is_array()) {
        // Entries keep the server's order, which the day map's indexes later follow.
        for (const Json &entry : events) {
            if (auto event = CalendarEvent::fromJson(entry))
                range.events.push_back(std::move(*event));
        }
    }
    range.categories = categoriesOf(json);
    range.unavailable = textList(json, "unavailable");
    return range;
}

GoogleStatus GoogleStatus::fromJson(const Json &json)
{
    GoogleStatus status;
    status.connected = isTrue(json, "connected");
    status.readGoogle = isTrue(json, "readGoogle");
    status.email = optText(json, "email");
    // An empty error text counts as no error, while an empty email is kept as sent.
    status.lastError = nonEmpty(json, "lastError");
    return status;
}

// Does not check the id itself; FeedList::fromJson tests it before calling here.
CalendarFeed CalendarFeed::fromJson(const Json &json)
{
    CalendarFeed feed;
    feed.id = core::memberText(json, "id", {});
    feed.categories = textList(json, "categories");
    feed.url = optText(json, "url");
    feed.webcal = optText(json, "webcal");
    feed.google = optText(json, "google");
    feed.lastUsedAt = optText(json, "lastUsedAt");
    feed.createdAt = optText(json, "createdAt");
    return feed;
}

FeedList FeedList::fromJson(const Json &json)
{
    FeedList list;
    const Json &feeds = core::memberOf(json, "feeds");
    if (feeds.is_array()) {
        for (const Json &entry : feeds) {
            // A link without an id could not be revoked: it is left out.
            if (!entry.is_object() || core::memberText(entry, "id", {}).isEmpty())
                continue;
            list.feeds.push_back(CalendarFeed::fromJson(entry));
        }
    }
    list.categories = categoriesOf(json);
    return list;
}

std::optional<HolidayReview> HolidayReview::fromJson(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    HolidayReview review;
    review.id = core::memberText(json, "id", {});
    // A proposal without an id could not be decided: it is left out.
    if (review.id.isEmpty())
        return std::nullopt;
    review.kind = core::memberText(json, "kind", {});
    const Json &proposal = core::memberOf(json, "proposal");
    // Without a proposal object the review is still returned with its id and kind, its texts empty
    // and its dates unset, so readers must check date and fromDate before use.
    if (proposal.is_object()) {
        review.name = core::memberText(proposal, "name", {});
        review.type = core::memberText(proposal, "type", {});
        review.reason = core::memberText(proposal, "reason", {});
        review.date = dayOf(proposal, "date");
        review.fromDate = dayOf(proposal, "fromDate");
        review.sources = textList(proposal, "sources");
    }
    return review;
}

std::optional<AdminHoliday> AdminHoliday::fromJson(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    // Unlike HolidayReview, where the date is optional, a holiday without a readable date is
    // refused; a missing id is accepted and stays empty.
    const auto date = dayOf(json, "date");
    if (!date)
        return std::nullopt;
    AdminHoliday holiday;
    holiday.id = core::memberText(json, "id", {});
    holiday.name = core::memberText(json, "name", {});
    holiday.type = core::memberText(json, "type", {});
    holiday.status = core::memberText(json, "status", {});
    holiday.source = core::memberText(json, "source", {});
    holiday.date = *date;
    holiday.tentative = isTrue(json, "tentative");
    holiday.hidden = isTrue(json, "hidden");
    holiday.override = isTrue(json, "override");
    return holiday;
}

// The three parts are read independently: a missing list stays empty and a missing lastSync leaves
// lastSyncAt unset without affecting the others.
HolidayAdminData HolidayAdminData::fromJson(const Json &json)
{
    HolidayAdminData data;
    const Json &holidays = core::memberOf(json, "holidays");
    if (holidays.is_array()) {
        for (const Json &entry : holidays) {
            if (auto holiday = AdminHoliday::fromJson(entry))
                data.holidays.push_back(std::move(*holiday));
        }
    }
    const Json &reviews = core::memberOf(json, "reviews");
    if (reviews.is_array()) {
        for (const Json &entry : reviews) {
            if (auto review = HolidayReview::fromJson(entry))
                data.reviews.push_back(std::move(*review));
        }
    }
    const Json &lastSync = core::memberOf(json, "lastSync");
    if (lastSync.is_object())
        data.lastSyncAt = optText(lastSync, "at");
    return data;
}

QString holidayTypeLabel(const QString &type)
{
    // These type names are a separate set from the category keys in styleRows(): "perusahaan" here
    // is "libur_perusahaan" there. Just "cuti_bersama" is the same in both.
    static const QHash<QString, QString> labels{{u"libur_nasional"_s, u"Libur nasional"_s},
                                                {u"cuti_bersama"_s, u"Cuti bersama"_s},
                                                {u"perusahaan"_s, u"Libur perusahaan"_s}};
    return labels.value(type, type);
}

std::optional<HolidayLite> HolidayLite::fromJson(const core::Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto date = parseDayKey(core::textOf(core::memberOf(json, "date")));
    if (!date)
        return std::nullopt;
    HolidayLite h;
    h.name = core::memberText(json, "name").value_or(QString());
    h.type = core::memberText(json, "type").value_or(QString());
    h.date = *date;
    // Reading through double accepts whole and fractional JSON numbers alike; the cast drops the
    // fraction, so 3.0 gives 3. Any other type leaves inDays unset.
    if (const core::Json &days = core::memberOf(json, "inDays"); days.is_number())
        h.inDays = static_cast<int>(days.get<double>());
    return h;
}

QString HolidayLite::line() const
{
    const int days = inDays.value_or(0);
    // 0 gives "hari ini", 1 gives "besok" and 5 gives "5 hari lagi".
    const QString when = days == 0   ? u"hari ini"_s
                         : days == 1 ? u"besok"_s
                                     : QString::number(days) + u" hari lagi"_s;
    const QString kind = type == u"cuti_bersama"_s ? u"Cuti bersama"_s : u"Libur"_s;
    return kind + u" berikutnya: "_s + name + u" · "_s +
           core::Dates::indonesian().toString(date, u"d MMM"_s) + u" ("_s + when + u")"_s;
}

} // namespace velto::calendar
