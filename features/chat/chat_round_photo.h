#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

class QQuickImageResponse;

namespace velto::chat {

// A photo drawn into a circle (or a rounded rectangle), scaled to cover it: chat avatars, group
// photos and story thumbnails. It loads
// through the program's authenticated image provider, keeps the previous picture while a new
// address loads, and shares decoded pictures between avatars of the same address and size.
class ChatRoundPhoto : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The photo's address (http or https); empty: nothing is loaded.
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    // Pixels the photo is decoded at (its shown size times the screen's scale).
    Q_PROPERTY(int decodeWidth READ decodeWidth WRITE setDecodeWidth NOTIFY urlChanged)
    // Corner radius of a rounded rectangle; below 0 (the default) the photo is a circle.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // Whether a picture is shown (the first frame has arrived).
    Q_PROPERTY(bool ready READ isReady NOTIFY stateChanged)
    // Whether the last address failed to load.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY stateChanged)

public:
    explicit ChatRoundPhoto(QQuickItem *parent = nullptr);
    ~ChatRoundPhoto() override;

    [[nodiscard]] const QString &url() const { return m_url; }
    void setUrl(const QString &url);
    [[nodiscard]] int decodeWidth() const { return m_decodeWidth; }
    void setDecodeWidth(int width);
    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    [[nodiscard]] bool isReady() const { return !m_image.isNull(); }
    [[nodiscard]] bool hasFailed() const { return m_failed; }

    void paint(QPainter *painter) override;
    void componentComplete() override;

    // Forgets every shared picture (tests).
    static void clearCache();
    // Forgets the shared pictures of one address, so that the next avatar fetches it again.
    static void forget(const QString &url);

Q_SIGNALS:
    void urlChanged();
    void radiusChanged();
    void stateChanged();

private:
    void reload();
    void finished(QQuickImageResponse *response, const QString &key);

    QString m_url;
    int m_decodeWidth = 0;
    qreal m_radius = -1;
    bool m_failed = false;
    QImage m_image;
    QPointer<QQuickImageResponse> m_pending;
};

} // namespace velto::chat
