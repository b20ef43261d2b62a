/*
 * Shows the company's subscriptions with their costs, renewal dates and unread alerts, and
 * creates, changes and deletes them. load() fetches the list, the summary and the alerts and
 * stores them together; the views are then computed from those three members without further
 * requests. Cards carry an index into the stored list, which QML hands back to detail(), edit() or
 * remove(), so an index holds until the next load replaces the list. Deleting and marking as read
 * go through runTask(), which blocks a repeat of the same request and reloads afterwards; the form
 * reloads the page when it finishes.
 */
#include "features/center/hris/subscriptions_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/ui/sensitive_clipboard.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/center/hris/hris_records.h"
#include "features/center/search/search_picker_state.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {
namespace {

// Stands for the days left when a renewal date is missing or unreadable. Being far above 30, it
// keeps such a subscription out of the due list and sorts it behind those with nearer dates.
constexpr int kNoDate = 9999;

// Reads the first ten characters as a plain date, then lets a valid date-time override it. At
// UTC+7, "2025-03-01T20:00:00Z" becomes 2 March, while "2025-03-01" stays 1 March. If the longer
// text does not parse, the plain date stands; unreadable text gives an invalid date.
QDate subscriptionDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed.left(10), Qt::ISODate);
    if (trimmed.size() > 10) {
        // A date-time is read as the local day it names.
        const QDateTime at = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
        if (at.isValid())
            date = at.toLocalTime().date();
    }
    return date;
}

QString subscriptionMonth(int month)
{
    static const QStringList names = {u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"Mei"_s, u"Jun"_s,
                                      u"Jul"_s, u"Agu"_s, u"Sep"_s, u"Okt"_s, u"Nov"_s, u"Des"_s};
    // Months count from 1 and the list from 0. The range check also covers the 0 that QDate gives
    // for an invalid date.
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QString subscriptionCost(const Json &sub)
{
    const QString currency = text(sub, "cost_currency");
    // A missing currency is passed as "no value" and not as an empty code.
    return fmt::money(num(sub, "cost_amount"),
                      currency.isEmpty() ? std::optional<QString>() : currency);
}

} // namespace

// Counts days from today to the date in the text: with today at 10 March, 15 March gives 5, 10
// March gives 0 and 8 March gives -2. An unreadable date gives kNoDate.
int daysUntil(const QString &text, const QDate &today)
{
    const QDate date = subscriptionDate(text);
    if (!date.isValid())
        return kNoDate;
    return static_cast<int>(today.daysTo(date));
}

SubscriptionsState::SubscriptionsState(QObject *parent)
    : SubscriptionsState(CenterApi::instance(), QDate::currentDate(), parent)
{}

// The first load starts during construction. Today is passed in and kept, so sorting, the due list
// and the cards all count from the same day.
SubscriptionsState::SubscriptionsState(CenterApi &api, QDate today, QObject *parent)
    : QObject(parent), m_api(api), m_today(today)
{
    core::detach(load(true), lcHris(), "subscriptions");
}

QString SubscriptionsState::labelFor(const QString &cycle)
{
    if (cycle == u"monthly"_s)
        return u"Bulanan"_s;
    if (cycle == u"quarterly"_s)
        return u"Kuartalan"_s;
    if (cycle == u"yearly"_s)
        return u"Tahunan"_s;
    // A cycle without a label is shown as the server sent it.
    return cycle;
}

QVariantList SubscriptionsState::statusOptions()
{
    QVariantList out;
    for (const auto &[value, label] :
         {std::pair{u"active"_s, u"Aktif"_s}, std::pair{u"cancelled"_s, u"Dibatalkan"_s},
          std::pair{u"expired"_s, u"Kedaluwarsa"_s}})
        out.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
    return out;
}

QString SubscriptionsState::phase() const
{
    // Loaded data wins over a stored failure, so a reload that fails leaves the page in "ready"
    // instead of replacing it with the error.
    if (m_loaded)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
}

bool SubscriptionsState::canCreate() const
{
    return m_api.can(u"hris:subscription:create"_s);
}

void SubscriptionsState::reload()
{
    // Reloads behind the page that is showing; unlike a fresh load, it does not go back to the
    // skeleton.
    core::detach(load(false), lcHris(), "subscriptions");
}

