/*
 * Loads one person's browser activity for a range of days and turns the answer into values for
 * QML. Property writes are only stored until componentComplete() begins the first load; after that
 * a new user or a chosen range starts the tab over. fetch() builds an object with an activity key
 * and, for the user's own report, a consent key, and the getters read those keys from the last
 * answer. Consent changes go through runChange(), so a success loads the report again.
 */
#include "features/center/operational/tracker/tracker_activity_state.h"

#include "core/api_path.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/operational/tracker_records.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center {

TrackerActivityState::TrackerActivityState(QObject *parent)
    : TrackerActivityState(CenterApi::instance(), QDate::currentDate(), parent)
{}

// The day is fixed at construction, and each load computes its range from this same day.
TrackerActivityState::TrackerActivityState(CenterApi &api, QDate today, QObject *parent)
    : TrackerTabState(api, parent), m_today(today)
{}

void TrackerActivityState::componentComplete()
{
    // Set before the load, so that a later setter call restarts by itself. Without the flag, QML's
    // initial property writes would each send requests.
    m_started = true;
    restart();
}

void TrackerActivityState::setUserId(const QString &id)
{
    // The same id neither signals nor reloads, unlike setDays(), which starts over on equal values
    // too.
    if (id == m_userId)
        return;
    m_userId = id;
    Q_EMIT userIdChanged();
    if (m_started)
        restart();
}

void TrackerActivityState::setDays(int days)
{
    m_days = days;
    Q_EMIT daysChanged();
    // Another range starts over, also the range already shown.
    if (m_started)
        restart();
}

QVariantList TrackerActivityState::rangeOptions()
{
    return operational::rangeOptions();
}

QCoro::Task<Json> TrackerActivityState::fetch()
{
    const auto [from, to] = operational::rangeOf(m_days, m_today);
    CenterQuery range;
    range.emplace_back(u"date_from"_s, from.toStdString());
    range.emplace_back(u"date_to"_s, to.toStdString());
    // Taken into the coroutine before any suspension: the second request of the own report runs
    // after a co_await, when this state may be gone and m_api must not be read through it.
    CenterApi &api = m_api;
    if (!m_userId.isEmpty()) {
        const QString path = u"/tracker/activity/"_s + core::pathSegment(m_userId);
        // A member's answer carries no consent key, so the consent getters find a null value
        // there.
        Json member = Json::object();
        member["activity"] = co_await api.obj(path, std::move(range));
        co_return member;
    }
    const QString consentPath = u"/tracker/consent"_s;
    const QString activityPath = u"/tracker/my-activity"_s;
    Json own = Json::object();
    own["consent"] = co_await api.obj(consentPath);
    // Null stands for a report not asked for: the load still succeeds and the phase becomes ready,
    // while hasActivity() stays false.
    own["activity"] = nullptr;
    // Activity is never asked for before the user agreed.
    if (operational::consentGiven(own["consent"]))
        own["activity"] = co_await api.obj(activityPath, std::move(range));
    co_return own;
}

bool TrackerActivityState::consented() const
{
    return data() && operational::consentGiven(data()->value("consent", Json()));
}

QString TrackerActivityState::consentText() const
{
    if (!consented())
        return u"Activity tracker mencatat domain yang Anda buka di browser kerja (bukan isi "
               u"halaman) untuk laporan produktivitas. Berikan persetujuan untuk mulai."_s;
    const Json consent = data()->value("consent", Json());
    return u"Disetujui "_s + fmt::fmtDateTime(fmt::s(consent.value("consented_at", Json()))) +
           u". Aktivitas dicatat lewat ekstensi browser Velto di komputer kerja Anda."_s;
}

bool TrackerActivityState::hasActivity() const
{
    return data() && data()->value("activity", Json()).is_object();
}

QVariantMap TrackerActivityState::report() const
{
    // hasActivity() has to come first: the const operator[] requires the key to exist, and data()
    // may be null before the first answer.
    return hasActivity() ? operational::activityReport((*data())["activity"]) : QVariantMap();
}

void TrackerActivityState::giveConsent()
{
    // The change holds a guarded pointer to the client and not this, because the request may
    // outlive the tab.
    QPointer<CenterApi> api(&m_api);
    runChange(
        [api]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            const QString path = u"/tracker/consent"_s;
            Json body = Json::object();
            co_await client.post(path, std::move(body));
        },
        u"Terima kasih, pelacakan aktif"_s);
}

void TrackerActivityState::revokeConsent()
{
    QPointer<CenterApi> api(&m_api);
    // After a success the restart asks for the consent anew, and fetch() then leaves the activity
    // null unless the server still reports a consent.
    runChange(
        [api]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            const QString path = u"/tracker/consent"_s;
            co_await client.del(path);
        },
        u"Persetujuan dicabut"_s);
}

} // namespace velto::center

#include "moc_tracker_activity_state.cpp"
