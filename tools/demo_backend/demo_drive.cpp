/*
 * Answers the drive's HTTP API out of one in-memory DriveStore, seeded from drive.json and shared
 * by the route handlers and by two callbacks hung on the DemoWorld. A handler finds its record by
 * the id in the path, changes the JSON in place and answers with a copy stripped of internal keys,
 * so the next request sees the change. File contents lie apart from the records, in a map keyed by
 * file id, and sizes are read from there. Shares, events, versions and the activity log are
 * appended oldest first, and their readers turn them round where the newest must lead. The store
 * has to be seeded before the installers that receive it run.
 */
#include "tools/demo_backend/demo_drive.h"

#include "tools/demo_backend/demo_drive_store.h"

#include "tests/support/fake_backend.h"
#include "tests/support/zip_in_memory.h"
#include "tools/demo_backend/demo_letters.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QMimeDatabase>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

using core::Json;

namespace {

// JSON strings here are std::string in UTF-8, so Qt text passes through this before it goes into a
// record.
std::string driveS8(const QString &text)
{
    return text.toStdString();
}

// Reads a field as text whatever its JSON type. A missing or null field gives an empty string, a
// string gives its content, and a number such as 12 gives "12" through dump(). Json::value() with
// a string default would throw on a null or a number, which is why nullable fields like `folder`
// and `parentId` are read through here.
QString driveText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>())
                           : QString::fromStdString(it->dump());
}

// A folder at the top level has a null, empty or missing parentId; turning all three into "/"
// gives the tree walks one root to compare with.
QString driveParentOf(const Json &folder)
{
    const QString p = driveText(folder, "parentId");
    return p.isEmpty() ? u"/"_s : p;
}

// The same rule for files: uploads and moves to "/" are stored as null, and this reads them back
// as "/".
QString driveFolderOf(const Json &file)
{
    const QString f = driveText(file, "folder");
    return f.isEmpty() ? u"/"_s : f;
}

// A record without the `private` key belongs to the workspace. Folders made by the ensure route
// carry no such key and so land there.
bool driveInScope(const Json &item, bool isPrivate)
{
    return item.value("private", false) == isPrivate;
}

// A private file is its owner's alone: nobody else lists or counts it.
bool driveVisibleTo(const Json &file, const std::string &me)
{
    // An empty `me` switches the owner test off, so a store without a user id still lists its
    // private files.
    return !file.value("private", false) || me.empty() || file.value("ownerId", "") == me;
}

// What a client sees of a stored file: the record without the demo's own keys.
Json drivePublicFile(const Json &file, const DriveStore &store)
{
    // Copies by exclusion: a new key put on a stored file reaches the clients unless it is added
    // to this list.
    Json out = Json::object();
    for (auto it = file.begin(); it != file.end(); ++it) {
        if (it.key() != "content" && it.key() != "text" && it.key() != "trashed" &&
            it.key() != "private" && it.key() != "members" && it.key() != "events" &&
            it.key() != "versions")
            out[it.key()] = it.value();
    }
    // The size is not trusted to the record but measured from the stored content, replacing
    // whatever the seed said. An id without content yields an empty byte array and so 0.
    out["size"] = store.bytes.value(driveText(file, "id")).size();
    return out;
}

// Unlike drivePublicFile this copies the whole folder and then erases the internal keys; erasing a
// key that is absent does nothing. The file count is worked out afresh at each call.
Json drivePublicFolder(const Json &folder, const DriveStore &store)
{
    Json out = folder;
    out.erase("private");
    out.erase("members");
    // The files inside it and inside its subfolders: a folder that holds a folder of files is
    // not empty.
    QStringList within = {driveText(folder, "id")};
    // The list grows while it is walked, which is why it goes by index. With B inside A and C
    // inside B it starts as {A}, gains B at i = 0 and C at i = 1, and ends after i = 2. The
    // contains() test keeps a ring of parents from looping for ever.
    for (qsizetype i = 0; i < within.size(); ++i)
        for (const Json &sub : store.folders)
            if (driveParentOf(sub) == within[i] && !within.contains(driveText(sub, "id")))
                within.append(driveText(sub, "id"));
    int count = 0;
    // Files in the trash are left out, in line with the delete route, which lets a folder go when
    // only trashed files remain in it.
    for (const Json &f : store.files)
        count += !f.value("trashed", false) && within.contains(driveFolderOf(f)) ? 1 : 0;
    out["fileCount"] = count;
    return out;
}

// Climbs from `candidate` through the parents until it meets `folder` or the root. A folder counts
// as under itself, and since the match is tested before the root, asking for "/" accepts
// everything that climbs to it. `store` is the plain JSON object that demoDriveListing receives,
// not a DriveStore.
bool driveUnderFolder(const Json &store, const QString &folder, QString candidate)
{
    // Caps the climb at 100 levels, so folders that are each other's parents end in false rather
    // than hang.
    for (int guard = 0; guard < 100; ++guard) {
        if (candidate == folder)
            return true;
        if (candidate == u"/"_s)
            return false;
        // Stays "/" when no folder has this id, so a file whose folder is gone counts as lying at
        // the top level.
        QString parent = u"/"_s;
        for (const Json &f : store["folders"])
            if (driveText(f, "id") == candidate)
                parent = driveParentOf(f);
        candidate = parent;
    }
    return false;
}

// Undoes the percent-encoding of one path segment. Cut the segment out first and decode it after:
// an encoded slash inside an id would otherwise split the path.
QString driveDecoded(const QString &segment)
{
    return QUrl::fromPercentEncoding(segment.toUtf8());
}

