/*
 * Feeds the message log tab, whose list and totals load independently. The paged model calls back
 * into query() for each page, so a request carries the filters held at that moment. Setters
 * therefore store their value first and refresh afterwards. The totals are requested once, from
 * the constructor.
 */
#include "features/center/marketing/wa/wa_logs_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/marketing/wa/wa_records.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcWa)

namespace velto::center::wa {

WaLogsTabState::WaLogsTabState(QObject *parent) : WaLogsTabState(CenterApi::instance(), parent) {}

WaLogsTabState::WaLogsTabState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    QPointer<WaLogsTabState> self(this);
    // The model is a child of this object and is deleted with it. Its fetcher still checks self,
    // falling back to an empty query, and it has to exist before refreshList() below uses it.
    m_list = new PagedListModel(
        [self, &api](int page) -> QCoro::Task<CenterPage> {
            CenterQuery query = self ? self->query(page) : CenterQuery{};
            const QString path = u"/wa/logs"_s;
            CenterPage result = co_await api.page(path, std::move(query));
            co_return result;
        },
        this);
    core::detach(loadSummary(), lcWa(), "wa log summary");
    core::detach(refreshList(), lcWa(), "wa log");
}

WaLogsTabState::~WaLogsTabState() = default;

QVariantList WaLogsTabState::statusOptions() const
{
    return optionList(logStatuses());
}

QVariantList WaLogsTabState::triggerOptions() const
{
    return optionList(triggerTypes());
}

// Every page request is built here, so page 2 keeps the same filters and the same size of 30 as
// page 1, provided no setter ran in between.
CenterQuery WaLogsTabState::query(int page) const
{
    CenterQuery query;
    query.emplace_back(u"page"_s, Json(page));
    query.emplace_back(u"per_page"_s, Json(30));
    query.emplace_back(u"status"_s, Json(core::utf8(m_status)));
    query.emplace_back(u"trigger_type"_s, Json(core::utf8(m_trigger)));
    query.emplace_back(u"search"_s, Json(core::utf8(m_search)));
    return query;
}

QVariantMap WaLogsTabState::row(const QVariantMap &entry)
{
    return logRow(core::fromVariant(entry));
}

QCoro::Task<> WaLogsTabState::loadSummary()
{
    QPointer<WaLogsTabState> self(this);
    try {
        const QString path = u"/wa/logs/summary"_s;
        const Json summary = co_await m_api.obj(path);
        // The tab may have closed during the request; its members must not be touched then.
        if (!self)
            co_return;
        m_tiles = logTiles(summary);
        Q_EMIT tilesChanged();
    } catch (...) {
        // The totals stay away; the list works without them.
    }
}

QCoro::Task<> WaLogsTabState::refreshList()
{
    co_await m_list->refresh();
}

void WaLogsTabState::setStatus(const QString &status)
{
    // Stored before the refresh, since query() reads the member when the model asks for a page.
    // The other two setters rely on the same order.
    m_status = status;
    Q_EMIT filtersChanged();
    refresh();
}

void WaLogsTabState::setTrigger(const QString &trigger)
{
    m_trigger = trigger;
    Q_EMIT filtersChanged();
    refresh();
}

// Sends no filtersChanged(), because the search text is not exposed as a property that a binding
// could follow.
void WaLogsTabState::setSearch(const QString &search)
{
    m_search = search;
    refresh();
}

void WaLogsTabState::refresh()
{
    core::detach(refreshList(), lcWa(), "wa log");
}

} // namespace velto::center::wa

#include "moc_wa_logs_state.cpp"
