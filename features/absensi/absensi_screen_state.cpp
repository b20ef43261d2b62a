/*
 * Loads the employee's attendance status and turns the answer into the ready-made texts and maps
 * that the screen binds to. Construction starts two independent requests: reload() leads through
 * loadStatus() to apply(), while probeManage() only decides whether the administration card is
 * offered. Both are coroutines that can outlive the screen, so they check a guarded pointer after
 * waiting. One changed() signal serves all properties and is also raised when the sign-in state
 * changes. A stale signal from the attendance queue leads back to reload(), which keeps at most
 * one status request running.
 */
#include "features/absensi/absensi_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/clock.h"
#include "core/format/clock_format.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/router/safe_go_router.h"
#include "core/ui/external_links.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/attendance_queue.h"
#include "widgets/velto_one_app_state.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi {

namespace {

constexpr auto kDefaultWeb = u"https://hadiro.veltoduz.internal";

QString orDash(const Json &map, const char *key)
{
    const QString text = textOf(core::memberOf(map, key));
    return text.isEmpty() ? u"—"_s : text;
}

// A missing count reads "0" here, while orDash() shows a dash for a missing text.
QString count(const Json &summary, const char *key)
{
    const Json &value = core::memberOf(summary, key);
    return value.is_null() ? u"0"_s : textOf(value);
}

} // namespace

// The connections are made before the first load, so a stale signal that arrives while the first
// answer is awaited is not lost: reload() notes it and the status is fetched once more.
AbsensiScreenState::AbsensiScreenState(QObject *parent) : QObject(parent)
{
    connect(&AttendanceQueue::instance(), &AttendanceQueue::statusStale, this,
            &AbsensiScreenState::reload);
    connect(&core::AuthController::instance(), &core::AuthController::stateChanged, this,
            &AbsensiScreenState::changed);
    reload();
    core::detach(probeManage(), lcAbsensi(), "AbsensiScreen.probeManage");
}

AbsensiScreenState::~AbsensiScreenState() = default;

QString AbsensiScreenState::sub() const
{
    const auto &me = core::AuthController::instance().me();
    return me ? me->user.sub : QString();
}

// A variable that is set but empty counts as not set, so the compiled-in address is used.
QString AbsensiScreenState::webAddress()
{
    const QString fromEnv = qEnvironmentVariable("VELTO_HADIRO_WEB");
    return fromEnv.isEmpty() ? QString::fromUtf16(kDefaultWeb) : fromEnv;
}

// Requests that arrive during a load are merged into one flag. Three calls while an answer is
// awaited cause one further request, not three, and that request starts after the last of them.
void AbsensiScreenState::reload()
{
    if (m_loading) {
        m_reloadAgain = true;
        return;
    }
    core::detach(loadStatus(), lcAbsensi(), "AbsensiScreen.load");
}

QCoro::Task<> AbsensiScreenState::loadStatus()
{
    // The screen may be destroyed while the request runs. Every path that resumes, the failures
    // included, must test self before it touches a member.
    QPointer<AbsensiScreenState> self(this);
    m_loading = true;
    Q_EMIT changed();
    do {
        m_reloadAgain = false;
        try {
            const Json status = co_await absensiApi().get(u"/absensi/status"_s);
            if (!self)
                co_return;
            apply(status);
        } catch (const core::ApiException &e) {
            if (!self)
                co_return;
            // Once content is shown, a failed refresh keeps it and leaves phase and error alone.
            // The exception is "no_employee", which replaces even a Ready screen, because the
            // account then has no attendance to show.
            if (m_phase != Phase::Ready || e.code() == u"no_employee"_s) {
                m_phase = e.code() == u"no_employee"_s ? Phase::NoEmployee : Phase::Failed;
                m_error = core::friendlyError(e);
            }
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            if (m_phase != Phase::Ready) {
                m_phase = Phase::Failed;
                m_error = core::friendlyError(e);
            }
        }
        // m_loading stays true between two rounds, so the refresh indicator does not stop while a
        // repeated load is still due.
        if (!m_reloadAgain)
            m_loading = false;
        Q_EMIT changed();
    } while (m_reloadAgain);
}

// Only success or failure of the request matters; its answer is not read. Any exception, a lost
// connection included, counts as not allowed. The constructor asks once and reload() does not
// repeat the question.
QCoro::Task<> AbsensiScreenState::probeManage()
{
    QPointer<AbsensiScreenState> self(this);
    bool allowed = false;
    try {
        co_await absensiApi().get(u"/absensi/manage"_s);
        allowed = true;
    } catch (...) {
        allowed = false;
    }
    if (!self)
        co_return;
    m_canManage = allowed;
    Q_EMIT changed();
}

