#pragma once

#include "core/json.h"
#include "features/activity/activity_models.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

class QPainter;
class QQmlEngine;
class QJSEngine;

namespace velto::activity {

// A route: segments of [longitude, latitude] points, each segment at least two points long.
using RouteSegment = QList<QPointF>;
using Route = QList<RouteSegment>;

// The route of a record's "route" (or "publicRoute") value; whatever does not fit is dropped.
[[nodiscard]] Route parseSegments(const core::Json &value);
[[nodiscard]] Route parseSegments(const QVariant &value);
// Minimum longitude and latitude as the top left, maximum as the bottom right; none when the
// route holds fewer than two points in all.
[[nodiscard]] std::optional<QRectF> routeBounds(const Route &route);

// Where a route's points go in a box: north up, longitudes shrunk by the cosine of the middle
// latitude so that shapes keep their proportions, centred both ways inside the margin.
class RouteProjection
{
public:
    RouteProjection(const QRectF &bounds, QSizeF box, double margin);
    [[nodiscard]] QPointF map(QPointF lonLat) const;

private:
    QRectF m_bounds;
    QSizeF m_box;
    double m_k = 1;
    double m_scale = 1;
    double m_ox = 0;
    double m_oy = 0;
};

// Draws the route into a box of size: one path per segment (under an optional halo), then the
// start and end markers. Nothing for a route without bounds.
void paintRoute(QPainter &painter, QSizeF size, const Route &route, const QColor &color,
                double width, double margin, std::optional<QColor> halo = std::nullopt);

// The sport's icon by its name in the program's icon font.
[[nodiscard]] QString sportGlyph(Sport sport);

// One or two upper-case letters (first and last word), or "?".
[[nodiscard]] QString initialsOf(const QString &name);
// A number as a real; anything else (absent, null, text) is 0.
[[nodiscard]] double numberOf(const core::Json &value);

// The visibility table shared by the card, the detail screen and the picker.
[[nodiscard]] QString visibilityIcon(const QString &value);
[[nodiscard]] QString visibilityLabel(const QString &value);
[[nodiscard]] QString visibilityExplanation(const QString &value);

// The rounded dark tile with a route drawn on it, without a map.
class RouteArt : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // A record's route value (segments of points).
    Q_PROPERTY(QVariant route READ route WRITE setRoute NOTIFY routeChanged)
    // No segment is left: the view shows the placeholder icon.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY routeChanged)

public:
    explicit RouteArt(QQuickItem *parent = nullptr);
    [[nodiscard]] QVariant route() const { return m_value; }
    void setRoute(const QVariant &value);
    [[nodiscard]] bool isEmpty() const { return m_route.isEmpty(); }
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void routeChanged();

private:
    QVariant m_value;
    Route m_route;
};

// The small area chart: a grid of three lines, the area under the line and the line.
class LineChartPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // [x, y] pairs, drawn in list order.
    Q_PROPERTY(QVariantList points READ points WRITE setPoints NOTIFY pointsChanged)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY colorChanged)
    Q_PROPERTY(QColor gridColor MEMBER m_gridColor NOTIFY colorChanged)

public:
    explicit LineChartPainter(QQuickItem *parent = nullptr);
    [[nodiscard]] QVariantList points() const { return m_value; }
    void setPoints(const QVariantList &value);
    void paint(QPainter *painter) override;
    // The chart's points in item coordinates for a box of size.
    [[nodiscard]] static QList<QPointF> project(const QList<QPointF> &points, QSizeF size);

Q_SIGNALS:
    void pointsChanged();
    void colorChanged();

private:
    QVariantList m_value;
    QList<QPointF> m_points;
    QColor m_color;
    QColor m_gridColor;
};

// The shared texts and small rules of the activity views.
class ActivityDisplay final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ActivityDisplay *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static QString initials(const QString &name) { return initialsOf(name); }
    Q_INVOKABLE static QString visibilityGlyph(const QString &value)
    {
        return visibilityIcon(value);
    }
    Q_INVOKABLE static QString visibilityText(const QString &value)
    {
        return visibilityLabel(value);
    }
    // The picker's rows: {value, glyph, title, subtitle}, in table order.
    Q_INVOKABLE static QVariantList visibilityChoices();
    // Up to three headline figures of a record: [{label, value}].
    Q_INVOKABLE static QVariantList stats(const QVariantMap &activity);
    // The chart's caption ("Min 12 m · Maks 30 m"); "" for fewer than two points.
    Q_INVOKABLE static QString chartCaption(const QVariantList &points, const QString &unit);
    // The week strip: [{height, last, tip}] for bars in a strip of 90 pixels.
    Q_INVOKABLE static QVariantList weekBars(const QVariantList &weeks);
    // The card's texts: {owner, initials, meta, title, icon, mine, kudos, kudoed, comments,
    // visibility, picture, hasRoute}.
    Q_INVOKABLE static QVariantMap card(const QVariantMap &activity);
    // The seven sports in picker order: {key, label}.
    Q_INVOKABLE static QVariantList sportChoices();
    // The unit of a challenge measure in the target field ("km", "jam", "m", "kali").
    Q_INVOKABLE static QString challengeUnit(const QString &metric);

private:
    ActivityDisplay() = default;
};

} // namespace velto::activity
