/*
 * Answers the engagement hub's requests in the demo: kudos, badges, preferences, celebrations and
 * the search for colleagues. The installer loads engage.json into one shared world, fills in dates
 * from the cast, makes up a kudos history and then registers routes whose handlers share that
 * world, so a sent kudos or a changed preference shows in later answers. Polls, events and games
 * have installers of their own, called last with the parts of the data they need. The games still
 * follow the leaderboard preference kept here, through a callback.
 */
#include "tools/demo_backend/demo_engagement.h"

#include "core/clock.h"
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_engage_events.h"
#include "tools/demo_backend/demo_engage_games.h"
#include "tools/demo_backend/demo_engage_polls.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QUrlQuery>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {

namespace {

// The demo user administers the engagement area, so the quiz bank can be seen at work.
constexpr bool kDemoEngageAdmin = true;

// State behind the routes, changed in place by the handlers. data is the loaded document, while
// catalog is a copy taken out of it, so seen marks go to the copy and the loaded catalog stays as
// it was.
struct EngageWorld
{
    Json data;
    Json catalog = Json::array();
    Json kudos = Json::array(); // newest first
    // Starting values; the installer replaces the birthday and, when the cast knows it, the join
    // date.
    Json prefs = {{"leaderboardOptOut", false},
                  {"celebrationsOptOut", false},
                  {"birthday", {{"monthDay", "05-17"}, {"source", "sso"}}},
                  {"joinDate", demoYearsAgo(2, -3)},
                  {"joinSource", "absensi"}};
    // Subs greeted so far. A repeated greeting adds the sub again, which changes nothing, as the
    // list is only searched.
    Json greeted = Json::array();
    int kudosCounter = 0;
};

// Turns an entry of world->people, keyed by id, into the person form of the answers, keyed by sub.
Json person(const Json &cast)
{
    return {{"sub", cast.value("id", "")},
            {"name", cast.value("name", "Rekan")},
            {"department", cast.value("department", "")}};
}

// UTC in one fixed format with milliseconds, so that stamps compared as text sort by time; the
// paging of kudos relies on it. stamp(95) is 95 minutes, or 5700 seconds, ago.
std::string stamp(qint64 minutesAgo)
{
    return core::Clock::instance()
        .now()
        .toUTC()
        .addSecs(-60 * minutesAgo)
        .toString(Qt::ISODateWithMs)
        .toStdString();
}

// Thirty kudos between colleagues of the cast, the newest first, a few of them for the user.
void seedKudos(EngageWorld &w, const Json &people)
{
    // Both lists are indexed by a remainder of their size, so the data must hold at least one
    // template and one value.
    const Json &templates = w.data["templates"];
    const Json &values = w.data["values"];
    const char *messages[] = {"Terima kasih sudah membantu menyelesaikan laporan tepat waktu!",
                              "Presentasimu kemarin rapi dan jelas sekali.",
                              "Makasih sudah sigap membantu saat server bermasalah.",
                              "Kerja sama tim yang luar biasa minggu ini."};
    const Json me = w.data["me"];
    // Patterns in i vary the entries without chance, so the same data gives the same mix. With
    // fewer than two colleagues no history is made.
    for (int i = 0; i < 30 && people.size() >= 2; ++i) {
        // The user is the sender at i = 3 and a recipient at i = 0 and 5; otherwise the colleagues
        // take turns, each thanking the next in the list.
        const Json from = i % 7 == 3 ? me : person(people[i % people.size()]);
        Json to = Json::array({i % 5 == 0 ? me : person(people[(i + 1) % people.size()])});
        if (i % 4 == 1)
            to.push_back(person(people[(i + 2) % people.size()]));
        // Ids fall from kd_100 to kd_71 while the age grows by 95 minutes per step: i = 0 is 30
        // minutes old, i = 29 is 2785 minutes, about 46 hours. Appending in this order keeps the
        // list newest first.
        Json k = {{"id", "kd_" + std::to_string(100 - i)},
                  {"message", messages[i % 4]},
                  {"createdAt", stamp(95 * i + 30)},
                  {"from", from},
                  {"recipients", to},
                  {"template", templates[i % templates.size()]},
                  {"values", Json::array({values[i % values.size()]})},
                  {"audience", w.data["audiences"][0]},
                  {"mine", from["sub"] == me["sub"]},
                  {"toMe", i % 5 == 0}};
        w.kudos.push_back(k);
    }
}

// Adds the icon's path, built from the badge id; the badge-icons route cuts the id back out of it.
Json badgeWithState(const EngageWorld &w, const Json &badge)
{
    Json b = badge;
    b["iconUrl"] = "/v1/engage/badge-icons/" + badge.value("id", "") + ".svg";
    (void)w;
    return b;
}

// Counts the earned badges and picks out those not yet seen. The catalog is read anew on each
// call, so marks made by the seen route show at once.
Json meAnswer(const EngageWorld &w)
{
    Json unseen = Json::array();
    Json recent = Json::array();
    int earned = 0;
    for (const Json &b : w.catalog) {
        if (!b.value("earned", false))
            continue;
        ++earned;
        recent.push_back(badgeWithState(w, b));
        // A badge without a seen field counts as seen, so it is not announced as new.
        if (!b.value("seen", true))
            unseen.push_back(badgeWithState(w, b));
    }
    // Earned badges a, b, c in the catalog come out as c, b, a, while unseen keeps the catalog
    // order.
    std::reverse(recent.begin(), recent.end());
    return {
        {"stats", w.data["stats"]},
        {"badges",
         {{"earned", earned}, {"total", w.catalog.size()}, {"unseen", unseen}, {"recent", recent}}},
        {"points", {{"week", w.data["week"]}}}};
}

QByteArray badgeSvg(const std::string &color)
{
    return QByteArrayLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64'>"
                             "<circle cx='32' cy='32' r='30' fill='") +
           QByteArray::fromStdString(color) +
           QByteArrayLiteral("'/><circle cx='32' cy='32' r='22' fill='none' stroke='#ffffff' "
                             "stroke-width='3'/><path d='M32 18l4 9 10 1-7 7 2 10-9-5-9 5 2-10-7-7 "
                             "10-1z' fill='#ffffff'/></svg>");
}

