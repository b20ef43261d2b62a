/*
 * Holds the user's sticker library as one shared read-only JSON object and makes the server calls
 * that read and change it. library() hands out the held copy or joins the request already running;
 * when the server can't be reached, the request falls back to the copy kept in the preferences.
 * Changes wait for the server first, then edit a copy of the held library and pass it to set(),
 * which swaps the object, signals the change and stores it. Adding stickers runs in two phases:
 * files are uploaded by parallel workers, then the resulting attachments are posted to the pack in
 * batches.
 */
#include "features/chat/expression/sticker_api.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/json_parse.h"
#include "core/prefs.h"
#include "core/qml_singleton.h"
#include "core/session_scope.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"
#include "features/chat/expression/sticker_items.h"

#include <QSet>
#include <QUrlQuery>

#include <QCoroSignal>

#include <exception>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {

namespace {

// Written by persist() after each set(), read back by cached() and removed by forget().
const QString kStickerLibraryStoreKey = u"chat_sticker_library_v1"_s;
const QString kStickerLastTabKey = u"chat_sticker_last_tab"_s;
// The user a stored library belongs to, kept beside it in the stored record only.
constexpr const char *kStickerOwnerMember = "_owner";

// Not owned here. While set, instance() returns it and doesn't create its own object; setting null
// brings the shared one back.
StickerApi *g_stickerApiOverride = nullptr;

// A missing or null member gives an empty string, a string comes without quotes, and anything else
// comes as its JSON text. So an id sent as the number 42 compares equal to the id "42".
QString stickerApiText(const Json &object, const char *name)
{
    if (!object.is_object() || !object.contains(name) || object[name].is_null())
        return {};
    const Json &v = object[name];
    return v.is_string() ? QString::fromStdString(v.get<std::string>())
                         : QString::fromStdString(v.dump());
}

// The reply's "pack" when it is an object, else null.
Json replyPack(const Json &reply)
{
    if (reply.is_object() && reply.contains("pack") && reply["pack"].is_object())
        return reply["pack"];
    return {};
}

// A missing list, or one that isn't an array, gives an empty array, and elements that aren't
// objects are dropped, so callers loop without checks. The result is a copy: edits must be written
// back into the record.
Json mapsOf(const Json &record, const char *list)
{
    Json out = Json::array();
    if (record.is_object() && record.contains(list) && record[list].is_array())
        for (const Json &element : record[list])
            if (element.is_object())
                out.push_back(element);
    return out;
}

} // namespace

// One library request, shared by every caller while it runs.
struct StickerApi::Fetch : QObject
{
    Q_OBJECT

public:
    // Set before settled() is emitted. A caller that arrives after the signal sees this and
    // doesn't wait for something that has already happened.
    bool done = false;
    Library library;
    // Kept here and not thrown inside the request, so each waiting caller can rethrow the same
    // failure.
    std::exception_ptr error;

Q_SIGNALS:
    void settled();
};

StickerApi::StickerApi(core::VovOda &client, ChatApi &chat, std::function<QString()> owner,
                       QObject *parent)
    : QObject(parent), m_client(&client), m_chat(&chat), m_owner(std::move(owner))
{
    // The library and its stored copy belong to the signed-in user: forgotten when the session
    // ends, so the next user on this computer never sees them.
    core::SessionScope::instance().add(u"chat.stickerLibrary"_s,
                                       [self = QPointer<StickerApi>(this)] {
                                           if (self)
                                               self->forget();
                                       });
}

StickerApi::~StickerApi() = default;

StickerApi &StickerApi::instance()
{
    if (g_stickerApiOverride)
        return *g_stickerApiOverride;
    // Created on first use and never deleted, so no destructor runs for it while the program shuts
    // down.
    static auto *api = new StickerApi(core::VovOda::instance(), ChatApi::instance());
    return *api;
}

StickerApi *StickerApi::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<StickerApi>();
}

void StickerApi::setInstance(StickerApi *api)
{
    g_stickerApiOverride = api;
}

QString StickerApi::owner() const
{
    // The function given to the constructor wins over the signed-in user. With neither, the owner
    // is an empty string.
    if (m_owner)
        return m_owner();
    const auto &me = core::AuthController::instance().me();
    return me ? me->user.sub : QString();
}

QString StickerApi::packPath(const QString &id) const
{
    return u"/chat/api/sticker-packs/"_s + core::pathSegment(id);
}

