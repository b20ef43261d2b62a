/*
 * Serves the home screen's banners, their administration and the user's task list from seed files.
 * Banners live in one BannerWorld shared by the handlers, and the seed, new banners and edits all
 * pass through apply, which normalises the fields and stores uploaded pictures under addresses of
 * their own. Whether a banner is shown is worked out from its switch and dates at each request,
 * never stored. Changes stay in memory and end with the run, while the task list is only filtered,
 * not changed.
 */
#include "tools/demo_backend/demo_home.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDateTime>
#include <QDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <variant>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// The same limit the editor enforces before it sends a picture.
constexpr qsizetype kMaxPictureBytes = 3 * 1024 * 1024;

// A decoded upload. Its type is one of the three that pictureOf accepts and is sent back unchanged
// when the picture is requested.
struct Picture
{
    QByteArray mime;
    QByteArray bytes;
};

// The position in banners is the display order, so handlers must keep it when they edit. Pictures
// stay in the map when a banner drops or replaces them, so an address handed out earlier goes on
// answering.
struct BannerWorld
{
    Json banners = Json::array(); // the administrators' order
    Json roleTags = Json::array();
    std::map<std::string, Picture> pictures; // by picture id
    // Numbers both banners ("b4") and pictures ("p5") from one sequence, so the ids of either kind
    // can have gaps.
    int counter = 0;
};

// Keeps the strings and drops the rest: ["a", 1, "b"] becomes ["a", "b"], and a value that is no
// array becomes an empty list.
Json textList(const Json &value)
{
    Json list = Json::array();
    if (value.is_array())
        for (const Json &item : value)
            if (item.is_string())
                list.push_back(item);
    return list;
}

// An emptied date field arrives as "" and is stored as null, which stands for no limit.
Json textOrNull(const Json &value)
{
    return value.is_string() && !value.get<std::string>().empty() ? value : Json();
}

// Gives an invalid time for a missing key, a null or a text that cannot be read, and callers treat
// that as no limit. A text without a zone is taken as local time.
QDateTime timeOf(const Json &banner, const char *key)
{
    const auto it = banner.find(key);
    if (it == banner.end() || !it->is_string())
        return {};
    return QDateTime::fromString(QString::fromStdString(it->get<std::string>()), Qt::ISODate);
}

// The display state the administration list shows, as of now.
std::string statusOf(const Json &banner)
{
    // Being switched off outranks the dates, so such a banner is never reported as scheduled or
    // ended.
    if (!banner.value("active", true))
        return "nonaktif";
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime start = timeOf(banner, "startsAt");
    const QDateTime end = timeOf(banner, "endsAt");
    // The start belongs to the window and the end does not: with 09:00 to 17:00 a banner is shown
    // at exactly 09:00 and is over at exactly 17:00.
    if (start.isValid() && start > now)
        return "terjadwal";
    if (end.isValid() && end <= now)
        return "berakhir";
    return "tayang";
}

