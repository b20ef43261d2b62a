/*
 * Turns the trip page's bundle and this device's location sharer into the values the live sharing
 * section displays. Readings are computed on request from the page and the sharer, and changed()
 * tells QML to ask again when either of them moves. Control goes the other way through toggle(),
 * which asks the server first and starts the sharer only after it agrees, and through
 * startSending(), which goes straight to the sharer. syncSharer() follows the server's flag
 * whenever the page reports a change. The page is held weakly, so methods check it before use and
 * the coroutine checks it again after waiting.
 */
#include "features/travel/trip_safety_state.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/maps/map_common.h"
#include "features/travel/live_trip_sharer.h"
#include "features/travel/travel_api.h"
#include "features/travel/trip_detail_screen_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::travel {

namespace {

Q_LOGGING_CATEGORY(lcSafety, "velto.travel")

QString safetyText(const Json &map, const char *key)
{
    return center::fmt::s(core::memberOf(map, key));
}

QString pingAccuracyText(const Json &ping)
{
    // A ping without a usable accuracy counts as 0, and the value is rounded to whole metres: 12.6
    // becomes "13" and the row reads "±13 m".
    const double accuracy = center::fmt::number(core::memberOf(ping, "accuracy_m")).value_or(0);
    return QString::number(std::llround(accuracy));
}

} // namespace

TripSafetyState::TripSafetyState(QObject *parent)
    : TripSafetyState(TravelApi::instance(), LiveTripSharer::instance(), parent)
{}

TripSafetyState::TripSafetyState(TravelApi &api, LiveTripSharer &sharer, QObject *parent)
    : QObject(parent), m_api(api), m_sharer(sharer)
{
    // Every ping accepted or failed, every start and stop, shows on the page at once.
    connect(&m_sharer, &LiveTripSharer::changed, this, &TripSafetyState::changed);
}

void TripSafetyState::setDetail(TripDetailScreenState *detail)
{
    if (detail == m_detail)
        return;
    // Without these the old page would go on moving the sharer. The sharer's own connection from
    // the constructor stays.
    disconnect(m_bundle);
    disconnect(m_pings);
    disconnect(m_busy);
    m_detail = detail;
    // Forgetting the old page's flag makes the new page's first bundle count as a change, even
    // when both trips have the same value.
    m_synced.reset();
    if (detail) {
        m_bundle = connect(detail, &TripDetailScreenState::changed, this, [this] {
            syncSharer();
            Q_EMIT changed();
        });
        m_pings =
            connect(detail, &TripDetailScreenState::pingsChanged, this, &TripSafetyState::changed);
        m_busy =
            connect(detail, &TripDetailScreenState::busyChanged, this, &TripSafetyState::changed);
        // The page may already hold its bundle, in which case no change signal would come to
        // trigger the first sync.
        syncSharer();
    }
    Q_EMIT detailChanged();
    Q_EMIT changed();
}

QString TripSafetyState::tripId() const
{
    return m_detail ? m_detail->tripId() : QString();
}

void TripSafetyState::syncSharer()
{
    // Until a bundle is there, m_synced stays empty. An empty value equals neither true nor false,
    // so the first bundle gets acted on: a first false stops a sharer still working for this trip.
    if (!m_detail || !m_detail->detail())
        return;
    // Only a JSON true counts as sharing; a 1 or a "true" text reads as off.
    const bool sharing = core::memberOf(m_detail->trip(), "live_sharing") == Json(true);
    // Only a change of the server's flag moves the sharer: an unrelated reply must not restart
    // what the user or the server just stopped.
    if (m_synced == sharing)
        return;
    m_synced = sharing;
    const QString id = tripId();
    if (sharing)
        core::detach(m_sharer.resumeIfNeeded(id), lcSafety(), "live sharing resume");
    else if (m_sharer.tripId() == id)
        m_sharer.stop();
}

bool TripSafetyState::shown() const
{
    // A user who may not share still sees the section while the trip is shared.
    return m_detail && (m_detail->can(u"can_live_share"_s) || on());
}

bool TripSafetyState::on() const
{
    return m_detail && core::memberOf(m_detail->trip(), "live_sharing") == Json(true);
}

bool TripSafetyState::switchEnabled() const
{
    return m_detail && m_detail->can(u"can_live_share"_s) && !m_detail->busy();
}

