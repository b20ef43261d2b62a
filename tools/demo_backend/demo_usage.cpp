/*
 * Answers the demo backend's analytics requests from two sources. The signed-in user's figures
 * live in one UsageWorld, filled at install and shared by the routes that take batches, change the
 * choice, report and delete. Colleagues' figures are not stored but worked out on request from a
 * person's place in the cast, the number of days and today's date, so the ranking and a person's
 * own page agree. Days are offsets that count back from 0 for today.
 */
#include "tools/demo_backend/demo_usage.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {
namespace {

using core::Json;
using test::RecordedRequest;
using test::Responder;

constexpr qint64 kMinute = 60'000;

struct UsageWorld
{
    // While false, new screen time is dropped and the report shows zeros, but the stored figures
    // stay and show again later.
    bool enabled = true;
    bool answeredBusy = false;
    // The user's own foreground time and views by day offset (0 is today) and by feature.
    std::map<int, qint64> dayMs;
    std::map<std::string, std::pair<qint64, int>> features; // feature: (ms, views)
    int sessionsToday = 0;
    // Ids already counted, so a session that comes in several batches adds one to sessionsToday.
    std::set<std::string> sessionsSeen;
};

// A working month of the user's own history: weekdays longer than weekends; own, when an
// object, gives the person's own figures in place of the first account's.
void seed(UsageWorld &w, const Json &own)
{
    const bool mine = own.is_object();
    const qint64 weekday = mine ? own.value("weekdayMinutes", 60) : 95;
    const qint64 weekend = mine ? own.value("weekendMinutes", 0) : 18;
    for (int offset = -29; offset <= 0; ++offset) {
        const int day = demoToday().addDays(offset).dayOfWeek();
        // A remainder keeps the sign of the dividend in C++, so 40 is added and the remainder
        // taken again to stay within 0 to 39. The day before today gives -7, then 33: as a
        // weekday, 95 + 33 = 128 minutes.
        const qint64 base = day >= 6 ? weekend : weekday + (offset * 7 % 40 + 40) % 40;
        w.dayMs[offset] = base * kMinute;
    }
    // Replaces what the loop gave today, so today starts from the same figure on weekdays and
    // weekends.
    w.dayMs[0] = (mine ? own.value("todayMinutes", 0) : 42) * kMinute;
    w.sessionsToday = mine ? own.value("sessionsToday", 0) : 3;
    if (!mine) {
        w.features = {{"chat", {310 * kMinute, 84}},       {"absensi", {45 * kMinute, 31}},
                      {"center_web", {120 * kMinute, 22}}, {"drive", {75 * kMinute, 19}},
                      {"home", {60 * kMinute, 57}},        {"meet", {140 * kMinute, 12}}};
        return;
    }
    const Json features = own.value("features", Json::object());
    for (const auto &[feature, figures] : features.items())
        w.features[feature] = {figures.at(0).get<qint64>() * kMinute, figures.at(1).get<int>()};
}

// Lists the days oldest first, so the last entry of the series serves as today's time. days must
// be at least 1 for that entry to exist; the route clamps it. A day with nothing stored appears as
// 0, also beyond the 30 seeded days.
Json myScreenTime(const UsageWorld &w, int days)
{
    Json series = Json::array();
    qint64 total = 0;
    int active = 0;
    for (int offset = -(days - 1); offset <= 0; ++offset) {
        const qint64 ms = w.enabled ? w.dayMs.count(offset) ? w.dayMs.at(offset) : 0 : 0;
        series.push_back({{"day", demoDay(offset)}, {"fgMs", ms}});
        total += ms;
        // Days without time stay out of the average: 60, 0 and 30 minutes give 90 / 2 = 45, not
        // 30.
        active += ms > 0 ? 1 : 0;
    }
    Json features = Json::array();
    if (w.enabled) {
        std::vector<std::pair<std::string, std::pair<qint64, int>>> sorted(w.features.begin(),
                                                                           w.features.end());
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto &a, const auto &b) { return a.second.first > b.second.first; });
        for (const auto &[feature, figures] : sorted)
            features.push_back(
                {{"feature", feature}, {"fgMs", figures.first}, {"views", figures.second}});
    }
    return {{"today", {{"fgMs", series.back()["fgMs"]}, {"sessions", w.sessionsToday}}},
            {"avgDailyMs", active > 0 ? total / active : 0},
            {"series", series},
            {"features", features},
            {"enabled", w.enabled}};
}

