/*
 * Turns activity records into what the views show: drawn routes, line charts, and rows of ready
 * text for QML. A route value goes through parseSegments(), which drops what it cannot read;
 * paintRoute() then takes its bounds, projects and thins each segment and strokes it. RouteArt and
 * LineChartPainter hold parsed points, so painting does no parsing, and their setters ask for a
 * repaint. The ActivityDisplay methods work from their arguments alone.
 */
#include "features/activity/activity_display.h"

#include "core/format/formatters.h"
#include "core/json_variant.h"
#include "features/activity/activity_models.h"

#include <QJSValue>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {

// Bad points are skipped one by one, while a segment left with fewer than two is dropped whole.
// Each stored segment therefore has a first and a last point, which visiblePolyline() and
// paintRoute() rely on. Input [[[1, 2], ["x", 3], [4, 5]], [[6, 7]]] gives one segment of two
// points.
Route parseSegments(const core::Json &value)
{
    Route route;
    if (!value.is_array())
        return route;
    for (const auto &segment : value) {
        if (!segment.is_array())
            continue;
        RouteSegment points;
        for (const auto &point : segment) {
            if (!point.is_array() || point.size() < 2 || !point[0].is_number() ||
                !point[1].is_number())
                continue;
            points.append(QPointF(point[0].get<double>(), point[1].get<double>()));
        }
        if (points.size() > 1)
            route.append(std::move(points));
    }
    return route;
}

Route parseSegments(const QVariant &value)
{
    Route route;
    if (value.metaType().id() != QMetaType::QVariantList)
        return route;
    const auto isNumber = [](const QVariant &v) {
        switch (v.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Float:
            return true;
        default:
            return false;
        }
    };
    for (const QVariant &segment : value.toList()) {
        if (segment.metaType().id() != QMetaType::QVariantList)
            continue;
        RouteSegment points;
        const QVariantList list = segment.toList();
        points.reserve(list.size());
        for (const QVariant &point : list) {
            if (point.metaType().id() != QMetaType::QVariantList)
                continue;
            const QVariantList pair = point.toList();
            if (pair.size() < 2 || !isNumber(pair[0]) || !isNumber(pair[1]))
                continue;
            points.append(QPointF(pair[0].toDouble(), pair[1].toDouble()));
        }
        if (points.size() > 1)
            route.append(std::move(points));
    }
    return route;
}

// Points are counted across all segments. Fewer than two give no bounds, while two equal points
// give a rectangle of zero size, which RouteProjection can still handle.
std::optional<QRectF> routeBounds(const Route &route)
{
    qsizetype count = 0;
    double minLon = 0, minLat = 0, maxLon = 0, maxLat = 0;
    for (const auto &segment : route)
        for (const QPointF &p : segment) {
            if (count++ == 0) {
                minLon = maxLon = p.x();
                minLat = maxLat = p.y();
                continue;
            }
            minLon = std::min(minLon, p.x());
            maxLon = std::max(maxLon, p.x());
            minLat = std::min(minLat, p.y());
            maxLat = std::max(maxLat, p.y());
        }
    if (count < 2)
        return std::nullopt;
    // The smallest latitude becomes top(), so top() is the southern edge here and map() has to
    // turn the vertical axis over.
    return QRectF(QPointF(minLon, minLat), QPointF(maxLon, maxLat));
}

// Fits the bounds, in degrees, into the box with one scale for both axes, which keeps the shape,
// and centres the result. Longitude 0 to 2 and latitude 59 to 61 in a 100 by 100 box with margin
// 10 give m_k 0.5, sx 1 and sy 2; the scale is the smaller of 80 / 1 and 80 / 2, so 40, with m_ox
// 30 and m_oy 10.
RouteProjection::RouteProjection(const QRectF &bounds, QSizeF box, double margin)
    : m_bounds(bounds), m_box(box)
{
    // A degree of longitude shrinks with the cosine of the latitude; the middle latitude of the
    // route serves for all its points.
    m_k = std::cos((bounds.top() + bounds.bottom()) / 2 * std::numbers::pi / 180);
    const double sx = bounds.right() * m_k - bounds.left() * m_k;
    const double sy = bounds.bottom() - bounds.top();
    // A route running straight north or east has a span of zero on one axis; the floor avoids
    // dividing by zero and lets the other axis set the scale.
    m_scale = std::min((box.width() - 2 * margin) / std::max(sx, 1e-9),
                       (box.height() - 2 * margin) / std::max(sy, 1e-9));
    m_ox = (box.width() - sx * m_scale) / 2;
    m_oy = (box.height() - sy * m_scale) / 2;
}

