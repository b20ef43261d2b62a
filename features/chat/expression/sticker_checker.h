#pragma once

#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

// The light checkerboard behind a sticker picture, in rounded corners: transparent parts of the
// sticker show through. It stays light in the dark theme too, as a sticker is seen on either.
class StickerChecker : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit StickerChecker(QQuickItem *parent = nullptr);
    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void radiusChanged();

private:
    qreal m_radius = 0;
};

} // namespace velto::chat
