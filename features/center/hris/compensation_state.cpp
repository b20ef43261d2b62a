/*
 * Loads one employee's salary history and bonuses, shapes the rows for the compensation tab and
 * sends the changes made there. Setting the employee calls reload(), which empties the rows and
 * starts loadTask(); the getters then build their maps from the stored rows on every call. Bonus
 * actions run through bonusAction() and runTask(), forms through showForm(), and a success in
 * either ends in another reload() instead of a patch to the stored rows. The coroutines can
 * outlive the tab, so they hold QPointers to it, and m_generation lets only the newest of several
 * overlapping loads store its rows.
 */
#include "features/center/hris/compensation_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/form/form_page_state.h"
#include "features/center/hris/employee_records.h"
#include "features/center/hris/hris_records.h"

#include <QLoggingCategory>
#include <algorithm>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {
namespace {

QVariantMap compLine(const QString &label, const QString &value)
{
    return {{u"label"_s, label}, {u"value"_s, value}};
}

// A row whose member is missing or not an object adds no lines. With the mark "+ ", an entry
// Transport of 500000 gives the label "+ Transport" and the amount as fmt::idr writes it.
void appendCompLines(QVariantList &out, const Json &row, const char *key, const QString &mark)
{
    const Json &items = core::memberOf(row, key);
    if (!items.is_object())
        return;
    for (const auto &[name, amount] : items.items())
        out.append(compLine(mark + QString::fromStdString(name), fmt::idr(fmt::number(amount))));
}

// Form values may arrive as text, so the number is read from the text form: "1500000" becomes
// 1500000. Text that is no whole number becomes 0, so the form's own checks have to come first.
Json compInteger(const Json &value)
{
    const QString textValue = fmt::s(value);
    return Json(textValue.toLongLong());
}

} // namespace

CompensationState::CompensationState(QObject *parent)
    : CompensationState(CenterApi::instance(), QDate::currentDate(), parent)
{}

// The client is kept as a reference and must outlive this object. The day is fixed here and serves
// every form opened later as its default date, month and year.
CompensationState::CompensationState(CenterApi &api, QDate today, QObject *parent)
    : QObject(parent), m_api(api), m_today(today)
{}

CompensationState::~CompensationState() = default;

// Setting the same id again loads nothing; reload() is the way to refresh the current employee.
void CompensationState::setEmployeeId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed();
    reload();
}

// This right also decides in loadTask() whether the salary request is sent at all; showBonuses()
// does the same for the bonuses.
bool CompensationState::showSalaries() const
{
    return m_api.can(u"hris:salary:view"_s);
}

bool CompensationState::showBonuses() const
{
    return m_api.can(u"hris:bonus:view"_s);
}

// Checked apart from the view right, so neither implies the other.
bool CompensationState::canAddSalary() const
{
    return m_api.can(u"hris:salary:create"_s);
}

bool CompensationState::canAddBonus() const
{
    return m_api.can(u"hris:bonus:create"_s);
}

void CompensationState::reload()
{
    if (m_id.isEmpty())
        return;
    // A change rebuilds the tab: skeleton, then both halves anew.
    m_loading = true;
    m_salaries.clear();
    m_bonuses.clear();
    Q_EMIT changed();
    // The task runs up to its first wait inside this call, so m_generation is already raised when
    // reload() returns.
    core::detach(loadTask(), lcHris(), "compensation");
}

QCoro::Task<> CompensationState::loadTask()
{
    QPointer<CompensationState> self(this);
    // Two quick reloads take, say, 4 and 5. When the load holding 4 resumes it finds 5 in
    // m_generation and drops its rows, whichever answer came first.
    const quint64 generation = ++m_generation;
    const QString base = u"/hris/employees/"_s + core::pathSegment(m_id);
    std::vector<Json> salaries;
    std::vector<Json> bonuses;
    // A failing half stays empty; the tab never shows a load error.
    if (showSalaries()) {
        try {
            salaries = co_await m_api.list(base + u"/salaries"_s);
        } catch (...) {
            qCInfo(lcHris) << "salary history unavailable";
        }
        // The tab may have been destroyed during the wait, and showBonuses() and m_api below are
        // reached through it.
        if (!self)
            co_return;
    }
    if (showBonuses()) {
        try {
            bonuses = co_await m_api.list(base + u"/bonuses"_s);
        } catch (...) {
            qCInfo(lcHris) << "bonuses unavailable";
        }
    }
    // Nothing may touch a member before this check. A load that was overtaken also leaves
    // m_loading alone, since the newer one still needs the skeleton.
    if (!self || generation != self->m_generation)
        co_return;
    // Both halves are stored before the single signal, so the page never sees new salaries beside
    // bonuses still to come.
    self->m_salaries = std::move(salaries);
    self->m_bonuses = std::move(bonuses);
    self->m_loading = false;
    Q_EMIT self->changed();
}