void StickerApi::forget()
{
    // Memory is cleared before the preferences, so a failing store still leaves no library held.
    // With the running request let go, the next library() starts its own and doesn't join one
    // begun for the previous session.
    m_library.reset();
    m_inflight.reset();
    try {
        core::Prefs::instance().remove(kStickerLibraryStoreKey);
        core::Prefs::instance().remove(kStickerLastTabKey);
        // The sticker import's memory (kept folder, digests imported, the pack last filled)
        // belongs to the user who imported.
        core::Prefs::instance().removeByPrefix(u"wa_sticker_"_s);
    } catch (const core::PrefsError &e) {
        qCWarning(lcChat) << "sticker library not forgotten:" << e.what();
    }
    ++m_changes;
    Q_EMIT changesChanged();
}

StickerApi::Library StickerApi::cached()
{
    // Whatever is in memory wins over the stored copy, since set() writes the store from it.
    if (m_library)
        return m_library;
    try {
        const auto text = core::Prefs::instance().text(kStickerLibraryStoreKey);
        if (!text)
            return nullptr;
        Json stored = core::parseJsonText(*text);
        // A library stored for another user is never shown.
        if (!stored.is_object() || stickerApiText(stored, kStickerOwnerMember) != owner())
            return nullptr;
        // The owner belongs to the stored record only; persist() adds it again on the next write.
        // The "_cached" mark set next tells this copy from one the server sent, and set() removes
        // it.
        stored.erase(kStickerOwnerMember);
        stored["_cached"] = true;
        m_library = std::make_shared<const Json>(std::move(stored));
        return m_library;
    } catch (const std::exception &) {
        // An unreadable store only means nothing is shown before the server answers.
        return nullptr;
    }
}

QCoro::Task<StickerApi::Library> StickerApi::library(bool refresh)
{
    // Results are copied into locals first: the task's promise moves from any non-const lvalue
    // it is handed, which would empty the member.
    if (!refresh && m_library && !stickers::fromCache(*m_library)) {
        Library held = m_library;
        co_return held;
    }
    // A refresh also joins a request that is already running, so at most one is current at a time.
    std::shared_ptr<Fetch> running = m_inflight;
    if (!running) {
        running = std::make_shared<Fetch>();
        // Must be assigned before the request starts: a request that fails without suspending
        // finishes inside the next call, and its clean-up has to find itself here to clear the
        // member.
        m_inflight = running;
        core::detach(runFetch(running), lcChat(), "sticker library");
    }
    // The request may already be over at this point, for example when there is no client. Its
    // signal has then been emitted, and waiting for it would never end.
    if (!running->done)
        co_await qCoro(running.get(), &Fetch::settled);
    if (running->error)
        std::rethrow_exception(running->error);
    Library shared = running->library;
    co_return shared;
}

QCoro::Task<> StickerApi::runFetch(std::shared_ptr<Fetch> running)
{
    try {
        running->library = co_await fetch();
    } catch (...) {
        running->error = std::current_exception();
    }
    running->done = true;
    // forget() may have dropped this request and a newer one may have taken its place, which must
    // stay. Clearing comes before the signal, so a woken caller that asks for a refresh starts a
    // new request and doesn't join this finished one.
    if (m_inflight == running)
        m_inflight.reset();
    Q_EMIT running->settled();
}

QCoro::Task<StickerApi::Library> StickerApi::fetch()
{
    QPointer<core::VovOda> client = m_client;
    if (!client)
        throw core::ApiException(0, u"Tidak ada koneksi"_s);
    try {
        const QString path = u"/chat/api/sticker-packs"_s;
        const QUrlQuery none;
        Json record = co_await client->get(path, none);
        set(std::move(record));
        Library fresh = m_library;
        co_return fresh;
    } catch (const core::ApiException &e) {
        // A status other than 0 is passed on to the callers and not covered up with an old
        // library. Status 0, used above for a missing connection, goes on to the fallback.
        if (e.status() != 0)
            throw;
        // This may be the library in memory as well as the stored one: a refresh without a
        // connection returns what is already held.
        if (Library stored = cached())
            co_return stored;
        throw;
    }
}

void StickerApi::set(Json record)
{
    // Later code can rely on the held library being an object; a reply of another kind counts as
    // an empty library.
    if (!record.is_object())
        record = Json::object();
    record.erase("_cached");
    // A new object replaces the old one and nothing is edited in place, so callers still holding
    // an earlier Library keep reading unchanged data.
    m_library = std::make_shared<const Json>(record);
    ++m_changes;
    Q_EMIT changesChanged();
    // Comes last, and a preferences failure is only logged there: the new library and its signal
    // stand even when it can't be stored.
    persist(record);
}