QString TripSafetyState::subtitle() const
{
    if (!on())
        return u"Atasan & peserta dapat melihat posisi Anda selama perjalanan"_s;
    if (!m_sharer.isSharing(tripId()))
        return u"Aktif untuk perjalanan ini"_s;
    QString line = u"Perangkat ini mengirim lokasi"_s;
    if (const auto &last = m_sharer.lastPing())
        line += u" · terakhir "_s + last->toLocalTime().toString(u"HH.mm"_s);
    return line;
}

bool TripSafetyState::offerStart() const
{
    // on() comes first because it is true only with a page, which the next term dereferences.
    return on() && m_detail->can(u"can_live_share"_s) && !m_sharer.isSharing(tripId());
}

QString TripSafetyState::sharerError() const
{
    // The sharer keeps one error for the trip it holds, so another trip's error is not displayed
    // here.
    if (!m_detail || m_sharer.tripId() != tripId())
        return {};
    return m_sharer.lastError().value_or(QString());
}

QVariantList TripSafetyState::pings() const
{
    QVariantList out;
    if (!m_detail)
        return out;
    // Rows keep the order of the page's list, because openPing() uses the row number as an index
    // into that same list.
    for (const QVariant &value : m_detail->pings()) {
        const Json ping = core::fromVariant(value);
        const QString name = safetyText(ping, "user_name");
        out.append(QVariantMap{
            {u"initials"_s, center::fmt::initialsOf(name)},
            {u"name"_s, name},
            {u"subtitle"_s, u"Diperbarui "_s + core::relativeTime(safetyText(ping, "created_at")) +
                                u" · ±"_s + pingAccuracyText(ping) + u" m"_s},
            {u"tooltip"_s, u"Lihat "_s + name + u" di peta"_s}});
    }
    return out;
}

void TripSafetyState::toggle(bool on)
{
    if (!m_detail || m_detail->busy())
        return;
    core::detach(toggleTask(on), lcSafety(), "live sharing switch");
}

QCoro::Task<> TripSafetyState::toggleTask(bool on)
{
    QPointer<TripSafetyState> self(this);
    // The section may be given another page during the request, so the reply, the toast and the
    // busy mark go to the page that asked.
    QPointer<TripDetailScreenState> page = m_detail;
    const QString id = page->tripId();
    page->setBusy(true);
    bool accepted = false;
    try {
        auto switching = m_api.setLiveSharing(id, on);
        const Json reply = co_await std::move(switching);
        if (!page || !self)
            co_return;
        accepted = true;
        // The reply may be the bundle itself or carry it under "detail". With neither, the page
        // keeps the bundle it has.
        if (reply.is_object() && reply.contains("trip"))
            page->setDetail(reply);
        else if (const Json &inner = core::memberOf(reply, "detail"); inner.is_object())
            page->setDetail(inner);
        Q_EMIT page->toast(on ? u"Berbagi lokasi aktif"_s : u"Berbagi lokasi dimatikan"_s, false);
    } catch (...) {
        if (page)
            Q_EMIT page->toast(center::errorText(std::current_exception()), true);
    }
    // Busy ends before the sharer starts and the pings load, so the switch is not locked during
    // those steps.
    if (page)
        page->setBusy(false);
    if (!self || !page)
        co_return;
    if (on) {
        // Sending before the server allows it would only collect refusals.
        if (!accepted)
            co_return;
        auto starting = m_sharer.start(id);
        co_await std::move(starting);
        if (!page)
            co_return;
        auto loading = page->loadPings();
        co_await std::move(loading);
    } else if (m_sharer.tripId() == id) {
        // Switching off does not look at accepted: this device stops sending for the trip even
        // when the server's call failed.
        m_sharer.stop();
    }
}

void TripSafetyState::startSending()
{
    if (!m_detail)
        return;
    core::detach(m_sharer.start(tripId()), lcSafety(), "live sharing start");
}

void TripSafetyState::openPing(int index) const
{
    // The list may have become shorter since the row was drawn.
    if (!m_detail || index < 0 || index >= m_detail->pings().size())
        return;
    const Json ping = core::fromVariant(m_detail->pings().at(index));
    maps::openMap(safetyText(ping, "user_name"),
                  center::fmt::number(core::memberOf(ping, "latitude")),
                  center::fmt::number(core::memberOf(ping, "longitude")));
}

} // namespace velto::travel
