/*
 * Wires three link sources to one filter: the system's link signal and initial link, links passed
 * on by the desktop intake, and the first launch's command line. Everything goes through handle(),
 * which asks routeFor() for an invite route, swallows a quick repeat and queues the rest in
 * DeepLinks. openInAppLink() serves links tapped inside the program and goes straight to that
 * queue, without touching the repeat state kept in the instance.
 */
#include "core/deeplinks/app_link_intake.h"

#include "core/clock.h"
#include "core/deeplinks/deep_links.h"
#include "core/deeplinks/room_invite.h"
#include "core/desktop/desktop_intake.h"
#include "core/logging.h"
#include "core/platform/app_links.h"
#include "core/ui/external_links.h"

#include <QCoreApplication>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

AppLinkIntake::AppLinkIntake(QObject *parent) : QObject(parent) {}

AppLinkIntake &AppLinkIntake::instance()
{
    static AppLinkIntake intake;
    return intake;
}

void AppLinkIntake::start()
{
    // The flag is set before connecting, so a second call cannot connect the signals twice. It
    // also stays set when the block below throws.
    if (std::exchange(m_started, true))
        return;
    try {
        // Invite links tapped inside the program open here instead of in the browser.
        setInAppLinkHandler(
            [](const QUrl &link) { return openInAppLink(link.toString(QUrl::FullyEncoded)); });
        connect(&AppLinks::instance(), &AppLinks::linkReceived, this,
                [this](const QUrl &link) { handle(link); });
        connect(&DesktopIntake::instance(), &DesktopIntake::linkReceived, this,
                [this](const QUrl &link) { handle(link); });
        if (const auto link = AppLinks::instance().initialLink())
            handle(*link);
        // The first launch may also carry a web link of the service host.
        if (QCoreApplication::instance()) {
            const QStringList args = QCoreApplication::arguments();
            // Index 0 is the program's own path. A plain switch has no scheme and is passed over,
            // and the scan ends at the first invite.
            for (qsizetype i = 1; i < args.size(); ++i) {
                const QUrl link(args[i].trimmed(), QUrl::StrictMode);
                if (link.isValid() && !link.scheme().isEmpty() && handle(link))
                    break;
            }
        }
    } catch (const std::exception &e) {
        qCWarning(lcRouter) << "[applink] tidak aktif:" << e.what();
    }
}

std::optional<QString> AppLinkIntake::routeFor(const QUrl &uri)
{
    if (const auto invite = RoomInvite::fromUri(uri))
        return invite->route();
    return std::nullopt;
}

bool AppLinkIntake::handle(const QUrl &uri)
{
    const auto route = routeFor(uri);
    if (!route)
        return false;
    const QDateTime now = Clock::instance().now();
    // A repeat still returns true, because the link was an invite. With the first at 0 ms, the
    // same route at 2999 ms is swallowed and at 3000 ms opens again; a negative gap, after the
    // clock was set back, counts as new.
    if (m_lastRoute == route && m_lastAt.isValid() && m_lastAt.msecsTo(now) < kRepeatMs &&
        m_lastAt.msecsTo(now) >= 0)
        return true;
    m_lastRoute = route;
    m_lastAt = now;
    DeepLinks::instance().openRoute(*route, u"app_link"_s);
    return true;
}

bool openInAppLink(const QString &text)
{
    const auto invite = RoomInvite::fromUrl(text);
    if (!invite)
        return false;
    DeepLinks::instance().openRoute(invite->route(), u"in_app_link"_s);
    return true;
}

} // namespace velto::core
