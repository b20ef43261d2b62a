/*
 * Answers the calls a game's page makes to the program. A call enters through call(), is unpacked
 * by handle(), goes by its op name through dispatch() to one operation, and leaves as the answered
 * signal with the caller's id; failures thrown on the way become error answers in handle(). The
 * host state supplies the session, voice and window that the operations work on, while session
 * events travel the other way through onSessionEvent(). Operations that wait can outlive the
 * bridge, so they hold a QPointer to it and check that before touching members again.
 */
#include "features/games/game_bridge.h"

#include "core/api/api_exception.h"
#include "core/api/bounded_read.h"
#include "core/api/redirect_guard.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/prefs.h"
#include "features/games/game_host_state.h"
#include "features/games/game_session.h"
#include "features/games/game_voice.h"
#include "features/games/games_api.h"
#include "features/games/games_log.h"
#include "features/games/games_store.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

using core::Json;

constexpr char16_t kNoConnection[] = u"Koneksi permainan gagal. Coba lagi.";
// The limit is on the raw bytes, 300 KiB; base64 turns that many into 409600 characters of data
// URL.
constexpr qsizetype kMaxPicture = 307200;

// A failure reaches the page as an ordinary answer with "error" and "code" members, so it is told
// apart by its content.
Json errorAnswer(const QString &message, const QString &code)
{
    return Json{{"error", message.toStdString()}, {"code", code.toStdString()}};
}

// A call's failure, answered to the page in place of a result.
struct BridgeFailure
{
    QString message;
    QString code;
};

// Slashes are encoded too ("a/b" becomes "a%2Fb"), so a path has to be split before its parts are
// passed here.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// A JSON value as a query value: texts as they are, anything else in its JSON form.
QString queryText(const Json &value)
{
    // Without this split a text would arrive in quotes. The number 5 gives "5", and a null gives
    // "null".
    return value.is_string() ? QString::fromStdString(value.get<std::string>())
                             : QString::fromStdString(value.dump());
}

// The members of an object as query parameters, nulls left out when skipNull.
QUrlQuery queryOf(const Json &object, bool skipNull)
{
    QUrlQuery query;
    for (const auto &[name, value] : object.items()) {
        // For {"limit": 10, "after": null} the result is "limit=10" with skipNull and
        // "limit=10&after=null" without it.
        if (!skipNull || !value.is_null())
            query.addQueryItem(QString::fromStdString(name), queryText(value));
    }
    return query;
}

double clampedVolume(const Json &value, double fallback)
{
    // A value of the wrong type takes the fallback, but a number out of range is pulled to the
    // nearest end: 1.7 becomes 1.0.
    if (!value.is_number())
        return fallback;
    return std::clamp(value.get<double>(), 0.0, 1.0);
}

// The picture at url as a data URL; none when it is empty, too large, not an image or failed.
QCoro::Task<std::optional<QString>> fetchPicture(QUrl url)
{
    auto &api = core::VovOda::instance();
    QNetworkRequest request(url);
    request.setTransferTimeout(10000);
    core::api::askBeforeRedirect(request);
    // The user's credentials go only to the program's own addresses; a picture hosted elsewhere is
    // requested without them.
    if (api.isOwnAddress(url)) {
        const auto headers = api.authHeaders();
        for (auto it = headers.cbegin(); it != headers.cend(); ++it)
            request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    }
    const core::api::OwnedReply reply = core::api::ownReply(api.network().get(request));
    core::api::guardRedirects(*reply, [&api](const QUrl &to) { return api.isOwnAddress(to); });
    core::api::BoundedRead read(*reply, kMaxPicture);
    co_await qCoro(reply.get()).waitForFinished();
    read.take();
    // Without an HTTP response the attribute is empty and reads as 0, which the range check below
    // rejects.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (read.tooLarge() || reply->error() != QNetworkReply::NoError || status < 200 ||
        status >= 300)
        co_return std::nullopt;
    const QByteArray body = read.takeBody();
    if (body.isEmpty() || body.size() > kMaxPicture)
        co_return std::nullopt;
    QString type = QString::fromLatin1(reply->rawHeader("content-type"));
    // A missing header counts as JPEG. Parameters are cut off, so "image/png; q=1" becomes
    // "image/png" before it goes into the data URL.
    type = type.isEmpty() ? u"image/jpeg"_s : type.section(u';', 0, 0).trimmed();
    if (!type.startsWith(u"image/"))
        co_return std::nullopt;
    co_return u"data:"_s + type + u";base64,"_s + QString::fromLatin1(body.toBase64());
}

} // namespace

