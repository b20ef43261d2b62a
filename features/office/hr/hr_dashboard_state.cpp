/*
 * Loads one JSON answer and derives every list of the dashboard from it on demand. The constructor
 * starts the first load; load() swaps in the new answer or records a failure, then emits changed()
 * so that the properties are read again. The getters keep no results of their own: each one picks
 * its member out of the stored answer and shapes it into maps. Before the first answer they work
 * on an empty object, so they can be called in any phase. The management right is asked separately
 * from the API and decides which entries and targets are offered.
 */
#include "features/office/hr/hr_dashboard_state.h"
#include "features/office/office_common.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_nav.h"
#include "features/office/hr/hr_vocab.h"
#include "features/office/hr/office_hr_api.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

Q_DECLARE_LOGGING_CATEGORY(lcOfficeHr)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

// Shared by today() and upcoming(), so both lists have the same row shape. The subtitle joins the
// kind's label and the date range with a middle dot; a row without a department gets an empty meta
// text.
QVariantList dashboardCalendarRows(const Json &rows)
{
    QVariantList out;
    for (const Json &row : center::CenterApi::rows(rows)) {
        const hr::KindStyle style = hr::kindStyle(ts::text(row, "kind"));
        out.append(QVariantMap{
            {u"id"_s, core::memberText(row, "request_id", QString())},
            {u"icon"_s, style.icon},
            {u"tone"_s, style.tone},
            {u"title"_s, ts::text(row, "employee_name")},
            {u"subtitle"_s, style.label + u" · "_s +
                                rangeLabel(ts::text(row, "start_date"), ts::text(row, "end_date"))},
            {u"meta"_s, ts::nn(row, "department").value_or(QString())},
        });
    }
    return out;
}

} // namespace

HrDashboardState::HrDashboardState(QObject *parent)
    : HrDashboardState(OfficeHrApi::instance(), parent)
{}

HrDashboardState::HrDashboardState(OfficeHrApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    // Loading starts with construction, so the owner needs no separate call to open the dashboard.
    reload();
}

void HrDashboardState::reload()
{
    // One load at a time: a call during a running load is dropped, not queued.
    if (m_loading)
        return;
    core::detach(load(), lcOfficeHr(), "HR dashboard");
}

QCoro::Task<> HrDashboardState::load()
{
    // The task is detached and may resume after this object is gone, so self is checked after the
    // wait before any member is touched.
    QPointer<HrDashboardState> self(this);
    // Set before the first suspension, since the guard in reload() relies on it to refuse a second
    // load.
    m_loading = true;
    Q_EMIT changed();
    try {
        Json answer = co_await m_api.dashboard();
        if (!self)
            co_return;
        // The old answer is replaced only once the new one has arrived, and an earlier failure is
        // cleared along with it.
        m_data = std::make_shared<const Json>(center::CenterApi::map(answer));
        m_failure.clear();
    } catch (...) {
        if (!self)
            co_return;
        // m_data is left alone, so after a failed reload phase() stays "shown" with the earlier
        // figures; "failed" appears only when no load has succeeded yet.
        m_failure = center::failureMap(std::current_exception());
    }
    // Both outcomes reach this point, so a failed load does not block the next reload().
    m_loading = false;
    Q_EMIT changed();
}

void HrDashboardState::go(const QString &location)
{
    center::navigate(location);
}

void HrDashboardState::openRequest(const QString &id)
{
    go(core::apiPath({u"office"_s, u"requests"_s, id}));
}

QString HrDashboardState::phase() const
{
    // A reload keeps the page until new data arrive.
    if (m_data)
        return u"shown"_s;
    // While retrying after a first failure, m_failure is still filled but m_loading is true, so
    // the phase is "loading" and not "failed".
    return !m_loading && !m_failure.isEmpty() ? u"failed"_s : u"loading"_s;
}

Json HrDashboardState::data() const
{
    // Returns a copy, or an empty object before the first answer, which lets the getters look up
    // members without checking m_data.
    return m_data ? *m_data : Json::object();
}

bool HrDashboardState::canManage() const
{
    // Used by alerts() and manage() to hide what leads to the management screens.
    return m_api.can(u"hris:leave:manage"_s);
}

QVariantList HrDashboardState::tiles() const
{
    const Json counts = center::CenterApi::map(core::memberOf(data(), "counts"));
    // Captures counts by reference, so it must stay local to this call.
    const auto count = [&](const char *key) { return QString::number(ts::whole(counts, key)); };
    const auto tile = [](const QString &value, const QString &label, const QString &tone,
                         const QString &icon, const QString &target) {
        return QVariantMap{{u"value"_s, value},
                           {u"label"_s, label},
                           {u"tone"_s, tone},
                           {u"icon"_s, icon},
                           {u"target"_s, target}};
    };
    // Counted from the same rows today() shows rather than from a figure in counts, so the tile
    // and the list title agree.
    const qsizetype away = center::CenterApi::rows(core::memberOf(data(), "on_leave_today")).size();
    // A tile with {} as its last argument gets an empty target. The two waiting tiles lead to
    // different places: the HR step to the approvals tab, the supervisor step to the request list
    // filtered by pending.
    return {
        tile(count("pending_level2"), u"Menunggu HR"_s, u"warn"_s, u"hourglass_top"_s,
             u"/office/requests?tab=approvals"_s),
        tile(count("pending_level1"), u"Menunggu atasan"_s, u"info"_s, u"supervisor_account"_s,
             u"/office/hr/requests?status=pending"_s),
        tile(QString::number(away), u"Tidak di kantor hari ini"_s, u"accent"_s, u"event_busy"_s,
             {}),
        tile(hr::daysLabel(ts::number(counts, "leave_days_month")), u"Cuti/izin/sakit bulan ini"_s,
             u"ok"_s, u"beach_access"_s, {}),
        tile(minutesLabel(ts::number(counts, "overtime_minutes_month").value_or(0)),
             u"Lembur disetujui"_s, hr::kindStyle(u"lembur"_s).tone, u"more_time"_s, {}),
        tile(count("approved_month") + u" / "_s + count("rejected_month"), u"Disetujui / ditolak"_s,
             u"ink3"_s, u"rule"_s, {}),
    };
}

