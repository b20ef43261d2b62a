#pragma once

#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::idcard {

// The moving sheen over the card's front: one diagonal band of light whose place follows the
// pointer's tilt and a slow ambient phase. It takes no pointer input.
class IdCardShineItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(IdCardShine)
    Q_PROPERTY(qreal dx READ dx WRITE setDx NOTIFY changed)
    Q_PROPERTY(qreal dy READ dy WRITE setDy NOTIFY changed)
    Q_PROPERTY(qreal phase READ phase WRITE setPhase NOTIFY changed)
    // The card's corner radius in the item's pixels.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)

public:
    explicit IdCardShineItem(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal dx() const { return m_dx; }
    void setDx(qreal dx);
    [[nodiscard]] qreal dy() const { return m_dy; }
    void setDy(qreal dy);
    [[nodiscard]] qreal phase() const { return m_phase; }
    void setPhase(qreal phase);
    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();

private:
    void set(qreal &field, qreal value);

    qreal m_dx = 0;
    qreal m_dy = 0;
    qreal m_phase = 0;
    qreal m_radius = 0;
};

} // namespace velto::idcard
