/*
 * Loads one year's leave balances, filters them by a search text into display rows, and sends hand
 * corrections and the yearly carry-over to the server. Rows come from m_list, which reload() fills
 * through the API, so open() has to run before there is anything to show or edit. save() checks
 * the typed fields and passes them to the coroutine send(); carryOver() goes through
 * runCarryOver(). Both coroutines share m_busy, which refuses a second write while one is running,
 * and a successful write ends in reload() so the figures shown come from the server again.
 */
#include "features/office/hr/leave_balances_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/office/hr/hr_vocab.h"
#include "features/office/hr/office_hr_api.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLoggingCategory>
#include <QPointer>

#include <functional>

#include <nlohmann/json.hpp>

// The category is defined in leave_calendar_state.cpp; this declaration needs that definition at
// link time.
Q_DECLARE_LOGGING_CATEGORY(lcOfficeHr)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

// A stored day figure as the editor's field shows it: plain digits with a point.
QString balanceFieldText(const Json &row, const char *key)
{
    // A figure that cannot be read shows as 0. QString::number ignores the locale, so 2.5 becomes
    // "2.5" and 12 becomes "12"; hr::parseDays accepts that point when the field comes back
    // through save().
    const double value = ts::number(row, key).value_or(0);
    return QString::number(value, 'g', 12);
}

} // namespace

LeaveBalancesState::LeaveBalancesState(QObject *parent)
    : LeaveBalancesState(OfficeHrApi::instance(), parent)
{}

