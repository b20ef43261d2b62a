/*
 * Answers the demo backend's calendar requests from one in-memory state, so a change made by one
 * request shows in the next. Installing loads the data files, adds celebrations and the
 * administered holidays, moves company events off holidays, and then registers the handlers, which
 * share that state through a shared pointer. Event lists are not stored in finished form:
 * eventsBetween gathers them on every call from the calendar data and, when a world is given, from
 * its meetings and leave. The same function drives the home summary and the day-off check, so an
 * added company holiday affects them at once.
 */
#include "tools/demo_backend/demo_calendar.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Holds the calendar's mutable state. The request handlers own it together through a shared_ptr,
// so it lives as long as one of them does, and nothing is written back to the data files.
struct CalendarWorld
{
    // The parsed calendar.json, changed in place: celebrations go into "events", and the
    // administered holidays and pending reviews live under "admin".
    Json data;
    // Copied out of data once at installation. From then on this copy is the one that handlers
    // read and change, and the "feeds" inside data stays as loaded.
    Json feeds = Json::array();
    Json google{{"connected", false}, {"readGoogle", false}};
    // Numbers both new feeds and new holidays. It is incremented before use and never goes back,
    // so deleting an entry does not free its number for a later one.
    int counter = 0;
};

// Reads just the first ten characters, so "2030-03-04T18:00:00Z" gives 4 March 2030 with no time
// zone conversion. A value that is not a string, such as the null passed for a missing key, gives
// an invalid date, which callers test with isValid() or compare by year.
QDate dayOf(const Json &value)
{
    return value.is_string()
               ? QDate::fromString(QString::fromStdString(value.get<std::string>()).left(10),
                                   Qt::ISODate)
               : QDate();
}

std::string day(const QDate &date)
{
    return date.toString(Qt::ISODate).toStdString();
}

