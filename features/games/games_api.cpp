/*
 * Turns games requests into calls on the shared API client and their JSON answers into model
 * values. Lists go through listOf(), while a single room or module that is not an object raises an
 * ApiException. Path parts are guarded first: module ids by requireModuleId(), room codes by
 * roomPath(). Request failures pass on to the caller, except in check(), which maps them to a
 * GameAvailability, and in the two install reports, which log and drop them.
 */
#include "features/games/games_api.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/json_text.h"
#include "features/games/games_log.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {

namespace {

// Not owned: whoever sets it keeps the object alive until it is replaced or reset to null.
GamesApi *g_gamesApi = nullptr;

// Ids go into paths unencoded, so nothing but a valid id may get there.
void requireModuleId(const QString &id)
{
    if (!isValidModuleId(id))
        throw core::ApiException(0, u"ID modul tidak valid."_s);
}

// Builds one T per object in the array under key, in answer order. A member that is not an array
// gives an empty list, and elements that are not objects are skipped, so an object, a number and
// an object give two items.
template <typename T>
std::vector<T> listOf(const core::Json &answer, const char *key)
{
    std::vector<T> items;
    const core::Json &list = core::memberOf(answer, key);
    if (!list.is_array())
        return items;
    for (const auto &item : list) {
        if (item.is_object())
            items.emplace_back(item);
    }
    return items;
}

// Accepts a code as typed: " ab12 " gives "/games/rooms/AB12".
QString roomPath(const QString &code)
{
    return u"/games/rooms/"_s + core::pathSegment(code.trimmed().toUpper());
}

} // namespace

GamesApi::GamesApi(core::VovOda &api) : m_api(api) {}

GamesApi &GamesApi::instance()
{
    if (g_gamesApi)
        return *g_gamesApi;
    // Built on the first call that finds no replacement, then kept; it stays bound to the client
    // that VovOda::instance() returned at that moment.
    static GamesApi api(core::VovOda::instance());
    return api;
}

void GamesApi::setInstance(GamesApi *api)
{
    g_gamesApi = api;
}

QCoro::Task<GameCatalog> GamesApi::catalog(QString appVersion)
{
    QUrlQuery query;
    query.addQueryItem(u"app"_s, appVersion);
    const core::Json answer = co_await m_api.get(u"/games/modules"_s, query);
    // An empty array still counts as listed: {"modules": []} gives no modules but listed = true,
    // and GamesStore::markUnlisted() then marks the installed games as withdrawn.
    const bool listed = core::memberOf(answer, "modules").is_array();
    co_return GameCatalog{listOf<GameModule>(answer, "modules"), listed};
}

QCoro::Task<GameRooms> GamesApi::rooms()
{
    const core::Json answer = co_await m_api.get(u"/games/rooms"_s);
    co_return GameRooms{listOf<GameRoomInfo>(answer, "mine"), listOf<GameRoomInfo>(answer, "open")};
}

// Shared by room() and preview(), whose requests differ only in the "preview=1" query item.
QCoro::Task<GameRoomInfo> GamesApi::fetchRoom(QString code, bool preview)
{
    QUrlQuery query;
    if (preview)
        query.addQueryItem(u"preview"_s, u"1"_s);
    const QString path = roomPath(code);
    const core::Json answer = co_await m_api.get(path, query);
    const core::Json &room = core::memberOf(answer, "room");
    if (!room.is_object())
        throw core::ApiException(0, QString::fromUtf16(core::ApiText::kInvalidResponse));
    co_return GameRoomInfo(room);
}

QCoro::Task<GameRoomInfo> GamesApi::room(QString code)
{
    co_return co_await fetchRoom(std::move(code), false);
}

QCoro::Task<GameRoomInfo> GamesApi::preview(QString code)
{
    co_return co_await fetchRoom(std::move(code), true);
}

