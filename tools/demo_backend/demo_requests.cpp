/*
 * Serves leave and administrative requests from memory: JSON files seed one RequestWorld, and the
 * handlers registered on the fake backend read and change it. A GET goes through the list filters
 * or an id lookup and leaves with action flags computed for the signed-in user; a POST files a new
 * request or runs one action on an existing one. The same world also feeds the functions put into
 * the shared DemoWorld and the returned DemoRequests, so counts and lists read later show each
 * change. The user's id and meta must be in place before the first notifications are built,
 * because those depend on both.
 */
#include "tools/demo_backend/demo_requests.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_me.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

constexpr auto kRequestsPath = u"/center/api/v1/office/requests";

// The defaults of the user's fields give way at install to those of the data folder's person. The
// rest lives as long as the session, and nothing is written back to the data files.
struct RequestWorld
{
    // The signed-in user: her Center id, whose requests are hers and who decides as a supervisor
    // the requests that name her; her name and title on what she files and does.
    int me = 101;
    std::string meName = "Dewi Contoh";
    std::string mePosition = "Staf Administrasi";
    Json meta = Json::object();
    Json requests = Json::array();
    // Shared by request and attachment ids and raised before use: the first request filed gets
    // "r-901", and a file then attached to it gets "a-902".
    int counter = 900;
    QSet<QString> filed; // ids of the requests filed in this session
    QHash<QString, std::pair<QByteArray, QByteArray>> files; // attachment id: bytes, type
};

