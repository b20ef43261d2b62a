/*
 * Keeps the live position sharing of one business trip going: a trip id plus an active timer means
 * sharing is on, and the id is mirrored in Prefs for a restart. start() clears the earlier state,
 * stores the id, waits for one tick() and only then arms the timer, whose timeouts run tick()
 * again. tick() takes a fix, sends it through TravelApi and calls stop() when the server's refusal
 * is final. State can change while a coroutine waits, so the object and the trip id are checked
 * again afterwards.
 */
#include "features/travel/live_trip_sharer.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/platform/geolocation.h"
#include "core/prefs.h"
#include "core/session_scope.h"
#include "features/center/core/center_api.h"
#include "features/travel/travel_api.h"

#include <QLoggingCategory>
#include <QPointer>

#include <chrono>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::travel {

namespace {

Q_LOGGING_CATEGORY(lcLiveShare, "velto.travel")

LiveTripSharer *g_sharerOverride = nullptr;

QString sharerKey()
{
    return QString::fromUtf16(LiveTripSharer::kTripKey);
}

} // namespace

LiveTripSharer::LiveTripSharer(TravelApi &api, QObject *parent) : QObject(parent), m_api(api) {}

LiveTripSharer::~LiveTripSharer() = default;

LiveTripSharer &LiveTripSharer::instance()
{
    if (g_sharerOverride)
        return *g_sharerOverride;
    static LiveTripSharer *sharer = [] {
        // Never deleted, so the raw pointer captured by the session-scope callback below stays
        // valid for the whole process.
        auto *created = new LiveTripSharer(TravelApi::instance());
        // The next user must not go on sending the position in the previous user's trip.
        core::SessionScope::instance().add(u"travel.live"_s, [created] { created->stop(); });
        return created;
    }();
    return *sharer;
}

void LiveTripSharer::setInstance(LiveTripSharer *sharer)
{
    g_sharerOverride = sharer;
}

bool LiveTripSharer::running() const
{
    // Still false while start() waits for its first ping, because the timer is created only after
    // that.
    return m_timer && m_timer->isActive();
}

bool LiveTripSharer::isSharing(const QString &tripId) const
{
    return m_tripId && *m_tripId == tripId && running();
}

QCoro::Task<> LiveTripSharer::start(QString tripId)
{
    QPointer<LiveTripSharer> self(this);
    // Drops the old timer before the id changes, so that it cannot ping for the new trip.
    stop(false);
    m_tripId = tripId;
    try {
        // A failed write costs only the resume after a restart; the sharing itself goes on.
        core::Prefs::instance().setText(sharerKey(), tripId);
    } catch (const std::exception &e) {
        qCWarning(lcLiveShare) << "live trip not stored:" << e.what();
    }
    co_await tick();
    if (!self)
        co_return;
    // A first ping that met a stop condition already ended the sharing.
    if (m_tripId == tripId) {
        m_timer = core::Clock::instance().createTimer();
        connect(m_timer.get(), &core::ClockTimer::timeout, this,
                [this] { core::detach(tick(), lcLiveShare(), "live ping"); });
        m_timer->start(std::chrono::milliseconds(kPeriodMs), true);
    }
    Q_EMIT changed();
}

void LiveTripSharer::stop(bool notify)
{
    // The last ping time and error are kept, so a listener can still read why the sharing ended.
    m_timer.reset();
    m_tripId.reset();
    try {
        core::Prefs::instance().remove(sharerKey());
    } catch (const std::exception &e) {
        qCWarning(lcLiveShare) << "live trip not forgotten:" << e.what();
    }
    if (notify)
        Q_EMIT changed();
}

QCoro::Task<> LiveTripSharer::resumeIfNeeded(QString tripId)
{
    if (running())
        co_return;
    try {
        const std::optional<QString> stored = core::Prefs::instance().text(sharerKey());
        if (stored && *stored == tripId) {
            auto starting = start(tripId);
            co_await std::move(starting);
        }
    } catch (const std::exception &e) {
        qCWarning(lcLiveShare) << "live sharing not resumed:" << e.what();
    }
}

QCoro::Task<> LiveTripSharer::tick()
{
    if (!m_tripId)
        co_return;
    QPointer<LiveTripSharer> self(this);
    // A copy, because stop() or another start() may change m_tripId while the fix or the ping is
    // awaited.
    const QString id = *m_tripId;
    try {
        core::Geolocation &geo = core::Geolocation::instance();
        // A missing permission or fix ends up in lastError through the last handler and leaves the
        // timer alone, so the next timeout tries again.
        if (geo.permission() != core::Geolocation::Permission::Granted)
            throw std::runtime_error("Izin lokasi belum diberikan.");
        auto locating = geo.currentPosition(std::chrono::milliseconds(kFixTimeoutMs));
        const std::optional<core::GeoPosition> fix = co_await std::move(locating);
        if (!fix)
            throw std::runtime_error("Lokasi belum didapat. Coba di area terbuka.");
        auto sending = m_api.ping(id, fix->accuracy, fix->latitude, fix->longitude);
        co_await std::move(sending);
        if (!self)
            co_return;
        m_lastPing = core::Clock::instance().now().toLocalTime();
        m_lastError.reset();
    } catch (const center::CenterError &e) {
        if (!self)
            co_return;
        m_lastError = e.message();
        // This code, 403 and 404 are final; another failure, such as a 500, only sets lastError
        // and sharing continues.
        const bool off = e.code() == u"LIVE_SHARING_OFF"_s;
        // Only a ping of the trip still shared may end it: a late answer for an earlier trip
        // leaves the current one alone.
        if ((off || e.status() == 403 || e.status() == 404) && m_tripId == id)
            stop(false);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_lastError = QString::fromUtf8(e.what());
    }
    Q_EMIT changed();
}

} // namespace velto::travel