QVariantList HrDashboardState::alerts() const
{
    const Json counts = center::CenterApi::map(core::memberOf(data(), "counts"));
    QVariantList out;
    // Each alert exists only for a count above zero, so with both at zero the list is empty.
    const qint64 failed = ts::whole(counts, "sync_failed");
    if (failed > 0)
        out.append(QVariantMap{{u"title"_s, u"%1 pengajuan gagal dicatat ke Hadiro"_s.arg(failed)},
                               {u"subtitle"_s, u"Buka pengajuan lalu Sinkron ulang"_s},
                               {u"target"_s, u"/office/hr/requests?status=approved"_s}});
    // The alert is shown to everyone here, but its target is left empty without the management
    // right.
    const qint64 alone = ts::whole(counts, "employees_without_supervisor");
    if (alone > 0)
        out.append(
            QVariantMap{{u"title"_s, u"%1 karyawan belum punya atasan"_s.arg(alone)},
                        {u"subtitle"_s, u"Pengajuan mereka langsung ke HR"_s},
                        {u"target"_s, canManage() ? u"/office/hr/supervisors"_s : QString()}});
    return out;
}

QVariantList HrDashboardState::byKind() const
{
    QVariantList out;
    const Json kinds = center::CenterApi::map(core::memberOf(data(), "by_kind"));
    for (const auto &[kind, value] : kinds.items()) {
        // A value that is not a number counts as 0, because get<double>() would throw on a string,
        // for instance. The kind still gets its row.
        const double count = value.is_number() ? value.get<double>() : 0;
        out.append(QVariantMap{{u"label"_s, hr::kindStyle(QString::fromStdString(kind)).label},
                               {u"value"_s, count},
                               {u"text"_s, wholeText(count)}});
    }
    return out;
}

QString HrDashboardState::todayTitle() const
{
    // The number is the length of today(), so two rows give "Hari ini (2)" and no data gives "Hari
    // ini (0)".
    return u"Hari ini (%1)"_s.arg(today().size());
}

QVariantList HrDashboardState::today() const
{
    return dashboardCalendarRows(core::memberOf(data(), "on_leave_today"));
}

QVariantList HrDashboardState::upcoming() const
{
    return dashboardCalendarRows(core::memberOf(data(), "upcoming"));
}

QVariantList HrDashboardState::pending() const
{
    QVariantList out;
    // Uses the same tile builder as the full request list, so a request looks the same in both
    // places.
    for (const Json &request : center::CenterApi::rows(core::memberOf(data(), "pending")))
        out.append(hr::requestTile(request));
    return out;
}

QVariantList HrDashboardState::lowBalance() const
{
    QVariantList out;
    for (const Json &row : center::CenterApi::rows(core::memberOf(data(), "low_balance")))
        out.append(QVariantMap{{u"title"_s, ts::text(row, "employee_name")},
                               {u"subtitle"_s, ts::text(row, "department")},
                               {u"trailing"_s, hr::daysLabel(ts::number(row, "available"))}});
    return out;
}

QVariantList HrDashboardState::manage() const
{
    const auto row = [](const QString &title, const QString &subtitle, const QString &icon,
                        const QString &target) {
        return QVariantMap{{u"title"_s, title},
                           {u"subtitle"_s, subtitle},
                           {u"icon"_s, icon},
                           {u"target"_s, target}};
    };
    // These two entries are offered regardless of the management right; the entries after them
    // depend on it.
    QVariantList out{
        row(u"Semua pengajuan"_s, u"Cari & filter seluruh pengajuan karyawan"_s, u"list_alt"_s,
            u"/office/hr/requests"_s),
        row(u"Saldo cuti"_s, u"Kuota, carry-over, penyesuaian per karyawan"_s,
            u"account_balance_wallet"_s, u"/office/hr/balances"_s),
    };
    // Asked anew on each call, but views read the list again only after changed().
    if (canManage()) {
        out.append(row(u"Kebijakan cuti"_s,
                       u"Kuota tahunan, carry-over, hari kerja, surat dokter"_s, u"policy"_s,
                       u"/office/hr/policy"_s));
        out.append(row(u"Hari libur"_s, u"Libur nasional & cuti bersama (tidak memotong saldo)"_s,
                       u"celebration"_s, u"/office/hr/holidays"_s));
        out.append(row(u"Atasan karyawan"_s, u"Penyetuju tingkat 1 setiap karyawan"_s,
                       u"account_tree"_s, u"/office/hr/supervisors"_s));
    }
    return out;
}

} // namespace velto::office

#include "moc_hr_dashboard_state.cpp"