// Screen y grows downwards, so latitude is subtracted from the bottom edge. With the constructor's
// example, (0, 59) maps to (30, 90) and (2, 61) to (70, 10).
QPointF RouteProjection::map(QPointF lonLat) const
{
    return {m_ox + (lonLat.x() * m_k - m_bounds.left() * m_k) * m_scale,
            m_box.height() - m_oy - (lonLat.y() - m_bounds.top()) * m_scale};
}

namespace {

// The projected points a pen of a few pixels needs: points closer than a pixel and a half to the
// last one kept add nothing a person can see, and of the rest a point that lies within a third of
// a pixel of the line between its neighbours kept is dropped too (Douglas-Peucker). A long track
// has tens of thousands of points on a gentle curve; the stroker's cost grows with each one.
QPolygonF visiblePolyline(const RouteSegment &segment, const RouteProjection &projection)
{
    QPolygonF near;
    near.reserve(segment.size());
    for (const QPointF &p : segment) {
        const QPointF at = projection.map(p);
        if (!near.isEmpty()) {
            const QPointF step = at - near.last();
            // 2.25 is 1.5 squared: a step of (1, 1) gives 2 and is skipped, one of (1.5, 0) is
            // kept. Measuring from the last point kept lets many small steps add up to a new
            // point.
            if (step.x() * step.x() + step.y() * step.y() < 2.25)
                continue;
        }
        near.append(at);
    }
    // The last point may have been skipped as too close, yet the line has to reach the end marker.
    // A single kept point gets the end added even if equal, so the polyline has at least two
    // points.
    const QPointF end = projection.map(segment.last());
    if (near.size() < 2 || near.last() != end)
        near.append(end);
    if (near.size() < 3)
        return near;

    // Squared like the distances below: an offset of 0.3 pixels gives 0.09 and is dropped, one of
    // 0.4 gives 0.16 against 0.111 and is kept.
    constexpr double kTolerance2 = (1.0 / 3.0) * (1.0 / 3.0);
    std::vector<char> keep(std::size_t(near.size()), 0);
    keep.front() = keep.back() = 1;
    // Spans wait on a stack of their own instead of recursion, so a long track cannot exhaust the
    // call stack. Both ends of a span are already marked as kept.
    std::vector<std::pair<qsizetype, qsizetype>> spans{{0, near.size() - 1}};
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        if (to - from < 2)
            continue;
        const QPointF a = near[from];
        const QPointF d = near[to] - a;
        const double length2 = d.x() * d.x() + d.y() * d.y();
        double worst = -1;
        qsizetype at = from;
        for (qsizetype i = from + 1; i < to; ++i) {
            const QPointF v = near[i] - a;
            double off2 = 0;
            // Both ends coincide on a loop, which leaves no chord to measure against; the distance
            // to that shared point is used and the division below is avoided.
            if (length2 <= 0) {
                off2 = v.x() * v.x() + v.y() * v.y();
            } else {
                // The distance to the chord's segment, so a track that turns back stays whole.
                const double t = std::clamp((v.x() * d.x() + v.y() * d.y()) / length2, 0.0, 1.0);
                const QPointF off = v - t * d;
                off2 = off.x() * off.x() + off.y() * off.y();
            }
            if (off2 > worst) {
                worst = off2;
                at = i;
            }
        }
        if (worst > kTolerance2) {
            keep[std::size_t(at)] = 1;
            spans.emplace_back(from, at);
            spans.emplace_back(at, to);
        }
    }
    QPolygonF kept;
    kept.reserve(near.size());
    for (qsizetype i = 0; i < near.size(); ++i) {
        if (keep[std::size_t(i)])
            kept.append(near[i]);
    }
    return kept;
}

} // namespace

