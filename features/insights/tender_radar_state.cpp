/*
 * Keeps one set of filters shared by the radar's tab lists and turns it into rows for QML, server
 * queries and saved presets. A setter changes its member and calls refreshAll(), which reloads the
 * lists asked for so far; their page loader reads the members at load time, so no filter is handed
 * along. The answer for a first page brings back the counts, rights and view note. Presets load
 * once from the constructor, and each later edit sends the whole preset list and takes the answer
 * as the new one. m_activePreset is cleared when view, opportunity or detailed filters change, but
 * not by sort, score, mine or search.
 */
#include "features/insights/tender_radar_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/core/paged_list_model.h"
#include "features/insights/insights_api.h"
#include "features/insights/tender_filter_state.h"
#include "features/insights/tender_records.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>

#include <cmath>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcInsights)

namespace velto::insights {

namespace {

// The order here is the order of the tabs, and tabIndex() answers with a position in it. The keys
// also name the members read from the server's counts.
const std::vector<std::pair<QString, QString>> &statusTabs()
{
    static const std::vector<std::pair<QString, QString>> tabs = {{u"baru"_s, u"Baru"_s},
                                                                  {u"dipantau"_s, u"Dipantau"_s},
                                                                  {u"ikut"_s, u"Ikut"_s},
                                                                  {u"lewat"_s, u"Lewat"_s}};
    return tabs;
}

// The labels of a package's procurement phase and of its method class, as the filter chips
// name them.
QString phaseText(const QString &key)
{
    for (const auto &[k, label] : TenderFilterState::options(u"phase"_s))
        if (k == key)
            return label;
    // A key without a chip gets a dash, so the package still shows something in that place.
    return u"—"_s;
}

// "lainnya" is a known class with its own label; the dash is left for keys outside the table.
QString methodClassText(const QString &key)
{
    static const std::vector<std::pair<QString, QString>> classes = {
        {u"tender"_s, u"Tender"_s},
        {u"seleksi"_s, u"Seleksi"_s},
        {u"tender_cepat"_s, u"Tender Cepat"_s},
        {u"pengadaan_langsung"_s, u"Pengadaan Langsung"_s},
        {u"penunjukan_langsung"_s, u"Penunjukan Langsung"_s},
        {u"e_purchasing"_s, u"E-Purchasing/Katalog"_s},
        {u"swakelola"_s, u"Swakelola"_s},
        {u"kontes_sayembara"_s, u"Kontes/Sayembara"_s},
        {u"dikecualikan"_s, u"Dikecualikan"_s},
        {u"lainnya"_s, u"Belum diketahui"_s}};
    for (const auto &[k, label] : classes)
        if (k == key)
            return label;
    return u"—"_s;
}

// Each comma-separated part of value through label, joined with ", ".
template <class Label>
QString eachPart(const QString &value, Label label)
{
    // "a,b" becomes the two labels joined by ", ". Parts are not trimmed, and an empty value still
    // makes one empty part, so label must cope with "": phaseText answers it with a dash unless an
    // option has that key.
    QStringList out;
    for (const QString &part : value.split(u','))
        out.append(label(part));
    return out.join(u", "_s);
}

// A money filter's value as a number, 0 when it is not one.
double amountOf(const QString &value)
{
    bool ok = false;
    const double n = value.trimmed().toDouble(&ok);
    return ok && std::isfinite(n) ? n : 0.0;
}

// Keys that have a member of their own or belong to the tab and the search field. Both apply() and
// setFilters() keep them out of m_filters; otherwise params() would list such a key twice and it
// would show up as a removable chip.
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

// The api is held by reference and must outlive this object. The empty objects and array give the
// readers the right shape to look into until the first answers arrive.
TenderRadarState::TenderRadarState(InsightsApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_counts(Json::object()), m_can(Json::object()),
      m_opportunityCounts(Json::object()), m_viewNote(Json::object()), m_presets(Json::array())
{
    // Nobody awaits this task, so the constructor returns while the request is running;
    // loadPresets() itself checks whether the radar still exists.
    core::detach(loadPresets(), lcInsights(), "tender presets");
}

TenderRadarState::~TenderRadarState() = default;

// The counts are those of the latest first page loaded by whichever tab; a key the answer lacks
// counts as 0. The bytes of toUtf8() live to the end of the whole append call, long enough for the
// lookup.
QVariantList TenderRadarState::tabs() const
{
    QVariantList out;
    for (const auto &[key, label] : statusTabs())
        out.append(QVariantMap{
            {u"key"_s, key},
            {u"label"_s, label},
            {u"count"_s, intOf(core::memberOf(m_counts, key.toUtf8().constData())).value_or(0)},
            {u"highlighted"_s, key == u"baru"_s}});
    return out;
}

bool TenderRadarState::canCreate() const
{
    return flag(m_can, "create");
}

// The leading chip has the empty key, which is also the value of m_opportunity when nothing is
// narrowed.
QVariantList TenderRadarState::opportunityChips() const
{
    QVariantList out{QVariantMap{{u"key"_s, QString()},
                                 {u"label"_s, u"Semua peluang"_s},
                                 {u"active"_s, m_opportunity.isEmpty()}}};
    for (const QString &key : {u"layak"_s, u"perlu_cek"_s, u"tertutup"_s}) {
        // The count is part of the label only above zero: 3 adds " (3)", while 0 or no count
        // leaves the plain label.
        const std::optional<qint64> count =
            intOf(core::memberOf(m_opportunityCounts, key.toUtf8().constData()));
        out.append(QVariantMap{
            {u"key"_s, key},
            {u"label"_s,
             opportunityLabel(key) + (count && *count > 0 ? u" (%1)"_s.arg(*count) : QString())},
            {u"active"_s, m_opportunity == key}});
    }
    return out;
}

QVariantList TenderRadarState::presets() const
{
    QVariantList out;
    for (const Json &preset : center::CenterApi::rows(m_presets)) {
        const QString id = idText(core::memberOf(preset, "id"));
        // An empty m_activePreset means that no preset is active, so a preset without an id must
        // not match it.
        out.append(QVariantMap{{u"id"_s, id},
                               {u"name"_s, core::memberText(preset, "name", QString())},
                               {u"isDefault"_s, flag(preset, "default")},
                               {u"active"_s, !id.isEmpty() && id == m_activePreset}});
    }
    return out;
}

// One model per status, built on the first call and kept in m_lists as long as the radar lives;
// later calls return the same pointer without loading again.
center::PagedListModel *TenderRadarState::list(const QString &status)
{
    if (const auto it = m_lists.constFind(status); it != m_lists.constEnd())
        return it->get();
    QPointer<TenderRadarState> self(this);
    auto model = std::make_shared<center::PagedListModel>(
        [self, status](int page) -> QCoro::Task<center::CenterPage> {
            // The model is shared and can ask for a page after the radar is gone; the load then
            // ends as an error before any member is read.
            if (!self)
                throw center::CenterError(0, u"closed"_s);
            TenderQuery query;
            query.status = status;
            // "60" becomes a minimum of 60. The empty key of the all-chip does not parse, which
            // leaves the query's minimum unset.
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
            // The radar may have been destroyed during the wait, so self is tested again. Only a
            // first page updates the shared data; pages loaded while scrolling leave it alone.
            if (page == 1 && self) {
                self->m_counts = center::CenterApi::map(core::memberOf(answer, "counts"));
                self->m_can = center::CenterApi::map(core::memberOf(answer, "can"));
                self->m_opportunityCounts =
                    center::CenterApi::map(core::memberOf(answer, "opportunity_counts"));
                // The note is about what the "baru" list hides, so answers for the other tabs must
                // not replace it.
                if (status == u"baru"_s)
                    self->m_viewNote = center::CenterApi::map(core::memberOf(answer, "view"));
                Q_EMIT self->changed();
            }
            co_return pageOf(answer, page);
        });
    // Stored before the refresh starts, so that a list() call made while it runs finds this model
    // instead of building a second one.
    m_lists.insert(status, model);
    core::detach(model->refresh(), lcInsights(), "tender list");
    return model.get();
}

void TenderRadarState::setQuery(const QString &text)
{
    // Compared after trimming, so typing a space behind the same words reloads nothing.
    if (text.trimmed() == m_query)
        return;
    m_query = text.trimmed();
    refreshAll();
}

void TenderRadarState::setOpportunity(const QString &key)
{
    m_opportunity = key;
    // Another opportunity no longer is the preset's narrowing.
    m_activePreset.clear();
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
    // m_sort is never empty: this fallback and the one in apply() keep it at a real value, which
    // sortOptions() needs to mark the current entry.
    m_sort = sort.isEmpty() ? u"score"_s : sort;
    Q_EMIT changed();
    refreshAll();
}

void TenderRadarState::setMinScore(const QString &key)
{
    m_minScore = key;
    Q_EMIT changed();
    refreshAll();
}

void TenderRadarState::setView(const QString &view)
{
    // Any view but "" keeps the detailed filters. Opportunity, score, sort and mine survive in
    // both cases.
    m_activePreset.clear();
    m_view = view;
    // The open opportunities are the radar's plain view: its detailed filters go with it.
    if (view.isEmpty())
        m_filters.clear();
    Q_EMIT changed();
    refreshAll();
}

void TenderRadarState::removeFilter(const QString &key)
{
    // Every entry with this key goes. A key that is not set removes nothing, yet the active preset
    // is still cleared and the lists reload.
    std::erase_if(m_filters, [&key](const auto &entry) { return entry.first == key; });
    m_activePreset.clear();
    Q_EMIT changed();
    refreshAll();
}

QString TenderRadarState::filterTip() const
{
    // Counts keys, not values: a source filter holding two comma-separated values is one filter.
    return m_filters.empty() ? u"Filter"_s : u"Filter (%1 aktif)"_s.arg(m_filters.size());
}

QString TenderRadarState::filterLabel(const QString &key, const QString &v)
{
    // Source, phase and sector may hold several values and are labelled part by part; the other
    // keys are labelled as one value.
    if (key == u"source"_s)
        return eachPart(v, [](const QString &part) {
            // The option labels may carry a detail behind " · ", which the short chip drops: "A ·
            // B" becomes "A", and a label without the separator stays whole.
            const QString label = optLabel(TenderFilterState::options(u"source"_s), part);
            return label.section(u" · "_s, 0, 0);
        });
    if (key == u"phase"_s)
        return eachPart(v, phaseText);
    if (key == u"method_preset"_s)
        return optLabel(TenderFilterState::options(key), v);
    if (key == u"method_class"_s)
        return methodClassText(v);
    if (key == u"sector"_s)
        return eachPart(v, [](const QString &part) {
            return optLabel(TenderFilterState::options(u"sector"_s), part);
        });
    if (key == u"deadline_days"_s)
        return u"Tenggat ≤ "_s + v + u" hari"_s;
    if (key == u"min_value"_s)
        return u"≥ "_s + center::fmt::compactIdr(amountOf(v));
    if (key == u"max_value"_s)
        return u"≤ "_s + center::fmt::compactIdr(amountOf(v));
    if (key == u"fiscal_year"_s)
        return u"TA "_s + v;
    // Keys the radar does not know show their raw value, so such a filter still has a chip by
    // which it can be removed.
    return v;
}

QVariantList TenderRadarState::filterSummary() const
{
    QVariantList out;
    for (const auto &[key, value] : m_filters)
        out.append(QVariantMap{{u"key"_s, key}, {u"label"_s, filterLabel(key, value)}});
    return out;
}

QVariantList TenderRadarState::viewChips() const
{
    // The prefixes keep views and presets apart in one row of keys. An active preset wins over its
    // view: with view "all" and preset 7 the chosen key is "preset:7", and "view:all" is not
    // marked.
    const QString chosen =
        m_activePreset.isEmpty() ? u"view:"_s + m_view : u"preset:"_s + m_activePreset;
    QVariantList out;
    const auto chip = [&](const QString &key, const QString &label, const QString &tooltip,
                          const QString &presetId, bool preset) {
        out.append(QVariantMap{{u"key"_s, key},
                               {u"label"_s, label},
                               {u"tooltip"_s, tooltip},
                               {u"chosen"_s, key == chosen},
                               {u"presetId"_s, presetId},
                               {u"preset"_s, preset}});
    };
    chip(u"view:"_s, u"Peluang terbuka"_s, QString(), QString(), false);
    chip(u"view:all"_s, u"Semua paket"_s, QString(), QString(), false);
    for (const Json &preset : m_presets) {
        const QString id = idText(core::memberOf(preset, "id"));
        const QString name = core::memberText(preset, "name", QString());
        chip(u"preset:"_s + id, flag(preset, "default") ? u"★ "_s + name : name,
             u"Tekan lama untuk mengatur preset"_s, id, true);
    }
    return out;
}

QVariantMap TenderRadarState::viewNote() const
{
    // Three outcomes: no view applied hides the note; applied with nothing hidden shows the plain
    // text; with 12 hidden the text starts with "12" and showAll is set. A missing number counts
    // as 0.
    if (!flag(m_viewNote, "applied"))
        return {{u"shown"_s, false}, {u"text"_s, QString()}, {u"showAll"_s, false}};
    const qint64 hidden = intOf(core::memberOf(m_viewNote, "hidden")).value_or(0);
    if (hidden < 1)
        return {{u"shown"_s, true},
                {u"text"_s, u"Menampilkan rencana & tender kompetitif yang masih bisa diikuti."_s},
                {u"showAll"_s, false}};
    return {{u"shown"_s, true},
            {u"text"_s, QString::number(hidden) +
                            u" paket lain disembunyikan: non-tender (PL/e-Katalog/Swakelola), "
                            u"kemungkinan tertutup, atau tenggat lewat."_s},
            {u"showAll"_s, true}};
}

QVariantList TenderRadarState::scoreChips()
{
    // Except for the all-chip's empty one, the keys must be whole numbers as text, because the
    // page loader parses them with toInt.
    return {QVariantMap{{u"key"_s, QString()}, {u"label"_s, u"Semua skor"_s}},
            QVariantMap{{u"key"_s, u"40"_s}, {u"label"_s, u"Skor ≥ 40"_s}},
            QVariantMap{{u"key"_s, u"60"_s}, {u"label"_s, u"Skor ≥ 60"_s}},
            QVariantMap{{u"key"_s, u"80"_s}, {u"label"_s, u"Skor ≥ 80"_s}}};
}

QVariantList TenderRadarState::sortOptions() const
{
    QVariantList out;
    for (const auto &[value, label] : std::initializer_list<std::pair<QString, QString>>{
             {u"score"_s, u"Skor tertinggi"_s},
             {u"deadline"_s, u"Tenggat terdekat"_s},
             {u"new"_s, u"Terbaru"_s},
             {u"opportunity"_s, u"Peluang paling terbuka"_s}})
        out.append(
            QVariantMap{{u"value"_s, value}, {u"label"_s, label}, {u"current"_s, value == m_sort}});
    return out;
}

int TenderRadarState::tabIndex(const QString &key)
{
    const auto &tabs = statusTabs();
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].first == key)
            return static_cast<int>(i);
    return 0;
}

QString TenderRadarState::emptyTitle(const QString &status)
{
    if (status == u"baru"_s)
        return u"Belum ada peluang terbuka"_s;
    // A status outside the tabs is shown as it stands; "dipantau" gives "Belum ada tender
    // dipantau".
    QString label = status;
    for (const auto &[key, text] : statusTabs())
        if (key == status)
            label = text;
    return u"Belum ada tender "_s + label.toLower();
}

QString TenderRadarState::emptyText(const QString &status)
{
    if (status == u"baru"_s)
        return u"Radar memeriksa SiRUP & SPSE setiap hari. Rencana dan tender kompetitif yang "
               u"cocok dengan profil VELTO muncul di sini; pilih \"Semua paket\" untuk melihat "
               u"non-tender."_s;
    return u"Ubah status tender dari halaman detailnya."_s;
}

void TenderRadarState::refreshAll()
{
    // Only tabs already asked for have a model; the others load with the current filters on their
    // first list() call. as_const keeps the loop from detaching the hash.
    for (const auto &model : std::as_const(m_lists))
        core::detach(model->refresh(), lcInsights(), "tender list");
}

// Unset values stay in as empty texts for the caller to drop, and the default sort counts as
// unset. The search text is not a parameter here, so presets do not hold it.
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
    // Both are taken before the first wait, after which members may be touched only through self,
    // once it has been tested.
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
        // The first preset marked default is applied at the start; the loop stops there, so a
        // second mark would have no effect.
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

// The counterpart of params(): a value the preset lacks goes back to its default, so nothing of
// the former filters remains except the search text. Without "sort" it is "score"; only "me" in
// "assigned" turns mine on.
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
        const QString value = it->is_null() ? QString() : core::textOf(*it);
        if (!reserved(key) && !value.isEmpty())
            m_filters.emplace_back(key, value);
    }
    Q_EMIT changed();
    refreshAll();
}

