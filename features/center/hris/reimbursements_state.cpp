/*
 * Decides which reimbursement tabs a user gets and runs the claim list inside one tab.
 * ReimbursementsState answers from permissions alone, while ReimbListState holds the filters, the
 * paged list, the summary and the selection. Setting the mode starts the first load; a later
 * filter change goes through refresh(), which empties the selection, reloads the list and, outside
 * "mine", the summary. Rows that arrive are also kept by id, and the selection is judged from
 * those copies to decide which bulk action to offer. Requests run as detached coroutines, so they
 * hold a QPointer to the state and test it after a wait before touching it.
 */
#include "features/center/hris/reimbursements_state.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/form/form_field.h"
#include "features/center/hris/hris_records.h"
#include "features/center/hris/my_employee.h"
#include "features/center/search/search_picker_state.h"

#include <QDate>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {

namespace {

// Approve and mark-paid each open the inbox tab, but they unlock different bulk actions: "review"
// and "pay". View-all adds the "all" tab and the employee chip, and makes "mine" filter by the
// user's own employee id.
const QString kApprove = u"hris:reimbursement:approve"_s;
const QString kMarkPaid = u"hris:reimbursement:mark_paid"_s;
const QString kViewAll = u"hris:reimbursement:view_all"_s;

QVariantMap tab(const QString &mode, const QString &label)
{
    return {{u"mode"_s, mode}, {u"label"_s, label}};
}

} // namespace

ReimbursementsState::ReimbursementsState(QObject *parent)
    : ReimbursementsState(CenterApi::instance(), parent)
{}

ReimbursementsState::ReimbursementsState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

void ReimbursementsState::setRequestedTab(int tab)
{
    if (tab == m_requested)
        return;
    m_requested = tab;
    Q_EMIT changed();
}

QVariantList ReimbursementsState::tabs() const
{
    // The order matters, because requestedTab is an index into this list. For a user with view-all
    // but neither inbox permission, "all" sits at index 1 instead of 2.
    QVariantList out{tab(u"mine"_s, u"Pengajuan saya"_s)};
    if (m_api.canAny({kApprove, kMarkPaid}))
        out.append(tab(u"inbox"_s, u"Persetujuan"_s));
    if (m_api.can(kViewAll))
        out.append(tab(u"all"_s, u"Semua"_s));
    return out;
}

int ReimbursementsState::firstTab() const
{
    // The "mine" tab is there for everybody, so the upper bound is at least 0 and std::clamp gets
    // a valid range. A request for tab 2 when two tabs exist opens tab 1; a negative request opens
    // tab 0.
    return std::clamp(m_requested, 0, static_cast<int>(tabs().size()) - 1);
}

bool ReimbursementsState::canExport() const
{
    return m_api.can(u"hris:reimbursement:view"_s);
}

bool ReimbursementsState::canCreate() const
{
    return m_api.can(u"hris:reimbursement:create"_s);
}

ReimbListState::ReimbListState(QObject *parent) : ReimbListState(CenterApi::instance(), parent) {}

ReimbListState::ReimbListState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    QPointer<ReimbListState> self(this);
    // The loader can still be waiting when the tab is closed, so it holds a QPointer and not
    // "this". The API reference is taken before the first wait, so the page request that follows
    // does not go through self again.
    m_list = std::make_unique<PagedListModel>([self](int page) -> QCoro::Task<CenterPage> {
        if (!self)
            throw CenterError(0, u"closed"_s);
        CenterApi &center = self->m_api;
        const CenterQuery query = co_await self->pageQuery(page);
        co_return co_await center.page(u"/hris/reimbursements"_s, query);
    });
    // Every row shown is kept by id: the selection is resolved through them.
    connect(m_list.get(), &QAbstractItemModel::rowsInserted, this,
            [this](auto, int first, int last) {
                // The index is also checked against rows(), so a signal range that reaches past
                // the stored rows is cut short. Inserting an id seen before replaces its older
                // copy, which keeps the status used by selectionActions() at the last one
                // inserted.
                const auto &rows = m_list->rows();
                for (int i = first; i <= last && i < static_cast<int>(rows.size()); ++i)
                    m_seen.insert(text(rows[static_cast<std::size_t>(i)], "id"),
                                  rows[static_cast<std::size_t>(i)]);
            });
}