void paintRoute(QPainter &painter, QSizeF size, const Route &route, const QColor &color,
                double width, double margin, std::optional<QColor> halo)
{
    const auto bounds = routeBounds(route);
    if (!bounds)
        return;
    const RouteProjection projection(*bounds, size, margin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QPen line(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const auto &segment : route) {
        // A polyline of the projected points draws the same as a path and much faster.
        const QPolygonF polyline = visiblePolyline(segment, projection);
        if (halo) {
            // Drawn first and 4 wider, the halo shows 2 on each side of the line. It is painted
            // segment by segment, so where segments cross, a later halo covers an earlier line.
            painter.setPen(QPen(*halo, width + 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(polyline);
        }
        painter.setPen(line);
        painter.drawPolyline(polyline);
    }
    // A white disc with a smaller coloured one on it: for width 4 the radii are 5.6 and 3.8.
    // Markers come after all lines, so that no segment covers them.
    const auto marker = [&](QPointF at, QColor inner) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(at, 1.4 * width, 1.4 * width);
        painter.setBrush(inner);
        painter.drawEllipse(at, 0.95 * width, 0.95 * width);
    };
    marker(projection.map(route.first().first()), QColor(0xFF1F8A5B));
    marker(projection.map(route.last().last()), QColor(0xFF0B1724));
    painter.restore();
}

QString sportGlyph(Sport sport)
{
    switch (sport) {
    case Sport::Run:
        return u"directions_run"_s;
    case Sport::Walk:
        return u"directions_walk"_s;
    case Sport::Hike:
        return u"hiking"_s;
    case Sport::Ride:
        return u"directions_bike"_s;
    case Sport::Swim:
        return u"pool"_s;
    case Sport::Workout:
        return u"fitness_center"_s;
    case Sport::Other:
        break;
    }
    return u"sports"_s;
}

// Takes the first letters of the first and last word, so "satu dua tiga" gives "ST"; a single word
// gives one letter and a blank name "?".
QString initialsOf(const QString &name)
{
    const QStringList parts =
        name.trimmed().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return u"?"_s;
    if (parts.size() == 1)
        return parts.first().left(1).toUpper();
    return (parts.first().left(1) + parts.last().left(1)).toUpper();
}

// get<double>() throws on a text or null, so anything but a number counts as zero; stats() passes
// null for a missing field.
double numberOf(const core::Json &value)
{
    return value.is_number() ? value.get<double>() : 0.0;
}

QString visibilityIcon(const QString &value)
{
    if (value == u"me"_s)
        return u"lock"_s;
    if (value == u"public"_s)
        return u"public"_s;
    return u"group"_s;
}

QString visibilityLabel(const QString &value)
{
    if (value == u"me"_s)
        return u"Hanya saya"_s;
    if (value == u"colleagues"_s)
        return u"Rekan VELTO"_s;
    if (value == u"public"_s)
        return u"Publik (tautan)"_s;
    return u"Rekan"_s;
}

QString visibilityExplanation(const QString &value)
{
    if (value == u"me"_s)
        return u"Tidak tampil di feed & papan peringkat"_s;
    if (value == u"colleagues"_s)
        return u"Rekan internal VELTO / rekan projek yang sama"_s;
    if (value == u"public"_s)
        return u"Rekan + siapa pun yang punya tautan (rute dipotong zona privasi)"_s;
    return {};
}

RouteArt::RouteArt(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RouteArt::setRoute(const QVariant &value)
{
    // A list bound from a view arrives as a script value.
    m_value = value.metaType() == QMetaType::fromType<QJSValue>()
                  ? value.value<QJSValue>().toVariant()
                  : value;
    // m_value holds the converted list by now; parseSegments() accepts a QVariantList only and
    // would read a script value as no route.
    m_route = parseSegments(m_value);
    Q_EMIT routeChanged();
    update();
}

void RouteArt::paint(QPainter *painter)
{
    const QSizeF size(width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(QPointF(0, 0), QPointF(size.width(), size.height()));
    gradient.setColorAt(0, QColor(0xFF1C344F));
    gradient.setColorAt(1, QColor(0xFF0B1724));
    QPainterPath box;
    box.addRoundedRect(QRectF(QPointF(0, 0), size), 14, 14);
    painter->fillPath(box, gradient);
    // The clip keeps the route inside the rounded corners. The margin of 12 leaves room for the
    // markers, whose radius is 5.6 at width 4.
    painter->setClipPath(box);
    paintRoute(*painter, size, m_route, QColor(0xFFEA4A1F), 4, 12);
}

LineChartPainter::LineChartPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &LineChartPainter::colorChanged, this, [this] { update(); });
}

void LineChartPainter::setPoints(const QVariantList &value)
{
    m_value = value;
    m_points.clear();
    for (const QVariant &point : value) {
        const QVariantList pair = point.toList();
        if (pair.size() >= 2)
            m_points.append(QPointF(pair[0].toDouble(), pair[1].toDouble()));
    }
    Q_EMIT pointsChanged();
    update();
}

// Scales each axis on its own to the data's range and leaves 4 pixels free above and below. At
// height 108, values 10, 35 and 60 land at y 104, 54 and 4. Fewer than two points give an empty
// list.
QList<QPointF> LineChartPainter::project(const QList<QPointF> &points, QSizeF size)
{
    QList<QPointF> out;
    if (points.size() < 2)
        return out;
    double minX = points.first().x(), maxX = minX, minY = points.first().y(), maxY = minY;
    for (const QPointF &p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    const double spanX = std::max(maxX - minX, 1e-9);
    // The floor of 1.0 keeps small noise small: a range of 0.2 fills a fifth of the usable height,
    // and a flat series lies along the bottom at height - 4.
    const double spanY = std::max(maxY - minY, 1.0);
    out.reserve(points.size());
    for (const QPointF &p : points)
        out.append(QPointF((p.x() - minX) / spanX * size.width(),
                           size.height() - 4 - (p.y() - minY) / spanY * (size.height() - 8)));
    return out;
}

void LineChartPainter::paint(QPainter *painter)
{
    const QSizeF size(width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(m_gridColor, 1));
    for (const double y : {0.0, size.height() / 2, size.height()})
        painter->drawLine(QPointF(0, y), QPointF(size.width(), y));
    const QList<QPointF> line = project(m_points, size);
    if (line.size() < 2)
        return;
    QPolygonF area(line);
    area << QPointF(size.width(), size.height()) << QPointF(0, size.height());
    QColor fill = m_color;
    fill.setAlphaF(0.10f);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawPolygon(area);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(m_color, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter->drawPolyline(QPolygonF(line));
}

ActivityDisplay *ActivityDisplay::create(QQmlEngine *, QJSEngine *)
{
    return new ActivityDisplay;
}

QVariantList ActivityDisplay::visibilityChoices()
{
    QVariantList rows;
    for (const QString &value : {u"me"_s, u"colleagues"_s, u"public"_s})
        rows.append(QVariantMap{{u"value"_s, value},
                                {u"glyph"_s, visibilityIcon(value)},
                                {u"title"_s, visibilityLabel(value)},
                                {u"subtitle"_s, visibilityExplanation(value)}});
    return rows;
}

QVariantList ActivityDisplay::stats(const QVariantMap &activity)
{
    const core::Json record = core::fromVariant(QVariant(activity));
    const Sport sport = sportOf(core::variantText(activity, u"sport"_s));
    const double distance = numberOf(record.value("distanceM", core::Json()));
    const double moving = numberOf(record.value("movingS", core::Json()));
    const PrimaryPace pace = primaryPace(sport, moving, distance);
    QVariantList out;
    const auto add = [&out](const QString &label, const QString &value) {
        out.append(QVariantMap{{u"label"_s, label}, {u"value"_s, value}});
    };
    // Without a distance the list has two rows, pace and time, otherwise three.
    if (distance > 0)
        add(u"Jarak"_s, fmtKmUnit(distance));
    add(pace.label, pace.value == u"—"_s ? pace.value : pace.value + u' ' + pace.unit);
    add(u"Waktu"_s, fmtClock(moving));
    return out;
}

QString ActivityDisplay::chartCaption(const QVariantList &points, const QString &unit)
{
    if (points.size() < 2)
        return {};
    double lo = 0, hi = 0;
    bool first = true;
    for (const QVariant &point : points) {
        const QVariantList pair = point.toList();
        if (pair.size() < 2)
            continue;
        const double y = pair[1].toDouble();
        // The first readable point sets both limits, so the zeros above do not enter the result;
        // values 12.4 and 18.5 with unit "m" give "Min 12 m · Maks 19 m".
        lo = first ? y : std::min(lo, y);
        hi = first ? y : std::max(hi, y);
        first = false;
    }
    return u"Min "_s + QString::number(std::llround(lo)) + u' ' + unit + u" · Maks "_s +
           QString::number(std::llround(hi)) + u' ' + unit;
}

QVariantList ActivityDisplay::weekBars(const QVariantList &weeks)
{
    double best = 0;
    for (const QVariant &week : weeks)
        best = std::max(best, week.toMap().value(u"distanceM"_s).toDouble());
    QVariantList out;
    for (qsizetype i = 0; i < weeks.size(); ++i) {
        const QVariantMap week = weeks[i].toMap();
        const double distance = week.value(u"distanceM"_s).toDouble();
        // The longest week is 80 high and the others in proportion, with a floor of 4 so that an
        // empty week still shows. With a best of 20000, 10000 gives 40 and 500 gives 2, raised to
        // 4. A best of zero is not divided by.
        const double height = best > 0 ? std::max(distance * 80 / best, 4.0) : 4.0;
        const QString start = week.value(u"start"_s).toString();
        out.append(QVariantMap{{u"height"_s, height},
                               {u"last"_s, i == weeks.size() - 1},
                               {u"tip"_s, (start.isEmpty() ? u"—"_s : core::formatDate(start)) +
                                              u": "_s + fmtKm(distance, 1) + u" km"_s}});
    }
    return out;
}

QVariantMap ActivityDisplay::card(const QVariantMap &activity)
{
    const QVariant ownerValue = activity.value(u"owner"_s);
    const QVariantMap owner =
        ownerValue.metaType().id() == QMetaType::QVariantMap ? ownerValue.toMap() : QVariantMap();
    // toBool() also takes the number 1 or a text such as "yes" as true; the type test lets only a
    // real boolean mark the activity as the user's own.
    const bool mine = activity.value(u"mine"_s).metaType().id() == QMetaType::Bool &&
                      activity.value(u"mine"_s).toBool();
    const QString name = core::variantText(owner, u"name"_s);
    const Sport sport = sportOf(core::variantText(activity, u"sport"_s));
    const QString title = core::variantText(activity, u"title"_s);
    const QString visibility = core::variantText(activity, u"visibility"_s);
    // On the user's own activity the label is "Anda", but the initials still come from the owner's
    // name; without a name they are "R", from "Rekan". An empty visibility gives no glyph, rather
    // than the group icon visibilityIcon() falls back to.
    return {
        {u"mine"_s, mine},
        {u"owner"_s, mine ? u"Anda"_s : (name.isEmpty() ? u"Rekan VELTO"_s : name)},
        {u"initials"_s, initialsOf(name.isEmpty() ? u"Rekan"_s : name)},
        {u"picture"_s, core::variantText(owner, u"picture"_s)},
        {u"meta"_s, sportLabel(sport) + u" · "_s +
                        core::formatDate(core::variantText(activity, u"startedAt"_s), true)},
        {u"icon"_s, sportGlyph(sport)},
        {u"title"_s, title.isEmpty() ? sportLabel(sport) : title},
        {u"kudos"_s, static_cast<int>(activity.value(u"kudos"_s).toDouble())},
        {u"kudoed"_s, activity.value(u"kudoed"_s).metaType().id() == QMetaType::Bool &&
                          activity.value(u"kudoed"_s).toBool()},
        {u"comments"_s, static_cast<int>(activity.value(u"comments"_s).toDouble())},
        {u"visibility"_s, visibility},
        {u"visibilityGlyph"_s, visibility.isEmpty() ? QString() : visibilityIcon(visibility)},
        {u"hasRoute"_s, !parseSegments(activity.value(u"route"_s)).isEmpty()},
    };
}

// Any metric not listed is counted in times, "kali".
QString ActivityDisplay::challengeUnit(const QString &metric)
{
    if (metric == u"distance"_s)
        return u"km"_s;
    if (metric == u"moving_time"_s)
        return u"jam"_s;
    if (metric == u"elevation"_s)
        return u"m"_s;
    return u"kali"_s;
}

QVariantList ActivityDisplay::sportChoices()
{
    QVariantList out;
    for (const Sport sport : {Sport::Run, Sport::Walk, Sport::Hike, Sport::Ride, Sport::Swim,
                              Sport::Workout, Sport::Other})
        out.append(QVariantMap{{u"key"_s, sportKey(sport)}, {u"label"_s, sportLabel(sport)}});
    return out;
}

} // namespace velto::activity

#include "moc_activity_display.cpp"
