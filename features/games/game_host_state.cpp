/*
 * Runs one game in a web view and ties together its files, its page and its surroundings. The
 * order matters: prepareWebView() registers the game scheme before a view exists, attach() then
 * puts the file callbacks on the view's profile, and the load events end the cover and start the
 * flow of insets. Towards the page everything leaves as script text through runScript, and the
 * page's own calls come in through the bridge object. The mounted flag gates what is sent to the
 * page, and dispose() clears it before it ends voice, room session and full screen.
 */
#include "features/games/game_host_state.h"

#include "core/app_paths.h"
#include "core/async.h"
#include "core/desktop/crash_log.h"
#include "core/desktop/desktop.h"
#include "core/ui/web_engine.h"
#include "features/games/game_bridge.h"
#include "features/games/game_session.h"
#include "features/games/game_voice.h"
#include "features/games/games_log.h"
#include "features/games/web/game_web_abi.h"

#include "core/auth/auth_controller.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QOpenGLContext>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

// The first requests of a game are logged, later ones not.
constexpr int kLoggedRequests = 12;

// Either both functions are set or neither is: a library that lacks one of them is passed over.
struct GameWebPart
{
    GameWebRegister registerScheme = nullptr;
    GameWebServeOn serve = nullptr;
};

// The web part, loaded once from beside the application's code (data/ in the program, ../data
// from the tests' code); empty when it is not there.
const GameWebPart &gameWebPart()
{
    // The static runs the search once per process and keeps its result, a failed search included,
    // so a library that appears later is not noticed until the next start.
    static const GameWebPart part = [] {
        const QString folder = core::AppPaths::codeFolder();
        for (const QString &candidate :
             {folder + u"/libvelto_game_web.so"_s, folder + u"/../data/libvelto_game_web.so"_s}) {
            if (!QFileInfo::exists(candidate))
                continue;
            // The QLibrary object goes at the end of the loop body, but its destructor does not
            // unload the library, so the resolved functions stay valid.
            QLibrary library(QFileInfo(candidate).canonicalFilePath());
            GameWebPart found{reinterpret_cast<GameWebRegister>(library.resolve(kGameWebRegister)),
                              reinterpret_cast<GameWebServeOn>(library.resolve(kGameWebServe))};
            if (found.registerScheme && found.serve)
                return found;
            qCWarning(lcGames) << "game web part cannot be loaded:" << library.errorString();
        }
        qCWarning(lcGames) << "no game web part beside" << folder;
        return GameWebPart{};
    }();
    return part;
}

// window.velto(call): one promise per call, answered by the bridge's answered(id, text). Calls
// made before the channel is up wait for it.
constexpr char16_t kBridgeScript[] = uR"js((function () {
  if (window.velto) return;
  var pending = {}, waiting = [], next = 1, bridge = null;
  function send(id, text) { bridge.call(id, text); }
  function connect() {
    if (bridge || typeof QWebChannel === 'undefined' || !window.qt || !qt.webChannelTransport)
      return false;
    new QWebChannel(qt.webChannelTransport, function (channel) {
      bridge = channel.objects.velto;
      bridge.answered.connect(function (id, text) {
        var done = pending[id];
        if (!done) return;
        delete pending[id];
        var answer;
        try { answer = JSON.parse(text); } catch (e) { answer = { error: 'bad answer', code: 'offline' }; }
        done(answer);
      });
      var queued = waiting; waiting = [];
      queued.forEach(function (call) { send(call[0], call[1]); });
    });
    return true;
  }
  window.velto = function (message) {
    return new Promise(function (resolve) {
      var id = next++, text;
      try { text = JSON.stringify(message === undefined ? null : message); } catch (e) { text = 'null'; }
      pending[id] = resolve;
      if (bridge) send(id, text); else { waiting.push([id, text]); connect(); }
    });
  };
  if (!connect()) document.addEventListener('DOMContentLoaded', connect);
})();)js";

// Rounds to the nearest tenth: 12.34 becomes 123.4, then 123, then 12.3.
double oneDecimal(double value)
{
    return std::round(value * 10.0) / 10.0;
}

} // namespace