// Registers the kudos routes, which share the newest-first list in w. world serves only to name
// the recipients and the chat group of a new kudos.
void installKudos(test::FakeBackend &backend, const std::shared_ptr<EngageWorld> &w,
                  const std::shared_ptr<DemoWorld> &world)
{
    backend.on(
        "GET", u"/engage/kudos"_s, [w](const test::RecordedRequest &request, test::Responder r) {
            const QString scope = request.query.queryItemValue(u"scope"_s);
            const std::string before = request.query.queryItemValue(u"before"_s).toStdString();
            // A missing or unreadable limit reads as 0 and becomes 1; 200 becomes 50.
            const int limit = std::clamp(request.query.queryItemValue(u"limit"_s).toInt(), 1, 50);
            Json page = Json::array();
            bool more = false;
            for (const Json &k : w->kudos) {
                if ((scope == u"received" && !k.value("toMe", false)) ||
                    (scope == u"sent" && !k.value("mine", false)))
                    continue;
                // before is an exclusive cursor compared as text: passing the createdAt of a
                // page's last kudos gives the next page without repeating it. The filters come
                // before the size check, so skipped kudos take no place in the page.
                if (!before.empty() && k.value("createdAt", "") >= before)
                    continue;
                // Tested when another match turns up and not when the page fills, so hasMore is
                // true only if something follows. Six matches with limit 6 give false, with limit
                // 5 true.
                if (static_cast<int>(page.size()) == limit) {
                    more = true;
                    break;
                }
                page.push_back(k);
            }
            r.json(200, {{"kudos", page}, {"hasMore", more}});
        });
    backend.onPrefix("GET", u"/engage/kudos/"_s,
                     [w](const test::RecordedRequest &request, test::Responder r) {
                         // 14 is the length of /engage/kudos/, so what remains is the id, still
                         // percent-encoded.
                         const std::string id =
                             QUrl::fromPercentEncoding(request.path.mid(14).toUtf8()).toStdString();
                         for (const Json &k : w->kudos)
                             if (k.value("id", "") == id)
                                 return r.json(200, {{"kudos", k}});
                         r.json(404, {{"error", "Kudos tidak ditemukan"}});
                     });
    backend.on(
        "GET", u"/engage/kudos/highlights"_s,
        [w](const test::RecordedRequest &request, test::Responder r) {
            const std::string month = request.query.queryItemValue(u"month"_s).toStdString();
            // Only the current month has figures; any other gets a total of 0 and no rankings.
            const bool current =
                month == core::Clock::instance().now().toString(u"yyyy-MM"_s).toStdString();
            if (!current)
                return r.json(200, {{"month", month}, {"total", 0}});
            // Takes the first five recipients in list order and gives them the counts 6, 5, 4, 3
            // and 2 by place; the counts are not tallied from the kudos.
            Json receivers = Json::array();
            for (const Json &k : w->kudos)
                for (const Json &p : k["recipients"])
                    if (receivers.size() < 5)
                        receivers.push_back({{"count", 6 - receivers.size()}, {"person", p}});
            r.json(200,
                   {{"month", month},
                    {"label", QLocale(u"id_ID"_s)
                                  .toString(core::Clock::instance().now().date(), u"MMMM yyyy"_s)
                                  .toStdString()},
                    {"total", w->kudos.size()},
                    {"topReceivers", receivers},
                    {"topGivers", Json::array({{{"count", 4}, {"person", w->kudos[1]["from"]}}})},
                    {"topValues", Json::array({{{"count", 9}, {"value", "Kolaborasi"}},
                                               {{"count", 6}, {"value", "Integritas"}}})}});
        });
    backend.on(
        "POST", u"/engage/kudos"_s,
        [w, world](const test::RecordedRequest &request, test::Responder r) {
            const Json body = request.json();
            Json recipients = Json::array();
            // A sub that is no string or not in the cast still becomes a recipient, under the
            // general name Rekan.
            for (const Json &sub : body.value("recipients", Json::array())) {
                const Json *cast =
                    sub.is_string() ? world->person(sub.get<std::string>()) : nullptr;
                recipients.push_back(cast ? person(*cast) : Json{{"sub", sub}, {"name", "Rekan"}});
            }
            // The audience as the server names it: an offered one, or the chat group's name.
            Json audience = body.value("audience", Json::object());
            // Type and ref must both match; a ref missing on both sides counts as equal, since
            // each then reads as null. Without a match the audience stays as sent.
            for (const Json &a : w->data["audiences"])
                if (a.value("type", "") == audience.value("type", "") &&
                    a.value("ref", Json()) == audience.value("ref", Json()))
                    audience = a;
            if (audience.value("type", "") == "conversation" && world->conversations)
                for (const Json &c : world->conversations())
                    if (c.value("id", "") == audience.value("ref", ""))
                        audience["label"] = c.value("name", "Grup");
            // An unknown or missing template id falls back to the first template.
            Json templ = w->data["templates"][0];
            for (const Json &t : w->data["templates"])
                if (t["id"] == body.value("template", ""))
                    templ = t;
            Json k = {{"id", "kd_new_" + std::to_string(++w->kudosCounter)},
                      {"message", body.value("message", "")},
                      {"createdAt", stamp(0)},
                      {"from", w->data["me"]},
                      {"recipients", recipients},
                      {"template", templ},
                      {"values", body.value("values", Json::array())},
                      {"audience", audience},
                      {"mine", true},
                      {"toMe", false}};
            // New kudos must go to the front, as the paging expects the times to fall along the
            // list.
            w->kudos.insert(w->kudos.begin(), k);
            // Keeps the count in step for the hub and the user's own badge shelf, which both read
            // stats.
            w->data["stats"]["kudosSent"] = w->data["stats"].value("kudosSent", 0) + 1;
            r.json(200, {{"kudos", k}, {"feed", Json::object()}, {"newBadges", Json::array()}});
        });
}

} // namespace

