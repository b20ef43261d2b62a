/*
 * Sets up the shared board-and-list screen for campaigns and adds card moves and column
 * management. The base loads and filters; the actions here check their input, build a request and
 * hand it to run, which reports a failure or refreshes the screen. Column indexes coming from QML
 * refer to the board as last loaded and are turned into ids before anything is sent.
 */
#include "features/center/marketing/campaigns_screen_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_session.h"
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
    : BoardListScreenState(api,
                           {.listPath = u"/marketing/campaigns"_s,
                            .boardPath = u"/marketing/campaigns/kanban"_s,
                            .exportPath = u"/marketing/campaigns/export"_s,
                            .exportBaseName = u"kampanye"_s,
                            .permissionPrefix = u"marketing:campaign:"_s,
                            .filterKeys = {u"channel"_s, u"status"_s},
                            .columns = kanbanColumns,
                            .boardTask = "campaign board",
                            .listTask = "campaign list"},
                           parent)
{
    // Runs in the body because the base, with its paths and its kanbanColumns reader, must be
    // constructed before a load can start.
    loadFirstBoard();
}

CampaignsScreenState::~CampaignsScreenState() = default;

QVariantList CampaignsScreenState::statusOptions() const
{
    return optionRows(campaignStatusOptions());
}

QVariantList CampaignsScreenState::channelOptions() const
{
    // The namespace is needed: inside the class, the plain name finds this method and hides the
    // free function.
    return optionRows(marketing::channelOptions());
}

bool CampaignsScreenState::canManageColumns() const
{
    return api().can(u"marketing:campaign:manage_columns"_s);
}

QVariantMap CampaignsScreenState::row(const QVariantMap &campaign)
{
    // The list hands its record back as a variant map; converting it to JSON lets campaignRow stay
    // the single reader for rows.
    return campaignRow(core::fromVariant(campaign));
}

QCoro::Task<> CampaignsScreenState::run(std::function<QCoro::Task<Json>()> request, QString done,
                                        bool fresh)
{
    // The screen may be destroyed during the request. The request itself is held by value in this
    // coroutine, so what its lambda captured stays alive until the answer arrives.
    QPointer<CampaignsScreenState> self(this);
    try {
        co_await request();
    } catch (...) {
        // A failed request ends here with a toast and triggers no reload.
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
        co_return;
    }
    if (!self)
        co_return;
    if (!done.isEmpty())
        Q_EMIT toast(done, false);
    // A card move passes false, so the cards stay visible while the board reloads. Column changes
    // pass true and reload the whole screen.
    if (fresh)
        reload();
    else
        refreshBoard();
}

void CampaignsScreenState::move(const QVariantMap &card, const QString &column, int index)
{
    const QString id = core::variantText(card, u"id"_s);
    if (!canEdit() || id.isEmpty() || column.isEmpty())
        return;
    QPointer<CenterApi> client(&api());
    const QString target = u"/marketing/campaigns/"_s + core::pathSegment(id) + u"/move"_s;
    Json body = Json::object();
    body["column_id"] = core::utf8(column);
    // The index counts from 0 and the position sent counts from 1: a card dropped at the top,
    // index 0, goes out as position 1.
    body["position"] = index + 1;
    core::detach(
        run([client, target,
             body] { return (client ? *client : CenterApi::instance()).patch(target, body); },
            QString(), false),
        lcMarketing(), "campaign move");
}

QVariantList CampaignsScreenState::columnMenu(int index) const
{
    return marketing::columnMenu(index, static_cast<int>(columns().size()));
}

void CampaignsScreenState::columnAction(int index, const QString &action)
{
    // The upper bound also covers a board that has shrunk or not loaded yet: with no columns,
    // every index is refused.
    if (!canManageColumns() || index < 0 || index >= columns().size())
        return;
    const QVariantMap column = columns()[index].toMap();
    if (action == u"edit"_s) {
        const QString id = column.value(u"id"_s).toString();
        openForm(
            new FormPageState(columnFormSpec(api(), id),
                              columnFormInitial(column.value(u"title"_s).toString(),
                                                column.value(u"color"_s).value<QColor>(), false),
                              this));
        return;
    }
    // Unknown actions are ignored, and so is the menu's "delete" entry, which has its own method,
    // deleteColumn.
    if (action != u"left"_s && action != u"right"_s)
        return;
    // The request carries the ids of all columns in their new order, not just the two that swap.
    // With a, b, c on the board, "left" on index 2 sends a, c, b.
    QStringList ids;
    for (const QVariant &each : columns())
        ids.append(each.toMap().value(u"id"_s).toString());
    Json order = Json::array();
    for (const QString &id : reordered(ids, index, action == u"left"_s ? -1 : 1))
        order.push_back(core::utf8(id));
    Json body = {{"column_ids", order}};
    QPointer<CenterApi> client(&api());
    core::detach(run(
                     [client, body] {
                         return (client ? *client : CenterApi::instance())
                             .patch(u"/marketing/columns/reorder"_s, body);
                     },
                     QString(), true),
                 lcMarketing(), "column reorder");
}

void CampaignsScreenState::deleteColumn(int index)
{
    if (!canManageColumns() || index < 0 || index >= columns().size())
        return;
    // The id is read before the task starts, so a board reload in the meantime cannot shift the
    // index onto another column.
    const QString target = u"/marketing/columns/"_s +
                           core::pathSegment(columns()[index].toMap().value(u"id"_s).toString());
    QPointer<CenterApi> client(&api());
    core::detach(
        run([client, target] { return (client ? *client : CenterApi::instance()).del(target); },
            u"Kolom dihapus"_s, true),
        lcMarketing(), "column delete");
}

void CampaignsScreenState::newColumn()
{
    // The empty id selects a POST, and with isNew set the blank title and colour are never read.
    if (canManageColumns())
        openForm(new FormPageState(columnFormSpec(api(), QString()),
                                   columnFormInitial(QString(), QColor(), true), this));
}

void CampaignsScreenState::createCampaign()
{
    QPointer<CampaignsScreenState> self(this);
    auto toast = [self](const QString &message) {
        if (self)
            Q_EMIT self->toast(message, true);
    };
    // The empty object makes the spec a new campaign and the initial values the defaults. The date
    // is taken in local time, since around midnight the UTC day can differ from the user's.
    openForm(new FormPageState(
        campaignFormSpec(api(), Json::object(), toast),
        campaignFormInitial(Json::object(), core::Clock::instance().now().toLocalTime().date()),
        this));
}

} // namespace velto::center::marketing

#include "moc_campaigns_screen_state.cpp"
