/*
 * Answers the tracker requests of the fake backend with activity computed by a formula instead of
 * stored. A seeded world holds the people, the usual seconds per domain and the classification
 * rules; one function turns a person, a domain and a day into seconds, and the personal, team,
 * daily and observed answers add up its results. Requests under one base path reach a single
 * dispatcher, which chooses by the first path segment. Consent, rules, manual classifications and
 * reminder settings can change and take effect from the next answer. An exception on the way
 * becomes a 400.
 */
#include "tools/demo_backend/demo_tracker.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_records.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

constexpr char16_t kTracker[] = u"/center/api/v1/tracker";

// One person of the team: how much each of them works, and when they agreed.
struct TrackedPerson
{
    std::string id;
    std::string name;
    double pace;      // share of the usual day
    double focus;     // share of time on work domains
    // Json and not text, so that a null can go into the answers as it is.
    Json consentedAt; // null: never agreed
    Json revokedAt;   // null: not withdrawn
};

// Everything the requests read and change. Order carries meaning in both vectors: the first person
// is the signed-in user, and a domain's position decides in secondsOn() whether it counts as work.
struct TrackerWorld
{
    std::vector<TrackedPerson> people;
    // (domain, seconds on a usual working day) of every domain the extensions saw.
    std::vector<std::pair<std::string, double>> domains;
    // Tried from front to back, so the position in this array is the priority of a rule.
    Json rules = Json::array();
    std::map<std::string, std::pair<std::string, bool>> manual; // domain -> (category, productive)
    Json reminder;
    // Starts above the numbers of the seeded rules, so the first added rule becomes r-41.
    int counter = 40;
};