// The bridge gets the host while session and voice are not made yet, so its constructor must not
// reach for them. It has to come before the session, whose callback copies the bridge pointer when
// it is created.
GameHostState::GameHostState(QObject *parent) : QObject(parent), m_bridge(new GameBridge(*this))
{
    m_bridge->setParent(this);
    m_session = new GameSession(
        [bridge = m_bridge](const QString &type, const core::Json &payload) {
            bridge->onSessionEvent(type, payload);
        },
        nullptr, this);
    m_voice = new GameVoice(this);
    m_voiceDebounce = new QTimer(this);
    m_voiceDebounce->setSingleShot(true);
    m_voiceDebounce->setInterval(200);
    // A running timer is not restarted, since a steady stream of changes would then put the event
    // off forever. Changes at 0, 50 and 190 ms give one event at 200 ms, with the state of that
    // moment.
    connect(m_voice, &GameVoice::changed, this, [this] {
        if (!m_voiceDebounce->isActive())
            m_voiceDebounce->start();
    });
    connect(m_voiceDebounce, &QTimer::timeout, this,
            [this] { emitEvent(u"voice"_s, m_voice->toBridge()); });
    // A listener who leaves the program for another keeps no line open; one who speaks does.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (!m_mounted)
                    return;
                if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden)
                    m_voice->onBackground();
                else if (state == Qt::ApplicationActive)
                    core::detach(m_voice->onForeground(), lcGames(), "voice back");
            });
    // The insets object carries the full-screen flag, so a change has to be sent to the page as
    // well. Listening to the desktop covers changes that did not start in this class.
    connect(&core::Desktop::instance(), &core::Desktop::fullscreenChanged, this, [this] {
        Q_EMIT fullscreenChanged();
        emitInsets();
    });
}

// Does not end voice, session or full screen; that is the work of dispose(), which has to be
// called before the host goes.
GameHostState::~GameHostState()
{
    m_mounted = false;
}

void GameHostState::setGameId(const QString &id)
{
    if (id == m_gameId)
        return;
    m_gameId = id;
    GamesStore::instance().load();
    // An id that is not installed leaves m_game empty: the title is then the id itself, the start
    // address is empty, and attach(), serve() and allowsNavigation() all refuse.
    m_game = GamesStore::instance().get(id);
    Q_EMIT gameChanged();
}

void GameHostState::setRoom(const QString &room)
{
    if (room == m_room)
        return;
    m_room = room;
    Q_EMIT gameChanged();
}

void GameHostState::setMode(const QString &mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT gameChanged();
}

void GameHostState::setConversation(const QString &conversation)
{
    if (conversation == m_conversation)
        return;
    m_conversation = conversation;
    Q_EMIT gameChanged();
}

QString GameHostState::title() const
{
    return m_game ? m_game->name : m_gameId;
}

QUrl GameHostState::startUrl() const
{
    return m_game ? gameStartUrl(m_game->id, m_game->entry) : QUrl();
}

bool GameHostState::isFullscreen() const
{
    return core::Desktop::instance().isFullscreen();
}

// Width and height arrive separately, so a resize of both sends the page two insets events, the
// first with one old value.
void GameHostState::setViewWidth(int width)
{
    if (width == m_viewWidth)
        return;
    m_viewWidth = width;
    Q_EMIT viewChanged();
    emitInsets();
}

void GameHostState::setViewHeight(int height)
{
    if (height == m_viewHeight)
        return;
    m_viewHeight = height;
    Q_EMIT viewChanged();
    emitInsets();
}

// The script numbers calls from 1 and keeps each promise under its number, so answers may arrive
// in any order. An answer that cannot be parsed still resolves its promise, with an error object,
// and a second run in the same page changes nothing.
QString GameHostState::bridgeScript()
{
    return QString::fromUtf16(kBridgeScript);
}

QObject *GameHostState::bridgeObject() const
{
    return m_bridge;
}

