/*
 * Loads the summary on construction, while a list's first page waits until showList asks for it.
 * Fetches read the query and category from the members, so changing a filter means storing it and
 * calling refreshLists, which reloads the lists named in m_shown. The first page of any list also
 * brings m_counts, which countOf prefers over the summary for the tab figures. A bulk review sends
 * a copy of the selection and ends in refreshAll. The requests run as detached coroutines, so they
 * hold a QPointer to this object and test it after a co_await before touching members.
 */
#include "features/insights/compliance_screen_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/paged_list_model.h"
#include "features/insights/compliance_vocab.h"
#include "features/insights/insights_api.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcInsights)

namespace velto::insights {

ComplianceScreenState::ComplianceScreenState(QObject *parent)
    : ComplianceScreenState(InsightsApi::instance(), parent)
{}

// The counts start as an empty object, so the tab figures come from the summary until the first
// page of a list has answered.
ComplianceScreenState::ComplianceScreenState(InsightsApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_counts(Json::object())
{
    m_review = makeList(u"review"_s);
    m_active = makeList(u"active"_s);
    m_all = makeList(u"all"_s);
    loadSummary();
}

// Defaulted here and not in the header, because the header only forward declares PagedListModel
// and unique_ptr needs the complete type to delete it.
ComplianceScreenState::~ComplianceScreenState() = default;

// The status is fixed for the life of the model, while the category and query are read anew at
// each fetch. That is why a plain refresh is enough after a filter changes.
std::unique_ptr<center::PagedListModel> ComplianceScreenState::makeList(const QString &status)
{
    QPointer<ComplianceScreenState> self(this);
    return std::make_unique<center::PagedListModel>(
        [self, status](int page) -> QCoro::Task<center::CenterPage> {
            // A fetch that starts after this object is gone ends as an error instead of reading
            // dead members.
            if (!self)
                throw center::CenterError(0, u"closed"_s);
            // Taken before the co_await, since this object may be destroyed while the request is
            // under way.
            InsightsApi &api = self->m_api;
            const QString category = self->m_category;
            const QString query = self->m_query;
            const Json answer = co_await api.complianceItems(category, page, query, status);
            // Only page 1 replaces the counts, so loading further pages leaves the tab figures as
            // they are.
            if (page == 1 && self) {
                self->m_counts = center::CenterApi::map(core::memberOf(answer, "counts"));
                Q_EMIT self->changed();
            }
            co_return pageOf(answer, page);
        });
}

void ComplianceScreenState::loadSummary()
{
    core::detach(summaryTask(), lcInsights(), "compliance summary");
}

// A failed reload keeps the summary that loaded earlier and only stores the error. The old error
// also stays in place while a retry is running, until its answer arrives.
QCoro::Task<> ComplianceScreenState::summaryTask()
{
    QPointer<ComplianceScreenState> self(this);
    InsightsApi &api = m_api;
    try {
        Json summary = co_await api.complianceSummary();
        if (!self)
            co_return;
        self->m_summary = std::move(summary);
        self->m_summaryError = nullptr;
    } catch (...) {
        if (!self)
            co_return;
        self->m_summaryError = std::current_exception();
    }
    Q_EMIT self->changed();
}

// Once a summary has loaded, a later failure is not shown here and the screen keeps the earlier
// figures.
QVariantMap ComplianceScreenState::summaryFailure() const
{
    if (m_summary || !m_summaryError)
        return {};
    return center::failureMap(m_summaryError);
}

// False until the summary has loaded, so the review tab is absent until then.
bool ComplianceScreenState::manage() const
{
    return m_summary && flag(center::CenterApi::map(core::memberOf(*m_summary, "can")), "manage");
}

qint64 ComplianceScreenState::countOf(const char *key) const
{
    // A count of 0 is not null and therefore wins: with 0 in the counts and 5 in the summary the
    // result is 0. The summary is used only when the key is missing or null.
    const Json &fromCounts = core::memberOf(m_counts, key);
    if (!fromCounts.is_null())
        return intOf(fromCounts).value_or(0);
    return m_summary ? intOf(core::memberOf(*m_summary, key)).value_or(0) : 0;
}

QVariantList ComplianceScreenState::tabs() const
{
    QVariantList out;
    if (manage())
        out.append(QVariantMap{{u"key"_s, u"review"_s},
                               {u"label"_s, u"Perlu ditinjau"_s},
                               {u"count"_s, countOf("review")},
                               {u"highlighted"_s, true}});
    out.append(QVariantMap{{u"key"_s, u"active"_s},
                           {u"label"_s, u"Aktif"_s},
                           {u"count"_s, countOf("active")},
                           {u"highlighted"_s, false}});
    out.append(QVariantMap{{u"key"_s, u"calendar"_s}, {u"label"_s, u"Kalender"_s}});
    out.append(QVariantMap{{u"key"_s, u"all"_s}, {u"label"_s, u"Semua"_s}});
    return out;
}

// An argument that names no present tab, such as review for a user who may not manage, falls
// through to the default. A manager with 4 items to review gets index 0, the review tab; with none
// to review, index 1, the active tab. Without the review tab, active is index 0.
int ComplianceScreenState::initialTab(const QString &argument) const
{
    const QVariantList list = tabs();
    const auto indexOf = [&list](const QString &key) {
        for (int i = 0; i < list.size(); ++i)
            if (list[i].toMap().value(u"key"_s).toString() == key)
                return i;
        return -1;
    };
    if (const int at = indexOf(argument); at >= 0)
        return at;
    if (manage() && countOf("review") > 0)
        return indexOf(u"review"_s);
    return indexOf(u"active"_s);
}

QVariantMap ComplianceScreenState::stats() const
{
    // Read from the summary alone, not from the list counts, and 0 while it has not loaded.
    const auto at = [this](const char *key) {
        return QString::number(m_summary ? intOf(core::memberOf(*m_summary, key)).value_or(0) : 0);
    };
    return {{u"overdue"_s, at("overdue")}, {u"due30"_s, at("due_30")}, {u"due90"_s, at("due_90")}};
}

QVariantList ComplianceScreenState::categoryChips() const
{
    // The first chip has the empty key, which stands for no category filter.
    QVariantList out{QVariantMap{
        {u"key"_s, QString()}, {u"label"_s, u"Semua"_s}, {u"active"_s, m_category.isEmpty()}}};
    for (const auto &[key, label] : complianceCategories())
        out.append(
            QVariantMap{{u"key"_s, key}, {u"label"_s, label}, {u"active"_s, m_category == key}});
    return out;
}

void ComplianceScreenState::showList(const QString &tab)
{
    if (m_shown.contains(tab))
        return;
    // Recorded before the answer comes, so showing the tab again sends no second request, even
    // when the first one failed.
    m_shown.append(tab);
    center::PagedListModel *list = tab == u"review"_s   ? m_review.get()
                                   : tab == u"active"_s ? m_active.get()
                                                        : m_all.get();
    core::detach(list->refresh(), lcInsights(), "compliance list");
}

void ComplianceScreenState::refreshLists()
{
    for (const QString &tab : std::as_const(m_shown)) {
        center::PagedListModel *list = tab == u"review"_s   ? m_review.get()
                                       : tab == u"active"_s ? m_active.get()
                                                            : m_all.get();
        core::detach(list->refresh(), lcInsights(), "compliance list");
    }
}

void ComplianceScreenState::setQuery(const QString &text)
{
    // Compared after trimming, so typing a space at either end does not reload the lists.
    const QString trimmed = text.trimmed();
    if (trimmed == m_query)
        return;
    m_query = trimmed;
    refreshLists();
}

void ComplianceScreenState::setCategory(const QString &key)
{
    if (key == m_category)
        return;
    m_category = key;
    // Emitted before the reload so that the chips change at once, without waiting for the lists.
    Q_EMIT changed();
    refreshLists();
}

void ComplianceScreenState::toggle(const QString &id)
{
    if (m_selection.contains(id))
        m_selection.removeAll(id);
    else
        m_selection.append(id);
    Q_EMIT changed();
}

void ComplianceScreenState::clearSelection()
{
    m_selection.clear();
    Q_EMIT changed();
}

QVariantMap ComplianceScreenState::bulkPrompt(const QString &action) const
{
    const QString n = QString::number(m_selection.size());
    if (action == u"dismiss"_s)
        return {{u"title"_s, u"Abaikan %1 item?"_s.arg(n)},
                {u"message"_s,
                 u"Item tidak akan diingatkan. Anda masih bisa melihatnya di tab Semua."_s},
                {u"button"_s, u"Abaikan"_s},
                {u"danger"_s, true}};
    // Any action other than dismiss gets the confirm wording.
    return {{u"title"_s, u"Konfirmasi %1 item?"_s.arg(n)},
            {u"message"_s,
             u"Item akan menjadi pengingat aktif dan dikirimi notifikasi sesuai jadwal."_s},
            {u"button"_s, u"Konfirmasi"_s},
            {u"danger"_s, false}};
}

void ComplianceScreenState::bulk(const QString &action)
{
    if (m_selection.isEmpty())
        return;
    core::detach(bulkTask(m_selection, action), lcInsights(), "bulk review");
}

// The ids are taken by value, so toggling items while the request runs does not alter what was
// sent.
QCoro::Task<> ComplianceScreenState::bulkTask(QStringList ids, QString action)
{
    QPointer<ComplianceScreenState> self(this);
    // Shared between this coroutine and the work below, which writes the number that the toast
    // shows. That number comes from the answer, not from the size of ids.
    auto updated = std::make_shared<qint64>(0);
    InsightsApi &api = m_api;
    // Named before the co_await: GCC 12 destroys temporaries of a co_await expression twice.
    QPointer<QObject> owner(this);
    std::function<QCoro::Task<>()> work = [&api, ids, action, updated]() -> QCoro::Task<> {
        *updated = co_await api.bulkReview(ids, action);
    };
    std::function<void(const QString &, bool)> report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool ok = co_await center::runAction(owner, work, std::nullopt, report);
    if (!self)
        co_return;
    if (ok)
        Q_EMIT self->toast(u"%1 item diperbarui"_s.arg(*updated), false);
    // Runs after a failure too, so the lists are fetched again and the selection is dropped
    // whatever the outcome.
    self->refreshAll();
}

void ComplianceScreenState::refreshAll()
{
    m_selection.clear();
    loadSummary();
    refreshLists();
    // The calendar's entries are not held here, so its reload is requested through a signal.
    Q_EMIT calendarReload();
}

} // namespace velto::insights

#include "moc_compliance_screen_state.cpp"