Json trackerOk(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// The code is the same for every refusal; the message and the HTTP status, which the caller
// chooses, tell them apart.
Json trackerRefusal(const char *message)
{
    return {{"success", false}, {"error", {{"code", "REQUEST_REFUSED"}, {"message", message}}}};
}

// A pattern such as *.example.com covers example.com itself and all its subdomains. Without the
// leading "*." the domain has to be equal, so subdomains do not match. Upper and lower case count
// as different.
bool patternMatches(const std::string &pattern, const std::string &domain)
{
    if (pattern.rfind("*.", 0) == 0) {
        // The dot stays in the tail so that only whole labels match: notexample.com ends in
        // "texample.com", not in ".example.com", and is turned down. The size check before
        // compare() keeps the start position from going below zero.
        const std::string tail = pattern.substr(1); // ".example.com"
        return domain == pattern.substr(2) ||
               (domain.size() > tail.size() &&
                domain.compare(domain.size() - tail.size(), tail.size(), tail) == 0);
    }
    return domain == pattern;
}

// How a domain is classified now: a rule first, then a manual classification, else nothing.
Json classify(const TrackerWorld &world, const std::string &domain)
{
    // The first matching rule wins. Added rules go to the end, so where two overlap the older one
    // decides.
    for (const Json &rule : world.rules)
        if (patternMatches(recordText(rule, "domain_pattern"), domain))
            return {{"category", rule.value("category", "other")},
                    {"is_productive", rule.value("is_productive", false) == true},
                    {"rule_source", "rule"},
                    {"matched_pattern", rule.value("domain_pattern", "")}};
    // Reached only when no rule matches: classifying mail.google.com by hand has no effect while
    // the rule for *.google.com stands.
    if (const auto it = world.manual.find(domain); it != world.manual.end())
        return {{"category", it->second.first},
                {"is_productive", it->second.second},
                {"rule_source", "manual"},
                {"matched_pattern", ""}};
    // All three results have the same fields, so callers can read category and is_productive
    // without testing for null.
    return {{"category", "uncategorized"},
            {"is_productive", false},
            {"rule_source", "fallback"},
            {"matched_pattern", ""}};
}

TrackerWorld seedTracker(const DemoMe &me)
{
    TrackerWorld world;
    // Joins a day, given as an offset, and a time to one UTC timestamp, so the consent dates below
    // are relative and not fixed.
    const auto at = [](int days, const char *time) {
        return Json(demoDay(days) + "T" + time + "Z");
    };
    // The user first (she has not agreed yet); the first account works in every other's team.
    const DemoMe first;
    // A default DemoMe is the first account. When that account is signed in it must not be added
    // again as a colleague: the id would appear twice, and personOf() would find only the front
    // one.
    const bool isFirst = me.centerId == first.centerId;
    // Has to be the front element, because the consent, my-activity and team answers take
    // people.front() as the user.
    world.people = {
        {me.centerId, me.name, isFirst ? 1.0 : 0.85, isFirst ? 0.74 : 0.82, Json(), Json()}};
    if (!isFirst)
        world.people.push_back(
            {first.centerId, first.name, 0.95, 0.7, at(-25, "02:00:00"), Json()});
    // The colleagues cover the consent states: 102 and 103 have agreed, 104 has withdrawn and 105
    // never agreed. The last two have no seconds and so are missing from the team list.
    world.people.insert(
        world.people.end(),
        {{"102", "Budi Santoso", 1.1, 0.81, at(-40, "01:15:00"), Json()},
         {"103", "Sari Wulandari", 0.9, 0.68, at(-32, "02:40:00"), Json()},
         {"104", "Rudi Hartono", 0.8, 0.55, at(-60, "03:05:00"), at(-9, "08:20:00")},
         {"105", "Ayu Lestari", 0.95, 0.77, Json(), Json()}});
    // The first eight are the work domains, since secondsOn() compares the index with 8. Inserting
    // or moving an entry across that border means changing the limit too.
    world.domains = {
        {"mail.google.com", 3600},   {"docs.google.com", 5400},    {"center.velto.invalid", 4800},
        {"github.com", 3000},        {"meet.velto.invalid", 2400}, {"figma.com", 1500},
        {"stackoverflow.com", 1200}, {"wiki.velto.invalid", 900},  {"youtube.com", 1100},
        {"news.detik.com", 700},     {"instagram.com", 600},       {"tokopedia.com", 420}};
    // Domains that no rule covers go on to the manual map below or to the fallback, so all three
    // sources occur in the demo.
    world.rules = Json::parse(R"([
        {"id": "r-1", "domain_pattern": "*.velto.invalid", "category": "work", "is_productive": true},
        {"id": "r-2", "domain_pattern": "*.google.com", "category": "communication", "is_productive": true},
        {"id": "r-3", "domain_pattern": "github.com", "category": "development", "is_productive": true},
        {"id": "r-4", "domain_pattern": "youtube.com", "category": "entertainment", "is_productive": false},
        {"id": "r-5", "domain_pattern": "instagram.com", "category": "social_media", "is_productive": false}])");
    world.manual["figma.com"] = {"design", true};
    // next_reminder_at is not among the settings, as answerReminder() works it out for each
    // answer.
    world.reminder = {{"enabled", true},
                      {"start_hour", 8},
                      {"end_hour", 17},
                      {"weekdays_only", true},
                      {"timezone", "Asia/Jakarta"},
                      {"heartbeat_stale_minutes", 30},
                      {"notify_in_app", true},
                      {"notify_whatsapp", false}};
    return world;
}