QCoro::Task<> SubscriptionsState::load(bool fresh)
{
    QPointer<SubscriptionsState> self(this);
    // Gives this load a number. When a newer load has started meanwhile, the older one finds a
    // different counter after its waits and leaves without storing anything.
    const quint64 sequence = ++m_sequence;
    if (fresh) {
        // A save or a delete starts from the skeleton.
        m_loaded = false;
        m_failure.clear();
        Q_EMIT changed();
    }
    // The three requests travel together; the page shows when all have answered.
    auto listTask = m_api.list(u"/hris/subscriptions"_s);
    auto summaryTask = m_api.obj(u"/hris/subscriptions/summary"_s);
    auto alertsTask = m_api.list(u"/hris/subscriptions/alerts"_s);
    std::vector<Json> list;
    std::vector<Json> alerts;
    Json summary;
    std::exception_ptr failure;
    try {
        // The tasks are already running, so waiting for them in turn does not put one request
        // after another. The first one to throw ends the waiting, and nothing is stored from the
        // others: list, summary and alerts are replaced together or not at all.
        list = co_await std::move(listTask);
        summary = co_await std::move(summaryTask);
        alerts = co_await std::move(alertsTask);
    } catch (...) {
        // The exception is held back so that the check for a closed page or a newer load comes
        // first; an outdated load reports no error.
        failure = std::current_exception();
    }
    if (!self || sequence != self->m_sequence)
        co_return;
    if (failure) {
        // Stored even if a page is showing, where phase() ignores it and the user gets a toast.
        // Without a page, the changed signal moves the phase from "loading" to "failed".
        self->m_failure = failureMap(failure);
        // The old page stays when there was one.
        if (!self->m_loaded)
            Q_EMIT self->changed();
        else
            Q_EMIT self->toast(errorText(failure), true);
        co_return;
    }
    self->m_failure.clear();
    self->m_subscriptions = std::move(list);
    self->m_alerts = std::move(alerts);
    self->m_summary = std::move(summary);
    self->m_loaded = true;
    Q_EMIT self->changed();
}

QVariantMap SubscriptionsState::hero() const
{
    return {{u"monthly"_s, fmt::idr(num(m_summary, "total_monthly_cost"))},
            {u"line"_s, fmt::idr(num(m_summary, "total_yearly_cost")) + u" / tahun · "_s +
                            QString::number(static_cast<qint64>(num(m_summary, "active_count"))) +
                            u" layanan aktif"_s}};
}

QVariantList SubscriptionsState::alerts() const
{
    QVariantList out;
    for (const Json &alert : m_alerts) {
        // Just a literal true hides an alert; one whose flag is missing or null still counts as
        // unread.
        if (core::memberOf(alert, "is_read") == Json(true))
            continue;
        const QString type = text(alert, "alert_type");
        // Any type other than "1_day" and "7_days" reads as the 30-day notice. The busy flag looks
        // up the same readPath() that markRead() runs under, so the two must go on building the
        // path in the same way.
        out.append(
            QVariantMap{{u"id"_s, text(alert, "id")},
                        {u"title"_s, text(alert, "subscription_name")},
                        {u"subtitle"_s, type == u"1_day"_s    ? u"Jatuh tempo besok"_s
                                        : type == u"7_days"_s ? u"Jatuh tempo dalam 7 hari"_s
                                                              : u"Jatuh tempo dalam 30 hari"_s},
                        {u"meta"_s, core::relativeTime(text(alert, "created_at"))},
                        {u"tone"_s, type == u"1_day"_s ? u"bad"_s : u"warn"_s},
                        {u"busy"_s, m_running.contains(readPath(text(alert, "id")))}});
    }
    return out;
}

void SubscriptionsState::setSearch(const QString &text)
{
    // Searching filters the rows already loaded; no request is sent.
    m_search = text.trimmed();
    Q_EMIT changed();
}

void SubscriptionsState::setStatus(const QString &value)
{
    m_status = value;
    Q_EMIT changed();
}

