/*
 * Plays the activity tracker's server out of one in-memory ActivityWorld that the handlers share
 * and change. installDemoActivity fills it from the data file and registers the routes in three
 * groups: the list with its upload, a single activity, and the rest. The made-up activities appear
 * when a handler first calls seed, which the routes that read activities do before anything else.
 * An uploaded draft passes invalidDraft, the consent check and fromDraft and then joins the same
 * list, from which the overview and the leaderboard are worked out afresh for each request.
 */
#include "tools/demo_backend/demo_activity.h"

#include "features/mobility/mobility_logic.h"
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDateTime>
#include <QDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// The number of rows in one answer of the activity list. The cursor counts rows, not pages, so it
// moves on by this much.
constexpr int kPageSize = 10;

// The state behind all the routes here, held by the handlers through one shared pointer.
// byClientId maps a draft's clientId to the id it was stored under, comments is keyed by activity
// id, and routes and settings are copied out of data by seed.
struct ActivityWorld
{
    std::string meName; // the signed-in user, owner of her activities and writer of her comments
    Json data;          // the data file: notice, challenges, boards, settings, routes
    Json activities = Json::array(); // newest first
    std::map<std::string, std::string> byClientId;
    std::map<std::string, Json> comments;
    Json routes = Json::array();
    Json zones = Json::array();
    Json settings;
    bool consent = false;
    bool seeded = false;
    int counter = 0;
};

// One counter serves all prefixes, so numbers are not repeated across kinds: "act-new-1" may be
// followed by "c-2". The seeded activities have plain "act-" ids and cannot clash with uploaded
// ones.
std::string next(ActivityWorld &w, const char *prefix)
{
    return prefix + std::to_string(++w.counter);
}

// The path segment after prefix, decoded ("" when absent).
std::string segment(const QString &path, int index)
{
    // In "/activity/activities/act-100/comments" index 2 is "act-100" and index 3 "comments". The
    // path is split before it is decoded, so an encoded slash stays inside its segment.
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return index < parts.size() ? QUrl::fromPercentEncoding(parts.at(index).toUtf8()).toStdString()
                                : std::string();
}

// A loop of n points around a start, as the route of a made-up activity.
Json loopRoute(double lat, double lng, double radiusM, int n)
{
    Json segment = Json::array();
    // Runs to n inclusive, so the last point falls on the first and the loop closes: n = 24 gives
    // 25 points.
    for (int i = 0; i <= n; ++i) {
        const double a = 2 * M_PI * i / n;
        // Points are stored as longitude, then latitude, and the GPX export relies on that order.
        // The divisors turn metres into degrees near the equator: a radius of 1,110 m is 0.01
        // degree of latitude.
        segment.push_back(
            {lng + radiusM * std::cos(a) / 110000.0, lat + radiusM * std::sin(a) / 111000.0});
    }
    // A route is a list of segments and each segment a list of points, so even a single loop is
    // wrapped once more.
    return Json::array({segment});
}

// The figures the server derives from a record's distance and time.
void derive(Json &a)
{
    const double distance = a.value("distanceM", 0.0);
    const double moving = a.value("movingS", 0.0);
    // Both must be above zero, since each is divided by. For 5,200 m in 1,793 s the speed is 2.9
    // m/s and the pace round(1793 / 5.2) = 345 s per kilometre. Otherwise both figures stay as
    // they were.
    if (distance > 0 && moving > 0) {
        a["avgSpeed"] = distance / moving;
        a["paceSPerKm"] = std::round(moving / (distance / 1000));
    }
    // Keeps counts that are there and starts missing ones at 0, so a record that has passed
    // through here has both members.
    a["kudos"] = a.value("kudos", 0);
    a["comments"] = a.value("comments", 0);
}

// The kilometre splits, the elevation profile and (on the owner's activities) the heart rate
// that the server works out of a recorded activity; variant makes activities differ.
void addSplitsAndCharts(Json &a, int variant, bool withHeart)
{
    const double distance = a.value("distanceM", 0.0);
    const double moving = a.value("movingS", 0.0);
    // Too short or without a time: the record is left without splits and charts, and the division
    // for the pace below cannot meet a zero.
    if (distance < 200 || moving <= 0)
        return;
    const double pace = moving / (distance / 1000);
    Json splits = Json::array();
    double covered = 0;
    // The last split is what remains: 5,200 m gives five splits of 1,000 m and one of 200 m. The
    // list ends at 60 splits, however long the distance.
    for (int km = 1; covered < distance && km <= 60; ++km) {
        const double length = std::min(1000.0, distance - covered);
        // Lets the pace swing by up to 4 percent either way from split to split. The splits' times
        // therefore need not add up exactly to movingS.
        const double swing = 1 + 0.04 * std::sin(km + variant);
        const double secs = std::round(pace * swing * length / 1000);
        Json split = {{"km", km},
                      {"distanceM", std::round(length)},
                      {"movingS", secs},
                      {"paceSPerKm", std::round(pace * swing)},
                      {"elevDeltaM", std::round(6 * std::sin(0.9 * km + variant) * 10) / 10}};
        // The remainder is taken before the doubling, so the values are even numbers from 138 to
        // 154.
        if (withHeart)
            split["avgHr"] = 138 + (km + variant) % 9 * 2;
        splits.push_back(split);
        covered += length;
    }
    a["splits"] = splits;
    Json profile = Json::array();
    Json heart = Json::array();
    // Twenty-one samples from 0 to the full length. The profile pairs metres with a height between
    // 9 and 27, the heart series pairs seconds of moving time with a rate from 120 to 154.
    for (int i = 0; i <= 20; ++i) {
        profile.push_back({std::round(distance * i / 20),
                           std::round((18 + 9 * std::sin(i / 3.0 + variant)) * 10) / 10});
        if (withHeart)
            heart.push_back({std::round(moving * i / 20), 120 + (i * 7 + variant) % 35});
    }
    a["elevProfile"] = profile;
    if (withHeart) {
        a["hrSeries"] = heart;
        a["avgHr"] = 142 + variant % 6;
        a["maxHr"] = 168 + variant % 9;
    }
}