// The year is taken from local time, because UTC can still be in the old year: 31 December 18:00
// UTC is already 1 January at UTC+7. Nothing is loaded here.
LeaveBalancesState::LeaveBalancesState(OfficeHrApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_year(core::Clock::instance().now().toLocalTime().date().year())
{}

bool LeaveBalancesState::canManage() const
{
    return m_api.can(u"hris:leave:manage"_s);
}

void LeaveBalancesState::open()
{
    reload();
}

void LeaveBalancesState::reload()
{
    OfficeHrApi *api = &m_api;
    const int year = m_year;
    m_list.start(
        this, [api, year] { return api->balances(year); }, [this] { Q_EMIT changed(); });
}

void LeaveBalancesState::shiftYear(int years)
{
    m_year += years;
    // The old year's rows go before changed() is emitted; otherwise they would appear under the
    // new year until the answer arrives.
    m_list.clear();
    Q_EMIT changed();
    reload();
}

void LeaveBalancesState::setSearch(const QString &text)
{
    // The search is stored trimmed and in lower case because rows() compares it with lower-cased
    // text. " Budi " and "budi" are therefore the same search, and the second one emits nothing.
    const QString search = text.trimmed().toLower();
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT changed();
}

QString LeaveBalancesState::phase() const
{
    // The list's own phase wins. Once it is blank the filtered rows decide, so "empty" covers both
    // a year without data and a search without matches; emptyTitle() and emptyMessage() tell the
    // two apart.
    if (const QString phase = m_list.phase(); !phase.isEmpty())
        return phase;
    return rows().isEmpty() ? u"empty"_s : u"shown"_s;
}

QVariantList LeaveBalancesState::rows() const
{
    QVariantList out;
    for (const Json &row : m_list.rows()) {
        const QString name = ts::text(row, "employee_name");
        if (!m_search.isEmpty() && !name.toLower().contains(m_search) &&
            !ts::text(row, "department").toLower().contains(m_search))
            continue;
        QString meta;
        // An explicit false is required here: a row that lacks "eligible" falls through to the
        // stored-or-automatic text.
        if (core::memberOf(row, "eligible") == Json(false))
            meta = u"Belum berhak (mulai "_s + shortDay(ts::text(row, "eligible_from")) + u")"_s;
        else
            meta = core::memberOf(row, "stored") == Json(true) ? u"Disimpan HR"_s
                                                               : u"Otomatis dari kebijakan"_s;
        // One figure feeds both the label and the low flag: 2 days left already counts as low, 2.5
        // does not, and a negative balance does.
        const double available = ts::number(row, "available").value_or(0);
        out.append(QVariantMap{
            {u"id"_s, core::memberText(row, "employee_id", QString())},
            {u"initials"_s, center::fmt::initialsOf(name)},
            {u"title"_s, name},
            {u"subtitle"_s, u"Kuota "_s + hr::daysLabel(ts::number(row, "entitlement")) +
                                u" · carry "_s + hr::daysLabel(ts::number(row, "carried_over")) +
                                u" · pakai "_s + hr::daysLabel(ts::number(row, "used"))},
            {u"meta"_s, meta},
            {u"available"_s, hr::daysLabel(available)},
            {u"low"_s, available <= 2},
            {u"fields"_s, QVariantMap{{u"entitlement"_s, balanceFieldText(row, "entitlement")},
                                      {u"carried_over"_s, balanceFieldText(row, "carried_over")},
                                      {u"adjustment"_s, balanceFieldText(row, "adjustment")},
                                      {u"note"_s, ts::text(row, "note")}}},
        });
    }
    return out;
}

QString LeaveBalancesState::emptyTitle() const
{
    return m_search.isEmpty() ? u"Belum ada data saldo"_s : u"Tidak ditemukan"_s;
}

QString LeaveBalancesState::emptyMessage() const
{
    if (m_search.isEmpty())
        return u"Saldo cuti %1 belum tersedia."_s.arg(m_year);
    return u"Tidak ada karyawan yang cocok dengan \"%1\"."_s.arg(m_search);
}

// The result is a pointer for immediate use and is null for an unknown id. save() reads it before
// starting send() and does not carry it into the coroutine, where a reload could replace the rows.
const Json *LeaveBalancesState::find(const QString &employeeId) const
{
    for (const Json &row : m_list.rows())
        if (core::memberText(row, "employee_id", QString()) == employeeId)
            return &row;
    return nullptr;
}

QString LeaveBalancesState::editTitle(const QString &employeeId) const
{
    const Json *row = find(employeeId);
    return (row ? ts::text(*row, "employee_name") : QString()) + u" · "_s + QString::number(m_year);
}

QVariantMap LeaveBalancesState::save(const QString &employeeId, const QString &entitlement,
                                     const QString &carriedOver, const QString &adjustment,
                                     const QString &note)
{
    const Json *row = find(employeeId);
    if (!row || !canManage() || m_busy)
        return {{u"form"_s, u"Saldo tidak bisa diubah saat ini."_s}};
    QVariantMap errors;
    // Every number field ends up either in values or in errors, so a request that is sent carries
    // all three figures plus the note.
    Json values = Json::object();
    // A typo must never reach the server as 0: the field says what is wrong and nothing is sent.
    // An empty field leaves the stored figure as it is.
    const auto take = [&](const QString &text, const char *key, bool allowNegative) {
        const QString field = QString::fromLatin1(key);
        if (text.trimmed().isEmpty()) {
            values[key] = ts::number(*row, key).value_or(0);
            return;
        }
        // "2,5" is stored as 2.5 and "abc" becomes an error. "-1" is refused for the entitlement
        // and the carried-over days but accepted as an adjustment, which may lower a balance.
        const auto number = hr::parseDays(text);
        if (!number)
            errors.insert(field, u"Isi dengan angka, misalnya 12 atau 2,5"_s);
        else if (!allowNegative && *number < 0)
            errors.insert(field, u"Tidak boleh kurang dari 0"_s);
        else
            values[key] = *number;
    };
    take(entitlement, "entitlement", false);
    take(carriedOver, "carried_over", false);
    take(adjustment, "adjustment", true);
    // The check waits until all three fields are taken, so the form gets its messages together.
    if (!errors.isEmpty())
        return errors;
    values["note"] = note.trimmed().toStdString();
    core::detach(send(employeeId, m_year, std::move(values)), lcOfficeHr(), "leave balance save");
    return {};
}

// The parameters are taken by value because the coroutine outlives the call in save(). The year is
// fixed at that moment too, so moving to another year meanwhile does not redirect the write.
QCoro::Task<> LeaveBalancesState::send(QString employeeId, int year, Json values)
{
    QPointer<LeaveBalancesState> self(this);
    m_busy = true;
    Q_EMIT changed();
    OfficeHrApi *api = &m_api;
    // The captures live in this closure and not in the coroutine it starts, so action has to stay
    // a local of send() until the await below is over.
    const std::function<QCoro::Task<>()> action = [api, employeeId, year,
                                                   values]() -> QCoro::Task<> {
        co_await api->setBalance(employeeId, year, values);
    };
    const center::Toast toast = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool ok =
        co_await center::runAction(QPointer<QObject>(this), action, u"Saldo disimpan"_s, toast);
    // The screen may have been closed during the await. Members may be touched again only after
    // this check.
    if (!self)
        co_return;
    // The flag is released on success and on failure alike, and before reload(), so a refused
    // write can be tried again.
    m_busy = false;
    Q_EMIT changed();
    if (ok)
        reload();
}

void LeaveBalancesState::carryOver()
{
    if (!canManage() || m_busy)
        return;
    core::detach(runCarryOver(m_year), lcOfficeHr(), "leave carry-over");
}

// Follows the same steps as send(): guard pointer, busy flag, action, release, reload. The year is
// a parameter so that the request and its success message name the year that was on screen at the
// start.
QCoro::Task<> LeaveBalancesState::runCarryOver(int year)
{
    QPointer<LeaveBalancesState> self(this);
    m_busy = true;
    Q_EMIT changed();
    OfficeHrApi *api = &m_api;
    const std::function<QCoro::Task<>()> action = [api, year]() -> QCoro::Task<> {
        co_await api->carryOver(year);
    };
    const center::Toast toast = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool ok = co_await center::runAction(QPointer<QObject>(this), action,
                                               u"Carry-over %1 diproses"_s.arg(year), toast);
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
    if (ok)
        reload();
}

} // namespace velto::office

#include "moc_leave_balances_state.cpp"