// The host is held by reference and must outlive the bridge.
GameBridge::GameBridge(GameHostState &host) : m_host(host) {}

void GameBridge::call(int id, const QString &message)
{
    // Only the game's own page may call; anything the view shows besides it is ignored.
    if (!m_host.pageOnOrigin()) {
        qCWarning(lcGames) << "game call from a page outside the game's origin dropped";
        return;
    }
    Json argument;
    // A message that is too long or not JSON leaves a null argument. handle() then finds no op and
    // immediateOp() throws, so the page still gets a "bad_request" answer for its id instead of
    // waiting forever.
    if (message.size() <= kMaxCallBytes) {
        argument = core::parseJsonText(message);
        if (argument.is_discarded())
            argument = nullptr;
    }
    QPointer<GameBridge> self(this);
    // The lambda captures nothing and takes its state as parameters, because a coroutine keeps its
    // parameters in its own frame, while captures would be gone with the lambda object once call()
    // returns.
    auto run = [](QPointer<GameBridge> self, int id, Json argument) -> QCoro::Task<> {
        Json answer = co_await self->handle(std::move(argument));
        if (self)
            Q_EMIT self->answered(id, QString::fromStdString(answer.dump()));
    };
    core::detach(run(self, id, std::move(argument)), lcGames(), "game call");
}

// Expected failures are thrown from any depth of an operation and turned into answers here. The
// handler for std::exception comes last so that the specific ones keep their own message and code;
// what reaches it is logged and shown as a connection failure.
QCoro::Task<Json> GameBridge::handle(Json argument)
{
    QString op;
    Json args = Json::object();
    if (argument.is_object()) {
        op = core::memberText(argument, "op", QString());
        const Json &given = core::memberOf(argument, "args");
        // Arguments that are not an object are replaced by an empty one, so the operations can
        // look up members without checking the type first.
        if (given.is_object())
            args = given;
    }
    try {
        co_return co_await dispatch(op, std::move(args));
    } catch (const BridgeFailure &failure) {
        co_return errorAnswer(failure.message, failure.code);
    } catch (const GameRequestError &failure) {
        // The room that came with a refusal is the page's current room view.
        if (const Json *room = failure.room())
            m_host.emitEvent(u"room"_s, *room);
        co_return errorAnswer(failure.message(), failure.code());
    } catch (const core::ApiException &error) {
        co_return errorAnswer(error.message(), error.code().value_or(u"api"_s));
    } catch (const std::exception &error) {
        qCWarning(lcGames) << "game call" << op << "failed:" << error.what();
        co_return errorAnswer(QString::fromUtf16(kNoConnection), u"offline"_s);
    }
}

// Tries the operations that may wait first and leaves the rest, unknown names included, to
// immediateOp().
QCoro::Task<Json> GameBridge::dispatch(QString op, Json args)
{
    if (op == u"avatar") {
        const Json &url = core::memberOf(args, "url");
        const QString text = url.is_null() ? QString() : core::textOf(url);
        Json dataUrl = co_await avatar(text);
        co_return Json{{"dataUrl", std::move(dataUrl)}};
    }
    if (op == u"data")
        co_return co_await dataOp(std::move(args));
    if (op == u"report")
        co_return co_await reportOp(std::move(args));
    if (op == u"leaderboard")
        co_return co_await leaderboardOp(std::move(args));
    if (isRoomOp(op))
        co_return co_await roomOp(op, std::move(args));
    if (op == u"invite")
        co_return co_await inviteOp();
    if (op == u"voice")
        co_return co_await voiceOp(std::move(args));
    if (op == u"leaveRoom") {
        const QPointer<GameBridge> self(this);
        co_await m_host.session().leave();
        // Leaving changes the room code, so voice is brought in line at once rather than at the
        // next session event.
        if (self)
            syncVoiceRoom();
        co_return Json{{"ok", true}};
    }
    co_return immediateOp(op, args);
}