void StickerApi::persist(const Json &record)
{
    // The owner is added to a copy, which keeps it out of the record the caller passed.
    Json stored = record;
    stored[kStickerOwnerMember] = owner().toStdString();
    try {
        core::Prefs::instance().setText(kStickerLibraryStoreKey,
                                        QString::fromStdString(stored.dump()));
    } catch (const core::PrefsError &e) {
        qCWarning(lcChat) << "sticker library not stored:" << e.what();
    }
}

void StickerApi::mergePack(const Json &pack)
{
    // With nothing held there is nothing to merge into; a library made of this one pack would pass
    // for the complete one.
    if (!m_library)
        return;
    Json record = *m_library;
    Json packs = mapsOf(record, "packs");
    const QString id = stickerApiText(pack, "id");
    bool replaced = false;
    for (Json &existing : packs)
        if (stickerApiText(existing, "id") == id) {
            // A known pack is replaced at its place, so the order of packs stays; an unknown one
            // goes to the end. Merging B into [A, B, C] gives [A, new B, C], merging D gives [A,
            // B, C, D].
            existing = pack;
            replaced = true;
            break;
        }
    if (!replaced)
        packs.push_back(pack);
    record["packs"] = std::move(packs);
    set(std::move(record));
}

QCoro::Task<Json> StickerApi::createPack(QString name, QString publisher, bool shared,
                                         QString source)
{
    Json body{{"name", name.toStdString()}};
    // An empty publisher and an unshared pack are left out of the request, not sent as "" or
    // false.
    if (!publisher.isEmpty())
        body["publisher"] = publisher.toStdString();
    if (shared)
        body["shared"] = true;
    body["source"] = source.toStdString();
    // The object may be destroyed while the reply is awaited. The pack is still returned then, and
    // only the merge is skipped.
    QPointer<StickerApi> self(this);
    const QString path = u"/chat/api/sticker-packs"_s;
    const Json reply = co_await m_client->post(path, body);
    Json pack = replyPack(reply);
    if (pack.is_null())
        pack = Json::object();
    if (self)
        mergePack(pack);
    co_return pack;
}

QCoro::Task<Json> StickerApi::updatePack(QString id, QString name, QString publisher,
                                         std::optional<bool> shared)
{
    // Unlike in createPack(), the publisher is sent even when empty, so an edit can clear it.
    // Sharing is sent only when the caller gives a value.
    Json body{{"name", name.toStdString()}, {"publisher", publisher.toStdString()}};
    if (shared)
        body["shared"] = *shared;
    QPointer<StickerApi> self(this);
    const QString path = packPath(id);
    const Json reply = co_await m_client->patch(path, body);
    Json pack = replyPack(reply);
    if (pack.is_null())
        pack = Json::object();
    if (self)
        mergePack(pack);
    co_return pack;
}

QCoro::Task<> StickerApi::deletePack(QString id)
{
    QPointer<StickerApi> self(this);
    const QString path = packPath(id);
    const QUrlQuery none;
    // A failed delete throws here, so the held library loses the pack only after the server has
    // accepted.
    co_await m_client->del(path, none);
    if (!self || !m_library)
        co_return;
    Json record = *m_library;
    Json kept = Json::array();
    for (const Json &pack : mapsOf(record, "packs"))
        if (stickerApiText(pack, "id") != id)
            kept.push_back(pack);
    record["packs"] = std::move(kept);
    set(std::move(record));
}

QCoro::Task<> StickerApi::deleteSticker(QString stickerId)
{
    QPointer<StickerApi> self(this);
    const QString path = u"/chat/api/stickers/"_s + core::pathSegment(stickerId);
    const QUrlQuery none;
    co_await m_client->del(path, none);
    if (!self || !m_library)
        co_return;
    Json record = *m_library;
    // The text of a missing or null member is empty, so the extra checks keep an entry without an
    // id from matching an empty stickerId.
    const auto sameId = [&stickerId](const Json &entry, const char *name) {
        return entry.is_object() && stickerApiText(entry, name) == stickerId &&
               entry.contains(name) && !entry[name].is_null();
    };
    Json packs = mapsOf(record, "packs");
    for (Json &pack : packs) {
        const Json list = mapsOf(pack, "stickers");
        Json kept = Json::array();
        for (const Json &s : list)
            if (!sameId(s, "id"))
                kept.push_back(s);
        // Only a pack that lost a sticker is rewritten, with its count taken from what remains: 5
        // stickers with one match become 4. Other packs keep the count they came with.
        if (kept.size() != list.size()) {
            pack["count"] = kept.size();
            pack["stickers"] = std::move(kept);
        }
    }
    record["packs"] = std::move(packs);
    // Entries here name the sticker under "stickerId", not "id" as inside a pack. A list the
    // record lacked becomes an empty array.
    for (const char *list : {"favorites", "recents"}) {
        Json kept = Json::array();
        for (const Json &entry : mapsOf(record, list))
            if (!sameId(entry, "stickerId"))
                kept.push_back(entry);
        record[list] = std::move(kept);
    }
    set(std::move(record));
}