QVariantMap CompensationState::current() const
{
    if (m_salaries.empty())
        return {{u"net"_s, u"—"_s}, {u"line"_s, QString()}};
    // The first row counts as the current salary. The rows keep the order the server sent, so this
    // relies on that order.
    const Json &row = m_salaries.front();
    return {{u"net"_s, fmt::idr(num(row, "net_salary"))},
            {u"line"_s, u"Pokok "_s + fmt::idr(num(row, "base_salary")) + u" · berlaku "_s +
                            fmt::fmtDay(text(row, "effective_date"))}};
}

// The net amount is the row's own net_salary, not a sum of the lines, so the card shows the
// server's figure even when the lines do not add up to it.
QVariantList CompensationState::salaries() const
{
    QVariantList out;
    for (const Json &row : m_salaries) {
        QVariantList lines{compLine(u"Gaji pokok"_s, fmt::idr(num(row, "base_salary")))};
        appendCompLines(lines, row, "allowances", u"+ "_s);
        appendCompLines(lines, row, "deductions", u"\u2212 "_s);
        out.append(
            QVariantMap{{u"title"_s, u"Berlaku "_s + fmt::fmtDay(text(row, "effective_date"))},
                        {u"lines"_s, lines},
                        {u"net"_s, fmt::idr(num(row, "net_salary"))}});
    }
    return out;
}

QVariantList CompensationState::bonuses() const
{
    QVariantList out;
    for (const Json &bonus : m_bonuses) {
        const QString status = text(bonus, "approval_status");
        out.append(
            QVariantMap{{u"id"_s, text(bonus, "id")},
                        {u"title"_s, fmt::idr(num(bonus, "amount"))},
                        {u"subtitle"_s, text(bonus, "reason")},
                        {u"meta"_s, monthName(monthNumber(core::memberOf(bonus, "period_month"))) +
                                        u' ' + text(bonus, "period_year")},
                        {u"status"_s, status},
                        {u"tone"_s, fmt::statusColor(status)}});
    }
    return out;
}

// A reload empties the list while a sheet may still hold an index, so an index out of range gives
// an empty text instead of a read past the end.
QString CompensationState::bonusTitle(int index) const
{
    if (index < 0 || index >= int(m_bonuses.size()))
        return {};
    return u"Bonus "_s + fmt::idr(num(m_bonuses[std::size_t(index)], "amount"));
}

QString CompensationState::bonusReason(int index) const
{
    if (index < 0 || index >= int(m_bonuses.size()))
        return {};
    return text(m_bonuses[std::size_t(index)], "reason");
}

// The rows depend on the status and on the user's rights. With all three rights a pending bonus
// offers approve, reject, edit and delete, while one already approved offers only delete.
QVariantList CompensationState::bonusActions(int index) const
{
    if (index < 0 || index >= int(m_bonuses.size()))
        return {};
    const bool pending = text(m_bonuses[std::size_t(index)], "approval_status") == u"pending"_s;
    QVariantList out;
    auto add = [&out](const QString &id, const QString &label, const QString &icon, bool danger,
                      const QString &tone) {
        out.append(QVariantMap{{u"id"_s, id},
                               {u"label"_s, label},
                               {u"icon"_s, icon},
                               {u"danger"_s, danger},
                               {u"tone"_s, tone}});
    };
    if (pending && m_api.can(u"hris:bonus:approve"_s)) {
        add(u"approve"_s, u"Setujui"_s, u"check"_s, false, u"ok"_s);
        add(u"reject"_s, u"Tolak"_s, u"close"_s, true, QString());
    }
    if (pending && m_api.can(u"hris:bonus:edit"_s))
        add(u"edit"_s, u"Ubah"_s, u"edit"_s, false, QString());
    // Deletion is the one action not tied to the pending status.
    if (m_api.can(u"hris:bonus:delete"_s))
        add(u"delete"_s, u"Hapus"_s, u"delete"_s, true, QString());
    return out;
}

