/*
 * Simulates a testing service for one user: starting a test, saving answers, scoring, and awarding
 * badges and certificates. installDemoAssessment loads an AssessmentWorld from the data folder,
 * and the route handlers share it through a shared_ptr. Attempts move one way, from active to
 * submitted, and submitAttempt is where that happens, whether the user hands in, the time runs out
 * or the integrity rule steps in. No timer runs: an overdue attempt is closed when a handler next
 * calls activeOf, so handlers that read attempts call it first. Question positions count from 1 in
 * bank order, and they tie saved answers to their questions.
 */
#include "tools/demo_backend/demo_assessment.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_assessment_materi.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_me.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {

namespace {

// One attempt of the demo user: its questions are its blueprint's bank in bank order.
struct AsmAttempt
{
    // Also the path segment under which the attempt routes find this attempt.
    std::string id;
    std::string blueprintId;
    bool active = true;
    qint64 deadlineMs = 0; // 0: untimed
    std::string startedAt;
    std::string submittedAt;
    // Sparse: an unanswered question has no key, and clearing an answer erases its key.
    Json answers = Json::object(); // pos (as text) to answer
    // Positions the user marked to come back to; unrelated to `reviewFlag`, which concerns the
    // whole attempt.
    std::set<int> flagged;
    // Counts "app_background" events only, and counts them under each policy, even "ignore".
    int violations = 0;
    // Read again after answers were saved (a resume), and whether that met the outage.
    bool resumed = false;
    // Makes the simulated outage happen once per attempt, so that a retry gets through.
    bool blipped = false;
    // Set when the time ran out or the integrity rule closed the attempt; later writes then get a
    // 410 instead of a 409.
    bool autoSubmitted = false;
    bool reviewFlag = false;
    // Null while the attempt is active. Afterwards it holds `result` with the scores and `attempt`
    // with the summary, and the routes send it as it is.
    Json result; // the submitted result view
};

// Everything the handlers share. `seed` is only read after loading, and pointers and references
// into it are handed around freely, so changing it later could leave them dangling.
struct AssessmentWorld
{
    // Must contain `blueprints`, `banks`, `tracks` and `recommendations`: the helpers read them
    // with the const operator[], which does not create a missing key.
    Json seed;
    std::string meName; // the signed-in user, whose certificates they are
    Json badges = Json::array();
    Json certificates = Json::array();
    // Added on top of the `used` number in the seed. The attempts loaded from the user's own file
    // are counted here as well.
    std::map<std::string, int> extraUsed;              // attempts started in this run, by blueprint
    std::vector<std::shared_ptr<AsmAttempt>> attempts; // oldest first
    bool blip = false; // the first save after a resume meets a busy server
    // VELTO_DEMO_ASM_SECONDS: a timed test started now runs out after this many seconds instead
    // of its minutes, so that running out of time can be walked.
    int shortClockSec = 0;
    // Shared by attempt ids and certificate codes, so neither series is gapless. If nothing was
    // awarded while loading, the first attempt started is att-1 and a certificate earned with it
    // is VDZ-ASM-102.
    int nextId = 1;
    std::shared_ptr<AsmMateri> materi;
};

// Deadlines are both set and checked with this clock, so they stay consistent if it differs from
// the system's time.
qint64 nowMs()
{
    return core::Clock::instance().now().toMSecsSinceEpoch();
}

// Returns a pointer into the seed, or nullptr for an unknown id. The routes that take an id from a
// client check for null; viewOf and submitAttempt rely on the attempt's blueprint being there.
const Json *blueprintOf(const AssessmentWorld &w, const std::string &id)
{
    for (const Json &b : w.seed["blueprints"])
        if (b.value("id", "") == id)
            return &b;
    return nullptr;
}

// The blueprint's `bank` must name an existing entry of `banks`, as the lookup has no fallback.
const Json &bankOf(const AssessmentWorld &w, const Json &blueprint)
{
    return w.seed["banks"][blueprint.value("bank", "")];
}

// An unknown level is returned unchanged, so a new one in the data still shows something;
// modeLabel does the same.
std::string levelLabel(const std::string &level)
{
    if (level == "dasar")
        return "Dasar";
    if (level == "terampil")
        return "Terampil";
    return level;
}

std::string modeLabel(const std::string &mode)
{
    if (mode == "practice")
        return "Latihan";
    if (mode == "internal")
        return "Asesmen Internal";
    if (mode == "proctored")
        return "Sertifikasi Terawasi";
    return mode;
}

// With `used` 1 in the data and one attempt in extraUsed the result is 2. Counting happens when an
// attempt starts, so an unfinished one is included.
int usedOf(const AssessmentWorld &w, const Json &b)
{
    const auto extra = w.extraUsed.find(b.value("id", ""));
    return b.value("used", 0) + (extra == w.extraUsed.end() ? 0 : extra->second);
}

// A limit of 0, or none, means unlimited. With a limit of 2, one used attempt still allows a start
// and two do not.
bool canStart(const AssessmentWorld &w, const Json &b)
{
    const int limit = b.value("limit", 0);
    return limit == 0 || usedOf(w, b) < limit;
}

// Builds the card of a test as the hub and the blueprint route show it, computing units, attempts
// and best score afresh at each call. It reads the attempts as they stand, without closing overdue
// ones.
Json cardOf(const AssessmentWorld &w, const Json &b)
{
    const Json &bank = bankOf(w, b);
    Json units = Json::array();
    // Keeps the units in the order the bank first mentions them, since iterating the map would
    // sort them by name.
    std::vector<std::string> order;
    std::map<std::string, int> counts;
    for (const Json &item : bank) {
        const std::string unit = item.value("unit", "");
        if (!counts.count(unit))
            order.push_back(unit);
        ++counts[unit];
    }
    for (const std::string &unit : order)
        units.push_back({{"title", unit}, {"count", counts[unit]}});
    const int limit = b.value("limit", 0);
    Json attempts = {{"used", usedOf(w, b)}, {"limit", limit}, {"canStart", canStart(w, b)}};
    // Left out for an unlimited test. The lower bound of 0 is needed because attempts loaded from
    // the file are counted without checking the limit.
    if (limit > 0)
        attempts["remaining"] = std::max(0, limit - usedOf(w, b));
    if (!canStart(w, b)) {
        if (b.contains("reason"))
            attempts["reason"] = b["reason"];
        // Stored in the data as a number of days, so the date shown is always that far ahead of
        // the current day.
        if (b.contains("nextAvailableDays"))
            attempts["nextAvailableAt"] = demoDay(b.value("nextAvailableDays", 7)) + "T01:00:00Z";
    }
    Json card = {{"id", b["id"]},
                 {"title", b["title"]},
                 {"track", b["track"]},
                 {"trackName", b["trackName"]},
                 {"level", b["level"]},
                 {"levelLabel", levelLabel(b.value("level", ""))},
                 {"mode", b["mode"]},
                 {"modeLabel", modeLabel(b.value("mode", ""))},
                 {"itemCount", bank.size()},
                 {"durationMin", b.value("durationMin", 0)},
                 {"passScore", b.value("passScore", 70)},
                 {"unitMin", b.value("unitMin", 0)},
                 {"units", units},
                 {"attempts", attempts},
                 {"integrityPolicy", b.value("integrityPolicy", "ignore")},
                 {"rules", Json::array()}};
    // The best of the attempts kept here, else the one of earlier periods the data names.
    Json best = b.contains("best") ? b["best"] : Json();
    for (const auto &a : w.attempts)
        if (!a->active && a->blueprintId == b.value("id", "")) {
            const Json &r = a->result["result"];
            // The best named in the data is the starting value, and only a strictly higher score
            // replaces it. With 80 in the data, an attempt at 80 changes nothing and one at 85.5
            // takes over, with its tier only if it passed.
            if (best.is_null() || r.value("score", 0.0) > best.value("score", 0.0)) {
                best = {{"score", r["score"]}, {"passed", r["passed"]}};
                if (r.contains("tier"))
                    best["tier"] = r["tier"];
            }
        }
    if (!best.is_null())
        card["best"] = best;
    return card;
}

// Whole seconds, rounded down: 1999 ms left gives 1. An untimed attempt also gives 0, so a client
// has to tell the two apart by `deadlineAt`, which only timed attempts have.
int remainingOf(const AsmAttempt &a)
{
    if (a.deadlineMs == 0)
        return 0;
    return static_cast<int>(std::max<qint64>(0, (a.deadlineMs - nowMs()) / 1000));
}

// The short form used in lists and inside the other views. It survives an unknown blueprint by
// falling back to neutral values.
Json summaryOf(const AssessmentWorld &w, const AsmAttempt &a)
{
    const Json *b = blueprintOf(w, a.blueprintId);
    Json s = {{"id", a.id},
              {"blueprintId", a.blueprintId},
              {"title", b ? (*b)["title"] : Json("Asesmen")},
              {"track", b ? (*b)["track"] : Json("")},
              {"mode", b ? (*b)["mode"] : Json("practice")},
              {"modeLabel", modeLabel(b ? b->value("mode", "") : "")},
              {"status", a.active ? "active" : "submitted"},
              {"startedAt", a.startedAt},
              {"flagged", a.reviewFlag},
              {"autoSubmitted", a.autoSubmitted}};
    if (a.deadlineMs > 0)
        s["deadlineAt"] = QDateTime::fromMSecsSinceEpoch(a.deadlineMs, Qt::UTC)
                              .toString(Qt::ISODate)
                              .toStdString();
    if (!a.active) {
        // Read only for a closed attempt, so the scores must be stored before this is called on
        // one.
        const Json &r = a.result["result"];
        s["submittedAt"] = a.submittedAt;
        s["score"] = r["score"];
        s["passed"] = r["passed"];
        if (r.contains("tier")) {
            s["tier"] = r["tier"];
            s["tierLabel"] = r["tierLabel"];
        }
    }
    return s;
}

// The attempt as the test screen needs it. Items are copied key by key so that `key`,
// `explanation` and `reference` stay on the server while the test is open.
Json viewOf(const AssessmentWorld &w, const AsmAttempt &a)
{
    const Json *b = blueprintOf(w, a.blueprintId);
    Json items = Json::array();
    int pos = 1;
    // This numbering must match the one in submitAttempt. Reordering a bank would attach saved
    // answers to other questions.
    for (const Json &q : bankOf(w, *b)) {
        Json item = {{"pos", pos},
                     {"unitTitle", q["unit"]},
                     {"type", q["type"]},
                     {"stem", q["stem"]},
                     {"flagged", a.flagged.count(pos) > 0}};
        if (q.contains("context"))
            item["context"] = q["context"];
        if (q.contains("options"))
            item["options"] = q["options"];
        if (q.contains("left"))
            item["pairs"] = {{"left", q["left"]}, {"right", q["right"]}};
        const std::string key = std::to_string(pos);
        if (a.answers.contains(key))
            item["answer"] = a.answers[key];
        items.push_back(std::move(item));
        ++pos;
    }
    Json attempt = summaryOf(w, a);
    attempt["serverNow"] = demoNow();
    attempt["remainingSec"] = remainingOf(a);
    attempt["durationMin"] = b->value("durationMin", 0);
    attempt["integrity"] = {{"policy", b->value("integrityPolicy", "ignore")}};
    return {{"attempt", attempt}, {"items", items}};
}

// The share of an answer that is right, from 0 to 1.
double scoreOf(const Json &q, const Json &answer)
{
    // The shape of the key picks the rule: text for one choice, an array for an order or several
    // choices, an object for pairs. Any other shape scores 0.
    const Json &key = q["key"];
    if (answer.is_null())
        return 0;
    if (key.is_string())
        return answer == key ? 1 : 0;
    // Has to come before the general array case, whose keys are arrays too. Each position counts
    // by itself: against the key a, b, c, d the answer a, c, b, d has two places right and scores
    // 0.5.
    if (key.is_array() && q.value("type", "") == "order") {
        if (!answer.is_array() || answer.size() != key.size())
            return 0;
        int right = 0;
        for (size_t i = 0; i < key.size(); ++i)
            right += answer[i] == key[i] ? 1 : 0;
        return static_cast<double>(right) / static_cast<double>(key.size());
    }
    // Wrong choices cancel right ones, so ticking everything does not pay. With the key a, b the
    // answer a, b, c scores (2 - 1) / 2 = 0.5, and a, c scores 0; the clamp keeps a mostly wrong
    // answer from going negative.
    if (key.is_array()) {
        if (!answer.is_array())
            return 0;
        int right = 0;
        int wrong = 0;
        for (const Json &id : answer)
            (std::find(key.begin(), key.end(), id) != key.end() ? right : wrong) += 1;
        return std::clamp(static_cast<double>(right - wrong) / static_cast<double>(key.size()), 0.0,
                          1.0);
    }
    // Counts the pairs of the key that the answer matches, so 3 of 4 give 0.75. A missing pair
    // compares as null and is simply not right, and extra entries are ignored.
    if (key.is_object()) {
        if (!answer.is_object())
            return 0;
        int right = 0;
        for (auto it = key.begin(); it != key.end(); ++it)
            right += answer.value(it.key(), Json()) == it.value() ? 1 : 0;
        return static_cast<double>(right) / static_cast<double>(key.size());
    }
    return 0;
}

// One decimal: 66.666 becomes 66.7.
double round1(double value)
{
    return std::round(value * 10) / 10;
}

// Scores the attempt, closes it and, for a passed test that is not a practice, awards the badge
// and the certificate.
void submitAttempt(AssessmentWorld &w, AsmAttempt &a, bool automatic)
{
    // Makes a second call harmless: without it a repeated submission would award another badge and
    // certificate.
    if (!a.active)
        return;
    const Json &b = *blueprintOf(w, a.blueprintId);
    const Json &bank = bankOf(w, b);
    std::vector<std::string> order;
    std::map<std::string, std::pair<double, int>> units;
    Json review = Json::array();
    double total = 0;
    int pos = 1;
    for (const Json &q : bank) {
        // An unanswered question arrives as null and scores 0. Each question weighs the same,
        // whatever its type.
        const double s = scoreOf(q, a.answers.value(std::to_string(pos), Json()));
        total += s;
        const std::string unit = q.value("unit", "");
        if (!units.count(unit))
            order.push_back(unit);
        units[unit].first += s;
        units[unit].second += 1;
        // Only a full share counts as correct; a partly right answer shows its share in `score`.
        Json r = {{"pos", pos}, {"stem", q["stem"]}, {"correct", s >= 1}, {"score", s}};
        if (q.contains("explanation"))
            r["explanation"] = q["explanation"];
        if (q.contains("reference"))
            r["reference"] = q["reference"];
        review.push_back(std::move(r));
        ++pos;
    }
    // The average share in percent. Ten questions with a total of 7.25 give 72.5; an empty bank
    // gives 0 instead of a division by zero.
    const double score = bank.empty() ? 0 : round1(100 * total / static_cast<double>(bank.size()));
    const double passScore = b.value("passScore", 70.0);
    const double unitMin = b.value("unitMin", 0.0);
    Json unitRows = Json::array();
    Json recommendations = Json::array();
    bool unitsOk = true;
    for (const std::string &unit : order) {
        const double us = round1(100 * units[unit].first / units[unit].second);
        const bool competent = us >= std::max(unitMin, 1.0) || (unitMin <= 0 && us >= 70);
        // One unit below the minimum is enough to fail the whole test, and a unitMin of 0 switches
        // this rule off. With passScore 65 and unitMin 60, two equally large units at 90 and 50
        // average 70 and still fail.
        unitsOk = unitsOk && (unitMin <= 0 || us >= unitMin);
        unitRows.push_back({{"title", unit},
                            {"score", us},
                            {"competent", competent},
                            {"items", units[unit].second}});
        // The limit of 70 is fixed here and does not depend on unitMin or passScore, so a passed
        // test can still recommend material. Units without an entry in the seed are skipped.
        if (us < 70 && w.seed["recommendations"].contains(unit)) {
            const Json &rec = w.seed["recommendations"][unit];
            recommendations.push_back({{"unit", rec["unit"]},
                                       {"title", unit},
                                       {"reason", rec["reason"]},
                                       {"materiPath", "/assessment/units/" + rec.value("unit", "")},
                                       {"score", us}});
        }
    }
    // Compares the rounded score, so 69.96 has already become 70 and reaches a pass score of 70.
    const bool passed = score >= passScore && unitsOk;
    const bool practice = b.value("mode", "") == "practice";
    Json result = {{"score", score},
                   {"passScore", passScore},
                   {"unitMin", unitMin},
                   {"passed", passed},
                   {"level", b["level"]},
                   {"units", unitRows},
                   {"recommendations", recommendations},
                   {"integrity", {{"counted", a.violations}, {"flagged", a.reviewFlag}}}};
    // A failed attempt gets no tier keys at all, which is why cardOf and summaryOf test for them.
    // A pass at 79.9 is tier 1, at 80 tier 2 and at 90 tier 3.
    if (passed) {
        const int tier = score >= 90 ? 3 : (score >= 80 ? 2 : 1);
        const char *tierLabel = tier == 3 ? "Emas" : (tier == 2 ? "Perak" : "Perunggu");
        result["tier"] = tier;
        result["tierLabel"] = tierLabel;
        // A passed practice keeps its tier in the result but earns neither badge nor certificate.
        if (!practice) {
            // Names the test and the tier; the icon route finds the badge by this id.
            const std::string badgeId = "asm-" + b.value("id", "") + "-" + std::to_string(tier);
            Json badge = {{"id", badgeId},
                          {"track", b["track"]},
                          {"trackName", b["trackName"]},
                          {"level", b["level"]},
                          {"title", "Pengelola Arsip " + levelLabel(b.value("level", ""))},
                          {"tier", tier},
                          {"tierLabel", tierLabel},
                          {"earnedAt", demoNow()},
                          {"score", score},
                          {"seen", false}};
            // Stored before `isNew` is added, so the mark appears only in this attempt's result
            // and not in the badge list.
            w.badges.push_back(badge);
            badge["isNew"] = true;
            result["badge"] = badge;
            // Takes the next number of the counter that attempt ids use too. The validity of 730
            // days runs from now.
            Json cert = {{"code", "VDZ-ASM-" + std::to_string(100 + w.nextId++)},
                         {"name", w.meName},
                         {"track", b["track"]},
                         {"trackName", b["trackName"]},
                         {"level", b["level"]},
                         {"levelLabel", levelLabel(b.value("level", ""))},
                         {"mode", b["mode"]},
                         {"modeLabel", modeLabel(b.value("mode", ""))},
                         {"tier", tier},
                         {"tierLabel", tierLabel},
                         {"score", score},
                         {"issuedAt", demoNow()},
                         {"validUntil", demoDay(730) + "T00:00:00Z"},
                         {"revoked", false}};
            w.certificates.push_back(cert);
            result["certificate"] = cert;
        }
    }
    // Explanations and references go out for practice only, so a real assessment does not reveal
    // them afterwards.
    if (practice)
        result["review"] = review;
    // The order matters: summaryOf reads the closing fields and the stored scores, so they must be
    // set before the summary is taken on the last line.
    a.active = false;
    a.autoSubmitted = automatic;
    a.submittedAt = demoNow();
    a.result = {{"result", result}};
    a.result["attempt"] = summaryOf(w, a);
}

// Finds open and closed attempts alike and returns nullptr for an unknown id.
std::shared_ptr<AsmAttempt> attemptOf(AssessmentWorld &w, const std::string &id)
{
    for (const auto &a : w.attempts)
        if (a->id == id)
            return a;
    return nullptr;
}

// Returns the first attempt still running, or nullptr. On the way it submits those whose time has
// run out, with the answers saved so far, so some callers use it for that effect alone. Submitting
// does not change the list of attempts, which keeps the loop valid.
std::shared_ptr<AsmAttempt> activeOf(AssessmentWorld &w)
{
    for (const auto &a : w.attempts)
        if (a->active) {
            // A timed attempt past its time is closed by the server.
            if (a->deadlineMs > 0 && nowMs() >= a->deadlineMs)
                submitAttempt(w, *a, true);
            else
                return a;
        }
    return nullptr;
}

// The colour is placed in the fill attribute as given, so it must be something SVG accepts, such
// as #b07a4a.
QByteArray asmBadgeSvg(const std::string &color)
{
    return QByteArrayLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64'>"
                             "<path d='M20 38 L12 60 L22 56 L28 62 L32 44 Z' fill='#6b4a2b'/>"
                             "<path d='M44 38 L52 60 L42 56 L36 62 L32 44 Z' fill='#6b4a2b'/>"
                             "<circle cx='32' cy='28' r='24' fill='") +
           QByteArray::fromStdString(color) +
           QByteArrayLiteral("'/><circle cx='32' cy='28' r='17' fill='none' stroke='#ffffff' "
                             "stroke-width='2.5'/><path d='M24 28l6 6 11-12' fill='none' "
                             "stroke='#ffffff' stroke-width='4' stroke-linecap='round'/></svg>");
}

