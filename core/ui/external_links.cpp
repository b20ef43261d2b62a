/*
 * Decides what happens to a link and hands it to the system when nothing in the program takes it.
 * openExternal tries the in-app handler first, then holds back unusual schemes until they are
 * confirmed, then uses the launcher. The two callbacks are set from outside and kept until
 * replaced.
 */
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

std::function<void(const QString &)> &notOpenedNotice()
{
    static std::function<void(const QString &)> notice;
    return notice;
}

} // namespace

QString linkNotOpenedText(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http"_s || scheme == u"https"_s)
        return u"Peramban tidak dapat dibuka."_s;
    return u"Tidak ada aplikasi untuk membuka tautan ini."_s;
}

void setLinkNotOpenedNotice(std::function<void(const QString &text)> notice)
{
    notOpenedNotice() = std::move(notice);
}

bool isPlainLinkScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // A web link without a host, such as https:foo, does not count as plain; mailto and tel links
    // have no host to check.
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
    // Comes before the scheme check, so a link the program handles itself needs no confirmation.
    // An unset handler is skipped.
    if (const auto &handler = inAppHandler(); handler && handler(url))
        return LinkOutcome::InApp;
    // To go on, the caller has to call again with confirmed set to true.
    if (!isPlainLinkScheme(url) && !confirmed)
        return LinkOutcome::NeedsConfirmation;
    // The link went to the system either way; when nothing took it, the person is told.
    if (!Launcher::instance().openUrl(url)) {
        if (const auto &notice = notOpenedNotice())
            notice(linkNotOpenedText(url));
    }
    return LinkOutcome::Opened;
}

void setInAppLinkHandler(std::function<bool(const QUrl &)> handler)
{
    inAppHandler() = std::move(handler);
}

} // namespace velto::core