QCoro::Task<GameCheck> GamesApi::check(QString id, QString appVersion)
{
    // Stands outside the try: its exception has status 0 and would otherwise come back as offline.
    requireModuleId(id);
    QUrlQuery query;
    query.addQueryItem(u"app"_s, appVersion);
    const QString path = u"/games/modules/"_s + id;
    core::Json answer;
    try {
        answer = co_await m_api.get(path, query);
    } catch (const core::ApiException &error) {
        // Tested before 404, because the code "takedown" counts under whatever status it comes
        // with: a 404 carrying it gives takedown, not missing.
        if (error.status() == 410 || error.code() == u"takedown"_s)
            co_return GameCheck{GameAvailability::takedown, std::nullopt};
        if (error.status() == 404)
            co_return GameCheck{GameAvailability::missing, std::nullopt};
        // Any other failure lands here, so a status 500 reads as offline just as status 0 does.
        co_return GameCheck{GameAvailability::offline, std::nullopt};
    }
    const core::Json &module = core::memberOf(answer, "module");
    // An answer did arrive, so a malformed one is raised as an error and not reported as offline.
    if (!module.is_object())
        throw core::ApiException(0, QString::fromUtf16(core::ApiText::kInvalidResponse));
    co_return GameCheck{GameAvailability::available, GameModule(module)};
}

QCoro::Task<> GamesApi::download(GameModule module, QString savePath,
                                 std::function<void(double)> onProgress)
{
    requireModuleId(module.id());
    const QString path = module.bundlePath();
    co_await m_api.download(path, savePath, std::move(onProgress));
}

QCoro::Task<> GamesApi::reportInstalled(QString id, QString version)
{
    try {
        // Inside the try, so a bad id is logged like a failed request and never reaches the
        // caller.
        requireModuleId(id);
        core::Json body = core::Json::object();
        body["version"] = core::utf8(version);
        const QString path = u"/games/modules/"_s + id + u"/installed"_s;
        co_await m_api.post(path, std::move(body));
    } catch (const std::exception &error) {
        qCDebug(lcGames) << "install report dropped:" << error.what();
    }
}

QCoro::Task<> GamesApi::reportUninstalled(QString id)
{
    try {
        requireModuleId(id);
        const QString path = u"/games/modules/"_s + id + u"/installed"_s;
        // Deletes on the same path that reportInstalled() posts to.
        co_await m_api.del(path);
    } catch (const std::exception &error) {
        qCDebug(lcGames) << "uninstall report dropped:" << error.what();
    }
}

QCoro::Task<QUrl> GamesApi::wsUrl()
{
    core::Json empty = core::Json::object();
    const core::Json answer = co_await m_api.post(u"/games/ws-ticket"_s, std::move(empty));
    // An answer without a "url" text gives an empty QUrl and no exception, so callers check the
    // result before connecting.
    co_return QUrl(core::memberText(answer, "url", QString()));
}

QCoro::Task<core::Json> GamesApi::invite(QString code, std::optional<QString> conversationId,
                                         QStringList subs)
{
    core::Json body = core::Json::object();
    // Absent values leave their key out of the body; with neither a conversation nor subs the
    // request carries an empty object.
    if (conversationId)
        body["conversationId"] = core::utf8(*conversationId);
    if (!subs.isEmpty()) {
        core::Json list = core::Json::array();
        for (const QString &sub : subs)
            list.push_back(core::utf8(sub));
        body["subs"] = std::move(list);
    }
    const QString path = roomPath(code) + u"/invite"_s;
    co_return co_await m_api.post(path, std::move(body));
}

QCoro::Task<core::Json> GamesApi::voiceToken(QString code)
{
    const QString path = roomPath(code) + u"/voice"_s;
    core::Json empty = core::Json::object();
    co_return co_await m_api.post(path, std::move(empty));
}

QCoro::Task<core::Json> GamesApi::challenge()
{
    co_return co_await m_api.get(u"/games/challenge"_s);
}

QCoro::Task<core::Json> GamesApi::league(QString period)
{
    QUrlQuery query;
    query.addQueryItem(u"period"_s, period);
    co_return co_await m_api.get(u"/games/league"_s, query);
}

} // namespace velto::games