bool GameHostState::prepareWebView()
{
    // A refusal is remembered in this text, so later calls return at once without trying the
    // engine again.
    if (!m_unavailable.isEmpty())
        return false;
    switch (core::startWebEngine()) {
    case core::WebEngineRefusal::None:
    // The game's pages come from the program's own scheme: never another host.
    case core::WebEngineRefusal::OtherHost:
        break;
    case core::WebEngineRefusal::RunAsRoot:
        m_unavailable = u"Velto Duz sedang berjalan sebagai pengguna administrator (root), dan "
                        u"penampil game tidak dapat berjalan dengan hak itu. Jalankan Velto Duz "
                        u"sebagai pengguna biasa untuk bermain."_s;
        Q_EMIT unavailableChanged();
        return false;
    case core::WebEngineRefusal::NoHelper:
        viewFailed();
        return false;
    case core::WebEngineRefusal::SoftwareScene:
        m_unavailable = u"Penampil game membutuhkan kartu grafis, yang tidak dipakai di komputer "
                        u"ini, sehingga game tidak dapat dimainkan di sini."_s;
        Q_EMIT unavailableChanged();
        return false;
    }
    // The reason stays empty here, which is how the caller can tell "ask again after a frame" from
    // a lasting refusal.
    if (!QOpenGLContext::globalShareContext())
        return false;
    // The scheme must be known before the engine starts, which making the view does.
    const GameWebPart &part = gameWebPart();
    const QString scheme = QString::fromUtf16(kGameScheme);
    // A late registration is only logged and the view is still allowed. A missing web part is
    // passed over here too and shows up as a false from attach().
    if (part.registerScheme && !part.registerScheme(&scheme))
        qCWarning(lcGames) << "the game scheme came after the web engine started; served plain";
    return true;
}

// The first reason wins: a more exact text set by prepareWebView() is not overwritten.
void GameHostState::viewFailed()
{
    if (!m_unavailable.isEmpty())
        return;
    m_unavailable = u"Penampil game Velto Duz tidak terpasang lengkap di komputer ini."_s;
    Q_EMIT unavailableChanged();
}

bool GameHostState::attach(QObject *profile)
{
    if (!m_game || !profile)
        return false;
    const GameWebPart &part = gameWebPart();
    if (!part.serve)
        return false;
    const QString scheme = QString::fromUtf16(kGameScheme);
    GameWebServe serving;
    serving.scheme = scheme;
    serving.host = m_game->id;
    // The callbacks are handed to the profile and may be called after the host is gone, so they
    // hold it weakly and check it each time.
    QPointer<GameHostState> self(this);
    serving.read = [self](const QUrl &url, QByteArray *bytes, QByteArray *type, bool *refused) {
        *refused = true;
        // The refusal flag was set beforehand, so a request that comes after the host has gone is
        // answered as refused, not as a missing file.
        if (!self)
            return false;
        auto asset = self->serve(url, refused);
        if (!asset)
            return false;
        *bytes = std::move(asset->bytes);
        *type = std::move(asset->contentType);
        return true;
    };
    serving.requested = [self](const QUrl &url) {
        if (!self)
            return;
        // The count belongs to the host, not to a page: requests 0 to 11 are written, and a reload
        // does not start the log afresh.
        if (self->m_requestCount++ < kLoggedRequests)
            core::CrashLog::instance().write(u"game"_s, {{u"request"_s, url.toString()}});
    };
    return part.serve(profile, &serving);
}

// Without a game no address is allowed, not even an empty one.
bool GameHostState::allowsNavigation(const QUrl &url) const
{
    return m_game && onGameOrigin(url, m_game->id);
}

bool GameHostState::pageOnOrigin() const
{
    return allowsNavigation(m_pageUrl);
}

// pageOnOrigin() judges by this stored address alone, so the view must report each change of page;
// until the first report the address is empty.
void GameHostState::setPageUrl(const QUrl &url)
{
    m_pageUrl = url;
}

std::optional<GameAsset> GameHostState::serve(const QUrl &url, bool *refused) const
{
    if (!m_game) {
        if (refused)
            *refused = true;
        return std::nullopt;
    }
    // Built anew for each request, so the description handed to the page has the view size of that
    // moment. The refused pointer may be null, as the check above allows.
    const core::Json host =
        gameHostDescription(m_game->id, m_game->version, m_viewWidth, m_viewHeight);
    return readGameAsset(url, m_game->id, m_game->dir, m_game->entry, host, refused);
}

void GameHostState::loadStarted(const QUrl &url)
{
    core::CrashLog::instance().write(u"game"_s, {{u"loadStart"_s, url.toString()}});
}

void GameHostState::loadFinished(const QUrl &url, bool ok, const QString &error, int type)
{
    // A failed load leaves the cover up and sends no insets.
    if (!ok) {
        core::CrashLog::instance().write(
            u"game"_s, {{u"error"_s, error}, {u"type"_s, type}, {u"url"_s, url.toString()}});
        return;
    }
    core::CrashLog::instance().write(u"game"_s, {{u"loadStop"_s, url.toString()}});
    if (m_loading) {
        // Must be cleared before emitInsets(), which sends nothing while loading.
        m_loading = false;
        Q_EMIT loadingChanged();
    }
    // The newly loaded page knows nothing of what an earlier one was told, so forgetting the last
    // text forces a send even when the values are the same.
    m_lastInsets.reset();
    emitInsets();
}

