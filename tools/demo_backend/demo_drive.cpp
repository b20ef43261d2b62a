#include "tools/demo_backend/demo_drive.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMimeDatabase>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

using core::Json;

namespace {

struct DriveStore
{
    Json me;
    Json folders = Json::array();
    Json files = Json::array();
    QHash<QString, QByteArray> bytes; // file id -> content
    QHash<QString, QString> tokens;   // upload token -> file id
    int next = 1;
};

std::string driveS8(const QString &text)
{
    return text.toStdString();
}

QString driveText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>())
                           : QString::fromStdString(it->dump());
}

QString driveParentOf(const Json &folder)
{
    const QString p = driveText(folder, "parentId");
    return p.isEmpty() ? u"/"_s : p;
}

QString driveFolderOf(const Json &file)
{
    const QString f = driveText(file, "folder");
    return f.isEmpty() ? u"/"_s : f;
}

bool driveInScope(const Json &item, bool isPrivate)
{
    return item.value("private", false) == isPrivate;
}

// What a client sees of a stored file: the record without the demo's own keys.
Json drivePublicFile(const Json &file, const DriveStore &store)
{
    Json out = Json::object();
    for (auto it = file.begin(); it != file.end(); ++it) {
        if (it.key() != "content" && it.key() != "text" && it.key() != "trashed" &&
            it.key() != "private")
            out[it.key()] = it.value();
    }
    out["size"] = store.bytes.value(driveText(file, "id")).size();
    return out;
}

Json drivePublicFolder(const Json &folder, const DriveStore &store)
{
    Json out = folder;
    out.erase("private");
    int count = 0;
    for (const Json &f : store.files)
        count += !f.value("trashed", false) && driveFolderOf(f) == driveText(folder, "id") ? 1 : 0;
    out["fileCount"] = count;
    return out;
}

bool driveUnderFolder(const Json &store, const QString &folder, QString candidate)
{
    for (int guard = 0; guard < 100; ++guard) {
        if (candidate == folder)
            return true;
        if (candidate == u"/"_s)
            return false;
        QString parent = u"/"_s;
        for (const Json &f : store["folders"])
            if (driveText(f, "id") == candidate)
                parent = driveParentOf(f);
        candidate = parent;
    }
    return false;
}

QString driveDecoded(const QString &segment)
{
    return QUrl::fromPercentEncoding(segment.toUtf8());
}

Json *driveFindFile(DriveStore &store, const QString &id)
{
    for (Json &f : store.files)
        if (driveText(f, "id") == id)
            return &f;
    return nullptr;
}

Json *driveFindFolder(DriveStore &store, const QString &id)
{
    for (Json &f : store.folders)
        if (driveText(f, "id") == id)
            return &f;
    return nullptr;
}

Json driveStatsOf(const DriveStore &store)
{
    qint64 bytes = 0;
    int files = 0;
    int indexed = 0;
    int ocr = 0;
    int recent = 0;
    const QDateTime week = core::Clock::instance().now().addDays(-7);
    for (const Json &f : store.files) {
        if (f.value("trashed", false))
            continue;
        ++files;
        bytes += store.bytes.value(driveText(f, "id")).size();
        indexed += driveText(f, "status") == u"indexed"_s ? 1 : 0;
        ocr += driveText(f, "status") == u"needs_ocr"_s ? 1 : 0;
        recent += QDateTime::fromString(driveText(f, "createdAt"), Qt::ISODate) >= week ? 1 : 0;
    }
    return Json{{"bytes", bytes},
                {"files", files},
                {"indexedCount", indexed},
                {"needsOcr", ocr},
                {"recent", recent}};
}

void driveAnswerContent(DriveStore &store, const test::RecordedRequest &req, test::Responder r,
                        const QString &id, bool thumbnail)
{
    const Json *file = driveFindFile(store, id);
    if (!file) {
        r.json(404, {{"error", "File tidak ditemukan"}});
        return;
    }
    const QString mime = driveText(*file, "mime");
    if (thumbnail && !mime.startsWith(u"image/"_s)) {
        r.json(404, {{"error", "Tidak ada thumbnail"}});
        return;
    }
    const QByteArray body = store.bytes.value(id);
    r.addHeader("content-disposition",
                "inline; filename*=UTF-8''" + QUrl::toPercentEncoding(driveText(*file, "name")));
    if (req.header("range") == "bytes=0-0" && !body.isEmpty()) {
        r.addHeader("content-range", "bytes 0-0/" + QByteArray::number(body.size()));
        r.bytes(206, body.left(1), mime.toUtf8());
        return;
    }
    r.bytes(200, body, mime.isEmpty() ? QByteArray("application/octet-stream") : mime.toUtf8());
}

} // namespace