// Seconds one person spent on one domain on a day (0 = today): a short while on weekends, none
// before they agreed or after they withdrew, and a little variation from day to day.
double secondsOn(const TrackedPerson &person, std::size_t domainIndex, double usual, int day)
{
    // Only whether the two dates are set counts, not how they lie to the day asked for. A
    // withdrawal therefore empties past days too, and agreeing again brings them back.
    if (person.consentedAt.is_null() || !person.revokedAt.is_null())
        return 0;
    // Days 6 and 7 are Saturday and Sunday, when 15 percent of the usual time remains.
    const double weekday = demoToday().addDays(day).dayOfWeek() > 5 ? 0.15 : 1.0;
    // A sine instead of random numbers: the same day and domain give the same factor each time, so
    // separate answers agree. The factor stays between 0.5 and 1.0.
    const double wave = 0.75 + 0.25 * std::sin(static_cast<double>(day * 3 + domainIndex * 7));
    const bool work = domainIndex < 8;
    // With a focus of 0.81, work domains get the factor 0.81 and the others 0.19.
    const double share = work ? person.focus : 1.0 - person.focus;
    // For person 102 on the first domain today, a weekday: 3600 * 1.1 * 0.75 * 0.81 * 1.0 * 1.6 =
    // 3849.12, so 3849 seconds; on a weekend 577. Rounding here means that the sums elsewhere add
    // whole seconds.
    return std::round(usual * person.pace * wave * share * weekday * 1.6);
}

// Returns null for an unknown id. The pointer leads into world.people, which is not resized after
// seeding.
const TrackedPerson *personOf(const TrackerWorld &world, const std::string &id)
{
    for (const TrackedPerson &person : world.people)
        if (person.id == id)
            return &person;
    return nullptr;
}

// The days from..to as offsets from today (both inclusive); a bad range gives today.
std::pair<int, int> offsetsOf(const test::RecordedRequest &request)
{
    const QDate today = demoToday();
    QDate from = QDate::fromString(queryText(request, u"date_from"_s), Qt::ISODate);
    QDate to = QDate::fromString(queryText(request, u"date_to"_s), Qt::ISODate);
    // The end is settled first, because a missing start falls back to it. Without either date the
    // range is today alone.
    if (!to.isValid())
        to = today;
    // A start after the end shrinks the range to the end day: with today the 10th, from the 12th
    // to the 8th gives (-2, -2).
    if (!from.isValid() || from > to)
        from = to;
    // With today the 10th, the 4th to the 10th gives (-6, 0). The first offset is never greater
    // than the second, so loops over the range run at least once.
    return {static_cast<int>(today.daysTo(from)), static_cast<int>(today.daysTo(to))};
}