// Returns positions in m_subscriptions and not copies, so a card's index still points at the right
// record after filtering and sorting.
std::vector<int> SubscriptionsState::filtered() const
{
    std::vector<int> out;
    const QString needle = m_search.toLower();
    for (int i = 0; i < int(m_subscriptions.size()); ++i) {
        const Json &sub = m_subscriptions[std::size_t(i)];
        if (!m_status.isEmpty() && text(sub, "status") != m_status)
            continue;
        // Joining the fields with spaces lets a search run across them: "mail ho" finds the name
        // "Mail" with the vendor "Host". Both sides are lowercased, so case does not matter.
        const QString hay =
            (text(sub, "name") + u' ' + text(sub, "vendor") + u' ' + text(sub, "category"))
                .toLower();
        if (!needle.isEmpty() && !hay.contains(needle))
            continue;
        out.push_back(i);
    }
    // The soonest renewal comes first, and overdue ones lead because their day counts are
    // negative. The sort is stable, so subscriptions renewing on the same day keep the server's
    // order.
    std::stable_sort(out.begin(), out.end(), [this](int a, int b) {
        return daysUntil(text(m_subscriptions[std::size_t(a)], "renewal_date"), m_today) <
               daysUntil(text(m_subscriptions[std::size_t(b)], "renewal_date"), m_today);
    });
    return out;
}

// Due means active with at most 30 days left, overdue included. The index is not checked here or
// in bill(), so it must come from filtered().
bool SubscriptionsState::isDue(int index) const
{
    const Json &sub = m_subscriptions[std::size_t(index)];
    return text(sub, "status") == u"active"_s &&
           daysUntil(text(sub, "renewal_date"), m_today) <= 30;
}

QVariantMap SubscriptionsState::bill(int index) const
{
    const Json &sub = m_subscriptions[std::size_t(index)];
    const QString renewal = text(sub, "renewal_date");
    const int d = daysUntil(renewal, m_today);
    const bool active = text(sub, "status") == u"active"_s;
    // For an active subscription, 31 days or more is "ok", 30 down to 8 is "warn", and 7 or fewer,
    // overdue included, is "bad". The 30 matches the limit in isDue().
    const QString tone = !active ? u"muted"_s : d > 30 ? u"ok"_s : d >= 8 ? u"warn"_s : u"bad"_s;
    QString due;
    // An inactive subscription shows its status here, since a countdown to its renewal would mean
    // nothing. For an overdue one the sign is turned, so -3 reads as 3 days past.
    if (!active)
        due = fmt::statusLabel(text(sub, "status"));
    else if (d < 0)
        due = u"Lewat %1 hari"_s.arg(-d);
    else if (d == 0)
        due = u"Jatuh tempo hari ini"_s;
    else
        due = u"%1 hari lagi"_s.arg(d);
    const QDate date = subscriptionDate(renewal);
    return {{u"index"_s, index},
            {u"day"_s, date.isValid() ? QString::number(date.day()) : u"—"_s},
            // No renewal date: the dash is muted, not a day in the card's colour.
            {u"dayMuted"_s, !date.isValid()},
            {u"month"_s, date.isValid() ? subscriptionMonth(date.month()).toUpper() : QString()},
            {u"name"_s, text(sub, "name")},
            {u"line"_s, text(sub, "vendor") + u" · "_s + labelFor(text(sub, "billing_cycle"))},
            {u"due"_s, due},
            {u"cost"_s, subscriptionCost(sub)},
            {u"tone"_s, tone}};
}

QVariantList SubscriptionsState::due() const
{
    QVariantList out;
    // due() and others() split the same filtered list by isDue(), so each matching subscription
    // appears in exactly one of them, in renewal order.
    for (const int i : filtered())
        if (isDue(i))
            out.append(bill(i));
    return out;
}

QVariantList SubscriptionsState::others() const
{
    QVariantList out;
    for (const int i : filtered())
        if (!isDue(i))
            out.append(bill(i));
    return out;
}

QVariantList SubscriptionsState::categories() const
{
    const Json &byCategory = core::memberOf(m_summary, "by_category");
    QVariantList out;
    // A summary without a category object gives an empty list.
    if (!byCategory.is_object())
        return out;
    for (const auto &[name, cost] : byCategory.items()) {
        // A cost that cannot be read as a number counts as 0, and its category is still listed.
        const double value = fmt::number(cost).value_or(0);
        out.append(QVariantMap{{u"label"_s, QString::fromStdString(name)},
                               {u"value"_s, value},
                               {u"text"_s, fmt::compactIdr(value)}});
    }
    return out;
}