Json demoDriveListing(const Json &store, const QString &query)
{
    const QUrlQuery q(query);
    const bool trash = q.queryItemValue(u"trash"_s) == u"1"_s;
    const bool isPrivate = q.queryItemValue(u"private"_s) == u"1"_s;
    const bool recursive = q.queryItemValue(u"recursive"_s) == u"1"_s;
    const QString folder = q.queryItemValue(u"folder"_s, QUrl::FullyDecoded);
    const QString search = q.queryItemValue(u"q"_s, QUrl::FullyDecoded).toLower();
    const QString category = q.queryItemValue(u"category"_s);
    const QString ext = q.queryItemValue(u"ext"_s).toLower();
    const QString from = q.queryItemValue(u"dateFrom"_s);
    const QString to = q.queryItemValue(u"dateTo"_s);
    std::vector<Json> found;
    for (const Json &f : store["files"]) {
        if (f.value("trashed", false) != trash || !driveInScope(f, isPrivate))
            continue;
        if (!trash && q.hasQueryItem(u"folder"_s)) {
            if (recursive ? !driveUnderFolder(store, folder, driveFolderOf(f))
                          : driveFolderOf(f) != folder)
                continue;
        }
        if (!search.isEmpty()) {
            QString hay =
                driveText(f, "name") + u' ' + driveText(f, "summary") + u' ' + driveText(f, "text");
            for (const Json &t : f.value("tags", Json::array()))
                hay += u' ' + QString::fromStdString(t.get<std::string>());
            if (!hay.toLower().contains(search))
                continue;
        }
        if (!category.isEmpty() && driveText(f, "category") != category)
            continue;
        if (!ext.isEmpty() && !driveText(f, "name").toLower().endsWith(u'.' + ext))
            continue;
        const QString day = driveText(f, "createdAt").left(10);
        if ((!from.isEmpty() && day < from) || (!to.isEmpty() && day > to))
            continue;
        found.push_back(f);
    }
    std::stable_sort(found.begin(), found.end(), [](const Json &a, const Json &b) {
        return driveText(a, "updatedAt") > driveText(b, "updatedAt");
    });
    const int limit = std::clamp(q.queryItemValue(u"limit"_s).toInt(), 1, 200);
    const int offset = std::max(0, q.queryItemValue(u"offset"_s).toInt());
    Json page = Json::array();
    for (int i = offset; i < static_cast<int>(found.size()) && i < offset + limit; ++i)
        page.push_back(found[static_cast<size_t>(i)]);
    return Json{{"files", page},
                {"total", found.size()},
                {"hasMore", offset + limit < static_cast<int>(found.size())}};
}