// Returns a pointer into the stored list, so writing through it changes the record itself. It
// holds only until the list grows or loses an element. Null means the id is unknown.
Json *driveFindFile(DriveStore &store, const QString &id)
{
    for (Json &f : store.files)
        if (driveText(f, "id") == id)
            return &f;
    return nullptr;
}

// Works as driveFindFile does, with the same limit on how long the pointer stays good.
Json *driveFindFolder(DriveStore &store, const QString &id)
{
    for (Json &f : store.folders)
        if (driveText(f, "id") == id)
            return &f;
    return nullptr;
}

// The dashboard and the storage strip over the browser describe the workspace the browser lists:
// the personal space is kept apart, as its own listing is.
bool driveInWorkspace(const Json &file, const DriveStore &store)
{
    return !file.value("trashed", false) && driveInScope(file, false) &&
           driveVisibleTo(file, store.me.value("id", ""));
}

// The counts shown over the browser. driveDashboardOf starts from this result and adds to it, so
// both pages give the same figures.
Json driveStatsOf(const DriveStore &store)
{
    qint64 bytes = 0;
    int files = 0;
    int indexed = 0;
    int ocr = 0;
    int recent = 0;
    // A sliding window of seven times 24 hours back from this moment, not the last seven calendar
    // days.
    const QDateTime week = core::Clock::instance().now().addDays(-7);
    for (const Json &f : store.files) {
        if (!driveInWorkspace(f, store))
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

// The whole dashboard, counted from the files and their recorded downloads.
Json driveDashboardOf(const DriveStore &store)
{
    Json stats = driveStatsOf(store);
    int searchable = 0;
    // QMap keeps its keys sorted, so categories come out alphabetically and, because ISO dates
    // sort as text, the days in time order.
    QMap<QString, std::pair<int, qint64>> kinds;
    int downloads = 0;
    qint64 transferred = 0;
    QMap<QString, std::pair<int, qint64>> days;
    // Days are counted in UTC because events are stamped by demoNow(), which writes UTC, and the
    // day is cut from that stamp below.
    const QDate today = core::Clock::instance().now().toUTC().date();
    // Enters 14 days with zeros, from 13 days back up to today, so that a day without downloads
    // still has its place in the bandwidth chart.
    for (int back = 13; back >= 0; --back)
        days.insert(today.addDays(-back).toString(Qt::ISODate), {0, 0});
    Json files = Json::array();
    for (const Json &f : store.files) {
        if (!driveInWorkspace(f, store))
            continue;
        const qint64 size = store.bytes.value(driveText(f, "id")).size();
        searchable += driveText(f, "status") == u"indexed"_s ? 1 : 0;
        // Files without a category are gathered under "other" instead of an empty key.
        auto &kind =
            kinds[driveText(f, "category").isEmpty() ? u"other"_s : driveText(f, "category")];
        kind.first += 1;
        kind.second += size;
        for (const Json &e : f.value("events", Json::array())) {
            // Previews and other events do not count as transfers here, whereas driveInsightsOf
            // adds up the bytes of all events.
            if (e.value("action", "") != "download")
                continue;
            ++downloads;
            transferred += e.value("bytes", qint64(0));
            const QString day = QString::fromStdString(e.value("createdAt", "")).left(10);
            // Downloads older than the 14 days stay in the totals above but get no day of their
            // own, so the days may add up to less than `downloads`.
            if (days.contains(day)) {
                days[day].first += 1;
                days[day].second += e.value("bytes", qint64(0));
            }
        }
        files.push_back(drivePublicFile(f, store));
    }
    stats["searchable"] = searchable;
    Json categories = Json::array();
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        categories.push_back(
            {{"category", driveS8(it.key())}, {"files", it->first}, {"bytes", it->second}});
    Json bandwidth = Json::array();
    for (auto it = days.cbegin(); it != days.cend(); ++it)
        bandwidth.push_back(
            {{"day", driveS8(it.key())}, {"bytes", it->second}, {"downloads", it->first}});
    // Newest upload first. The stamps are compared as text, which works because ISO dates put the
    // year first, and files with equal stamps keep their stored order.
    std::stable_sort(files.begin(), files.end(), [](const Json &a, const Json &b) {
        return a.value("createdAt", "") > b.value("createdAt", "");
    });
    Json recent = Json::array();
    for (size_t i = 0; i < files.size() && i < 5; ++i)
        recent.push_back(files[i]);
    Json activity = Json::array();
    // The log is appended at its end, so walking it backwards gives the five latest entries,
    // newest first.
    for (auto it = store.activity.rbegin(); it != store.activity.rend() && activity.size() < 5;
         ++it)
        activity.push_back(*it);
    // The single provider repeats the files and bytes of `stats`, so the two parts of the answer
    // agree.
    return {{"stats", stats},
            {"transferStats", {{"downloads", downloads}, {"totalBytes", transferred}}},
            {"categories", categories},
            {"bandwidth", bandwidth},
            {"providers",
             {{{"provider", "local"}, {"files", stats["files"]}, {"bytes", stats["bytes"]}}}},
            {"recentFiles", recent},
            {"activity", activity}};
}

// Serves downloads, previews and thumbnails alike. A thumbnail is the full image itself, and a
// file of another kind answers 404 so that the client falls back on its own picture.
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
    // The filename* form carries UTF-8 as percent escapes, so names with spaces or accents survive
    // in a header: "Rapat 1.pdf" is sent as Rapat%201.pdf.
    r.addHeader("content-disposition",
                "inline; filename*=UTF-8''" + QUrl::toPercentEncoding(driveText(*file, "name")));
    // Only this one-byte probe is answered as a range. A file of 2048 bytes gives its first byte
    // and "bytes 0-0/2048", which tells the client the whole size. Other ranges get the full body
    // with 200, and so does an empty file, which has no byte 0 to send.
    if (req.header("range") == "bytes=0-0" && !body.isEmpty()) {
        r.addHeader("content-range", "bytes 0-0/" + QByteArray::number(body.size()));
        r.bytes(206, body.left(1), mime.toUtf8());
        return;
    }
    r.bytes(200, body, mime.isEmpty() ? QByteArray("application/octet-stream") : mime.toUtf8());
}

// One entry of the storage's activity log, in the user's name.
void driveLog(DriveStore &store, const char *action, const char *entityType, const Json &name)
{
    // Appending keeps the log oldest first, which its readers rely on. A name that is not a
    // string, such as the null a caller passes when the record has none, is stored as empty text.
    store.activity.push_back({{"createdAt", demoNow()},
                              {"action", action},
                              {"actorName", store.me.value("name", "")},
                              {"entityType", entityType},
                              {"fileName", name.is_string() ? name : Json("")}});
}

// A new share link of a file or folder, kept for the list of active links.
Json driveAddShare(DriveStore &store, const char *kind, const Json &item, const Json &body)
{
    // The address and the id each take a number from the shared counter: with `next` at 7 the link
    // ends in 7, the id is sh-8 and `next` is left at 9. Neither can be worked out from the other,
    // and revoking goes by the id.
    const std::string url = "https://drive.demo.invalid/s/" + std::to_string(store.next++);
    const int hours = body.value("expiresHours", 24);
    // Of the PIN only the fact that there is one is kept. `createdBy` decides later who sees the
    // link in the list of shares. The expiry is UTC text with a space between date and time and no
    // zone mark, 24 hours ahead unless the request says otherwise.
    store.shares.push_back({{"id", "sh-" + std::to_string(store.next++)},
                            {"kind", kind},
                            {"name", item.value("name", "")},
                            {"visibility", body.value("visibility", "workspace")},
                            {"hasPin", !body.value("pin", "").empty()},
                            {"uses", 0},
                            {"expiresAt", QDateTime::currentDateTimeUtc()
                                              .addSecs(qint64(hours) * 3600)
                                              .toString(u"yyyy-MM-dd HH:mm:ss"_s)
                                              .toStdString()},
                            {"creatorName", store.me.value("name", "")},
                            {"createdBy", store.me.value("id", "")}});
    // The log tells folder links from file links by the entity type, as the action is "share" for
    // both.
    driveLog(store, "share", std::string(kind) == "folder" ? "folder_share" : "share",
             item.value("name", Json("")));
    // `emailSent` only tells whether the request named an address; no mail goes out from here.
    return {{"share", {{"url", url}}}, {"emailSent", !body.value("notifyEmail", "").empty()}};
}

// Who saw or fetched a file: kept on the file, counted by its insights.
void driveRecordEvent(DriveStore &store, Json &file, const char *action, qint64 bytes)
{
    // The lookup creates a null entry on a file that has no events yet, and the next step turns it
    // into an array before anything is appended.
    Json &events = file["events"];
    if (!events.is_array())
        events = Json::array();
    // `bytes` feeds the bandwidth figures of the insights and, for downloads, of the dashboard;
    // driveInsightsOf removes it from the events it shows.
    events.push_back({{"action", action},
                      {"userName", store.me.value("name", "")},
                      {"createdAt", demoNow()},
                      {"source", "desktop"},
                      {"ipAddress", "127.0.0.1"},
                      {"bytes", bytes}});
}

// Counts one file's events in a single backward pass, which also puts them newest first in the
// answer.
Json driveInsightsOf(const Json &file)
{
    int downloads = 0;
    int previews = 0;
    int office = 0;
    qint64 bandwidth = 0;
    Json events = Json::array();
    // value() returns a copy, so it is kept in a local: rbegin() and rend() have to come from the
    // same array.
    const Json list = file.value("events", Json::array());
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const std::string action = it->value("action", "");
        downloads += action == "download" ? 1 : 0;
        previews += action == "preview" ? 1 : 0;
        // rfind with position 0 tests the start of the text, so every action that begins with
        // "office" counts as an opening in the office editor.
        office += action.rfind("office", 0) == 0 ? 1 : 0;
        bandwidth += it->value("bytes", qint64(0));
        Json shown = *it;
        shown.erase("bytes");
        events.push_back(shown);
    }
    Json versions = file.value("versions", Json::array());
    // Versions are appended as they arise, so reversing the copy puts the newest first and leaves
    // the stored order alone.
    std::reverse(versions.begin(), versions.end());
    return {{"totals",
             {{"downloads", downloads},
              {"previews", previews},
              {"officeOpens", office},
              {"bandwidth", bandwidth}}},
            {"events", events},
            {"versions", versions}};
}