// Loads the name and the seed first, because replaying the user's attempts below scores them
// through submitAttempt, which needs both.
std::shared_ptr<AssessmentWorld> seedAssessment(const QString &dataDir)
{
    auto w = std::make_shared<AssessmentWorld>();
    w->meName = loadDemoMe(dataDir).name;
    w->seed = readJsonFile(QDir(dataDir).filePath(u"assessment.json"_s));
    w->blip = qEnvironmentVariableIsSet("VELTO_DEMO_ASM_BLIP");
    // An unset or non-numeric variable reads as 0, which leaves the normal minutes in force;
    // negative numbers are treated the same way.
    w->shortClockSec = std::max(0, qEnvironmentVariableIntValue("VELTO_DEMO_ASM_SECONDS"));
    w->materi = seedAsmMateri(w->seed);
    // The person's own history: her badges, certificates and attempts (an earlier practice,
    // scored, and one left open to resume), as her data folder's file holds them.
    const QString ownFile = QDir(dataDir).filePath(u"assessment_me.json"_s);
    // The personal file is optional: without it the user starts with no badges, certificates or
    // attempts.
    const Json own = QFileInfo::exists(ownFile) ? readJsonFile(ownFile) : Json::object();
    w->badges = own.value("badges", Json::array());
    w->certificates = own.value("certificates", Json::array());
    // Puts the signed-in user's name on the loaded certificates, whatever name the file holds.
    for (Json &c : w->certificates)
        c["name"] = w->meName;
    for (const Json &seen : own.value("attempts", Json::array())) {
        // No deadline is set, so an attempt left open in the file is untimed and does not expire,
        // even if its test has a duration. The file must list attempts oldest first, as the lists
        // are later read backwards.
        auto a = std::make_shared<AsmAttempt>();
        a->id = seen.value("id", "");
        a->blueprintId = seen.value("blueprintId", "");
        a->startedAt = seen.value("startedAt", "");
        a->answers = seen.value("answers", Json::object());
        w->attempts.push_back(a);
        ++w->extraUsed[a->blueprintId];
        if (seen.contains("submittedAt")) {
            // The score is computed from the saved answers and not read from the file, so it
            // follows the current bank. A passed attempt that is not a practice earns its badge
            // and certificate here as well.
            submitAttempt(*w, *a, false);
            // submitAttempt has stamped the present moment, so the file's date is put back and the
            // summary, which had copied the stamp, is built again.
            a->submittedAt = seen.value("submittedAt", "");
            a->result["attempt"] = summaryOf(*w, *a);
        }
    }
    return w;
}