// Handles the operations that finish without waiting. An unknown op, also the empty one of a
// malformed call, ends in the throw at the bottom, which handle() turns into an answer.
Json GameBridge::immediateOp(const QString &op, const Json &args)
{
    if (op == u"init")
        return startObject();
    if (op == u"toast") {
        const Json &text = core::memberOf(args, "text");
        Q_EMIT m_host.toast(text.is_null() ? QString() : core::textOf(text), false, {}, {});
        return Json{{"ok", true}};
    }
    // The desktop has no haptic feedback: the calls succeed and do nothing.
    if (op == u"vibrate" || op == u"haptic")
        return Json{{"ok", true}};
    if (op == u"prefs")
        return prefsOp(args);
    if (op == u"ui.fullscreen") {
        const Json &window = core::memberOf(args, "window");
        if (window.is_boolean() && window.get<bool>()) {
            const Json &on = core::memberOf(args, "on");
            // Only an explicit false leaves fullscreen; a missing or non-boolean "on" enters it.
            // Unless "window" is true the window stays as it is and the page just gets the insets.
            m_host.setFullscreen(!(on.is_boolean() && !on.get<bool>()));
        }
        Json answer{{"ok", true}};
        const Json insets = m_host.insets();
        for (const auto &[key, value] : insets.items())
            answer[key] = value;
        return answer;
    }
    if (op == u"ui.insets")
        return m_host.insets();
    if (op == u"ui.viewport") {
        Json answer = m_host.viewport();
        answer["pointer"] = "fine";
        answer["platform"] = "desktop";
        answer["fullscreen"] = m_host.isFullscreen();
        return answer;
    }
    if (op == u"ui.orientation")
        return Json{{"ok", true}, {"lock", "any"}};
    if (op == u"exit") {
        m_host.requestExit();
        return Json{{"ok", true}};
    }
    throw BridgeFailure{u"Perintah tidak dikenal: "_s + op, u"bad_request"_s};
}

// This list and the branches of roomOp() must change together: roomOp() treats a name it has no
// branch for as "relay".
bool GameBridge::isRoomOp(const QString &op)
{
    static const QStringList roomOps{u"createRoom"_s, u"joinRoom"_s, u"bots"_s, u"removeBot"_s,
                                     u"start"_s,      u"state"_s,    u"relay"_s};
    return roomOps.contains(op);
}

// Translates the page's operation into a session message, waits for the reply and cuts it down to
// what the page needs: the version for "start" and "state", a plain ok for "relay", the room for
// the others.
QCoro::Task<Json> GameBridge::roomOp(QString op, Json args)
{
    // Returns a copy of the member. The const reference named count below keeps its copy alive
    // until the end of its block.
    const auto arg = [&args](const char *name) { return core::memberOf(args, name); };
    Json message;
    if (op == u"createRoom") {
        message = Json{{"t", "create"},
                       {"gameId", core::utf8(m_host.gameId())},
                       {"maxPlayers", arg("maxPlayers")},
                       {"minPlayers", arg("minPlayers")}};
        // Only the exact text "private" is passed on; with any other value the message carries no
        // visibility at all.
        if (arg("visibility") == Json("private"))
            message["visibility"] = "private";
        if (!m_host.conversation().isEmpty())
            message["conversationId"] = core::utf8(m_host.conversation());
    } else if (op == u"joinRoom") {
        message = Json{{"t", "join"}, {"code", arg("code")}};
    } else if (op == u"bots") {
        const Json &count = arg("count");
        // A call without a count asks for one bot.
        message = Json{{"t", "bots"}, {"count", count.is_null() ? Json(1) : count}};
    } else if (op == u"removeBot") {
        message = Json{{"t", "removeBot"}, {"seat", arg("seat")}};
    } else if (op == u"start") {
        message = Json{{"t", "start"}, {"state", arg("state")}, {"turn", arg("turn")}};
    } else if (op == u"state") {
        message = Json{{"t", "state"},
                       {"state", arg("state")},
                       {"expect", arg("expect")},
                       {"turn", arg("turn")},
                       {"status", arg("status")}};
    } else {
        message = Json{{"t", "relay"}, {"data", arg("data")}, {"to", arg("to")}};
    }
    const QPointer<GameBridge> self(this);
    const Json reply = co_await m_host.session().request(std::move(message));
    if (!self)
        co_return Json::object();
    // Started on its own so the page gets its new room without waiting for the invitation to be
    // sent.
    if (op == u"createRoom")
        core::detach(autoInvite(), lcGames(), "room invitation");
    if (op == u"start" || op == u"state")
        co_return Json{{"version", core::memberOf(reply, "version")}};
    if (op == u"relay")
        co_return Json{{"ok", true}};
    co_return Json{{"room", core::memberOf(reply, "room")}};
}

