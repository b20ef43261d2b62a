// data/libvelto_game_web.so: the web engine's side of a running game. It registers the private
// scheme the game's pages are served under, answers that scheme's requests through the
// application's reader and blocks every request of the game's profile that leaves the game's
// origin. Loaded by the application only when a game is opened, so the web engine is not in the
// process before.
#include "features/games/web/game_web_abi.h"

#include <QBuffer>
#include <QLoggingCategory>
#include <QObject>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QtWebEngineQuick/qquickwebengineprofile.h>

#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcGameWeb, "velto.games.web")

using velto::games::GameWebServe;

class GameSchemeHandler final : public QWebEngineUrlSchemeHandler
{
public:
    GameSchemeHandler(GameWebServe serve, QObject *parent)
        : QWebEngineUrlSchemeHandler(parent), m_serve(std::move(serve))
    {}

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = job->requestUrl();
        if (m_serve.requested)
            m_serve.requested(url);
        QByteArray bytes;
        QByteArray type;
        bool refused = true;
        if (job->requestMethod() != "GET" || !m_serve.read ||
            !m_serve.read(url, &bytes, &type, &refused)) {
            // The engine of this Qt takes no status or headers from a handler: a refused address
            // and a missing file reach the page as failed requests.
            job->fail(refused ? QWebEngineUrlRequestJob::RequestDenied
                              : QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto *buffer = new QBuffer(job);
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        job->reply(type, buffer);
    }

private:
    GameWebServe m_serve;
};

// Blocks every request of the game's pages, frames and scripts that is not for the game's own
// origin or the page's own data.
class GameOriginInterceptor final : public QWebEngineUrlRequestInterceptor
{
public:
    GameOriginInterceptor(QString scheme, QString host, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_scheme(std::move(scheme)),
          m_host(std::move(host))
    {}

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("data") || scheme == QLatin1String("blob") ||
            scheme == QLatin1String("about"))
            return;
        if (scheme == m_scheme && url.host() == m_host)
            return;
        qCWarning(lcGameWeb) << "request of a game page outside its origin blocked";
        info.block(true);
    }

private:
    const QString m_scheme;
    const QString m_host;
};

} // namespace

// Registers the game scheme as a secure origin of its own. It must come before the web engine
// starts in the process; later it is refused (false) and the scheme is served unregistered.
extern "C" Q_DECL_EXPORT bool velto_game_web_register(const QString *scheme)
{
    static bool registered = false;
    if (registered || !scheme)
        return registered;
    QWebEngineUrlScheme game(scheme->toLatin1());
    game.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    game.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(game);
    registered = QWebEngineUrlScheme::schemeByName(scheme->toLatin1()).name() == scheme->toLatin1();
    return registered;
}

// Serves one game on profile (a QML WebEngineProfile made for it): its scheme through serve, and
// nothing outside its origin. False when profile is not one.
extern "C" Q_DECL_EXPORT bool velto_game_web_serve(QObject *profile, const GameWebServe *serve)
{
    auto *web = qobject_cast<QQuickWebEngineProfile *>(profile);
    if (!web || !serve)
        return false;
    web->removeUrlScheme(serve->scheme.toLatin1());
    web->installUrlSchemeHandler(serve->scheme.toLatin1(), new GameSchemeHandler(*serve, web));
    web->setUrlRequestInterceptor(new GameOriginInterceptor(serve->scheme, serve->host, web));
    return true;
}
