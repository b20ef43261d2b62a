/*
 * Queues requests to open a screen and carries them out one at a time through the attached host.
 * The public open methods build a request, enqueue() drops repeats, and kick() schedules flush(),
 * which takes requests in the order pick() gives and hands them to open(). When the host is
 * missing or not ready the pass just ends and nothing here polls, so kick() must be called again
 * once sign-in, readiness or the lock changes. The queue, the seen keys and the flags are shared
 * without locks, so all calls belong on the object's thread.
 */
#include "core/deeplinks/deep_links.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/deeplinks/deep_link_routes.h"
#include "core/json_text.h"
#include "core/logging.h"
#include "core/prefs.h"
#include "core/router/router_rules.h"

#include <QCoroSignal>
#include <QTimer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

std::chrono::milliseconds lifetimeOf(DeepLinkKind kind)
{
    // Waiting for sign-in or for the lock counts towards this time, which runs from createdAt.
    return kind == DeepLinkKind::Route ? DeepLinks::kRouteLifetime : DeepLinks::kCallLifetime;
}

// The call's status from the server, or nothing when it fails or does not answer in time.
struct StatusWait
{
    // Serves as both the time limit and the wake-up signal: readStatus() emits its timeout by hand
    // to end the wait early.
    std::unique_ptr<ClockTimer> timer;
    std::optional<QString> status;
    // Tells an answer from a timeout, which an empty status alone cannot do, since a failed
    // request leaves it empty too.
    bool finished = false;
};

// Takes its arguments by value because it runs detached: after a timeout it can outlive
// statusWithin(), and its frame must then own the shared state, the host and the id.
QCoro::Task<> readStatus(std::shared_ptr<StatusWait> wait, std::shared_ptr<DeepLinkHost> host,
                         QString callId)
{
    try {
        wait->status = co_await host->callStatus(callId);
    } catch (const std::exception &e) {
        qCInfo(lcRouter) << "[deeplink] status panggilan gagal:" << e.what();
    }
    // Must be set before the signal, because the waiting coroutine can resume inside the emit and
    // reads this flag at once.
    wait->finished = true;
    if (wait->timer)
        Q_EMIT wait->timer->timeout();
}

QCoro::Task<std::optional<QString>> statusWithin(std::shared_ptr<DeepLinkHost> host,
                                                 const QString &callId)
{
    // The hook is optional; without it the status is simply unknown and the caller judges by the
    // call's age.
    if (!host->callStatus)
        co_return std::nullopt;
    auto wait = std::make_shared<StatusWait>();
    wait->timer = Clock::instance().createTimer();
    wait->timer->start(DeepLinks::kCallStatusTimeout);
    detach(readStatus(wait, host, callId), lcRouter(), "DeepLinks.callStatus");
    // The detached task runs at once up to its first suspension, so it may already be done here.
    // Its signal would then have gone out before anyone listened, and waiting would last the full
    // six seconds.
    if (!wait->finished)
        co_await qCoro(wait->timer.get(), &ClockTimer::timeout);
    wait->timer->stop();
    if (!wait->finished)
        co_return std::nullopt; // the late answer lands in the shared state and is dropped
    co_return wait->status;
}

} // namespace

QString deepLinkKindText(DeepLinkKind kind)
{
    switch (kind) {
    case DeepLinkKind::Route:
        return u"DeepLinkKind.route"_s;
    case DeepLinkKind::CallTap:
        return u"DeepLinkKind.callTap"_s;
    case DeepLinkKind::CallAccepted:
        return u"DeepLinkKind.callAccepted"_s;
    }
    return {};
}

QString DeepLinkRequest::toString() const
{
    return u"DeepLinkRequest("_s + deepLinkKindText(kind) + u", "_s + route.value_or(callId) +
           u", "_s + source + u")"_s;
}

DeepLinks::DeepLinks(QObject *parent) : QObject(parent) {}
DeepLinks::~DeepLinks() = default;

DeepLinks &DeepLinks::instance()
{
    static DeepLinks links;
    return links;
}

void DeepLinks::openRoute(const QString &route, const QString &source)
{
    const QDateTime now = Clock::instance().now();
    // Buckets are fixed slots, not a sliding window: 1500 ms and 2900 ms both fall in bucket 1,
    // while 1400 ms and 1600 ms fall in 0 and 1 and give two keys. The changing bucket also lets
    // the same page open again later despite the 30-minute seen window.
    const qint64 bucket = now.toMSecsSinceEpoch() / 1500;
    DeepLinkRequest request;
    request.kind = DeepLinkKind::Route;
    request.key = u"r:"_s + route + u':' + QString::number(bucket);
    request.source = source;
    request.route = route;
    request.createdAt = now;
    enqueue(std::move(request));
}

