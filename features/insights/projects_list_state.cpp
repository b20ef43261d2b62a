/*
 * Holds the state of the project list and of one project's cost sheet. Both load through
 * InsightsApi in a detached coroutine, keep the rows or the exception, and emit changed so that
 * QML reads the derived values again. The list reloads when its scope or search changes, the cost
 * sheet when its project is set and after a cost is added or deleted. Either object can be
 * destroyed while a request runs, so the coroutines hold a QPointer to it and test that before
 * touching a member.
 */
#include "features/insights/projects_list_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/insights/insights_api.h"
#include "features/insights/project_records.h"

#include <QDate>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcInsights)

namespace velto::insights {

ProjectsListState::ProjectsListState(QObject *parent)
    : ProjectsListState(InsightsApi::instance(), parent)
{}

ProjectsListState::ProjectsListState(InsightsApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    // The list needs no id, so the first load starts at once with the default scope and search.
    load();
}

ProjectsListState::~ProjectsListState() = default;

QVariantMap ProjectsListState::failure() const
{
    // Data wins over the error: when a reload fails, the earlier rows stay on screen and no
    // failure panel replaces them.
    return !m_data && m_error ? center::failureMap(m_error) : QVariantMap();
}

bool ProjectsListState::viewAll() const
{
    // False until the first answer has arrived.
    return m_data && flag(center::CenterApi::map(core::memberOf(*m_data, "can")), "view_all");
}

QVariantList ProjectsListState::tiles() const
{
    QVariantList out;
    if (m_data)
        for (const Json &row : center::CenterApi::rows(core::memberOf(*m_data, "items")))
            out.append(projectTile(row));
    return out;
}

QString ProjectsListState::emptyMessage() const
{
    return m_scope == u"mine"_s
               ? u"Projek tempat Anda menjadi anggota atau ketua akan tampil di sini."_s
               : u"Tidak ada projek yang cocok."_s;
}

void ProjectsListState::load()
{
    core::detach(loadTask(), lcInsights(), "projects");
}

QCoro::Task<> ProjectsListState::loadTask()
{
    QPointer<ProjectsListState> self(this);
    // Numbers the requests so that only the newest counts. Typing "a" and then "ab" starts 1 and
    // 2; if 1 answers last, it no longer equals the counter and is dropped.
    const quint64 counter = ++m_counter;
    // An error on screen gives way to the skeleton while the retry runs.
    const bool errorShown = m_error && !m_data;
    // Only the error is cleared. Rows already loaded stay visible during the reload, which is why
    // changed is emitted only when an error was showing.
    m_error = nullptr;
    if (errorShown)
        Q_EMIT changed();
    InsightsApi &api = m_api;
    // Copied before the co_await, because both members can change while the request runs.
    const QString search = m_search;
    const QString scope = m_scope;
    try {
        Json data = co_await api.projects(search, scope);
        if (!self || counter != self->m_counter)
            co_return;
        self->m_data = std::move(data);
    } catch (...) {
        // A late failure of a superseded request is dropped as well, or it would put an error over
        // newer rows.
        if (!self || counter != self->m_counter)
            co_return;
        self->m_error = std::current_exception();
    }
    Q_EMIT self->changed();
}

void ProjectsListState::setScope(const QString &scope)
{
    // Ends a repeated set of the same scope before it costs a request.
    if (scope == m_scope)
        return;
    m_scope = scope;
    Q_EMIT changed();
    load();
}

void ProjectsListState::setSearch(const QString &text)
{
    // Compared after trimming, so a space typed at the end does not reload the list.
    if (text.trimmed() == m_search)
        return;
    m_search = text.trimmed();
    load();
}

// --- Costs

CostsSheetState::CostsSheetState(QObject *parent) : CostsSheetState(InsightsApi::instance(), parent)
{}

// Loads nothing yet: there is no project until setProjectId is called.
CostsSheetState::CostsSheetState(InsightsApi &api, QObject *parent) : QObject(parent), m_api(api) {}

CostsSheetState::~CostsSheetState() = default;

void CostsSheetState::setProjectId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    // Dropped before changed is emitted, so the costs of the previous project are not shown under
    // the new id.
    m_rows.reset();
    Q_EMIT changed();
    load();
}

QVariantMap CostsSheetState::failure() const
{
    // Unlike in the project list, a loaded but empty sheet also gives way to the error, as it has
    // no rows to protect.
    return (!m_rows || m_rows->empty()) && m_error ? center::failureMap(m_error) : QVariantMap();
}

QVariantList CostsSheetState::rows() const
{
    QVariantList out;
    if (!m_rows)
        return out;
    for (const Json &cost : *m_rows) {
        QStringList line;
        line.append(center::fmt::fmtDay(core::memberText(cost, "cost_date", QString()).trimmed()));
        const QString description = core::memberText(cost, "description", QString()).trimmed();
        if (!description.isEmpty())
            line.append(description);
        const QString category = core::memberText(cost, "category", QString());
        out.append(QVariantMap{{u"id"_s, center::fmt::s(core::memberOf(cost, "id"))},
                               {u"title"_s, category.isEmpty() ? u"—"_s : category},
                               {u"line"_s, line.join(u" · "_s)},
                               {u"amount"_s, idrOrDash(core::memberOf(cost, "amount"))}});
    }
    return out;
}

