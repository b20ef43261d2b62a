/*
 * Serves two lists through one tab: observed domains, which can be selected and classified
 * together, and the rules, which can be added, edited and deleted. The filter decides which path
 * fetch() asks and how rows() shapes the answer, so it changes only together with a restart.
 * Selection lives here and not in the loaded data; rows() merges it in each time it is read. Saved
 * forms and successful changes end in restart(), which empties the selection and loads the current
 * list again.
 */
#include "features/center/operational/tracker/tracker_domains_state.h"

#include "core/api_path.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/form/form_page_state.h"
#include "features/center/operational/tracker_records.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center {

TrackerDomainsState::TrackerDomainsState(QObject *parent)
    : TrackerDomainsState(CenterApi::instance(), parent)
{}

TrackerDomainsState::TrackerDomainsState(CenterApi &api, QObject *parent)
    : TrackerTabState(api, parent)
{
    // Begun here and not in the base constructor, where fetch() is still pure virtual.
    restart();
}

QVariantList TrackerDomainsState::filterOptions()
{
    return {QVariantMap{{u"value"_s, u"observed"_s}, {u"label"_s, u"Terpantau"_s}},
            QVariantMap{{u"value"_s, u"rules"_s}, {u"label"_s, u"Aturan"_s}}};
}

QCoro::Task<Json> TrackerDomainsState::fetch()
{
    // The path is chosen before the first suspension, so a filter changed during the request
    // cannot mix into it; that change drops this answer through its own restart.
    const QString path =
        m_filter == u"rules"_s ? u"/tracker/domains"_s : u"/tracker/domains/observed"_s;
    std::vector<Json> rows = co_await m_api.list(path);
    // The base keeps a single JSON value, so the rows are packed into an array here and unpacked
    // again in rows().
    Json list = Json::array();
    for (Json &row : rows)
        list.push_back(std::move(row));
    co_return list;
}

QVariantList TrackerDomainsState::rows() const
{
    const std::vector<Json> list = data() ? CenterApi::rows(*data()) : std::vector<Json>();
    if (m_filter == u"rules"_s)
        return operational::ruleRows(list);
    QVariantList out = operational::observedRows(list);
    for (QVariant &row : out) {
        // toMap() gives a copy, so the map with the added flag has to be written back into the
        // row.
        QVariantMap map = row.toMap();
        map[u"selected"_s] = m_selection.contains(map.value(u"domain"_s).toString());
        row = map;
    }
    return out;
}

QString TrackerDomainsState::emptyTitle() const
{
    return m_filter == u"rules"_s ? u"Belum ada aturan"_s : u"Belum ada domain"_s;
}

QString TrackerDomainsState::emptyMessage() const
{
    return m_filter == u"rules"_s
               ? u"Tambahkan aturan untuk mengategorikan domain secara otomatis."_s
               : u"Domain akan muncul setelah ekstensi mengirim aktivitas."_s;
}

QString TrackerDomainsState::fab() const
{
    // Rules offer their button even while the list loads; observed domains offer one only while
    // something is selected.
    if (m_filter == u"rules"_s)
        return u"rule"_s;
    return m_selection.isEmpty() ? QString() : u"classify"_s;
}

QString TrackerDomainsState::fabLabel() const
{
    const QString kind = fab();
    if (kind == u"rule"_s)
        return u"Aturan"_s;
    // Three selected domains give "Klasifikasi 3".
    return kind.isEmpty() ? QString() : u"Klasifikasi "_s + QString::number(m_selection.size());
}

void TrackerDomainsState::restart()
{
    // Cleared before the base emits changed(), so that bindings reading the rows and the button
    // then see no old selection. A plain reload() does not come through here and keeps the
    // selection.
    m_selection.clear();
    TrackerTabState::restart();
}

void TrackerDomainsState::setFilter(const QString &filter)
{
    // Anything but "rules" becomes "observed", so the comparisons elsewhere have just two values
    // to tell apart.
    m_filter = filter == u"rules"_s ? u"rules"_s : u"observed"_s;
    restart();
}

void TrackerDomainsState::toggle(const QString &domain)
{
    if (m_filter != u"observed"_s || domain.isEmpty())
        return;
    // removeOne() reports whether the domain was there, which makes one call both the test and the
    // removal. Tapping a, b, a leaves [b], and another tap on a gives [b, a].
    if (!m_selection.removeOne(domain))
        m_selection.append(domain);
    Q_EMIT changed();
}