// The batches bring the time of today's screens and sessions.
void take(UsageWorld &w, const Json &body)
{
    // A body without a list of events changes nothing and is still answered with 202.
    if (!body.contains("events") || !body["events"].is_array())
        return;
    for (const Json &event : body["events"]) {
        const std::string type = event.value("type", "");
        if (type == "screen" && w.enabled) {
            const qint64 ms = event.value("durationMs", qint64{0});
            w.dayMs[0] += ms;
            auto &figures = w.features[event.value("feature", "lainnya")];
            figures.first += ms;
            // An event marked "cont" adds time but no view: 60000 ms, then 30000 ms with the mark,
            // give 90000 ms and one view.
            figures.second += event.value("cont", false) ? 0 : 1;
        } else if (type == "session") {
            if (w.sessionsSeen.insert(event.value("session", "")).second)
                ++w.sessionsToday;
        }
    }
}

// A colleague's screen time over the last days, as the server keeps it for the overview's row and
// the person's own page alike: rank is the person's place in the cast, busier ones first.
struct ColleagueUsage
{
    std::vector<std::pair<int, qint64>> dayMs; // day offset (0 is today), foreground ms
    qint64 totalMs = 0;
    int activeDays = 0;
    int sessions = 0;
    std::vector<std::tuple<const char *, qint64, int>> features; // feature, ms, views
};

// Keeps no state, so callers that pass the same rank and days on the same date get the same
// figures. A weekday is 110 minutes less 6 per rank plus a spread of 0 to 29, but at least 20:
// rank 2 on the day before today gets 110 - 12 + 3 = 101. From rank 20 on, weekdays stay at 20,
// since 110 - 120 + 29 is only 19.
ColleagueUsage colleagueUsage(int rank, int days)
{
    ColleagueUsage u;
    for (int offset = -(days - 1); offset <= 0; ++offset) {
        const bool weekend = demoToday().addDays(offset).dayOfWeek() >= 6;
        // Weekdays vary from day to day; only every third colleague looks in at the weekend.
        const qint64 minutes =
            weekend ? (rank % 3 == 0 ? 15 : 0)
                    : std::max(20, 110 - rank * 6 + ((offset * 11 + rank * 7) % 30 + 30) % 30);
        u.dayMs.emplace_back(offset, minutes * kMinute);
        u.totalMs += minutes * kMinute;
        u.activeDays += minutes > 0 ? 1 : 0;
    }
    u.sessions = u.activeDays * (2 + rank % 3);
    // The time by feature adds up to the whole; a view is about every four minutes.
    const qint64 chat = u.totalMs * 45 / 100, center = u.totalMs * 30 / 100;
    // Home takes the remainder, so nothing is lost to rounding. A total of 110 minutes is 6600000
    // ms: 2970000 for chat, 1980000 for center_web, 1650000 for home. Chat then has 2970000 /
    // 240000 = 12 views.
    const qint64 home = u.totalMs - chat - center;
    for (const auto &[feature, ms] :
         {std::pair{"chat", chat}, std::pair{"center_web", center}, std::pair{"home", home}})
        u.features.emplace_back(feature, ms, static_cast<int>(ms / (4 * kMinute)));
    return u;
}

