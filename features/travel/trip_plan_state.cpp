/*
 * Turns the trip bundle of the attached page into the rows, figures and permissions the plan
 * section shows, and sends the user's changes back. The getters read the bundle afresh on each
 * call and keep no copy, so an index from QML means a position in the bundle as it stands at the
 * call. Itinerary edits, reimbursement requests and deletions go through the page's run(), while a
 * receipt upload is a coroutine that drives the page's busy flag and toasts itself. setDetail has
 * to come first: without a page the getters fall back to empty values and the actions send
 * nothing.
 */
#include "features/travel/trip_plan_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/router/safe_go_router.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/travel/receipt_photos.h"
#include "features/travel/travel_api.h"
#include "features/travel/trip_detail_screen_state.h"
#include "widgets/velto_one_app_state.h"

#include <QDate>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::travel {

namespace {

Q_LOGGING_CATEGORY(lcPlan, "velto.travel")

QString planText(const Json &map, const char *key)
{
    return center::fmt::s(core::memberOf(map, key));
}

// An empty result stays distinct from 0, so a caller can fall back to another figure when one is
// absent and still respect a stored 0.
std::optional<double> planNumber(const Json &map, const char *key)
{
    return center::fmt::number(core::memberOf(map, key));
}

// Cutting to ten characters lets a timestamp such as "2025-03-04T08:00:00Z" parse as its written
// day, with no time zone shift. Text that doesn't fit gives an invalid QDate.
QDate planDay(const QString &value)
{
    return QDate::fromString(value.left(10), u"yyyy-MM-dd"_s);
}

// Requests the reimbursement, then fetches the trip that now shows it.
QCoro::Task<Json> reimburseAndReload(TravelApi &api, QString id, QString expenseId)
{
    // The ids are by-value parameters, so they live in the coroutine frame across both waits; api
    // is a reference and must outlive them. If this request throws, the reload below is skipped
    // and the error reaches the caller.
    auto asking = api.reimburse(id, expenseId);
    co_await std::move(asking);
    auto reloading = api.get(id);
    co_return co_await std::move(reloading);
}

// Text order equals time order only while days are "yyyy-MM-dd" and times are zero-padded:
// "2025-03-04 09:00" sorts before "2025-03-04 10:00", but "9:00" would sort after "10:00".
QString planItineraryKey(const Json &item)
{
    return planText(item, "date") + u' ' + planText(item, "time");
}

} // namespace

TripPlanState::TripPlanState(QObject *parent)
    : TripPlanState(TravelApi::instance(), center::CenterApi::instance(), parent)
{}

// Both services are held by reference and must outlive this object.
TripPlanState::TripPlanState(TravelApi &api, center::CenterApi &center, QObject *parent)
    : QObject(parent), m_api(api), m_center(center)
{}

void TripPlanState::setDetail(TripDetailScreenState *detail)
{
    if (detail == m_detail)
        return;
    // Drops the link to the previous page, whose changes would otherwise keep refreshing this
    // section. On the first call the connection is empty and this does nothing.
    disconnect(m_bundle);
    m_detail = detail;
    if (detail)
        m_bundle = connect(detail, &TripDetailScreenState::changed, this, &TripPlanState::changed);
    Q_EMIT detailChanged();
    Q_EMIT changed();
}

Json TripPlanState::trip() const
{
    // Returns a copy, so callers can keep it while the page replaces its bundle. The empty object
    // lets the getters run before a page is attached.
    return m_detail ? m_detail->trip() : Json::object();
}

// items(), saveItem and toggleDone all take their list from here, which is what keeps a row's
// index the same on screen and in the edit.
Json TripPlanState::itinerary() const
{
    Json items = Json::array();
    for (const Json &item : center::CenterApi::rows(core::memberOf(trip(), "itinerary")))
        items.push_back(item);
    return items;
}

std::vector<Json> TripPlanState::expenseRecords() const
{
    // The page can be attached before its bundle has arrived, so both are checked. expenses() and
    // the action methods share this list and so agree on indexes.
    if (!m_detail || !m_detail->detail())
        return {};
    return center::CenterApi::rows(core::memberOf(*m_detail->detail(), "expenses"));
}

QVariantList TripPlanState::items() const
{
    return core::toVariant(itinerary()).toList();
}

bool TripPlanState::canEditItinerary() const
{
    return m_detail && m_detail->can(u"can_edit_itinerary"_s);
}

// Ticking needs the edit permission as well as the status, so a status of "approved" alone is not
// enough.
bool TripPlanState::canTick() const
{
    const QString status = planText(trip(), "status");
    return canEditItinerary() && (status == u"approved"_s || status == u"ongoing"_s);
}

