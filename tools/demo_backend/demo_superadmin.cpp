/*
 * Fakes the server side of a super admin console: installDemoSuperadmin loads one SuperadminWorld
 * from the demo's JSON files and registers request handlers that share it through a shared_ptr.
 * The console's handlers call refused() first and stop when it returns true, since it has then
 * already answered 403. Flag changes, role changes and gateway actions edit the world in memory,
 * and later GET requests compute their answers from it. The audit list doubles as a change
 * counter: its length gives the version that "/me/features" and "/me/features/version" report.
 * Nothing runs on a timer; the gateway moves on when it is asked for its state.
 */
#include "tools/demo_backend/demo_superadmin.h"

#include "core/clock.h"
#include "core/json_text.h"
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_account.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_routes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QUrl>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {
namespace {

using core::Json;
using test::RecordedRequest;
using test::Responder;

constexpr qint64 kQrPeriodMs = 3000;     // the gateway renews its pairing code this often
constexpr qint64 kConnectingMs = 2000;   // from "connect" to the first QR
constexpr qint64 kPairedAfterMs = 20000; // a QR on screen this long counts as scanned

// The pairing state machine. The stored status changes in gatewayState() and in the POST actions,
// and "since" has to be reset together with "status", because the waits are measured from it.
struct GatewayWorld
{
    QString status = u"disconnected"_s;
    qint64 since = 0; // when the status began (monotonic ms)
    QString phone;
};

struct SuperadminWorld
{
    // The parsed "superadmin.json". The handlers look up its members by name ("flags", "audit",
    // "users", "roles", "members" and so on) and edit them in place; the file itself is not
    // written back here.
    Json data;
    GatewayWorld gateway;
    QString superadminToken;
    // The company's people as the directory holds them now; the flags' figures are counted from
    // them.
    std::function<Json()> people;
    // Used as the eligible count of flags whose rule says "superadmin"; those people are not
    // looked up in the directory.
    int superadmins = 0;
};

qint64 nowMs()
{
    return core::Clock::instance().monotonicMs();
}

// Gives the text after "Bearer ", whose seven characters are what mid(7) skips. A missing header
// or another scheme gives an empty string, which callers compare with the super admin's token like
// any other value. The prefix is matched with its exact case.
QString bearer(const RecordedRequest &request)
{
    const QByteArray given = request.header("authorization");
    return given.startsWith("Bearer ") ? QString::fromUtf8(given.mid(7).trimmed()) : QString();
}

// Returns true after it has sent the 403 itself, so a caller must return at once and send nothing
// more. On false nothing has been sent and the caller still owes the reply.
bool refused(const SuperadminWorld &w, const RecordedRequest &request, Responder &r)
{
    if (bearer(request) == w.superadminToken)
        return false;
    r.json(403, {{"error", "Khusus super admin."}, {"code", "forbidden"}});
    return true;
}

// The pointer leads into w.data, so writing through it changes the stored flag. It holds as long
// as the "flags" array is neither resized nor replaced. An unknown key gives nullptr.
Json *flagOf(SuperadminWorld &w, const QString &key)
{
    for (Json &flag : w.data["flags"]) {
        if (core::stringMember(flag, "key") == key)
            return &flag;
    }
    return nullptr;
}

// The state as stored, without regard to the schedule; a flag that has none counts as "on". The
// audit trail records this one, while figures, previews and feature sets use effectiveOf().
QString stateOf(const Json &flag)
{
    const QString state = core::stringMember(flag, "state");
    return state.isEmpty() ? u"on"_s : state;
}

// The state in force now: a schedule that has not begun, or has ended, leaves the feature on.
QString effectiveOf(const Json &flag)
{
    const QString state = stateOf(flag);
    const Json &stored = core::memberOf(flag, "flag");
    const QDateTime now = core::Clock::instance().now();
    const auto at = [&stored](const char *key) {
        return QDateTime::fromString(core::stringMember(stored, key), Qt::ISODateWithMs);
    };
    // A missing or unreadable date parses to an invalid QDateTime, which sets no bound on that
    // side. With state "off", startsAt 10:00 and no endsAt, the result is "on" at 09:59 and "off"
    // from 10:00 onwards. Both bounds belong to the window, as the comparisons are strict.
    const QDateTime start = at("startsAt");
    const QDateTime end = at("endsAt");
    if ((start.isValid() && start > now) || (end.isValid() && end < now))
        return u"on"_s;
    return state;
}

// A person without the member counts as employed, because the default "aktif" is none of the three
// leaving states.
bool stillEmployed(const Json &person)
{
    const std::string status = person.value("employmentStatus", "aktif");
    return status != "off" && status != "terminated" && status != "resigned";
}

// The rules are alternatives: one match is enough, and an audience that is not an object lets
// nobody in. The user needs the members "internal", "sub" and "project", a shape impactOf() builds
// from a directory record. Anyone whose "internal" is not exactly true falls under "projectStaff".
// For example, {"projects": ["A"]} admits a user of project "A" whether internal or not.
bool inAudience(const Json &audience, const Json &user)
{
    if (!audience.is_object())
        return false;
    const bool internal = core::memberOf(user, "internal") == Json(true);
    const auto listed = [&audience](const char *key, const std::string &value) {
        const Json &list = core::memberOf(audience, key);
        return list.is_array() && std::find(list.begin(), list.end(), Json(value)) != list.end();
    };
    return core::memberOf(audience, "all") == Json(true) ||
           (internal && core::memberOf(audience, "internal") == Json(true)) ||
           (!internal && core::memberOf(audience, "projectStaff") == Json(true)) ||
           listed("users", core::utf8(core::stringMember(user, "sub"))) ||
           listed("projects", core::utf8(core::stringMember(user, "project")));
}

// A flag's figures as the console shows them: "eligible" counts the people its rule lets in
// ("all" still employed, "internal" staff only, "superadmin" the console's own admins; a beta's
// audience while it is in beta) and
// "active" the share of them the flag's "activeShare" says used it in the last 14 days.
Json impactOf(const SuperadminWorld &w, const Json &flag, const Json &people)
{
    const Json &rule = core::memberOf(flag, "impact");
    const std::string who = rule.value("eligible", "all");
    int eligible = 0;
    // This test comes before the beta one, so a flag for super admins keeps its fixed count even
    // while it is in beta.
    if (who == "superadmin") {
        eligible = w.superadmins;
    } else if (effectiveOf(flag) == u"beta") {
        // A beta is for its audience alone: the people of the book it lets in.
        const Json &audience = core::memberOf(core::memberOf(flag, "flag"), "audience");
        for (const Json &person : people) {
            if (!stillEmployed(person))
                continue;
            const Json &project = core::memberOf(person, "project");
            // Translates a directory record into the shape inAudience() reads. The project may be
            // an object with a name; if it is anything else, the person's location stands in as
            // the project name, so an audience's "projects" list is matched against that text.
            const Json subject = {
                {"internal", person.value("employmentType", "internal") == "internal"},
                {"sub", person.value("sub", "")},
                {"project",
                 project.is_object() ? project.value("name", "") : person.value("location", "")}};
            eligible += inAudience(audience, subject) ? 1 : 0;
        }
    } else {
        // Flags that are off are counted here as well as those that are on, so a switched-off
        // feature still shows how many people its rule covers.
        for (const Json &person : people) {
            if (stillEmployed(person) &&
                (who != "internal" || person.value("employmentType", "internal") == "internal"))
                ++eligible;
        }
    }
    const double share = rule.value("activeShare", 0.0);
    // Adding 0.5 before the cast rounds to the nearest whole person: a share of 0.3 with 12
    // eligible is 3.6, then 4.1, and gives 4. The PUT handler reads this "active" number to decide
    // whether a confirmation is needed.
    return {{"active", static_cast<int>(share * eligible + 0.5)}, {"eligible", eligible}};
}

Json flagList(const SuperadminWorld &w)
{
    // The directory is asked once per list, so the flags in one answer are counted from the same
    // set of people. Without a source the list is empty and the directory counts are 0.
    const Json people = w.people ? w.people() : Json::array();
    Json list = Json::array();
    // The loop takes a copy of the flag, so the computed "effective" and "impact" go into the
    // answer and never into the stored world, where they would go stale.
    for (Json flag : w.data["flags"]) {
        flag["effective"] = effectiveOf(flag).toStdString();
        flag["impact"] = impactOf(w, flag, people);
        list.push_back(std::move(flag));
    }
    return list;
}

// Works out what one user would see by running the flags through effectiveOf() and inAudience().
// An "off" flag goes into "off" with its message, a flag that is on goes into "features", and a
// beta goes into both "features" and "beta" if the audience admits the user. A beta that does not
// admit the user appears in none of the three.
Json previewOf(const SuperadminWorld &w, const Json &user)
{
    Json features = Json::array();
    Json beta = Json::array();
    Json off = Json::object();
    for (const Json &flag : w.data["flags"]) {
        const std::string key = core::utf8(core::stringMember(flag, "key"));
        // Flags marked "hub" and the console's own panel are left out of the preview whatever
        // their state.
        if (core::memberOf(flag, "hub") == Json(true))
            continue;
        if (key == "superadmin_panel")
            continue;
        const QString state = effectiveOf(flag);
        if (state == u"off") {
            off[key] = core::utf8(core::stringMember(core::memberOf(flag, "flag"), "message"));
        } else if (state == u"beta") {
            if (inAudience(core::memberOf(core::memberOf(flag, "flag"), "audience"), user)) {
                features.push_back(key);
                beta.push_back(key);
            }
        } else {
            features.push_back(key);
        }
    }
    const bool internal = core::memberOf(user, "internal") == Json(true);
    const std::string project = core::utf8(core::stringMember(user, "project"));
    return {{"user", {{"name", core::memberOf(user, "name")}, {"picture", nullptr}}},
            {"subject",
             {{"internal", internal},
              {"projectStaff", !internal},
              {"project", project.empty() ? Json() : Json(project)},
              {"tier", internal ? "internal" : "karyawan"},
              {"permissions", internal ? 12 : 3}}},
            {"features", features},
            {"beta", beta},
            {"off", off}};
}

// A QR code of text, as the gateway hands it over: a PNG in a data URI.
std::string qrDataUri(const std::string &text)
{
    const ZXing::BitMatrix bits =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).encode(text, 220, 220);
    // The image takes its size from the matrix rather than from the 220 asked for, so the loops
    // below stay inside both. It is filled white first, and the loops paint just the set modules
    // black.
    QImage image(bits.width(), bits.height(), QImage::Format_RGB888);
    image.fill(Qt::white);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            if (bits.get(x, y))
                image.setPixelColor(x, y, Qt::black);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + buffer.data().toBase64().toStdString();
}

// The gateway's state as it stands now: connecting turns into a QR, a QR shown long enough
// counts as scanned, and a waiting QR is renewed every period.
Json gatewayState(SuperadminWorld &w)
{
    GatewayWorld &g = w.gateway;
    const qint64 now = nowMs();
    // Time is checked when someone asks, so a change of status dates from the request that notices
    // it. Resetting "since" here makes the next test see 0 ms: a client that polls 30 s after
    // "connect" still gets a QR first and not "connected".
    if (g.status == u"connecting" && now - g.since >= kConnectingMs) {
        g.status = u"qr"_s;
        g.since = now;
    }
    if (g.status == u"qr" && now - g.since >= kPairedAfterMs) {
        g.status = u"connected"_s;
        g.since = now;
        g.phone = u"6281100002026"_s;
    }
    // Taken after both transitions, so the queue, the error text and the verify block agree with
    // the status sent in the same answer.
    const bool connected = g.status == u"connected";
    Json state = {
        {"status", g.status.toStdString()},
        {"phone", g.phone.toStdString()},
        {"verify", {{"number", "6281100002026"}, {"available", connected}}},
        {"verifyForwarding", true},
        {"queue", {{"pending", connected ? 0 : 4}, {"paused", 0}, {"expired24h", 2}, {"dead", 1}}},
        {"engine", "baileys"},
        {"error", connected ? "" : "Sesi dilepas dari ponsel."},
        {"heartbeatAt", demoNow()},
        {"lastIncomingAt", connected ? demoNow() : ""}};
    if (g.status == u"qr") {
        // Whole periods since the QR state began: 7500 ms after "since" gives 7500 / 3000 = 2. The
        // code's text is made of "since" and this number, so polls within one period get the same
        // picture and the next period gets a new one. Before pairing at 20000 ms the number runs
        // from 0 to 6.
        const qint64 round = (now - g.since) / kQrPeriodMs;
        state["qr"] =
            qrDataUri("velto-pair-" + std::to_string(g.since) + "-" + std::to_string(round));
    }
    return state;
}

void installFlags(test::FakeBackend &backend, const std::shared_ptr<SuperadminWorld> &w)
{
    backend.on("GET", u"/superadmin/features"_s, [w](const RecordedRequest &req, Responder r) {
        if (!refused(*w, req, r))
            r.json(200, {{"features", flagList(*w)}});
    });
    backend.on("GET", u"/superadmin/features/options"_s,
               [w](const RecordedRequest &req, Responder r) {
                   if (!refused(*w, req, r))
                       r.json(200, w->data["options"]);
               });
    backend.on("GET", u"/superadmin/features/audit"_s,
               [w](const RecordedRequest &req, Responder r) {
                   if (!refused(*w, req, r))
                       r.json(200, {{"entries", w->data["audit"]}});
               });
    backend.on("GET", u"/superadmin/features/users"_s,
               [w](const RecordedRequest &req, Responder r) {
                   if (refused(*w, req, r))
                       return;
                   const QString q = req.query.queryItemValue(u"q"_s, QUrl::FullyDecoded).trimmed();
                   Json users = Json::array();
                   for (const Json &user : w->data["users"]) {
                       // Name and email are joined with a space and searched as one text, ignoring
                       // case; an empty or blank query returns the whole list.
                       const QString text = core::stringMember(user, "name") + u' ' +
                                            core::stringMember(user, "email");
                       if (q.isEmpty() || text.contains(q, Qt::CaseInsensitive))
                           users.push_back(user);
                   }
                   r.json(200, {{"users", users}});
               });
    backend.onPrefix(
        "GET", u"/superadmin/features/preview/"_s, [w](const RecordedRequest &req, Responder r) {
            if (refused(*w, req, r))
                return;
            const QString sub = QUrl::fromPercentEncoding(
                req.path.mid(QStringLiteral("/superadmin/features/preview/").size()).toUtf8());
            for (const Json &user : w->data["users"]) {
                if (core::stringMember(user, "sub") == sub) {
                    r.json(200, previewOf(*w, user));
                    return;
                }
            }
            r.json(404, {{"error", "Pengguna tidak ditemukan."}});
        });
    // The checks run from the outside in: caller, flag and body, protection, state, confirmation.
    // Nothing is written until the last one has passed, so a refused request leaves the flag and
    // the audit trail as they were.
    backend.onPrefix(
        "PUT", u"/superadmin/features/"_s, [w](const RecordedRequest &req, Responder r) {
            if (refused(*w, req, r))
                return;
            const QString key = QUrl::fromPercentEncoding(
                req.path.mid(QStringLiteral("/superadmin/features/").size()).toUtf8());
            Json *flag = flagOf(*w, key);
            Json body;
            // A body that cannot be parsed leaves "body" null, which the object test below turns
            // into a 400. An unknown flag is reported as 404 even if the body is bad too.
            try {
                body = req.json();
            } catch (const std::exception &) {
            }
            if (!flag || !body.is_object()) {
                r.json(flag ? 400 : 404,
                       {{"error", flag ? "Permintaan tidak valid." : "Fitur tidak dikenal."}});
                return;
            }
            if (core::memberOf(*flag, "protected") == Json(true)) {
                r.json(422, {{"error", "Fitur ini dilindungi dan selalu aktif."}});
                return;
            }
            const QString state = core::stringMember(body, "state");
            if (state != u"on" && state != u"beta" && state != u"off") {
                r.json(422, {{"error", "Status fitur tidak dikenal."}});
                return;
            }
            // Hiding a feature from people who use it asks for a confirmation first.
            const int users =
                impactOf(*w, *flag, w->people ? w->people() : Json::array()).value("active", 0);
            if (state != u"on" && users > 0 && core::memberOf(body, "confirm") != Json(true)) {
                r.json(409, {{"error", std::to_string(users) + " orang memakai " +
                                           core::utf8(core::stringMember(*flag, "label")) +
                                           " dalam 14 hari terakhir. Tetap terapkan?"},
                             {"code", "confirm_required"}});
                return;
            }
            // Has to be copied before the state and the audience are overwritten below, or the
            // audit entry would show the new values on both sides.
            const Json before = {
                {"state", stateOf(*flag).toStdString()},
                {"audience", core::memberOf(core::memberOf(*flag, "flag"), "audience")}};
            (*flag)["state"] = state.toStdString();
            Json stored =
                core::memberOf(*flag, "flag").is_object() ? (*flag)["flag"] : Json::object();
            // Members the body leaves out keep their stored value, so a change of state alone
            // preserves the audience, schedule and message. A member sent as null does replace the
            // old value.
            for (const char *member : {"audience", "startsAt", "endsAt", "message"}) {
                if (body.contains(member))
                    stored[member] = body[member];
            }
            (*flag)["flag"] = stored;
            Json entry = {{"label", (*flag)["label"]},
                          {"at", demoNow()},
                          {"before", before},
                          {"after",
                           {{"state", state.toStdString()},
                            {"audience", core::memberOf(stored, "audience")}}},
                          {"actor", {{"name", "Rina Admin"}}},
                          {"source", "app"}};
            const QString reason = core::stringMember(body, "reason");
            if (!reason.isEmpty())
                entry["reason"] = reason.toStdString();
            // The newest entry goes first. The insertion also raises the version devices compare,
            // so a change to the switches that skipped it would go unnoticed by them.
            w->data["audit"].insert(w->data["audit"].begin(), entry);
            r.json(200, {{"ok", true}});
        });
}

void installGateway(test::FakeBackend &backend, const std::shared_ptr<SuperadminWorld> &w)
{
    backend.on("GET", u"/superadmin/whatsapp"_s, [w](const RecordedRequest &req, Responder r) {
        if (!refused(*w, req, r))
            r.json(200, gatewayState(*w));
    });
    for (const QString &action : {u"connect"_s, u"reset-pairing"_s, u"logout"_s}) {
        backend.on("POST", u"/superadmin/whatsapp/"_s + action,
                   [w, action](const RecordedRequest &req, Responder r) {
                       if (refused(*w, req, r))
                           return;
                       // "since" restarts for each of the three actions. "reset-pairing" goes
                       // straight to the QR state, while "connect" waits out the connecting time
                       // first and leaves the phone number as it is. Because the reply is computed
                       // afterwards, a reset already returns the first QR.
                       GatewayWorld &g = w->gateway;
                       g.since = nowMs();
                       if (action == u"logout") {
                           g.status = u"disconnected"_s;
                           g.phone.clear();
                       } else if (action == u"reset-pairing") {
                           g.status = u"qr"_s;
                           g.phone.clear();
                       } else {
                           g.status = u"connecting"_s;
                       }
                       r.json(200, gatewayState(*w));
                   });
    }
}

// The envelope the Center's successful answers share; the flag and gateway routes send their
// members without it.
Json centerOk(const Json &data)
{
    return {{"success", true}, {"data", data}};
}

// Whether the member holds the role in any module.
bool holdsRole(const Json &member, const QString &roleId)
{
    const auto roles = member.find("module_roles");
    if (roles == member.end() || !roles->is_object())
        return false;
    for (const auto &[module, entry] : roles->items())
        if (core::textOf(entry.value("role_id", Json())) == roleId)
            return true;
    return false;
}

void installCenterRoles(test::FakeBackend &backend, const std::shared_ptr<SuperadminWorld> &w)
{
    const QString base = u"/center/api/v1"_s;
    backend.on("GET", base + u"/admin/roles"_s, [w](const RecordedRequest &req, Responder r) {
        if (refused(*w, req, r))
            return;
        Json roles = Json::array();
        for (Json role : w->data["roles"]) {
            // The holders are the people the role's page lists, however many modules each
            // holds it in.
            int holders = 0;
            for (const Json &member : w->data["members"])
                holders += holdsRole(member, core::textOf(role["id"])) ? 1 : 0;
            role["users_count"] = holders;
            // The count must be taken before "permission_ids" is erased on the next line. The role
            // is a copy, so the route for a single role still has the full list to send.
            role["permissions_count"] = role["permission_ids"].size();
            role.erase("permission_ids");
            roles.push_back(role);
        }
        r.json(200, centerOk(roles));
    });
    backend.onPrefix("GET", base + u"/admin/roles/"_s,
                     [w, base](const RecordedRequest &req, Responder r) {
                         if (refused(*w, req, r))
                             return;
                         // 13 is the length of "/admin/roles/", so "/center/api/v1/admin/roles/7"
                         // leaves "7". The number must change together with the route.
                         const QString id = req.path.mid(base.size() + 13);
                         for (const Json &role : w->data["roles"]) {
                             if (core::textOf(role["id"]) == id) {
                                 r.json(200, centerOk(role));
                                 return;
                             }
                         }
                         r.json(404, {{"success", false}, {"message", "Peran tidak ditemukan."}});
                     });
    backend.on("GET", base + u"/admin/permissions"_s, [w](const RecordedRequest &req, Responder r) {
        if (!refused(*w, req, r))
            r.json(200, centerOk(w->data["permissions"]));
    });
    backend.on("GET", base + u"/modules"_s, [w](const RecordedRequest &req, Responder r) {
        if (!refused(*w, req, r))
            r.json(200, centerOk(w->data["modules"]));
    });
    backend.on("GET", base + u"/admin/approval-assignments"_s,
               [w](const RecordedRequest &req, Responder r) {
                   if (!refused(*w, req, r))
                       r.json(200, centerOk(w->data["approvals"]));
               });
    backend.on("GET", base + u"/admin/users"_s, [w](const RecordedRequest &req, Responder r) {
        if (refused(*w, req, r))
            return;
        const QString role = req.query.queryItemValue(u"role"_s);
        const QString search = req.query.queryItemValue(u"search"_s, QUrl::FullyDecoded).trimmed();
        Json rows = Json::array();
        for (const Json &member : w->data["members"]) {
            // An empty role or search sets no condition; when both are given a member must meet
            // both. The total sent below counts the filtered rows, as there is no paging.
            const bool holds = role.isEmpty() || holdsRole(member, role);
            const QString text = core::stringMember(member["user"], "full_name") + u' ' +
                                 core::stringMember(member["user"], "email");
            if (holds && (search.isEmpty() || text.contains(search, Qt::CaseInsensitive)))
                rows.push_back(member);
        }
        r.json(200, {{"success", true}, {"data", rows}, {"meta", {{"total", rows.size()}}}});
    });
    backend.onPrefix(
        "PUT", base + u"/admin/users/"_s, [w, base](const RecordedRequest &req, Responder r) {
            if (refused(*w, req, r))
                return;
            // 13 is the length of "/admin/users/": "/center/api/v1/admin/users/42/roles" leaves
            // "42/roles", whose first section is the id "42". The ending "/roles" is checked
            // below.
            const QString rest = req.path.mid(base.size() + 13);
            const QString id = rest.section(u'/', 0, 0);
            Json body;
            try {
                body = req.json();
            } catch (const std::exception &) {
            }
            const Json &changes = core::memberOf(body, "module_roles");
            if (!rest.endsWith(u"/roles"_s) || !changes.is_array()) {
                r.json(400, {{"success", false}, {"message", "Permintaan tidak valid."}});
                return;
            }
            for (Json &member : w->data["members"]) {
                if (core::textOf(member["user"]["id"]) != id)
                    continue;
                // The list is a patch, not a replacement: modules it does not name keep their
                // role. A null role_id takes the module away; any other value replaces that
                // module's whole entry, with the id stored as a number. Role counts and member
                // lists are computed per request, so they show the change at once.
                for (const Json &change : changes) {
                    const std::string module =
                        core::utf8(core::textOf(change.value("module_id", Json())));
                    const Json &roleId = core::memberOf(change, "role_id");
                    if (roleId.is_null()) {
                        member["module_roles"].erase(module);
                    } else {
                        const QString text = core::textOf(roleId);
                        member["module_roles"][module] = {{"role_id", text.toInt()}};
                    }
                }
                r.json(200, centerOk(member));
                return;
            }
            r.json(404, {{"success", false}, {"message", "Pengguna tidak ditemukan."}});
        });
}

void installAccount(test::FakeBackend &backend, const std::shared_ptr<SuperadminWorld> &w,
                    const DemoAccount &account, const QString &dataDir)
{
    Json me = readJsonFile(QDir(dataDir).filePath(u"me.json"_s));
    // The super admin as her own folder describes her, else the user's record renamed.
    const QString ownMe = QDir(dataDir).filePath(u"rina.admin/me.json"_s);
    // Both records are read once, at installation, and the handler below holds its own copies. A
    // folder of her own takes precedence; without one, the identity fields are overwritten on a
    // copy of the user's record, which leaves "me" untouched.
    Json adminMe = QFile::exists(ownMe) ? readJsonFile(ownMe) : me;
    if (!QFile::exists(ownMe)) {
        adminMe["user"]["sub"] = "demo-admin-0001";
        adminMe["user"]["name"] = "Rina Admin";
        adminMe["user"]["email"] = "rina.admin@demo.invalid";
        adminMe["user"]["username"] = "rina.admin";
        adminMe["user"]["position"] = "Administrator Sistem";
    }
    adminMe["user"]["admin"] = true;
    backend.on("GET", u"/me"_s, [w, me, adminMe](const RecordedRequest &req, Responder r) {
        r.json(200, bearer(req) == w->superadminToken ? adminMe : me);
    });

    // Every user's feature set follows the switches: what is off here is off for them.
    const Json features = readJsonFile(QDir(dataDir).filePath(u"me_features.json"_s));
    backend.on("GET", u"/me/features"_s, [w, features](const RecordedRequest &req, Responder r) {
        // Starts from a fresh copy of the file's set on each request, so a feature switched back
        // on returns by itself.
        Json set = features;
        Json off = Json::object();
        Json beta = Json::array();
        for (const Json &flag : w->data["flags"]) {
            const std::string key = core::utf8(core::stringMember(flag, "key"));
            const QString state = effectiveOf(flag);
            if (state == u"off")
                off[key] = core::utf8(core::stringMember(core::memberOf(flag, "flag"), "message"));
            else if (state == u"beta")
                beta.push_back(key);
        }
        set["off"] = off;
        set["beta"] = beta;
        // Drops from "features" the keys just collected in "off", so a feature is not both granted
        // and switched off. Entries that are not strings are left alone.
        set["features"].erase(std::remove_if(set["features"].begin(), set["features"].end(),
                                             [&off](const Json &key) {
                                                 return key.is_string() &&
                                                        off.contains(key.get<std::string>());
                                             }),
                              set["features"].end());
        // The super admin also reads the application's usage and the home-screen widgets page.
        if (bearer(req) == w->superadminToken) {
            set["features"].push_back("superadmin_panel");
            // These are added after the removal above, so they need their own check against "off";
            // without it a switched-off feature would come back for the super admin.
            // "superadmin_panel" is added without that check.
            for (const char *key : {"usage_stats", "home_widgets"})
                if (!off.contains(key))
                    set["features"].push_back(key);
        }
        // A new version each time the switches change, so that devices take the new set.
        set["version"] = "demo-" + std::to_string(w->data["audit"].size());
        set["flagsVersion"] = set["version"];
        r.json(200, set);
    });
    backend.on("GET", u"/me/features/version"_s, [w](const RecordedRequest &, Responder r) {
        // Must be built exactly as in "/me/features", since both describe the same set. With 12
        // audit entries both say "demo-12", and after one accepted change "demo-13".
        const std::string version = "demo-" + std::to_string(w->data["audit"].size());
        r.json(200, {{"version", version}, {"flagsVersion", version}});
    });

    const Json refreshed = readJsonFile(QDir(dataDir).filePath(u"auth_refresh.json"_s));
    const Json adminTokens = {{"access_token", account.superadminAccessToken.toStdString()},
                              {"refresh_token", account.superadminRefreshToken.toStdString()}};
    const QString adminRefresh = account.superadminRefreshToken;
    backend.on("POST", u"/auth/refresh"_s,
               [refreshed, adminTokens, adminRefresh](const RecordedRequest &req, Responder r) {
                   Json body;
                   try {
                       body = req.json();
                   } catch (const std::exception &) {
                   }
                   // Accepts either spelling of the member. Any other token, and a body that
                   // cannot be parsed, gets the ordinary user's answer.
                   const bool admin = core::stringMember(body, "refresh_token") == adminRefresh ||
                                      core::stringMember(body, "refreshToken") == adminRefresh;
                   r.json(200, admin ? adminTokens : refreshed);
               });
}

} // namespace