// An item whose access was never set reads as open to the workspace with no members.
Json driveAccessOf(const Json &item)
{
    return {{"visibility", item.value("visibility", "workspace")},
            {"members", item.value("members", Json::array())}};
}

// Saves a visibility and members; the names and e-mails come from the account list.
void driveSaveAccess(const DriveStore &store, Json &item, const Json &body)
{
    // Any value other than "workspace" is stored as "private", so no third value gets into the
    // record. A request that leaves it out means the workspace.
    item["visibility"] =
        body.value("visibility", "workspace") == "workspace" ? "workspace" : "private";
    Json members = Json::array();
    for (const Json &m : body.value("members", Json::array())) {
        // The client may send the id as text or as a number; dump() turns 7 into "7", so both
        // match the ids of the account list.
        const std::string id = m.value("userId", Json("")).is_string()
                                   ? m.value("userId", "")
                                   : m.value("userId", Json()).dump();
        // A member whose id is not in the account list is dropped without an error. The permission
        // comes from the request and falls back on "viewer".
        for (const Json &u : store.users)
            if (u.value("id", "") == id)
                members.push_back({{"userId", id},
                                   {"name", u.value("name", "")},
                                   {"email", u.value("email", "")},
                                   {"permission", m.value("permission", "viewer")}});
    }
    // Replaces the former list as a whole, so a request without members removes them all.
    item["members"] = members;
}

} // namespace