QVariantMap TripPlanState::figures() const
{
    const Json t = trip();
    const std::optional<double> approved = planNumber(t, "approved_budget");
    // An approved budget wins even when it is 0; the estimate counts only when no approved figure
    // exists. With 5,000,000 approved, 6,000,000 estimated and 5,500,000 spent, "over" is true. A
    // budget of 0 never reports "over".
    const double budget = approved.value_or(planNumber(t, "estimated_budget").value_or(0));
    const double spent = planNumber(t, "expense_total").value_or(0);
    return {{u"estimate"_s, center::fmt::idr(planNumber(t, "estimated_budget"))},
            {u"approved"_s, approved ? center::fmt::idr(approved) : QString()},
            {u"spent"_s, center::fmt::idr(spent)},
            {u"over"_s, budget > 0 && spent > budget}};
}

double TripPlanState::progress() const
{
    const Json t = trip();
    const double budget =
        planNumber(t, "approved_budget").value_or(planNumber(t, "estimated_budget").value_or(0));
    // Also keeps the division below from dividing by zero.
    if (budget <= 0)
        return -1;
    // Overspending fills the bar and no more: 7,500,000 spent of 5,000,000 is 1.5, clamped to 1.
    // The "over" figure is what tells the two apart.
    return std::clamp(planNumber(t, "expense_total").value_or(0) / budget, 0.0, 1.0);
}

QVariantList TripPlanState::budgetRows() const
{
    QVariantList out;
    for (const Json &row : center::CenterApi::rows(core::memberOf(trip(), "budget_items"))) {
        const QString category = planText(row, "category");
        QStringList parts;
        // A row without a category or description leaves that part out, so the label has no
        // dangling separator.
        if (const QString label = category.isEmpty() ? QString() : categoryLabel(category);
            !label.isEmpty())
            parts.append(label);
        if (const QString description = planText(row, "description"); !description.isEmpty())
            parts.append(description);
        // A missing quantity counts as one, which shows no multiplier.
        const double quantity = planNumber(row, "quantity").value_or(1);
        const std::optional<double> subtotal = planNumber(row, "subtotal");
        // The stored subtotal is preferred to the amount. A row with quantity 3 and subtotal
        // 900,000 therefore reads "3× " followed by the formatted 900,000; only without a subtotal
        // does the amount take that place.
        QString amount =
            center::fmt::idr(subtotal ? subtotal : planNumber(row, "amount").value_or(0));
        if (quantity > 1)
            amount = planText(row, "quantity") + u"× "_s + amount;
        out.append(QVariantMap{{u"icon"_s, categoryIcon(category)},
                               {u"label"_s, parts.join(u" · "_s)},
                               {u"amount"_s, amount}});
    }
    return out;
}

QVariantMap TripPlanState::reimbursementChip(const QString &status)
{
    static const QHash<QString, std::pair<QString, QString>> kChips{
        {u"submitted"_s, {u"Diajukan"_s, u"info"_s}},
        {u"manager_review"_s, {u"Ditinjau atasan"_s, u"info"_s}},
        {u"finance_approval"_s, {u"Ditinjau finance"_s, u"info"_s}},
        {u"approved"_s, {u"Disetujui"_s, u"ok"_s}},
        {u"rejected"_s, {u"Ditolak"_s, u"bad"_s}},
        {u"paid"_s, {u"Dibayar"_s, u"ok"_s}}};
    // A status outside the table still gets a neutral chip, so a claimed expense is never shown
    // without one.
    const auto chip = kChips.value(status, {u"Reimbursement"_s, u"info"_s});
    return {{u"label"_s, chip.first}, {u"tone"_s, chip.second}};
}

QVariantList TripPlanState::expenses() const
{
    QVariantList out;
    for (const Json &expense : expenseRecords()) {
        const QString category = planText(expense, "category");
        QString subtitle = center::fmt::fmtDay(planText(expense, "expense_date")) + u" · "_s +
                           planText(expense, "user_name");
        if (const QString description = planText(expense, "description"); !description.isEmpty())
            subtitle += u" · "_s + description;
        // The chip starts as unclaimed, and the presence of a reimbursement id, not its status, is
        // what changes it.
        QString chip = u"Belum diklaim"_s;
        QString tone = u"muted"_s;
        if (!planText(expense, "reimbursement_id").isEmpty()) {
            const QVariantMap status = reimbursementChip(planText(expense, "reimbursement_status"));
            chip = status.value(u"label"_s).toString();
            tone = status.value(u"tone"_s).toString();
            // The count is added only when above zero: a submitted claim with two receipts reads
            // "Diajukan · 2 struk", one with none just "Diajukan".
            if (const double receipts = planNumber(expense, "receipt_count").value_or(0);
                receipts > 0)
                chip += u" · "_s + planText(expense, "receipt_count") + u" struk"_s;
        }
        out.append(QVariantMap{
            {u"icon"_s, categoryIcon(category)},
            {u"title"_s, categoryLabel(category) + u" · "_s +
                             center::fmt::idr(planNumber(expense, "amount").value_or(0))},
            {u"subtitle"_s, subtitle},
            {u"chip"_s, chip},
            {u"tone"_s, tone}});
    }
    return out;
}

