#pragma once

#include "features/assistant/avatar/avatar_controller.h"
#include "features/assistant/avatar/avatar_look.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQmlIntegration/qqmlintegration.h>

class QPainter;

namespace velto::assistant {

// The colour with its HSL lightness moved by amount (clamped to 0..1), hue, saturation and
// alpha kept.
[[nodiscard]] QColor shade(const QColor &color, double amount);
// 60 % of a and 40 % of b, channel by channel.
[[nodiscard]] QColor mix(const QColor &a, const QColor &b);

// Draws one character as flat vector art from its look and the frame's pose, in a 400 x 500
// design box scaled to fit and standing on the bottom edge. Nothing is cached between paints.
class AvatarPainter
{
public:
    AvatarPainter(const AvatarLook &look, const AvatarPose &pose) : m_look(look), m_pose(pose) {}

    void paint(QPainter &p, const QSizeF &size) const;

private:
    enum class Hand { open, point, thumb };

    [[nodiscard]] double w() const { return m_look.headWidth * 76; }
    [[nodiscard]] double h() const { return m_look.headHeight * 96; }
    void paintAll(QPainter &p) const;
    void headTransform(QPainter &p) const;
    void neck(QPainter &p) const;
    [[nodiscard]] QPainterPath torsoPath() const;
    void body(QPainter &p) const;
    void polo(QPainter &p) const;
    void batik(QPainter &p, const QPainterPath &torso) const;
    void shirtLanyard(QPainter &p) const;
    void blazer(QPainter &p) const;

    void gestureArms(QPainter &p) const;
    void arm(QPainter &p, QPointF shoulder, QPointF wrist, Hand hand, bool unmirrored,
             double rotation) const;
    void hand(QPainter &p, Hand hand) const;

    void head(QPainter &p) const;
    [[nodiscard]] static QPainterPath facePath(double cx, double wL, double wR, double h,
                                               double jaw);
    void ears(QPainter &p, double cx, double wL, double wR, double t) const;
    void eyes(QPainter &p, double fx, double ey) const;
    void brows(QPainter &p, double fx, double ey) const;
    static void taper(QPainter &p, QPointF p0, QPointF p1, QPointF p2, const QColor &color,
                      double startWidth, double endWidth);
    void nose(QPainter &p, double a, double b) const;
    void mouth(QPainter &p, double a, double b) const;

    void ageLines(QPainter &p, double fx, double n) const;
    void mustache(QPainter &p, double a, double b) const;
    void glasses(QPainter &p, double fx, double ey, double cx, double wL, double wR) const;
    void headset(QPainter &p, double cx, double wL, double wR, double h, double mx,
                 double my) const;
    void earrings(QPainter &p, double cx, double wL, double wR) const;

    [[nodiscard]] QBrush hairPaint(const QRectF &bounds) const;
    void hairLongFront(QPainter &p, double cx, double w) const;
    void hairLongBack(QPainter &p) const;
    void hairShort(QPainter &p, double cx, double w, double h) const;
    void hairGrey(QPainter &p, double cx, double w, double h) const;
    void hairCurly(QPainter &p, double cx, double w, double h) const;
    [[nodiscard]] static QPainterPath hijabOuter(double x0, double w, double h);
    void hijabBack(QPainter &p) const;
    void hijabFrame(QPainter &p, double cx, double wL, double wR) const;
    void hijabDrape(QPainter &p) const;

    const AvatarLook &m_look;
    const AvatarPose &m_pose;
};

// Puts one character on screen and repaints it on every update of its controller, in a layer
// of its own.
class AvatarView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::assistant::AvatarController *controller READ controller WRITE setController
                   NOTIFY controllerChanged)

public:
    explicit AvatarView(QQuickItem *parent = nullptr);

    [[nodiscard]] AvatarController *controller() const { return m_controller; }
    void setController(AvatarController *controller);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void controllerChanged();

private:
    QPointer<AvatarController> m_controller;
    QMetaObject::Connection m_updates;
};

} // namespace velto::assistant