ReimbListState::~ReimbListState() = default;

void ReimbListState::setMode(const QString &mode)
{
    // Assigning the same mode again does nothing, so a repeated QML binding does not reload the
    // list.
    if (mode == m_mode)
        return;
    m_mode = mode;
    // The inbox opens on the claims the user can act on: submitted ones for an approver, approved
    // ones for somebody who only pays. The other modes leave the status filter as it was.
    if (m_mode == u"inbox"_s)
        m_status = m_api.can(kApprove) ? u"submitted"_s : u"approved"_s;
    Q_EMIT changed();
    refresh();
}

QVariantList ReimbListState::statusOptions()
{
    QVariantList out;
    for (const auto &[value, label] :
         {std::pair{u"submitted"_s, u"Diajukan"_s}, std::pair{u"approved"_s, u"Disetujui"_s},
          std::pair{u"rejected"_s, u"Ditolak"_s}, std::pair{u"paid"_s, u"Dibayar"_s}})
        out.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
    return out;
}

QVariantList ReimbListState::filterChips() const
{
    // A chip shows its filter's name while the filter is empty and the chosen value once it is
    // set; an empty string stands for "no filter" in both month and year.
    QVariantList out{
        QVariantMap{{u"key"_s, u"month"_s},
                    {u"label"_s, m_month.isEmpty() ? u"Bulan"_s : monthName(m_month.toInt())},
                    {u"active"_s, !m_month.isEmpty()}},
        QVariantMap{{u"key"_s, u"year"_s},
                    {u"label"_s, m_year.isEmpty() ? u"Tahun"_s : m_year},
                    {u"active"_s, !m_year.isEmpty()}}};
    if (m_mode != u"mine"_s && m_api.can(kViewAll))
        out.append(QVariantMap{{u"key"_s, u"employee"_s},
                               {u"label"_s, m_employee ? m_employee->name : u"Karyawan"_s},
                               {u"active"_s, m_employee.has_value()}});
    return out;
}

QVariantList ReimbListState::summaryTiles() const
{
    // An empty list hides the grid, both in "mine", where refresh() requests no summary, and until
    // the first summary has arrived elsewhere.
    if (m_mode == u"mine"_s || !m_summary)
        return {};
    const Json counts = CenterApi::map(m_summary->value("counts_by_status", Json()));
    // A status missing from the counts is shown as "0", so a tile does not turn blank when no
    // claim has that status.
    auto count = [&counts](const char *key) {
        const auto it = counts.find(key);
        return it == counts.end() ? u"0"_s : fmt::s(*it, u"0"_s);
    };
    auto tile = [](const QString &value, const QString &label, const QString &tone,
                   const QString &status) {
        return QVariantMap{
            {u"value"_s, value}, {u"label"_s, label}, {u"tone"_s, tone}, {u"status"_s, status}};
    };
    // The first three tiles carry the status that a press on them filters by. The fourth is a sum
    // of money for the month and carries an empty status.
    return {tile(count("submitted"), u"Menunggu persetujuan"_s, u"warn"_s, u"submitted"_s),
            tile(count("approved"), u"Siap dibayar"_s, u"info"_s, u"approved"_s),
            tile(count("paid"), u"Dibayar"_s, u"ok"_s, u"paid"_s),
            tile(fmt::compactIdr(num(*m_summary, "approved_amount_month")),
                 u"Disetujui bulan ini"_s, u"accentCenter"_s, QString())};
}

QString ReimbListState::emptyTitle() const
{
    return m_mode == u"inbox"_s ? u"Kotak persetujuan kosong"_s : u"Belum ada pengajuan"_s;
}

QString ReimbListState::emptyMessage() const
{
    return m_mode == u"mine"_s
               ? u"Foto struk lalu ajukan reimbursement — statusnya bisa dipantau di sini."_s
               : u"Tidak ada pengajuan dengan filter ini."_s;
}

// Returns null for an id that no inserted row had. The pointer leads into m_seen and must not be
// kept across an insertion, which can move the entries.
const Json *ReimbListState::known(const QString &id) const
{
    const auto it = m_seen.constFind(id);
    return it == m_seen.constEnd() ? nullptr : &*it;
}