// Filters, sorts and pages the files for a query string. `store` needs the arrays `folders` and
// `files` and the user's id under `me`. The result holds the raw records, because the search has
// to read the internal `text`; callers pass each one through drivePublicFile before it leaves.
Json demoDriveListing(const Json &store, const QString &query)
{
    const QUrlQuery q(query);
    const bool trash = q.queryItemValue(u"trash"_s) == u"1"_s;
    const bool isPrivate = q.queryItemValue(u"private"_s) == u"1"_s;
    const bool recursive = q.queryItemValue(u"recursive"_s) == u"1"_s;
    // Fully decoded, since the value is compared with stored ids and with "/", which may arrive as
    // %2F.
    const QString folder = q.queryItemValue(u"folder"_s, QUrl::FullyDecoded);
    const QString search = q.queryItemValue(u"q"_s, QUrl::FullyDecoded).toLower();
    const QString category = q.queryItemValue(u"category"_s);
    const QString ext = q.queryItemValue(u"ext"_s).toLower();
    const QString from = q.queryItemValue(u"dateFrom"_s);
    const QString to = q.queryItemValue(u"dateTo"_s);
    std::vector<Json> found;
    for (const Json &f : store["files"]) {
        // The trash flag must match exactly: the bin shows only trashed files, and the other
        // listings none of them.
        if (f.value("trashed", false) != trash || !driveInScope(f, isPrivate) ||
            !driveVisibleTo(f, store.value("me", "")))
            continue;
        // The bin ignores folders. Elsewhere a query without `folder` searches all folders, while
        // folder=/ without `recursive` gives the top level only.
        if (!trash && q.hasQueryItem(u"folder"_s)) {
            if (recursive ? !driveUnderFolder(store, folder, driveFolderOf(f))
                          : driveFolderOf(f) != folder)
                continue;
        }
        if (!search.isEmpty()) {
            // The spaces between the fields stop a word from matching across two of them: the name
            // "a" and the summary "b" are not found by "ab".
            QString hay =
                driveText(f, "name") + u' ' + driveText(f, "summary") + u' ' + driveText(f, "text");
            for (const Json &t : f.value("tags", Json::array()))
                hay += u' ' + QString::fromStdString(t.get<std::string>());
            if (!hay.toLower().contains(search))
                continue;
        }
        if (!category.isEmpty() && driveText(f, "category") != category)
            continue;
        // The dot is part of the test, so "pdf" finds "nota.pdf" but not "notapdf".
        if (!ext.isEmpty() && !driveText(f, "name").toLower().endsWith(u'.' + ext))
            continue;
        // The first ten characters of the stamp are its day, and days compare correctly as text.
        // Both ends are included, so the same day in `dateFrom` and `dateTo` gives the files of
        // that day.
        const QString day = driveText(f, "createdAt").left(10);
        if ((!from.isEmpty() && day < from) || (!to.isEmpty() && day > to))
            continue;
        found.push_back(f);
    }
    // Last changed first; files with equal stamps keep their stored order, so pages do not shuffle
    // between requests.
    std::stable_sort(found.begin(), found.end(), [](const Json &a, const Json &b) {
        return driveText(a, "updatedAt") > driveText(b, "updatedAt");
    });
    // A missing or unreadable limit parses as 0 and becomes 1, and 500 becomes 200. Callers that
    // want a full page have to name its size.
    const int limit = std::clamp(q.queryItemValue(u"limit"_s).toInt(), 1, 200);
    const int offset = std::max(0, q.queryItemValue(u"offset"_s).toInt());
    Json page = Json::array();
    // With 25 files found, limit 10 and offset 20 give the files at 20 to 24, and `hasMore` is
    // false as 30 is not below 25; offset 10 gives true. An offset past the end gives an empty
    // page.
    for (int i = offset; i < static_cast<int>(found.size()) && i < offset + limit; ++i)
        page.push_back(found[static_cast<size_t>(i)]);
    // `total` counts all matches before paging, so the client can show how many there are.
    return Json{{"files", page},
                {"total", found.size()},
                {"hasMore", offset + limit < static_cast<int>(found.size())}};
}

