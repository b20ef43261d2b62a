#include "features/center/marketing/campaigns_screen_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/campaign_records.h"
#include "features/center/marketing/lead_records.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcMarketing)

namespace velto::center::marketing {

CampaignsScreenState::CampaignsScreenState(QObject *parent)
    : CampaignsScreenState(CenterApi::instance(), parent)
{}

CampaignsScreenState::CampaignsScreenState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    QPointer<CampaignsScreenState> self(this);
    m_list = new PagedListModel(
        [self, &api](int page) -> QCoro::Task<CenterPage> {
            CenterQuery query = self ? self->query() : CenterQuery{};
            query.emplace_back(u"page"_s, Json(page));
            query.emplace_back(u"per_page"_s, Json(20));
            CenterPage result = co_await api.page(u"/marketing/campaigns"_s, std::move(query));
            co_return result;
        },
        this);
    core::detach(loadBoard(true), lcMarketing(), "campaign board");
}

CampaignsScreenState::~CampaignsScreenState() = default;

QString CampaignsScreenState::boardPhase() const
{
    if (m_boardLoaded)
        return u"ready"_s;
    return m_boardFailure.isEmpty() ? u"skeleton"_s : u"error"_s;
}

QVariantList CampaignsScreenState::statusOptions() const
{
    return optionRows(campaignStatusOptions());
}

QVariantList CampaignsScreenState::channelOptions() const
{
    return optionRows(marketing::channelOptions());
}

bool CampaignsScreenState::canCreate() const
{
    return m_api.can(u"marketing:campaign:create"_s);
}

bool CampaignsScreenState::canEdit() const
{
    return m_api.can(u"marketing:campaign:edit"_s);
}

bool CampaignsScreenState::canManageColumns() const
{
    return m_api.can(u"marketing:campaign:manage_columns"_s);
}

CenterQuery CampaignsScreenState::query() const
{
    CenterQuery query;
    query.emplace_back(u"search"_s, Json(core::utf8(m_search)));
    query.emplace_back(u"channel"_s, Json(core::utf8(m_channel)));
    query.emplace_back(u"status"_s, Json(core::utf8(m_status)));
    return query;
}

QVariantMap CampaignsScreenState::exportRequest() const
{
    const QVariantMap filter = exportFilterOf(query());
    return {{u"path"_s, u"/marketing/campaigns/export"_s},
            {u"baseName"_s, u"kampanye"_s},
            {u"formats"_s, QStringList{u"pdf"_s, u"xlsx"_s}},
            {u"filter"_s, filter}};
}

QVariantMap CampaignsScreenState::row(const QVariantMap &campaign)
{
    return campaignRow(core::fromVariant(campaign));
}

void CampaignsScreenState::toggleView()
{
    m_board = !m_board;
    Q_EMIT viewChanged();
    if (!m_board)
        core::detach(refreshList(), lcMarketing(), "campaign list");
}

void CampaignsScreenState::setSearch(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    Q_EMIT filtersChanged();
    if (!m_board)
        core::detach(refreshList(), lcMarketing(), "campaign list");
}

void CampaignsScreenState::setStatus(const QString &status)
{
    m_status = status;
    Q_EMIT filtersChanged();
    if (!m_board)
        core::detach(refreshList(), lcMarketing(), "campaign list");
}

void CampaignsScreenState::setChannel(const QString &channel)
{
    m_channel = channel;
    Q_EMIT filtersChanged();
    if (!m_board)
        core::detach(refreshList(), lcMarketing(), "campaign list");
}

void CampaignsScreenState::refreshBoard()
{
    core::detach(loadBoard(false), lcMarketing(), "campaign board");
}

void CampaignsScreenState::reload()
{
    core::detach(loadBoard(true), lcMarketing(), "campaign board");
    if (!m_board)
        core::detach(refreshList(), lcMarketing(), "campaign list");
}

QCoro::Task<> CampaignsScreenState::refreshList()
{
    co_await m_list->refresh();
}

QCoro::Task<> CampaignsScreenState::loadBoard(bool fresh)
{
    QPointer<CampaignsScreenState> self(this);
    const quint64 generation = ++m_boardGeneration;
    if (fresh && (m_boardLoaded || !m_boardFailure.isEmpty())) {
        m_boardLoaded = false;
        m_columns.clear();
        m_boardFailure.clear();
        Q_EMIT boardChanged();
    }
    try {
        const std::vector<Json> columns = co_await m_api.list(u"/marketing/campaigns/kanban"_s);
        if (!self || generation != self->m_boardGeneration)
            co_return;
        m_columns = kanbanColumns(columns);
        m_boardLoaded = true;
        m_boardFailure.clear();
    } catch (...) {
        if (!self || generation != self->m_boardGeneration)
            co_return;
        // A failed reload keeps the board that was shown.
        if (m_boardLoaded)
            co_return;
        m_boardFailure = failureMap(std::current_exception());
    }
    Q_EMIT boardChanged();
}

