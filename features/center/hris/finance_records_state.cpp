/*
 * Holds the filters of the transaction list, supplies the paged list with its pages, and runs the
 * review actions and the form of a transaction. A changed filter is stored, announced with
 * changed() and followed by refresh(); the page fetcher then reads the filters through query().
 * Rows are read by index for display, while an action is tied to an id and looks its row up again.
 * runTask() and formTask() share m_busy, so a new action or form waits until the running one lets
 * go. After a successful action or a finished form the list is refreshed and recordsChanged() is
 * emitted.
 */
#include "features/center/hris/finance_records_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/form/form_field.h"
#include "features/center/form/form_page_state.h"
#include "features/center/hris/hris_records.h"
#include "features/center/search/search_picker_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {
namespace {

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. The filter chips and the form's type field both use it, which keeps their values the
// same.
const std::vector<std::pair<QString, QString>> &financeKinds()
{
    static const std::vector<std::pair<QString, QString>> kinds = {
        {u"income"_s, u"Pemasukan"_s}, {u"outcome"_s, u"Pengeluaran"_s}};
    return kinds;
}

QVariantList financeOptions(const std::vector<std::pair<QString, QString>> &pairs)
{
    QVariantList out;
    for (const auto &[value, label] : pairs)
        out.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
    return out;
}

QVariantMap financeAction(const QString &id, const QString &label, const QString &icon, bool danger,
                          const QString &tone = QString())
{
    return {{u"id"_s, id},
            {u"label"_s, label},
            {u"icon"_s, icon},
            {u"danger"_s, danger},
            {u"tone"_s, tone}};
}

} // namespace

FinanceRecordsState::FinanceRecordsState(QObject *parent)
    : FinanceRecordsState(CenterApi::instance(), QDate::currentDate(), parent)
{}

// The year filter starts at today's year instead of empty: with today in 2025 the first load asks
// for "2025", with no month, category, type or status set.
FinanceRecordsState::FinanceRecordsState(CenterApi &api, QDate today, QObject *parent)
    : QObject(parent), m_api(api), m_today(today), m_year(QString::number(today.year()))
{
    QPointer<FinanceRecordsState> self(this);
    // The fetcher holds a QPointer and not this, so a call made after this object is gone ends in
    // a CenterError instead of touching dead members.
    m_list = std::make_unique<PagedListModel>([self](int page) -> QCoro::Task<CenterPage> {
        if (!self)
            throw CenterError(0, u"closed"_s);
        // The filters are read anew for each page. Whoever changes one must therefore call
        // refresh(), or later pages would follow other filters than the rows already loaded.
        CenterQuery query = self->query();
        query.emplace_back(u"page"_s, page);
        query.emplace_back(u"per_page"_s, 30);
        CenterApi &center = self->m_api;
        co_return co_await center.page(u"/hris/finance/records"_s, std::move(query));
    });
    // Must come after m_list is created, since refresh() dereferences it.
    refresh();
}

// Defined here because the header only forward-declares PagedListModel, and the unique_ptr needs
// the complete type to delete it.
FinanceRecordsState::~FinanceRecordsState() = default;

QVariantList FinanceRecordsState::typeOptions()
{
    return financeOptions(financeKinds());
}

QVariantList FinanceRecordsState::statusOptions()
{
    return financeOptions({{u"draft"_s, u"Draf"_s},
                           {u"pending_review"_s, u"Menunggu review"_s},
                           {u"approved"_s, u"Disetujui"_s},
                           {u"rejected"_s, u"Ditolak"_s}});
}

QVariantList FinanceRecordsState::chips() const
{
    auto chip = [](const QString &key, const QString &label, bool active) {
        return QVariantMap{
            {u"key"_s, key}, {u"label"_s, label}, {u"active"_s, active}, {u"icon"_s, QString()}};
    };
    // An unset filter shows the chip's general name and is inactive; a set one shows its value.
    // With m_month "3" the first chip reads monthName(3) and is active, with "" it reads "Bulan".
    return {chip(u"month"_s, m_month.isEmpty() ? u"Bulan"_s : monthName(m_month.toInt()),
                 !m_month.isEmpty()),
            chip(u"year"_s, m_year.isEmpty() ? u"Tahun"_s : m_year, !m_year.isEmpty()),
            chip(u"category"_s, m_categoryId.isEmpty() ? u"Kategori"_s : m_categoryName,
                 !m_categoryId.isEmpty())};
}

bool FinanceRecordsState::canCreate() const
{
    return m_api.can(u"hris:finance:create"_s);
}