// Makes the activities of the last 28 days once, at the first request that needs them. The dates
// count back from the clock's time at that moment, and later calls return at once, so changes made
// in between are kept.
void seed(ActivityWorld &w, const DemoWorld &world)
{
    if (w.seeded)
        return;
    w.seeded = true;
    // The list that the cast function gives comes first, the plain people list stands in when no
    // such function is set.
    const Json people = world.cast ? world.cast() : world.people;
    const char *sports[] = {"run", "ride", "walk", "run", "hike", "ride", "walk"};
    const QDateTime now = core::Clock::instance().now();
    // Which of the days are the user's own, how far she goes and where: the data file's "mine"
    // ({every, offset, scale, lat, lng}), every fourth day from today around Monas when it has
    // none.
    const Json own = w.data.value("mine", Json::object());
    // At least 1, because i is taken modulo this number below.
    const int every = std::max(1, own.value("every", 4));
    const int offset = own.value("offset", 0);
    const double scale = own.value("scale", 1.0);
    const double ownLat = own.value("lat", -6.1754), ownLng = own.value("lng", 106.8272);
    const size_t cast = people.is_array() ? people.size() : 0;
    for (int i = 0; i < 28; ++i) {
        // With every 4 and offset 0 the user's days are 0, 4, 8 and so on to 24, seven of the 28.
        // An offset outside 0 to every - 1 would match no day and leave her without activities.
        const bool mine = i % every == offset;
        // A colleague's, the user never one of them.
        size_t at = 1 + i % std::max<size_t>(1, cast - 1);
        // When the pick is the user herself, the next person is taken, going round and leaving out
        // index 0: with five people, 3 becomes 1 + 3 % 4 = 4, and 4 becomes 1 + 4 % 4 = 1.
        if (at < cast && people.at(at).value("name", "") == w.meName)
            at = 1 + (at % std::max<size_t>(1, cast - 1));
        // With fewer than two people at is never below cast. The person is then an empty object,
        // and the owner's name below falls back to "Rekan VELTO".
        const Json person = at < cast ? people.at(at) : Json::object();
        const std::string sport = sports[i % 7];
        // Grows with i so that no two runs or rides are equally long: the run of day 0 is 5,200 m,
        // the ride of day 1 is 18,700 m. The scale applies to the user's own activities alone.
        const double distance = (mine ? scale : 1.0) * (sport == "ride"   ? 18000 + 700 * i
                                                        : sport == "walk" ? 3200 + 90 * i
                                                                          : 5200 + 150 * i);
        // The time follows from a fixed speed for the sport in metres per second, 6.5 for a ride,
        // 1.3 for a walk and 2.9 for the others: 5,200 m of running take about 1,793 s.
        const double moving = sport == "ride"   ? distance / 6.5
                              : sport == "walk" ? distance / 1.3
                                                : distance / 2.9;
        // An hour or a few before this time of day, i days ago, but on that day: just after
        // midnight today's stays today's, as the week and the month count it.
        const QDateTime day = now.addDays(-i);
        // At 00:30 with i = 0 the first value is 23:30 of the day before, so the later one,
        // today's midnight, is taken.
        const QDateTime start =
            std::max(day.addSecs(-3600LL * (1 + i % 5)),
                     QDateTime(day.toLocalTime().date(), QTime(0, 0), Qt::LocalTime));
        // The ids run from act-100 for today to act-127, newest first, as the list expects. Of the
        // user's own, every second one is private: with every 4 these are days 4, 12 and 20. The
        // pointCount of 25 has to agree with the 24 steps given to loopRoute.
        Json a = {{"id", "act-" + std::to_string(100 + i)},
                  {"mine", mine},
                  {"owner", {{"name", mine ? w.meName : person.value("name", "Rekan VELTO")}}},
                  {"sport", sport},
                  {"title", ""},
                  {"description", ""},
                  {"startedAt", start.toUTC().toString(Qt::ISODate).toStdString()},
                  {"distanceM", std::round(distance)},
                  {"movingS", std::round(moving)},
                  {"elapsedS", std::round(moving * 1.08)},
                  {"elevGain", 12 + i % 9 * 7},
                  {"calories", std::round(distance / 1000 * (sport == "ride" ? 28 : 62))},
                  {"route", loopRoute((mine ? ownLat : -6.1754) + 0.002 * (i % 6),
                                      (mine ? ownLng : 106.8272) + 0.002 * (i % 4),
                                      distance / (2 * M_PI) / (sport == "ride" ? 6 : 1.5), 24)},
                  {"kudos", i % 6},
                  {"kudoed", false},
                  {"visibility", mine && (i / every) % 2 == 1 ? "me" : "colleagues"},
                  {"source", i % 5 == 0 ? "import" : "gps"},
                  {"device", "Ponsel"},
                  {"pointCount", 25}};
        derive(a);
        // Heart rate is added to the user's own activities only; i shifts the curves so that
        // neighbouring days look different.
        addSplitsAndCharts(a, i, mine);
        w.activities.push_back(a);
    }
    w.routes = w.data.value("routes", Json::array());
    // Each saved route carries the line its tile draws, where its owner goes, and its sport's
    // name.
    const std::map<std::string, std::string> labels = {{"run", "Lari"},    {"walk", "Jalan kaki"},
                                                       {"hike", "Hiking"}, {"ride", "Bersepeda"},
                                                       {"swim", "Renang"}, {"workout", "Latihan"}};
    for (size_t i = 0; i < w.routes.size(); ++i) {
        Json &route = w.routes[i];
        const auto label = labels.find(route.value("sport", ""));
        // A sport without an entry in labels, or a route without a sport, is called "Olahraga
        // lain".
        route["sportLabel"] = label == labels.end() ? "Olahraga lain" : label->second;
        // A preview from the data file is kept. A made one is the first segment of the loop,
        // because the tile takes a plain line of points and not a list of segments.
        if (!route.contains("preview"))
            route["preview"] = loopRoute(ownLat + 0.003 * static_cast<double>(i), ownLng,
                                         route.value("distanceM", 3000.0) / (2 * M_PI), 24)[0];
    }
    w.settings = w.data.value("settings", Json::object());
}