QCoro::Task<> CampaignsScreenState::run(std::function<QCoro::Task<Json>()> request, QString done,
                                        bool fresh)
{
    QPointer<CampaignsScreenState> self(this);
    try {
        co_await request();
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
        co_return;
    }
    if (!self)
        co_return;
    if (!done.isEmpty())
        Q_EMIT toast(done, false);
    if (fresh)
        reload();
    else
        refreshBoard();
}

void CampaignsScreenState::move(const QVariantMap &card, const QString &column, int index)
{
    const QString id = card.value(u"id"_s).toString();
    if (!canEdit() || id.isEmpty() || column.isEmpty())
        return;
    QPointer<CenterApi> api(&m_api);
    const QString target = u"/marketing/campaigns/"_s + core::pathSegment(id) + u"/move"_s;
    Json body = Json::object();
    body["column_id"] = core::utf8(column);
    body["position"] = index + 1;
    core::detach(run([api, target,
                      body] { return (api ? *api : CenterApi::instance()).patch(target, body); },
                     QString(), false),
                 lcMarketing(), "campaign move");
}

QVariantList CampaignsScreenState::columnMenu(int index) const
{
    return marketing::columnMenu(index, static_cast<int>(m_columns.size()));
}

void CampaignsScreenState::columnAction(int index, const QString &action)
{
    if (!canManageColumns() || index < 0 || index >= m_columns.size())
        return;
    const QVariantMap column = m_columns[index].toMap();
    if (action == u"edit"_s) {
        const QString id = column.value(u"id"_s).toString();
        openForm(
            new FormPageState(columnFormSpec(m_api, id),
                              columnFormInitial(column.value(u"title"_s).toString(),
                                                column.value(u"color"_s).value<QColor>(), false),
                              this));
        return;
    }
    if (action != u"left"_s && action != u"right"_s)
        return;
    QStringList ids;
    for (const QVariant &each : std::as_const(m_columns))
        ids.append(each.toMap().value(u"id"_s).toString());
    Json order = Json::array();
    for (const QString &id : reordered(ids, index, action == u"left"_s ? -1 : 1))
        order.push_back(core::utf8(id));
    Json body = {{"column_ids", order}};
    QPointer<CenterApi> api(&m_api);
    core::detach(run(
                     [api, body] {
                         return (api ? *api : CenterApi::instance())
                             .patch(u"/marketing/columns/reorder"_s, body);
                     },
                     QString(), true),
                 lcMarketing(), "column reorder");
}

void CampaignsScreenState::deleteColumn(int index)
{
    if (!canManageColumns() || index < 0 || index >= m_columns.size())
        return;
    const QString target = u"/marketing/columns/"_s +
                           core::pathSegment(m_columns[index].toMap().value(u"id"_s).toString());
    QPointer<CenterApi> api(&m_api);
    core::detach(run([api, target] { return (api ? *api : CenterApi::instance()).del(target); },
                     u"Kolom dihapus"_s, true),
                 lcMarketing(), "column delete");
}

void CampaignsScreenState::newColumn()
{
    if (canManageColumns())
        openForm(new FormPageState(columnFormSpec(m_api, QString()),
                                   columnFormInitial(QString(), QColor(), true), this));
}

void CampaignsScreenState::createCampaign()
{
    QPointer<CampaignsScreenState> self(this);
    auto toast = [self](const QString &message) {
        if (self)
            Q_EMIT self->toast(message, true);
    };
    openForm(new FormPageState(
        campaignFormSpec(m_api, Json::object(), toast),
        campaignFormInitial(Json::object(), core::Clock::instance().now().toLocalTime().date()),
        this));
}

void CampaignsScreenState::openForm(FormPageState *form)
{
    delete m_form;
    m_form = form;
    connect(form, &FormPageState::finished, this, [this](const QVariant &) { reload(); });
    Q_EMIT formRequested(form);
}

void CampaignsScreenState::detailClosed(bool changed)
{
    if (changed)
        reload();
}

} // namespace velto::center::marketing

#include "moc_campaigns_screen_state.cpp"