void DeepLinks::openNotification(const Json &payload, const QString &source, bool launch)
{
    const QString type = memberText(payload, "type", QString());
    if (type == u"permissions_changed" || type == u"call_end")
        return;
    const QString key = DeepLinkRoutes::keyFor(payload);
    // Only a launch consults the stored keys; within a run, enqueue() and m_seen catch repeats.
    // This check must stay ahead of rememberPersisted() below, or a launch would find its own key.
    if (launch && persistedSeen(key))
        return;
    DeepLinkRequest request;
    request.key = key;
    request.source = source;
    request.createdAt = Clock::instance().now();
    const QString callId = memberText(payload, "callId", QString());
    // A call notification without an id cannot be asked about or marked as handled, so it is
    // treated as an ordinary page.
    if (type == u"call" && !callId.isEmpty()) {
        request.kind = DeepLinkKind::CallTap;
        request.conversationId = memberText(payload, "conversationId", QString());
        request.callId = callId;
        request.callType = memberText(payload, "callType", u"audio"_s);
        request.startedAt = memberText(payload, "startedAt");
    } else {
        request.kind = DeepLinkKind::Route;
        request.route = DeepLinkRoutes::forNotification(payload);
    }
    enqueue(std::move(request));
    rememberPersisted(key);
}

void DeepLinks::openAcceptedCall(const QString &conversationId, const QString &callId,
                                 const QString &callType)
{
    if (conversationId.isEmpty() || callId.isEmpty())
        return;
    DeepLinkRequest request;
    request.kind = DeepLinkKind::CallAccepted;
    // The prefix keeps this key apart from that of a tapped notification for the same call, so
    // both can be queued. The accepted one goes first and marks the call handled, which lets
    // openCallTap() drop the other.
    request.key = u"accept:"_s + callId;
    request.source = u"callkit"_s;
    request.conversationId = conversationId;
    request.callId = callId;
    request.callType = callType;
    request.createdAt = Clock::instance().now();
    enqueue(std::move(request));
}

void DeepLinks::enqueue(DeepLinkRequest request)
{
    // Covers requests flush() has already taken out; the scan below covers those still waiting. A
    // key taken at 10:00 is refused at 10:29 and accepted again from 10:30.
    const auto seen = m_seen.constFind(request.key);
    if (seen != m_seen.cend() &&
        seen.value().msecsTo(request.createdAt) < std::chrono::milliseconds(kSeenWindow).count())
        return;
    if (std::any_of(m_queue.cbegin(), m_queue.cend(),
                    [&](const DeepLinkRequest &queued) { return queued.key == request.key; }))
        return;
    qCInfo(lcRouter).noquote() << "[deeplink] antre" << request.toString();
    m_queue.push_back(std::move(request));
    kick();
}

void DeepLinks::attach(std::shared_ptr<DeepLinkHost> host)
{
    m_host = std::move(host);
    kick();
}

void DeepLinks::detach()
{
    // A pass in progress holds its own reference to the host, so the request being opened finishes
    // with it; the next round finds no host and stops.
    m_host.reset();
}

void DeepLinks::kick()
{
    // The running pass picks this up in its loop condition, so no second pass is started beside
    // it.
    if (m_running) {
        m_again = true;
        return;
    }
    // Several kicks before the timer fires share one pass.
    if (std::exchange(m_scheduled, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        // The namespace is spelled out because the member detach() hides the free function of that
        // name.
        core::detach(flush(), lcRouter(), "DeepLinks.flush");
    });
}

std::optional<std::size_t> DeepLinks::pick() const
{
    const auto find = [this](DeepLinkKind kind) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < m_queue.size(); ++i) {
            if (m_queue[i].kind == kind)
                return i;
        }
        return std::nullopt;
    };
    // Calls come before pages, and the oldest of each call kind comes first. With page A, tap B
    // and page C queued in that order, B is picked first, then C.
    if (const auto accepted = find(DeepLinkKind::CallAccepted))
        return accepted;
    if (const auto tap = find(DeepLinkKind::CallTap))
        return tap;
    // Searches from the back for the newest page. The decrement inside the test lets the unsigned
    // index reach 0 without wrapping.
    for (std::size_t i = m_queue.size(); i-- > 0;) {
        if (m_queue[i].kind == DeepLinkKind::Route)
            return i;
    }
    if (m_queue.empty())
        return std::nullopt;
    return 0;
}