Json overview(const DemoWorld &world, const RecordedRequest &request)
{
    // A missing or unreadable number converts to 0 and becomes 1. The trend stops at 30 days and
    // the ranking at 90, while the sums of sessions and views multiply by the full number.
    const int days = std::max(1, request.query.queryItemValue(u"days"_s).toInt());
    const QString segment = request.query.queryItemValue(u"segment"_s);
    const QString platform = request.query.queryItemValue(u"platform"_s);
    // The project staff and the phone and web builds are groups of fewer than three here.
    if (segment == u"project" || !platform.isEmpty())
        return {{"suppressed", true}};
    const int people = static_cast<int>(world.people.size());
    // Seven in ten people, but at least one: a cast of 10 gives 7 for the day, 9 for the week and
    // 10 for the month.
    const int dau = std::max(1, people * 7 / 10);
    Json trend = Json::array();
    for (int offset = -(std::min(days, 30) - 1); offset <= 0; ++offset) {
        // Weekends show a fifth of the daily users; weekdays take 0 to 4 off, the day before today
        // -3 + 5 = 2.
        const int weekday = demoToday().addDays(offset).dayOfWeek();
        trend.push_back({{"day", demoDay(offset)},
                         {"dau", weekday >= 6 ? dau / 5 : dau - (offset * 3 % 5 + 5) % 5}});
    }
    Json top = Json::array();
    // Counted in cast order before the sorting, as the person's route counts it, so a colleague
    // has the same rank in both. The limit of 90 days matches that route too.
    int rank = 0;
    for (const Json &person : world.people) {
        const ColleagueUsage u = colleagueUsage(rank++, std::min(days, 90));
        top.push_back({{"sub", person.value("id", "")},
                       {"name", person.value("name", "")},
                       {"fgMs", u.totalMs},
                       {"sessions", u.sessions},
                       {"days", u.activeDays}});
    }
    std::stable_sort(top.begin(), top.end(), [](const Json &a, const Json &b) {
        return a["fgMs"].get<qint64>() > b["fgMs"].get<qint64>();
    });
    // Cut after the sorting, so the 20 busiest remain.
    if (top.size() > 20)
        top.erase(top.begin() + 20, top.end());
    return {{"suppressed", false},
            {"totals",
             {{"dau", dau},
              {"wau", std::max(dau, people * 9 / 10)},
              {"mau", people},
              {"avgDailyPerUserMs", 96 * kMinute},
              {"medianDailyPerUserMs", 81 * kMinute},
              {"crashFreeSessions", 0.987},
              {"sessions", dau * 3 * days}}},
            {"trend", trend},
            {"features",
             {{{"feature", "chat"},
               {"views", dau * 12 * days},
               {"users", dau},
               {"medianPerUserMs", 38 * kMinute}},
              {{"feature", "absensi"},
               {"views", dau * 2 * days},
               {"users", dau},
               {"medianPerUserMs", 4 * kMinute}},
              {{"feature", "home"},
               {"views", dau * 6 * days},
               {"users", dau},
               {"medianPerUserMs", 9 * kMinute}},
              {{"feature", "center_web"},
               {"views", dau * days},
               {"users", dau / 2},
               {"medianPerUserMs", 21 * kMinute}},
              {{"feature", "meet"},
               {"views", dau * days / 2},
               {"users", dau / 2},
               {"medianPerUserMs", 33 * kMinute}}}},
            {"funnels",
             {{"login",
               {{{"step", "open"}, {"subjects", people}},
                {{"step", "start"}, {"subjects", people - 2}},
                {{"step", "success"}, {"subjects", people - 3}}}},
              {"absen", {{{"step", "open"}, {"subjects", dau}}}},
              {"meet_join",
               {{{"step", "open"}, {"subjects", dau / 2}},
                {{"step", "joined"}, {"subjects", dau / 2 - 1}}}}}},
            {"topUsers", top}};
}

} // namespace