QCoro::Task<Json> GameBridge::inviteOp()
{
    const auto code = m_host.session().roomCode();
    if (!code)
        throw BridgeFailure{u"Buat atau gabung room dulu."_s, u"no_room"_s};
    // Without a mounted view the bridge answers at once instead of waiting for a choice from it.
    if (!m_host.isMounted())
        co_return Json{{"sent", false}};
    const Json *room = m_host.session().room();
    const bool isPrivate = room && core::stringMember(*room, "visibility") == u"private";
    GameHostState *const host = &m_host;
    Q_EMIT host->inviteAsked(*code, host->gameId(), host->title(), isPrivate);
    // The wait begins only after inviteAsked has returned, so inviteFinished must be raised later,
    // not from inside a directly connected slot.
    const bool sent = co_await qCoro(host, &GameHostState::inviteFinished);
    co_return Json{{"sent", sent}};
}

// Invites the conversation the game was opened from to the new room. Its outcome shows only as a
// toast, as the page's call has already moved on.
QCoro::Task<> GameBridge::autoInvite()
{
    const auto code = m_host.session().roomCode();
    if (m_host.conversation().isEmpty() || !code || m_invited)
        co_return;
    // Set before the request, so a second room created meanwhile sends no second invitation. A
    // failed attempt leaves it set as well.
    m_invited = true;
    const QPointer<GameBridge> self(this);
    const QString conversation = m_host.conversation();
    try {
        co_await GamesApi::instance().invite(*code, conversation);
        if (self && self->m_host.isMounted())
            Q_EMIT self->m_host.toast(u"Ajakan main dikirim ke grup"_s, false, {}, {});
    } catch (const core::ApiException &error) {
        if (self && self->m_host.isMounted())
            Q_EMIT self->m_host.toast(error.message(), true, {}, {});
    }
}

// Voice follows the room on each session event, and the change is started before the page hears of
// the event.
void GameBridge::onSessionEvent(const QString &type, const Json &payload)
{
    syncVoiceRoom();
    m_host.emitEvent(type, payload);
}

// Acts only when the room code differs from the last one seen. The new code is stored before the
// work starts, so repeated events for room "A" attach once. Going from "A" straight to "B" calls
// attach("B") with no detach between them; losing the code calls detach.
void GameBridge::syncVoiceRoom()
{
    const auto code = m_host.session().roomCode();
    if (code == m_voiceRoom)
        return;
    m_voiceRoom = code;
    if (code)
        core::detach(m_host.voice().attach(*code), lcGames(), "voice attach");
    else
        core::detach(m_host.voice().detach(), lcGames(), "voice detach");
}

// Answers with the voice state after the action, so an unknown action or none simply reads the
// state. Only a refused microphone gives an error answer instead.
QCoro::Task<Json> GameBridge::voiceOp(Json args)
{
    const QString action = core::memberText(args, "action", u"status"_s);
    const Json &on = core::memberOf(args, "on");
    const QPointer<GameBridge> self(this);
    GameVoice &voice = m_host.voice();
    if (action == u"mic") {
        // Without a boolean "on" the microphone is toggled, whereas deafening below is switched
        // off in that case.
        const bool wanted = on.is_boolean() ? on.get<bool>() : !voice.micOn();
        const auto refused = co_await voice.setMic(wanted);
        if (!self)
            co_return Json::object();
        if (refused)
            co_return errorAnswer(*refused, u"voice_mic"_s);
    } else if (action == u"deafen") {
        co_await voice.setDeafened(on.is_boolean() && on.get<bool>());
        if (!self)
            co_return Json::object();
    } else if (action == u"panel") {
        if (m_host.isMounted() && voice.status() == GameVoiceStatus::Connected)
            Q_EMIT m_host.voicePanelAsked();
    }
    co_return m_host.voice().toBridge();
}

