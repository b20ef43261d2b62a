#include "core/api/auth_image_provider.h"

#include "core/api/limited_get.h"
#include "core/api/vov_oda.h"
#include "core/api/vov_oda_p.h"
#include "core/async.h"

#include <QBuffer>
#include <QImageReader>
#include <QMutex>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

class AuthImageResponse;

// The size a picture of full size is decoded at for a view that asked for requested. A view that
// gives one side only (an avatar's width, an Image's sourceSize.width) keeps the aspect ratio
// and is never enlarged: decoding such pictures whole would keep every photo at its full size
// in the picture caches. Invalid: decode as it is.
QSize decodeSize(QSize full, QSize requested)
{
    if (full.isEmpty())
        return {};
    if (requested.width() > 0 && requested.height() > 0)
        return full.scaled(requested, Qt::KeepAspectRatio);
    if (requested.width() > 0 && requested.width() < full.width())
        return {requested.width(),
                std::max(1, static_cast<int>(std::lround(static_cast<double>(full.height()) *
                                                         requested.width() / full.width())))};
    if (requested.height() > 0 && requested.width() <= 0 && requested.height() < full.height())
        return {std::max(1, static_cast<int>(std::lround(static_cast<double>(full.width()) *
                                                         requested.height() / full.height()))),
                requested.height()};
    return {};
}

// What the response (on the image loader's thread) and the fetch (on the client's thread)
// share. The response may be destroyed by the engine at any time; the fetch checks under the
// lock before it hands anything over.
struct Shared
{
    QMutex lock;
    AuthImageResponse *response = nullptr;
    std::atomic_bool cancelled = false;
    QPointer<QNetworkReply> reply; // touched on the client's thread only
};

class AuthImageResponse final : public QQuickImageResponse
{
public:
    AuthImageResponse(QSize requestedSize, std::shared_ptr<Shared> shared)
        : m_requestedSize(requestedSize), m_shared(std::move(shared))
    {
        m_shared->response = this;
    }
    ~AuthImageResponse() override
    {
        const QMutexLocker locker(&m_shared->lock);
        m_shared->response = nullptr;
    }

    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_error; }

    void cancel() override
    {
        m_shared->cancelled = true;
        if (m_client) {
            QMetaObject::invokeMethod(m_client, [shared = m_shared] {
                if (shared->reply)
                    shared->reply->abort();
            });
        }
    }

    void setClient(QObject *client) { m_client = client; }

    // On the response's own thread: decodes what arrived and tells the engine.
    void finish(const QByteArray &bytes, const QString &error)
    {
        m_error = error;
        if (m_error.isEmpty()) {
            QBuffer buffer;
            buffer.setData(bytes);
            QImageReader reader(&buffer);
            if (const QSize scaled = decodeSize(reader.size(), m_requestedSize); scaled.isValid())
                reader.setScaledSize(scaled);
            m_image = reader.read();
            if (m_image.isNull())
                m_error = u"image cannot be decoded"_s;
        }
        if (!m_error.isEmpty())
            qCDebug(lcApi) << "image not loaded:" << m_error;
        Q_EMIT finished();
    }

private:
    QSize m_requestedSize;
    std::shared_ptr<Shared> m_shared;
    QPointer<QObject> m_client;
    QImage m_image;
    QString m_error;
};

// Hands the outcome to the response on its own thread, unless the engine dropped it already.
void deliver(const std::shared_ptr<Shared> &shared, QByteArray bytes, QString error)
{
    const QMutexLocker locker(&shared->lock);
    if (AuthImageResponse *response = shared->response) {
        QMetaObject::invokeMethod(
            response,
            [response, bytes = std::move(bytes), error = std::move(error)] {
                response->finish(bytes, error);
            },
            Qt::QueuedConnection);
    }
}

