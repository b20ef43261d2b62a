/*
 * Drives the ads metrics page: it holds the date, campaign and platform filters, pages through the
 * matching entries and opens the forms that add or change one. A filter change stores the value,
 * emits filtersChanged and then fetches, so bindings and the request both read the new state. Date
 * and campaign changes, deletions and finished forms go through reload, which starts the summary
 * and the list side by side. The summary keeps its own copy of the range and a generation counter,
 * so only its newest request may fill it.
 */
#include "features/center/marketing/ads_metrics_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/ads_records.h"
#include "features/center/marketing/lead_records.h"
#include "features/center/search/search_picker_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

// This only declares the category; it has to be defined once with Q_LOGGING_CATEGORY for the
// program to link.
Q_DECLARE_LOGGING_CATEGORY(lcMarketing)

namespace velto::center::marketing {

AdsMetricsState::AdsMetricsState(QObject *parent) : AdsMetricsState(CenterApi::instance(), parent)
{}

// The summary is created in the initialiser list and the list in the body, because the closing
// reload uses both.
AdsMetricsState::AdsMetricsState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_summary(new AdsSummaryState(api, this))
{
    QPointer<AdsMetricsState> self(this);
    // The fetcher calls query() for each page request, so a page carries the filters in force at
    // that moment. If this object is gone, the QPointer is null and an empty query is used instead
    // of a dead object.
    m_list = new PagedListModel(
        [self, &api](int page) -> QCoro::Task<CenterPage> {
            CenterQuery query = self ? self->query() : CenterQuery{};
            query.emplace_back(u"page"_s, Json(page));
            query.emplace_back(u"per_page"_s, Json(20));
            CenterPage result = co_await api.page(u"/marketing/ads-metrics"_s, std::move(query));
            co_return result;
        },
        this);
    reload();
}

AdsMetricsState::~AdsMetricsState() = default;

QVariantList AdsMetricsState::platformOptions() const
{
    return optionRows(adsPlatformOptions());
}

// Testing m_from alone is enough, here as in rangeSet and clearRange: setRange stores both ends or
// neither, and clearRange empties both.
QString AdsMetricsState::dateChip() const
{
    return m_from.isEmpty() ? u"Rentang tanggal"_s
                            : fmt::fmtDay(m_from) + u" – "_s + fmt::fmtDay(m_to);
}

QString AdsMetricsState::campaignChip() const
{
    return m_campaignId.isEmpty() ? u"Kampanye"_s : m_campaignName;
}

bool AdsMetricsState::canCreate() const
{
    return m_api.can(u"marketing:ads_metrics:create"_s);
}

bool AdsMetricsState::canEdit() const
{
    return m_api.can(u"marketing:ads_metrics:edit"_s);
}

bool AdsMetricsState::canDelete() const
{
    return m_api.can(u"marketing:ads_metrics:delete"_s);
}

// Shared by the list and the export, so both use the same filters. An unset campaign or date is
// passed as null, while the platform is passed as text even when empty. The paging keys are added
// by the list's fetcher and so stay out of the export.
CenterQuery AdsMetricsState::query() const
{
    const auto orNull = [](const QString &text) {
        return text.isEmpty() ? Json() : Json(core::utf8(text));
    };
    CenterQuery query;
    query.emplace_back(u"platform"_s, Json(core::utf8(m_platform)));
    query.emplace_back(u"campaign_id"_s, orNull(m_campaignId));
    query.emplace_back(u"date_from"_s, orNull(m_from));
    query.emplace_back(u"date_to"_s, orNull(m_to));
    return query;
}

QVariantMap AdsMetricsState::exportRequest() const
{
    const QVariantMap filter = exportFilterOf(query());
    return {{u"path"_s, u"/marketing/ads-metrics/export"_s},
            {u"baseName"_s, u"metrik-iklan"_s},
            {u"formats"_s, QStringList{u"pdf"_s, u"xlsx"_s, u"csv"_s}},
            {u"filter"_s, filter}};
}

QVariantMap AdsMetricsState::row(const QVariantMap &entry)
{
    return adsRow(core::fromVariant(entry));
}

QVariantMap AdsMetricsState::sheet(const QVariantMap &entry)
{
    return adsSheet(core::fromVariant(entry));
}

QCoro::Task<> AdsMetricsState::refreshList()
{
    co_await m_list->refresh();
}

// There is no check for an unchanged value, so choosing the current platform again fetches the
// list again.
void AdsMetricsState::setPlatform(const QString &platform)
{
    m_platform = platform;
    Q_EMIT filtersChanged();
    core::detach(refreshList(), lcMarketing(), "ads list");
}

void AdsMetricsState::setRange(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty())
        return;
    m_from = from;
    m_to = to;
    Q_EMIT filtersChanged();
    reload();
}

