/*
 * Answers the sticker, favourite and GIF requests from one library that is read from
 * chat_stickers.json at install time and then changed only in memory. The handlers share it
 * through a shared pointer, so a sticker added by one request shows in the next listing. Addresses
 * are stored relative to the server and made absolute by withAddresses on the copy that goes into
 * a reply. That order matters: demoStickerAddress knows the demo's own addresses by their leading
 * path, so an absolute one written back would stay tied to one base address.
 */
#include "tools/demo_backend/demo_stickers.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Serves both as the start of stored picture addresses and as the route that answers them, so the
// two have to change together.
const QString kImagePrefix = u"/chat/api/stickers/img/"_s;

// The counter numbers packs and stickers alike and never goes back, so an id is not given out
// again after a deletion: a first pack pk_u1 is followed by a sticker st_u2.
struct StickerWorld
{
    Json library = Json::object();
    Json gifs = Json::array();
    int counter = 0;
};

void installDemoStickerPacks(test::FakeBackend &backend,
                             const std::shared_ptr<StickerWorld> &world);

// The identity a favourite is matched by: its own key, its sticker id, else its provider id or
// address.
std::string favouriteKey(const Json &item)
{
    // A stored favourite carries its key, so it is matched by exactly the value it was saved
    // under. The is_string tests let a null member fall through to the next candidate.
    if (item.contains("key") && item["key"].is_string())
        return item["key"].get<std::string>();
    if (item.contains("stickerId") && item["stickerId"].is_string())
        return "pack:" + item["stickerId"].get<std::string>();
    const std::string kind = item.value("kind", std::string("pack"));
    // The first of the three that holds a string wins: kind "giphy" with giphyId "abc" gives
    // "giphy:abc", even if a url is there too. With none of them the key is the bare "giphy:",
    // which all such items of that kind share.
    for (const char *name : {"giphyId", "tenorId", "url"})
        if (item.contains(name) && item[name].is_string())
            return kind + ":" + item[name].get<std::string>();
    return kind + ":";
}

// Every "url" and "preview" inside value made absolute on the running back-end.
Json withAddresses(Json value, const test::FakeBackend &backend)
{
    // Works on its own copy, so the library keeps its relative addresses. Members and elements are
    // moved into the recursive call and assigned back, which avoids copying each subtree at every
    // level.
    if (value.is_object()) {
        for (auto &[key, member] : value.items()) {
            // An address member that is not a string, such as null, takes the other branch and
            // comes back unchanged.
            if ((key == "url" || key == "preview" || key == "stickerUrl") && member.is_string())
                member =
                    demoStickerAddress(backend, QString::fromStdString(member.get<std::string>()))
                        .toStdString();
            else
                member = withAddresses(std::move(member), backend);
        }
    } else if (value.is_array()) {
        for (Json &element : value)
            element = withAddresses(std::move(element), backend);
    }
    return value;
}

// Takes the first segment after the prefix: "/chat/api/sticker-packs/pk_u3/stickers" gives
// "pk_u3". The prefix is cut by length without being compared, so the path has to start with it.
// The segment is cut before decoding, so an encoded slash stays part of the id.
std::string demoPathId(const QString &path, const QString &prefix)
{
    return QUrl::fromPercentEncoding(path.mid(prefix.size()).section(u'/', 0, 0).toUtf8())
        .toStdString();
}

// Returns a pointer into the packs array, for changes in place. It no longer holds once a pack is
// added or the array is replaced.
Json *demoFindPack(StickerWorld &world, const std::string &id)
{
    for (Json &pack : world.library["packs"])
        if (pack.value("id", std::string()) == id)
            return &pack;
    return nullptr;
}