// Fetches the bytes of an image on the client's thread, with the client's rules for tokens,
// redirects and sizes.
QCoro::Task<QByteArray> fetchBytes(QPointer<VovOda> api, QUrl url, std::shared_ptr<Shared> shared,
                                   qsizetype maxBytes)
{
    const auto onReply = [shared](QNetworkReply &reply) {
        shared->reply = &reply;
        if (shared->cancelled)
            reply.abort();
    };
    const api::LimitedBody fetched =
        co_await api::getLimited(api, std::move(url), maxBytes, onReply);
    if (shared->cancelled)
        throw std::runtime_error("cancelled");
    if (fetched.tooLarge)
        throw std::runtime_error("image too large");
    QByteArray bytes = fetched.body;
    co_return bytes;
}

QCoro::Task<> fetch(QPointer<VovOda> api, QUrl url, std::shared_ptr<Shared> shared,
                    qsizetype maxBytes)
{
    QByteArray bytes;
    QString error;
    try {
        bytes = co_await fetchBytes(api, std::move(url), shared, maxBytes);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    deliver(shared, std::move(bytes), std::move(error));
}

} // namespace

namespace {

int g_pictureEpoch = 0;

// Every AuthImage instance (one per QML engine): told when the epoch changes.
QList<QPointer<AuthImage>> &authImages()
{
    static QList<QPointer<AuthImage>> instances;
    return instances;
}

// The address part of a provider id: without the "v<epoch>/" that a bumped source carries (an
// encoded address has no raw "/", and it starts with its scheme).
QString addressPart(const QString &id)
{
    if (id.startsWith(u'v')) {
        const qsizetype slash = id.indexOf(u'/');
        bool number = false;
        if (slash > 1)
            (void)id.mid(1, slash - 1).toInt(&number);
        if (number)
            return id.mid(slash + 1);
    }
    return id;
}

} // namespace

AuthImageProvider::AuthImageProvider(VovOda &api, qsizetype maxBytes)
    : m_api(&api), m_maxBytes(maxBytes)
{}

QQuickImageResponse *AuthImageProvider::requestImageResponse(const QString &id,
                                                             const QSize &requestedSize)
{
    auto shared = std::make_shared<Shared>();
    auto *response = new AuthImageResponse(requestedSize, shared);
    const QUrl url(QUrl::fromPercentEncoding(addressPart(id).toUtf8()), QUrl::StrictMode);
    const bool web = url.scheme() == u"https"_s || url.scheme() == u"http"_s;
    if (!m_api || !url.isValid() || !web || url.host().isEmpty()) {
        // The engine connects to the response after this returns, so the answer is queued.
        deliver(shared, {}, u"invalid image address"_s);
        return response;
    }
    response->setClient(m_api.data());
    // The network access belongs to the client's thread; the request is made there.
    QMetaObject::invokeMethod(
        m_api.data(),
        [api = m_api, url, shared, maxBytes = m_maxBytes] {
            detach(fetch(api, url, shared, maxBytes), lcApi(), "image fetch");
        },
        Qt::QueuedConnection);
    return response;
}

QString AuthImageProvider::sourceFor(const QString &url)
{
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(url));
    return g_pictureEpoch == 0 ? u"image://auth/"_s + encoded
                               : u"image://auth/v%1/"_s.arg(g_pictureEpoch) + encoded;
}

int AuthImageProvider::pictureEpoch()
{
    return g_pictureEpoch;
}

void AuthImageProvider::bumpPictures()
{
    ++g_pictureEpoch;
    auto &instances = authImages();
    instances.removeAll(nullptr);
    for (const QPointer<AuthImage> &instance : std::as_const(instances))
        Q_EMIT instance->epochChanged();
}

void AuthImageProvider::install(QQmlEngine &engine)
{
    engine.addImageProvider(u"auth"_s, new AuthImageProvider(VovOda::instance()));
}

AuthImage::AuthImage(QObject *parent) : QObject(parent)
{
    authImages().append(this);
}

QString AuthImage::source(const QString &url) const
{
    return AuthImageProvider::sourceFor(url);
}

QString AuthImage::sourceAt(const QString &url, int) const
{
    return AuthImageProvider::sourceFor(url);
}

} // namespace velto::core
