#include "core/ui/external_links.h"

#include "core/platform/launcher.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

std::function<bool(const QUrl &)> &inAppHandler()
{
    static std::function<bool(const QUrl &)> handler;
    return handler;
}

} // namespace

bool isPlainLinkScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http"_s || scheme == u"https"_s)
        return !url.host().isEmpty();
    return scheme == u"mailto"_s || scheme == u"tel"_s;
}

LinkOutcome openExternal(const QString &link, bool confirmed)
{
    const QString trimmed = link.trimmed();
    if (trimmed.isEmpty())
        return LinkOutcome::Ignored;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return LinkOutcome::Ignored;
    if (const auto &handler = inAppHandler(); handler && handler(url))
        return LinkOutcome::InApp;
    if (!isPlainLinkScheme(url) && !confirmed)
        return LinkOutcome::NeedsConfirmation;
    // Whether the system could open it is not reported.
    Launcher::instance().openUrl(url);
    return LinkOutcome::Opened;
}

void setInAppLinkHandler(std::function<bool(const QUrl &)> handler)
{
    inAppHandler() = std::move(handler);
}

} // namespace velto::core