// Searches the list from the front and gives null when the id is unknown. The pointer leads into
// the array itself, so changes through it are stored, but inserting or erasing an activity makes
// it invalid.
Json *findActivity(ActivityWorld &w, const std::string &id)
{
    for (Json &a : w.activities)
        if (a.value("id", "") == id)
            return &a;
    return nullptr;
}

// The activity the server keeps of an uploaded draft: its figures measured from its points.
Json fromDraft(ActivityWorld &w, const Json &draft)
{
    Json a = {{"id", next(w, "act-new-")}, {"mine", true}, {"owner", {{"name", w.meName}}}};
    // Only members the draft has are copied, so an absent one stays absent instead of turning into
    // null or 0. Members outside this list are dropped, the client's own id among them.
    for (const char *key :
         {"sport", "title", "description", "startedAt", "endedAt", "movingS", "elapsedS",
          "distanceM", "calories", "steps", "avgHr", "maxHr", "source", "sourceApp", "device"})
        if (draft.contains(key))
            a[key] = draft[key];
    a["visibility"] = draft.value("visibility", "colleagues");
    const Json points = draft.value("points", Json::array());
    Json segment = Json::array();
    double distance = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Json &p = points[i];
        segment.push_back({p.value("lng", 0.0), p.value("lat", 0.0)});
        // Adds up the distance from each point to the one before it, so the first point adds
        // nothing and a draft with one point measures 0.
        if (i > 0)
            distance += mobility::haversine(points[i - 1].value("lat", 0.0),
                                            points[i - 1].value("lng", 0.0), p.value("lat", 0.0),
                                            p.value("lng", 0.0));
    }
    if (!points.empty()) {
        a["route"] = Json::array({segment});
        a["pointCount"] = points.size();
        // A distance sent with the draft wins over the measured one; the measured one fills in
        // only when the draft has none.
        if (!draft.contains("distanceM"))
            a["distanceM"] = std::round(distance);
    }
    a["kudoed"] = false;
    // Has to come after the distance is settled, since speed and pace are worked out from it.
    derive(a);
    if (!points.empty())
        addSplitsAndCharts(a, static_cast<int>(points.size()), true);
    return a;
}