// The events between from and to: the data file's, the fixed holidays of the years the range
// touches, the world's meetings and its leave.
Json eventsBetween(const CalendarWorld &calendar, const DemoWorld *world, const QDate &from,
                   const QDate &to)
{
    // Everything is collected first without looking at the range, and the loop at the end filters
    // it. A new source therefore just needs to push entries with a "date" and, if they last
    // several days, an "endDate".
    Json all = calendar.data.value("events", Json::array());
    // Fixed holidays carry a month and a day but no year, so they are repeated for each year
    // touched. A range from 30 December 2030 to 2 January 2031 produces both years' full lists,
    // and the filter below keeps the few that fall inside.
    for (int year = from.year(); year <= to.year(); ++year)
        for (const Json &h : calendar.data.value("fixedHolidays", Json::array()))
            all.push_back({{"category", "libur"},
                           {"title", h.value("title", "")},
                           {"date", day(QDate(year, h.value("month", 1), h.value("day", 1)))}});
    // The days HR added in the administration join the calendar under the holiday categories
    // (the national ones listed there are the fixed holidays above already).
    for (const Json &h :
         calendar.data.value("admin", Json::object()).value("holidays", Json::array())) {
        // Entries from other sources are skipped because installation copies the fixed holidays
        // into this same list, and they would otherwise appear twice. Hiding an added day takes it
        // off the calendar while it stays in the administered list.
        if (h.value("source", "") != "admin" || h.value("hidden", false))
            continue;
        // An unknown or missing type falls through to the company category, which still counts as
        // a day off.
        const std::string type = h.value("type", "perusahaan");
        all.push_back({{"category", type == "libur_nasional" ? "libur"
                                    : type == "cuti_bersama" ? "cuti_bersama"
                                                             : "libur_perusahaan"},
                       {"title", h.value("name", "")},
                       {"date", h.value("date", "")}});
    }
    // Meetings and leave are asked for anew on each call, so changes in the rest of the demo show
    // here. Without a world, or before it has the callback, that source simply adds nothing.
    if (world && world->meetings) {
        const Json meetings = world->meetings();
        for (const char *when : {"upcoming", "past"})
            for (const Json &m : meetings.value(when, Json::array())) {
                const QDateTime start = QDateTime::fromString(
                    QString::fromStdString(m.value("startsAt", "")), Qt::ISODate);
                // A meeting whose start cannot be parsed has no day to stand on and is left out.
                if (!start.isValid())
                    continue;
                // The long long factor makes the multiplication 64-bit, which is what addSecs
                // takes. A meeting without a length counts as 60 minutes, or 3600 seconds.
                const QDateTime end = start.addSecs(60LL * m.value("durationMinutes", 60));
                // The day is the local one while start and end are sent in UTC, and the two can
                // differ: 18:00 UTC on 4 March is 01:00 on 5 March at UTC+7, so the meeting is
                // listed under 5 March.
                all.push_back({{"id", "meet-" + m.value("slug", "")},
                               {"category", "meeting"},
                               {"title", m.value("title", "")},
                               {"subtitle", m.value("hostName", "")},
                               {"date", day(start.toLocalTime().date())},
                               {"start", start.toUTC().toString(Qt::ISODate).toStdString()},
                               {"end", end.toUTC().toString(Qt::ISODate).toStdString()},
                               {"allDay", false},
                               {"route", "/meet"}});
            }
    }
    if (world && world->leave) {
        // value() returns a copy, so the loop may safely run over it after the temporary object
        // from leave() is gone.
        for (const Json &r : world->leave().value("requests", Json::array())) {
            const std::string status = r.value("status", "");
            // Requests still waiting for a decision pass this test and are marked tentative below,
            // since that flag is set for any status but "approved".
            if (status == "rejected" || status == "cancelled")
                continue;
            // Only an absence is leave: working from home, overtime, a trip for work or a letter
            // asked of HR keeps the person at work.
            const std::string kind = r.value("kind", "cuti");
            // "Izin" is also the fallback for kinds that are no absence, but the next test drops
            // those before the label is used.
            const char *label = kind == "cuti" ? "Cuti" : kind == "sakit" ? "Sakit" : "Izin";
            if (kind != "cuti" && kind != "sakit" && kind != "izin")
                continue;
            // Ownership decides category, title and route together: one's own entry shows the
            // reason, a colleague's shows the name instead.
            const bool mine = r.value("mine", false);
            all.push_back(
                {{"category", mine ? "cuti" : "cuti_tim"},
                 {"title", mine ? std::string(label) + ": " + r.value("reason", "")
                                : std::string(label) + " " + r.value("employee_name", "")},
                 {"subtitle", r.value("department", "")},
                 {"date", r.value("start_date", "")},
                 {"endDate", r.value("end_date", "")},
                 {"tentative", status != "approved"},
                 // One's own leave opens one's own requests; a colleague's, the team's calendar.
                 {"route", mine ? "/office/leave" : "/office/requests?tab=calendar"}});
        }
    }
    Json events = Json::array();
    for (const Json &e : all) {
        const QDate start = dayOf(e.value("date", Json()));
        QDate end = dayOf(e.value("endDate", Json()));
        // A missing, unreadable or reversed end makes the event a single day, so the overlap test
        // always has an end that is not before the start.
        if (!end.isValid() || end < start)
            end = start;
        // Keeps events that overlap the range, with both ends included, and not just those
        // starting in it. Leave from 3 to 7 March is kept for a range of 5 to 10 March, because 3
        // is not after 10 and 7 is not before 5. An event with an invalid start is dropped.
        if (start.isValid() && start <= to && end >= from)
            events.push_back(e);
    }
    return events;
}

// Whether no one works on the day: a public holiday, a collective leave day or the company's own
// day off among the calendar's events.
bool isDayOff(const CalendarWorld &calendar, const QDate &date)
{
    // Asks for a range of one day, so holidays spanning several days match too. The null world
    // leaves out meetings and leave, whose categories never make a day off.
    for (const Json &e : eventsBetween(calendar, nullptr, date, date)) {
        const std::string category = e.value("category", "");
        if (category == "libur" || category == "cuti_bersama" || category == "libur_perusahaan")
            return true;
    }
    return false;
}

// The data file's company events are written days from today, so a run on some dates would put
// one on a holiday: each such event moves to the next working day.
void moveEventsOffHolidays(CalendarWorld &calendar)
{
    Json &events = calendar.data["events"];
    // Indexing above creates the key as null when the file has no events, and there is then
    // nothing to move.
    if (!events.is_array())
        return;
    for (Json &e : events) {
        // Other categories stay on their dates; the holidays themselves are in this group and must
        // not shift.
        if (e.value("category", "") != "acara")
            continue;
        const QDate start = dayOf(e.value("date", Json()));
        if (!start.isValid())
            continue;
        QDate moved = start;
        // Each step tests the calendar again, so consecutive days off are passed one by one: with
        // 25 and 26 December both off, an event on the 25th lands on the 27th. The guard ends the
        // search after 30 steps, so data marking every day as off cannot loop forever.
        for (int guard = 0; guard < 30 && isDayOff(calendar, moved); ++guard)
            moved = moved.addDays(1);
        if (moved == start)
            continue;
        // Changing values inside an event is fine while looping, as the array keeps its size and
        // isDayOff works on copies.
        e["date"] = day(moved);
        // The end shifts by as many days as the start, which keeps the length: an event on 25 to
        // 26 December that moves to the 27th ends on the 28th.
        if (const QDate end = dayOf(e.value("endDate", Json())); end.isValid())
            e["endDate"] = day(end.addDays(start.daysTo(moved)));
    }
}