void CompensationState::bonusAction(const QString &bonusId, const QString &action)
{
    const auto found =
        std::find_if(m_bonuses.cbegin(), m_bonuses.cend(),
                     [&bonusId](const Json &bonus) { return text(bonus, "id") == bonusId; });
    if (bonusId.isEmpty() || found == m_bonuses.cend())
        return;
    // A copy, so the form does not depend on m_bonuses, which a reload clears.
    const Json bonus = *found;
    if (action == u"edit"_s) {
        openBonusForm(bonus);
        return;
    }
    const QString path = u"/hris/bonuses/"_s + core::pathSegment(bonusId);
    // Approve and reject are a PATCH on a path below the bonus, such as /hris/bonuses/7/approve;
    // delete is a DELETE on the bonus path itself. An unknown action returns before the bonus is
    // marked as running.
    QString method = u"PATCH"_s;
    QString target = path;
    if (action == u"approve"_s)
        target += u"/approve"_s;
    else if (action == u"reject"_s)
        target += u"/reject"_s;
    else if (action == u"delete"_s)
        method = u"DELETE"_s;
    else
        return;
    if (m_running.contains(bonusId))
        return;
    // Marked before the task starts, because the task takes the mark away at its end; marking
    // afterwards could leave the id in the set for good.
    m_running.insert(bonusId);
    core::detach(runTask(method, target, u"Bonus diperbarui"_s, bonusId), lcHris(), "bonus action");
}

// The strings are taken by value: the coroutine goes on after bonusAction() has returned and its
// locals are gone.
QCoro::Task<> CompensationState::runTask(QString method, QString path, QString success,
                                         QString bonusId)
{
    QPointer<CompensationState> self(this);
    QPointer<CenterApi> api(&m_api);
    // Captures the client but not the tab, so the request can go on without the tab; if the client
    // is gone too, the process-wide one steps in.
    auto action = [api, method, path]() -> QCoro::Task<> {
        CenterApi &center = api ? *api : CenterApi::instance();
        if (method == u"DELETE"_s)
            co_await center.del(path);
        else
            co_await center.patch(path, Json::object());
    };
    auto report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const std::optional<QString> said = success;
    const bool done = co_await runAction(QPointer<QObject>(this), action, said, report);
    if (!self)
        co_return;
    // The mark goes whether or not the action succeeded, so a failed one can be tried again. Only
    // a success reloads.
    self->m_running.remove(bonusId);
    if (done)
        self->reload();
}

// Takes over a form parented to this tab and drops the one before it, so at most one is kept. The
// signal comes last, when the form is already connected and its result can reach reload().
void CompensationState::showForm(FormPageState *form)
{
    delete m_form;
    m_form = form;
    connect(form, &FormPageState::finished, this, [this] { reload(); });
    Q_EMIT formRequested(form);
}