// One walk over the user's own activities fills the sums of this week, month and year and the
// weekly chart. Nothing is cached, so an upload or a deletion shows at the next request.
Json overview(const ActivityWorld &w)
{
    const QDate today = demoToday();
    // dayOfWeek() is 1 for Monday, so this steps back to the week's Monday: on a Wednesday, day 3,
    // it adds 1 - 3 = -2 days.
    const QDate weekStart = today.addDays(1 - today.dayOfWeek());
    Json week = {{"distanceM", 0.0}, {"count", 0}, {"movingS", 0.0}, {"elevGain", 0.0}};
    double month = 0;
    double year = 0;
    int count = 0;
    Json weeks = Json::array();
    std::map<std::string, double> byWeek;
    for (const Json &a : w.activities) {
        if (!a.value("mine", false))
            continue;
        ++count;
        // The start is stored in UTC but counted on its local day: at UTC+7, an activity of 18:00
        // UTC belongs to the next date, and so perhaps to another week or month.
        const QDate day =
            QDateTime::fromString(QString::fromStdString(a.value("startedAt", "")), Qt::ISODate)
                .toLocalTime()
                .date();
        const double d = a.value("distanceM", 0.0);
        if (day >= weekStart) {
            week["distanceM"] = week["distanceM"].get<double>() + d;
            week["count"] = week["count"].get<int>() + 1;
            week["movingS"] = week["movingS"].get<double>() + a.value("movingS", 0.0);
            week["elevGain"] = week["elevGain"].get<double>() + a.value("elevGain", 0.0);
        }
        if (day.month() == today.month() && day.year() == today.year())
            month += d;
        if (day.year() == today.year())
            year += d;
        // Sums are kept under the ISO date of each week's Monday, the same key that the chart's
        // loop below builds.
        byWeek[day.addDays(1 - day.dayOfWeek()).toString(Qt::ISODate).toStdString()] += d;
    }
    // The twelve weeks the chart's heading names, this one last.
    for (int i = 11; i >= 0; --i) {
        const std::string start = weekStart.addDays(-7 * i).toString(Qt::ISODate).toStdString();
        // Looking up a week without activities creates its entry with 0.0, so the chart gets
        // twelve bars even when some are empty. i = 11 is the Monday 77 days before this week's.
        weeks.push_back({{"start", start}, {"distanceM", byWeek[start]}});
    }
    return {{"consent", w.consent},
            {"week", week},
            {"month", {{"distanceM", month}}},
            {"year", {{"distanceM", year}}},
            {"allTime", {{"count", count}}},
            {"streakWeeks", 3},
            {"weeks", weeks}};
}

// The reason a draft cannot be stored, or "".
std::string invalidDraft(const Json &draft)
{
    // The object test comes first because value() throws on any other kind of JSON. A draft that
    // failed to parse arrives here as null and is refused by the same test.
    if (!draft.is_object() || !draft.value("clientId", Json()).is_string())
        return "Aktivitas tidak valid: clientId wajib diisi.";
    const QDateTime start =
        QDateTime::fromString(QString::fromStdString(draft.value("startedAt", "")), Qt::ISODate);
    if (!start.isValid())
        return "Aktivitas tidak valid: waktu mulai wajib diisi.";
    // A start up to one day ahead of the clock is still accepted.
    if (start > core::Clock::instance().now().addDays(1))
        return "Waktu mulai aktivitas ada di masa depan.";
    return {};
}

void installActivities(test::FakeBackend &backend, const std::shared_ptr<ActivityWorld> &w,
                       const std::shared_ptr<DemoWorld> &world)
{
    backend.on("GET", u"/activity/overview"_s, [w, world](const auto &, test::Responder r) {
        seed(*w, *world);
        r.json(200, overview(*w));
    });
    backend.on("GET", u"/activity/activities"_s, [w, world](const auto &q, test::Responder r) {
        seed(*w, *world);
        // Any scope other than "feed", a missing one included, means the user's own list.
        const bool mine = q.query.queryItemValue(u"scope"_s) != u"feed"_s;
        // toInt() gives 0 for a missing or unreadable cursor, which is the first page.
        const int from = q.query.queryItemValue(u"cursor"_s).toInt();
        Json page = Json::array();
        int index = 0;
        int nextCursor = -1;
        // index counts the rows that pass the filter, not places in the whole list, and nextCursor
        // is the first such row that no longer fits. With 21 rows in the feed the pages hold 10,
        // 10 and 1, with cursors "10", "20" and then null.
        for (const Json &a : w->activities) {
            if (a.value("mine", false) != mine || (!mine && a.value("visibility", "") == "me"))
                continue;
            if (index >= from && page.size() < kPageSize)
                page.push_back(a);
            else if (index >= from && nextCursor < 0)
                nextCursor = index;
            ++index;
        }
        Json answer = {{"activities", page}};
        answer["nextCursor"] = nextCursor >= 0 ? Json(std::to_string(nextCursor)) : Json();
        r.json(200, answer);
    });
    backend.on("POST", u"/activity/activities"_s, [w, world](const auto &q, test::Responder r) {
        seed(*w, *world);
        // Stays null when the body cannot be parsed; invalidDraft then answers 422 for it.
        Json draft;
        try {
            draft = q.json();
        } catch (const std::exception &) {
        }
        if (const std::string why = invalidDraft(draft); !why.empty())
            return r.json(422, {{"message", why}});
        const bool located = !draft.value("points", Json::array()).empty();
        // Consent is asked for just when the draft has points. An activity typed in without a
        // route is stored either way.
        if (located && !w->consent)
            return r.json(428, {{"message", "Setujui pemberitahuan privasi lokasi sebelum "
                                            "mengunggah aktivitas dengan rute."}});
        // The entry in byClientId outlives a deleted activity. Sending that draft again then finds
        // the id but no activity, so it is stored anew and answered with 201 instead of 200.
        const std::string clientId = draft["clientId"].get<std::string>();
        // The same draft sent twice (a send and a flush) is stored once.
        if (const auto known = w->byClientId.find(clientId); known != w->byClientId.end())
            if (Json *a = findActivity(*w, known->second))
                return r.json(200, {{"activity", *a}});
        Json a = fromDraft(*w, draft);
        w->byClientId[clientId] = a["id"].get<std::string>();
        // Goes to the front, where the list shows it first, whatever its start time. Pointers from
        // findActivity are invalid after this.
        w->activities.insert(w->activities.begin(), a);
        r.json(201, {{"activity", a}});
    });
}