// All five keys are present, with an empty string for a filter that is not set. exportFilter()
// builds on this and leaves the empty ones out, so filters and export cannot drift apart.
CenterQuery FinanceRecordsState::query() const
{
    return {{u"type"_s, core::utf8(m_type)},
            {u"status"_s, core::utf8(m_status)},
            {u"month"_s, core::utf8(m_month)},
            {u"year"_s, core::utf8(m_year)},
            {u"category"_s, core::utf8(m_categoryId)}};
}

QVariantMap FinanceRecordsState::exportFilter() const
{
    QVariantMap out;
    // With just the year set to "2025" the result holds that single entry.
    for (const auto &[key, value] : query())
        if (!fmt::s(value).isEmpty())
            out.insert(key, fmt::s(value));
    return out;
}

void FinanceRecordsState::setType(const QString &value)
{
    // The value is not compared with the old one, so choosing the same kind again also reloads the
    // list.
    m_type = value;
    Q_EMIT changed();
    refresh();
}

void FinanceRecordsState::setStatus(const QString &value)
{
    m_status = value;
    Q_EMIT changed();
    refresh();
}

QVariantMap FinanceRecordsState::choices(const QString &key) const
{
    const bool month = key == u"month"_s;
    const QString current = month ? m_month : m_year;
    // The first row has an empty id. Passed back to choose(), it empties the filter, which is how
    // "Semua bulan" and "Semua tahun" work.
    QVariantList rows{
        choiceRow(QString(), month ? u"Semua bulan"_s : u"Semua tahun"_s, current.isEmpty())};
    for (const auto &[value, label] : month ? form::monthOptions() : form::yearOptions(m_today))
        rows.append(choiceRow(value, label, value == current));
    return {{u"title"_s, month ? u"Bulan"_s : u"Tahun"_s}, {u"rows"_s, rows}};
}

void FinanceRecordsState::choose(const QString &key, const QString &value)
{
    // An unknown key returns before changed() and refresh(), so it causes no reload.
    if (key == u"month"_s)
        m_month = value;
    else if (key == u"year"_s)
        m_year = value;
    else
        return;
    Q_EMIT changed();
    refresh();
}

// Makes a new picker for each opening and destroys the previous one, so a pointer from an earlier
// call must not be kept. The picker is a child of this object.
SearchPickerState *FinanceRecordsState::categoryPicker()
{
    auto spec = std::make_shared<PickerSpec>();
    spec->title = u"Kategori"_s;
    spec->allowClear = true;
    QPointer<CenterApi> api(&m_api);
    // The whole list for each search, matched here regardless of letter case.
    spec->search = [api](QString text) -> QCoro::Task<std::vector<PickItem>> {
        CenterApi &center = api ? *api : CenterApi::instance();
        const std::vector<Json> rows = co_await center.list(u"/hris/finance/categories"_s);
        std::vector<PickItem> out;
        for (const Json &row : rows) {
            const QString name = hris::text(row, "name");
            // Blank input matches every category. Otherwise the trimmed text may stand anywhere in
            // the name: " gaji " finds "Bonus Gaji".
            if (!text.trimmed().isEmpty() && !name.contains(text.trimmed(), Qt::CaseInsensitive))
                continue;
            out.push_back(
                {hris::text(row, "id"), name,
                 hris::text(row, "type") == u"income"_s ? u"Pemasukan"_s : u"Pengeluaran"_s,
                 toMap(row)});
        }
        co_return out;
    };
    // The member shares ownership of the spec that the picker is built from.
    m_pickerSpec = spec;
    delete m_picker;
    m_picker = new SearchPickerState(m_pickerSpec, this);
    return m_picker;
}

void FinanceRecordsState::pickCategory(const QVariantMap &item)
{
    const PickItem picked = SearchPickerState::fromMap(item);
    m_categoryId = picked.id;
    // The name is stored next to the id so that the chip can show it without loading the
    // categories. An empty id clears both.
    m_categoryName = picked.id.isEmpty() ? QString() : picked.name;
    Q_EMIT changed();
    refresh();
}

void FinanceRecordsState::refresh()
{
    core::detach(m_list->refresh(), lcHris(), "finance records");
}

QVariantMap FinanceRecordsState::card(int index) const
{
    const auto &rows = m_list->rows();
    // Checked before the cast below: as a std::size_t, -1 would become a huge index. The other
    // methods that take an index guard it the same way and return an empty result.
    if (index < 0 || index >= int(rows.size()))
        return {};
    const Json &row = rows[std::size_t(index)];
    // Any type other than "income" is shown as an expense. The sign in "trailing" also comes from
    // the type and not from the amount: "+" for income, the minus sign U+2212 for the rest.
    const bool income = text(row, "type") == u"income"_s;
    return {{u"icon"_s, income ? u"south_west"_s : u"north_east"_s},
            {u"tone"_s, income ? u"ok"_s : u"bad"_s},
            {u"title"_s, text(row, "description")},
            {u"subtitle"_s,
             text(row, "category_name") + u" · "_s + fmt::fmtDay(text(row, "record_date"))},
            {u"trailing"_s, (income ? u"+"_s : u"\u2212"_s) + fmt::compactIdr(num(row, "amount"))},
            {u"status"_s, text(row, "approval_status")}};
}

