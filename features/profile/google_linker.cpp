#include "features/profile/google_linker.h"

#include "core/api/api_exception.h"
#include "core/clock.h"
#include "core/desktop/desktop_intake.h"
#include "core/platform/app_links.h"
#include "core/platform/launcher.h"
#include "core/ui/external_links.h"
#include "features/profile/profile_api.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QUrlQuery>

#include <QCoroFuture>

#include <nlohmann/json.hpp>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::profile {
namespace {

const QString kRetry = u"Google belum dapat ditautkan. Coba lagi."_s;

// The system browser: the flow comes back as a link of the program's scheme, which the system
// hands to the running program. A flow that never comes back counts as closed.
class BrowserWebAuth final : public WebAuth
{
public:
    QCoro::Task<QUrl> authenticate(QUrl address, QString callbackScheme) override
    {
        if (!core::Launcher::instance().openUrl(address))
            throw WebAuthError(u"OPEN_FAILED"_s, u"browser tidak dapat dibuka"_s);
        // On the desktop the browser hands its return to a new launch of the program, which the
        // running one receives through the desktop intake; the platform's link service is the
        // other way a link arrives. The first of the program's scheme from either is the return.
        QPromise<QUrl> promise;
        QFuture<QUrl> returned = promise.future();
        promise.start();
        QObject scope;
        const auto settle = [&promise, &returned](std::optional<QUrl> link) {
            if (returned.isFinished())
                return;
            if (link)
                promise.addResult(*link);
            promise.finish();
        };
        const auto take = [&settle, &callbackScheme](const QUrl &link) {
            if (link.scheme() == callbackScheme)
                settle(link);
        };
        QObject::connect(&core::AppLinks::instance(), &core::AppLinks::linkReceived, &scope, take);
        QObject::connect(&core::DesktopIntake::instance(), &core::DesktopIntake::linkReceived,
                         &scope, take);
        QTimer::singleShot(kWait, &scope, [&settle] { settle(std::nullopt); });
        co_await returned;
        if (returned.resultCount() == 0)
            throw WebAuthError(u"CANCELED"_s, QString());
        co_return returned.result();
    }

private:
    static constexpr std::chrono::milliseconds kWait = 10min;
};

WebAuth *g_web = nullptr;

} // namespace

WebAuth &WebAuth::instance()
{
    if (g_web)
        return *g_web;
    static BrowserWebAuth browser;
    return browser;
}

void WebAuth::setInstance(WebAuth *auth)
{
    g_web = auth;
}

std::optional<GoogleLinkResult> parseGoogleLinkReturn(const QUrl &address)
{
    const QUrlQuery query(address);
    const auto value = [&query](const QString &key) {
        return query.queryItemValue(key, QUrl::FullyDecoded);
    };
    if (address.scheme() != u"veltoone"_s || address.host() != u"auth"_s ||
        value(u"link"_s) != u"google"_s)
        return std::nullopt;
    GoogleLinkResult result;
    if (value(u"status"_s) == u"ok"_s) {
        result.linked = true;
        result.email = value(u"email"_s);
        return result;
    }
    const QString message = value(u"message"_s);
    result.message = message.isEmpty() ? kRetry : message;
    return result;
}

QCoro::Task<GoogleLinkResult> GoogleLinker::link()
{
    GoogleLinkResult result;
    try {
        const QUrl address(co_await m_api.googleLinkUrl(), QUrl::StrictMode);
        // The server names a web page for the browser, and nothing else: the link policy's web
        // addresses only, never a local file, a script or a link of another program (our own
        // scheme included, which would answer the flow itself).
        const QString scheme = address.scheme().toLower();
        if (!address.isValid() || !core::isPlainLinkScheme(address) ||
            (scheme != u"https"_s && scheme != u"http"_s)) {
            result.message = u"Tautan Google tidak tersedia."_s;
            co_return result;
        }
        const QUrl back = co_await m_web.authenticate(address, u"veltoone"_s);
        if (auto parsed = parseGoogleLinkReturn(back))
            co_return *parsed;
        result.message = kRetry;
    } catch (const WebAuthError &e) {
        if (e.code() == u"CANCELED"_s) {
            result.cancelled = true;
        } else {
            result.message = u"Halaman Google tidak dapat dibuka: "_s +
                             (e.message().isEmpty() ? e.code() : e.message());
        }
    } catch (const core::ApiException &e) {
        result.message = e.message();
    }
    co_return result;
}

QCoro::Task<> GoogleLinker::unlink()
{
    co_await m_api.unlinkGoogle();
}

} // namespace velto::profile