void TenderRadarState::setFilters(const TenderFilters &filters)
{
    m_filters.clear();
    for (const auto &[key, value] : filters) {
        if (!reserved(key) && !value.isEmpty())
            m_filters.emplace_back(key, value);
    }
    // The filters no longer are those of a saved preset.
    m_activePreset.clear();
    Q_EMIT changed();
    refreshAll();
}

// An unknown id changes nothing and reloads nothing.
void TenderRadarState::applyPreset(const QString &id)
{
    for (const Json &preset : m_presets)
        if (idText(core::memberOf(preset, "id")) == id)
            return apply(preset);
}

// Any action other than "delete" toggles the default mark. Toggling preset 5 while 3 is the
// default marks 5 and unmarks 3; toggling 5 again leaves no default. m_presets itself changes only
// when the server has answered.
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
    // Deleting the active preset clears only its mark, and only after the save succeeds; the
    // filters it had set stay in force.
    const bool clearActive = action == u"delete"_s && id == m_activePreset;
    core::detach(savePresets(std::move(list), QString(), clearActive), lcInsights(), "presets");
}

void TenderRadarState::savePreset(const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    // Empty values are left out: view "all", minimum score "60" and the default sort save just
    // "view" and "min_score". The local name hides the method, hence this->params() in the loop.
    Json params = Json::object();
    for (const auto &[key, value] : this->params())
        if (!value.isEmpty())
            params[key.toStdString()] = core::utf8(value);
    // Appended at the end and without an id; savePresets() relies on that place to find the id in
    // the answer.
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
        // The answer replaces the list that was sent, so new presets get their ids from it.
        Json presets = Json::array();
        for (const Json &preset : center::CenterApi::rows(core::memberOf(answer, "presets")))
            presets.push_back(preset);
        self->m_presets = std::move(presets);
        if (clearActive)
            self->m_activePreset.clear();
        // Only savePreset() passes a success text; toggling and deleting pass an empty one, so
        // they show no toast and do not move the active mark.
        if (!success.isEmpty()) {
            // A new preset is the last one: it becomes the active one.
            if (!self->m_presets.empty())
                self->m_activePreset = idText(core::memberOf(self->m_presets.back(), "id"));
            Q_EMIT self->toast(success, false);
        }
        Q_EMIT self->changed();
    } catch (...) {
        // A failed request leaves the presets and the active mark as they were; the toast's true
        // flag marks it as bad news.
        if (self)
            Q_EMIT self->toast(center::errorText(std::current_exception()), true);
    }
}

} // namespace velto::insights

#include "moc_tender_radar_state.cpp"