// Birthdays and work anniversaries are the celebrations the people hub and Home show: today's
// and the coming ones, as days of the calendar.
void addCelebrations(CalendarWorld &calendar, const Json &celebrations)
{
    Json &events = calendar.data["events"];
    // Replaces a missing or malformed list before the lambda below takes its reference, so
    // push_back has an array to work on.
    if (!events.is_array())
        events = Json::array();
    // Entries without a name or date are skipped. Any kind other than "birthday" is written as a
    // work anniversary, with the years served in its title.
    const auto add = [&events](const std::string &kind, const Json &c, const std::string &date) {
        const std::string name = c.value("person", Json::object()).value("name", "");
        if (name.empty() || date.empty())
            return;
        if (kind == "birthday")
            events.push_back(
                {{"category", "ulang_tahun"}, {"title", "Ulang tahun " + name}, {"date", date}});
        else
            events.push_back({{"category", "ulang_tahun_kerja"},
                              {"title", std::to_string(c.value("years", 0)) + " tahun " + name +
                                            " di perusahaan"},
                              {"date", date}});
    };
    // Today's celebrations are given the current demo day here, whereas the upcoming ones bring
    // their own kind and date.
    const Json today = celebrations.value("today", Json::object());
    for (const Json &c : today.value("birthdays", Json::array()))
        add("birthday", c, demoDay(0));
    for (const Json &c : today.value("anniversaries", Json::array()))
        add("anniversary", c, demoDay(0));
    for (const Json &c : celebrations.value("upcoming", Json::array()))
        add(c.value("kind", ""), c, c.value("date", ""));
}

// Takes the third path segment, percent-decoded: "/calendar/feeds/feed_demo_2" gives
// "feed_demo_2". A shorter path gives an empty string.
std::string idOf(const QString &path)
{
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return parts.size() >= 3 ? QUrl::fromPercentEncoding(parts[2].toUtf8()).toStdString()
                             : std::string();
}

} // namespace