// Packs of the user's own: made, renamed, emptied and filled here; other people's packs refuse
// every change. A full pack refuses the stickers past its limit one by one.
void installDemoStickerPacks(test::FakeBackend &backend, const std::shared_ptr<StickerWorld> &world)
{
    const QString prefix = u"/chat/api/sticker-packs/"_s;
    test::FakeBackend *server = &backend;
    backend.on("POST", u"/chat/api/sticker-packs"_s,
               [world, server](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   const std::string name = body.value("name", std::string());
                   // Trimming is for the test only: a name of blanks is refused, while any other
                   // is stored with its spaces.
                   if (QString::fromStdString(name).trimmed().isEmpty())
                       return r.json(422, {{"error", "Nama paket wajib diisi"}});
                   int mine = 0;
                   for (const Json &pack : world->library["packs"])
                       mine += pack.value("mine", false) ? 1 : 0;
                   // The 50 covers a missing maxPacksPerUser only. The "limits" member itself has
                   // to be an object, since value() throws on a null. Packs that are not the
                   // user's do not count towards the limit.
                   if (mine >= world->library["limits"].value("maxPacksPerUser", 50))
                       return r.json(422, {{"error", "Batas paket tercapai"}});
                   // Both flags are needed: editable lets the later changes through, and mine
                   // makes the pack count towards the user's limit.
                   Json pack{{"id", "pk_u" + std::to_string(++world->counter)},
                             {"name", name},
                             {"publisher", body.value("publisher", std::string())},
                             {"editable", true},
                             {"mine", true},
                             {"shared", false},
                             {"source", body.value("source", std::string("custom"))},
                             {"count", 0},
                             {"stickers", Json::array()}};
                   world->library["packs"].push_back(pack);
                   r.json(200, {{"pack", withAddresses(pack, *server)}});
               });
    // One handler serves PATCH, DELETE and POST below the prefix. The checks run from an unknown
    // pack (404) to one that may not be changed (403), and only then is the method looked at.
    const test::Handler onPack = [world, server, prefix](const test::RecordedRequest &request,
                                                         test::Responder r) {
        const std::string id = demoPathId(request.path, prefix);
        Json *pack = demoFindPack(*world, id);
        if (!pack)
            return r.json(404, {{"error", "Paket tidak ditemukan"}});
        // A pack without the editable member counts as not editable.
        if (pack->value("editable", false) != true)
            return r.json(403, {{"error", "Paket ini tidak dapat diubah"}});
        const bool stickers = request.path.endsWith(u"/stickers"_s);
        if (request.method == "DELETE" && !stickers) {
            // Replacing the array leaves pack dangling, so this branch returns without using it
            // again. The comparison uses id, which is a copy of its own.
            Json kept = Json::array();
            for (const Json &p : world->library["packs"])
                if (p.value("id", std::string()) != id)
                    kept.push_back(p);
            world->library["packs"] = std::move(kept);
            return r.json(200, {{"ok", true}});
        }
        const Json body = request.json();
        // A missing name keeps the present one, a missing publisher becomes empty, and shared
        // changes only when it is sent.
        if (request.method == "PATCH") {
            (*pack)["name"] = body.value("name", pack->value("name", std::string()));
            (*pack)["publisher"] = body.value("publisher", std::string());
            if (body.contains("shared"))
                (*pack)["shared"] = body["shared"];
            return r.json(200, {{"pack", withAddresses(*pack, *server)}});
        }
        if (request.method != "POST" || !stickers)
            return r.json(404, {{"error", "Tidak ditemukan"}});
        const int max = world->library["limits"].value("maxPerPack", 120);
        Json added = Json::array();
        Json rejected = Json::array();
        // Each item ends up in either added or rejected, and a refusal does not stop the rest.
        // With a limit of 120 and 118 stickers held, four valid items give two added and two
        // rejected, still with status 200.
        for (const Json &item : body.value("items", Json::array())) {
            const std::string attachment = item.value("attachmentId", std::string());
            if (attachment.empty()) {
                rejected.push_back({{"error", "Lampiran tidak ditemukan"}});
                continue;
            }
            // The size is read afresh for each item because the push below makes the list grow.
            if (int((*pack)["stickers"].size()) >= max) {
                rejected.push_back(
                    {{"attachmentId", attachment},
                     {"error", "Paket sudah penuh (maks. " + std::to_string(max) + " stiker)"}});
                continue;
            }
            // The address stays relative here; demoStickerAddress recognises the attachments path
            // and completes it for the reply.
            Json sticker{{"id", "st_u" + std::to_string(++world->counter)},
                         {"url", "/chat/api/attachments/" + attachment}};
            if (item.contains("emojis"))
                sticker["emojis"] = item["emojis"];
            (*pack)["stickers"].push_back(sticker);
            added.push_back(sticker);
        }
        (*pack)["count"] = (*pack)["stickers"].size();
        r.json(200, {{"pack", withAddresses(*pack, *server)},
                     {"added", withAddresses(added, *server)},
                     {"rejected", rejected}});
    };
    // Another method for packs needs its name in this list as well as a branch in onPack.
    for (const QByteArray &method : {QByteArray("PATCH"), QByteArray("DELETE"), QByteArray("POST")})
        backend.onPrefix(method, prefix, onPack);
}

} // namespace

