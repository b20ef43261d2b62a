#pragma once

#include "features/assistant/avatar/avatar_controller.h"
#include "features/assistant/avatar/avatar_look.h"
#include "widgets/pooled_paint_item.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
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

// How two poses differ on screen at this drawing scale (screen pixels per unit of the 400 x 500
// design box): not at all (no part moved by a third of a pixel), only in what moves slowly
// (breathing, sway, lean, gaze), or in the eyes, the mouth, the expression, a gesture or a hop.
enum class AvatarChange { none, slow, quick };
[[nodiscard]] AvatarChange avatarPictureChange(const AvatarPose &a, const AvatarPose &b,
                                               double scale);
// Screen pixels per unit of the design box for a figure drawn into this size.
[[nodiscard]] double avatarScale(QSizeF size);

// Puts one character on screen: on its controller's updates it paints a new frame (away from
// the window's and the render thread) when the picture visibly changed. An idle figure moves by
// a tenth of a pixel a frame, so what moves slowly, and everything of the back office's figures,
// is painted at most 15 times a second, on the same ticks of the page's clock for every figure
// (one window frame for all); with reduced motion only the eyes, the mouth, the expression, a
// gesture and a hop are painted, and the little sway left shows with them, on those same ticks
// unless the figure speaks.
class AvatarView : public ui::PooledPaintItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::assistant::AvatarController *controller READ controller WRITE setController
                   NOTIFY controllerChanged)

public:
    explicit AvatarView(QQuickItem *parent = nullptr);

    [[nodiscard]] AvatarController *controller() const { return m_controller; }
    void setController(AvatarController *controller);

    // How often a back-office figure, or what moves slowly, is painted at most.
    static constexpr double kSlowFramesPerSecond = 15;

Q_SIGNALS:
    void controllerChanged();

protected:
    [[nodiscard]] Frame frame() const override;

private:
    void poseUpdated();

    QPointer<AvatarController> m_controller;
    QMetaObject::Connection m_updates;
    AvatarPose m_shown;
    bool m_haveShown = false;
    double m_shownSlot = -1;
};

} // namespace velto::assistant