// The order counts: the data is loaded first because the preferences, the kudos and the routes
// read from it, and the kudos are seeded before a request can ask for them.
void installDemoEngagement(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world,
                           const QString &dataDir)
{
    auto w = std::make_shared<EngageWorld>();
    w->data = readJsonFile(QDir(dataDir).filePath(u"engage.json"_s));
    w->catalog = w->data["catalog"];
    const std::string me = w->data["me"].value("sub", "demo-user-0001");
    // Her birthday (the one her own data gives, as the sign-in server knows it) and her first
    // day, as the cast records it.
    const std::string birthday = w->data["me"].value("birthday", "05-17");
    w->prefs["birthday"] = {{"monthDay", birthday}, {"source", "sso"}};
    if (world->cast)
        for (const Json &p : world->cast())
            if (p.value("sub", "") == me && p.contains("joinedAt"))
                w->prefs["joinDate"] = p["joinedAt"];

    // A function rather than a list, so the people search reads world->people on each request. The
    // user herself is left out.
    const auto colleagues = [world, me] {
        Json people = Json::array();
        for (const Json &p : world->people)
            if (p.value("id", "") != me)
                people.push_back(person(p));
        return people;
    };
    seedKudos(*w, colleagues());

    backend.on("GET", u"/engage/context"_s, [w](const auto &, test::Responder r) {
        r.json(200,
               {{"me", w->data["me"]},
                {"canPublishCompany", false},
                {"canAdmin", kDemoEngageAdmin},
                {"audiences", w->data["audiences"]},
                {"kudos", {{"templates", w->data["templates"]}, {"values", w->data["values"]}}}});
    });
    backend.on("GET", u"/engage/me"_s,
               [w](const auto &, test::Responder r) { r.json(200, meAnswer(*w)); });
    backend.on(
        "GET", u"/engage/people"_s,
        [colleagues](const test::RecordedRequest &request, test::Responder r) {
            const QString q = request.query.queryItemValue(u"q"_s).trimmed();
            Json found = Json::array();
            // An empty search gives all colleagues; otherwise a part of the name in any case, or
            // the exact sub, matches.
            for (const Json &p : colleagues())
                if (q.isEmpty() ||
                    QString::fromStdString(p.value("name", "")).contains(q, Qt::CaseInsensitive) ||
                    QString::fromStdString(p.value("sub", "")) == q)
                    found.push_back(p);
            r.json(200, {{"people", found}});
        });
    backend.onPrefix("GET", u"/engage/badge-icons/"_s,
                     [w](const test::RecordedRequest &request, test::Responder r) {
                         // The pictures are the user's own data: without the token there is none.
                         if (!request.header("authorization").startsWith("Bearer "))
                             return r.json(401, {{"error", "Sesi tidak valid"}});
                         // 20 is the length of /engage/badge-icons/ and 4 that of .svg, so
                         // /engage/badge-icons/abc.svg gives abc.
                         const std::string id = request.path.mid(20).chopped(4).toStdString();
                         // Stays in use when the id is unknown or the badge names no colour, so a
                         // picture is still answered.
                         std::string color = "#EA4A1F";
                         for (const Json &b : w->catalog)
                             if (b.value("id", "") == id)
                                 color = b.value("color", color);
                         r.bytes(200, badgeSvg(color), "image/svg+xml");
                     });
    backend.on("GET", u"/engage/badges"_s,
               [w, world, me](const test::RecordedRequest &request, test::Responder r) {
                   const std::string sub = request.query.queryItemValue(u"sub"_s).toStdString();
                   const bool mine = sub.empty() || sub == me;
                   Json catalog = Json::array();
                   for (const Json &b : w->catalog) {
                       Json entry = badgeWithState(*w, b);
                       // A colleague's badges are not stored: the user's catalog is taken and
                       // earned is set by family, true for all but tasks.
                       if (!mine)
                           entry["earned"] = b.value("family", "") != "tasks";
                       catalog.push_back(entry);
                   }
                   Json user = w->data["me"];
                   if (!mine)
                       if (const Json *cast = world->person(sub))
                           user = person(*cast);
                   Json shelf = {{"user", user}, {"mine", mine}, {"catalog", catalog}};
                   if (mine) {
                       shelf["families"] = w->data["families"];
                       shelf["stats"] = w->data["stats"];
                   }
                   r.json(200, shelf);
               });
    backend.on("POST", u"/engage/badges/seen"_s,
               [w](const test::RecordedRequest &request, test::Responder r) {
                   const Json ids = request.json().value("ids", Json::array());
                   // Ids not in the catalog are ignored. A marked badge leaves the unseen list of
                   // the next /engage/me answer.
                   for (Json &b : w->catalog)
                       if (std::find(ids.begin(), ids.end(), b["id"]) != ids.end())
                           b["seen"] = true;
                   r.json(200, {{"ok", true}});
               });
    backend.on("POST", u"/engage/refresh"_s, [](const auto &, test::Responder r) {
        r.json(429, {{"error", "Terlalu sering. Coba lagi nanti."}, {"code", "rate_limited"}});
    });
    backend.on("GET", u"/engage/prefs"_s,
               [w](const auto &, test::Responder r) { r.json(200, w->prefs); });
    backend.on("PUT", u"/engage/prefs"_s,
               [w, birthday](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   // Only keys present with a boolean are taken over, so a partial body leaves the
                   // others as they were.
                   for (const char *key : {"leaderboardOptOut", "celebrationsOptOut"})
                       if (body.contains(key) && body[key].is_boolean())
                           w->prefs[key] = body[key];
                   if (body.contains("birthday") && body["birthday"].is_string()) {
                       const std::string day = body["birthday"];
                       // An empty string drops the user's own date and goes back to the one from
                       // the data, marked sso; 03-09 is stored as sent and marked self.
                       w->prefs["birthday"] = day.empty()
                                                  ? Json{{"monthDay", birthday}, {"source", "sso"}}
                                                  : Json{{"monthDay", day}, {"source", "self"}};
                   }
                   r.json(200, w->prefs);
               });
    backend.on("GET", u"/engage/celebrations"_s,
               [w](const test::RecordedRequest &request, test::Responder r) {
                   // A copy per request: greeted and optedOut are worked out from the current
                   // state, and the loaded data stays unchanged.
                   Json answer = w->data["celebrations"];
                   answer["optedOut"] = w->prefs.value("celebrationsOptOut", false);
                   for (const char *kind : {"birthdays", "anniversaries"})
                       for (Json &c : answer["today"][kind])
                           c["greeted"] = std::find(w->greeted.begin(), w->greeted.end(),
                                                    c["person"]["sub"]) != w->greeted.end();
                   if (request.query.queryItemValue(u"days"_s) == u"1")
                       answer["upcoming"] = Json::array();
                   r.json(200, answer);
               });
    backend.on("GET", u"/engage/celebrations/greetings"_s, [w](const auto &, test::Responder r) {
        r.json(200, {{"greetings", w->data["greetings"]}});
    });
    backend.on("POST", u"/engage/celebrations/greet"_s,
               [w](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   // Recorded whichever way the greeting is sent; the celebrations route then
                   // marks this person as greeted.
                   w->greeted.push_back(body.value("sub", ""));
                   Json delivered = Json::object();
                   if (body.value("via", "") == "chat")
                       delivered["conversationId"] = "conv_ayu";
                   r.json(200, {{"delivered", delivered}});
               });
    installKudos(backend, w, world);
    installDemoEngagePolls(backend, w->data["polls"], w->data["me"]);
    installDemoEngageEvents(backend, w->data["me"], colleagues(), w->data["audiences"]);
    // The boards rank the whole directory (those still employed), the user with the points the
    // hub gives her.
    Json directory = Json::array();
    // This list comes from world->cast and is keyed by sub, unlike world->people with its id. An
    // unset cast gives an empty directory, and someone without employmentStatus counts as
    // employed.
    for (const Json &p : world->cast ? world->cast() : Json::array())
        if (p.value("sub", "") != me && p.value("employmentStatus", "") != "off")
            directory.push_back({{"sub", p.value("sub", "")},
                                 {"name", p.value("name", "")},
                                 {"department", p.value("department", "")}});
    // The callback reads the preference at the moment it is called, so it reflects a change made
    // through PUT /engage/prefs without installing the games again.
    installDemoEngageGames(backend, w->data["me"], directory, kDemoEngageAdmin,
                           w->data.value("week", 0),
                           [w] { return w->prefs.value("leaderboardOptOut", false); });
}

} // namespace velto::demo