// Seeds the store, hands it to the other drive installers, hooks the two callbacks into the world
// and registers the routes. The lambdas hold the store by shared pointer, so it lives as long as
// the back-end or the world keeps one of them.
void installDemoDrive(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world,
                      const QString &dataDir)
{
    const QDir dir(dataDir);
    auto store = std::make_shared<DriveStore>();
    // A key missing from the seed gives an empty list or object, so a shorter data file still
    // makes a working drive.
    const Json seed = readJsonFile(dir.filePath(u"drive.json"_s));
    store->me = seed.value("user", Json::object());
    store->folders = seed.value("folders", Json::array());
    store->users = seed.value("users", Json::array());
    store->shares = seed.value("shares", Json::array());
    store->activity = seed.value("activity", Json::array());
    store->apiKeys = seed.value("apiKeys", Json::array());
    for (const Json &f : seed.value("files", Json::array())) {
        const QString id = driveText(f, "id");
        const QString content = driveText(f, "content");
        // Content comes from one of three places: a file named by `content`, an archive built from
        // the text, or the text itself. A named file that cannot be opened leaves the id without
        // bytes, and the file then shows a size of 0.
        if (!content.isEmpty()) {
            QFile file(dir.filePath(content));
            if (file.open(QIODevice::ReadOnly))
                store->bytes.insert(id, file.readAll());
        } else if (driveText(f, "mime") == u"application/zip"_s) {
            // An archive holds files of its own: the text names them, one a line.
            std::vector<std::pair<QByteArray, QByteArray>> entries;
            // Each line names one entry, and its content is a PDF made from the part of the name
            // before the first dot: "nota.v2.pdf" gives "nota".
            for (const QString &name : driveText(f, "text").split(u'\n', Qt::SkipEmptyParts))
                entries.emplace_back(name.toUtf8(), demoPdf({name.section(u'.', 0, 0)}));
            store->bytes.insert(id, test::zipInMemory(entries));
        } else {
            store->bytes.insert(id, driveText(f, "text").toUtf8());
        }
        store->files.push_back(f);
    }
    // The store is handed over after the user, folders, files and contents are in place, so these
    // installers can already look things up in it.
    installDemoDriveTeam(backend, store, dir.filePath(u"drive_team.json"_s));
    installDemoDriveGallery(backend, store, dataDir);
    installDemoDriveAi(backend, store);
    installDemoDriveOffice(backend);
    // Worked out at each call, so uploads and renames show at once. It asks the listing for the
    // three files changed last and names neither `private` nor `folder`, which means workspace
    // files out of all folders.
    world->driveRecent = [store] {
        Json listing = demoDriveListing(Json{{"folders", store->folders},
                                             {"files", store->files},
                                             {"me", store->me.value("id", "")}},
                                        u"limit=3&offset=0"_s);
        Json recent = Json::array();
        for (const Json &f : listing["files"])
            recent.push_back(drivePublicFile(f, *store));
        return recent;
    };
    // Offers the workspace files as search hits. Trashed and private files are left out, whoever
    // owns them.
    world->driveFiles = [store] {
        Json hits = Json::array();
        for (const Json &f : store->files) {
            if (f.value("trashed", false) || f.value("private", false))
                continue;
            // The name shown for files at the top level, or whose folder is no longer there.
            QString folder = u"Drive"_s;
            for (const Json &d : store->folders)
                if (driveText(d, "id") == driveFolderOf(f))
                    folder = driveText(d, "name");
            // Below 1024 the size is given in bytes, as "900 B". Above that it is in KB with one
            // decimal in Indonesian style, so 1536 becomes "1,5 KB"; there is no larger unit.
            const auto size = store->bytes.value(driveText(f, "id")).size();
            const QString bytes =
                size < 1024
                    ? QString::number(size) + u" B"_s
                    : QLocale(QLocale::Indonesian).toString(size / 1024.0, 'f', 1) + u" KB"_s;
            // `text` travels beside the file so that the search can match its content, since
            // drivePublicFile removes it from the record in `meta`.
            hits.push_back({{"id", f["id"]},
                            {"title", f.value("name", "")},
                            {"subtitle", driveS8(folder + u" · "_s + bytes)},
                            {"route", driveS8(u"/drive?file="_s + driveText(f, "id"))},
                            {"text", f.value("text", "")},
                            {"meta", {{"file", drivePublicFile(f, *store)}}}});
        }
        return hits;
    };

    backend.on("GET", u"/drive/api/auth/me"_s, [store](const auto &, test::Responder r) {
        r.json(200, {{"user", store->me}});
    });
    backend.on("GET", u"/drive/api/files"_s,
               [store](const test::RecordedRequest &req, test::Responder r) {
                   // The query is passed on still encoded, because demoDriveListing parses it
                   // again: a decoded "&" inside a search text would split it into two parameters.
                   Json listing = demoDriveListing(Json{{"folders", store->folders},
                                                        {"files", store->files},
                                                        {"me", store->me.value("id", "")}},
                                                   req.query.toString(QUrl::FullyEncoded));
                   for (Json &f : listing["files"])
                       f = drivePublicFile(f, *store);
                   r.json(200, listing);
               });
    backend.on("GET", u"/drive/api/folders"_s,
               [store](const test::RecordedRequest &req, test::Responder r) {
                   const bool isPrivate = req.query.queryItemValue(u"private"_s) == u"1"_s;
                   // The list is flat and holds folders of all depths; the client builds the tree
                   // from `parentId`.
                   Json list = Json::array();
                   for (const Json &f : store->folders)
                       if (driveInScope(f, isPrivate))
                           list.push_back(drivePublicFolder(f, *store));
                   r.json(200, {{"folders", list}});
               });
    backend.on("GET", u"/drive/api/dashboard"_s,
               [store](const auto &, test::Responder r) { r.json(200, driveDashboardOf(*store)); });
    backend.on(
        "POST", u"/drive/api/files"_s,
        [store](const test::RecordedRequest &req, test::Responder r) {
            QHash<QByteArray, QByteArray> fields;
            QByteArray data;
            QString name;
            // A part without a file name is a form field and one with a name is the upload. Should
            // several files come in one request, the last one counts.
            for (const auto &part : req.multipart()) {
                if (part.filename.isEmpty()) {
                    fields.insert(part.name, part.data);
                } else {
                    data = part.data;
                    name = QString::fromUtf8(part.filename);
                }
            }
            // The upload token makes a retry harmless: sending the same token again returns the
            // file already made, with 200 and `duplicate` set, instead of storing a second copy.
            // If that file has since been deleted for good, the lookup fails and the upload goes
            // through as new.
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
            // Goes by the extension alone and never looks into the data. The category follows from
            // this type, and what is neither image nor video counts as a document.
            const QString mime =
                QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
            // "/" is stored as null, the form driveFolderOf reads as the top level. The file
            // starts as "processing" and becomes "indexed" when the client calls the index action.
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
            // The bytes have to be stored before the answer is built, as drivePublicFile measures
            // the size from them.
            store->bytes.insert(id, data);
            store->tokens.insert(token, id);
            store->files.push_back(file);
            driveLog(*store, "upload", "file", file["name"]);
            r.json(201, {{"file", drivePublicFile(file, *store)}, {"duplicate", false}});
        });
    backend.on("POST", u"/drive/api/folders"_s,
               [store](const test::RecordedRequest &req, test::Responder r) {
                   const Json body = req.json();
                   const QString id = u"fd-u"_s + QString::number(store->next++);
                   // `private` is derived from the visibility, and it is this flag that decides in
                   // which space the folder is listed. A null parent means the top level. Names
                   // are not compared, so two folders may share one; the ensure route is the one
                   // that reuses folders.
                   Json folder{{"id", driveS8(id)},
                               {"name", body.value("name", "")},
                               {"parentId", body.value("parentId", Json())},
                               {"visibility", body.value("visibility", "workspace")},
                               {"createdBy", store->me.value("id", "")},
                               {"private", body.value("visibility", "") == "private"}};
                   store->folders.push_back(folder);
                   driveLog(*store, "create", "folder", folder["name"]);
                   r.json(201, {{"folder", drivePublicFolder(folder, *store)}});
               });
    backend.on(
        "POST", u"/drive/api/folders/ensure"_s,
        [store](const test::RecordedRequest &req, test::Responder r) {
            // Makes whole folder paths at once, reusing what exists. For "A/B" and "A/C" it makes
            // A, B and C once each and answers with the ids of "A", "A/B" and "A/C". Sending the
            // same request again creates nothing new.
            const Json body = req.json();
            const Json parentId = body.value("parentId", Json());
            Json made = Json::object();
            for (const Json &p : body.value("paths", Json::array())) {
                // Each path starts again from the parent of the request, not from where the
                // previous path ended.
                Json parent = parentId;
                QString soFar;
                for (const QString &segment :
                     QString::fromStdString(p.get<std::string>()).split(u'/', Qt::SkipEmptyParts)) {
                    soFar = soFar.isEmpty() ? segment : soFar + u'/' + segment;
                    Json *existing = nullptr;
                    // Name and parent must both match, so folders of the same name in different
                    // places stay apart. A missing parent equals null here, which is the top
                    // level.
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
                        // Taken only after push_back, since growing the list may move its elements
                        // and leave earlier pointers dangling.
                        existing = &store->folders.back();
                    }
                    // Copies the id instead of keeping a reference, so it survives the growth of
                    // the list at the next segment.
                    parent = (*existing)["id"];
                    made[driveS8(soFar)] = parent;
                }
            }
            r.json(200, {{"folders", made}});
        });
    backend.onPrefix("PATCH", u"/drive/api/folders/"_s,
                     [store](const test::RecordedRequest &req, test::Responder r) {
                         // The path begins with a slash, so section 0 is empty: in
                         // "/drive/api/folders/fd-1" section 3 is "folders" and section 4 the id.
                         // The other handlers count the same way, with the sub-resource in section
                         // 5.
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
            // Only an empty folder may go. Both checks come before the erase, so a refusal with
            // 409 leaves everything as it was.
            const QString id = driveDecoded(req.path.section(u'/', 4, 4));
            for (const Json &f : store->folders)
                if (driveParentOf(f) == id) {
                    r.json(409, {{"error", "Folder tidak kosong"}});
                    return;
                }
            // Trashed files do not keep a folder from being deleted.
            for (const Json &f : store->files)
                if (driveFolderOf(f) == id && !f.value("trashed", false)) {
                    r.json(409, {{"error", "Folder tidak kosong"}});
                    return;
                }
            auto &list = store->folders;
            // An unknown id removes nothing and is still answered with ok, so repeating a delete
            // does no harm.
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const Json &f) { return driveText(f, "id") == id; }),
                       list.end());
            r.json(200, {{"ok", true}});
        });
    backend.onPrefix("POST", u"/drive/api/folders/"_s,
                     [store](const test::RecordedRequest &req, test::Responder r) {
                         // "/drive/api/folders/<id>/share"
                         const Json *folder =
                             driveFindFolder(*store, driveDecoded(req.path.section(u'/', 4, 4)));
                         if (!folder) {
                             r.json(404, {{"error", "Folder tidak ditemukan"}});
                             return;
                         }
                         r.json(200, driveAddShare(*store, "folder", *folder, req.json()));
                     });
    backend.on("GET", u"/drive/api/shares"_s,
               [store](const test::RecordedRequest &req, test::Responder r) {
                   // The links of all users go only to an admin who asks with all=1; others get
                   // their own links whatever the query says.
                   const bool all = req.query.queryItemValue(u"all"_s) == u"1"_s &&
                                    store->me.value("role", "") == "admin";
                   Json list = Json::array();
                   for (const Json &sh : store->shares)
                       if (all || sh.value("createdBy", "") == store->me.value("id", ""))
                           list.push_back(sh);
                   r.json(200, {{"shares", list}});
               });
    // File and folder links lie in one list and have ids from one counter, so both addresses can
    // use the same handler.
    for (const char *kind : {"shares", "folder-shares"})
        backend.onPrefix("DELETE", u"/drive/api/"_s + QLatin1StringView(kind) + u"/"_s,
                         [store](const test::RecordedRequest &req, test::Responder r) {
                             const std::string id =
                                 driveDecoded(req.path.section(u'/', 4, 4)).toStdString();
                             auto &list = store->shares;
                             const auto it =
                                 std::find_if(list.begin(), list.end(), [&](const Json &sh) {
                                     return sh.value("id", "") == id;
                                 });
                             if (it == list.end()) {
                                 r.json(404, {{"error", "Tautan tidak ditemukan"}});
                                 return;
                             }
                             // The log entry comes first because it reads the name through `it`,
                             // which the erase makes invalid.
                             driveLog(*store, "revoke_share", "share", it->value("name", Json("")));
                             list.erase(it);
                             r.json(200, {{"ok", true}});
                         });
    backend.on("GET", u"/drive/api/activity"_s,
               [store](const test::RecordedRequest &req, test::Responder r) {
                   // Clamped as in the file listing: no limit means one entry, and 200 is the
                   // most.
                   const int limit =
                       std::clamp(req.query.queryItemValue(u"limit"_s).toInt(), 1, 200);
                   Json list = Json::array();
                   for (auto it = store->activity.rbegin();
                        it != store->activity.rend() && static_cast<int>(list.size()) < limit; ++it)
                       list.push_back(*it);
                   r.json(200, {{"activity", list}});
               });
    backend.on("GET", u"/drive/api/api-keys"_s, [store](const auto &, test::Responder r) {
        r.json(200, {{"keys", store->apiKeys}});
    });
    backend.on("GET", u"/drive/api/api-keys/scopes"_s, [store](const auto &, test::Responder r) {
        // `scopes` describes all three, while `maxScopes` tells which of them this user may give
        // to a key; "admin" is added for admins alone.
        Json max = Json::array({"read", "write"});
        if (store->me.value("role", "") == "admin")
            max.push_back("admin");
        r.json(200, {{"scopes",
                      {{"read", "Membaca file dan folder"},
                       {"write", "Mengunggah dan mengubah file"},
                       {"admin", "Mengatur pengguna dan pengaturan"}}},
                     {"maxScopes", max}});
    });
    backend.on("POST", u"/drive/api/api-keys"_s,
               [store](const test::RecordedRequest &req, test::Responder r) {
                   const Json body = req.json();
                   // The full key appears in this answer only. The store keeps its first eight
                   // characters, so later listings can show the beginning of a key but not the
                   // key.
                   const std::string secret = "vd_demo_" + std::to_string(store->next++) + "_k3y";
                   store->apiKeys.push_back({{"id", "key-" + std::to_string(store->next++)},
                                             {"name", body.value("name", "")},
                                             {"key_prefix", secret.substr(0, 8)},
                                             {"scopes", body.value("scopes", Json::array())}});
                   driveLog(*store, "api_key.create", "api_key", body.value("name", Json("")));
                   r.json(201, {{"key", secret}});
               });
    backend.onPrefix(
        "DELETE", u"/drive/api/api-keys/"_s,
        [store](const test::RecordedRequest &req, test::Responder r) {
            const std::string id = driveDecoded(req.path.section(u'/', 4, 4)).toStdString();
            // A revoked key stays in the list with the time of its revocation, so the client can
            // still show it. Revoking it again succeeds and renews that time.
            for (Json &k : store->apiKeys) {
                if (k.value("id", "") == id) {
                    k["revoked_at"] = demoNow();
                    driveLog(*store, "api_key.revoke", "api_key", k.value("name", Json("")));
                    r.json(200, {{"ok", true}});
                    return;
                }
            }
            r.json(404, {{"error", "API key tidak ditemukan"}});
        });
    backend.on(
        "GET", u"/drive/api/access/users"_s,
        [store](const test::RecordedRequest &req, test::Responder r) {
            // Matches any part of the name or e-mail, ignoring case; an empty search returns all
            // users.
            const QString q = req.query.queryItemValue(u"q"_s).toLower();
            Json users = Json::array();
            for (const Json &u : store->users)
                if (q.isEmpty() ||
                    (driveText(u, "name") + u' ' + driveText(u, "email")).toLower().contains(q))
                    users.push_back(u);
            r.json(200, {{"users", users}});
        });
    backend.onPrefix("GET", u"/drive/api/folders/"_s,
                     [store](const test::RecordedRequest &req, test::Responder r) {
                         // "/drive/api/folders/<id>/access"
                         const Json *folder =
                             driveFindFolder(*store, driveDecoded(req.path.section(u'/', 4, 4)));
                         // A path under a folder other than "access" gets the same 404 as an
                         // unknown folder.
                         if (!folder || req.path.section(u'/', 5, 5) != u"access"_s) {
                             r.json(404, {{"error", "Folder tidak ditemukan"}});
                             return;
                         }
                         r.json(200, driveAccessOf(*folder));
                     });
    backend.onPrefix("GET", u"/drive/api/files/"_s,
                     [store](const test::RecordedRequest &req, test::Responder r) {
                         const QString id = driveDecoded(req.path.section(u'/', 4, 4));
                         const QString what = req.path.section(u'/', 5, 5);
                         Json *file = driveFindFile(*store, id);
                         // The three special views are tried only when the file exists. An unknown
                         // id falls through to driveAnswerContent at the end, which gives the 404
                         // for all of them.
                         if (file && what == u"insights"_s) {
                             r.json(200, driveInsightsOf(*file));
                             return;
                         }
                         if (file && what == u"access"_s) {
                             r.json(200, driveAccessOf(*file));
                             return;
                         }
                         if (file && what == u"office-config"_s) {
                             // The responder is moved away here, so the return must follow: `r`
                             // may not be used again.
                             demoDriveOfficeConfig(*file, *store, req, std::move(r));
                             return;
                         }
                         // A request with a Range header is not recorded, so the client's size
                         // probe does not count as a download. Thumbnails leave no event either.
                         if (file && (what == u"download"_s || what == u"preview"_s) &&
                             req.header("range").isEmpty())
                             driveRecordEvent(*store, *file,
                                              what == u"download"_s ? "download" : "preview",
                                              store->bytes.value(id).size());
                         driveAnswerContent(*store, req, std::move(r), id, what == u"thumbnail"_s);
                     });
    backend.onPrefix(
        "PUT", u"/drive/api/"_s, [store](const test::RecordedRequest &req, test::Responder r) {
            // "/drive/api/files/<id>/access" and "/drive/api/folders/<id>/access"
            const QString kind = req.path.section(u'/', 3, 3);
            // One handler serves files and folders; section 3 of the path tells which list the id
            // belongs to.
            const QString id = driveDecoded(req.path.section(u'/', 4, 4));
            Json *item =
                kind == u"files"_s ? driveFindFile(*store, id) : driveFindFolder(*store, id);
            if (!item || req.path.section(u'/', 5, 5) != u"access"_s) {
                r.json(404, {{"error", "Tidak ditemukan"}});
                return;
            }
            // For files only the owner may change the access. This comes after the null test, as
            // it reads the record.
            if (kind == u"files"_s && item->value("ownerId", "") != store->me.value("id", "")) {
                r.json(403, {{"error", "Hanya pemilik yang bisa mengatur akses"}});
                return;
            }
            driveSaveAccess(*store, *item, req.json());
            driveLog(*store, "access.update", kind == u"files"_s ? "file" : "folder",
                     item->value("name", Json("")));
            r.json(200, driveAccessOf(*item));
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
                         // Only these three keys can be changed and the rest of the body is
                         // ignored. A move to "/" is stored as null, as the upload does.
                         for (const char *key : {"name", "folder", "tags"})
                             if (body.contains(key))
                                 (*file)[key] = std::string(key) == "folder" && body[key] == "/"
                                                    ? Json()
                                                    : body[key];
                         (*file)["updatedAt"] = demoNow();
                         // One request gives one log entry, and the name outranks the folder: a
                         // body with both is logged as "rename".
                         driveLog(*store,
                                  body.contains("name")     ? "rename"
                                  : body.contains("folder") ? "move"
                                                            : "tag",
                                  "file", file->value("name", Json("")));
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
                // `file` points into this list and is not to be used after the erase, which is why
                // the id is compared and not the pointer.
                auto &list = store->files;
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [&](const Json &f) { return driveText(f, "id") == id; }),
                           list.end());
                // The content lies in a map of its own and has to be removed separately, or it
                // would stay in memory without a record.
                store->bytes.remove(id);
            } else if (file->value("ownerId", "") != store->me.value("id", "")) {
                r.json(403, {{"error", "Anda tidak punya akses ke file ini"}});
                return;
            } else {
                (*file)["trashed"] = true;
                driveLog(*store, "delete", "file", file->value("name", Json("")));
            }
            r.json(200, {{"ok", true}});
        });
    backend.onPrefix(
        "POST", u"/drive/api/files/"_s,
        [store](const test::RecordedRequest &req, test::Responder r) {
            // The action in section 5 picks the branch. Branches that change the file fall through
            // to the common answer at the end, while errors and shares return early.
            const QString id = driveDecoded(req.path.section(u'/', 4, 4));
            const QString action = req.path.section(u'/', 5, 5);
            Json *file = driveFindFile(*store, id);
            if (!file) {
                r.json(404, {{"error", "File tidak ditemukan"}});
                return;
            }
            if (action == u"restore"_s) {
                (*file)["trashed"] = false;
                driveLog(*store, "restore", "file", file->value("name", Json("")));
            } else if (action == u"versions"_s && req.path.section(u'/', 7, 7) == u"restore"_s) {
                // A restore keeps what it replaced as a new version.
                const std::string from = driveDecoded(req.path.section(u'/', 6, 6)).toStdString();
                Json &versions = (*file)["versions"];
                bool found = false;
                // The version asked for must exist before anything is changed. A file without
                // versions has nothing to loop over and ends in the 404.
                for (const Json &v : versions)
                    found = found || v.value("id", "") == from;
                if (!found) {
                    r.json(404, {{"error", "Versi tidak ditemukan"}});
                    return;
                }
                // Versions are only ever appended here, so the count plus one is the next free
                // number: after two versions comes 3.
                const int number = static_cast<int>(versions.size()) + 1;
                versions.push_back({{"id", "v-" + std::to_string(store->next++)},
                                    {"versionNumber", number},
                                    {"size", store->bytes.value(id).size()},
                                    {"createdByName", store->me.value("name", "")},
                                    {"createdAt", demoNow()}});
                (*file)["updatedAt"] = demoNow();
                driveLog(*store, "version_restore", "file", file->value("name", Json("")));
            } else if (action == u"reindex"_s) {
                (*file)["status"] = "processing";
                driveLog(*store, "reindex", "file", file->value("name", Json("")));
            } else if (action == u"index"_s) {
                // The client does the indexing and sends its result. The status "indexed" makes
                // the file count as searchable on the dashboard, while "reindex" above takes it
                // out of that count until this is called again. A summary or tags left out of the
                // body are cleared, not kept.
                const Json body = req.json();
                (*file)["status"] = "indexed";
                (*file)["summary"] = body.value("summary", "");
                (*file)["tags"] = body.value("tags", Json::array());
            } else if (action == u"share"_s) {
                // Returns at once because a share answers with the link and not with the file.
                r.json(200, driveAddShare(*store, "file", *file, req.json()));
                return;
            }
            // The common answer carries the file as it now stands. An action that matches no
            // branch changes nothing and gets the same answer.
            r.json(200, {{"file", drivePublicFile(*file, *store)}});
        });
}

} // namespace velto::demo