// Installs the routes around one attempt, from start to result. The fixed paths come first, then
// one prefix handler per method serves the paths that contain an attempt id.
void installAttemptRoutes(test::FakeBackend &backend, const std::shared_ptr<AssessmentWorld> &w)
{
    backend.on("GET", u"/assessment/attempts/active"_s, [w](const auto &, test::Responder r) {
        const auto active = activeOf(*w);
        r.json(200, {{"active", active ? summaryOf(*w, *active) : Json()}});
    });
    backend.on("GET", u"/assessment/attempts"_s, [w](const auto &, test::Responder r) {
        // Called only to close overdue attempts, so that the list does not show them as active.
        activeOf(*w);
        Json list = Json::array();
        for (auto it = w->attempts.rbegin(); it != w->attempts.rend(); ++it)
            list.push_back(summaryOf(*w, **it));
        r.json(200, {{"attempts", list}});
    });
    backend.on("POST", u"/assessment/attempts"_s,
               [w](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   const std::string id = body.is_object() ? body.value("blueprintId", "") : "";
                   const Json *b = blueprintOf(*w, id);
                   if (!b)
                       return r.json(404, {{"error", "Tes tidak ditemukan."}});
                   // Checked before the limit, so a user with an open test is told about that one
                   // first. An attempt whose time has run out is closed by this call and does not
                   // block the new start.
                   if (activeOf(*w))
                       return r.json(409, {{"error", "Masih ada tes yang sedang berjalan."},
                                           {"code", "active_attempt"}});
                   if (!canStart(*w, *b))
                       return r.json(403, {{"error", "Kesempatan untuk tes ini sudah habis."},
                                           {"code", "attempt_limit"}});
                   auto a = std::make_shared<AsmAttempt>();
                   // Drops the first three characters of the blueprint id, so "abcdef" gives an
                   // attempt id like att-1-def. Blueprint ids need at least three characters, or
                   // substr throws.
                   a->id = "att-" + std::to_string(w->nextId++) + "-" + id.substr(3);
                   a->blueprintId = id;
                   a->startedAt = demoNow();
                   // Only a test with a duration gets a deadline, and the short clock does not
                   // make an untimed one timed. 30 minutes give 1,800,000 ms; with
                   // VELTO_DEMO_ASM_SECONDS at 20 it is 20,000 ms.
                   if (const int minutes = b->value("durationMin", 0); minutes > 0)
                       a->deadlineMs = nowMs() + (w->shortClockSec > 0 ? w->shortClockSec * 1000LL
                                                                       : minutes * 60'000LL);
                   w->attempts.push_back(a);
                   // Used up at the start, not at submission, so leaving a test unfinished does
                   // not give the chance back.
                   ++w->extraUsed[id];
                   r.json(201, viewOf(*w, *a));
               });
    for (const QByteArray &method : {QByteArray("GET"), QByteArray("PUT"), QByteArray("POST")})
        backend.onPrefix(
            method, u"/assessment/attempts/"_s,
            [w, method](const test::RecordedRequest &request, test::Responder r) {
                // 21 is the length of "/assessment/attempts/". A path ending in
                // att-1-def/answers/3 yields the id att-1-def and, further down, the tail
                // answers/3.
                const QStringList parts = request.path.mid(21).split(u'/', Qt::SkipEmptyParts);
                if (parts.isEmpty())
                    return r.json(404, {{"error", "Tidak ditemukan"}});
                const std::string id = QUrl::fromPercentEncoding(parts[0].toUtf8()).toStdString();
                // Must run before the checks on `active` below: it turns an attempt past its
                // deadline into a closed one, so a late save is refused instead of stored.
                activeOf(*w);
                const auto a = attemptOf(*w, id);
                if (!a)
                    return r.json(404, {{"error", "Percobaan tidak ditemukan."}});
                const QString tail = parts.mid(1).join(u'/');
                const Json body = method == "GET" ? Json() : request.json();
                if (method == "GET" && tail.isEmpty()) {
                    // A closed attempt returns this mark instead of its questions; the scores come
                    // from the result path.
                    if (!a->active)
                        return r.json(200, {{"finished", true}});
                    // Opening an attempt that already has answers counts as a resume. It stays
                    // set, and only the simulated outage depends on it.
                    a->resumed = a->resumed || !a->answers.empty();
                    return r.json(200, viewOf(*w, *a));
                }
                if (method == "GET" && tail == u"result") {
                    if (a->active)
                        return r.json(
                            409, {{"error", "Tes belum dikumpulkan."}, {"code", "attempt_active"}});
                    return r.json(200, a->result);
                }
                // The paths below change the attempt, so a closed one is turned away here. The two
                // codes let a client tell an automatic closing from a submission by hand.
                if (!a->active) {
                    if (a->autoSubmitted)
                        return r.json(410, {{"error", "Waktu tes sudah habis."},
                                            {"code", "deadline_passed"}});
                    return r.json(
                        409, {{"error", "Tes ini sudah dikumpulkan."}, {"code", "attempt_closed"}});
                }
                // Stores the full state of one question. An entry without an answer clears the
                // saved one and an entry without `flagged` removes the mark, so a client has to
                // send both each time.
                const auto keep = [&](int pos, const Json &entry) {
                    const std::string key = std::to_string(pos);
                    const Json answer = entry.value("answer", Json());
                    if (answer.is_null())
                        a->answers.erase(key);
                    else
                        a->answers[key] = answer;
                    if (entry.value("flagged", false))
                        a->flagged.insert(pos);
                    else
                        a->flagged.erase(pos);
                };
                if (method == "PUT" && tail.startsWith(u"answers/")) {
                    // Refuses before anything is stored, so the client must send the same answer
                    // again; that second try succeeds.
                    if (w->blip && a->resumed && !a->blipped) {
                        a->blipped = true;
                        return r.json(503, {{"error", "Server sedang sibuk."}});
                    }
                    // 8 is the length of "answers/"; the rest is the position. The batch route
                    // below takes it from each entry's `pos` instead.
                    keep(tail.mid(8).toInt(), body);
                    return r.json(200, {{"remainingSec", remainingOf(*a)}});
                }
                if (method == "POST" && tail == u"answers") {
                    // Positions that are not in the batch keep their answers and marks.
                    for (const Json &entry : body.value("answers", Json::array()))
                        keep(entry.value("pos", 0), entry);
                    return r.json(200, {{"remainingSec", remainingOf(*a)}});
                }
                if (method == "POST" && tail == u"integrity") {
                    const Json *b = blueprintOf(*w, a->blueprintId);
                    const std::string policy = b->value("integrityPolicy", "ignore");
                    for (const Json &event : body.value("events", Json::array()))
                        if (event.value("kind", "") == "app_background")
                            ++a->violations;
                    // Under "flag" the first violation only warns, the second also marks the
                    // attempt, and the third hands it in. The count carries over between requests,
                    // so three separate events have the same effect as three at once.
                    if (policy == "flag" && a->violations >= 3) {
                        // Set before submitting, because the result and its summary copy the mark
                        // at that moment.
                        a->reviewFlag = true;
                        submitAttempt(*w, *a, true);
                        return r.json(200, {{"autoSubmitted", true},
                                            {"warning", "Tes dikumpulkan otomatis karena Anda "
                                                        "berulang kali meninggalkan layar tes."},
                                            {"result", a->result}});
                    }
                    if (policy == "flag" && a->violations >= 2)
                        a->reviewFlag = true;
                    // With "ignore" the reply is empty although the events were counted. A policy
                    // other than "ignore" and "flag" warns but neither marks nor submits.
                    if (a->violations == 0 || policy == "ignore")
                        return r.json(200, Json::object());
                    return r.json(200, {{"warning", "Anda meninggalkan layar tes (" +
                                                        std::to_string(a->violations) +
                                                        "×). Aktivitas ini dicatat."}});
                }
                if (method == "POST" && tail == u"submit") {
                    submitAttempt(*w, *a, false);
                    return r.json(200, a->result);
                }
                r.json(404, {{"error", "Tidak ditemukan"}});
            });
}

// The certificates as the client reads them: with their verification link on the demo's public
// listener once it listens.
Json certificatesOut(const AssessmentWorld &w)
{
    // Works on a copy, so the links do not end up in the stored certificates. The base is asked
    // for at each call, and while it is empty the certificates go out without a link.
    Json out = w.certificates;
    const QString base = demoAsmVerifyBase();
    if (!base.isEmpty())
        for (Json &c : out)
            c["verifyUrl"] = (base + u"/v/sertifikat/"_s +
                              QString::fromUtf8(QUrl::toPercentEncoding(
                                  QString::fromStdString(c.value("code", "")))))
                                 .toStdString();
    return out;
}

// Each track's competency map: the best score per unit of its tests, from assessments first and
// from practice where no assessment scored the unit.
Json radarOf(const AssessmentWorld &w)
{
    Json out = Json::array();
    for (const Json &t : w.seed["tracks"]) {
        std::vector<std::string> order;
        std::map<std::string, std::pair<double, bool>> best; // score, from an assessment
        // Collects the units from the track's tests rather than from attempts, so a unit nobody
        // has been tested on still appears.
        for (const Json &b : w.seed["blueprints"]) {
            if (b["track"] != t["id"])
                continue;
            for (const Json &q : bankOf(w, b)) {
                const std::string unit = q.value("unit", "");
                if (std::find(order.begin(), order.end(), unit) == order.end())
                    order.push_back(unit);
            }
        }
        for (const auto &a : w.attempts) {
            const Json *b = blueprintOf(w, a->blueprintId);
            if (a->active || !b || (*b)["track"] != t["id"])
                continue;
            const bool assessment = b->value("mode", "") != "practice";
            for (const Json &u : a->result["result"]["units"]) {
                const std::string unit = u.value("title", "");
                const double score = u.value("score", 0.0);
                auto it = best.find(unit);
                // A score replaces the kept one if there is none yet, if it is the first from an
                // assessment, or if it is higher and of the same kind. Practice 95 followed by
                // assessment 60 leaves 60; a later practice at 100 changes nothing, and an
                // assessment at 80 raises it to 80.
                if (it == best.end() || (assessment && !it->second.second) ||
                    (assessment == it->second.second && score > it->second.first))
                    best[unit] = {score, assessment};
            }
        }
        Json units = Json::array();
        for (const std::string &unit : order) {
            Json row = {{"title", unit}};
            // A unit without any score has no `score` key, which keeps it distinct from a unit
            // scored 0.
            if (const auto it = best.find(unit); it != best.end())
                row["score"] = it->second.first;
            units.push_back(row);
        }
        out.push_back({{"track", t["id"]}, {"trackName", t["name"]}, {"units", units}});
    }
    return out;
}

} // namespace