core::Json GameHostState::viewport() const
{
    return core::Json{{"w", m_viewWidth}, {"h", m_viewHeight}};
}

core::Json GameHostState::insets() const
{
    // The desktop window has no safe area or cut-outs.
    core::Json safe{{"top", oneDecimal(0)},
                    {"right", oneDecimal(0)},
                    {"bottom", oneDecimal(0)},
                    {"left", oneDecimal(0)}};
    return core::Json{{"fullscreen", isFullscreen()}, {"edgeToEdge", false},
                      {"safe", std::move(safe)},      {"cutouts", core::Json::array()},
                      {"viewport", viewport()},       {"pointer", "fine"}};
}

void GameHostState::emitInsets()
{
    if (!m_mounted || m_loading)
        return;
    // The whole object is compared as text, so a change in any part of it, such as viewport or
    // full screen, triggers one send and a repeat triggers none.
    const core::Json value = insets();
    const QString text = QString::fromStdString(value.dump());
    if (m_lastInsets == text)
        return;
    m_lastInsets = text;
    // The style properties go out before the event, so that a page handling the event can already
    // read them. A zero side is written as --velto-safe-top: 0.0px; a document without a root
    // element is skipped.
    QString script = u"(function(){var s=document.documentElement&&document.documentElement.style;"
                     u"if(!s)return;"_s;
    for (const char *side : {"top", "right", "bottom", "left"}) {
        const double number = value["safe"][side].get<double>();
        script += u"s.setProperty('--velto-safe-%1','%2px');"_s.arg(QLatin1String(side))
                      .arg(QString::number(number, 'f', 1));
    }
    script += u"})();"_s;
    Q_EMIT runScript(script);
    emitEvent(u"insets"_s, value);
}

void GameHostState::emitEvent(const QString &name, const core::Json &data)
{
    if (!m_mounted)
        return;
    // Dumping the name as JSON quotes and escapes it, so it can stand in the script as a string:
    // voice becomes _emit("voice",{...}).
    const core::Json nameJson = name.toStdString();
    // When the page has not defined VeltoGame yet, the script does nothing and the event is lost;
    // nothing queues it.
    Q_EMIT runScript(u"window.VeltoGame&&window.VeltoGame._emit("_s +
                     QString::fromStdString(nameJson.dump()) + u',' +
                     QString::fromStdString(data.dump()) + u");"_s);
}

// Emits nothing itself: fullscreenChanged and the new insets follow from the desktop's own signal.
void GameHostState::setFullscreen(bool on)
{
    core::Desktop::instance().setFullscreen(on);
}

void GameHostState::toggleFullscreen()
{
    setFullscreen(!isFullscreen());
}

std::optional<QString> GameHostState::roomCode() const
{
    return m_session->roomCode();
}

void GameHostState::requestExit()
{
    if (roomCode())
        Q_EMIT exitAsked();
    else
        Q_EMIT leave();
}

void GameHostState::inviteClosed(bool sent)
{
    Q_EMIT inviteFinished(sent);
}

QString GameHostState::selfName()
{
    if (const auto &me = core::AuthController::instance().me())
        return me->user.name;
    return {};
}

void GameHostState::dispose()
{
    if (!m_mounted)
        return;
    // Cleared first, so a second call returns at once and nothing below can still send the page an
    // event, including the insets update that leaving full screen sets off.
    m_mounted = false;
    // Whoever still waits for the invite sheet gets a "not sent" answer instead of waiting for a
    // sheet that will not close any more.
    Q_EMIT inviteFinished(false);
    m_voiceDebounce->stop();
    // Cut before the voice is disposed, so that a change it reports while ending cannot start the
    // stopped timer again.
    disconnect(m_voice, nullptr, this, nullptr);
    m_voice->dispose();
    // The session's end is a coroutine; it is detached because the closing view does not wait for
    // it.
    core::detach(m_session->dispose(), lcGames(), "room session end");
    if (isFullscreen())
        setFullscreen(false);
}

} // namespace velto::games

#include "moc_game_host_state.cpp"