// Builds the answer to "init". Each part has a default, so a page started without a signed-in user
// gets the name "Kamu" with empty "sub" and "avatar", and a game without details gets version
// "0.0.0".
Json GameBridge::startObject() const
{
    Json user{{"sub", ""}, {"name", "Kamu"}, {"avatar", ""}};
    if (const auto &me = core::AuthController::instance().me()) {
        user["sub"] = me->user.sub.toStdString();
        user["name"] = (me->user.name.isEmpty() ? u"Kamu"_s : me->user.name).toStdString();
        user["avatar"] = me->user.picture.value_or(QString()).toStdString();
    }
    Json launch = Json::object();
    if (!m_host.room().isEmpty())
        launch["room"] = m_host.room().toStdString();
    if (!m_host.mode().isEmpty())
        launch["mode"] = m_host.mode().toStdString();
    const auto &game = m_host.game();
    Json start{{"user", std::move(user)},
               {"launch", std::move(launch)},
               {"module",
                {{"id", m_host.gameId().toStdString()},
                 {"version", game ? game->version.toStdString() : std::string("0.0.0")}}},
               {"app",
                {{"version", GamesStore::appVersion().toStdString()},
                 {"platform", "desktop"},
                 {"features",
                  {"prefs", "voice", "fullscreen", "insets", "desktop", "keyboard", "window"}}}},
               {"ui", m_host.insets()}};
    Json prefs = readPrefs();
    // With nothing usable stored the member is left out rather than sent as null.
    if (!prefs.is_null())
        start["prefs"] = std::move(prefs);
    start["voice"] = m_host.voice().toBridge();
    return start;
}

// Brings whatever the page sent to four members with fixed types. For {"sfx": 2, "muted": "yes"}
// the result is sfx 1.0, bgm 0.35, muted false and haptics true: muted needs a real true, haptics
// is on unless a real false is given.
Json GameBridge::normalisedPrefs(const Json &value)
{
    const Json &muted = core::memberOf(value, "muted");
    const Json &haptics = core::memberOf(value, "haptics");
    return Json{{"sfx", clampedVolume(core::memberOf(value, "sfx"), 0.8)},
                {"bgm", clampedVolume(core::memberOf(value, "bgm"), 0.35)},
                {"muted", muted.is_boolean() && muted.get<bool>()},
                {"haptics", !(haptics.is_boolean() && !haptics.get<bool>())}};
}

// Null stands for nothing stored, text that is not a JSON object, and a failed read alike, so
// callers have one case to handle.
Json GameBridge::readPrefs()
{
    try {
        const auto stored = core::Prefs::instance().text(QString::fromUtf16(kPrefsKey));
        if (!stored)
            return nullptr;
        Json value = core::parseJsonText(*stored);
        return value.is_object() ? value : Json(nullptr);
    } catch (const std::exception &) {
        return nullptr;
    }
}

// Writes only for the action "set" with an object as value; any other call is a read. A write
// answers with the normalised settings, so the page sees what its values became.
Json GameBridge::prefsOp(const Json &args)
{
    const Json &value = core::memberOf(args, "value");
    if (core::memberText(args, "action", QString()) != u"set" || !value.is_object())
        return Json{{"value", readPrefs()}};
    Json prefs = normalisedPrefs(value);
    try {
        core::Prefs::instance().setText(QString::fromUtf16(kPrefsKey),
                                        QString::fromStdString(prefs.dump()));
    } catch (const std::exception &error) {
        // The game keeps playing with its settings; they are only not kept.
        qCWarning(lcGames) << "game preferences not stored:" << error.what();
    }
    return Json{{"ok", true}, {"value", std::move(prefs)}};
}

// Builds the path under this game's own data area. For the game "chess" the key "save/slot 1"
// gives "/games/data/chess/save/slot%201". Two dots in a row are rejected anywhere in the key, so
// "a..b" fails too.
QString GameBridge::dataPath(const Json &args) const
{
    const Json &keyValue = core::memberOf(args, "key");
    const QString key = keyValue.is_null() ? QString() : core::textOf(keyValue);
    if (key.isEmpty() || key.contains(u".."))
        throw BridgeFailure{u"Kunci data tidak valid."_s, u"bad_request"_s};
    QStringList segments;
    // Encoded piece by piece, since encoding the whole key would turn its separators into "%2F".
    for (const QString &segment : key.split(u'/'))
        segments.append(encoded(segment));
    return u"/games/data/"_s + encoded(m_host.gameId()) + u'/' + segments.join(u'/');
}

QCoro::Task<Json> GameBridge::dataOp(Json args)
{
    const QString path = dataPath(args);
    const Json &params = core::memberOf(args, "params");
    // Nulls are kept here, unlike in leaderboardOp(), and go out as the text "null".
    const QUrlQuery query = params.is_object() ? queryOf(params, false) : QUrlQuery();
    co_return co_await core::VovOda::instance().get(path, query);
}

