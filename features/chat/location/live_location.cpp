/*
 * Keeps this device's running location shares in step with the server, the position source and the
 * preferences. ensure() and restore() add shares and start the stream; position changes and a
 * ticker then both lead to push(), which sends the latest position to each share and removes those
 * that have ended. stop() removes a share locally, stores a stop mark and lets sendStop() report
 * it, while the mark keeps ensure() from starting the share again. Requests suspend, so the
 * coroutines check through a QPointer that the store still exists and look shares up again by id
 * afterwards.
 */
#include "features/chat/location/live_location.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/dates.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/platform/geolocation.h"
#include "core/prefs.h"
#include "core/session_scope.h"
#include "features/chat/chat_log.h"

#include <nlohmann/json.hpp>

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {

namespace {

LiveLocation *g_liveLocationOverride = nullptr;

// The longest a live share may run: a stop mark without a known end is kept this long.
constexpr qint64 kLongestShareMs = 480LL * 60 * 1000;

QString locationPath(const QString &messageId)
{
    return core::apiPath({u"chat"_s, u"api"_s, u"messages"_s, messageId, u"location"_s});
}

QDateTime now()
{
    return core::Clock::instance().now();
}

// Both answers mean the server has no running share for the message: push() then drops the share,
// and sendStop() counts the stop as done.
bool endsShare(int status)
{
    return status == 404 || status == 409;
}

// A stored map of message id to an ISO end, keeping only ends in the future.
std::vector<std::pair<QString, QDateTime>> readEnds(const char *key)
{
    std::vector<std::pair<QString, QDateTime>> out;
    const auto text = core::Prefs::instance().text(QString::fromLatin1(key));
    if (!text)
        return out;
    const Json stored = core::parseJsonText(*text);
    if (!stored.is_object())
        return out;
    const QDateTime at = now();
    for (const auto &[id, value] : stored.items()) {
        // Also skips the "reported" entry of the stopped map, which is an array beside the id
        // keys.
        if (!value.is_string())
            continue;
        const auto until = core::Dates::parseIso(QString::fromStdString(value.get<std::string>()));
        if (until && *until > at)
            out.emplace_back(QString::fromStdString(id), *until);
    }
    return out;
}

} // namespace

// The last push starts at the epoch so that the first pass is never held back by the minimum gap.
LiveLocation::LiveLocation(core::VovOda &api, QObject *parent)
    : QObject(parent), m_api(api), m_lastPush(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))
{}

// Gives back the position updates, which the shared Geolocation object would otherwise go on
// delivering for nobody.
LiveLocation::~LiveLocation()
{
    stopStream();
}

LiveLocation &LiveLocation::instance()
{
    if (g_liveLocationOverride)
        return *g_liveLocationOverride;
    // Created on the first call without an override and never deleted, so the reset callback
    // registered with the session scope keeps a valid pointer.
    static auto *store = [] {
        auto *s = new LiveLocation(core::VovOda::instance());
        core::SessionScope::instance().add(u"chat.liveLocations"_s, [s] { s->reset(); });
        return s;
    }();
    return *store;
}

void LiveLocation::setInstance(LiveLocation *store)
{
    g_liveLocationOverride = store;
}

// Returns -1 when the share is not held. An index is valid only until m_shares changes, so it must
// not be kept across a co_await.
int LiveLocation::indexOf(const QString &messageId) const
{
    for (size_t i = 0; i < m_shares.size(); ++i)
        if (m_shares[i].first == messageId)
            return static_cast<int>(i);
    return -1;
}

bool LiveLocation::isStopped(const QString &messageId) const
{
    const QDateTime at = now();
    // Marks whose end has passed no longer count, even while they are still in the list waiting
    // for prune().
    for (const auto &[id, stopped] : m_stopped)
        if (id == messageId && stopped.until > at)
            return true;
    return false;
}

QCoro::Task<> LiveLocation::restore()
{
    if (m_restored)
        co_return;
    // Set before the first suspension, so a second call made while stops are being sent returns at
    // once.
    m_restored = true;
    QPointer<LiveLocation> self(this);
    try {
        for (auto &[id, until] : readEnds(kStoppedKey))
            m_stopped.emplace_back(id, Stopped{until, false});
        // A stop is stored as reported once the server took it; those need nothing more.
        if (const auto text = core::Prefs::instance().text(QString::fromLatin1(kStoppedKey))) {
            const Json stored = core::parseJsonText(*text);
            for (auto &[id, stopped] : m_stopped)
                stopped.reported = stored.is_object() && stored.contains("reported") &&
                                   stored["reported"].is_array() &&
                                   std::find(stored["reported"].begin(), stored["reported"].end(),
                                             core::utf8(id)) != stored["reported"].end();
        }
        // The stop marks are loaded first because they filter the shares here. A share that
        // ensure() added earlier keeps its entry rather than gaining a duplicate.
        for (auto &[id, until] : readEnds(kPrefKey))
            if (!isStopped(id) && indexOf(id) < 0)
                m_shares.emplace_back(id, until);
    } catch (...) {
        // An unreadable store restores nothing.
        m_shares.clear();
    }
    ensureStream();
    Q_EMIT sharesChanged();
    // The ids are copied because m_stopped can change while sendStop() is suspended, which would
    // invalidate an iterator into it.
    std::vector<QString> unreported;
    for (const auto &[id, stopped] : m_stopped)
        if (!stopped.reported)
            unreported.push_back(id);
    for (const QString &id : unreported) {
        if (!self)
            co_return;
        co_await sendStop(id);
    }
}

