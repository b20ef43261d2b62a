#include "features/absensi/absensi_session.h"

#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/auth/session_hooks.h"
#include "core/network_status.h"
#include "core/platform/trusted_clock.h"
#include "core/router/route_table.h"
#include "core/session_scope.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/attendance_queue.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::absensi {

namespace {

// The signed-in user when that user clocks in (has an attendance id), else none.
std::optional<QString> attendanceUser()
{
    const core::AuthController &auth = core::AuthController::instance();
    if (auth.status() != core::AuthStatus::SignedIn || !auth.me())
        return std::nullopt;
    const auto &user = auth.me()->user;
    if (!user.absensiId || user.absensiId->isEmpty())
        return std::nullopt;
    return user.sub;
}

// The network is back or a user signed in: a fresh time anchor, then the queued clock-ins.
QCoro::Task<> replay()
{
    const auto sub = attendanceUser();
    if (!sub)
        co_return;
    co_await core::TrustedClock::instance().refresh(*sub);
    co_await AttendanceQueue::instance().sync(*sub);
}

} // namespace

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    core::RouteTable::registerView(u"AbsensiScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Absensi/AbsensiScreen.qml"_s));
    core::RouteTable::registerView(u"ClockScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Absensi/ClockScreen.qml"_s));

    AttendanceQueue &queue = AttendanceQueue::instance();
    queue.currentUser = [] {
        const core::AuthController &auth = core::AuthController::instance();
        return auth.status() == core::AuthStatus::SignedIn && auth.me() ? auth.me()->user.sub
                                                                        : QString();
    };
    // A pass that delivered clock-ins makes the hub load today's status again.
    queue.onSynced = [&queue] { Q_EMIT queue.statusStale(); };
    core::NetworkStatus::instance().addSyncHook(&replay);
    core::SessionHooks::instance().addSignedIn(u"absensi"_s, []() -> QCoro::Task<> {
        core::detach(replay(), lcAbsensi(), "absensi.replay");
        co_return;
    });
    // The retry timer belongs to the user who armed it. The sealed entries stay: they are the
    // users' clock-ins and go out at that user's next session.
    core::SessionScope::instance().add(u"absensi"_s,
                                       [] { AttendanceQueue::instance().stopRetry(); });
}

} // namespace velto::absensi