bool TripPlanState::canExpense() const
{
    return m_detail && m_detail->can(u"can_expense"_s);
}

bool TripPlanState::canReimburse() const
{
    return m_detail && m_detail->can(u"can_reimburse"_s);
}

// The sort is stable, so entries with the same day and time keep their relative order. Anything
// but an array has no order to sort by and becomes an empty array.
Json TripPlanState::sortedItinerary(Json items)
{
    if (!items.is_array())
        return Json::array();
    std::stable_sort(items.begin(), items.end(), [](const Json &a, const Json &b) {
        return planItineraryKey(a) < planItineraryKey(b);
    });
    return items;
}

QVariantMap TripPlanState::itineraryRange() const
{
    const Json t = trip();
    const QDate first = planDay(planText(t, "start_date"));
    const QDate last = planDay(planText(t, "end_date"));
    // One readable day is not enough, because the result is used as a closed range.
    if (!first.isValid() || !last.isValid())
        return {};
    return {{u"first"_s, first.toString(u"yyyy-MM-dd"_s)},
            {u"last"_s, last.toString(u"yyyy-MM-dd"_s)}};
}

void TripPlanState::saveItem(int index, const QVariantMap &entry)
{
    if (!m_detail)
        return;
    Json items = itinerary();
    // An index past the end is treated like -1: with three entries, index 5 appends a fourth and
    // overwrites nothing.
    const bool adding = index < 0 || index >= int(items.size());
    // The entry being replaced serves as the model for the conversion; a new one starts from an
    // empty object.
    const Json model = adding ? Json::object() : items[size_t(index)];
    Json item = core::fromVariant(entry, model);
    if (adding)
        items.push_back(std::move(item));
    else
        items[size_t(index)] = std::move(item);
    // An edit may have moved the entry to another day or time, so the whole list is sorted again
    // before it is sent. The index passed in no longer identifies the entry after this.
    items = sortedItinerary(std::move(items));
    const QString id = m_detail->tripId();
    TravelApi &api = m_api;
    // The lambda owns copies of the id and the list and captures the service instead of this, so
    // the request doesn't depend on this object staying alive.
    m_detail->run([&api, id, items] { return api.itinerary(id, items); },
                  u"Itinerary diperbarui"_s);
}

// Unlike saveItem, an index out of range is ignored. The full list is sent with one flag changed;
// it needs no sorting because "done" is not part of the sort key.
void TripPlanState::toggleDone(int index, bool done)
{
    if (!m_detail)
        return;
    Json items = itinerary();
    if (index < 0 || index >= int(items.size()))
        return;
    items[size_t(index)]["done"] = done;
    const QString id = m_detail->tripId();
    TravelApi &api = m_api;
    m_detail->run([&api, id, items] { return api.itinerary(id, items); });
}

bool TripPlanState::own(const Json &expense) const
{
    const auto session = m_center.session();
    // The empty-id test matters: without it, a session with no id would match an expense with no
    // user id and count as its owner.
    return session && !session->id().isEmpty() && planText(expense, "user_id") == session->id();
}

// The rows depend on who recorded the expense and whether it is claimed. One's own claimed expense
// offers open, receipts and delete; someone else's unclaimed expense yields a title with no rows.
QVariantMap TripPlanState::expenseMenu(int index) const
{
    const std::vector<Json> records = expenseRecords();
    if (index < 0 || index >= int(records.size()))
        return {};
    const Json &expense = records[size_t(index)];
    const bool mine = own(expense);
    const bool claimed = !planText(expense, "reimbursement_id").isEmpty();
    QVariantList rows;
    const auto add = [&rows](const QString &id, const QString &label, const QString &icon,
                             bool danger = false) {
        rows.append(QVariantMap{
            {u"id"_s, id}, {u"label"_s, label}, {u"icon"_s, icon}, {u"danger"_s, danger}});
    };
    if (claimed)
        add(u"open"_s, u"Buka reimbursement"_s, u"receipt"_s);
    if (claimed && mine)
        add(u"receipts"_s, u"Tambah foto struk"_s, u"add_a_photo"_s);
    if (!claimed && mine && canReimburse())
        add(u"reimburse"_s, u"Ajukan reimbursement"_s, u"request_quote"_s);
    if (mine)
        add(u"delete"_s, u"Hapus klaim"_s, u"delete"_s, true);
    return {{u"title"_s, categoryLabel(planText(expense, "category")) + u" · "_s +
                             center::fmt::idr(planNumber(expense, "amount"))},
            {u"rows"_s, rows}};
}

