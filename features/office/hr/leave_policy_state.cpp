/*
 * Loads the company's leave policy, lets the screen edit a local copy, and sends the whole policy
 * back on save(). The constructor starts the load; until it succeeds there is no policy, the
 * getters fall back to zero or off, and edits do nothing. Steppers, expiry month, workdays and
 * switches all change the policy through edit(), which swaps in a modified copy and emits
 * changed(). m_saving blocks edits and further saves while send() runs, because the server's
 * answer then replaces the local policy.
 */
#include "features/office/hr/leave_policy_state.h"
#include "features/office/office_common.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/office/hr/office_hr_api.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <functional>
#include <set>

// Needs the definition in leave_calendar_state.cpp at link time.
Q_DECLARE_LOGGING_CATEGORY(lcOfficeHr)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

// One number with plus and minus buttons. The key is both the policy's field name and the id the
// screen passes to step(); max is inclusive, and the lower bound is 0 for every entry. Plain
// literal pointers keep the table below constexpr.
struct PolicyStepper
{
    const char *key;
    const char16_t *label;
    const char16_t *unit;
    int max;
    const char16_t *section;
};

// The order here is the order in which steppers() lists the rows. A new entry needs no other code,
// as reading, range checks and stepping all go through this table.
constexpr PolicyStepper kPolicySteppers[] = {
    {"annual_quota", u"Kuota per tahun", u"hari", 60, u"annual"},
    {"carry_over_max", u"Maksimal carry-over", u"hari", 30, u"annual"},
    {"min_service_months", u"Masa kerja minimum", u"bulan", 24, u"annual"},
    {"sick_note_after_days", u"Surat dokter wajib bila sakit lebih dari", u"hari", 14, u"approval"},
};

// January is at index 0, so callers subtract 1 from a month number and must rule out month 0
// first.
const QStringList &policyMonths()
{
    static const QStringList months{u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"Mei"_s, u"Jun"_s,
                                    u"Jul"_s, u"Agu"_s, u"Sep"_s, u"Okt"_s, u"Nov"_s, u"Des"_s};
    return months;
}

QString policyNumberText(double value)
{
    // The Indonesian locale writes a decimal comma, so 2.5 reads "2,5".
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(value, 'g', 12);
}

} // namespace

LeavePolicyState::LeavePolicyState(QObject *parent)
    : LeavePolicyState(OfficeHrApi::instance(), parent)
{}

LeavePolicyState::LeavePolicyState(OfficeHrApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    reload();
}

void LeavePolicyState::reload()
{
    // A reload during a running load is dropped, not queued; the request is the same either way.
    if (m_loading)
        return;
    core::detach(load(), lcOfficeHr(), "leave policy");
}

QCoro::Task<> LeavePolicyState::load()
{
    QPointer<LeavePolicyState> self(this);
    m_loading = true;
    Q_EMIT changed();
    try {
        Json answer = co_await m_api.policy();
        if (!self)
            co_return;
        // A successful load replaces the local policy, including edits that were not saved. After
        // a failure the earlier policy stays.
        m_policy = std::make_shared<const Json>(center::CenterApi::map(answer));
    } catch (...) {
        if (!self)
            co_return;
        m_failure = center::failureMap(std::current_exception());
    }
    // Reached after success and after failure; without it reload() would be refused from then on.
    m_loading = false;
    Q_EMIT changed();
}

QString LeavePolicyState::phase() const
{
    if (m_policy)
        return u"shown"_s;
    // An old failure is still stored while a retry runs, so m_loading is tested too and the phase
    // reads "loading" until the retry ends.
    return !m_loading && !m_failure.isEmpty() ? u"failed"_s : u"loading"_s;
}

double LeavePolicyState::number(const char *key) const
{
    return m_policy ? ts::number(*m_policy, key).value_or(0) : 0;
}