// Builds the request path, which is also the key in m_running that marks this alert as busy. The
// id is encoded as one path segment.
QString SubscriptionsState::readPath(const QString &alertId)
{
    return u"/hris/subscriptions/alerts/"_s + core::pathSegment(alertId) + u"/read"_s;
}

void SubscriptionsState::markRead(const QString &alertId)
{
    // The empty success text means no toast, and the reload is a quiet one: the alert just leaves
    // the list.
    core::detach(runTask(u"PATCH"_s, readPath(alertId), QString(), false), lcHris(), "alert read");
}

// Sends one change, reports it and reloads after a success. The path serves as the lock: pressing
// the same button twice sends one request, while changes on different paths can run side by side.
QCoro::Task<> SubscriptionsState::runTask(QString method, QString path, QString success, bool fresh)
{
    if (m_running.contains(path))
        co_return;
    // Must come before the first wait, or a second press could pass the check above while the
    // first request is still out.
    m_running.insert(path);
    Q_EMIT changed();
    QPointer<SubscriptionsState> self(this);
    QPointer<CenterApi> api(&m_api);
    // The action owns copies of the method and path and a guarded API pointer, so it does not rely
    // on this page still being there. If that API object is gone, the shared instance is used.
    auto action = [api, method, path]() -> QCoro::Task<> {
        CenterApi &center = api ? *api : CenterApi::instance();
        // Every method other than "DELETE" is sent as a PATCH with an empty object as its body.
        if (method == u"DELETE"_s)
            co_await center.del(path);
        else
            co_await center.patch(path, Json::object());
    };
    auto report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const std::optional<QString> said =
        success.isEmpty() ? std::optional<QString>() : std::optional<QString>(success);
    const bool done = co_await runAction(QPointer<QObject>(this), action, said, report);
    // The reload is awaited before the path is released, so an alert's button stays busy until the
    // new list is in. load() handles failed requests itself, so the path is freed after those too.
    if (done && self)
        co_await self->load(fresh);
    if (!self)
        co_return;
    self->m_running.remove(path);
    Q_EMIT self->changed();
}

QVariantMap SubscriptionsState::detail(int index) const
{
    if (index < 0 || index >= int(m_subscriptions.size()))
        return {};
    const Json &sub = m_subscriptions[std::size_t(index)];
    // Builds one label and value line of the sheet. The fixed rows appear even when their value is
    // empty; description and notes are added when they have text.
    auto row = [](const QString &label, const QString &value) {
        return QVariantMap{{u"label"_s, label}, {u"value"_s, value}};
    };
    QVariantList rows{row(u"Biaya"_s, subscriptionCost(sub) + u" / "_s +
                                          labelFor(text(sub, "billing_cycle")).toLower()),
                      row(u"Kategori"_s, text(sub, "category")),
                      row(u"Status"_s, fmt::statusLabel(text(sub, "status"))),
                      row(u"Mulai"_s, fmt::fmtDay(text(sub, "start_date"))),
                      row(u"Perpanjangan"_s, fmt::fmtDay(text(sub, "renewal_date"))),
                      row(u"PIC"_s, text(sub, "pic_employee_name"))};
    if (!text(sub, "description").isEmpty())
        rows.append(row(u"Deskripsi"_s, text(sub, "description")));
    if (!text(sub, "notes").isEmpty())
        rows.append(row(u"Catatan"_s, text(sub, "notes")));
    // The map says whether credentials exist but does not contain them; the view has to ask
    // credentials() for the text. Keep it so when adding fields, or the secret travels with every
    // opened sheet.
    return {{u"name"_s, text(sub, "name")},
            {u"vendor"_s, text(sub, "vendor")},
            {u"rows"_s, rows},
            {u"hasCredentials"_s, !text(sub, "login_credentials").isEmpty()},
            {u"canEdit"_s, m_api.can(u"hris:subscription:edit"_s)},
            {u"canDelete"_s, m_api.can(u"hris:subscription:delete"_s)}};
}