QCoro::Task<> DeepLinks::flush()
{
    if (m_running)
        co_return;
    m_running = true;
    // A failing hook ends the pass; the requests stay for the next kick.
    struct Stop
    {
        DeepLinks *self;
        // Runs on every way out, early returns and exceptions included. The flag is cleared before
        // the signal, so a slot that calls kick() schedules a new pass.
        ~Stop()
        {
            self->m_running = false;
            Q_EMIT self->idle();
        }
    } stop{this};
    do {
        // Cleared before the queue is read, so a kick that arrives during this round is still set
        // at the loop test.
        m_again = false;
        while (!m_queue.empty()) {
            // Read afresh each round, because attach() or detach() may run while open() is
            // suspended. The local copy keeps the host alive across that wait.
            const std::shared_ptr<DeepLinkHost> host = m_host;
            if (!host || !host->isSignedIn() || !host->isReady())
                co_return;
            const QDateTime now = Clock::instance().now();
            // Expired requests go before one is picked, so a call tapped more than two minutes ago
            // is dropped even if sign-in has only just finished.
            std::erase_if(m_queue, [&](const DeepLinkRequest &request) {
                return request.createdAt.msecsTo(now) > lifetimeOf(request.kind).count();
            });
            const auto index = pick();
            if (!index)
                break;
            // Only pages wait for the app lock; calls open while it covers the window. As calls
            // are picked first, none can be stuck behind the page that stops here.
            if (m_queue[*index].kind == DeepLinkKind::Route && host->isCovered())
                co_return;
            // Copied and erased before the wait below, since a request queued meanwhile can
            // reallocate the vector or shift the index.
            DeepLinkRequest request = m_queue[*index];
            m_queue.erase(m_queue.begin() + std::ptrdiff_t(*index));
            if (request.kind == DeepLinkKind::Route) {
                // Only the newest page opens; the others count as opened.
                for (const DeepLinkRequest &other : m_queue) {
                    if (other.kind == DeepLinkKind::Route)
                        m_seen.insert(other.key, now);
                }
                std::erase_if(m_queue, [](const DeepLinkRequest &other) {
                    return other.kind == DeepLinkKind::Route;
                });
            }
            // Marked before opening, so a duplicate that arrives while open() is suspended is
            // refused. A request that fails is therefore not tried again.
            m_seen.insert(request.key, now);
            QString failure;
            try {
                co_await open(host, request);
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
                if (failure.isEmpty())
                    failure = u"?"_s;
            }
            if (failure.isEmpty()) {
                healthCheckLater(host, request);
            } else {
                qCWarning(lcRouter).noquote()
                    << "[deeplink] gagal" << request.toString() + u": "_s + failure;
                recover(*host);
            }
        }
    } while (m_again);
}

QCoro::Task<> DeepLinks::open(std::shared_ptr<DeepLinkHost> host, DeepLinkRequest request)
{
    switch (request.kind) {
    case DeepLinkKind::CallAccepted: {
        // Ids go in as encoded values; an id that cannot be one opens nothing.
        const auto location = RouterRules::callLocation(request.conversationId, request.callId,
                                                        request.callType, true);
        if (!location)
            co_return;
        // Marked before navigating, so a tap on the same call's notification that is handled later
        // finds it taken.
        host->markCallHandled(request.callId);
        navigate(*host, *location);
        co_return;
    }
    case DeepLinkKind::CallTap:
        co_await openCallTap(std::move(host), std::move(request));
        co_return;
    case DeepLinkKind::Route:
        // Routes are queued as raw text and checked here, so every page request passes the same
        // rules whatever its source. A missing or refused route becomes "/".
        navigate(*host, DeepLinkRoutes::normalize(request.route.value_or(QString())));
        co_return;
    }
}