void installActivity(test::FakeBackend &backend, const std::shared_ptr<ActivityWorld> &w,
                     const std::shared_ptr<DemoWorld> &world)
{
    // One handler is registered for four methods and branches on the rest of the path. It captures
    // the method by value, since the loop variable is gone by the time a request arrives.
    for (const QByteArray method : {"GET", "PATCH", "DELETE", "POST"}) {
        backend.onPrefix(
            method, u"/activity/activities/"_s,
            [w, world, method](const auto &q, test::Responder r) {
                seed(*w, *world);
                const std::string id = segment(q.path, 2);
                const std::string sub = segment(q.path, 3);
                Json *a = findActivity(*w, id);
                // The branches below may use a freely from here on, because an unknown id has been
                // answered with 404.
                if (!a)
                    return r.json(404, {{"message", "Aktivitas tidak ditemukan."}});
                if (sub.empty() && method == "GET")
                    return r.json(200, {{"activity", *a}});
                if (sub.empty() && method == "PATCH") {
                    const Json changes = q.json();
                    // Just these four members can be edited, others in the body are ignored and
                    // those not sent keep their value. Distance and pace are not touched by a
                    // change of sport.
                    for (const char *key : {"title", "description", "visibility", "sport"})
                        if (changes.contains(key))
                            (*a)[key] = changes[key];
                    return r.json(200, {{"activity", *a}});
                }
                if (sub.empty() && method == "DELETE") {
                    // After this a points at a moved or destroyed element, so the branch returns
                    // without using it again.
                    w->activities.erase(
                        std::remove_if(w->activities.begin(), w->activities.end(),
                                       [&id](const Json &x) { return x.value("id", "") == id; }),
                        w->activities.end());
                    return r.json(200, {{"ok", true}});
                }
                if (sub == "recompute") {
                    derive(*a);
                    return r.json(200, {{"activity", *a}});
                }
                // The link is made from the id, so sharing a second time gives the same one.
                // Storing it on the activity lets later answers carry it until it is withdrawn.
                if (sub == "share" && method == "POST") {
                    (*a)["publicUrl"] = "https://aktivitas.veltoduz.invalid/a/" + id;
                    return r.json(200, {{"url", (*a)["publicUrl"]}, {"activity", *a}});
                }
                // Erasing a key that is not there does nothing, so withdrawing the link twice
                // gives the same answer.
                if (sub == "share" && method == "DELETE") {
                    a->erase("publicUrl");
                    return r.json(200, {{"activity", *a}});
                }
                if (sub == "gpx" && method == "GET") {
                    QByteArray gpx =
                        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"Velto "
                        "Duz\"><trk><name>" +
                        QByteArray::fromStdString(a->value("title", "Aktivitas")) +
                        "</name><trkseg>";
                    // Latitude is p[1] and longitude p[0], the reverse of the order GPX writes
                    // them in. Segments are joined into one track segment, with six decimals for
                    // each coordinate.
                    for (const Json &seg : a->value("route", Json::array()))
                        for (const Json &p : seg)
                            gpx += "<trkpt lat=\"" +
                                   QByteArray::number(p[1].get<double>(), 'f', 6) + "\" lon=\"" +
                                   QByteArray::number(p[0].get<double>(), 'f', 6) + "\"/>";
                    gpx += "</trkseg></trk></gpx>\n";
                    return r.bytes(200, gpx, "application/gpx+xml");
                }
                if (sub == "kudos") {
                    if (method == "GET")
                        return r.json(
                            200, {{"kudos", Json::array({{{"person", {{"name", "Rudi Hartono"}}},
                                                          {"at", demoNow()}}})}});
                    const bool give = method == "POST";
                    // The count moves only when the state really changes: a second POST leaves it
                    // as it is, and so does a DELETE without an earlier POST. The answer carries
                    // the count after that.
                    if (a->value("kudoed", false) != give) {
                        (*a)["kudoed"] = give;
                        (*a)["kudos"] = a->value("kudos", 0) + (give ? 1 : -1);
                    }
                    return r.json(200, {{"kudos", (*a)["kudos"]}, {"kudoed", give}});
                }
                if (sub == "comments") {
                    // The first look at an activity's comments creates a null entry, which is
                    // turned into a list here, so the branches below can append and erase without
                    // asking.
                    Json &list = w->comments[id];
                    if (!list.is_array())
                        list = Json::array();
                    if (method == "GET")
                        return r.json(200, {{"comments", list}});
                    if (method == "POST") {
                        const std::string body = q.json().value("body", "");
                        if (body.empty())
                            return r.json(422, {{"message", "Komentar tidak boleh kosong."}});
                        // The writer's own comment: named and deletable by them.
                        Json c = {{"id", next(*w, "c-")},
                                  {"person", {{"name", w->meName}}},
                                  {"body", body},
                                  {"canDelete", true},
                                  {"createdAt", demoNow()}};
                        // The activity's count is set from the list's size after adding and after
                        // deleting, so the two cannot drift apart.
                        list.push_back(c);
                        (*a)["comments"] = list.size();
                        return r.json(201, {{"comment", c}});
                    }
                    // What is left is deletion, with the comment's id as the fifth segment of the
                    // path. An unknown id removes nothing and is still answered with ok.
                    const std::string commentId = segment(q.path, 4);
                    list.erase(std::remove_if(list.begin(), list.end(),
                                              [&commentId](const Json &c) {
                                                  return c.value("id", "") == commentId;
                                              }),
                               list.end());
                    (*a)["comments"] = list.size();
                    return r.json(200, {{"ok", true}});
                }
                r.json(404, {{"message", "Tidak ditemukan."}});
            });
    }
}

