/*
 * Routes each request either to the matching std::function member, when one is installed, or to
 * the real service. The members belong to the single shared instance, so an installed one takes
 * over for all callers until it is cleared. Brightness has no such member and goes straight to the
 * native channel.
 */
#include "features/idcard/idcard_shell.h"

#include "core/format/friendly_error.h"
#include "core/platform/app_files.h"
#include "core/platform/camera.h"
#include "core/platform/native_channel.h"
#include "core/router/safe_go_router.h"
#include "widgets/velto_one_app_state.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::idcard {

IdCardShell &IdCardShell::instance()
{
    static IdCardShell shell;
    return shell;
}

void IdCardShell::push(const QString &location) const
{
    if (open) {
        open(location);
        return;
    }
    // Without a router the request is dropped silently.
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->push(location);
}

void IdCardShell::showToast(const QString &text, bool bad) const
{
    // Converted before the branch, so an installed toast receives the same text the user would
    // see.
    const QString shown = bad ? core::friendlyError(text) : text;
    if (toast) {
        toast(shown, bad);
        return;
    }
    core::VeltoOneAppState::instance().showToast(shown, bad);
}

// The arguments are taken by value because the coroutine may suspend while the caller's own
// strings go away.
QCoro::Task<bool> IdCardShell::shareFiles(QStringList paths, QStringList mimes,
                                          QString subject) const
{
    if (share)
        co_return share(paths, mimes, subject);
    const bool shared = co_await core::AppFiles::share(paths, mimes, subject);
    co_return shared;
}

QCoro::Task<bool> IdCardShell::saveToGallery(QString path, QString album) const
{
    if (gallery)
        co_return gallery(path, album);
    const bool saved = co_await core::AppFiles::saveToGallery(path, album);
    co_return saved;
}

bool IdCardShell::hasCamera() const
{
    if (camera)
        return camera();
    // A non-empty clip variable is enough; the camera is then not asked.
    return !qEnvironmentVariableIsEmpty("VELTO_SCAN_CLIP") || core::Camera::instance().available();
}

void IdCardShell::setBrightness(double value)
{
    try {
        core::Json arguments = core::Json::object();
        arguments["value"] = value;
        (void)core::NativeChannels::invoke(u"velto/screen"_s, u"setBrightness"_s, arguments);
    } catch (...) {
        // No native side on the desktop: the call is made and its failure is of no concern.
    }
}

} // namespace velto::idcard
