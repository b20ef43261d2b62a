/*
 * Fills the shared DriveStore with thirty-six dated pictures and two albums, then registers the
 * routes that list media and that create, read, fill and delete albums. The handlers capture the
 * same shared_ptr, so a change made by one request shows in the next. Albums hold only file ids;
 * galleryFile turns an id into a record when an album is read or filled, and galleryPublic and
 * galleryAlbumOut shape what is sent. Seeding copies the id and name from store->me, so these must
 * be set before installDemoDriveGallery runs.
 */
#include "tools/demo_backend/demo_drive_store.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

using core::Json;

namespace {

std::string galleryText(const Json &map, const char *key)
{
    // A missing key, a value of another type and a map that is no object all give empty text,
    // because nlohmann's find then returns end(). A null request body can therefore be passed in
    // without an exception.
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool galleryIsMedium(const Json &file)
{
    const std::string mime = galleryText(file, "mime");
    // Absent flags count as false. With start 0, rfind can match only at the front, so "image/png"
    // passes and "x-image/png" does not. The listing and the albums both rely on this test, so a
    // file that is trashed or made private drops out of them without its id having to leave an
    // album.
    return !file.value("trashed", false) && !file.value("private", false) &&
           (mime.rfind("image/", 0) == 0 || mime.rfind("video/", 0) == 0);
}

// When a medium was taken, for the newest-first order of the gallery.
std::string galleryMomentOf(const Json &file)
{
    // Metadata that is null or no object is skipped, and an absent or empty capturedAt falls back
    // to createdAt. The result is compared as text; for the seeded files this is time order, as
    // their moments are UTC ISO strings of one width.
    const Json meta = file.value("metadata", Json::object());
    const std::string captured = meta.is_object() ? galleryText(meta, "capturedAt") : "";
    return captured.empty() ? galleryText(file, "createdAt") : captured;
}

Json galleryPublic(const Json &file, const DriveStore &store)
{
    Json out = Json::object();
    // Works by exclusion: a field newly added to a file record reaches the client unless its key
    // is added to this list.
    for (auto it = file.begin(); it != file.end(); ++it)
        if (it.key() != "content" && it.key() != "text" && it.key() != "trashed" &&
            it.key() != "private" && it.key() != "members" && it.key() != "events" &&
            it.key() != "versions")
            out[it.key()] = it.value();
    // Measured from the stored bytes, replacing a size the record may carry. An id without bytes
    // yields an empty array and so 0.
    out["size"] = store.bytes.value(QString::fromStdString(galleryText(file, "id"))).size();
    return out;
}

const Json *galleryFile(const DriveStore &store, const std::string &id)
{
    // The pointer leads into store.files and must not be kept past an insertion or removal there.
    // A file that exists but is not a visible medium gives nullptr, just as an unknown id does.
    for (const Json &f : store.files)
        if (galleryText(f, "id") == id && galleryIsMedium(f))
            return &f;
    return nullptr;
}

Json galleryAlbumOut(const Json &album)
{
    // The ids are replaced by a count and a cover: items g-100, g-104, g-108 and f-31 give
    // itemCount 4 and cover g-100, while an empty album gives 0 and null. The count is of stored
    // ids, whether or not galleryFile finds them.
    Json out = album;
    const Json items = album.value("items", Json::array());
    out.erase("items");
    out["itemCount"] = items.size();
    out["thumbnailFileId"] = items.empty() ? Json() : items.front();
    return out;
}

// Photos of field work over the last four months, with where and with what they were taken.
void gallerySeedMedia(DriveStore &store, const QString &dataDir)
{
    const QDir dir(dataDir);
    const char *pictures[] = {"chat_photo.png", "chat_denah.jpg", "map_tile.png"};
    QByteArray bytes[3];
    for (int i = 0; i < 3; ++i) {
        QFile file(dir.filePath(QString::fromLatin1(pictures[i])));
        // A picture that cannot be opened leaves its array empty; seeding goes on, and the files
        // using it report size 0.
        if (file.open(QIODevice::ReadOnly))
            bytes[i] = file.readAll();
    }
    const char *places[] = {"Gudang Cikarang", "Kantor Pusat Jakarta", "Proyek Bekasi",
                            "Lokasi Survei Karawang"};
    const char *subjects[] = {"Pengecoran lantai", "Inspeksi atap",  "Rapat lapangan",
                              "Serah terima alat", "Pemasangan rak", "Uji beban"};
    store.folders.push_back({{"id", "fd-dokumentasi"},
                             {"name", "Dokumentasi Lapangan"},
                             {"parentId", "fd-sdm"},
                             {"visibility", "workspace"},
                             {"createdBy", galleryText(store.me, "id")}});
    const QDateTime now = core::Clock::instance().now().toUTC();
    for (int i = 0; i < 36; ++i) {
        // kind selects the picture, and index 1 is the JPEG. Name suffix, mime type and bytes all
        // follow from it, so the order of the pictures array and these tests must change together.
        const int kind = i % 3;
        const std::string id = "g-" + std::to_string(100 + i);
        // Goes three days further back per step, with a shift of up to six hours: i = 0 is one day
        // ago, i = 6 is nineteen days and six hours ago, i = 35 is 106 days ago. The shift is
        // smaller than the step, so a higher i is always the older picture.
        const QDateTime at = now.addDays(-(i * 3 + 1)).addSecs(-3600 * (i % 7));
        const std::string when = at.toString(Qt::ISODate).toStdString();
        const std::string name = std::string(subjects[i % 6]) + " " + std::to_string(i + 1) +
                                 (kind == 1 ? ".jpg" : ".png");
        Json file = {{"id", id},
                     {"name", name},
                     {"mime", kind == 1 ? "image/jpeg" : "image/png"},
                     {"folder", "fd-dokumentasi"},
                     {"visibility", "workspace"},
                     {"ownerId", galleryText(store.me, "id")},
                     {"ownerName", galleryText(store.me, "name")},
                     {"createdAt", now.addDays(-(i * 3 + 2)).toString(Qt::ISODate).toStdString()},
                     {"updatedAt", now.addDays(-(i * 3 + 2)).toString(Qt::ISODate).toStdString()},
                     {"tags", Json::array({"dokumentasi"})},
                     {"category", "image"},
                     {"status", "indexed"},
                     {"provider", "local"},
                     {"storageStatus", "ready"},
                     {"source", "upload"},
                     {"metadata",
                      {{"capturedAt", when},
                       {"camera", i % 4 == 0 ? "Kamera Tim Lapangan" : "Ponsel Bagus"},
                       {"locationLabel", places[i % 4]}}}};
        store.files.push_back(file);
        // QByteArray shares its data between copies, so the twelve files of one kind refer to one
        // buffer until one of them is modified.
        store.bytes.insert(QString::fromStdString(id), bytes[kind]);
    }
    // These ids must match the ones made in the loop, where g-100 is i = 0. The three g- files
    // have i = 0, 4 and 8, which all select places[0], the place the album is named after.
    store.galleries.push_back({{"id", "al-1"},
                               {"name", "Proyek Gudang Cikarang"},
                               {"description", "Perkembangan pembangunan gudang baru."},
                               {"createdBy", galleryText(store.me, "id")},
                               {"items", Json::array({"g-100", "g-104", "g-108", "f-31"})}});
    store.galleries.push_back({{"id", "al-2"},
                               {"name", "Kegiatan Tim"},
                               {"description", ""},
                               {"createdBy", "u-bagus"},
                               {"items", Json::array({"g-102", "g-106", "f-34"})}});
}

Json *galleryAlbum(DriveStore &store, const std::string &id)
{
    // Returned for changing in place. The address is valid until store.galleries grows or shrinks,
    // so handlers look the album up anew on each request.
    for (Json &a : store.galleries)
        if (galleryText(a, "id") == id)
            return &a;
    return nullptr;
}

bool galleryMayManage(const DriveStore &store, const Json &album)
{
    const std::string role = galleryText(store.me, "role");
    // An editor may change only albums of their own. The second seeded album was created by
    // u-bagus, so an editor with another id is refused there while an admin is not.
    return role == "admin" ||
           (role == "editor" && galleryText(album, "createdBy") == galleryText(store.me, "id"));
}

} // namespace

void installDemoDriveGallery(test::FakeBackend &backend, const std::shared_ptr<DriveStore> &store,
                             const QString &dataDir)
{
    gallerySeedMedia(*store, dataDir);

    backend.on(
        "GET", u"/drive/api/gallery/media"_s,
        [store](const test::RecordedRequest &req, test::Responder r) {
            std::vector<const Json *> media;
            for (const Json &f : store->files)
                if (galleryIsMedium(f))
                    media.push_back(&f);
            // Stable, so media of the same moment keep their stored order and do not swap places
            // between two page requests.
            std::stable_sort(media.begin(), media.end(), [](const Json *a, const Json *b) {
                return galleryMomentOf(*a) > galleryMomentOf(*b);
            });
            const int offset = std::max(0, req.query.queryItemValue(u"offset"_s).toInt());
            // A missing or unreadable number parses as 0, which gives offset 0 but limit 1, and a
            // limit above 200 is cut to 200.
            const int limit = std::clamp(req.query.queryItemValue(u"limit"_s).toInt(), 1, 200);
            Json page = Json::array();
            // With 40 media, offset 30 and limit 20, this yields indexes 30 to 39. An offset past
            // the end yields an empty page. The size test stands first, so offset + limit is added
            // only for an offset inside the list.
            for (int i = offset; i < static_cast<int>(media.size()) && i < offset + limit; ++i)
                page.push_back(galleryPublic(*media[static_cast<size_t>(i)], *store));
            r.json(200, {{"files", page}});
        });
    backend.on("GET", u"/drive/api/galleries"_s, [store](const auto &, test::Responder r) {
        Json list = Json::array();
        for (const Json &a : store->galleries)
            list.push_back(galleryAlbumOut(a));
        r.json(200, {{"galleries", list}});
    });
    backend.on("POST", u"/drive/api/galleries"_s,
               [store](const test::RecordedRequest &req, test::Responder r) {
                   const std::string role = galleryText(store->me, "role");
                   if (role != "admin" && role != "editor") {
                       r.json(403, {{"error", "Anda tidak boleh membuat album"}});
                       return;
                   }
                   const Json body = req.json();
                   const std::string name = galleryText(body, "name");
                   if (name.empty()) {
                       r.json(400, {{"error", "Nama album wajib diisi"}});
                       return;
                   }
                   // The counter belongs to the whole store, not to the albums, so album numbers
                   // need not follow one another.
                   Json album = {{"id", "al-new-" + std::to_string(store->next++)},
                                 {"name", name},
                                 {"description", galleryText(body, "description")},
                                 {"createdBy", galleryText(store->me, "id")},
                                 {"items", Json::array()}};
                   store->galleries.push_back(album);
                   r.json(201, {{"gallery", galleryAlbumOut(album)}});
               });
    // The leading slash produces an empty first part. In "/drive/api/galleries/al-1/items/g-100"
    // the album id is therefore part 4, the word items part 5 and the file id part 6.
    const auto segments = [](const test::RecordedRequest &req) {
        // "/drive/api/galleries/<id>[/items[/<fileId>]]"
        QStringList parts = req.path.split(u'/');
        // Decoding comes after the split, so an escaped slash stays within its segment instead of
        // shifting the indexes.
        for (QString &p : parts)
            p = QUrl::fromPercentEncoding(p.toUtf8());
        return parts;
    };
    backend.onPrefix("GET", u"/drive/api/galleries/"_s,
                     [store, segments](const test::RecordedRequest &req, test::Responder r) {
                         const QStringList parts = segments(req);
                         Json *album = galleryAlbum(*store, parts.value(4).toStdString());
                         // value() returns an empty string past the end of the list, so a path
                         // that stops after the album id ends here with 404 and needs no length
                         // check.
                         if (!album || parts.value(5) != u"items"_s) {
                             r.json(404, {{"error", "Album tidak ditemukan"}});
                             return;
                         }
                         Json files = Json::array();
                         // Files come in the album's own order. Ids that lead to no visible medium
                         // are passed over, so this list can be shorter than itemCount.
                         for (const Json &id : album->value("items", Json::array()))
                             if (const Json *f = galleryFile(*store, id.get<std::string>()))
                                 files.push_back(galleryPublic(*f, *store));
                         r.json(200, {{"gallery", galleryAlbumOut(*album)}, {"files", files}});
                     });
    backend.onPrefix("POST", u"/drive/api/galleries/"_s,
                     [store, segments](const test::RecordedRequest &req, test::Responder r) {
                         const QStringList parts = segments(req);
                         Json *album = galleryAlbum(*store, parts.value(4).toStdString());
                         if (!album || parts.value(5) != u"items"_s) {
                             r.json(404, {{"error", "Album tidak ditemukan"}});
                             return;
                         }
                         // Follows the lookup because the decision needs the album's createdBy.
                         if (!galleryMayManage(*store, *album)) {
                             r.json(403, {{"error", "Anda tidak boleh mengubah album ini"}});
                             return;
                         }
                         int added = 0;
                         Json &items = (*album)["items"];
                         for (const Json &id : req.json().value("fileIds", Json::array())) {
                             // is_string must come first, since get would throw on another type.
                             // Unknown files and ids already held are skipped without an error:
                             // sending g-100 and g-101 to the first seeded album answers added 1.
                             if (!id.is_string() || !galleryFile(*store, id.get<std::string>()) ||
                                 std::find(items.begin(), items.end(), id) != items.end())
                                 continue;
                             items.push_back(id);
                             ++added;
                         }
                         r.json(200, {{"added", added}});
                     });
    backend.onPrefix("DELETE", u"/drive/api/galleries/"_s,
                     [store, segments](const test::RecordedRequest &req, test::Responder r) {
                         const QStringList parts = segments(req);
                         Json *album = galleryAlbum(*store, parts.value(4).toStdString());
                         if (!album) {
                             r.json(404, {{"error", "Album tidak ditemukan"}});
                             return;
                         }
                         if (!galleryMayManage(*store, *album)) {
                             r.json(403, {{"error", "Anda tidak boleh mengubah album ini"}});
                             return;
                         }
                         if (parts.value(5) == u"items"_s) {
                             Json &items = (*album)["items"];
                             const Json id = parts.value(6).toStdString();
                             // std::remove moves the kept ids forward and erase cuts off the rest.
                             // An id the album does not hold changes nothing and still answers ok;
                             // the file itself stays in the store.
                             items.erase(std::remove(items.begin(), items.end(), id), items.end());
                             r.json(200, {{"ok", true}});
                             return;
                         }
                         auto &list = store->galleries;
                         // Compares addresses, not ids, so exactly the album found above is
                         // removed. The pointer is dangling or points at another album afterwards
                         // and must not be used again.
                         list.erase(std::remove_if(list.begin(), list.end(),
                                                   [&](const Json &a) { return &a == album; }),
                                    list.end());
                         r.json(200, {{"ok", true}});
                     });
}

} // namespace velto::demo