void CompensationState::addSalary()
{
    FF base = field(u"base_salary"_s, u"Gaji pokok"_s, FT::Money);
    base.required = true;
    FF allowances = field(u"allowances"_s, u"Tunjangan"_s, FT::Multiline);
    allowances.hint = u"Transport: 500000\nMakan: 750000"_s;
    allowances.helper = u"Satu baris per komponen, format \"Nama: jumlah\"."_s;
    FF deductions = field(u"deductions"_s, u"Potongan"_s, FT::Multiline);
    deductions.hint = u"BPJS: 100000"_s;
    FF effective = field(u"effective_date"_s, u"Berlaku mulai"_s, FT::Date);
    effective.required = true;
    FormPageState::Spec spec;
    spec.title = u"Riwayat gaji baru"_s;
    spec.fields = {base, allowances, deductions, effective};
    QPointer<CenterApi> api(&m_api);
    // The path is fixed when the form opens, so a later change of employee does not send this
    // salary to someone else.
    const QString path = u"/hris/employees/"_s + core::pathSegment(m_id) + u"/salaries"_s;
    spec.onSubmit = [api, path](Json values) -> QCoro::Task<Json> {
        const auto plus = employee::parseLines(fmt::s(core::memberOf(values, "allowances")));
        const auto minus = employee::parseLines(fmt::s(core::memberOf(values, "deductions")));
        // A refused line keeps the form open naming it (a refusal, as the server would say it):
        // nothing is guessed into an amount.
        for (const auto *parsed : {&plus, &minus})
            if (!parsed->error.isEmpty())
                throw CenterError(422, parsed->error);
        Json body = Json::object();
        body["base_salary"] = compInteger(core::memberOf(values, "base_salary"));
        body["allowances"] = plus.values;
        body["deductions"] = minus.values;
        body["effective_date"] = core::memberOf(values, "effective_date");
        CenterApi &center = api ? *api : CenterApi::instance();
        co_await center.post(path, std::move(body));
        // The form needs some result to finish with; the handler in showForm() ignores its value
        // and reloads.
        co_return true;
    };
    const Json initial = {{"effective_date", core::utf8(m_today.toString(Qt::ISODate))}};
    showForm(new FormPageState(std::move(spec), initial, this));
}

void CompensationState::addBonus()
{
    openBonusForm(std::nullopt);
}

// Without a bonus the form creates one for the current employee by POST; with one it replaces that
// bonus by PUT.
void CompensationState::openBonusForm(std::optional<Json> bonus)
{
    FF amount = field(u"amount"_s, u"Jumlah"_s, FT::Money);
    amount.required = true;
    FF reason = field(u"reason"_s, u"Alasan"_s, FT::Text);
    reason.required = true;
    reason.minLength = 3;
    FF month = field(u"period_month"_s, u"Bulan"_s, FT::Select);
    month.required = true;
    month.options = form::monthOptions();
    FF year = field(u"period_year"_s, u"Tahun"_s, FT::Select);
    year.required = true;
    year.options = form::yearOptions(m_today);
    FormPageState::Spec spec;
    spec.title = bonus ? u"Ubah bonus"_s : u"Bonus baru"_s;
    spec.fields = {amount, reason, month, year};
    QPointer<CenterApi> api(&m_api);
    const QString path = bonus ? u"/hris/bonuses/"_s + core::pathSegment(text(*bonus, "id"))
                               : u"/hris/employees/"_s + core::pathSegment(m_id) + u"/bonuses"_s;
    const bool isNew = !bonus;
    spec.onSubmit = [api, path, isNew](Json values) -> QCoro::Task<Json> {
        Json body = Json::object();
        body["amount"] = compInteger(core::memberOf(values, "amount"));
        body["reason"] = core::utf8(fmt::s(core::memberOf(values, "reason")).trimmed());
        body["period_month"] = compInteger(core::memberOf(values, "period_month"));
        body["period_year"] = compInteger(core::memberOf(values, "period_year"));
        CenterApi &center = api ? *api : CenterApi::instance();
        if (isNew)
            co_await center.post(path, std::move(body));
        else
            co_await center.put(path, std::move(body));
        co_return true;
    };
    // An edit starts from the whole record, so amount and reason are filled in under their own
    // keys; only the two selects need converting below.
    Json initial = bonus.value_or(Json::object());
    if (bonus) {
        initial["period_month"] = core::utf8(text(*bonus, "period_month"));
        initial["period_year"] = core::utf8(text(*bonus, "period_year"));
    } else {
        // A select holds its value as text, so March goes in as "3", not 3, and compInteger()
        // turns it back into a number on submit.
        initial["period_month"] = core::utf8(QString::number(m_today.month()));
        initial["period_year"] = core::utf8(QString::number(m_today.year()));
    }
    showForm(new FormPageState(std::move(spec), initial, this));
}

} // namespace velto::center::hris

#include "moc_compensation_state.cpp"