void installExtras(test::FakeBackend &backend, const std::shared_ptr<ActivityWorld> &w,
                   const std::shared_ptr<DemoWorld> &world)
{
    backend.on("GET", u"/activity/routes"_s, [w, world](const auto &, test::Responder r) {
        seed(*w, *world);
        r.json(200, {{"routes", w->routes}});
    });
    backend.on("POST", u"/activity/routes"_s, [w, world](const auto &q, test::Responder r) {
        seed(*w, *world);
        const Json body = q.json();
        Json route = {{"id", next(*w, "rt-")},
                      {"name", body.value("name", "Rute")},
                      {"sport", body.value("sport", "run")},
                      {"distanceM", 0}};
        // Saving a route from an activity takes its sport, distance and line, and the activity's
        // sport replaces the one in the body. With an unknown or missing activityId the route
        // keeps distance 0 and has no geometry.
        if (const Json *a = findActivity(*w, body.value("activityId", ""))) {
            route["sport"] = a->value("sport", "run");
            route["distanceM"] = a->value("distanceM", 0.0);
            route["geometry"] = a->value("route", Json::array());
        }
        w->routes.push_back(route);
        r.json(201, {{"route", route}});
    });
    backend.onPrefix("DELETE", u"/activity/routes/"_s, [w](const auto &q, test::Responder r) {
        const std::string id = segment(q.path, 2);
        w->routes.erase(std::remove_if(w->routes.begin(), w->routes.end(),
                                       [&id](const Json &x) { return x.value("id", "") == id; }),
                        w->routes.end());
        r.json(200, {{"ok", true}});
    });
    // Challenges are read straight from the data file's JSON, which the routes below also change,
    // so no seeding is needed first.
    backend.on("GET", u"/activity/challenges"_s, [w](const auto &, test::Responder r) {
        r.json(200, {{"challenges", w->data.value("challenges", Json::array())},
                     {"canCreateCompany", false},
                     {"canCreateProject", true}});
    });
    // A new challenge: its maker has joined it ("Buat & ikut") and stands alone on its ranking.
    backend.on("POST", u"/activity/challenges"_s, [w](const auto &q, test::Responder r) {
        // Starts as an empty object, so a body that does not parse is refused further down for its
        // missing title with 422. Valid JSON of another kind, such as a list, gets 400.
        Json body = Json::object();
        try {
            body = q.json();
        } catch (const std::exception &) {
        }
        if (!body.is_object())
            return r.json(400, {{"error", "Permintaan tidak valid."}});
        // Gives empty text for a member that is missing or not a text, so a wrong type is treated
        // like an absent value and does not throw.
        const auto text = [&body](const char *key) {
            const auto it = body.find(key);
            return it != body.end() && it->is_string() ? it->template get<std::string>()
                                                       : std::string();
        };
        const auto target = body.find("target");
        if (text("title").empty())
            return r.json(422, {{"error", "Judul tantangan wajib diisi."}});
        // The type is tested before the value is read, so a target sent as text gets this answer
        // too, as do 0 and negative numbers.
        if (target == body.end() || !target->is_number() || target->get<double>() <= 0)
            return r.json(422, {{"error", "Target tantangan harus lebih dari 0."}});
        const Json challenge = {{"id", next(*w, "ch-new-")},
                                {"title", text("title")},
                                {"description", text("description")},
                                {"metric", text("metric").empty() ? "distance" : text("metric")},
                                {"target", *target},
                                {"sports", body.value("sports", Json::array())},
                                {"scope", text("scope").empty() ? "project" : text("scope")},
                                {"progress", 0},
                                {"status", "running"},
                                {"done", false},
                                {"joined", true},
                                {"startsAt", text("startsAt")},
                                {"endsAt", text("endsAt")},
                                {"participants", 1},
                                {"leaderboard", Json::array({{{"rank", 1},
                                                              {"person", {{"name", w->meName}}},
                                                              {"value", 0},
                                                              {"done", false},
                                                              {"me", true}}})}};
        // The reference reaches into w->data, and operator[] adds the member when the file has
        // none. The new challenge goes to the front, and the list and detail routes see it at
        // their next request.
        Json &challenges = w->data["challenges"];
        if (!challenges.is_array())
            challenges = Json::array();
        challenges.insert(challenges.begin(), challenge);
        r.json(201, {{"challenge", challenge}});
    });
    backend.onPrefix("GET", u"/activity/challenges/"_s, [w](const auto &q, test::Responder r) {
        for (const Json &c : w->data.value("challenges", Json::array()))
            if (c.value("id", "") == segment(q.path, 2))
                return r.json(200, {{"challenge", c}});
        r.json(404, {{"message", "Tantangan tidak ditemukan."}});
    });
    for (const QByteArray method : {"POST", "DELETE"})
        backend.onPrefix(
            method, u"/activity/challenges/"_s, [w, method](const auto &q, test::Responder r) {
                // Walks the stored list by reference, so joining changes the world and not a copy.
                // The path segments after the id are not looked at; the method alone decides
                // between joining and leaving.
                for (Json &c : w->data["challenges"])
                    if (c.value("id", "") == segment(q.path, 2)) {
                        const bool join = method == "POST";
                        // Participants are counted only when the state changes, so joining twice
                        // adds one person, not two.
                        if (c.value("joined", false) != join)
                            c["participants"] = c.value("participants", 0) + (join ? 1 : -1);
                        c["joined"] = join;
                        return r.json(200, {{"challenge", c}});
                    }
                r.json(404, {{"message", "Tantangan tidak ditemukan."}});
            });
    // Adds up activities for each person and ranks the sums by distance. The filters leave out
    // private activities, the user's own included, then other sports, then those before the
    // period.
    backend.on("GET", u"/activity/leaderboard"_s, [w, world](const auto &q, test::Responder r) {
        seed(*w, *world);
        // The week from Monday or the month from its first day, and one sport when asked.
        const QDate today = demoToday();
        // Any period but "month" means this week. On Thursday the 18th the week begins on Monday
        // the 15th and the month on the 1st.
        const QDate from = q.query.queryItemValue(u"period"_s) == u"month"_s
                               ? QDate(today.year(), today.month(), 1)
                               : today.addDays(1 - today.dayOfWeek());
        const std::string sport = q.query.queryItemValue(u"sport"_s).toStdString();
        std::map<std::string, Json> totals;
        for (const Json &a : w->activities) {
            if (a.value("visibility", "") == "me")
                continue;
            if (!sport.empty() && sport != "all" && a.value("sport", "") != sport)
                continue;
            const QDateTime started = QDateTime::fromString(
                QString::fromStdString(a.value("startedAt", "")), Qt::ISODate);
            // Compared as local dates, like the overview's sums, so an activity soon after local
            // midnight counts for the new day.
            if (!started.isValid() || started.toLocalTime().date() < from)
                continue;
            const std::string name = a["owner"].value("name", "");
            // Totals are keyed by the owner's name, so a name must stand for one person: two
            // owners with the same name would share a row.
            Json &t = totals[name];
            // A new key gives null, which marks the person's first activity; the row is set up
            // with zeros and the additions below then apply to it as to later ones.
            if (t.is_null())
                t = {{"person", {{"name", name}}},
                     {"count", 0},
                     {"movingS", 0.0},
                     {"distanceM", 0.0},
                     {"me", a.value("mine", false)}};
            t["count"] = t["count"].get<int>() + 1;
            t["movingS"] = t["movingS"].get<double>() + a.value("movingS", 0.0);
            t["distanceM"] = t["distanceM"].get<double>() + a.value("distanceM", 0.0);
        }
        std::vector<Json> rows;
        for (auto &[name, t] : totals)
            rows.push_back(t);
        // Longest distance first. std::sort promises no order between equal distances, and such
        // rows still get different ranks, since the rank is the place in the list.
        std::sort(rows.begin(), rows.end(), [](const Json &a, const Json &b) {
            return a["distanceM"].get<double>() > b["distanceM"].get<double>();
        });
        Json entries = Json::array();
        // Stays an empty object when none of the user's own activities passed the filters.
        Json me = Json::object();
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i]["rank"] = i + 1;
            if (rows[i].value("me", false))
                me = {{"rank", i + 1}, {"distanceM", rows[i]["distanceM"]}};
            entries.push_back(rows[i]);
        }
        r.json(200, {{"boards", w->data.value("boards", Json::array())},
                     {"board", {{"id", "company"}}},
                     {"me", me},
                     {"optedOut", false},
                     {"entries", entries}});
    });
    // The settings say whether the privacy notice is accepted as the notice itself does: the
    // one consent of the world, not a copy seeded once.
    const auto settingsOf = [](const ActivityWorld &world) {
        Json settings = world.settings;
        settings["consent"] = world.consent;
        return settings;
    };
    backend.on("GET", u"/activity/settings"_s,
               [w, world, settingsOf](const auto &, test::Responder r) {
                   seed(*w, *world);
                   r.json(200, {{"settings", settingsOf(*w)}, {"zones", w->zones}});
               });
    backend.on("PUT", u"/activity/settings"_s,
               [w, world, settingsOf](const auto &q, test::Responder r) {
                   seed(*w, *world);
                   // Kept while its items are walked: those of a temporary body dangle.
                   const Json body = q.json();
                   // A consent sent here is skipped; accepting and withdrawing have routes of
                   // their own. Settings not named in the body keep their value.
                   for (const auto &[key, value] : body.items())
                       if (key != "consent")
                           w->settings[key] = value;
                   r.json(200, {{"settings", settingsOf(*w)}});
               });
    backend.on("POST", u"/activity/zones"_s, [w](const auto &q, test::Responder r) {
        const Json body = q.json();
        // The tenth zone is still accepted, the eleventh gets 422. Deleting one makes room again.
        if (w->zones.size() >= 10)
            return r.json(422, {{"message", "Maksimal 10 zona privasi."}});
        Json zone = {{"id", next(*w, "z-")},
                     {"label", body.value("label", "Zona")},
                     {"radiusM", body.value("radiusM", 200)}};
        w->zones.push_back(zone);
        r.json(201, {{"zone", zone}});
    });
    backend.onPrefix("DELETE", u"/activity/zones/"_s, [w](const auto &q, test::Responder r) {
        const std::string id = segment(q.path, 2);
        w->zones.erase(std::remove_if(w->zones.begin(), w->zones.end(),
                                      [&id](const Json &x) { return x.value("id", "") == id; }),
                       w->zones.end());
        r.json(200, {{"ok", true}});
    });
    backend.on("GET", u"/activity/privacy"_s, [w](const auto &, test::Responder r) {
        r.json(200,
               {{"notice", w->data.value("notice", Json::object())}, {"accepted", w->consent}});
    });
    backend.on("POST", u"/activity/privacy/accept"_s, [w](const auto &, test::Responder r) {
        // From now on drafts with points are stored instead of being answered with 428, and the
        // settings route reports the same flag.
        w->consent = true;
        r.json(200, {{"accepted", true}});
    });
    backend.on("POST", u"/activity/privacy/withdraw"_s, [w](const auto &, test::Responder r) {
        // Activities already stored keep their routes; what changes is that later uploads with
        // points get 428 again.
        w->consent = false;
        r.json(200, {{"accepted", false}});
    });
}

} // namespace