void installDemoSuperadmin(test::FakeBackend &backend, const DemoAccount &account,
                           const QString &dataDir, std::function<Json()> people)
{
    // Without a token nothing is installed: bearer() returns an empty string for a request with no
    // header, and that would equal an empty super admin token.
    if (account.superadminAccessToken.isEmpty())
        return;
    // The handlers capture this pointer by value, so the world lives as long as any of them does
    // and they see each other's changes.
    auto w = std::make_shared<SuperadminWorld>();
    w->superadminToken = account.superadminAccessToken;
    w->data = readJsonFile(QDir(dataDir).filePath(u"superadmin.json"_s));
    w->superadmins = 1;
    // With no source given, the seeded people are read once and stay fixed. A source passed in is
    // called again for each flag list and each flag change that reaches the count, so the figures
    // follow its current answer.
    if (!people) {
        const Json seeded =
            readJsonFile(QDir(dataDir).filePath(u"people.json"_s)).value("people", Json::array());
        people = [seeded] { return seeded; };
    }
    w->people = std::move(people);
    // The seeded audit entries are stamped relative to now.
    for (Json &entry : w->data["audit"]) {
        // An entry with "hoursAgo" 5 gets a time 18000 seconds before now, in UTC; one without it
        // is dated an hour back. The helper member is erased so that clients see just "at".
        const int hours = entry.value("hoursAgo", 1);
        entry.erase("hoursAgo");
        entry["at"] = core::Clock::instance()
                          .now()
                          .toUTC()
                          .addSecs(-3600LL * hours)
                          .toString(Qt::ISODateWithMs)
                          .toStdString();
    }
    installFlags(backend, w);
    installGateway(backend, w);
    installCenterRoles(backend, w);
    installAccount(backend, w, account, dataDir);
}

} // namespace velto::demo
