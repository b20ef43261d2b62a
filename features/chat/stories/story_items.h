#pragma once

#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

class QPainter;
class QSizeF;

namespace velto::chat {

struct StoryPaint;

// Paints a story background (a colour or an angled gradient) into a rectangle of that size.
void paintStoryBackground(QPainter &painter, const StoryPaint &paint, const QSizeF &size);

// A story's painted background, in a rectangle or a circle.
class StoryBackdrop : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The background text as the story stores it.
    Q_PROPERTY(QString background READ background WRITE setBackground NOTIFY backgroundChanged)
    // Round instead of rectangular (the composer's swatch).
    Q_PROPERTY(bool circle READ isCircle WRITE setCircle NOTIFY circleChanged)
    // The corners' radius of the rectangle; 0: square corners.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit StoryBackdrop(QQuickItem *parent = nullptr);

    [[nodiscard]] const QString &background() const { return m_background; }
    void setBackground(const QString &background);
    [[nodiscard]] bool isCircle() const { return m_circle; }
    void setCircle(bool circle);
    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void backgroundChanged();
    void circleChanged();
    void radiusChanged();

private:
    QString m_background;
    bool m_circle = false;
    qreal m_radius = 0;
};

// The ring round a story avatar: one arc per story, bright while unseen.
class StoryRing : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // One flag per story of the group, oldest first; true = seen.
    Q_PROPERTY(QVariantList seen READ seen WRITE setSeen NOTIFY seenChanged)
    // The colour the unseen sweep passes through between its orange ends.
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY seenChanged)

public:
    explicit StoryRing(QQuickItem *parent = nullptr);

    [[nodiscard]] QVariantList seen() const;
    void setSeen(const QVariantList &seen);
    [[nodiscard]] QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void seenChanged();

private:
    std::vector<bool> m_seen;
    QColor m_accent;
};

// Geometry the story views share: the 9:16 frame and the burst's spring.
class StoryGeometry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // The story frame inside an area of that size.
    Q_INVOKABLE [[nodiscard]] QRectF frame(double width, double height) const;
    // The elastic-out easing at t in 0..1 (period 0.4).
    Q_INVOKABLE [[nodiscard]] double elasticOut(double t) const;
};

} // namespace velto::chat