QString demoStickerAddress(const test::FakeBackend &backend, const QString &stored)
{
    // Stickers added in this run are the chat's uploads, shown from its attachments.
    return stored.startsWith(kImagePrefix) || stored.startsWith(u"/chat/api/attachments/"_s)
               ? backend.baseUrl() + stored
               : stored;
}

// Reads the data, applies the GIF switch and then registers the routes, so that no handler sees a
// half-filled library. The world outlives this call because the handlers hold it.
void installDemoStickers(test::FakeBackend &backend, const QString &dataDir)
{
    const QDir dir(dataDir);
    auto world = std::make_shared<StickerWorld>();
    const Json data = readJsonFile(dir.filePath(u"chat_stickers.json"_s));
    world->library = data.value("library", Json::object());
    world->gifs = data.value("gifs", Json::array());
    // A back-end without a GIF service, for trying the panel's note about it.
    const bool gifsOff = qEnvironmentVariableIsSet("VELTO_DEMO_GIFS_OFF");
    // This is the flag inside the library listing, which the search answers repeat for themselves;
    // world->gifs is the separate list that the search reads.
    if (gifsOff)
        world->library["gifs"]["configured"] = false;
    // Handlers keep the back-end as a plain pointer, which does not extend its life: it has to
    // exist for as long as they can run.
    test::FakeBackend *server = &backend;
    installDemoStickerPacks(backend, world);
    // Returns early when the sample files are newer than their sources, so most of the cost falls
    // on the first start.
    demoWriteStickerSample(dataDir);

    backend.on("GET", u"/chat/api/sticker-packs"_s,
               [world, server](const test::RecordedRequest &, test::Responder r) {
                   r.json(200, withAddresses(world->library, *server));
               });
    // The favourite mark of one item: set or cleared as asked, toggled when not said.
    backend.on("POST", u"/chat/api/stickers/favorites"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   Json item = body.value("item", Json::object());
                   const std::string key = favouriteKey(item);
                   // A reference, so the changes below reach the library. "favorites" has to be an
                   // array in the data, as inserting into a null throws.
                   Json &favourites = world->library["favorites"];
                   const auto found =
                       std::find_if(favourites.begin(), favourites.end(),
                                    [&key](const Json &f) { return favouriteKey(f) == key; });
                   // Settled before the list changes, since erasing or inserting invalidates
                   // found.
                   const bool was = found != favourites.end();
                   const bool wanted =
                       body.contains("favorite") ? body["favorite"].get<bool>() : !was;
                   // Only a real change touches the list, so asking twice for the same state
                   // neither adds a duplicate nor fails.
                   if (was && !wanted)
                       favourites.erase(found);
                   else if (!was && wanted) {
                       // Saving the key inside the item lets favouriteKey return it directly next
                       // time. New favourites go to the front, so the latest comes first.
                       item["key"] = key;
                       favourites.insert(favourites.begin(), item);
                   }
                   r.json(200, {{"favorite", wanted}, {"key", key}});
               });
    // Deleting a sticker of an editable pack: it leaves the pack, the favourites and the
    // recently sent.
    backend.onPrefix(
        "DELETE", u"/chat/api/stickers/"_s,
        [world](const test::RecordedRequest &request, test::Responder r) {
            // The whole rest of the path is the id, taken without percent-decoding, unlike in
            // demoPathId.
            const std::string id =
                request.path.mid(QStringLiteral("/chat/api/stickers/").size()).toStdString();
            bool found = false;
            for (Json &pack : world->library["packs"]) {
                Json &list = pack["stickers"];
                const auto held = std::find_if(list.begin(), list.end(), [&id](const Json &s) {
                    return s.value("id", std::string()) == id;
                });
                if (held == list.end())
                    continue;
                if (pack.value("editable", false) != true)
                    return r.json(403, {{"error", "Paket ini tidak dapat diubah"}});
                list.erase(held);
                // The count is stored, not derived on reading, so every change to the list has to
                // bring it up to date, as adding stickers does.
                pack["count"] = list.size();
                found = true;
            }
            if (!found)
                return r.json(404, {{"error", "Stiker tidak ditemukan"}});
            // These lists refer to a sticker by stickerId, not id. An entry without one, such as a
            // GIF, reads as empty and stays.
            for (const char *name : {"favorites", "recents"}) {
                Json kept = Json::array();
                for (const Json &entry : world->library[name])
                    if (entry.value("stickerId", std::string()) != id)
                        kept.push_back(entry);
                world->library[name] = std::move(kept);
            }
            r.json(200, {{"ok", true}});
        });
    // The GIF search: three GIFs, or the pack pictures as the provider's stickers, filtered by
    // their titles, two to a page.
    backend.on("GET", u"/chat/api/gifs"_s,
               [world, server, gifsOff](const test::RecordedRequest &request, test::Responder r) {
                   // Still a 200: the configured flag, not an error status, says that the service
                   // is off.
                   if (gifsOff)
                       return r.json(200, {{"items", Json::array()}, {"configured", false}});
                   const QString q = request.query.queryItemValue(u"q"_s).trimmed().toLower();
                   const bool stickers = request.query.queryItemValue(u"type"_s) == u"stickers"_s;
                   Json items = Json::array();
                   if (stickers) {
                       // Pack stickers take the shape of provider items: "gs_" before the id, and
                       // the emojis as the title, so that a search of this type matches emojis.
                       for (const Json &pack : world->library["packs"])
                           for (const Json &s : pack.value("stickers", Json::array()))
                               items.push_back({{"giphyId", "gs_" + s.value("id", std::string())},
                                                {"title", s.value("emojis", std::string())},
                                                {"url", s.value("url", std::string())}});
                   } else {
                       items = world->gifs;
                   }
                   Json found = Json::array();
                   // An empty query lets every item through, which makes the unfiltered list the
                   // starting page.
                   for (const Json &item : items)
                       if (q.isEmpty() ||
                           QString::fromStdString(item.value("title", std::string())).contains(q))
                           found.push_back(item);
                   constexpr int kPage = 2;
                   // A missing or unreadable offset reads as 0, and a negative one is raised to 0,
                   // as it is used as an index below.
                   const int offset =
                       std::max(0, request.query.queryItemValue(u"offset"_s).toInt());
                   Json page = Json::array();
                   // With five matches, offset 2 gives the items at 2 and 3 and next 4; offset 4
                   // gives the last item and a null next. An offset past the end gives an empty
                   // page.
                   for (int i = offset; i < std::min<int>(offset + kPage, int(found.size())); ++i)
                       page.push_back(found[static_cast<size_t>(i)]);
                   const bool more = offset + kPage < int(found.size());
                   r.json(200, {{"items", withAddresses(std::move(page), *server)},
                                {"next", more ? Json(offset + kPage) : Json()},
                                {"configured", true}});
               });
    backend.onPrefix(
        "GET", kImagePrefix, [dir](const test::RecordedRequest &request, test::Responder r) {
            // Only the demo's own picture files: no path leaves the data folder.
            static const QRegularExpression name(u"^(sticker|gif)_[a-z_]+\\.(png|gif)$"_s);
            // The pattern has to match the whole remainder. It allows no slash and no dot but the
            // one before the extension, so "sticker_kopi.png" passes, while "../x.png" and
            // "sticker_kopi2.png" get a 404.
            const QString file = request.path.mid(kImagePrefix.size());
            QFile in(dir.filePath(file));
            // The name is tested first, so a refused one is never opened.
            if (!name.match(file).hasMatch() || !in.open(QIODevice::ReadOnly))
                return r.json(404, {{"error", "Stiker tidak ditemukan"}});
            // The pattern lets only two extensions through, so whatever is not a GIF is a PNG. A
            // further format needs both the pattern and this choice changed.
            r.bytes(200, in.readAll(), file.endsWith(u".gif"_s) ? "image/gif" : "image/png");
        });
}

} // namespace velto::demo