void TripPlanState::expenseAction(int index, const QString &action)
{
    const std::vector<Json> records = expenseRecords();
    if (!m_detail || index < 0 || index >= int(records.size()))
        return;
    const Json &expense = records[size_t(index)];
    const QString rid = planText(expense, "reimbursement_id");
    if (action == u"open"_s && !rid.isEmpty()) {
        if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
            router->push(u"/center/reimbursements/"_s + core::pathSegment(rid));
    } else if (action == u"reimburse"_s) {
        const QString id = m_detail->tripId();
        // Copied out because expense points into the local records vector, which is gone when this
        // method returns.
        const QString expenseId = planText(expense, "id");
        TravelApi &api = m_api;
        m_detail->run([&api, id, expenseId] { return reimburseAndReload(api, id, expenseId); },
                      u"Reimbursement diajukan"_s);
    }
}

// Receipts attach to a reimbursement, so the expense must already be claimed and must belong to
// the user. The page check here is also what uploadTask relies on.
void TripPlanState::uploadReceipts(int index, const QStringList &paths)
{
    const std::vector<Json> records = expenseRecords();
    if (!m_detail || paths.isEmpty() || index < 0 || index >= int(records.size()))
        return;
    const QString rid = planText(records[size_t(index)], "reimbursement_id");
    if (rid.isEmpty() || !own(records[size_t(index)]))
        return;
    core::detach(uploadTask(rid, paths), lcPlan(), "receipt upload");
}

void TripPlanState::pickAndUpload(int index, bool camera)
{
    core::detach(pickTask(index, camera), lcPlan(), "receipt pick");
}

QCoro::Task<> TripPlanState::pickTask(int index, bool camera)
{
    QPointer<TripPlanState> self(this);
    auto picking = pickReceiptPhotos(camera);
    const QStringList paths = co_await std::move(picking);
    // The picker may outlast this object, hence the check before calling a member. A cancelled
    // pick arrives as an empty list, which uploadReceipts turns away.
    if (self)
        uploadReceipts(index, paths);
}

QCoro::Task<> TripPlanState::uploadTask(QString rid, QStringList paths)
{
    QPointer<TripPlanState> self(this);
    // The page is remembered here so that the toasts and the busy flag reach the page that began
    // the upload, even if setDetail attaches another meanwhile. After the wait only this pointer
    // is used, no members.
    QPointer<TripDetailScreenState> page = m_detail;
    // Safe to dereference without a test because the coroutine runs straight from uploadReceipts,
    // which has just checked the page, up to the first wait.
    const QString id = page->tripId();
    page->setBusy(true);
    try {
        auto uploading = m_api.uploadReceipts(rid, paths);
        co_await std::move(uploading);
        if (!page)
            co_return;
        Q_EMIT page->toast(u"Struk diunggah"_s, false);
        // The receipts are stored now: a failed reload is not the upload's failure, so the
        // page reloads quietly and keeps what it shows when that fails too.
        page->load();
    } catch (...) {
        if (page)
            Q_EMIT page->toast(center::errorText(std::current_exception()), true);
    }
    // Reached after success and failure alike, so the page doesn't stay busy when the upload
    // throws.
    if (page)
        page->setBusy(false);
}

// Ownership is checked again here, apart from the menu, since QML can call this directly with any
// index.
void TripPlanState::deleteExpense(int index)
{
    const std::vector<Json> records = expenseRecords();
    if (!m_detail || index < 0 || index >= int(records.size()) || !own(records[size_t(index)]))
        return;
    const QString id = m_detail->tripId();
    const QString expenseId = planText(records[size_t(index)], "id");
    TravelApi &api = m_api;
    m_detail->run([&api, id, expenseId] { return api.deleteExpense(id, expenseId); },
                  u"Klaim dihapus"_s);
}

// The two parts are independent: a bundle is shown at once and a stale one is then reloaded, while
// an empty bundle that isn't stale changes nothing.
void TripPlanState::applySheet(const QVariantMap &bundle, bool stale)
{
    if (!m_detail)
        return;
    if (!bundle.isEmpty())
        m_detail->setDetail(core::fromVariant(bundle));
    if (stale)
        m_detail->load();
}

} // namespace velto::travel