QString ReimbListState::selectionActions() const
{
    if (m_selection.isEmpty())
        return {};
    // Selected ids without a kept row are skipped, and "found" prevents the flags, which start as
    // true, from passing when nothing was examined. One submitted and one approved claim clear
    // both flags and give "mixed"; so do two rejected ones.
    int found = 0;
    bool allSubmitted = true;
    bool allApproved = true;
    for (const QString &id : m_selection) {
        const Json *row = known(id);
        if (!row)
            continue;
        ++found;
        const QString status = text(*row, "status");
        allSubmitted = allSubmitted && status == u"submitted"_s;
        allApproved = allApproved && status == u"approved"_s;
    }
    // When the statuses agree but the permission is lacking, the answer is an empty string, not
    // "mixed": the selection is uniform, there is just nothing this user may do with it.
    if (found > 0 && allSubmitted)
        return m_api.can(kApprove) ? u"review"_s : QString();
    if (found > 0 && allApproved)
        return m_api.can(kMarkPaid) ? u"pay"_s : QString();
    return u"mixed"_s;
}

QVariantMap ReimbListState::card(int index) const
{
    const auto &rows = m_list->rows();
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
        return {};
    const Json &row = rows[static_cast<std::size_t>(index)];
    // Anything but an array under "attachments" counts as no files, so the card shows 0 and the
    // plain receipt icon.
    const int files = static_cast<int>(row.is_object() && row.contains("attachments") &&
                                               row["attachments"].is_array()
                                           ? row["attachments"].size()
                                           : 0);
    QStringList parts;
    // The employee's name is left out in "mine", where the claims are the user's own. Empty parts
    // are removed before joining, so a claim without a category does not show two separators in a
    // row.
    if (m_mode != u"mine"_s)
        parts.append(text(row, "employee_name"));
    parts.append(text(row, "category"));
    const QString day = text(row, "transaction_date");
    parts.append(day.isEmpty() ? QString() : fmt::fmtDay(day));
    parts.removeAll(QString());
    const QString id = text(row, "id");
    const QString status = text(row, "status");
    return {{u"id"_s, id},
            {u"title"_s, text(row, "title")},
            {u"subtitle"_s, parts.join(u" · "_s)},
            {u"meta"_s, QString::number(files) + u" lampiran · diajukan "_s +
                            core::relativeTime(text(row, "created_at"))},
            {u"icon"_s, files == 0 ? u"receipt"_s : u"receipt_long"_s},
            {u"tone"_s, fmt::statusColor(status)},
            {u"trailing"_s, fmt::compactIdr(num(row, "amount"))},
            {u"status"_s, status},
            {u"badge"_s, fmt::statusLabel(status)},
            {u"selected"_s, m_selection.contains(id)}};
}

void ReimbListState::setStatus(const QString &status)
{
    // There is no check for an unchanged value, so choosing the current status again also reloads
    // the list and empties the selection.
    m_status = status;
    Q_EMIT changed();
    refresh();
}

QVariantList ReimbListState::choices(const QString &key) const
{
    // Every key other than "month" is answered with the years.
    const bool month = key == u"month"_s;
    const QString current = month ? m_month : m_year;
    // The first option has an empty id, and choosing it clears the filter. It is marked as
    // selected while no month or year is set.
    std::vector<std::pair<QString, QString>> options{
        {QString(), month ? u"Semua bulan"_s : u"Semua tahun"_s}};
    const auto more = month ? form::monthOptions() : form::yearOptions(QDate::currentDate());
    options.insert(options.end(), more.begin(), more.end());
    QVariantList out;
    for (const auto &[value, label] : options)
        out.append(
            QVariantMap{{u"id"_s, value}, {u"label"_s, label}, {u"selected"_s, value == current}});
    return out;
}

void ReimbListState::choose(const QString &key, const QString &value)
{
    // An unknown key returns before the signal and the reload, so it changes nothing.
    if (key == u"month"_s)
        m_month = value;
    else if (key == u"year"_s)
        m_year = value;
    else
        return;
    Q_EMIT changed();
    refresh();
}