// A data URL "data:<mime>;base64,<bytes>" as a stored picture, or an error text.
std::variant<Picture, std::string> pictureOf(const Json &value)
{
    if (!value.is_string())
        return std::string("Gambar tidak valid.");
    const QByteArray url = QByteArray::fromStdString(value.get<std::string>());
    const qsizetype comma = url.indexOf(',');
    const QByteArray head = url.left(comma);
    // The comma divides the description from the data. Forms without base64 are refused here, as
    // the decoding below could not read them.
    if (comma < 0 || !head.startsWith("data:") || !head.endsWith(";base64"))
        return std::string("Gambar tidak valid.");
    Picture picture;
    // Cuts off "data:" (5) and ";base64" (7). For "data:image/png;base64", 21 characters long,
    // that leaves the 9 characters "image/png". Extra parameters would stay in the type and fail
    // the comparison below.
    picture.mime = head.mid(5, head.size() - 5 - 7);
    if (picture.mime != "image/png" && picture.mime != "image/jpeg" && picture.mime != "image/webp")
        return std::string("Format gambar harus PNG, JPG, atau WebP.");
    // Strict decoding, because the default skips invalid characters and would turn a damaged
    // upload into a broken picture.
    const auto decoded =
        QByteArray::fromBase64Encoding(url.mid(comma + 1), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::string("Gambar tidak valid.");
    // Measured on the decoded bytes, not on the text, which is a third longer: exactly 3,145,728
    // bytes still pass, sent as 4,194,304 characters.
    if (decoded.decoded.size() > kMaxPictureBytes)
        return std::string("Gambar maksimal 3 MB.");
    picture.bytes = decoded.decoded;
    return picture;
}

// The pointer leads into the banner array, so it must not be kept across anything that adds,
// removes or reorders banners.
Json *findBanner(BannerWorld &world, const std::string &id)
{
    for (Json &banner : world.banners)
        if (banner.value("id", "") == id)
            return &banner;
    return nullptr;
}

// Writes the keys of an editor body into a stored banner; the error text when it is refused.
std::string apply(test::FakeBackend &backend, BannerWorld &world, Json &banner, const Json &body)
{
    // Only keys present in the body are touched, which lets one function serve full banners as
    // well as partial edits. A value that is not a string clears the field. The body must be an
    // object, which callers check first.
    for (const char *key : {"title", "subtitle", "link", "linkLabel", "theme", "audience"})
        if (body.contains(key))
            banner[key] = body[key].is_string() ? body[key] : Json("");
    for (const char *key : {"roles", "projects"})
        if (body.contains(key))
            banner[key] = textList(body[key]);
    for (const char *key : {"startsAt", "endsAt"})
        if (body.contains(key))
            banner[key] = textOrNull(body[key]);
    // Any value other than true switches the banner off, including null or a text.
    if (body.contains("active"))
        banner["active"] = body["active"].is_boolean() && body["active"].get<bool>();
    // Looks at the merged banner, so an edit without a title passes if one is stored, while an
    // empty title is refused. By now other fields may have been overwritten, so callers who care
    // about the old state must pass a copy.
    if (banner.value("title", "").empty())
        return "Judul wajib diisi.";
    // Handled after the title test so that a refused body leaves no picture behind. A new picture
    // wins when removeImage is sent with it.
    if (body.contains("image")) {
        auto picture = pictureOf(body["image"]);
        if (const auto *error = std::get_if<std::string>(&picture))
            return *error;
        // The number is drawn only once the picture is accepted. Each upload gets a new address
        // instead of replacing the bytes behind the old one.
        const std::string pictureId = "p" + std::to_string(++world.counter);
        world.pictures[pictureId] = std::get<Picture>(std::move(picture));
        banner["imageUrl"] =
            (backend.baseUrl() + u"/banners/pictures/"_s + QString::fromStdString(pictureId))
                .toStdString();
    } else if (body.value("removeImage", false)) {
        banner.erase("imageUrl");
    }
    // Runs last so that it also catches fields that were cleared above, and no accepted banner is
    // left without a theme or an audience.
    if (banner.value("theme", "").empty())
        banner["theme"] = "ink";
    if (banner.value("audience", "").empty())
        banner["audience"] = "all";
    return {};
}

// Takes the part after the last slash and decodes it afterwards, so an escaped slash inside an id
// does not split it. A path that ends in a slash gives an empty id.
std::string idOf(const QString &path)
{
    return QUrl::fromPercentEncoding(path.section(u'/', -1).toUtf8()).toStdString();
}

// Returns nothing, which lets handlers answer and leave in one statement.
void refuse(test::Responder r, int status, const std::string &message)
{
    r.json(status, {{"error", message}});
}

} // namespace

