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

    // "image://auth/" followed by the percent-encoded address.
    [[nodiscard]] static QString sourceFor(const QString &url);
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

public:
    using QObject::QObject;
    Q_INVOKABLE [[nodiscard]] QString source(const QString &url) const;
};

} // namespace velto::core