// First adds up seconds per domain and hour over all days, then classifies each domain once its
// sum is known. A person without active time gets zero totals, a null most_used_domain and empty
// lists.
Json overviewOf(const TrackerWorld &world, const TrackedPerson &person, int from, int to)
{
    std::vector<double> perDomain(world.domains.size(), 0);
    // Slot 0 is the hour 8 and slot 9 the hour 17, so slot 4, with the smallest weight below, is
    // noon.
    std::vector<double> perHour(10, 0);
    for (int day = from; day <= to; ++day)
        for (std::size_t i = 0; i < world.domains.size(); ++i) {
            const double seconds = secondsOn(person, i, world.domains[i].second, day);
            perDomain[i] += seconds;
            // Spread over the working hours 08 to 17, heaviest before noon.
            for (std::size_t h = 0; h < perHour.size(); ++h)
                perHour[h] += seconds * (h == 4 ? 0.04 : h < 4 ? 0.12 : 0.09);
        }
    double total = 0;
    double productive = 0;
    // The productive flag is part of the key, so two domains of one category that are judged
    // differently give two rows instead of a mixed one.
    std::map<std::pair<std::string, bool>, double> byCategory;
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < perDomain.size(); ++i) {
        // Domains without time appear in none of the lists. An entry in order therefore means that
        // total is above 0, which makes the division for the percentage possible.
        if (perDomain[i] <= 0)
            continue;
        const Json kind = classify(world, world.domains[i].first);
        const bool isProductive = kind["is_productive"] == true;
        total += perDomain[i];
        productive += isProductive ? perDomain[i] : 0;
        byCategory[{kind["category"].get<std::string>(), isProductive}] += perDomain[i];
        order.push_back(i);
    }
    // Sorts indices and not the seconds themselves, so each position still leads to its domain
    // name. Equal times keep the order of world.domains.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return perDomain[a] > perDomain[b]; });
    Json hours = Json::array();
    if (total > 0)
        for (std::size_t h = 0; h < perHour.size(); ++h)
            hours.push_back(
                {{"hour", 8 + static_cast<int>(h)}, {"duration_seconds", std::round(perHour[h])}});
    Json categories = Json::array();
    for (const auto &[key, seconds] : byCategory)
        categories.push_back({{"category", key.first},
                              {"is_productive", key.second},
                              {"duration_seconds", seconds}});
    Json top = Json::array();
    for (std::size_t n = 0; n < order.size() && n < 8; ++n) {
        const std::size_t i = order[n];
        const Json kind = classify(world, world.domains[i].first);
        // Rounding the thousandfold and dividing by 10 leaves one decimal: 1 of 3 gives 333 and
        // then 33.3. The share is of all domains, so the eight listed may add up to less than 100.
        top.push_back({{"domain", world.domains[i].first},
                       {"category", kind["category"]},
                       {"is_productive", kind["is_productive"]},
                       {"duration_seconds", perDomain[i]},
                       {"percentage", std::round(perDomain[i] * 1000 / total) / 10}});
    }
    // Idle time is not tracked but set to 18 percent of the active time: 10000 seconds give 1800.
    // The score has its own test for a zero total, as it is computed even for a person without
    // activity.
    return {{"total_active_seconds", total},
            {"total_idle_seconds", std::round(total * 0.18)},
            {"productivity_score", total > 0 ? std::round(productive * 1000 / total) / 10 : 0.0},
            {"most_used_domain", order.empty() ? Json() : Json(world.domains[order[0]].first)},
            {"hourly_breakdown", hours},
            {"category_breakdown", categories},
            {"top_domains", top}};
}

// Runs overviewOf() for each colleague and leaves out those without active time, so
// members_tracked and the average cover only people with activity in the range.
Json teamOf(const TrackerWorld &world, int from, int to)
{
    Json users = Json::array();
    double sum = 0;
    // Lies below the lowest possible score of 0, so a member who scores 0 can still be named. Of
    // equal scores the first person stays; with nobody active the name remains empty.
    double best = -1;
    std::string bestName;
    for (const TrackedPerson &person : world.people) {
        // Skips the signed-in user, known by her place in the vector and not by her id.
        if (&person == &world.people.front())
            continue;
        const Json overview = overviewOf(world, person, from, to);
        const double active = overview["total_active_seconds"].get<double>();
        if (active <= 0)
            continue;
        const double score = overview["productivity_score"].get<double>();
        sum += active;
        if (score > best) {
            best = score;
            bestName = person.name;
        }
        users.push_back({{"user_id", person.id},
                         {"user_name", person.name},
                         {"active_seconds", active},
                         {"idle_seconds", overview["total_idle_seconds"]},
                         {"top_domain", overview["most_used_domain"]},
                         {"productivity_score", score}});
    }
    return {{"members_tracked", users.size()},
            {"avg_active_seconds", users.empty() ? 0.0 : std::round(sum / users.size())},
            {"top_productive_member", bestName},
            {"users", users}};
}

// Covers a single day and, unlike teamOf(), counts the signed-in user as well once she has agreed.
Json summaryOf(const TrackerWorld &world, int day)
{
    int active = 0;
    std::vector<double> perDomain(world.domains.size(), 0);
    for (const TrackedPerson &person : world.people) {
        double own = 0;
        for (std::size_t i = 0; i < world.domains.size(); ++i) {
            const double seconds = secondsOn(person, i, world.domains[i].second, day);
            perDomain[i] += seconds;
            own += seconds;
        }
        // A person counts as active from the first second, so total_users leaves out those who
        // never agreed or have withdrawn.
        active += own > 0 ? 1 : 0;
    }
    Json good = Json::array();
    Json bad = Json::array();
    std::vector<std::size_t> order(world.domains.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return perDomain[a] > perDomain[b]; });
    for (const std::size_t i : order) {
        if (perDomain[i] <= 0)
            continue;
        Json &list = classify(world, world.domains[i].first)["is_productive"] == true ? good : bad;
        // The domains arrive sorted by time, so the first five accepted are the five largest of
        // their kind. The loop goes on when one list is full, as the other may still have room.
        if (list.size() < 5)
            list.push_back(
                {{"domain", world.domains[i].first}, {"duration_seconds", perDomain[i]}});
    }
    return {{"total_users", active},
            {"top_productive_domains", good},
            {"top_unproductive_domains", bad}};
}

