// data/libvelto_web_guard.so: the request guard of the program's web views. It links the web
// engine's core, which the application itself does not (it would load it at every start); the
// application loads this part beside itself when a guarded view is made, once the web engine's
// own modules are in the process anyway (core/ui/web_request_guard.cpp).
#include "core/ui/web_request_rule.h"

#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QUrl>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QtWebEngineQuick/qquickwebengineprofile.h>

#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcWebGuard, "velto.webguard")

// Blocks every request of a profile's pages, frames and scripts that leaves the given origins.
class OriginInterceptor final : public QWebEngineUrlRequestInterceptor
{
public:
    OriginInterceptor(QList<QUrl> origins, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_origins(std::move(origins))
    {}

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (velto::core::webRequestAllowed(info.requestUrl(), m_origins))
            return;
        // The address is the document's business; only the fact is logged.
        qCWarning(lcWebGuard) << "web request to another origin blocked";
        info.block(true);
    }

private:
    const QList<QUrl> m_origins;
};

} // namespace

// Guards profile (a QML WebEngineProfile): from now on its views reach only origins. Returns
// false when profile is not one.
extern "C" Q_DECL_EXPORT bool velto_guard_web_profile(QObject *profile, const QList<QUrl> *origins)
{
    auto *web = qobject_cast<QQuickWebEngineProfile *>(profile);
    if (!web || !origins)
        return false;
    web->setUrlRequestInterceptor(new OriginInterceptor(*origins, web));
    return true;
}