// The ActivityWorld made here is kept alive by the handlers that capture it. Uploads, comments and
// settings therefore last as long as the back-end's routes and are not written back to the data
// file.
void installDemoActivity(test::FakeBackend &backend, const QString &dataDir,
                         const std::shared_ptr<DemoWorld> &world)
{
    auto w = std::make_shared<ActivityWorld>();
    // Needed before the first request, because seed compares this name with the cast's to keep the
    // user out of her colleagues' activities.
    w->meName = loadDemoMe(dataDir).name;
    w->data = readJsonFile(QDir(dataDir).filePath(u"activity.json"_s));
    // Without "consentGiven" in the data file the demo starts without consent, so the first upload
    // with a route meets the 428 answer until the notice is accepted.
    w->consent = w->data.value("consentGiven", false);
    // A colleague's kudos in the notification centre, which opens the sport tracker.
    if (world)
        world->notifications.push_back({{"id", "n-act-1"},
                                        {"kind", "activity"},
                                        {"title", "Rudi Hartono memberi kudos"},
                                        {"body", "Lari pagi Anda mendapat kudos."},
                                        {"created_at", demoDay(0) + "T00:30:00Z"},
                                        {"read", true},
                                        {"data", {{"route", "/aktivitas?tab=feed"}}}});
    installActivities(backend, w, world);
    installActivity(backend, w, world);
    installExtras(backend, w, world);
}

} // namespace velto::demo