Json consentsOf(const TrackerWorld &world)
{
    Json rows = Json::array();
    for (const TrackedPerson &person : world.people) {
        // Both dates are needed: consentedAt stays set after a withdrawal, so alone it would still
        // read as agreed.
        const bool agreed = !person.consentedAt.is_null() && person.revokedAt.is_null();
        // Stays null unless the agreement is in force; then it is 12 minutes before the present,
        // in UTC.
        Json last;
        if (agreed)
            last = core::Clock::instance()
                       .now()
                       .toUTC()
                       .addSecs(-12 * 60)
                       .toString(Qt::ISODate)
                       .toStdString();
        // Version and time zone depend on consentedAt alone, so a person who withdrew still shows
        // them.
        rows.push_back({{"user_name", person.name},
                        {"consented", agreed},
                        {"consented_at", person.consentedAt},
                        {"revoked_at", person.revokedAt},
                        {"tracker_extension_version", person.consentedAt.is_null() ? "" : "1.4.2"},
                        {"last_activity_at", last},
                        {"browser_timezone", person.consentedAt.is_null() ? "" : "Asia/Jakarta"}});
    }
    return rows;
}

// Adds up all people over 30 days, from -29 to today. Domains without any time keep a row with
// zeros here, so they can still be classified.
Json observedOf(const TrackerWorld &world)
{
    Json rows = Json::array();
    std::vector<double> totals(world.domains.size(), 0);
    for (const TrackedPerson &person : world.people)
        for (int day = -29; day <= 0; ++day)
            for (std::size_t i = 0; i < world.domains.size(); ++i)
                totals[i] += secondsOn(person, i, world.domains[i].second, day);
    for (std::size_t i = 0; i < world.domains.size(); ++i) {
        // The classification serves as the base of the row, and the domain's figures are added to
        // it.
        Json row = classify(world, world.domains[i].first);
        row["domain"] = world.domains[i].first;
        row["total_duration_seconds"] = totals[i];
        // There are no single entries to count, so one is assumed per 240 seconds, rounded down:
        // 1000 seconds give 4.
        row["entry_count"] = static_cast<int>(totals[i] / 240);
        row["last_seen_at"] = demoNow();
        rows.push_back(row);
    }
    return rows;
}

// Copies only these three fields, so a body cannot change the id of a rule. Fields it lacks keep
// their value, which lets POST and PUT share this function.
void writeRule(Json &rule, const Json &body)
{
    for (const char *key : {"domain_pattern", "category", "is_productive"})
        if (body.contains(key))
            rule[key] = body[key];
}

