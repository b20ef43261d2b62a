#include "features/absensi/clock_guard.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/format/clock_format.h"
#include "core/json_text.h"
#include "core/router/safe_go_router.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"
#include "features/absensi/absensi_log.h"
#include "widgets/velto_one_app_state.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi {

namespace {

// Only the value true counts; a missing key or any other value is false.
bool isWindowFlag(const Json &value)
{
    return value == Json(true);
}

} // namespace

ClockGuard::ClockGuard(QObject *parent) : QObject(parent) {}

ClockGuard::~ClockGuard() = default;

void ClockGuard::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
}

void ClockGuard::openClock()
{
    if (m_checking)
        return;
    core::detach(run(), lcAbsensi(), "ClockGuard.openClock");
}

QCoro::Task<> ClockGuard::run()
{
    QPointer<ClockGuard> self(this);
    m_checking = true;
    Q_EMIT checkingChanged();
    std::optional<Json> window;
    try {
        window = co_await absensiApi().get(u"/absensi/window"_s);
    } catch (...) {
        // Never in the user's way: without an answer the clock screen decides on its own.
        window.reset();
    }
    if (!self)
        co_return;
    m_checking = false;
    Q_EMIT checkingChanged();
    if (window && !window->is_object())
        window.reset();
    if (!m_shown)
        co_return;
    if (!window) {
        go(u"/absensi/clock"_s);
        co_return;
    }
    const Json &today = core::memberOf(*window, "today");
    if (isWindowFlag(core::memberOf(today, "leave"))) {
        Q_EMIT leaveDialogRequested();
        co_return;
    }
    bool clockedOut = isWindowFlag(core::memberOf(today, "clocked_out"));
    if (!isWindowFlag(core::memberOf(*window, "done")) && !clockedOut) {
        go(u"/absensi/clock"_s);
        co_return;
    }
    if (textOf(core::memberOf(*window, "phase")) == u"pulang"_s)
        clockedOut = true;
    const QString endOfDay =
        textOf(core::memberOf(core::memberOf(*window, "jadwal"), "jam_keluar"));
    const bool early =
        !clockedOut &&
        isWindowFlag(core::memberOf(core::memberOf(*window, "early_leave"), "allowed"));
    Q_EMIT dayDialogRequested(clockedOut, core::clockHm(endOfDay), early);
}

void ClockGuard::leaveEarly()
{
    if (m_shown)
        go(u"/absensi/clock?intent=pulang"_s);
}

void ClockGuard::go(const QString &location)
{
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->push(location);
    Q_EMIT navigated(location);
}

} // namespace velto::absensi