QString SubscriptionsState::credentials(int index) const
{
    if (index < 0 || index >= int(m_subscriptions.size()))
        return {};
    return text(m_subscriptions[std::size_t(index)], "login_credentials");
}

void SubscriptionsState::copyCredentials(int index)
{
    const QString secret = credentials(index);
    if (secret.isEmpty())
        return;
    // Goes through the clipboard helper for secrets and not the plain clipboard. The toast says
    // that something was copied without showing it.
    core::SensitiveClipboard::instance().copy(secret);
    Q_EMIT toast(u"Kredensial disalin"_s, false);
}

QString SubscriptionsState::nameAt(int index) const
{
    if (index < 0 || index >= int(m_subscriptions.size()))
        return {};
    return text(m_subscriptions[std::size_t(index)], "name");
}

void SubscriptionsState::create()
{
    // No record means a new subscription: openForm() then uses its defaults and submits with POST.
    openForm(std::nullopt);
}

void SubscriptionsState::edit(int index)
{
    // The record is copied into the form, so a reload while the form is open does not change what
    // is being edited.
    if (index >= 0 && index < int(m_subscriptions.size()))
        openForm(m_subscriptions[std::size_t(index)]);
}

void SubscriptionsState::remove(int index)
{
    if (index < 0 || index >= int(m_subscriptions.size()))
        return;
    const QString path = u"/hris/subscriptions/"_s +
                         core::pathSegment(text(m_subscriptions[std::size_t(index)], "id"));
    // Deletes at once, so any confirmation has to be asked before this call. After a success the
    // page reloads from the skeleton, because the indexes held by the cards no longer fit.
    core::detach(runTask(u"DELETE"_s, path, u"Langganan dihapus"_s, true), lcHris(),
                 "subscription delete");
}