QCoro::Task<bool> StickerApi::toggleFavorite(Json item, std::optional<bool> favorite)
{
    Json body{{"item", stickers::toJson(item)}};
    // Without a wanted state the member is left out, and the reply says which state the item ended
    // up in.
    if (favorite)
        body["favorite"] = *favorite;
    QPointer<StickerApi> self(this);
    const QString path = u"/chat/api/stickers/favorites"_s;
    const Json reply = co_await m_client->post(path, body);
    // Only a JSON true counts as a favorite; a missing member or another type reads as false.
    const bool now = reply.is_object() && reply.value("favorite", Json()) == Json(true);
    if (!self || !m_library)
        co_return now;
    Json record = *m_library;
    // The item is taken out first in either case, so adding it again makes no duplicate but moves
    // it to the front: [A, B] with B made a favorite becomes [B, A].
    Json kept = Json::array();
    for (const Json &f : mapsOf(record, "favorites"))
        if (!stickers::sameAs(f, item))
            kept.push_back(f);
    if (now) {
        Json entry = stickers::toJson(item);
        if (reply.contains("key") && !reply["key"].is_null())
            entry["key"] = reply["key"];
        kept.insert(kept.begin(), std::move(entry));
    }
    record["favorites"] = std::move(kept);
    set(std::move(record));
    co_return now;
}

QCoro::Task<GifPage> StickerApi::gifs(QString query, int offset, QString type)
{
    QUrlQuery params;
    params.addQueryItem(u"q"_s, query);
    params.addQueryItem(u"type"_s, type);
    // The first page is asked for without an offset.
    if (offset > 0)
        params.addQueryItem(u"offset"_s, QString::number(offset));
    const QString path = u"/chat/api/gifs"_s;
    const Json reply = co_await m_client->get(path, params);
    GifPage page;
    const bool sticker = type == u"stickers"_s;
    for (const Json &result : mapsOf(reply, "items"))
        page.items.push_back(stickers::fromGif(result, sticker));
    const Json next = reply.is_object() ? reply.value("next", Json()) : Json();
    // An offset the program cannot count to is no further page: converting it would be undefined.
    if (next.is_number() && next.get<double>() > -1.0 &&
        next.get<double>() < static_cast<double>(std::numeric_limits<int>::max()))
        page.next = static_cast<int>(next.get<double>());
    // Counts as configured unless the reply says false outright, so a reply without the member
    // doesn't read as switched off.
    page.configured = !(reply.is_object() && reply.value("configured", Json()) == Json(false));
    co_return page;
}