// Finds a rule in the loaded answer by the text of its id. The pointer leads into that answer and
// is dead once a restart or a new answer replaces it, so callers must copy what they keep.
const Json *TrackerDomainsState::rule(const QString &id) const
{
    if (!data() || !data()->is_array())
        return nullptr;
    for (const Json &row : *data())
        if (row.is_object() && fmt::s(row.value("id", Json())) == id)
            return &row;
    return nullptr;
}

void TrackerDomainsState::ruleForm(const QString &ruleId)
{
    const Json *existing = ruleId.isEmpty() ? nullptr : rule(ruleId);
    // An id that is not in the loaded list opens nothing; falling through would show the form for
    // a new rule instead of an edit.
    if (!ruleId.isEmpty() && !existing)
        return;
    FormPageState::Spec spec;
    spec.title = existing ? u"Ubah aturan"_s : u"Aturan domain"_s;
    spec.fields = operational::ruleFields();
    QPointer<CenterApi> api(&m_api);
    const QString target =
        existing ? u"/tracker/domains/"_s + core::pathSegment(ruleId) : u"/tracker/domains"_s;
    // The submit runs much later, when the loaded answer may have been replaced, so it captures
    // this flag and the finished path instead of the pointer to the rule.
    const bool creating = !existing;
    spec.onSubmit = [api, target, creating](Json values) -> QCoro::Task<Json> {
        CenterApi &client = api ? *api : CenterApi::instance();
        if (creating)
            co_await client.post(target, std::move(values));
        else
            co_await client.put(target, std::move(values));
        co_return true;
    };
    // The form gets its own copy of the rule. A new rule starts as productive in the category
    // "work".
    const Json initial = existing ? *existing : Json{{"category", "work"}, {"is_productive", true}};
    openForm(new FormPageState(std::move(spec), initial, this));
}

void TrackerDomainsState::removeRule(const QString &ruleId)
{
    QPointer<CenterApi> api(&m_api);
    const QString target = u"/tracker/domains/"_s + core::pathSegment(ruleId);
    // Without a success text: the list that loads again after the deletion is what the user sees.
    runChange(
        [api, target]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            co_await client.del(target);
        },
        std::nullopt);
}

QString TrackerDomainsState::bulkTitle() const
{
    return QString::number(m_selection.size()) + u" domain dipilih"_s;
}

QVariantList TrackerDomainsState::bulkMarks()
{
    // The ids are real booleans, the type bulk() takes for its mark, not the strings used as ids
    // in bulkCategories().
    return {QVariantMap{{u"id"_s, true},
                        {u"label"_s, u"Tandai produktif"_s},
                        {u"icon"_s, u"check_circle"_s},
                        {u"color"_s, fmt::tone(u"ok"_s)}},
            QVariantMap{{u"id"_s, false},
                        {u"label"_s, u"Tandai tidak produktif"_s},
                        {u"icon"_s, u"remove_circle"_s},
                        {u"color"_s, fmt::tone(u"bad"_s)}}};
}

QVariantList TrackerDomainsState::bulkCategories()
{
    // The empty id comes first and is the value bulk() takes for leaving the categories as they
    // are.
    QVariantList out{QVariantMap{{u"id"_s, u""_s}, {u"label"_s, u"Biarkan kategori"_s}}};
    for (const auto &[key, label] : operational::activityCategories())
        out.append(QVariantMap{{u"id"_s, key}, {u"label"_s, label}});
    return out;
}

void TrackerDomainsState::bulk(bool productive, const QString &category)
{
    if (m_selection.isEmpty())
        return;
    QPointer<CenterApi> api(&m_api);
    // Built before the request starts, so taps made while it runs do not change what is sent. If
    // it fails there is no restart, and the selection stays for another try.
    Json body = operational::bulkBody(m_selection, productive, category);
    runChange(
        [api, body]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            const QString path = u"/tracker/domains/observed/bulk-classify"_s;
            // The capture is const inside the lambda, so a copy is needed to have something to
            // move into the request.
            Json sent = body;
            co_await client.post(path, std::move(sent));
        },
        u"Domain diklasifikasikan"_s);
}

} // namespace velto::center

#include "moc_tracker_domains_state.cpp"
