#pragma once

#include "features/careers/poster_studio_state.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::careers {

// The studio's live preview: the same drawing as the exported picture, at the item's size.
class PosterPreview : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        velto::careers::PosterStudioState *studio READ studio WRITE setStudio NOTIFY studioChanged)

public:
    explicit PosterPreview(QQuickItem *parent = nullptr);

    [[nodiscard]] PosterStudioState *studio() const { return m_studio; }
    void setStudio(PosterStudioState *studio);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void studioChanged();

private:
    static constexpr qreal kCornerRadius = 6;

    QPointer<PosterStudioState> m_studio;
};

} // namespace velto::careers