QCoro::Task<Json> GameBridge::reportOp(Json args)
{
    Json body = args;
    // Written after the page's members are copied, so a "gameId" sent by the page is overwritten.
    body["gameId"] = m_host.gameId().toStdString();
    if (const auto code = m_host.roomCode())
        body["roomCode"] = code->toStdString();
    QPointer<GameBridge> self(this);
    Json answer = co_await core::VovOda::instance().post(u"/games/scores"_s, std::move(body));
    // The score is already reported at this point, so without the bridge only the toast is dropped
    // and the answer still goes back.
    if (self)
        announceBadges(core::memberOf(answer, "newBadges"));
    co_return answer;
}

QCoro::Task<Json> GameBridge::leaderboardOp(Json args)
{
    const QUrlQuery query = queryOf(args, true);
    co_return co_await core::VovOda::instance().get(
        u"/games/leaderboard/"_s + encoded(m_host.gameId()), query);
}

// Shows one toast however many badges came. One named "Juara" gives "Lencana baru! Juara 🎉", three
// give "Lencana baru! 3 lencana diraih 🎉". The button leads to the first badge and is left out
// when that has no id.
void GameBridge::announceBadges(const Json &list)
{
    if (!list.is_array() || list.empty())
        return;
    const Json &first = list.front();
    std::optional<QString> id;
    QString name;
    if (first.is_object()) {
        id = core::memberText(first, "id");
        name = core::memberText(first, "name", QString());
    }
    const QString text =
        list.size() == 1 ? u"Lencana baru! "_s + (name.isEmpty() ? QString() : name + u' ') + u"🎉"_s
                         : u"Lencana baru! %1 lencana diraih 🎉"_s.arg(list.size());
    if (id && !id->isEmpty())
        Q_EMIT m_host.toast(text, false, u"Lihat"_s, u"/engage/badges?celebrate="_s + encoded(*id));
    else
        Q_EMIT m_host.toast(text, false, {}, {});
}

bool GameBridge::pictureAllowed(const QUrl &url) const
{
    // The game gets only pictures of people the program showed it: the user's own, or an avatar
    // of the program's own avatar path. Anything else could be used to read any address with
    // the user's token or from the user's machine.
    if (const auto &me = core::AuthController::instance().me()) {
        // The whole address must match, which also admits a profile picture kept on another host.
        if (me->user.picture && QUrl(*me->user.picture) == url)
            return true;
    }
    auto &api = core::VovOda::instance();
    // Both tests are needed: isAvatarPath() looks at the path alone and would accept the same path
    // on a foreign host.
    return api.isOwnAddress(url) && isAvatarPath(url, api.url(QString()));
}

bool GameBridge::isAvatarPath(const QUrl &url, const QString &apiBase)
{
    // From the path's start: an address of the program's own host that only carries the avatar
    // path further along (a file or another area whose path ends in it) is some other resource.
    const QString prefix = QUrl(apiBase + u"/chat/api/avatars/"_s).path(QUrl::FullyDecoded);
    const QString path = url.path(QUrl::FullyDecoded);
    // Something must follow the prefix, so the bare avatar folder fails. With a base path of
    // "/v1", "/v1/chat/api/avatars/u1" passes and "/files/v1/chat/api/avatars/u1" does not. Both
    // sides are decoded, so an encoded ".." is caught as well.
    return path.size() > prefix.size() && path.startsWith(prefix) && !path.contains(u".."_s);
}

// Gives the page a data URL or null, never an error, so a missing picture cannot fail the call.
QCoro::Task<Json> GameBridge::avatar(QString text)
{
    // An entry without a value records an earlier failed fetch and is answered with null, without
    // another request.
    if (const auto cached = m_avatarCache.constFind(text); cached != m_avatarCache.constEnd())
        co_return cached->has_value() ? Json(cached->value().toStdString()) : Json(nullptr);
    const QUrl url(text, QUrl::StrictMode);
    // A refused address is not cached, because the answer depends on who is signed in and may
    // differ later.
    if (!url.isValid() || url.scheme() != u"https" || !pictureAllowed(url))
        co_return Json(nullptr);
    QPointer<GameBridge> self(this);
    std::optional<QString> dataUrl;
    try {
        dataUrl = co_await fetchPicture(url);
    } catch (const std::exception &) {
        dataUrl.reset();
    }
    if (!self)
        co_return Json(nullptr);
    // Failures are stored too, so a picture that could not be loaded is not tried again by this
    // bridge.
    m_avatarCache.insert(text, dataUrl);
    co_return dataUrl ? Json(dataUrl->toStdString()) : Json(nullptr);
}

} // namespace velto::games

#include "moc_game_bridge.cpp"