QString CostsSheetState::total() const
{
    // No text at all for an empty sheet, instead of a total of zero.
    if (!m_rows || m_rows->empty())
        return {};
    double sum = 0;
    // A cost without a readable amount adds nothing: 100000, none and 50000 make 150000.
    for (const Json &cost : *m_rows)
        sum += numOf(core::memberOf(cost, "amount")).value_or(0);
    return u"Total "_s + center::fmt::idr(sum);
}

void CostsSheetState::load()
{
    if (!m_id.isEmpty())
        core::detach(loadTask(), lcInsights(), "costs");
}

QCoro::Task<> CostsSheetState::loadTask()
{
    QPointer<CostsSheetState> self(this);
    InsightsApi &api = m_api;
    const QString id = m_id;
    try {
        std::vector<Json> rows = co_await api.costs(id);
        if (!self)
            co_return;
        self->m_rows = std::move(rows);
        // The error is cleared only on success; a failed reload leaves the earlier rows in place
        // beside it.
        self->m_error = nullptr;
    } catch (...) {
        if (!self)
            co_return;
        self->m_error = std::current_exception();
    }
    Q_EMIT self->changed();
}

void CostsSheetState::add()
{
    using center::FF;
    using center::field;
    using center::FT;
    center::FormPageState::Spec spec;
    spec.title = u"Tambah biaya"_s;
    FF day = field(u"cost_date"_s, u"Tanggal"_s, FT::Date);
    day.required = true;
    FF category = field(u"category"_s, u"Kategori"_s, FT::Text);
    category.required = true;
    category.hint = u"mis. Material, Tenaga ahli, Perjalanan"_s;
    FF amount = field(u"amount"_s, u"Jumlah"_s, FT::Money);
    amount.required = true;
    spec.fields = {day, category, amount, field(u"description"_s, u"Keterangan"_s, FT::Multiline)};
    // The id is copied when the form opens, so the cost goes to the project it was opened for even
    // if the sheet has moved to another one by the time it is submitted.
    InsightsApi *api = &m_api;
    const QString id = m_id;
    spec.onSubmit = [api, id](Json values) -> QCoro::Task<Json> {
        co_return co_await api->addCost(id, std::move(values));
    };
    // Prefills today in the ISO form "yyyy-MM-dd"; the required amount and category start out
    // empty.
    const Json initial{{"cost_date", core::utf8(QDate::currentDate().toString(Qt::ISODate))}};
    auto *form = new center::FormPageState(std::move(spec), initial, this);
    QPointer<CostsSheetState> self(this);
    // Connected before the form is handed out, so its end cannot be missed. The rows are fetched
    // again only when the form ends with a valid result.
    connect(form, &center::FormPageState::finished, this, [self](const QVariant &result) {
        if (self && result.isValid())
            self->load();
    });
    Q_EMIT formRequested(form);
}

QVariantMap CostsSheetState::deletePrompt(const QString &costId) const
{
    if (!m_rows)
        return {};
    for (const Json &cost : *m_rows) {
        // Compared in the same text form that rows() gives out as the id, so a numeric id matches
        // too. An id that is not among the loaded rows gives an empty map.
        if (center::fmt::s(core::memberOf(cost, "id")) != costId)
            continue;
        return {{u"title"_s, u"Hapus biaya?"_s},
                {u"message"_s, core::memberText(cost, "category", QString()) + u" · "_s +
                                   idrOrDash(core::memberOf(cost, "amount"))}};
    }
    return {};
}

void CostsSheetState::remove(const QString &costId)
{
    if (costId.isEmpty())
        return;
    core::detach(removeTask(costId), lcInsights(), "delete cost");
}

QCoro::Task<> CostsSheetState::removeTask(QString costId)
{
    QPointer<CostsSheetState> self(this);
    InsightsApi *api = &m_api;
    const QString id = m_id;
    // Named before the co_await: GCC 12 destroys temporaries of a co_await expression twice.
    QPointer<QObject> owner(this);
    // The lambda's captures live in this local, which stays in the coroutine's frame until
    // runAction is done. It captures copies instead of this, so the deletion does not depend on
    // the sheet still being there.
    std::function<QCoro::Task<>()> work = [api, id, costId]() -> QCoro::Task<> {
        co_await api->deleteCost(id, costId);
    };
    const std::optional<QString> done = u"Biaya dihapus"_s;
    std::function<void(const QString &, bool)> report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    // The reload follows only a successful deletion and a sheet that still exists. It is awaited
    // directly and so remains part of this task.
    const bool ok = co_await center::runAction(owner, work, done, report);
    if (ok && self)
        co_await self->loadTask();
}

} // namespace velto::insights

#include "moc_projects_list_state.cpp"