// Loads the world once and installs the routes on it. The handlers keep it alive by their
// shared_ptr, so its state lasts across requests but not across installations.
void installDemoAssessment(test::FakeBackend &backend, const QString &dataDir)
{
    const std::shared_ptr<AssessmentWorld> w = seedAssessment(dataDir);
    backend.on("GET", u"/assessment/hub"_s, [w](const auto &, test::Responder r) {
        // Comes first because it may close an overdue attempt, and the cards, history, badges,
        // radar and figures below should already include its outcome.
        const auto active = activeOf(*w);
        Json tracks = Json::array();
        for (const Json &t : w->seed["tracks"]) {
            Json cards = Json::array();
            for (const Json &b : w->seed["blueprints"])
                if (b["track"] == t["id"])
                    cards.push_back(cardOf(*w, b));
            // A copy of the seed's track, extended for this reply only.
            Json track = t;
            track["blueprints"] = cards;
            track["units"] = asmUnitBriefs(*w->materi, t.value("id", ""));
            tracks.push_back(std::move(track));
        }
        // Every attempt, newest first: the hub itself shows the first five and offers "Semua".
        Json history = Json::array();
        int passed = 0;
        // Stays null without a scored attempt, so the client can tell "no score" from a best of 0.
        Json best; // none until an attempt was scored
        for (auto it = w->attempts.rbegin(); it != w->attempts.rend(); ++it) {
            history.push_back(summaryOf(*w, **it));
            if (!(*it)->active) {
                // Practice attempts count too, both among the passed ones and for the best score.
                passed += (*it)->result["result"].value("passed", false) ? 1 : 0;
                const double score = (*it)->result["result"].value("score", 0.0);
                if (best.is_null() || score > best.get<double>())
                    best = score;
            }
        }
        r.json(200, {{"levels", Json::array({{{"id", "dasar"}}, {{"id", "terampil"}}})},
                     {"tracks", tracks},
                     {"badges", w->badges},
                     {"radar", radarOf(*w)},
                     {"history", history},
                     {"active", active ? summaryOf(*w, *active) : Json()},
                     {"certificates", certificatesOut(*w)},
                     {"stats",
                      {{"attempts", w->attempts.size()},
                       {"passed", passed},
                       {"materiRead", asmReadCount(*w->materi)},
                       {"materiTotal", asmUnitCount(*w->materi)},
                       {"best", best}}}});
    });
    backend.onPrefix("GET", u"/assessment/blueprints/"_s,
                     [w](const test::RecordedRequest &request, test::Responder r) {
                         const std::string id =
                             QUrl::fromPercentEncoding(request.path.mid(23).toUtf8()).toStdString();
                         const Json *b = blueprintOf(*w, id);
                         if (!b)
                             return r.json(404, {{"error", "Tes tidak ditemukan."}});
                         r.json(200, {{"blueprint", cardOf(*w, *b)}});
                     });
    installAttemptRoutes(backend, w);
    backend.on("GET", u"/assessment/badges"_s, [w](const auto &, test::Responder r) {
        r.json(200, {{"badges", w->badges}});
    });
    backend.on("GET", u"/assessment/certificates"_s, [w](const auto &, test::Responder r) {
        r.json(200, {{"certificates", certificatesOut(*w)}});
    });
    const QString certPrefix = u"/assessment/certificates/"_s;
    backend.onPrefix("GET", certPrefix,
                     [w, certPrefix](const test::RecordedRequest &request, test::Responder r) {
                         const QStringList parts = request.path.mid(certPrefix.size()).split(u'/');
                         const std::string code =
                             QUrl::fromPercentEncoding(parts.value(0).toUtf8()).toStdString();
                         // Accepts exactly a code followed by "pdf". Empty parts are kept by the
                         // split, so a trailing slash makes three parts and ends in the 404 below,
                         // as does an unknown code.
                         if (parts.size() == 2 && parts[1] == u"pdf"_s)
                             for (const Json &c : w->certificates)
                                 if (c.value("code", "") == code)
                                     return r.bytes(200, asmCertificatePdf(c), "application/pdf");
                         r.json(404, {{"error", "Sertifikat tidak ditemukan."}});
                     });
    installDemoAsmMateri(backend, w->materi);
    // Passes a function and not a list, so certificates earned later are included when it is
    // called. It holds the world by shared_ptr and keeps it alive too.
    setDemoAsmCertificates([w] { return certificatesOut(*w); });
    backend.on("POST", u"/assessment/badges/seen"_s,
               [w](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   // An object without `ids` becomes an empty list and marks nothing, while a body
                   // that is no object becomes null and gets the 400.
                   const Json ids = body.is_object() ? body.value("ids", Json::array()) : Json();
                   if (!ids.is_array())
                       return r.json(400, {{"error", "Daftar lencana tidak valid"}});
                   int marked = 0;
                   for (Json &badge : w->badges)
                       for (const Json &id : ids)
                           if (badge.value("id", "") == id && !badge.value("seen", true)) {
                               // Reached only by a badge that is still unseen, so repeating the
                               // request reports 0. A badge without the key counts as seen.
                               badge["seen"] = true;
                               ++marked;
                           }
                   r.json(200, {{"marked", marked}});
               });
    const QString iconPrefix = u"/assessment/badge-icons/"_s;
    backend.onPrefix("GET", iconPrefix,
                     [w, iconPrefix](const test::RecordedRequest &request, test::Responder r) {
                         // The pictures are the user's own data: without the token there is none.
                         if (!request.header("authorization").startsWith("Bearer "))
                             return r.json(401, {{"error", "Sesi tidak valid"}});
                         QString name = request.path.mid(iconPrefix.size());
                         if (!name.endsWith(u".svg"_s))
                             return r.json(404, {{"error", "Gambar tidak ditemukan"}});
                         // Removes the four characters of ".svg" checked above; what remains must
                         // equal a badge id.
                         const std::string id = name.chopped(4).toStdString();
                         for (const Json &badge : w->badges)
                             if (badge.value("id", "") == id) {
                                 // A badge without a tier is drawn as tier 1, and a tier outside 1
                                 // to 3 gets the blue at the end.
                                 const int tier = badge.value("tier", 1);
                                 const char *color = tier == 1   ? "#b07a4a"
                                                     : tier == 2 ? "#a7b1bc"
                                                     : tier == 3 ? "#c99a5f"
                                                                 : "#5f8fc9";
                                 return r.bytes(200, asmBadgeSvg(color), "image/svg+xml");
                             }
                         r.json(404, {{"error", "Gambar tidak ditemukan"}});
                     });
}

} // namespace velto::demo