void LeavePolicyState::edit(const std::function<void(Json &)> &change)
{
    // An edit made during a save would be lost when the server's answer replaces m_policy, so it
    // is refused. Before the first load there is nothing to edit.
    if (!m_policy || m_saving)
        return;
    // The stored policy is const, so the change is made on a copy that then takes its place.
    Json policy = *m_policy;
    change(policy);
    m_policy = std::make_shared<const Json>(std::move(policy));
    Q_EMIT changed();
}

QVariantList LeavePolicyState::steppers() const
{
    QVariantList out;
    for (const PolicyStepper &stepper : kPolicySteppers) {
        // With a maximum of 60, a value of 60 disables plus and 0 disables minus. A stored 0.5
        // cannot step down either, because -0.5 is below the range.
        const double value = number(stepper.key);
        const QString unit = QString::fromUtf16(stepper.unit);
        // A value the server sent outside the range stays until the user steps it.
        out.append(QVariantMap{{u"key"_s, QString::fromLatin1(stepper.key)},
                               {u"label"_s, QString::fromUtf16(stepper.label)},
                               {u"unit"_s, unit},
                               {u"text"_s, policyNumberText(value) + u' ' + unit},
                               {u"canMinus"_s, value - 1 >= 0},
                               {u"canPlus"_s, value + 1 <= stepper.max},
                               {u"section"_s, QString::fromUtf16(stepper.section)}});
    }
    return out;
}

void LeavePolicyState::step(const QString &key, int delta)
{
    for (const PolicyStepper &stepper : kPolicySteppers) {
        if (key != QLatin1String(stepper.key))
            continue;
        // Just the sign of delta matters: 5 still adds 1, and 0 counts as plus.
        const double next = number(stepper.key) + (delta < 0 ? -1 : 1);
        // Each button checks only its own bound: a value above the range may still step down.
        if (delta < 0 ? next < 0 : next > stepper.max)
            return;
        edit([&](Json &policy) { policy[stepper.key] = next; });
        return;
    }
}

QString LeavePolicyState::expiryText() const
{
    const auto month =
        static_cast<int>(m_policy ? ts::whole(*m_policy, "carry_over_expiry_month") : 0);
    // 0 means the days never expire. Month 3 reads "Akhir Mar tahun berjalan", while a stored 14
    // is shown as unknown instead of being used as an index into the month names.
    if (month == 0)
        return u"Tidak pernah hangus"_s;
    if (month < 1 || month > 12)
        return u"Bulan ke-%1 (tidak dikenal)"_s.arg(month);
    return u"Akhir "_s + policyMonths().at(month - 1) + u" tahun berjalan"_s;
}

QVariantList LeavePolicyState::expiryOptions() const
{
    const auto current = m_policy ? ts::whole(*m_policy, "carry_over_expiry_month") : 0;
    QVariantList out;
    // Thirteen choices, 0 for no expiry and then the months. The label looks up a name only for a
    // nonzero month, since index -1 does not exist. A stored month outside 0 to 12 leaves every
    // choice unchecked.
    for (int month = 0; month <= 12; ++month)
        out.append(
            QVariantMap{{u"value"_s, month},
                        {u"label"_s, month == 0 ? u"Tidak hangus"_s
                                                : u"Akhir "_s + policyMonths().at(month - 1)},
                        {u"checked"_s, month == current}});
    return out;
}

void LeavePolicyState::setExpiry(int month)
{
    if (month < 0 || month > 12)
        return;
    edit([month](Json &policy) { policy["carry_over_expiry_month"] = month; });
}

QVariantList LeavePolicyState::workdays() const
{
    // Days run from 1, labelled "Sen", to 7, labelled "Min". The set absorbs duplicates, and
    // entries that are not numbers are skipped; without a policy no day is selected.
    std::set<qint64> days;
    if (m_policy)
        for (const Json &day : core::memberOf(*m_policy, "workdays"))
            if (day.is_number())
                days.insert(wholeOf(day.get<double>()));
    static const QStringList labels{u"Sen"_s, u"Sel"_s, u"Rab"_s, u"Kam"_s,
                                    u"Jum"_s, u"Sab"_s, u"Min"_s};
    QVariantList out;
    for (int day = 1; day <= 7; ++day)
        out.append(QVariantMap{{u"value"_s, day},
                               {u"label"_s, labels.at(day - 1)},
                               {u"selected"_s, days.count(day) > 0}});
    return out;
}