QCoro::Task<StickerAddResult>
StickerApi::addStickers(QString packId, std::vector<StickerFile> files, Progress onProgress)
{
    struct Shared
    {
        // One slot for each file, holding the attachment id and the emojis. A slot left empty
        // means that file's upload failed.
        std::vector<std::optional<std::pair<QString, QString>>> slots;
        QStringList failed;
        size_t next = 0;
        int done = 0;
    };
    auto shared = std::make_shared<Shared>();
    shared->slots.resize(files.size());
    const int total = static_cast<int>(files.size());
    ChatApi *chat = m_chat;
    // Each uploader takes the next file in list order and keeps its answer at the file's place,
    // so the batches keep the files' order whatever order the uploads finish in.
    auto uploader = [shared, chat, files, total, onProgress]() -> QCoro::Task<> {
        while (shared->next < files.size()) {
            // The index is taken and advanced before the first co_await, so another uploader
            // resumed during this upload gets the next file, not the same one.
            const size_t index = shared->next++;
            const StickerFile &file = files[index];
            try {
                const QString path = file.filePath;
                const std::optional<QString> name = file.filename;
                const std::function<void(double)> noProgress;
                const Json attachment = co_await chat->upload(path, name, noProgress);
                const QString id = stickerApiText(attachment, "id");
                // Thrown inside the try on purpose: an upload without an id becomes a failure of
                // this one file, and the uploader goes on with the next.
                if (id.isEmpty())
                    throw core::ApiException(500, u"Unggahan tidak mengembalikan ID"_s);
                shared->slots[index] = std::make_pair(id, file.emojis);
            } catch (const std::exception &e) {
                shared->failed << file.filename + u": "_s + errorText(e);
            }
            // Failed files count as done too, so the progress still reaches the total.
            ++shared->done;
            if (onProgress)
                onProgress(shared->done, total);
        }
    };
    std::vector<QCoro::Task<>> workers;
    // Never more workers than files, and none for an empty list. The uploader lambda has to stay
    // alive until the workers are awaited, because their coroutines read its captures.
    for (int i = 0; i < std::min(total, kUploaders); ++i)
        workers.push_back(uploader());
    // The tasks began running when they were created, so awaiting them in turn doesn't make the
    // uploads sequential; it only holds the posting back until the last one is over.
    for (QCoro::Task<> &worker : workers)
        co_await worker;

    StickerAddResult result;
    result.accepted.assign(files.size(), false);
    Json items = Json::array();
    // The file behind each item, to say which files the server took.
    std::vector<size_t> itemFile;
    for (size_t i = 0; i < shared->slots.size(); ++i) {
        const auto &slot = shared->slots[i];
        if (!slot)
            continue;
        Json item{{"attachmentId", slot->first.toStdString()}};
        if (!slot->second.isEmpty())
            item["emojis"] = slot->second.toStdString();
        items.push_back(std::move(item));
        // Failed uploads make item and file positions differ: if file 1 of files 0, 1, 2 fails,
        // the items stand for files 0 and 2, and item 1 leads back to file 2.
        itemFile.push_back(i);
    }
    QPointer<StickerApi> self(this);
    const QString path = packPath(packId) + u"/stickers"_s;
    // Batches are posted one after another, which keeps the items in file order across them.
    for (size_t start = 0; start < items.size(); start += kBatch) {
        Json batch = Json::array();
        for (size_t i = start; i < std::min(items.size(), start + kBatch); ++i)
            batch.push_back(items[i]);
        try {
            const Json body{{"items", std::move(batch)}};
            const Json reply = co_await m_client->post(path, body);
            // A later batch's pack replaces an earlier one, so the result ends with the last pack
            // the server sent.
            if (Json pack = replyPack(reply); !pack.is_null())
                result.pack = std::move(pack);
            const int added =
                reply.is_object() && reply.contains("added") && reply["added"].is_array()
                    ? static_cast<int>(reply["added"].size())
                    : 0;
            result.added += added;
            QSet<QString> refused;
            for (const Json &rejected : mapsOf(reply, "rejected")) {
                const QString error = stickerApiText(rejected, "error");
                result.failed << (error.isEmpty() ? u"Ditolak"_s : error);
                if (const QString id = stickerApiText(rejected, "attachmentId"); !id.isEmpty())
                    refused.insert(id);
            }
            // The code uses only the number of added stickers, so it marks the batch's items in
            // order, passing over refused ones, until that number is used up. With A, B, C sent, 2
            // added and B refused, A and C are marked.
            int left = added;
            for (size_t i = start; i < std::min(items.size(), start + kBatch) && left > 0; ++i) {
                const Json &item = items[i];
                if (refused.contains(
                        QString::fromStdString(item["attachmentId"].get<std::string>())))
                    continue;
                result.accepted[itemFile[i]] = true;
                --left;
            }
        } catch (const core::ApiException &e) {
            // A batch that fails is noted and the next is still posted, so stickers already added
            // stay counted.
            result.failed << e.message();
        }
    }
    // Upload failures go before the server's refusals, so a first failure shown to the user is an
    // upload failure when there was one.
    result.failed = shared->failed + result.failed;
    if (!self)
        co_return result;
    // A returned pack updates the library without another request. The full reload is only for
    // stickers that were added without a pack in the reply, and it runs detached so the caller
    // gets the result at once.
    if (!result.pack.is_null())
        mergePack(result.pack);
    else if (result.added > 0)
        core::detach(
            [](QPointer<StickerApi> api) -> QCoro::Task<> {
                try {
                    if (api)
                        co_await api->library(true);
                } catch (const std::exception &) {
                    // A background refresh that fails leaves the library as it was.
                }
            }(self),
            lcChat(), "sticker library refresh");
    co_return result;
}

} // namespace velto::chat

#include "sticker_api.moc"