QString FinanceRecordsState::actionTitle(int index) const
{
    const auto &rows = m_list->rows();
    if (index < 0 || index >= int(rows.size()))
        return {};
    const Json &row = rows[std::size_t(index)];
    return text(row, "category_name") + u" · "_s + fmt::idr(num(row, "amount"));
}

QString FinanceRecordsState::descriptionAt(int index) const
{
    const auto &rows = m_list->rows();
    if (index < 0 || index >= int(rows.size()))
        return {};
    return text(rows[std::size_t(index)], "description");
}

// The status decides which steps make sense and the rights decide which of them are offered. A
// "pending_review" record gives approved, rejected and delete to a user with the approve and
// delete rights; an "approved" record offers at most delete.
QVariantList FinanceRecordsState::actions(int index) const
{
    const auto &rows = m_list->rows();
    if (index < 0 || index >= int(rows.size()))
        return {};
    const QString status = text(rows[std::size_t(index)], "approval_status");
    // A rejected record is open again, so it can be edited and submitted once more like a draft.
    const bool open = status == u"draft"_s || status == u"rejected"_s;
    const bool review = status == u"pending_review"_s;
    QVariantList out;
    // Submitting needs the create right, while changing the record below needs the edit right.
    if (open && m_api.can(u"hris:finance:create"_s))
        out.append(
            financeAction(u"submit"_s, u"Ajukan untuk review"_s, u"send"_s, false, u"info"_s));
    if (review && m_api.can(u"hris:finance:approve"_s)) {
        // The ids "approved" and "rejected" are more than names for the page: actOn() sends them
        // to the server as the review decision, so renaming one changes the request.
        out.append(financeAction(u"approved"_s, u"Setujui"_s, u"check"_s, false, u"ok"_s));
        out.append(financeAction(u"rejected"_s, u"Tolak"_s, u"close"_s, true));
    }
    if (open && m_api.can(u"hris:finance:edit"_s))
        out.append(financeAction(u"edit"_s, u"Ubah"_s, u"edit"_s, false));
    if (m_api.can(u"hris:finance:delete"_s))
        out.append(financeAction(u"delete"_s, u"Hapus"_s, u"delete"_s, true));
    return out;
}

QString FinanceRecordsState::idAt(int index) const
{
    const auto &rows = m_list->rows();
    if (index < 0 || index >= int(rows.size()))
        return {};
    return text(rows[std::size_t(index)], "id");
}

void FinanceRecordsState::act(int index, const QString &action)
{
    // An index outside the list gives an empty id, and nothing happens.
    const QString id = idAt(index);
    if (!id.isEmpty())
        actOn(id, action);
}

void FinanceRecordsState::actOn(const QString &id, const QString &action)
{
    const auto &rows = m_list->rows();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&id](const Json &row) { return text(row, "id") == id; });
    // Dropped without a message while another action runs or when the row has left the list.
    if (m_busy || id.isEmpty() || found == rows.end())
        return;
    // A copy, because found points into the list's rows and a refresh may replace them.
    const Json record = *found;
    const QString path = u"/hris/finance/records/"_s + core::pathSegment(text(record, "id"));
    if (action == u"edit"_s)
        core::detach(formTask(record), lcHris(), "finance form");
    else if (action == u"submit"_s)
        core::detach(runTask(u"PATCH"_s, path + u"/submit"_s, Json()), lcHris(), "submit");
    else if (action == u"approved"_s || action == u"rejected"_s)
        core::detach(
            runTask(u"PATCH"_s, path + u"/review"_s, Json{{"decision", core::utf8(action)}}),
            lcHris(), "review");
    else if (action == u"delete"_s)
        core::detach(runTask(u"DELETE"_s, path, Json()), lcHris(), "finance delete");
}