// seg begins with "domains" itself, so a size of 1 means the whole rule list and a size of 2
// either "observed" or a rule id.
void answerDomains(TrackerWorld &world, const test::RecordedRequest &request, test::Responder r,
                   const QStringList &seg)
{
    if (seg.size() == 1 && request.method == "GET")
        return r.json(200, trackerOk(world.rules));
    if (seg.size() == 1 && request.method == "POST") {
        const Json body = request.json();
        // Checked before the counter is raised, so a refused rule uses up no id.
        if (recordText(body, "domain_pattern").empty())
            return r.json(422, trackerRefusal("Pola domain wajib diisi."));
        Json rule = {{"id", "r-" + std::to_string(++world.counter)}};
        writeRule(rule, body);
        world.rules.push_back(rule);
        return r.json(201, trackerOk(rule));
    }
    // Has to come before the general case of two segments below, which would take "observed" for a
    // rule id.
    if (seg.size() == 2 && seg.at(1) == u"observed"_s && request.method == "GET")
        return r.json(200, trackerOk(observedOf(world)));
    if (seg.size() == 3 && seg.at(2) == u"bulk-classify"_s && request.method == "POST") {
        const Json body = request.json();
        const bool productive = body.value("is_productive", false) == true;
        for (const Json &domain : body.value("domains", Json::array())) {
            if (!domain.is_string())
                continue;
            const std::string name = domain.get<std::string>();
            // Without a category in the body each domain keeps the one it has now, even if that
            // comes from a rule, so a request can set the productive flag alone.
            const std::string category = body.value("category", Json()).is_string()
                                             ? body["category"].get<std::string>()
                                             : classify(world, name)["category"].get<std::string>();
            world.manual[name] = {category, productive};
        }
        return r.json(200, trackerOk({{"updated", body.value("domains", Json::array()).size()}}));
    }
    if (seg.size() == 2) {
        const std::string id = seg.at(1).toStdString();
        for (auto it = world.rules.begin(); it != world.rules.end(); ++it) {
            if (recordText(*it, "id") != id)
                continue;
            if (request.method == "PUT") {
                writeRule(*it, request.json());
                return r.json(200, trackerOk(*it));
            }
            if (request.method == "DELETE") {
                // erase() makes the iterator invalid, so the function has to return here and not
                // continue the loop.
                world.rules.erase(it);
                return r.json(200, trackerOk(Json::object()));
            }
        }
    }
    // Reached by an unknown rule id and by any combination of path and method not taken above.
    r.json(404, trackerRefusal("Data tidak ditemukan."));
}

void answerReminder(TrackerWorld &world, const test::RecordedRequest &request, test::Responder r,
                    const QStringList &seg)
{
    // Sends nothing: the answer is read off the settings. WhatsApp delivery is always reported as
    // false, with an error text only when that channel is on.
    if (seg.size() == 2 && seg.at(1) == u"test"_s && request.method == "POST") {
        const bool whatsapp = world.reminder.value("notify_whatsapp", false) == true;
        return r.json(
            200,
            trackerOk({{"delivered_in_app", world.reminder.value("notify_in_app", false) == true},
                       {"delivered_whatsapp", false},
                       {"whatsapp_error", whatsapp ? "Nomor WhatsApp belum terhubung" : ""}}));
    }
    if (request.method == "PUT") {
        const Json body = request.json();
        // Merges key by key, so a PUT with some of the settings leaves the others alone.
        // next_reminder_at is skipped because it is derived anew below.
        for (const auto &[key, value] : body.items())
            if (key != "next_reminder_at")
                world.reminder[key] = value;
    }
    // A copy, so that the computed time does not get into the stored settings.
    Json config = world.reminder;
    const bool on = config.value("enabled", false) == true;
    // The next check while on: the next quarter hour.
    const QDateTime now = core::Clock::instance().now().toUTC();
    // Counts quarters from the full hour: at 10:37, 37 / 15 = 2, and (2 + 1) * 15 = 45 gives
    // 10:45. At 10:45 exactly the result is 11:00. addSecs() carries into the next day, so 23:50
    // gives midnight.
    const QDateTime next = QDateTime(now.date(), QTime(now.time().hour(), 0), Qt::UTC)
                               .addSecs((now.time().minute() / 15 + 1) * 15 * 60);
    config["next_reminder_at"] = on ? Json(next.toString(Qt::ISODate).toStdString()) : Json();
    r.json(200, trackerOk(config));
}