// Describes the fields, the submit step and the starting values, then hands a new form page to the
// view. The field keys must match the names read in onSubmit and those of the record, since the
// record itself serves as the starting values.
void SubscriptionsState::openForm(std::optional<Json> subscription)
{
    // Takes the field by value and returns the changed copy, so it can wrap a field() call in
    // place.
    auto required = [](FF f, int minLength = 0) {
        f.required = true;
        f.minLength = minLength;
        return f;
    };
    FF name = required(field(u"name"_s, u"Nama layanan"_s, FT::Text), 2);
    name.section = u"Layanan"_s;
    FF category = required(field(u"category"_s, u"Kategori"_s, FT::Text));
    category.hint = u"mis. Software, Cloud, Domain"_s;
    FF cost = required(field(u"cost_amount"_s, u"Biaya per siklus"_s, FT::Money));
    cost.section = u"Tagihan"_s;
    FF currency = required(field(u"cost_currency"_s, u"Mata uang"_s, FT::Text));
    currency.hint = u"IDR"_s;
    currency.maxLength = 3;
    FF cycle = required(field(u"billing_cycle"_s, u"Siklus tagihan"_s, FT::Select));
    cycle.options = {{u"monthly"_s, u"Bulanan"_s},
                     {u"quarterly"_s, u"Kuartalan"_s},
                     {u"yearly"_s, u"Tahunan"_s}};
    FF status = required(field(u"status"_s, u"Status"_s, FT::Select));
    // Taken from statusOptions(), so the form and the filter chips offer the same statuses.
    for (const QVariant &option : statusOptions())
        status.options.emplace_back(option.toMap().value(u"value"_s).toString(),
                                    option.toMap().value(u"label"_s).toString());
    FF pic = field(u"pic_employee_id"_s, u"PIC"_s, FT::Pick);
    pic.section = u"Lainnya"_s;
    QPointer<SubscriptionsState> self(this);
    pic.onPick = pickers::employee(m_api, u"PIC langganan"_s, true, true, QString(),
                                   [self](const QString &message) {
                                       if (self)
                                           Q_EMIT self->toast(message, false);
                                   });
    pic.labelKey = u"pic_employee_name"_s;
    FF credentials = field(u"login_credentials"_s, u"Kredensial login"_s, FT::Multiline);
    credentials.helper = u"Disimpan terenkripsi di Center. Hanya terlihat oleh yang berwenang."_s;
    FormPageState::Spec spec;
    spec.title = subscription ? u"Ubah langganan"_s : u"Langganan baru"_s;
    spec.fields = {name,
                   required(field(u"vendor"_s, u"Vendor"_s, FT::Text), 2),
                   category,
                   field(u"description"_s, u"Deskripsi"_s, FT::Multiline),
                   cost,
                   currency,
                   cycle,
                   required(field(u"start_date"_s, u"Mulai"_s, FT::Date)),
                   required(field(u"renewal_date"_s, u"Perpanjangan / jatuh tempo"_s, FT::Date)),
                   status,
                   pic,
                   credentials,
                   field(u"notes"_s, u"Catatan"_s, FT::Multiline)};
    // The submit step keeps a guarded API pointer and a copy of the id, and so uses nothing of
    // this page or of the edited record.
    QPointer<CenterApi> api(&m_api);
    const QString id = subscription ? text(*subscription, "id") : QString();
    spec.onSubmit = [api, id](Json values) -> QCoro::Task<Json> {
        // Optional fields go through this helper and are sent as null when it finds no value. The
        // required texts go through trimmed() below and are sent as strings.
        auto nullable = [&values](const char *key) {
            const auto value = fmt::nn(core::memberOf(values, key));
            return value ? Json(core::utf8(*value)) : Json();
        };
        auto trimmed = [&values](const char *key) {
            return Json(core::utf8(fmt::s(core::memberOf(values, key)).trimmed()));
        };
        Json body = Json::object();
        body["name"] = trimmed("name");
        body["vendor"] = trimmed("vendor");
        body["description"] = nullable("description");
        body["cost_amount"] = core::memberOf(values, "cost_amount");
        // The currency code is normalised before sending: " usd " goes out as "USD".
        body["cost_currency"] =
            core::utf8(fmt::s(core::memberOf(values, "cost_currency")).trimmed().toUpper());
        body["billing_cycle"] = core::memberOf(values, "billing_cycle");
        body["start_date"] = core::memberOf(values, "start_date");
        body["renewal_date"] = core::memberOf(values, "renewal_date");
        body["status"] = core::memberOf(values, "status");
        body["pic_employee_id"] = nullable("pic_employee_id");
        body["category"] = trimmed("category");
        // The stored credentials never come back into the form: a change sends them only when
        // new ones were typed, so an edit of anything else leaves them as they are.
        const auto typed = nullable("login_credentials");
        // A new subscription carries this key in any case, null when nothing was typed; for a
        // change the key is left out altogether, because a null would be a value sent to the
        // server.
        if (id.isEmpty() || !typed.is_null())
            body["login_credentials"] = typed;
        body["notes"] = nullable("notes");
        CenterApi &center = api ? *api : CenterApi::instance();
        // An empty id is what marks a new subscription, so it creates with POST; otherwise the
        // whole body replaces the record's fields with PUT.
        if (id.isEmpty())
            co_await center.post(u"/hris/subscriptions"_s, std::move(body));
        else
            co_await center.put(u"/hris/subscriptions/"_s + core::pathSegment(id), std::move(body));
        co_return true;
    };
    // A new subscription starts as an active, monthly one in IDR that begins today; an edit starts
    // from the record itself.
    Json initial =
        subscription.value_or(Json{{"cost_currency", "IDR"},
                                   {"billing_cycle", "monthly"},
                                   {"status", "active"},
                                   {"start_date", core::utf8(m_today.toString(Qt::ISODate))}});
    // Taken out before the form is built, so the form never receives the stored secret. For a new
    // subscription the key is absent and the call does nothing.
    initial.erase("login_credentials");
    // One form exists at a time: opening another destroys the one before, and the new one is a
    // child of this page.
    delete m_form;
    auto *form = new FormPageState(std::move(spec), initial, this);
    m_form = form;
    // Connected before the form is announced, so the view cannot finish it unnoticed. A finished
    // form reloads from the skeleton, and with this page as the connection's context the handler
    // is dropped when the page is destroyed.
    connect(form, &FormPageState::finished, this,
            [this] { core::detach(load(true), lcHris(), "subscriptions"); });
    Q_EMIT formRequested(form);
}

} // namespace velto::center::hris

#include "moc_subscriptions_state.cpp"