// The steps before the handlers depend on their order: the data must be loaded before anything is
// added, and the holidays must be known before events are moved off them. The backend's handlers
// keep the calendar alive but hold the world weakly, so they do not extend its life.
void installDemoCalendar(test::FakeBackend &backend, const QString &dataDir,
                         const std::shared_ptr<DemoWorld> &world)
{
    auto calendar = std::make_shared<CalendarWorld>();
    calendar->data = readJsonFile(QDir(dataDir).filePath(u"calendar.json"_s));
    calendar->feeds = calendar->data.value("feeds", Json::array());
    addCelebrations(*calendar, readJsonFile(QDir(dataDir).filePath(u"engage.json"_s))
                                   .value("celebrations", Json::object()));
    // The administered list holds the fixed national holidays of this year and the next, so that
    // the year on screen has its own holidays whatever today's date (on 31 December the file's
    // holidays, a few days ahead, all fall in the next year).
    Json &administered = calendar->data["admin"]["holidays"];
    // The reference above creates "admin" and "holidays" when the file lacks them, and this turns
    // the resulting null into an array. Entries already in the file are kept and the fixed ones
    // are appended.
    if (!administered.is_array())
        administered = Json::array();
    for (const int year : {demoToday().year(), demoToday().year() + 1})
        for (const Json &h : calendar->data.value("fixedHolidays", Json::array())) {
            const QDate date(year, h.value("month", 1), h.value("day", 1));
            // The id is built from the date, so 17 August 2030 becomes "adm_20300817". The source
            // "skb" is what makes eventsBetween pass over these copies.
            administered.push_back({{"id", "adm_" + date.toString(u"yyyyMMdd"_s).toStdString()},
                                    {"name", h.value("title", "")},
                                    {"type", "libur_nasional"},
                                    {"status", ""},
                                    {"source", "skb"},
                                    {"date", day(date)},
                                    {"tentative", false}});
        }
    // Runs once, at installation. A holiday added later through the administration does not move
    // events that are already placed.
    moveEventsOffHolidays(*calendar);
    // Lets other parts of the demo ask about days off. The weak pointer keeps the world from
    // owning the calendar, and once the calendar is gone every day counts as a working day.
    if (world)
        world->dayOff = [weak = std::weak_ptr<CalendarWorld>(calendar)](const QDate &date) {
            const auto held = weak.lock();
            return held && isDayOff(*held, date);
        };
    std::weak_ptr<DemoWorld> weak = world;

    backend.on("GET", u"/calendar/events"_s,
               [calendar, weak](const test::RecordedRequest &request, test::Responder r) {
                   const QDate from =
                       QDate::fromString(request.query.queryItemValue(u"from"_s), Qt::ISODate);
                   const QDate to =
                       QDate::fromString(request.query.queryItemValue(u"to"_s), Qt::ISODate);
                   // Rejects missing or unparseable dates, a reversed range and spans over 400
                   // days, which also bounds the loop over years in eventsBetween. A span of
                   // exactly 400 is still accepted.
                   if (!from.isValid() || !to.isValid() || to < from || from.daysTo(to) > 400)
                       return r.json(400, {{"error", "Rentang tanggal tidak valid"}});
                   // The local shared pointer holds the world for the length of the call. If the
                   // world is already gone, get() is null and the answer has just the calendar's
                   // own events.
                   const auto shared = weak.lock();
                   r.json(200, {{"events", eventsBetween(*calendar, shared.get(), from, to)},
                                {"categories", calendar->data.value("categories", Json::array())},
                                {"unavailable", Json::array()}});
               });
    // The holidays ahead as the home screen's line reads them: name, type, day and days to go.
    backend.on("GET", u"/calendar/summary"_s, [calendar](const auto &, test::Responder r) {
        Json upcoming = Json::array();
        const QDate today = demoToday();
        // Covers today through the 90th day ahead, both included; a holiday today is reported with
        // inDays 0. Meetings and leave are not needed, hence the null world.
        for (const Json &e : eventsBetween(*calendar, nullptr, today, today.addDays(90))) {
            const std::string category = e.value("category", "");
            // Company days off are left out here, although isDayOff counts them.
            if (category != "libur" && category != "cuti_bersama")
                continue;
            const QDate day = QDate::fromString(
                QString::fromStdString(e.value("date", "")).left(10), Qt::ISODate);
            if (!day.isValid())
                continue;
            upcoming.push_back({{"name", e.value("title", "")},
                                {"type", category == "libur" ? "libur_nasional" : category},
                                {"date", day.toString(Qt::ISODate).toStdString()},
                                {"tentative", false},
                                {"inDays", today.daysTo(day)}});
        }
        // ISO dates sort correctly as plain text. Sorting is needed because events arrive grouped
        // by source, and the first entry is taken as the next holiday.
        std::stable_sort(upcoming.begin(), upcoming.end(), [](const Json &a, const Json &b) {
            return a.value("date", "") < b.value("date", "");
        });
        // With no holiday ahead, nextHoliday is null and the list is empty.
        r.json(200, {{"nextHoliday", upcoming.empty() ? Json() : upcoming[0]},
                     {"upcomingHolidays", upcoming}});
    });
    backend.on("GET", u"/calendar/feeds"_s, [calendar](const auto &, test::Responder r) {
        r.json(200, {{"feeds", calendar->feeds},
                     {"categories", calendar->data.value("categories", Json::array())}});
    });
    backend.on("POST", u"/calendar/feeds"_s,
               [calendar](const test::RecordedRequest &request, test::Responder r) {
                   Json body;
                   try {
                       body = request.json();
                   } catch (const std::exception &) {
                   }
                   const Json categories = body.value("categories", Json::array());
                   if (!categories.is_array() || categories.empty())
                       return r.json(422, {{"error", "Pilih minimal satu kategori"}});
                   // The counter is raised first and one is added on top, so the first feed
                   // created gets "feed_demo_2" if no holiday has used the counter yet.
                   const std::string id = "feed_demo_" + std::to_string(++calendar->counter + 1);
                   const std::string url = "https://calendar.veltoduz.internal/feed/" + id + ".ics";
                   Json feed{{"id", id},
                             {"categories", categories},
                             {"url", url},
                             {"webcal", "webcal://calendar.veltoduz.internal/feed/" + id + ".ics"},
                             {"google", "https://calendar.google.com/calendar/r?cid=" + url},
                             {"createdAt", demoNow()}};
                   calendar->feeds.push_back(feed);
                   r.json(200, {{"feed", feed}});
               });
    backend.onPrefix("DELETE", u"/calendar/feeds/"_s,
                     [calendar](const test::RecordedRequest &request, test::Responder r) {
                         const std::string id = idOf(request.path);
                         Json kept = Json::array();
                         for (const Json &f : calendar->feeds)
                             if (f.value("id", "") != id)
                                 kept.push_back(f);
                         // Equal sizes mean that no feed had the id, so the stored list is left
                         // untouched and the answer is 404.
                         if (kept.size() == calendar->feeds.size())
                             return r.json(404, {{"error", "Tautan tidak ditemukan"}});
                         calendar->feeds = kept;
                         r.json(200, {{"ok", true}});
                     });
    backend.on("GET", u"/calendar/google/status"_s,
               [calendar](const auto &, test::Responder r) { r.json(200, calendar->google); });
    backend.on("POST", u"/calendar/google/connect"_s,
               [calendar](const test::RecordedRequest &request, test::Responder r) {
                   bool readGoogle = false;
                   try {
                       // A body that cannot be read leaves the flag false, and the connection is
                       // still made.
                       readGoogle = request.json().value("readGoogle", false);
                   } catch (const std::exception &) {
                   }
                   // The demo has no Google: the link counts as made once it is asked for.
                   calendar->google = {{"connected", true},
                                       {"readGoogle", readGoogle},
                                       {"email", "dewi.contoh@gmail.com"},
                                       {"lastPushAt", demoNow()}};
                   r.json(200, {{"url", "https://accounts.google.com/o/oauth2/v2/auth"}});
               });
    backend.on("POST", u"/calendar/google/disconnect"_s,
               [calendar](const auto &, test::Responder r) {
                   // Replacing the whole object also drops the email and the last push time that
                   // connecting had set.
                   calendar->google = {{"connected", false}, {"readGoogle", false}};
                   r.json(200, {{"ok", true}});
               });
    // The administration is HR's: the demo user's features decide, as the server's rights do.
    const Json features = readJsonFile(QDir(dataDir).filePath(u"me_features.json"_s));
    // Worked out once at installation and copied into the handlers, so a later change of features
    // has no effect on them. Either of the two features is enough.
    bool hr = false;
    for (const Json &key : features.value("features", Json::array()))
        hr = hr || key == "personal_data_hr" || key == "people_manage";
    backend.on("GET", u"/calendar/admin/holidays"_s,
               [calendar, hr](const test::RecordedRequest &request, test::Responder r) {
                   if (!hr)
                       return r.json(403, {{"error", "Hanya HR yang dapat mengelola hari libur"}});
                   const int year = request.query.queryItemValue(u"year"_s).toInt();
                   const Json &admin = calendar->data["admin"];
                   Json holidays = Json::array();
                   // Hidden entries are listed as well, unlike in the calendar, so they can be
                   // shown again from the administration.
                   for (const Json &h : admin.value("holidays", Json::array()))
                       if (dayOf(h.value("date", Json())).year() == year)
                           holidays.push_back(h);
                   std::stable_sort(holidays.begin(), holidays.end(),
                                    [](const Json &a, const Json &b) {
                                        return a.value("date", "") < b.value("date", "");
                                    });
                   Json reviews = Json::array();
                   for (const Json &review : admin.value("reviews", Json::array()))
                       if (dayOf(review["proposal"].value("date", Json())).year() == year)
                           reviews.push_back(review);
                   r.json(200, {{"holidays", holidays},
                                {"reviews", reviews},
                                {"lastSync", admin.value("lastSync", Json())}});
               });
    backend.on("POST", u"/calendar/admin/holidays"_s,
               [calendar, hr](const test::RecordedRequest &request, test::Responder r) {
                   if (!hr)
                       return r.json(403, {{"error", "Hanya HR yang dapat mengelola hari libur"}});
                   const Json body = request.json();
                   const std::string name = body.value("name", "");
                   // Checked before the counter is raised, so a refused request uses up no number
                   // and changes nothing.
                   if (name.empty() || !dayOf(body.value("date", Json())).isValid())
                       return r.json(422, {{"error", "Nama dan tanggal wajib diisi"}});
                   // The source "admin" is what lets eventsBetween show the entry. A type left out
                   // becomes "perusahaan", the company's own day off.
                   Json holiday{{"id", "adm_new_" + std::to_string(++calendar->counter)},
                                {"name", name},
                                {"type", body.value("type", "perusahaan")},
                                {"status", ""},
                                {"source", "admin"},
                                {"date", body.value("date", "")},
                                {"tentative", false},
                                {"hidden", false},
                                {"override", false}};
                   calendar->data["admin"]["holidays"].push_back(holiday);
                   r.json(200, {{"holiday", holiday}});
               });
    // One handler serves both methods, since finding the holiday by its id is the same work;
    // request.method then decides between removing and editing.
    for (const QByteArray &method : {QByteArray("PATCH"), QByteArray("DELETE")}) {
        backend.onPrefix(
            method, u"/calendar/admin/holidays/"_s,
            [calendar, hr](const test::RecordedRequest &request, test::Responder r) {
                if (!hr)
                    return r.json(403, {{"error", "Hanya HR yang dapat mengelola hari libur"}});
                const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
                // Exactly four segments are expected, "calendar", "admin", "holidays" and the id,
                // so longer paths under the prefix are refused.
                if (parts.size() != 4)
                    return r.json(404, {{"error", "Tidak ditemukan"}});
                const std::string id = QUrl::fromPercentEncoding(parts[3].toUtf8()).toStdString();
                Json &holidays = calendar->data["admin"]["holidays"];
                for (auto it = holidays.begin(); it != holidays.end(); ++it) {
                    if (it->value("id", "") != id)
                        continue;
                    if (request.method == "DELETE") {
                        // Erasing invalidates the iterator, so the handler must return here and
                        // not go on with the loop.
                        holidays.erase(it);
                        return r.json(200, {{"ok", true}});
                    }
                    const Json body = request.json();
                    // Keys absent from the body keep their values, and keys outside this list are
                    // ignored, so a request cannot change the id or the source.
                    for (const char *key : {"name", "date", "type", "hidden"})
                        if (body.contains(key))
                            (*it)[key] = body[key];
                    (*it)["override"] = true;
                    return r.json(200, {{"holiday", *it}});
                }
                r.json(404, {{"error", "Hari libur tidak ditemukan"}});
            });
    }
    backend.onPrefix(
        "POST", u"/calendar/admin/holidays/reviews/"_s,
        [calendar](const test::RecordedRequest &request, test::Responder r) {
            const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
            // The six segments are "calendar", "admin", "holidays", "reviews", the id and the
            // decision.
            if (parts.size() != 6)
                return r.json(404, {{"error", "Tidak ditemukan"}});
            const std::string id = QUrl::fromPercentEncoding(parts[4].toUtf8()).toStdString();
            Json &admin = calendar->data["admin"];
            Json &reviews = admin["reviews"];
            Json kept = Json::array();
            Json decided;
            // Splits the list in one pass: the matching review goes to decided and the rest to
            // kept. The cast to void gives both branches the same type, because push_back returns
            // nothing.
            for (const Json &review : reviews)
                (review.value("id", "") != id ? kept.push_back(review) : void(decided = review));
            // Still null means that no review matched, and the handler leaves before the stored
            // list is replaced.
            if (decided.is_null())
                return r.json(404, {{"error", "Usulan tidak ditemukan"}});
            reviews = kept;
            // Applying an addition or a move changes the year's list.
            const Json proposal = decided.value("proposal", Json::object());
            // The review has already left the list by now. Any last segment other than "apply"
            // therefore just discards the proposal, with the holidays unchanged.
            if (parts[5] == u"apply"_s && decided.value("kind", "") == "add") {
                admin["holidays"].push_back(
                    {{"id", "adm_new_" + std::to_string(++calendar->counter)},
                     {"name", proposal.value("name", "")},
                     {"type", proposal.value("type", "libur_nasional")},
                     {"status", ""},
                     {"source", "skb"},
                     {"date", proposal.value("date", "")}});
            } else if (parts[5] == u"apply"_s && decided.value("kind", "") == "move") {
                for (Json &h : admin["holidays"])
                    if (h.value("name", "") == proposal.value("name", ""))
                        h["date"] = proposal.value("date", "");
            }
            r.json(200, {{"ok", true}});
        });
}

} // namespace velto::demo