void AdsMetricsState::clearRange()
{
    if (m_from.isEmpty())
        return;
    m_from.clear();
    m_to.clear();
    Q_EMIT filtersChanged();
    reload();
}

// Each call destroys the previous picker, so a pointer handed out earlier is dead after the next
// call. The new picker is a child of this object.
SearchPickerState *AdsMetricsState::campaignPicker()
{
    delete m_picker;
    // The namespace is spelled out because the plain name would find this method instead of the
    // free function.
    m_picker = new SearchPickerState(marketing::campaignPicker(m_api), this);
    return m_picker;
}

// An item with an empty id clears the campaign. The name is dropped with it, so no stale name
// stays behind an unset filter.
void AdsMetricsState::chooseCampaign(const QVariantMap &item)
{
    const PickItem picked = SearchPickerState::fromMap(item);
    m_campaignId = picked.id;
    m_campaignName = picked.id.isEmpty() ? QString() : picked.name;
    Q_EMIT filtersChanged();
    reload();
}

void AdsMetricsState::reload()
{
    m_summary->load(m_from, m_to);
    core::detach(refreshList(), lcMarketing(), "ads list");
}

// The id decides what saving does: an empty one posts a new entry, any other puts to that entry's
// path. A finished form reloads both the summary and the list, since a changed entry can alter the
// totals too.
void AdsMetricsState::openForm(const QString &title, const Json &initial, const QString &id)
{
    FormPageState::Spec spec;
    spec.title = title;
    spec.fields = adsFields(m_api);
    QPointer<CenterApi> center(&m_api);
    // The handler holds a guarded client pointer and its own copy of the id, not this object or
    // the caller's reference, because it runs long after openForm has returned. If the client is
    // gone, the shared instance takes over.
    spec.onSubmit = [center, id](Json values) -> QCoro::Task<Json> {
        CenterApi &client = center ? *center : CenterApi::instance();
        Json body = adsBody(values);
        if (id.isEmpty())
            co_await client.post(u"/marketing/ads-metrics"_s, std::move(body));
        else
            co_await client.put(u"/marketing/ads-metrics/"_s + core::pathSegment(id),
                                std::move(body));
        co_return Json(true);
    };
    // One form exists at a time. The QPointer turns null when a form is destroyed elsewhere, so
    // this deletes a live form or nothing.
    delete m_form;
    auto *form = new FormPageState(std::move(spec), initial, this);
    m_form = form;
    connect(form, &FormPageState::finished, this, [this](const QVariant &) { reload(); });
    Q_EMIT formRequested(form);
}

void AdsMetricsState::createOne()
{
    // The date is taken in local time, as around midnight the UTC day can differ from the user's.
    if (canCreate())
        openForm(u"Metrik iklan"_s, adsInitial(core::Clock::instance().now().toLocalTime().date()),
                 QString());
}

// The whole row becomes the form's starting values; adsBody later picks out just the keys that are
// sent.
void AdsMetricsState::edit(const QVariantMap &entry)
{
    const Json row = core::fromVariant(entry);
    if (canEdit())
        openForm(u"Ubah metrik"_s, row, fmt::s(core::memberOf(row, "id")));
}

// An entry without an id is ignored, because the delete path is built from it.
void AdsMetricsState::remove(const QVariantMap &entry)
{
    const QString id = core::variantText(entry, u"id"_s);
    if (canDelete() && !id.isEmpty())
        core::detach(runRemove(id), lcMarketing(), "ads delete");
}