QVariantMap AbsensiScreenState::todayOf(const Json &status, const QDate &date)
{
    const Json &today = core::memberOf(status, "today");
    // These flags give three states: not clocked in, working and complete. A clock-out without a
    // clock-in is still "Belum masuk", since complete requires clockedIn.
    const bool clockedIn = !textOf(core::memberOf(today, "jam_masuk")).isEmpty();
    const bool complete = clockedIn && !textOf(core::memberOf(today, "jam_pulang")).isEmpty();
    // Only a literal false marks the employee as inactive; a null or any other value leaves the
    // button usable.
    const bool active = core::memberOf(core::memberOf(status, "pegawai"), "aktif") != Json(false);
    QVariantMap card;
    card[u"date"_s] = formatDay(date, u"EEEE, d MMMM yyyy"_s);
    card[u"badge"_s] = complete     ? u"Lengkap"_s
                       : !clockedIn ? u"Belum masuk"_s
                                    : u"Sedang bekerja"_s;
    card[u"badgeTone"_s] = complete ? u"ok"_s : !clockedIn ? u"light"_s : u"kraft"_s;
    card[u"inTime"_s] = core::clockHm(core::memberOf(today, "jam_masuk"));
    card[u"outTime"_s] = core::clockHm(core::memberOf(today, "jam_pulang"));
    card[u"sentence"_s] = !clockedIn ? u"Belum absen masuk hari ini."_s
                          : complete ? u"Diradiv hari ini lengkap. Terima kasih!"_s
                                     : u"Sudah absen masuk. Jangan lupa absen pulang."_s;
    card[u"button"_s] = !clockedIn ? u"Absen masuk sekarang"_s
                        : complete ? u"Presensi hari ini lengkap"_s
                                   : u"Absen pulang"_s;
    card[u"buttonEnabled"_s] = !complete && active;
    return card;
}

// Replaces everything shown with the new answer. It runs without a suspension point, and
// loadStatus() emits changed() afterwards, so bindings never see half of an old and half of a new
// status.
void AbsensiScreenState::apply(const Json &status)
{
    m_phase = Phase::Ready;
    m_error.clear();
    m_offline.clear();
    // The map stays empty unless the flag is literally true, and the empty map is what hides the
    // offline banner.
    if (core::memberOf(status, "_offline") == Json(true))
        m_offline = {{u"_offline"_s, true},
                     {u"_cachedAt"_s, textOf(core::memberOf(status, "_cachedAt"))}};
    m_today = todayOf(status, core::Clock::instance().now().toLocalTime().date());
    const Json &summary = core::memberOf(status, "summary");
    m_summary = {{u"hadir"_s, count(summary, "hadir")},
                 {u"terlambat"_s, count(summary, "terlambat")},
                 {u"izin"_s, count(summary, "izin")},
                 {u"alpha"_s, count(summary, "alpha")}};
    const Json &employee = core::memberOf(status, "pegawai");
    const Json &schedule = core::memberOf(employee, "jadwal");
    m_placement = {
        {u"name"_s, orDash(employee, "nama")},
        {u"codeLine"_s,
         u"Kode "_s + orDash(employee, "kode_kary") + u" · "_s + orDash(employee, "jabatan")},
        {u"project"_s, orDash(employee, "proyek")},
        {u"location"_s, textOf(core::memberOf(employee, "lokasi_proyek"))},
        {u"schedule"_s, schedule.is_object() ? textOf(core::memberOf(schedule, "nama"))
                                             : u"Jadwal belum diatur"_s},
        {u"scheduleTimes"_s, schedule.is_object()
                                 ? core::clockHm(core::memberOf(schedule, "jam_masuk")) + u" – "_s +
                                       core::clockHm(core::memberOf(schedule, "jam_pulang"))
                                 : QString()},
    };
    m_recent.clear();
    // The day is read once, so all rows are built against the same date even when midnight passes
    // during the loop.
    const QDate today = core::Clock::instance().now().toLocalTime().date();
    if (const Json &recent = core::memberOf(status, "recent"); recent.is_array()) {
        for (const Json &record : recent) {
            if (record.is_object())
                m_recent.append(tileOf(record, std::nullopt, today));
        }
    }
}

void AbsensiScreenState::openManage()
{
    go(u"/absensi/manage"_s);
}

void AbsensiScreenState::openWeb()
{
    (void)core::openExternal(webAddress());
}

void AbsensiScreenState::go(const QString &location)
{
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->push(location);
    Q_EMIT navigated(location);
}

} // namespace velto::absensi