void installDemoDrive(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world,
                      const QString &dataDir)
{
    const QDir dir(dataDir);
    auto store = std::make_shared<DriveStore>();
    const Json seed = readJsonFile(dir.filePath(u"drive.json"_s));
    store->me = seed.value("user", Json::object());
    store->folders = seed.value("folders", Json::array());
    for (const Json &f : seed.value("files", Json::array())) {
        const QString id = driveText(f, "id");
        const QString content = driveText(f, "content");
        if (!content.isEmpty()) {
            QFile file(dir.filePath(content));
            if (file.open(QIODevice::ReadOnly))
                store->bytes.insert(id, file.readAll());
        } else {
            store->bytes.insert(id, driveText(f, "text").toUtf8());
        }
        store->files.push_back(f);
    }
    world->driveRecent = [store] {
        Json listing = demoDriveListing(Json{{"folders", store->folders}, {"files", store->files}},
                                        u"limit=3&offset=0"_s);
        Json recent = Json::array();
        for (const Json &f : listing["files"])
            recent.push_back(drivePublicFile(f, *store));
        return recent;
    };

    backend.on("GET", u"/drive/api/auth/me"_s, [store](const auto &, test::Responder r) {
        r.json(200, {{"user", store->me}});
    });
    backend.on("GET", u"/drive/api/files"_s,
               [store](const test::RecordedRequest &req, test::Responder r) {
                   Json listing =
                       demoDriveListing(Json{{"folders", store->folders}, {"files", store->files}},
                                        req.query.toString(QUrl::FullyEncoded));
                   for (Json &f : listing["files"])
                       f = drivePublicFile(f, *store);
                   r.json(200, listing);
               });
    backend.on("GET", u"/drive/api/folders"_s,
               [store](const test::RecordedRequest &req, test::Responder r) {
                   const bool isPrivate = req.query.queryItemValue(u"private"_s) == u"1"_s;
                   Json list = Json::array();
                   for (const Json &f : store->folders)
                       if (driveInScope(f, isPrivate))
                           list.push_back(drivePublicFolder(f, *store));
                   r.json(200, {{"folders", list}});
               });
    backend.on("GET", u"/drive/api/dashboard"_s, [store](const auto &, test::Responder r) {
        r.json(200, {{"stats", driveStatsOf(*store)}});
    });
    backend.on(
        "POST", u"/drive/api/files"_s,
        [store](const test::RecordedRequest &req, test::Responder r) {
            QHash<QByteArray, QByteArray> fields;
            QByteArray data;
            QString name;
            for (const auto &part : req.multipart()) {
                if (part.filename.isEmpty()) {
                    fields.insert(part.name, part.data);
                } else {
                    data = part.data;
                    name = QString::fromUtf8(part.filename);
                }
            }
            const QString token = QString::fromUtf8(fields.value("uploadToken"));
            if (const QString known = store->tokens.value(token); !known.isEmpty()) {
                if (const Json *file = driveFindFile(*store, known)) {
                    r.json(200, {{"file", drivePublicFile(*file, *store)}, {"duplicate", true}});
                    return;
                }
            }
            const QString id = u"f-u"_s + QString::number(store->next++);
            const QString folder = QString::fromUtf8(fields.value("folder"));
            const bool isPrivate = fields.value("visibility") == "private";
            const std::string now = demoNow();
            const QString mime =
                QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
            Json file{
                {"id", driveS8(id)},
                {"name", driveS8(name)},
                {"mime", driveS8(mime)},
                {"folder", folder == u"/"_s || folder.isEmpty() ? Json() : Json(driveS8(folder))},
                {"visibility", isPrivate ? "private" : "workspace"},
                {"ownerId", store->me.value("id", "")},
                {"ownerName", store->me.value("name", "")},
                {"createdAt", now},
                {"updatedAt", now},
                {"tags", Json::array()},
                {"category", mime.startsWith(u"image/"_s)   ? "image"
                             : mime.startsWith(u"video/"_s) ? "video"
                                                            : "document"},
                {"status", "processing"},
                {"private", isPrivate}};
            store->bytes.insert(id, data);
            store->tokens.insert(token, id);
            store->files.push_back(file);
            r.json(201, {{"file", drivePublicFile(file, *store)}, {"duplicate", false}});
        });
    backend.on("POST", u"/drive/api/folders"_s,
               [store](const test::RecordedRequest &req, test::Responder r) {
                   const Json body = req.json();
                   const QString id = u"fd-u"_s + QString::number(store->next++);
                   Json folder{{"id", driveS8(id)},
                               {"name", body.value("name", "")},
                               {"parentId", body.value("parentId", Json())},
                               {"visibility", body.value("visibility", "workspace")},
                               {"createdBy", store->me.value("id", "")},
                               {"private", body.value("visibility", "") == "private"}};
                   store->folders.push_back(folder);
                   r.json(201, {{"folder", drivePublicFolder(folder, *store)}});
               });
    backend.on(
        "POST", u"/drive/api/folders/ensure"_s,
        [store](const test::RecordedRequest &req, test::Responder r) {
            const Json body = req.json();
            const Json parentId = body.value("parentId", Json());
            Json made = Json::object();
            for (const Json &p : body.value("paths", Json::array())) {
                Json parent = parentId;
                QString soFar;
                for (const QString &segment :
                     QString::fromStdString(p.get<std::string>()).split(u'/', Qt::SkipEmptyParts)) {
                    soFar = soFar.isEmpty() ? segment : soFar + u'/' + segment;
                    Json *existing = nullptr;
                    for (Json &f : store->folders)
                        if (f.value("name", "") == driveS8(segment) &&
                            f.value("parentId", Json()) == parent)
                            existing = &f;
                    if (!existing) {
                        store->folders.push_back(
                            {{"id", driveS8(u"fd-u"_s + QString::number(store->next++))},
                             {"name", driveS8(segment)},
                             {"parentId", parent},
                             {"visibility", "workspace"},
                             {"createdBy", store->me.value("id", "")}});
                        existing = &store->folders.back();
                    }
                    parent = (*existing)["id"];
                    made[driveS8(soFar)] = parent;
                }
            }
            r.json(200, {{"folders", made}});
        });
    backend.onPrefix("PATCH", u"/drive/api/folders/"_s,
                     [store](const test::RecordedRequest &req, test::Responder r) {
                         Json *folder =
                             driveFindFolder(*store, driveDecoded(req.path.section(u'/', 4, 4)));
                         if (!folder) {
                             r.json(404, {{"error", "Folder tidak ditemukan"}});
                             return;
                         }
                         (*folder)["name"] = req.json().value("name", (*folder)["name"]);
                         r.json(200, {{"folder", drivePublicFolder(*folder, *store)}});
                     });
    backend.onPrefix(
        "DELETE", u"/drive/api/folders/"_s,
        [store](const test::RecordedRequest &req, test::Responder r) {
            const QString id = driveDecoded(req.path.section(u'/', 4, 4));
            for (const Json &f : store->folders)
                if (driveParentOf(f) == id) {
                    r.json(409, {{"error", "Folder tidak kosong"}});
                    return;
                }
            for (const Json &f : store->files)
                if (driveFolderOf(f) == id && !f.value("trashed", false)) {
                    r.json(409, {{"error", "Folder tidak kosong"}});
                    return;
                }
            auto &list = store->folders;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const Json &f) { return driveText(f, "id") == id; }),
                       list.end());
            r.json(200, {{"ok", true}});
        });
    backend.onPrefix(
        "POST", u"/drive/api/folders/"_s,
        [store](const test::RecordedRequest &req, test::Responder r) {
            // "/drive/api/folders/<id>/share"
            if (!driveFindFolder(*store, driveDecoded(req.path.section(u'/', 4, 4)))) {
                r.json(404, {{"error", "Folder tidak ditemukan"}});
                return;
            }
            const Json body = req.json();
            r.json(200,
                   {{"share",
                     {{"url", "https://drive.demo.invalid/s/fd" + std::to_string(store->next++)}}},
                    {"emailSent", !body.value("notifyEmail", "").empty()}});
        });
    backend.onPrefix("GET", u"/drive/api/files/"_s,
                     [store](const test::RecordedRequest &req, test::Responder r) {
                         const QString id = driveDecoded(req.path.section(u'/', 4, 4));
                         const QString what = req.path.section(u'/', 5, 5);
                         driveAnswerContent(*store, req, std::move(r), id, what == u"thumbnail"_s);
                     });
    backend.onPrefix("PATCH", u"/drive/api/files/"_s,
                     [store](const test::RecordedRequest &req, test::Responder r) {
                         Json *file =
                             driveFindFile(*store, driveDecoded(req.path.section(u'/', 4, 4)));
                         if (!file) {
                             r.json(404, {{"error", "File tidak ditemukan"}});
                             return;
                         }
                         const Json body = req.json();
                         for (const char *key : {"name", "folder", "tags"})
                             if (body.contains(key))
                                 (*file)[key] = std::string(key) == "folder" && body[key] == "/"
                                                    ? Json()
                                                    : body[key];
                         (*file)["updatedAt"] = demoNow();
                         r.json(200, {{"file", drivePublicFile(*file, *store)}});
                     });
    backend.onPrefix(
        "DELETE", u"/drive/api/files/"_s,
        [store](const test::RecordedRequest &req, test::Responder r) {
            const QString id = driveDecoded(req.path.section(u'/', 4, 4));
            Json *file = driveFindFile(*store, id);
            if (!file) {
                r.json(404, {{"error", "File tidak ditemukan"}});
                return;
            }
            if (req.path.section(u'/', 5, 5) == u"permanent"_s) {
                auto &list = store->files;
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [&](const Json &f) { return driveText(f, "id") == id; }),
                           list.end());
                store->bytes.remove(id);
            } else if (file->value("ownerId", "") != store->me.value("id", "")) {
                r.json(403, {{"error", "Anda tidak punya akses ke file ini"}});
                return;
            } else {
                (*file)["trashed"] = true;
            }
            r.json(200, {{"ok", true}});
        });
    backend.onPrefix("POST", u"/drive/api/files/"_s,
                     [store](const test::RecordedRequest &req, test::Responder r) {
                         const QString id = driveDecoded(req.path.section(u'/', 4, 4));
                         const QString action = req.path.section(u'/', 5, 5);
                         Json *file = driveFindFile(*store, id);
                         if (!file) {
                             r.json(404, {{"error", "File tidak ditemukan"}});
                             return;
                         }
                         if (action == u"restore"_s) {
                             (*file)["trashed"] = false;
                         } else if (action == u"reindex"_s) {
                             (*file)["status"] = "processing";
                         } else if (action == u"index"_s) {
                             const Json body = req.json();
                             (*file)["status"] = "indexed";
                             (*file)["summary"] = body.value("summary", "");
                             (*file)["tags"] = body.value("tags", Json::array());
                         } else if (action == u"share"_s) {
                             const Json body = req.json();
                             r.json(200, {{"share",
                                           {{"url", "https://drive.demo.invalid/s/" +
                                                        std::to_string(store->next++)}}},
                                          {"emailSent", !body.value("notifyEmail", "").empty()}});
                             return;
                         }
                         r.json(200, {{"file", drivePublicFile(*file, *store)}});
                     });
}

} // namespace velto::demo
