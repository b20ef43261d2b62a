#include "features/insights/tender_radar_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"
#include "features/center/core/paged_list_model.h"
#include "features/insights/insights_api.h"
#include "features/insights/tender_records.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcInsights)

namespace velto::insights {

namespace {

const std::vector<std::pair<QString, QString>> &statusTabs()
{
    static const std::vector<std::pair<QString, QString>> tabs = {{u"baru"_s, u"Baru"_s},
                                                                  {u"dipantau"_s, u"Dipantau"_s},
                                                                  {u"ikut"_s, u"Ikut"_s},
                                                                  {u"lewat"_s, u"Lewat"_s}};
    return tabs;
}

bool reserved(const QString &key)
{
    static const QStringList keys = {u"view"_s,     u"opportunity"_s, u"min_score"_s, u"sort"_s,
                                     u"assigned"_s, u"status"_s,      u"q"_s};
    return keys.contains(key);
}

} // namespace

TenderRadarState::TenderRadarState(QObject *parent)
    : TenderRadarState(InsightsApi::instance(), parent)
{}

TenderRadarState::TenderRadarState(InsightsApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_counts(Json::object()), m_can(Json::object()),
      m_opportunityCounts(Json::object()), m_presets(Json::array())
{
    core::detach(loadPresets(), lcInsights(), "tender presets");
}

TenderRadarState::~TenderRadarState() = default;

QVariantList TenderRadarState::tabs() const
{
    QVariantList out;
    for (const auto &[key, label] : statusTabs())
        out.append(QVariantMap{
            {u"key"_s, key},
            {u"label"_s, label},
            {u"count"_s, intOf(core::memberOf(m_counts, key.toUtf8().constData())).value_or(0)}});
    return out;
}

bool TenderRadarState::canCreate() const
{
    return flag(m_can, "create");
}

QVariantList TenderRadarState::opportunityChips() const
{
    QVariantList out{QVariantMap{
        {u"key"_s, QString()}, {u"label"_s, u"Semua"_s}, {u"active"_s, m_opportunity.isEmpty()}}};
    for (const QString &key : {u"layak"_s, u"perlu_cek"_s, u"tertutup"_s}) {
        const std::optional<qint64> count =
            intOf(core::memberOf(m_opportunityCounts, key.toUtf8().constData()));
        out.append(QVariantMap{
            {u"key"_s, key},
            {u"label"_s, opportunityLabel(key) + (count ? u" (%1)"_s.arg(*count) : QString())},
            {u"active"_s, m_opportunity == key}});
    }
    return out;
}

QVariantList TenderRadarState::presets() const
{
    QVariantList out;
    for (const Json &preset : center::CenterApi::rows(m_presets)) {
        const QString id = idText(core::memberOf(preset, "id"));
        out.append(QVariantMap{{u"id"_s, id},
                               {u"name"_s, core::memberText(preset, "name", QString())},
                               {u"isDefault"_s, flag(preset, "default")},
                               {u"active"_s, !id.isEmpty() && id == m_activePreset}});
    }
    return out;
}

center::PagedListModel *TenderRadarState::list(const QString &status)
{
    if (const auto it = m_lists.constFind(status); it != m_lists.constEnd())
        return it->get();
    QPointer<TenderRadarState> self(this);
    auto model = std::make_shared<center::PagedListModel>(
        [self, status](int page) -> QCoro::Task<center::CenterPage> {
            if (!self)
                throw center::CenterError(0, u"closed"_s);
            TenderQuery query;
            query.status = status;
            bool ok = false;
            const int minScore = self->m_minScore.toInt(&ok);
            if (ok)
                query.minScore = minScore;
            query.q = self->m_query;
            query.mine = self->m_mine;
            query.sort = self->m_sort;
            query.opportunity = self->m_opportunity;
            query.view = self->m_view;
            query.filters = self->m_filters;
            query.page = page;
            InsightsApi &api = self->m_api;
            const Json answer = co_await api.tenders(std::move(query));
            if (page == 1 && self) {
                self->m_counts = center::CenterApi::map(core::memberOf(answer, "counts"));
                self->m_can = center::CenterApi::map(core::memberOf(answer, "can"));
                self->m_opportunityCounts =
                    center::CenterApi::map(core::memberOf(answer, "opportunity_counts"));
                Q_EMIT self->changed();
            }
            co_return pageOf(answer, page);
        });
    m_lists.insert(status, model);
    core::detach(model->refresh(), lcInsights(), "tender list");
    return model.get();
}

QVariantMap TenderRadarState::tile(const QVariant &row) const
{
    return tenderTile(core::fromVariant(row), QDateTime::currentDateTime());
}

void TenderRadarState::setQuery(const QString &text)
{
    if (text.trimmed() == m_query)
        return;
    m_query = text.trimmed();
    refreshAll();
}

void TenderRadarState::setOpportunity(const QString &key)
{
    m_opportunity = key;
    Q_EMIT changed();
    refreshAll();
}

void TenderRadarState::setMine(bool on)
{
    m_mine = on;
    Q_EMIT changed();
    refreshAll();
}

void TenderRadarState::setSort(const QString &sort)
{
    m_sort = sort.isEmpty() ? u"score"_s : sort;
    Q_EMIT changed();
    refreshAll();
}

void TenderRadarState::refreshAll()
{
    for (const auto &model : std::as_const(m_lists))
        core::detach(model->refresh(), lcInsights(), "tender list");
}

std::vector<std::pair<QString, QString>> TenderRadarState::params() const
{
    std::vector<std::pair<QString, QString>> out{
        {u"view"_s, m_view},
        {u"opportunity"_s, m_opportunity},
        {u"min_score"_s, m_minScore},
        {u"sort"_s, m_sort == u"score"_s ? QString() : m_sort},
        {u"assigned"_s, m_mine ? u"me"_s : QString()}};
    out.insert(out.end(), m_filters.begin(), m_filters.end());
    return out;
}

QCoro::Task<> TenderRadarState::loadPresets()
{
    QPointer<TenderRadarState> self(this);
    InsightsApi &api = m_api;
    try {
        const Json settings = co_await api.tenderSettings();
        if (!self)
            co_return;
        Json list = Json::array();
        for (const Json &preset : center::CenterApi::rows(core::memberOf(settings, "presets")))
            list.push_back(preset);
        self->m_presets = std::move(list);
        for (const Json &preset : self->m_presets)
            if (flag(preset, "default")) {
                self->apply(preset);
                break;
            }
        Q_EMIT self->changed();
    } catch (...) {
        // The radar starts without presets.
    }
}

void TenderRadarState::apply(const Json &preset)
{
    const Json params = center::CenterApi::map(core::memberOf(preset, "params"));
    const auto param = [&params](const char *key) {
        const Json &v = core::memberOf(params, key);
        return v.is_null() ? QString() : core::textOf(v);
    };
    m_activePreset = idText(core::memberOf(preset, "id"));
    m_view = param("view");
    m_opportunity = param("opportunity");
    m_minScore = param("min_score");
    m_sort = param("sort").isEmpty() ? u"score"_s : param("sort");
    m_mine = param("assigned") == u"me"_s;
    m_filters.clear();
    for (auto it = params.begin(); it != params.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (!reserved(key))
            m_filters.emplace_back(key, it->is_null() ? QString() : core::textOf(*it));
    }
    Q_EMIT changed();
    refreshAll();
}

QVariantMap TenderRadarState::filters() const
{
    QVariantMap out;
    for (const auto &[key, value] : m_filters)
        if (!value.isEmpty())
            out.insert(key, value);
    return out;
}

void TenderRadarState::setFilters(const QVariantMap &filters)
{
    m_filters.clear();
    for (auto it = filters.cbegin(); it != filters.cend(); ++it) {
        const QString value = it.value().toString();
        if (!reserved(it.key()) && !value.isEmpty())
            m_filters.emplace_back(it.key(), value);
    }
    // The filters no longer are those of a saved preset.
    m_activePreset.clear();
    Q_EMIT changed();
    refreshAll();
}

void TenderRadarState::applyPreset(const QString &id)
{
    for (const Json &preset : m_presets)
        if (idText(core::memberOf(preset, "id")) == id)
            return apply(preset);
}

void TenderRadarState::presetAction(const QString &id, const QString &action)
{
    Json list = Json::array();
    bool wasDefault = false;
    for (const Json &preset : m_presets)
        if (idText(core::memberOf(preset, "id")) == id)
            wasDefault = flag(preset, "default");
    for (const Json &preset : m_presets) {
        const bool same = idText(core::memberOf(preset, "id")) == id;
        if (action == u"delete"_s) {
            if (!same)
                list.push_back(preset);
        } else {
            Json copy = preset;
            copy["default"] = same ? !wasDefault : false;
            list.push_back(copy);
        }
    }
    const bool clearActive = action == u"delete"_s && id == m_activePreset;
    core::detach(savePresets(std::move(list), QString(), clearActive), lcInsights(), "presets");
}

void TenderRadarState::savePreset(const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    Json params = Json::object();
    for (const auto &[key, value] : this->params())
        if (!value.isEmpty())
            params[key.toStdString()] = core::utf8(value);
    Json list = m_presets;
    list.push_back(Json{{"name", core::utf8(name.trimmed())}, {"params", std::move(params)}});
    core::detach(savePresets(std::move(list), u"Preset disimpan"_s, false), lcInsights(),
                 "presets");
}

QCoro::Task<> TenderRadarState::savePresets(Json list, QString success, bool clearActive)
{
    QPointer<TenderRadarState> self(this);
    InsightsApi &api = m_api;
    try {
        const Json answer = co_await api.saveTenderSettings(std::nullopt, list, std::nullopt);
        if (!self)
            co_return;
        Json presets = Json::array();
        for (const Json &preset : center::CenterApi::rows(core::memberOf(answer, "presets")))
            presets.push_back(preset);
        self->m_presets = std::move(presets);
        if (clearActive)
            self->m_activePreset.clear();
        if (!success.isEmpty()) {
            // A new preset is the last one: it becomes the active one.
            if (!self->m_presets.empty())
                self->m_activePreset = idText(core::memberOf(self->m_presets.back(), "id"));
            Q_EMIT self->toast(success, false);
        }
        Q_EMIT self->changed();
    } catch (...) {
        if (self)
            Q_EMIT self->toast(center::errorText(std::current_exception()), true);
    }
}

} // namespace velto::insights

#include "moc_tender_radar_state.cpp"
