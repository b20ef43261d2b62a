#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::profile {

class AvatarCropState;

// The crop viewport's picture: the decoded photo at the state's offset and drawn size, and over
// it the round guide (the area outside the circle darkened, the circle outlined). Draws from the
// one decoded image; moving and zooming never decode again.
class AvatarCropView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The state whose photo and position are drawn.
    Q_PROPERTY(velto::profile::AvatarCropState *crop READ crop WRITE setCrop NOTIFY cropChanged)
    // The tint outside the circle and the circle's outline.
    Q_PROPERTY(QColor scrimColor READ scrimColor WRITE setScrimColor NOTIFY coloursChanged)
    Q_PROPERTY(QColor guideColor READ guideColor WRITE setGuideColor NOTIFY coloursChanged)

public:
    explicit AvatarCropView(QQuickItem *parent = nullptr);

    [[nodiscard]] AvatarCropState *crop() const { return m_crop; }
    void setCrop(AvatarCropState *crop);
    [[nodiscard]] QColor scrimColor() const { return m_scrim; }
    void setScrimColor(const QColor &colour);
    [[nodiscard]] QColor guideColor() const { return m_guide; }
    void setGuideColor(const QColor &colour);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void cropChanged();
    void coloursChanged();

private:
    QPointer<AvatarCropState> m_crop;
    QColor m_scrim;
    QColor m_guide;
};

} // namespace velto::profile