QCoro::Task<> DeepLinks::openCallTap(std::shared_ptr<DeepLinkHost> host, DeepLinkRequest request)
{
    // Where the user lands if the call is over: its conversation, or the call list when none is
    // known. Encoding keeps an id containing "/" within one segment.
    const QString base =
        request.conversationId.isEmpty()
            ? u"/chat/calls"_s
            : u"/chat/"_s + QString::fromLatin1(QUrl::toPercentEncoding(request.conversationId));
    if (host->isCallHandled && host->isCallHandled(request.callId))
        co_return;
    const std::optional<QString> status = co_await statusWithin(host, request.callId);
    bool stale = false;
    if (request.startedAt) {
        const QDateTime started = QDateTime::fromString(*request.startedAt, Qt::ISODateWithMs);
        // The clock is read after the status wait, so the wait counts: a call that began 46
        // seconds before the tap is 52 seconds old after a full timeout, which is stale. Without a
        // valid start time a call is not stale.
        stale = started.isValid() &&
                started.secsTo(Clock::instance().now()) > std::chrono::seconds(kStaleCall).count();
    }
    // The server's word wins: "ringing" opens even an old call, and any other status ends it. Age
    // decides only when there is no status.
    const bool ringing = status == u"ringing"_s || (!status && !stale);
    if (!request.conversationId.isEmpty() && ringing) {
        if (const auto location = RouterRules::callLocation(request.conversationId, request.callId,
                                                            request.callType)) {
            host->markCallHandled(request.callId);
            navigate(*host, *location);
            co_return;
        }
    }
    host->toast(u"Panggilan sudah berakhir"_s);
    navigate(*host, DeepLinkRoutes::normalize(base, u"/chat"_s));
}

void DeepLinks::navigate(DeepLinkHost &host, const QString &location)
{
    // Compares the whole location, so the same path with another query still navigates.
    if (host.currentLocation() == location)
        return;
    const QUrl url(location);
    const QString path = url.isValid() ? url.path() : location;
    static const QStringList roots = {u"/"_s, u"/work"_s, u"/chat"_s, u"/people"_s, u"/profile"_s};
    // The query plays no part in the choice: "/chat/42?x=1" uses go, while "/games/join?room=AB12"
    // uses push.
    if (roots.contains(path) || DeepLinkRoutes::isBranchDetail(path))
        host.go(location);
    else
        host.push(location);
}

void DeepLinks::healthCheckLater(const std::shared_ptr<DeepLinkHost> &host,
                                 const DeepLinkRequest &request)
{
    ClockTimer *timer = Clock::instance().createTimer().release();
    // Ownership passes from the released pointer to this object, which deletes the timer if it is
    // destroyed before the check runs.
    timer->setParent(this);
    // A weak reference, so a pending check does not keep a detached host alive. The check is also
    // skipped when another host has taken over.
    const std::weak_ptr<DeepLinkHost> weakHost = host;
    connect(timer, &ClockTimer::timeout, this, [this, timer, weakHost, request] {
        timer->stop();
        timer->deleteLater();
        const auto current = weakHost.lock();
        if (!current || current != m_host)
            return;
        // Starts as false so that a hook that throws counts as an unhealthy page.
        bool healthy = false;
        try {
            healthy = current->isHealthy();
        } catch (const std::exception &) {
        }
        if (!healthy) {
            qCWarning(lcRouter).noquote()
                << "[deeplink]" << request.toString() << "berakhir di halaman kosong → Beranda";
            recover(*current);
        }
    });
    timer->start(kHealthCheckDelay);
}

void DeepLinks::recover(DeepLinkHost &host)
{
    // Two separate blocks, so the message is still attempted when going home throws, and neither
    // failure ends the caller's pass.
    try {
        host.go(u"/"_s);
    } catch (const std::exception &) {
    }
    try {
        host.toast(u"Halaman dari notifikasi tidak bisa dibuka"_s);
    } catch (const std::exception &) {
    }
}

bool DeepLinks::persistedSeen(const QString &key)
{
    if (key.startsWith(u"h:"))
        return false;
    // If the stored list cannot be read, the key counts as new and the notification still opens.
    try {
        return Prefs::instance()
            .stringList(QString::fromLatin1(kSeenPref))
            .value_or(QStringList())
            .contains(key);
    } catch (const std::exception &) {
        return false;
    }
}

void DeepLinks::rememberPersisted(const QString &key)
{
    // Keys made from the payload's content are not stable ids: they are never kept across runs.
    if (key.startsWith(u"h:"))
        return;
    try {
        const QString pref = QString::fromLatin1(kSeenPref);
        QStringList keys = Prefs::instance().stringList(pref).value_or(QStringList());
        // Removing and appending moves a repeated key to the end, which keeps the list oldest
        // first. The trim then cuts from the front: of 41 keys the first goes and the newest 40
        // stay.
        keys.removeAll(key);
        keys.append(key);
        if (keys.size() > kPersistedSeen)
            keys = keys.mid(keys.size() - kPersistedSeen);
        Prefs::instance().setStringList(pref, keys);
    } catch (const std::exception &e) {
        qCInfo(lcRouter) << "[deeplink] tidak tersimpan:" << e.what();
    }
}

} // namespace velto::core