// The shape of a successful answer about one thing; the list handler builds its own because it
// adds a total.
Json requestEnvelope(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// The request id, the action and the attachment id in ".../office/requests/<id>[/<action>[/<a>]]".
QStringList requestParts(const QString &path)
{
    // Cutting off the base and dropping empty pieces turns ".../office/requests/r-901/approve"
    // into "r-901" and "approve". The bare collection path gives an empty list, so callers check
    // the size before they index.
    QStringList parts =
        path.mid(QString::fromUtf16(kRequestsPath).size()).split(u'/', Qt::SkipEmptyParts);
    // Decoding comes after the split, so a %2F becomes a slash inside its part instead of a
    // separator.
    for (QString &part : parts)
        part = QUrl::fromPercentEncoding(part.toUtf8());
    return parts;
}

// Returns a pointer into world.requests, or null for an unknown id. Filing a request inserts into
// that array and can move its elements, so the pointer must not be kept past such an insertion.
Json *findRequest(RequestWorld &world, const QString &id)
{
    for (Json &request : world.requests)
        if (request.value("id", "") == id.toStdString())
            return &request;
    return nullptr;
}

bool own(const RequestWorld &world, const Json &request)
{
    return request.value("user_id", 0) == world.me;
}

// A request at its first stage that waits for the user as its supervisor.
bool awaitsDemoUser(const RequestWorld &world, const Json &request)
{
    // The supervisor's id is stored as text and the user's as a number, hence the conversion.
    // Status and level are both needed: a rejected request stays at level 1, and an approved one
    // stays pending at level 2.
    return request.value("approval", false) && request.value("status", "") == "pending" &&
           request.value("current_level", 0) == 1 &&
           request.value("supervisor_user_id", "") == std::to_string(world.me);
}

// The action flags of a request as the demo user sees it.
Json withFlags(const RequestWorld &world, Json request)
{
    // The request came in by value, so the flags go onto the copy that is sent and the stored
    // request never carries them.
    const std::string status = request.value("status", "");
    request["can_cancel"] = own(world, request) && status == "pending";
    // Uploading stays on offer after approval, while cancelling ends with the pending state.
    request["can_upload"] = own(world, request) && (status == "pending" || status == "approved");
    request["can_comment"] = true;
    request["can_approve"] = awaitsDemoUser(world, request);
    request["can_resync"] = status == "approved";
    // Counted from the array for each answer, so an upload has no separate count to keep in step.
    request["attachment_count"] = request.value("attachments", Json::array()).size();
    return request;
}

// The base keys are set first and extra is merged over them, so it can add keys such as level and
// comment, and would replace a base key of the same name. The time is in UTC.
Json event(const char *action, const std::string &actor, Json extra = Json::object())
{
    Json row = {
        {"action", action},
        {"actor_name", actor},
        {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}};
    row.update(extra);
    return row;
}

// Working days from start to end (Monday to Friday, not a holiday).
double demoDays(const RequestWorld &world, const Json &body)
{
    const QDate start =
        QDate::fromString(QString::fromStdString(body.value("start_date", "")), u"yyyy-MM-dd"_s);
    // A request given in hours is measured in minutes by created(), so it counts as 0 days here,
    // as does one whose start date is missing or malformed.
    if (!start.isValid() || body.contains("start_time"))
        return 0;
    QDate end =
        QDate::fromString(QString::fromStdString(body.value("end_date", "")), u"yyyy-MM-dd"_s);
    // Without a usable end date the request lasts one day.
    if (!end.isValid())
        end = start;
    // Holidays are compared as text further down, so the meta has to write them as yyyy-MM-dd.
    QStringList holidays;
    for (const Json &day : world.meta.value("holidays", Json::array()))
        holidays.append(QString::fromStdString(day.value("date", "")));
    double days = 0;
    // Both ends count. Friday 2026-12-18 to Monday 2026-12-21 walks four days, skips the weekend
    // and gives 2, or 1 when that Monday is a holiday. An end before the start never enters the
    // loop and gives 0.
    for (QDate day = start; day <= end; day = day.addDays(1))
        if (day.dayOfWeek() <= 5 && !holidays.contains(day.toString(u"yyyy-MM-dd"_s)))
            days += 1;
    // The half applies only when exactly one working day is left: a range of 3 days flagged
    // half_day still gives 3.
    return body.value("half_day", false) && days == 1 ? 0.5 : days;
}

// Files the body as a new request. The fields set here overwrite those of the same name in the
// body, so the id, owner, status and level do not come from the caller; other fields are kept as
// sent.
Json created(RequestWorld &world, const Json &body)
{
    const std::string kind = body.value("kind", "");
    // The kind's row in the meta decides where the request starts: an hr_only kind skips the
    // supervisor and begins at level 2. A kind the meta does not list begins at level 1.
    bool hrOnly = false;
    for (const Json &row : world.meta.value("kinds", Json::array()))
        if (row.value("kind", "") == kind)
            hrOnly = row.value("hr_only", false);
    Json request = body;
    request["id"] = "r-" + std::to_string(++world.counter);
    request["user_id"] = world.me;
    request["employee_name"] = world.meName;
    request["position"] = world.mePosition;
    request["status"] = "pending";
    request["current_level"] = hrOnly ? 2 : 1;
    if (!hrOnly) {
        request["supervisor_user_id"] = world.meta.value("approver_id", "201");
        request["supervisor_name"] = world.meta.value("approver_name", "Eka Putri");
    }
    request["days"] = demoDays(world, body);
    if (body.contains("start_time") && body.contains("end_time")) {
        const QTime from =
            QTime::fromString(QString::fromStdString(body["start_time"]), u"HH:mm"_s);
        const QTime to = QTime::fromString(QString::fromStdString(body["end_time"]), u"HH:mm"_s);
        int minutes = from.secsTo(to) / 60;
        // An end at or before the start is taken to lie on the next day: 22:00 to 01:00 gives
        // -1260 minutes, and adding the 1440 of a day makes 180.
        request["minutes"] = minutes <= 0 ? minutes + 1440 : minutes;
    }
    request["created_at"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    request["attachments"] = Json::array();
    request["needs_attachment"] = kind == "sakit";
    request["events"] = Json::array({event("submitted", world.meName)});
    // The list handler keeps the order of this array, so inserting at the front shows the newest
    // request first.
    world.requests.insert(world.requests.begin(), request);
    // DemoRequests::filed picks by this set, which tells the session's own requests from the
    // loaded ones.
    world.filed.insert(QString::fromStdString(request["id"].get<std::string>()));
    return request;
}

// Applies an action of the detail page; false when the request does not take it.
bool applyAction(RequestWorld &world, Json &request, const QString &action,
                 const test::RecordedRequest &call)
{
    // Files arrive as a multipart form, every other action as JSON.
    const Json body =
        call.body.isEmpty() || action == u"attachments"_s ? Json::object() : call.json();
    const std::string comment = body.value("comment", "");
    // On a request loaded without events, operator[] adds a null here and the first push_back
    // turns it into an array.
    Json &events = request["events"];
    // The decision is tested against the stored state, not against flags sent earlier. A second
    // approve finds the request at level 2, matches no branch and returns false, which the POST
    // handler answers with 403.
    if (action == u"approve"_s && awaitsDemoUser(world, request)) {
        // The demo user is a supervisor without HR's approval right: the request goes to HR.
        request["current_level"] = 2;
        events.push_back(event("approved", world.meName, {{"level", 1}, {"comment", comment}}));
        events.push_back(event("escalated", "Sistem"));
    } else if (action == u"reject"_s && awaitsDemoUser(world, request)) {
        request["status"] = "rejected";
        events.push_back(event("rejected", world.meName, {{"level", 1}, {"comment", comment}}));
    } else if (action == u"comment"_s) {
        events.push_back(event("comment", world.meName, {{"comment", comment}}));
    } else if (action == u"cancel"_s && own(world, request) &&
               request.value("status", "") == "pending") {
        request["status"] = "cancelled";
        events.push_back(event("cancelled", world.meName));
    } else if (action == u"resync-attendance"_s && request.value("status", "") == "approved") {
        request["attendance_sync"] = "done";
        events.push_back(event("synced", "Sistem"));
    } else if (action == u"attachments"_s && own(world, request)) {
        for (const auto &part : call.multipart()) {
            // Parts without a file name are plain form fields, not files.
            if (part.filename.isEmpty())
                continue;
            const QString id = u"a-"_s + QString::number(++world.counter);
            // The bytes stay in world.files under the new id and the request holds only their
            // description, so JSON answers do not carry file contents. The GET handler finds the
            // bytes again by this id.
            world.files.insert(id, {part.data, part.contentType});
            request["attachments"].push_back({{"id", id.toStdString()},
                                              {"file_name", part.filename.toStdString()},
                                              {"mime_type", part.contentType.toStdString()}});
        }
        // An upload settles the demand for an attachment and, unlike the other actions, adds no
        // event.
        request["needs_attachment"] = false;
    } else {
        return false;
    }
    return true;
}

// Counts anew on each call, so the meta and approvalsWaiting agree right after a decision.
int waiting(const RequestWorld &world)
{
    int inbox = 0;
    for (const Json &request : world.requests)
        inbox += awaitsDemoUser(world, request) ? 1 : 0;
    return inbox;
}

// The HR summary's counts from the same requests: the two approval stages waiting, who is away
// (leave, permit, illness, duty or working from home) today, and per kind the approved and
// pending requests that start this month.
Json leaveThisMonth(const RequestWorld &world)
{
    const QDate today = demoToday();
    // A missing, null or non-text date becomes an invalid QDate, where value() would throw on a
    // null. Keeping ten characters reduces a timestamp to its day: "2026-12-19T08:00" becomes
    // 2026-12-19.
    const auto dayOf = [](const Json &request, const char *key) {
        const auto found = request.find(key);
        if (found == request.end() || !found->is_string())
            return QDate();
        return QDate::fromString(QString::fromStdString(found->get<std::string>()).left(10),
                                 Qt::ISODate);
    };
    int supervisor = 0;
    int hr = 0;
    int away = 0;
    // Fixes both the order of the rows and which kinds can have one. Other kinds still count in
    // the queue but get no row, and neither does a listed kind with nothing this month.
    const std::vector<std::string> order{"cuti", "izin", "sakit", "lembur", "wfh", "dinas_luar"};
    std::map<std::string, std::pair<int, int>> counts;
    for (const Json &request : world.requests) {
        const std::string status =
            request.contains("status") && request["status"].is_string() ? request["status"] : "";
        const std::string kind =
            request.contains("kind") && request["kind"].is_string() ? request["kind"] : "";
        // A missing or non-numeric level counts as the first stage.
        const bool second = request.contains("current_level") &&
                            request["current_level"].is_number() &&
                            request["current_level"].get<int>() >= 2;
        // The conditional yields one of the two counters itself, so a pending request adds to
        // exactly one queue.
        if (status == "pending")
            (second ? hr : supervisor) += 1;
        const QDate start = dayOf(request, "start_date");
        // Without an end date the request covers its start day alone.
        const QDate end = dayOf(request, "end_date").isValid() ? dayOf(request, "end_date") : start;
        if (status == "approved" && kind != "lembur" && start.isValid() && start <= today &&
            today <= end)
            ++away;
        // The start alone decides the month: an approved request from 30 November to 3 December is
        // left out of December's rows, yet counts as away on 2 December.
        if (start.isValid() && start.year() == today.year() && start.month() == today.month()) {
            if (status == "approved")
                ++counts[kind].first;
            else if (status == "pending")
                ++counts[kind].second;
        }
    }
    Json kinds = Json::array();
    for (const std::string &kind : order)
        if (counts.contains(kind))
            kinds.push_back({{"kind", kind},
                             {"approved", counts[kind].first},
                             {"pending", counts[kind].second}});
    return {{"queue", {{"awaitingSupervisor", supervisor}, {"awaitingHR", hr}}},
            {"today", {{"awayOrRemote", away}}},
            {"kinds", kinds}};
}

// The notification of a request that waits for the user's decision.
Json approvalNotification(const Json &request, const Json &kinds)
{
    // Starts as the bare kind and is replaced by the label from the meta, so an unlisted kind
    // still gives a readable body.
    std::string label = request.value("kind", "");
    for (const Json &kind : kinds)
        if (kind.value("kind", "") == label)
            label = kind.value("label", label);
    const std::string id = request.value("id", "");
    // The POST handler settles notifications by "requestId" and the request's id, so this key has
    // to keep the same name in both places.
    return {{"id", "n-approval-" + id},
            {"kind", "approval"},
            {"title", "Pengajuan menunggu persetujuan Anda"},
            {"body", label + " · " + request.value("employee_name", "")},
            {"created_at", request.value("created_at", "")},
            {"read", false},
            {"data", {{"requestId", id}, {"route", "/office/requests?tab=approvals"}}}};
}

} // namespace

// Loads the data, then registers the handlers. readJsonFile throws when office_requests.json is
// missing or not JSON, and that leaves this function before a route is registered.
DemoRequests installDemoRequests(test::FakeBackend &backend,
                                 const std::shared_ptr<DemoWorld> &shared, const QString &dataDir)
{
    // The handlers and functions below capture this pointer by value, which keeps the world alive
    // after this function returns.
    auto world = std::make_shared<RequestWorld>();
    const Json data = readJsonFile(QDir(dataDir).filePath(u"office_requests.json"_s));
    world->meta = data.value("meta", Json::object());
    world->requests = data.value("requests", Json::array());
    // The requests are the company's; who looks at them is the data folder's person, and her own
    // part of the meta (her name, balance and approver) is her file's where she has one.
    const DemoMe me = loadDemoMe(dataDir);
    world->me = QString::fromStdString(me.centerId).toInt();
    world->meName = me.name;
    world->mePosition = me.position;
    const QString ownMeta = QDir(dataDir).filePath(u"office_requests_me.json"_s);
    // The personal file may be absent. update() works on top-level keys: those in her file replace
    // the company's whole values, and the rest stay.
    if (QFileInfo::exists(ownMeta))
        world->meta.update(readJsonFile(ownMeta).value("meta", Json::object()));
    const QString base = QString::fromUtf16(kRequestsPath);
    // Only requests already waiting at install get a notification here, and the user's id and
    // merged meta are needed by now for the test and the label.
    for (const Json &request : world->requests)
        if (awaitsDemoUser(*world, request))
            shared->notifications.push_back(
                approvalNotification(request, world->meta.value("kinds", Json::array())));
    shared->approvalsWaiting = [world] { return waiting(*world); };
    shared->leaveThisMonth = [world] { return leaveThisMonth(*world); };
    // The live count goes onto a copy, so the stored meta stays as loaded. The same function
    // serves the route and DemoRequests::meta, and it logs the count on each call.
    const auto meta = [world] {
        Json meta = world->meta;
        meta["pending_inbox"] = waiting(*world);
        DemoWorld::logCount("approvals", meta["pending_inbox"].get<int>());
        return meta;
    };

    backend.on("GET", base + u"/meta"_s, [meta](const test::RecordedRequest &, test::Responder r) {
        r.json(200, requestEnvelope(meta()));
    });
    const test::Handler list = [world](const test::RecordedRequest &request, test::Responder r) {
        // A scope other than "mine" or "approvals" filters nothing, and neither does an empty
        // status or kind.
        const QString scope = request.query.queryItemValue(u"scope"_s);
        const std::string status = request.query.queryItemValue(u"status"_s).toStdString();
        const std::string kind = request.query.queryItemValue(u"kind"_s).toStdString();
        // toInt() gives 0 for missing or non-numeric text, and that is raised to 1, as are
        // negative numbers. The same holds for per_page, so leaving it out gives one row per page.
        const int page = std::max(1, request.query.queryItemValue(u"page"_s).toInt());
        const int perPage = std::max(1, request.query.queryItemValue(u"per_page"_s).toInt());
        Json rows = Json::array();
        for (const Json &row : world->requests) {
            if (scope == u"mine"_s && !own(*world, row))
                continue;
            if (scope == u"approvals"_s && !awaitsDemoUser(*world, row))
                continue;
            if ((!status.empty() && row.value("status", "") != status) ||
                (!kind.empty() && row.value("kind", "") != kind))
                continue;
            rows.push_back(withFlags(*world, row));
        }
        Json shown = Json::array();
        // With 20 rows per page, page 2 shows indexes 20 to 39. A page past the end is empty,
        // while total still counts all rows that passed the filters.
        for (size_t i = size_t(page - 1) * size_t(perPage);
             i < rows.size() && i < size_t(page) * size_t(perPage); ++i)
            shown.push_back(rows[i]);
        r.json(200, {{"success", true}, {"data", shown}, {"meta", {{"total", rows.size()}}}});
    };
    backend.on("GET", base, list);
    backend.on("POST", base, [world](const test::RecordedRequest &request, test::Responder r) {
        r.json(200, requestEnvelope(withFlags(*world, created(*world, request.json()))));
    });
    const auto missing = [](test::Responder r) {
        r.json(404, {{"success", false}, {"message", "Pengajuan tidak ditemukan"}});
    };
    backend.onPrefix("GET", base + u"/"_s,
                     [world, missing](const test::RecordedRequest &request, test::Responder r) {
                         const QStringList parts = requestParts(request.path);
                         Json *found = parts.isEmpty() ? nullptr : findRequest(*world, parts[0]);
                         if (!found)
                             return missing(r);
                         // Only files uploaded in this session have bytes here; other paths below
                         // a known request are answered with its JSON. The contains() test also
                         // keeps operator[] from inserting an empty entry.
                         if (parts.size() == 3 && parts[1] == u"attachments"_s &&
                             world->files.contains(parts[2])) {
                             const auto &[bytes, type] = world->files[parts[2]];
                             return r.bytes(200, bytes, type);
                         }
                         r.json(200, requestEnvelope(withFlags(*world, *found)));
                     });
    backend.onPrefix(
        "POST", base + u"/"_s,
        [world, shared, missing](const test::RecordedRequest &request, test::Responder r) {
            const QStringList parts = requestParts(request.path);
            // An action needs exactly an id and a name. Shorter or deeper paths give 404 like an
            // unknown id, while an action the request refuses gives 403.
            Json *found = parts.size() == 2 ? findRequest(*world, parts[0]) : nullptr;
            if (!found)
                return missing(r);
            if (!applyAction(*world, *found, parts[1], request))
                return r.json(403, {{"success", false}, {"message", "Tindakan tidak diizinkan"}});
            // A decision made settles the notification that asked for it.
            if (!awaitsDemoUser(*world, *found))
                shared->readNotificationsOf("requestId", found->value("id", ""));
            r.json(200, requestEnvelope(withFlags(*world, *found)));
        });
    DemoRequests out;
    // Gives copies of the requests as they stand at the call, newest first and without the action
    // flags.
    out.filed = [world] {
        Json filed = Json::array();
        for (const Json &request : world->requests)
            if (world->filed.contains(QString::fromStdString(request.value("id", ""))))
                filed.push_back(request);
        return filed;
    };
    out.list = list;
    out.meta = meta;
    return out;
}

DemoRequests installDemoRequests(test::FakeBackend &backend, const QString &dataDir)
{
    // The new DemoWorld outlives this call because the POST handler captures its pointer.
    return installDemoRequests(backend, std::make_shared<DemoWorld>(), dataDir);
}

} // namespace velto::demo