void installDemoUsage(test::FakeBackend &backend, std::shared_ptr<DemoWorld> world,
                      const QString &dataDir)
{
    auto w = std::make_shared<UsageWorld>();
    const QString own = dataDir.isEmpty() ? QString() : QDir(dataDir).filePath(u"usage_me.json"_s);
    // Without a folder or file, seed gets null and takes the first account's figures.
    seed(*w, !own.isEmpty() && QFileInfo::exists(own) ? readJsonFile(own) : Json(nullptr));
    backend.on("POST", u"/analytics/events"_s, [w](const RecordedRequest &request, Responder r) {
        // Refused before the body is read, so nothing of this batch counts unless it is sent
        // again.
        if (!w->answeredBusy) {
            w->answeredBusy = true;
            return r.json(429, {{"error", "Terlalu banyak permintaan."}});
        }
        // Whatever is thrown while reading the body or an event's fields ends here as a 400.
        try {
            take(*w, request.json());
        } catch (...) {
            return r.json(400, {{"error", "Badan permintaan tidak valid."}});
        }
        r.json(202, {{"accepted", true}});
    });
    backend.on("GET", u"/analytics/prefs"_s, [w](const RecordedRequest &, Responder r) {
        r.json(200, {{"enabled", w->enabled}});
    });
    backend.on("PUT", u"/analytics/prefs"_s, [w](const RecordedRequest &request, Responder r) {
        try {
            // A body without "enabled" turns the choice on. If reading the body throws, the
            // assignment is not reached and the earlier choice stands.
            w->enabled = request.json().value("enabled", true);
        } catch (...) {
            return r.json(400, {{"error", "Badan permintaan tidak valid."}});
        }
        r.json(200, {{"enabled", w->enabled}});
    });
    backend.on("GET", u"/analytics/me"_s, [w](const RecordedRequest &request, Responder r) {
        const int days = std::clamp(request.query.queryItemValue(u"days"_s).toInt(), 1, 90);
        r.json(200, myScreenTime(*w, days));
    });
    backend.on("DELETE", u"/analytics/me"_s, [w](const RecordedRequest &, Responder r) {
        // The choice and the ids of seen sessions are kept: the report shows zeros, new batches
        // add up from zero, and a session counted before is not counted again.
        w->dayMs.clear();
        w->features.clear();
        w->sessionsToday = 0;
        r.json(200, {{"deleted", true}});
    });
    backend.on("GET", u"/admin/analytics/overview"_s,
               [world](const RecordedRequest &request, Responder r) {
                   r.json(200, overview(*world, request));
               });
    backend.onPrefix(
        "GET", u"/admin/analytics/users/"_s, [world](const RecordedRequest &request, Responder r) {
            // The rest of the path is the person's id, percent-decoded so that it compares equal
            // to the id in the cast.
            const std::string sub =
                QUrl::fromPercentEncoding(
                    request.path.mid(QStringLiteral("/admin/analytics/users/").size()).toUtf8())
                    .toStdString();
            const int days = std::clamp(request.query.queryItemValue(u"days"_s).toInt(), 1, 90);
            int rank = 0;
            for (const Json &person : world->people) {
                if (person.value("id", "") != sub) {
                    ++rank;
                    continue;
                }
                const ColleagueUsage u = colleagueUsage(rank, days);
                Json series = Json::array();
                for (const auto &[offset, ms] : u.dayMs)
                    series.push_back({{"day", demoDay(offset)}, {"fgMs", ms}});
                Json features = Json::array();
                for (const auto &[feature, ms, views] : u.features)
                    features.push_back({{"feature", feature}, {"fgMs", ms}, {"views", views}});
                return r.json(200, {{"name", person.value("name", "")},
                                    {"department", person.value("department", "")},
                                    {"totalFgMs", u.totalMs},
                                    {"avgDailyMs", u.activeDays > 0 ? u.totalMs / u.activeDays : 0},
                                    {"optedOut", false},
                                    {"days", series},
                                    {"features", features}});
            }
            // Reached only when nobody in the cast has this id, since a match returns from within
            // the loop.
            r.json(404, {{"error", "Pengguna tidak ditemukan."}});
        });
}

} // namespace velto::demo