SearchPickerState *ReimbListState::employeePicker()
{
    QPointer<ReimbListState> self(this);
    // The spec is kept in a member because pickEmployee() needs its resolve step after the picker
    // has returned a row.
    m_pickerSpec = pickers::employee(m_api, u"Pilih karyawan"_s, true, false, u"all"_s,
                                     [self](const QString &message) {
                                         if (self)
                                             Q_EMIT self->toast(message, false);
                                     });
    // One picker exists at a time. m_picker is a QPointer, so it is null if the old picker was
    // already destroyed, and deleting null does nothing.
    delete m_picker;
    m_picker = new SearchPickerState(m_pickerSpec, this);
    return m_picker;
}

void ReimbListState::pickEmployee(const QVariantMap &item)
{
    const PickItem picked = SearchPickerState::fromMap(item);
    // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
    // the coroutine's frame, whereas captures would die with this local lambda while the coroutine
    // still waits.
    auto apply = [](QPointer<ReimbListState> self, std::shared_ptr<const PickerSpec> spec,
                    PickItem picked) -> QCoro::Task<> {
        std::optional<PickItem> chosen = picked;
        // A row with an empty id means all employees; it skips the resolve step and clears the
        // filter below. If resolving gives nothing, the filter in force stays and no reload
        // happens.
        if (!picked.id.isEmpty() && spec && spec->resolve)
            chosen = co_await spec->resolve(picked);
        if (!self || !chosen)
            co_return;
        if (chosen->id.isEmpty())
            self->m_employee.reset();
        else
            self->m_employee = *chosen;
        Q_EMIT self->changed();
        self->refresh();
    };
    core::detach(apply(QPointer<ReimbListState>(this), m_pickerSpec, picked), lcHris(),
                 "claim employee filter");
}

QCoro::Task<CenterQuery> ReimbListState::pageQuery(int page)
{
    QPointer<ReimbListState> self(this);
    // The employee chip's choice applies outside "mine". In "mine", a user who may see every claim
    // has the employee id set to their own, since the list would not otherwise be narrowed to
    // them.
    QString employee = m_employee ? m_employee->id : QString();
    if (m_mode == u"mine"_s && m_api.can(kViewAll)) {
        const auto me = co_await MyEmployee::instance().get(m_api);
        if (!self)
            throw CenterError(0, u"closed"_s);
        employee = me ? text(*me, "id") : QString();
    }
    co_return query(page, employee);
}

CenterQuery ReimbListState::query(int page, const QString &employee) const
{
    // Pages hold 20 claims, newest first. Filters that are not set are passed as empty strings.
    return {{u"page"_s, page},
            {u"per_page"_s, 20},
            {u"status"_s, core::utf8(m_status)},
            {u"month"_s, core::utf8(m_month)},
            {u"year"_s, core::utf8(m_year)},
            {u"employee"_s, core::utf8(employee)},
            {u"sort_by"_s, "created_at"},
            {u"sort_order"_s, "desc"}};
}

CenterQuery ReimbListState::periodQuery() const
{
    // The summary follows the month and year filters alone; the status and employee filters narrow
    // the list but leave the tiles unchanged.
    return {{u"month"_s, core::utf8(m_month)}, {u"year"_s, core::utf8(m_year)}};
}

void ReimbListState::refresh()
{
    // Before a mode is set a filter change is merely stored; setMode() then makes the first load
    // with it.
    if (m_mode.isEmpty())
        return;
    // The selection goes before the new rows come, so a bulk action cannot include claims that the
    // new filter no longer shows.
    m_selection.clear();
    Q_EMIT changed();
    core::detach(m_list->refresh(), lcHris(), "claims page");
    if (m_mode != u"mine"_s)
        core::detach(loadSummary(), lcHris(), "claims summary");
}

QCoro::Task<> ReimbListState::loadSummary()
{
    QPointer<ReimbListState> self(this);
    // Numbers the request so that a late answer cannot overwrite a newer one. If request 1 answers
    // after request 2 was sent, 1 no longer equals the counter and its summary is dropped.
    const quint64 sequence = ++m_summarySequence;
    try {
        Json summary = co_await m_api.obj(u"/hris/reimbursements/summary"_s, periodQuery());
        if (!self || sequence != self->m_summarySequence)
            co_return;
        self->m_summary = std::move(summary);
        Q_EMIT self->changed();
    } catch (...) {
        // The grid keeps the previous summary or stays hidden.
    }
}