void answerTracker(TrackerWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const QStringList seg = segmentsAfter(request.path, kTracker);
    if (seg.isEmpty())
        return r.json(404, trackerRefusal("Data tidak ditemukan."));
    const QString head = seg.first();
    // A reference, so that consent changes stay in the world. front() needs a list that is not
    // empty, which seedTracker() provides by always adding the user.
    TrackedPerson &own = world.people.front();
    if (head == u"consent"_s) {
        if (request.method == "POST") {
            own.consentedAt = demoNow();
            // Agreeing again after a withdrawal has to clear it, or the user would still count as
            // not agreed.
            own.revokedAt = Json();
        } else if (request.method == "DELETE" && !own.consentedAt.is_null()) {
            // Set only when there was an agreement to withdraw. consentedAt is kept, so the
            // consent list can show both dates.
            own.revokedAt = demoNow();
        }
        const bool agreed = !own.consentedAt.is_null() && own.revokedAt.is_null();
        Json consent = {{"consented", agreed}};
        if (agreed)
            consent["consented_at"] = own.consentedAt;
        return r.json(200, trackerOk(consent));
    }
    const auto [from, to] = offsetsOf(request);
    if (head == u"my-activity"_s) {
        // The user's own computer has reported the whole month: the program asks for it only
        // once the user agreed.
        TrackedPerson reported = own;
        // Both dates are set on the copy, because secondsOn() would otherwise give 0. The stored
        // person stays as it was, and with it the consent list and the daily summary.
        reported.consentedAt = demoNow();
        reported.revokedAt = Json();
        return r.json(200, trackerOk(overviewOf(world, reported, from, to)));
    }
    if (head == u"activity"_s && seg.size() == 2) {
        const TrackedPerson *person = personOf(world, seg.at(1).toStdString());
        // Only an unknown id is refused; a person who never agreed gets an overview of zeros.
        if (!person)
            return r.json(404, trackerRefusal("Data tidak ditemukan."));
        return r.json(200, trackerOk(overviewOf(world, *person, from, to)));
    }
    if (head == u"team-activity"_s)
        return r.json(200, trackerOk(teamOf(world, from, to)));
    if (head == u"summary"_s) {
        // A missing or unreadable date becomes offset 0, which is today; yesterday would be -1.
        const QDate day = QDate::fromString(queryText(request, u"date"_s), Qt::ISODate);
        return r.json(200,
                      trackerOk(summaryOf(
                          world, day.isValid() ? static_cast<int>(demoToday().daysTo(day)) : 0)));
    }
    if (head == u"consents"_s)
        return r.json(200, trackerOk(consentsOf(world)));
    if (head == u"domains"_s)
        return answerDomains(world, request, r, seg);
    if (head == u"reminder-config"_s)
        return answerReminder(world, request, r, seg);
    if (head == u"extension"_s && seg.size() == 2 && seg.at(1) == u"download"_s)
        return r.bytes(200, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'), "application/zip");
    r.json(404, trackerRefusal("Data tidak ditemukan."));
}

} // namespace

void installDemoTracker(test::FakeBackend &backend, const DemoMe &me)
{
    // One world for the handlers of all four methods, so a change made by a POST shows in the next
    // GET.
    auto world = std::make_shared<TrackerWorld>(seedTracker(me));
    // The closing slash keeps out paths that merely begin with the same text.
    const QString base = QString::fromUtf16(kTracker) + u'/';
    for (const QByteArray method : {"GET", "POST", "PUT", "DELETE"})
        backend.onPrefix(method, base,
                         [world](const test::RecordedRequest &request, test::Responder r) {
                             // The JSON library throws when a field has an unexpected type, such
                             // as a text for is_productive. Caught here, it becomes an answer
                             // instead of leaving the handler.
                             try {
                                 answerTracker(*world, request, r);
                             } catch (const std::exception &) {
                                 r.json(400, trackerRefusal("Permintaan tidak valid."));
                             }
                         });
}

} // namespace velto::demo