void installDemoBanners(test::FakeBackend &backend, const QString &dataDir)
{
    // Each banner handler holds a share of this, so the state lives as long as the routes do.
    auto world = std::make_shared<BannerWorld>();
    const Json seed = readJsonFile(QDir(dataDir).filePath(u"banners.json"_s));
    world->roleTags = seed.value("roleTags", Json::array());
    for (Json banner : seed.value("banners", Json::array())) {
        if (!banner.is_object())
            continue;
        // The fallback id is built even if the banner brings its own, so the counter moves on for
        // each one. After three seed banners without pictures it stands at 3, and the first banner
        // created gets "b4".
        Json stored = {{"id", banner.value("id", "b" + std::to_string(++world->counter))},
                       {"active", true}};
        apply(backend, *world, stored, banner);
        world->banners.push_back(std::move(stored));
    }
    test::FakeBackend *server = &backend;

    // What the home carousel shows: switched on and inside the display window.
    backend.on("GET", u"/banners"_s, [world](const auto &, test::Responder r) {
        Json shown = Json::array();
        for (const Json &banner : world->banners) {
            if (statusOf(banner) != "tayang")
                continue;
            Json home = Json::object();
            // Copies just what the carousel needs; the audience, roles, projects and dates stay on
            // the server side. Keys a banner lacks are left out rather than sent as null.
            for (const char *key :
                 {"id", "title", "subtitle", "link", "linkLabel", "theme", "imageUrl"})
                if (banner.contains(key))
                    home[key] = banner[key];
            shown.push_back(std::move(home));
        }
        r.json(200, {{"banners", std::move(shown)}, {"canManage", true}});
    });
    backend.on("GET", u"/banners/admin"_s, [world](const auto &, test::Responder r) {
        Json list = Json::array();
        // Works on a copy, so the computed status goes into the answer and never into the stored
        // banner, where it would grow stale.
        for (Json banner : world->banners) {
            banner["status"] = statusOf(banner);
            list.push_back(std::move(banner));
        }
        r.json(200, {{"banners", std::move(list)}, {"roleTags", world->roleTags}});
    });
    backend.on("POST", u"/banners/admin"_s,
               [world, server](const test::RecordedRequest &request, test::Responder r) {
                   Json body;
                   try {
                       body = request.json();
                   } catch (const std::exception &) {
                       return refuse(r, 400, "Permintaan tidak valid.");
                   }
                   // Starts with defaults so that the answer holds these keys even when the body
                   // names none of them. The number is used up even if the request is then
                   // refused.
                   Json banner = {{"id", "b" + std::to_string(++world->counter)},
                                  {"active", true},
                                  {"roles", Json::array()},
                                  {"projects", Json::array()},
                                  {"startsAt", nullptr},
                                  {"endsAt", nullptr}};
                   // Must precede apply, which reads the body by key and would throw on some
                   // values that are valid JSON but no object.
                   if (!body.is_object())
                       return refuse(r, 400, "Permintaan tidak valid.");
                   // The banner joins the list only after this passes, so a refused one leaves no
                   // trace there. Unreadable requests get 400, unacceptable contents 422.
                   if (const std::string error = apply(*server, *world, banner, body);
                       !error.empty())
                       return refuse(r, 422, error);
                   world->banners.push_back(banner);
                   r.json(201, {{"success", true}, {"banner", banner}});
               });
    backend.on("POST", u"/banners/admin/reorder"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   Json ids;
                   try {
                       // A body that is no object makes value throw as well, so it gets the same
                       // 400 as broken JSON.
                       ids = request.json().value("ids", Json::array());
                   } catch (const std::exception &) {
                       return refuse(r, 400, "Permintaan tidak valid.");
                   }
                   // The listed banners first in the order given; any the list missed keep
                   // their relative order after them, so nothing is lost to a stale list.
                   Json ordered = Json::array();
                   // Banners move from this copy into ordered. With a, b, c, d stored and the ids
                   // c, x, a sent, the result is c, a, b, d.
                   Json rest = world->banners;
                   for (const Json &id : ids) {
                       const auto it = std::find_if(rest.begin(), rest.end(), [&](const Json &b) {
                           return b.value("id", Json()) == id;
                       });
                       // Skips unknown ids, and also an id listed twice, since its banner has
                       // already left rest.
                       if (it == rest.end())
                           continue;
                       ordered.push_back(*it);
                       rest.erase(it);
                   }
                   for (Json &banner : rest)
                       ordered.push_back(std::move(banner));
                   world->banners = std::move(ordered);
                   r.json(200, {{"success", true}});
               });
    backend.onPrefix("PATCH", u"/banners/admin/"_s,
                     [world, server](const test::RecordedRequest &request, test::Responder r) {
                         // Stays valid for the whole handler, because apply changes the copy and
                         // the pictures but not the banner list.
                         Json *banner = findBanner(*world, idOf(request.path));
                         if (!banner)
                             return refuse(r, 404, "Banner tidak ditemukan.");
                         Json body;
                         try {
                             body = request.json();
                         } catch (const std::exception &) {
                             return refuse(r, 400, "Permintaan tidak valid.");
                         }
                         if (!body.is_object())
                             return refuse(r, 400, "Permintaan tidak valid.");
                         // Refused changes leave the stored banner as it was.
                         Json changed = *banner;
                         // A refusal leaves before the assignment below, so half-applied fields
                         // are dropped together with the copy.
                         if (const std::string error = apply(*server, *world, changed, body);
                             !error.empty())
                             return refuse(r, 422, error);
                         *banner = std::move(changed);
                         r.json(200, {{"success", true}, {"banner", *banner}});
                     });
    backend.onPrefix("DELETE", u"/banners/admin/"_s,
                     [world](const test::RecordedRequest &request, test::Responder r) {
                         const std::string id = idOf(request.path);
                         auto &list = world->banners;
                         const auto it = std::find_if(list.begin(), list.end(), [&](const Json &b) {
                             return b.value("id", "") == id;
                         });
                         if (it == list.end())
                             return refuse(r, 404, "Banner tidak ditemukan.");
                         // The banners that remain keep their relative order.
                         list.erase(it);
                         r.json(200, {{"success", true}});
                     });
    backend.onPrefix("GET", u"/banners/pictures/"_s,
                     [world](const test::RecordedRequest &request, test::Responder r) {
                         const auto it = world->pictures.find(idOf(request.path));
                         if (it == world->pictures.end())
                             return refuse(r, 404, "Gambar tidak ditemukan.");
                         // Sent with the type taken from the upload, so the client can tell PNG,
                         // JPEG and WebP apart.
                         r.bytes(200, it->second.bytes, it->second.mime);
                     });
}

// Reads the stored answer once and filters a fresh copy for each request, so one filter never
// narrows the next.
void installDemoMyTasks(test::FakeBackend &backend, const QString &dataDir)
{
    const Json answer = readJsonFile(QDir(dataDir).filePath(u"center_my_tasks.json"_s));
    backend.on("GET", u"/center/api/v1/operational/my-tasks"_s,
               [answer](const test::RecordedRequest &request, test::Responder r) {
                   const QString status = request.query.queryItemValue(u"status"_s);
                   // Copied whole so that keys beside "data" go out just as the file has them;
                   // only the task list is replaced.
                   Json filtered = answer;
                   Json tasks = Json::array();
                   for (const Json &task : answer.value("data", Json::array())) {
                       // An entry that is no object counts as not done. The type test must come
                       // first, because value throws on anything else.
                       const bool done =
                           task.is_object() && task.value("column_type", "") == "done";
                       // "open" drops finished tasks and "done" drops the others; a missing or
                       // different status lets all of them through.
                       if ((status == u"open"_s && done) || (status == u"done"_s && !done))
                           continue;
                       tasks.push_back(task);
                   }
                   filtered["data"] = std::move(tasks);
                   r.json(200, filtered);
               });
}

} // namespace velto::demo