void ReimbListState::toggle(int index)
{
    const auto &rows = m_list->rows();
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
        return;
    const QString id = text(rows[static_cast<std::size_t>(index)], "id");
    // removeOne() reports whether the id was there, so one call both tests and deselects. The
    // selection holds ids and not row indexes, so it stays right when more pages are loaded.
    if (!m_selection.removeOne(id))
        m_selection.append(id);
    Q_EMIT changed();
}

void ReimbListState::tap(int index)
{
    if (!m_selection.isEmpty()) {
        toggle(index);
        return;
    }
    const auto &rows = m_list->rows();
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
        return;
    const Json &row = rows[static_cast<std::size_t>(index)];
    Q_EMIT openRequested(text(row, "id"), toMap(row));
}

void ReimbListState::longPress(int index)
{
    // Selecting starts here, and "mine" has no bulk actions, so a tap there goes on opening
    // claims.
    if (m_mode != u"mine"_s)
        toggle(index);
}

void ReimbListState::clearSelection()
{
    m_selection.clear();
    Q_EMIT changed();
}

QVariantMap ReimbListState::bulkPrompt(const QString &decision) const
{
    const QString n = QString::number(m_selection.size());
    if (decision == u"rejected"_s)
        return {{u"title"_s, u"Tolak "_s + n + u" pengajuan"_s},
                {u"label"_s, u"Alasan penolakan"_s},
                {u"required"_s, true},
                {u"ok"_s, u"Tolak"_s}};
    if (decision == u"paid"_s)
        return {{u"title"_s, u"Tandai "_s + n + u" dibayar"_s},
                {u"label"_s, u"Catatan (opsional)"_s},
                {u"required"_s, false},
                {u"ok"_s, u"Tandai dibayar"_s}};
    return {{u"title"_s, u"Setujui "_s + n + u" pengajuan"_s},
            {u"label"_s, u"Catatan (opsional)"_s},
            {u"required"_s, false},
            {u"ok"_s, u"Setujui"_s}};
}

void ReimbListState::bulk(const QString &decision, const QString &note)
{
    // runBulk() sets m_busy before its first wait, so a second press is stopped here while the
    // first request is under way.
    if (m_selection.isEmpty() || m_busy)
        return;
    const bool paid = decision == u"paid"_s;
    const QString path =
        paid ? u"/hris/reimbursements/bulk-mark-paid"_s : u"/hris/reimbursements/bulk-review"_s;
    // The ids and their count are copied now; changing the selection while the request runs
    // affects neither the body nor the message.
    core::detach(runBulk(path, bulkBody(decision, note, m_selection), m_selection.size()), lcHris(),
                 "claims bulk action");
}

Json ReimbListState::bulkBody(const QString &decision, const QString &note, const QStringList &ids)
{
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(core::utf8(id));
    const QString trimmed = note.trimmed();
    // A note of nothing but spaces is sent as null, while " ok " is sent as "ok".
    const Json notes = trimmed.isEmpty() ? Json() : Json(core::utf8(trimmed));
    // A braced list in which every element is a pair starting with a string becomes a JSON object
    // here, not an array. Payment has an endpoint of its own, so its body carries no decision.
    if (decision == u"paid"_s)
        return {{"ids", list}, {"notes", notes}};
    return {{"ids", list}, {"decision", core::utf8(decision)}, {"notes", notes}};
}

QCoro::Task<> ReimbListState::runBulk(QString path, Json body, qsizetype count)
{
    QPointer<ReimbListState> self(this);
    CenterApi &center = m_api;
    m_busy = true;
    Q_EMIT changed();
    // Named, not temporaries of the awaiting expression: GCC 12 destroys those twice.
    const std::function<QCoro::Task<>()> action = [&center, path, body]() -> QCoro::Task<> {
        co_await center.post(path, body);
    };
    const std::optional<QString> success =
        u"Diperbarui "_s + QString::number(count) + u" pengajuan"_s;
    const Toast report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool done = co_await runAction(QPointer<QObject>(this), action, success, report);
    if (!self)
        co_return;
    // Released on success and on failure alike, so the buttons come back. After a failure the
    // selection is left as it was and the action can be tried again; after a success claimsChanged
    // asks the tabs to reload.
    self->m_busy = false;
    Q_EMIT self->changed();
    if (done)
        Q_EMIT self->claimsChanged();
}

} // namespace velto::center::hris

#include "moc_reimbursements_state.cpp"