void LeavePolicyState::toggleDay(int day)
{
    if (day < 1 || day > 7)
        return;
    edit([day](Json &policy) {
        std::set<qint64> days;
        for (const Json &value : core::memberOf(policy, "workdays"))
            if (value.is_number())
                days.insert(wholeOf(value.get<double>()));
        // erase() returns 0 when the day was absent, and then it is added. From 1 to 5, toggling 5
        // leaves 1 to 4 and toggling 6 gives 1 to 6.
        if (!days.erase(day))
            days.insert(day);
        // The array is rebuilt from the set, so it is written in ascending order without
        // duplicates. Removing the last day leaves an empty array.
        Json list = Json::array();
        for (const qint64 d : days)
            list.push_back(d);
        policy["workdays"] = list;
    });
}

QVariantList LeavePolicyState::switches() const
{
    // Off is the answer for a missing policy, a missing field and any value other than a literal
    // true.
    const auto on = [&](const char *key) {
        return m_policy && core::memberOf(*m_policy, key) == Json(true);
    };
    const auto row = [&](const char *key, const QString &label, const QString &subtitle,
                         const QString &section) {
        return QVariantMap{{u"key"_s, QString::fromLatin1(key)},
                           {u"label"_s, label},
                           {u"subtitle"_s, subtitle},
                           {u"on"_s, on(key)},
                           {u"section"_s, section}};
    };
    return {
        row("prorate_first_year", u"Prorata di tahun pertama"_s, {}, u"annual"_s),
        row("allow_negative", u"Izinkan saldo minus"_s, {}, u"annual"_s),
        row("hr_approval_required", u"Wajib persetujuan HR setelah atasan"_s, {}, u"approval"_s),
        row("sync_attendance", u"Catat cuti/izin/sakit ke Hadiro"_s,
            u"Keterangan CUTI/IZIN/SAKIT otomatis setelah disetujui"_s, u"approval"_s)};
}

void LeavePolicyState::setSwitch(const QString &key, bool on)
{
    static const QStringList keys{u"prorate_first_year"_s, u"allow_negative"_s,
                                  u"hr_approval_required"_s, u"sync_attendance"_s};
    // Without this check an unknown key would add a new field to the policy, and save() would send
    // it. A switch added to switches() must be listed here as well.
    if (!keys.contains(key))
        return;
    const std::string name = key.toStdString();
    edit([&](Json &policy) { policy[name] = on; });
}

void LeavePolicyState::save()
{
    if (!m_policy || m_saving)
        return;
    // send() gets its own copy of the whole policy, so fields this screen does not show travel
    // back with the edited ones.
    core::detach(send(*m_policy), lcOfficeHr(), "leave policy save");
}

QCoro::Task<> LeavePolicyState::send(Json policy)
{
    QPointer<LeavePolicyState> self(this);
    m_saving = true;
    Q_EMIT changed();
    try {
        Json saved = co_await m_api.updatePolicy(std::move(policy));
        if (!self)
            co_return;
        // The flag and the policy are both set before changed(), so whoever reads the state on
        // that signal sees the saved policy with editing open again. The toast follows last.
        m_saving = false;
        m_policy = std::make_shared<const Json>(std::move(saved));
        Q_EMIT changed();
        Q_EMIT toast(u"Kebijakan disimpan"_s, false);
    } catch (...) {
        if (!self)
            co_return;
        // The edits stay on screen, unsaved.
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT toast(center::errorText(std::current_exception()), true);
    }
}

} // namespace velto::office

#include "moc_leave_policy_state.cpp"