void LiveLocation::ensure(const QString &messageId, const QDateTime &until)
{
    if (messageId.isEmpty() || messageId.startsWith(u"local_"_s) || !until.isValid() ||
        until < now() || isStopped(messageId))
        return;
    const int at = indexOf(messageId);
    // An unchanged end returns early, so repeated calls for the same message cause no write and no
    // signal.
    if (at >= 0 && m_shares[at].second == until)
        return;
    if (at >= 0)
        m_shares[at].second = until;
    else
        m_shares.emplace_back(messageId, until);
    persist();
    ensureStream();
    Q_EMIT sharesChanged();
}

QCoro::Task<bool> LiveLocation::stop(QString messageId, QDateTime until)
{
    const int at = indexOf(messageId);
    if (at >= 0) {
        // The end held here wins over the caller's, which serves only for a share this store does
        // not know.
        until = m_shares[at].second;
        m_shares.erase(m_shares.begin() + at);
    }
    // A mark needs an end to expire: a stop at 10:00 without a known one is kept until 18:00.
    if (!until.isValid())
        until = now().addMSecs(kLongestShareMs);
    bool marked = false;
    for (auto &[id, stopped] : m_stopped)
        if (id == messageId) {
            // An existing mark is reset to unreported, since the server has not confirmed this new
            // stop.
            stopped = Stopped{until, false};
            marked = true;
        }
    if (!marked)
        m_stopped.emplace_back(messageId, Stopped{until, false});
    // Both maps are written before the request, so if the program ends during the send, restore()
    // finds the mark and sends the stop again.
    persist();
    persistStopped();
    if (m_shares.empty())
        stopStream();
    Q_EMIT sharesChanged();
    co_return co_await sendStop(messageId);
}

QCoro::Task<bool> LiveLocation::sendStop(QString messageId)
{
    QPointer<LiveLocation> self(this);
    // Attempts are made at once, then after pauses of 2 and 5 seconds, so a failing stop waits 7
    // seconds in all besides the requests themselves.
    static constexpr std::chrono::milliseconds kRetryAfter[] = {
        std::chrono::milliseconds(0), std::chrono::seconds(2), std::chrono::seconds(5)};
    bool taken = false;
    for (const auto delay : kRetryAfter) {
        if (delay.count() > 0)
            co_await core::Clock::instance().sleep(delay);
        if (!self)
            co_return false;
        try {
            Json body = Json::object();
            body["stop"] = true;
            // Named first: GCC 12 mishandles temporaries inside co_await operands.
            const QString path = locationPath(messageId);
            co_await m_api.patch(path, std::move(body));
            taken = true;
        } catch (const core::ApiException &e) {
            // The message is gone or its share already over: nothing left to stop.
            taken = endsShare(e.status());
        } catch (...) {
        }
        if (!self)
            co_return false;
        if (taken)
            break;
    }
    if (taken) {
        // The mark is looked up again because the list may have changed during the requests. It
        // stays after success, since it still has to block ensure() until the share's end.
        for (auto &[id, stopped] : m_stopped)
            if (id == messageId)
                stopped.reported = true;
        persistStopped();
    }
    co_return taken;
}

// An end equal to the present moment counts as over, matching isStopped() and readEnds(), which
// require an end later than now. Nothing is written here; stored entries that have expired are
// left out when read.
void LiveLocation::prune()
{
    const QDateTime at = now();
    std::erase_if(m_shares, [&](const auto &share) { return share.second <= at; });
    std::erase_if(m_stopped, [&](const auto &entry) { return entry.second.until <= at; });
}

void LiveLocation::ensureStream()
{
    prune();
    if (m_shares.empty()) {
        stopStream();
        return;
    }
    core::Geolocation &geo = core::Geolocation::instance();
    // The flag pairs one startUpdates() with one stopUpdates(), however often this is called for
    // further shares.
    if (!m_streaming) {
        m_streaming = true;
        m_sub = connect(&geo, &core::Geolocation::positionChanged, this,
                        [this](const core::GeoPosition &p) { onPosition(p); });
        geo.startUpdates(kDistanceMetres);
    }
    // The ticker forces a pass, so a device that does not move still sends its position.
    if (!m_ticker) {
        m_ticker = core::Clock::instance().createTimer();
        connect(m_ticker.get(), &core::ClockTimer::timeout, this,
                [this] { core::detach(push(true), lcChat(), "live location tick"); });
        m_ticker->start(std::chrono::milliseconds(kTickMs), true);
    }
}