// All arguments are taken by value: the coroutine outlives the call in actOn(), where path is a
// local.
QCoro::Task<> FinanceRecordsState::runTask(QString method, QString path, Json body)
{
    QPointer<FinanceRecordsState> self(this);
    QPointer<CenterApi> api(&m_api);
    auto action = [api, method, path, body]() -> QCoro::Task<> {
        CenterApi &center = api ? *api : CenterApi::instance();
        if (method == u"DELETE"_s)
            co_await center.del(path);
        else if (body.is_null())
            co_await center.patch(path);
        else
            co_await center.patch(path, body);
    };
    auto report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const std::optional<QString> said = u"Transaksi diperbarui"_s;
    // Set before the co_await, so a second press is already refused when actOn() returns.
    m_busy = true;
    Q_EMIT changed();
    const bool done = co_await runAction(QPointer<QObject>(this), action, said, report);
    if (!self)
        co_return;
    // Cleared after success and failure alike; otherwise one failed request would block all later
    // actions.
    self->m_busy = false;
    Q_EMIT self->changed();
    // After a failure the list stays as it is and recordsChanged() is not sent.
    if (done) {
        self->refresh();
        Q_EMIT self->recordsChanged();
    }
}

void FinanceRecordsState::create()
{
    if (m_busy)
        return;
    core::detach(formTask(std::nullopt), lcHris(), "finance form");
}

// Loads the categories first, since the form needs them as options, and then opens the form: empty
// for a new transaction, filled from the record for an existing one.
QCoro::Task<> FinanceRecordsState::formTask(std::optional<Json> record)
{
    QPointer<FinanceRecordsState> self(this);
    std::vector<Json> categories;
    // The categories load before the form shows: a second press meanwhile would open a second
    // form over the first.
    m_busy = true;
    Q_EMIT changed();
    try {
        categories = co_await m_api.list(u"/hris/finance/categories"_s);
    } catch (...) {
        // Without categories no form opens: the user gets the error as a toast and can press again
        // because m_busy is released.
        if (self) {
            self->m_busy = false;
            Q_EMIT self->changed();
            Q_EMIT self->toast(errorText(std::current_exception()), true);
        }
        co_return;
    }
    if (!self)
        co_return;
    // Released before the form is shown, so an open form does not hold back other actions.
    m_busy = false;
    Q_EMIT changed();
    FF type = field(u"type"_s, u"Jenis"_s, FT::Select);
    type.required = true;
    type.options = financeKinds();
    FF category = field(u"category_id"_s, u"Kategori"_s, FT::Select);
    category.required = true;
    // Categories of both kinds share one list, so each label carries its kind: an expense category
    // "Gaji" reads "Gaji · keluar".
    for (const Json &c : categories)
        category.options.emplace_back(
            text(c, "id"), text(c, "name") + u" · "_s +
                               (text(c, "type") == u"income"_s ? u"masuk"_s : u"keluar"_s));
    FF amount = field(u"amount"_s, u"Jumlah"_s, FT::Money);
    amount.required = true;
    FF description = field(u"description"_s, u"Keterangan"_s, FT::Multiline);
    description.required = true;
    description.minLength = 2;
    FF day = field(u"record_date"_s, u"Tanggal"_s, FT::Date);
    day.required = true;
    FormPageState::Spec spec;
    spec.title = record ? u"Ubah transaksi"_s : u"Transaksi baru"_s;
    spec.fields = {type, category, amount, description, day};
    QPointer<CenterApi> api(&m_api);
    // An empty id means a new transaction and makes the submit handler post; otherwise it puts to
    // the record's path.
    const QString id = record ? text(*record, "id") : QString();
    spec.onSubmit = [api, id](Json values) -> QCoro::Task<Json> {
        Json body = Json::object();
        // Only these five fields are sent. An edited record brings more into the form, such as its
        // approval status, and those stay out of the request.
        for (const char *key : {"category_id", "type", "amount", "description", "record_date"})
            body[key] = core::memberOf(values, key);
        CenterApi &center = api ? *api : CenterApi::instance();
        if (id.isEmpty())
            co_await center.post(u"/hris/finance/records"_s, std::move(body));
        else
            co_await center.put(u"/hris/finance/records/"_s + core::pathSegment(id),
                                std::move(body));
        co_return true;
    };
    Json initial = record ? *record : Json::object();
    // A new transaction starts as an expense dated today, with the date in ISO form, such as
    // "2025-03-14".
    if (!record) {
        initial["type"] = "outcome";
        initial["record_date"] = core::utf8(m_today.toString(Qt::ISODate));
    } else {
        // Passed through the same text() call as the option ids above, so that the current
        // category can be matched to its option.
        initial["category_id"] = core::utf8(text(*record, "category_id"));
    }
    // The previous form goes before the new one is made; m_form is null if it was already
    // destroyed.
    delete self->m_form;
    auto *form = new FormPageState(std::move(spec), initial, this);
    self->m_form = form;
    // With this object as the context, the connection ends when the object is destroyed.
    connect(form, &FormPageState::finished, this, [this] {
        refresh();
        Q_EMIT recordsChanged();
    });
    Q_EMIT self->formRequested(form);
}

} // namespace velto::center::hris

#include "moc_finance_records_state.cpp"
