#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;

namespace velto::core {

class VovOda;

// The one way views load images and media that may need the user's bearer token: fetched
// through the API client's network access, with the token only for the program's own origins
// (also across redirects), with a size limit. Views use "image://auth/…" sources made by
// sourceFor() (in QML: AuthImage.source(url)). A failure gives an empty image and its reason.
class AuthImageProvider final : public QQuickAsyncImageProvider
{
public:
    // Larger answers are refused before they are decoded.
    static constexpr qsizetype kMaxImageBytes = 16 * 1024 * 1024;

    explicit AuthImageProvider(VovOda &api, qsizetype maxBytes = kMaxImageBytes);

    QQuickImageResponse *requestImageResponse(const QString &id,
                                              const QSize &requestedSize) override;

    // "image://auth/" followed by the percent-encoded address; after bumpPictures() the address
    // is preceded by "v<epoch>/", so that a view asks again for a picture whose address stayed the
    // same (the account's photo after a new one was uploaded) instead of the engine's cached copy.
    [[nodiscard]] static QString sourceFor(const QString &url);
    // The picture epoch in sources made from now on; 0 until the first bump.
    [[nodiscard]] static int pictureEpoch();
    // A new epoch: every picture a view shows through the provider is fetched again once its
    // source is made anew (views that bind AuthImage.epoch do so at once).
    static void bumpPictures();
    // Registers the provider of the process client under the id "auth".
    static void install(QQmlEngine &engine);

private:
    QPointer<VovOda> m_api;
    qsizetype m_maxBytes;
};

// AuthImage.source(url) for views: the image source of an address through the provider.
class AuthImage final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The picture epoch: a binding that reads it makes its source again after a bump.
    Q_PROPERTY(int epoch READ epoch NOTIFY epochChanged)

public:
    explicit AuthImage(QObject *parent = nullptr);
    [[nodiscard]] int epoch() const { return AuthImageProvider::pictureEpoch(); }
    Q_INVOKABLE [[nodiscard]] QString source(const QString &url) const;
    // source(url) in a binding that follows the epoch: pass AuthImage.epoch.
    Q_INVOKABLE [[nodiscard]] QString sourceAt(const QString &url, int epoch) const;

Q_SIGNALS:
    void epochChanged();
};

} // namespace velto::core