// The id is taken by value so that the coroutine owns it while suspended; a reference could dangle
// once remove returns. The object may be destroyed during the request, so both outcomes check self
// before emitting or reloading.
QCoro::Task<> AdsMetricsState::runRemove(QString id)
{
    QPointer<AdsMetricsState> self(this);
    try {
        co_await m_api.del(u"/marketing/ads-metrics/"_s + core::pathSegment(id));
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
        co_return;
    }
    if (!self)
        co_return;
    Q_EMIT toast(u"Dihapus"_s, false);
    reload();
}

AdsSummaryState::AdsSummaryState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api) {}

// A loaded summary wins, then a stored failure; with neither, a request is still under way and the
// skeleton shows.
QString AdsSummaryState::phase() const
{
    if (m_loaded)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"skeleton"_s : u"error"_s;
}

QVariantList AdsSummaryState::groupOptions() const
{
    return {QVariantMap{{u"value"_s, u"month"_s}, {u"label"_s, u"Per bulan"_s}},
            QVariantMap{{u"value"_s, u"platform"_s}, {u"label"_s, u"Per platform"_s}},
            QVariantMap{{u"value"_s, u"campaign"_s}, {u"label"_s, u"Per kampanye"_s}}};
}

QVariantList AdsSummaryState::tiles() const
{
    return summaryTiles(m_items);
}

QVariantList AdsSummaryState::labels() const
{
    QVariantList out;
    for (const Json &item : m_items)
        out.append(fmt::s(core::memberOf(item, "group_label")));
    return out;
}

// A missing amount counts as 0 rather than being skipped. That keeps this series, revenue and
// labels the same length, so one index means one group in all three.
QVariantList AdsSummaryState::spent() const
{
    QVariantList out;
    for (const Json &item : m_items)
        out.append(fmt::number(core::memberOf(item, "total_spent")).value_or(0));
    return out;
}

QVariantList AdsSummaryState::revenue() const
{
    QVariantList out;
    for (const Json &item : m_items)
        out.append(fmt::number(core::memberOf(item, "total_revenue")).value_or(0));
    return out;
}

QVariantList AdsSummaryState::lines() const
{
    return summaryLines(m_items, m_groupBy);
}

void AdsSummaryState::setGroupBy(const QString &groupBy)
{
    if (groupBy == m_groupBy)
        return;
    m_groupBy = groupBy;
    load(m_from, m_to);
}

void AdsSummaryState::retry()
{
    load(m_from, m_to);
}

// Everything from the last answer is dropped and announced before the request starts. Old rows
// therefore never appear under a new grouping, which lines() would read with the wrong key.
void AdsSummaryState::load(const QString &from, const QString &to)
{
    m_from = from;
    m_to = to;
    m_loaded = false;
    m_failure.clear();
    m_items.clear();
    Q_EMIT changed();
    core::detach(fetch(), lcMarketing(), "ads summary");
}

QCoro::Task<> AdsSummaryState::fetch()
{
    QPointer<AdsSummaryState> self(this);
    // Each fetch takes a new number. If grouping by month is request 1 and a quick switch to
    // platform is request 2, a late answer to 1 finds m_generation at 2 and is discarded.
    const quint64 generation = ++m_generation;
    CenterQuery query;
    query.emplace_back(u"group_by"_s, Json(core::utf8(m_groupBy)));
    query.emplace_back(u"date_from"_s, Json(core::utf8(m_from)));
    query.emplace_back(u"date_to"_s, Json(core::utf8(m_to)));
    try {
        const Json answer =
            co_await m_api.obj(u"/marketing/ads-metrics/summary"_s, std::move(query));
        if (!self || generation != self->m_generation)
            co_return;
        m_items = CenterApi::rows(core::memberOf(answer, "items"));
        m_loaded = true;
    } catch (...) {
        // A failure of an outdated request is dropped too, or it would put an error over the newer
        // one.
        if (!self || generation != self->m_generation)
            co_return;
        m_failure = failureMap(std::current_exception());
    }
    Q_EMIT changed();
}

} // namespace velto::center::marketing

#include "moc_ads_metrics_state.cpp"
