/*
 * Combines three requests into the team's view: activity over the range, a summary of one day and
 * the list of consents. fetch() stores them under the keys team, summary and consents, and the
 * getters pick their part with part() and shape it for QML. The tab is filled with all three or
 * not at all.
 */
#include "features/center/operational/tracker/tracker_team_state.h"

#include "features/center/core/center_api.h"
#include "features/center/operational/tracker_records.h"

#include <nlohmann/json.hpp>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center {

TrackerTeamState::TrackerTeamState(QObject *parent)
    : TrackerTeamState(CenterApi::instance(), QDate::currentDate(), parent)
{}

TrackerTeamState::TrackerTeamState(CenterApi &api, QDate today, QObject *parent)
    : TrackerTabState(api, parent), m_today(today)
{
    restart();
}

void TrackerTeamState::setDays(int days)
{
    // No signal of its own: restart() emits changed() before it loads. Choosing the current range
    // again loads it afresh.
    m_days = days;
    restart();
}

QVariantList TrackerTeamState::rangeOptions()
{
    return operational::rangeOptions();
}

QCoro::Task<Json> TrackerTeamState::fetch()
{
    const auto [from, to] = operational::rangeOf(m_days, m_today);
    CenterQuery range;
    range.emplace_back(u"date_from"_s, from.toStdString());
    range.emplace_back(u"date_to"_s, to.toStdString());
    // The summary covers a single day, the last of the range, so its figures do not grow with the
    // number of days chosen.
    CenterQuery day;
    day.emplace_back(u"date"_s, to.toStdString());
    const QString teamPath = u"/tracker/team-activity"_s;
    const QString summaryPath = u"/tracker/summary"_s;
    const QString consentsPath = u"/tracker/consents"_s;
    // The three run at once: each request starts when its task is made.
    auto teamCall = m_api.obj(teamPath, std::move(range));
    auto summaryCall = m_api.obj(summaryPath, std::move(day));
    auto consentsCall = m_api.list(consentsPath);
    // Each call is awaited in its own try, so a failure does not skip the others, and the first
    // one in the order of awaiting is kept. If summary and consents both fail, the summary's error
    // is reported, even if the other arrived earlier.
    std::exception_ptr failure;
    Json out = Json::object();
    try {
        out["team"] = co_await std::move(teamCall);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        out["summary"] = co_await std::move(summaryCall);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    try {
        std::vector<Json> rows = co_await std::move(consentsCall);
        // Packed into an array because the answer is one JSON value; audit() turns it back into
        // rows.
        Json consents = Json::array();
        for (Json &entry : rows)
            consents.push_back(std::move(entry));
        out["consents"] = std::move(consents);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // One failing request fails the whole tab.
    if (failure)
        std::rethrow_exception(failure);
    co_return out;
}

// Gives a copy of one part, or null JSON before the first answer, so the functions that shape the
// parts must accept null.
Json TrackerTeamState::part(const char *key) const
{
    return data() ? data()->value(key, Json()) : Json();
}

QVariantList TrackerTeamState::tiles() const
{
    // Needs two parts at once, the range's activity and the last day's summary; before an answer
    // the list is empty rather than built from nulls.
    return data() ? operational::teamTiles(part("team"), part("summary")) : QVariantList();
}

QVariantList TrackerTeamState::members() const
{
    return operational::teamMembers(part("team"));
}

QVariantList TrackerTeamState::productive() const
{
    const Json summary = part("summary");
    // value() throws on anything that is not an object, and the summary is null until loaded,
    // hence the check. A missing key passes null on in the same way.
    return operational::domainBars(
        summary.is_object() ? summary.value("top_productive_domains", Json()) : Json());
}

QVariantList TrackerTeamState::unproductive() const
{
    const Json summary = part("summary");
    return operational::domainBars(
        summary.is_object() ? summary.value("top_unproductive_domains", Json()) : Json());
}

QVariantList TrackerTeamState::audit() const
{
    return operational::auditRows(CenterApi::rows(part("consents")));
}

} // namespace velto::center

#include "moc_tracker_team_state.cpp"