void LiveLocation::stopStream()
{
    if (m_streaming) {
        disconnect(m_sub);
        core::Geolocation::instance().stopUpdates();
        m_streaming = false;
    }
    m_ticker.reset();
}

void LiveLocation::onPosition(const core::GeoPosition &position)
{
    // Stored even when push() then returns because of the minimum gap, so the next tick sends this
    // newer position.
    m_last = std::make_unique<core::GeoPosition>(position);
    core::detach(push(false), lcChat(), "live location");
}

QCoro::Task<> LiveLocation::push(bool force)
{
    QPointer<LiveLocation> self(this);
    prune();
    if (m_shares.empty()) {
        // The last share has run out: the stream ends and the empty map replaces the stored one.
        stopStream();
        persist();
        Q_EMIT sharesChanged();
        co_return;
    }
    const QDateTime at = now();
    // With a gap of 10,000 ms, a move 9,999 ms after the last pass is skipped and one at 10,000 ms
    // is sent.
    if (!force && m_lastPush.msecsTo(at) < kMinGapMs)
        co_return;
    std::optional<core::GeoPosition> position;
    if (m_last)
        position = *m_last;
    else
        position = core::Geolocation::instance().lastKnown();
    if (!position)
        co_return;
    // Set before the requests, so positions that arrive while they are suspended are held back by
    // the gap too. A pass without a known position leaves it unchanged.
    m_lastPush = at;
    Json body = Json::object();
    body["lat"] = position->latitude;
    body["lng"] = position->longitude;
    body["accuracy"] = static_cast<qint64>(std::round(position->accuracy));
    // A negative heading is left out of the body instead of being sent as a direction.
    if (position->heading >= 0)
        body["heading"] = static_cast<qint64>(std::round(position->heading));
    // The loop runs over copied ids because stop() or ensure() may change m_shares during a
    // request.
    std::vector<QString> ids;
    for (const auto &share : m_shares)
        ids.push_back(share.first);
    bool ended = false;
    for (const QString &id : ids) {
        try {
            const QString path = locationPath(id);
            co_await m_api.patch(path, body);
        } catch (const core::ApiException &e) {
            if (self && endsShare(e.status())) {
                // The position is searched anew, as the share may have moved or been removed while
                // the request ran.
                const int i = indexOf(id);
                if (i >= 0)
                    m_shares.erase(m_shares.begin() + i);
                ended = true;
            }
        } catch (...) {
        }
        if (!self)
            co_return;
    }
    persist();
    if (ended) {
        if (m_shares.empty())
            stopStream();
        Q_EMIT sharesChanged();
    }
}

// Rewrites the whole map from memory. A failed write is ignored: the shares go on running, and
// only the stored copy stays behind.
void LiveLocation::persist()
{
    Json stored = Json::object();
    for (const auto &[id, until] : m_shares)
        stored[core::utf8(id)] = core::utf8(until.toString(Qt::ISODateWithMs));
    try {
        core::Prefs::instance().setText(QString::fromLatin1(kPrefKey),
                                        QString::fromStdString(stored.dump()));
    } catch (...) {
    }
}

void LiveLocation::persistStopped()
{
    Json stored = Json::object();
    Json reported = Json::array();
    for (const auto &[id, stopped] : m_stopped) {
        stored[core::utf8(id)] = core::utf8(stopped.until.toString(Qt::ISODateWithMs));
        if (stopped.reported)
            reported.push_back(core::utf8(id));
    }
    // Confirmed ids go into one array beside the id keys, so stops "a" and "b" with only "a"
    // confirmed give both ends and "reported": ["a"]. restore() then sends only "b".
    stored["reported"] = std::move(reported);
    try {
        core::Prefs::instance().setText(QString::fromLatin1(kStoppedKey),
                                        QString::fromStdString(stored.dump()));
    } catch (...) {
    }
}

void LiveLocation::reset()
{
    stopStream();
    m_shares.clear();
    m_stopped.clear();
    m_last.reset();
    m_lastPush = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    // Allows restore() to run again in the same process, for the next sign-in.
    m_restored = false;
    try {
        // Without removing both keys, that restore() would bring back the shares and stops of the
        // session that ended.
        core::Prefs::instance().remove(QString::fromLatin1(kPrefKey));
        core::Prefs::instance().remove(QString::fromLatin1(kStoppedKey));
    } catch (...) {
    }
    Q_EMIT sharesChanged();
}

} // namespace velto::chat
