// The notification centre and the user's own settings of the demo: notifications with paging and
// their unread count from one list, the channel preferences and the signed-in devices.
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

// The path is cut at its last slash before it is decoded, so an id holding an encoded slash stays
// whole: "/notifications/a%2Fb" gives "a/b". A path ending in a slash gives an empty string.
std::string lastSegment(const QString &path)
{
    return QUrl::fromPercentEncoding(path.section(u'/', -1).toUtf8()).toStdString();
}

// A body that cannot be parsed, or that is JSON but not an object, becomes an empty object. The
// handlers read it with value() and a default, which throws on anything but an object.
Json bodyOf(const test::RecordedRequest &request)
{
    try {
        const Json body = request.json();
        return body.is_object() ? body : Json::object();
    } catch (const std::exception &) {
        return Json::object();
    }
}

} // namespace

// The files are read once, here; later changes live in memory. The handlers hold their shared
// pointers by value, which keeps the world and the device list alive after this function returns.
void installDemoNotifications(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world,
                              const QString &dataDir)
{
    const QDir dir(dataDir);
    for (const Json &n :
         readJsonFile(dir.filePath(u"notifications.json"_s)).value("notifications", Json::array()))
        world->notifications.push_back(n);

    // Newest first, `limit` at a time, older than `before` when it is given.
    backend.on("GET", u"/notifications"_s, [world](const auto &request, test::Responder r) {
        // The plus of a zone offset can arrive as a space; putting it back keeps the text
        // comparable with the stored times: "T08:00:00 07:00" becomes "T08:00:00+07:00".
        const std::string before = request.query.queryItemValue(u"before"_s, QUrl::FullyDecoded)
                                       .replace(u' ', u'+')
                                       .toStdString();
        // toInt() gives 0 for a missing or unreadable limit, which becomes 1; 500 becomes 100.
        const int limit = std::clamp(request.query.queryItemValue(u"limit"_s).toInt(), 1, 100);
        // Sorts a copy, so the list shared with the other handlers keeps its order. Times are
        // compared as text, which is their order in time as long as they share one format and
        // offset.
        std::vector<Json> sorted(world->notifications.begin(), world->notifications.end());
        std::stable_sort(sorted.begin(), sorted.end(), [](const Json &a, const Json &b) {
            return a.value("created_at", "") > b.value("created_at", "");
        });
        Json page = Json::array();
        bool more = false;
        for (const Json &n : sorted) {
            // The cursor is exclusive: a client that passes the time of the last row it shows does
            // not get that row again.
            if (!before.empty() && n.value("created_at", "") >= before)
                continue;
            // Tested before the row is added, so `hasMore` is set when a further row really
            // exists: two matching rows with a limit of 2 leave it false.
            if (int(page.size()) == limit) {
                more = true;
                break;
            }
            page.push_back(n);
        }
        DemoWorld::logCount("notification-list", world->unreadNotifications());
        r.json(
            200,
            {{"notifications", page}, {"hasMore", more}, {"unread", world->unreadNotifications()}});
    });
    backend.on("GET", u"/notifications/unread-count"_s, [world](const auto &, test::Responder r) {
        DemoWorld::logCount("bell", world->unreadNotifications());
        r.json(200, {{"unread", world->unreadNotifications()}});
    });
    // Ids are compared as JSON values, so the number 7 does not match the text "7". Unknown ids
    // are passed over, and the count in the answer is taken after the marking.
    backend.on("POST", u"/notifications/read"_s, [world](const auto &request, test::Responder r) {
        const Json body = bodyOf(request);
        const bool all = body.value("all", false);
        const Json ids = body.value("ids", Json::array());
        for (Json &n : world->notifications)
            if (all || (ids.is_array() &&
                        std::find(ids.begin(), ids.end(), n.value("id", Json())) != ids.end()))
                n["read"] = true;
        r.json(200, {{"ok", true}, {"unread", world->unreadNotifications()}});
    });
    backend.onPrefix(
        "DELETE", u"/notifications/"_s, [world](const auto &request, test::Responder r) {
            const std::string id = lastSegment(request.path);
            auto &list = world->notifications;
            const auto before = list.size();
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const Json &n) { return n.value("id", "") == id; }),
                       list.end());
            list.size() < before ? r.json(200, {{"ok", true}})
                                 : r.json(404, {{"message", "Notifikasi tidak ditemukan"}});
        });

    // The preferences list what is switched off; an id that is not in `muted` counts as enabled.
    world->notificationPrefs = {{"muted", Json::array({"games"})}};
    backend.on("GET", u"/notifications/preferences"_s,
               [world](const auto &, test::Responder r) { r.json(200, world->notificationPrefs); });
    backend.on("PATCH", u"/notifications/preferences"_s,
               [world](const auto &request, test::Responder r) {
                   const Json body = bodyOf(request);
                   // A missing key reads as null, which fails the type tests below, so absent and
                   // mistyped fields get the same 422.
                   const Json id = body.value("id", Json());
                   if (!id.is_string() || !body.value("enabled", Json()).is_boolean())
                       return r.json(422, {{"message", "Preferensi tidak valid"}});
                   Json &muted = world->notificationPrefs["muted"];
                   // Taking the id out first keeps it in the list at most once: switching "games"
                   // off twice leaves one entry.
                   muted.erase(std::remove(muted.begin(), muted.end(), id), muted.end());
                   if (!body["enabled"].get<bool>())
                       muted.push_back(id);
                   r.json(200, world->notificationPrefs);
               });

    // The signed-in devices; signing one out removes its row.
    auto devices = std::make_shared<Json>(
        readJsonFile(dir.filePath(u"profile_devices.json"_s)).value("devices", Json::array()));
    // This computer is the one in use now, signed in since the demo began.
    const std::string started = demoNow();
    backend.on("GET", u"/devices"_s, [devices, started](const auto &, test::Responder r) {
        // Works on a copy: the fresh times go into the answer and not into the stored list.
        Json list = *devices;
        for (Json &d : list)
            if (d.value("current", false)) {
                d["lastSeen"] = demoNow();
                d["since"] = started;
            }
        r.json(200, {{"devices", list}});
    });
    backend.onPrefix("POST", u"/devices/"_s, [devices](const auto &request, test::Responder r) {
        const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
        const std::string id =
            parts.size() == 3 ? QUrl::fromPercentEncoding(parts[1].toUtf8()).toStdString() : "";
        // The device in use is passed over, so asking to sign it out gets the same 404 as an
        // unknown id.
        const auto it = std::find_if(devices->begin(), devices->end(), [&](const Json &d) {
            return d.value("id", "") == id && !d.value("current", false);
        });
        // The size is tested first because parts[2] exists only in a longer path: "devices", the
        // id, "revoke".
        if (parts.size() != 3 || parts[2] != u"revoke"_s || it == devices->end())
            return r.json(404, {{"message", "Perangkat tidak ditemukan"}});
        devices->erase(it);
        r.json(200, {{"ok", true}});
    });

    // The Center's own notifications: its bell counts the same list it shows, and a filter on
    // read or unread narrows it.
    world->centerNotifications =
        readJsonFile(dir.filePath(u"center_notifications.json"_s)).value("data", Json::array());
    const QString centerBase = u"/center/api/v1/notifications"_s;
    backend.on("GET", centerBase, [world](const auto &request, test::Responder r) {
        // No filter gives all rows, "true" the read ones, and another value the unread ones. A row
        // without `is_read` counts as unread.
        const QString read = request.query.queryItemValue(u"read"_s);
        Json rows = Json::array();
        for (const Json &n : world->centerNotifications)
            if (read.isEmpty() || n.value("is_read", false) == (read == u"true"_s))
                rows.push_back(n);
        // Taken before the rows are moved into the answer, since the moved-from list no longer has
        // them.
        const auto total = rows.size();
        r.json(200, {{"success", true},
                     {"data", std::move(rows)},
                     {"meta", {{"page", 1}, {"per_page", 20}, {"total", total}}}});
    });
    backend.on("GET", centerBase + u"/unread-count"_s, [world](const auto &, test::Responder r) {
        const auto &list = world->centerNotifications;
        const auto unread = std::count_if(list.begin(), list.end(),
                                          [](const Json &n) { return !n.value("is_read", false); });
        r.json(200, {{"success", true}, {"data", {{"unread_count", unread}}}});
    });
    backend.onPrefix("PATCH", centerBase + u"/"_s, [world](const auto &request, test::Responder r) {
        const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
        // The id is the last part but one: ".../notifications/12/read" gives "12". For
        // ".../read-all" it plays no part, and all rows are marked.
        const QString id = parts.size() >= 2 ? parts[parts.size() - 2] : QString();
        for (Json &n : world->centerNotifications)
            if (request.path.endsWith(u"/read-all"_s) ||
                (request.path.endsWith(u"/read"_s) && QString::number(n.value("id", 0)) == id))
                n["is_read"] = true;
        r.json(200, {{"success", true}});
    });
}

} // namespace velto::demo
