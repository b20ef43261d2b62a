#include "widgets/diagonal_gradient.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto::core {

namespace {

// The anti-aliased fringe around a rounded outline, in pixels: half inside, half outside.
constexpr qreal kFringe = 1.0;

void setVertex(QSGGeometry::ColoredPoint2D &vertex, QPointF point, const QColor &color,
               qreal coverage)
{
    // The vertex colour material expects premultiplied colours.
    const qreal alpha = color.alphaF() * coverage;
    const auto channel = [alpha](qreal value) {
        return static_cast<uchar>(std::lround(std::clamp(value * alpha, 0.0, 1.0) * 255));
    };
    vertex.set(static_cast<float>(point.x()), static_cast<float>(point.y()), channel(color.redF()),
               channel(color.greenF()), channel(color.blueF()), channel(1.0));
}

} // namespace

DiagonalGradient::DiagonalGradient(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void DiagonalGradient::setStartColor(const QColor &color)
{
    if (m_start == color)
        return;
    m_start = color;
    Q_EMIT startColorChanged();
    update();
}

void DiagonalGradient::setEndColor(const QColor &color)
{
    if (m_end == color)
        return;
    m_end = color;
    Q_EMIT endColorChanged();
    update();
}

void DiagonalGradient::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

QColor DiagonalGradient::colorAt(QPointF point, qreal width, qreal height, const QColor &start,
                                 const QColor &end)
{
    const qreal length = width * width + height * height;
    const qreal t =
        length > 0 ? std::clamp((point.x() * width + point.y() * height) / length, 0.0, 1.0) : 0.0;
    const auto mix = [t](qreal from, qreal to) { return from + (to - from) * t; };
    return QColor::fromRgbF(static_cast<float>(mix(start.redF(), end.redF())),
                            static_cast<float>(mix(start.greenF(), end.greenF())),
                            static_cast<float>(mix(start.blueF(), end.blueF())),
                            static_cast<float>(mix(start.alphaF(), end.alphaF())));
}

QList<QPointF> DiagonalGradient::outline(qreal width, qreal height, qreal radius)
{
    const qreal r = std::clamp(radius, 0.0, std::min(width, height) / 2);
    if (r <= 0)
        return {{0, 0}, {width, 0}, {width, height}, {0, height}};
    // Enough segments that a corner looks round at its size, few enough to stay cheap.
    const int segments = std::clamp(static_cast<int>(std::ceil(r / 2)), 3, 16);
    const QPointF centres[] = {{width - r, r}, {width - r, height - r}, {r, height - r}, {r, r}};
    QList<QPointF> points;
    points.reserve(4 * (segments + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // Screen angles, clockwise from the top-right corner's start straight above its centre.
        const qreal from = -std::numbers::pi / 2 + corner * std::numbers::pi / 2;
        for (int i = 0; i <= segments; ++i) {
            const qreal angle = from + (std::numbers::pi / 2) * i / segments;
            points.append(centres[corner] + QPointF(std::cos(angle), std::sin(angle)) * r);
        }
    }
    return points;
}

void DiagonalGradient::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *DiagonalGradient::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const qreal w = width();
    const qreal h = height();
    if (w <= 0 || h <= 0) {
        delete old;
        return nullptr;
    }
    const qreal r = std::clamp(m_radius, 0.0, std::min(w, h) / 2);
    // The software renderer draws no custom geometry: there the box is painted into a picture
    // once per change of size or colour.
    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        auto *node = dynamic_cast<QSGImageNode *>(old);
        if (node == nullptr) {
            delete old;
            node = window()->createImageNode();
            node->setOwnsTexture(true);
        }
        const qreal ratio = window()->effectiveDevicePixelRatio();
        QImage image(
            QSize(static_cast<int>(std::ceil(w * ratio)), static_cast<int>(std::ceil(h * ratio))),
            QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, w, h);
        gradient.setColorAt(0, m_start);
        gradient.setColorAt(1, m_end);
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, w, h), r, r);
        painter.fillPath(path, gradient);
        painter.end();
        node->setTexture(window()->createTextureFromImage(image));
        node->setRect(boundingRect());
        return node;
    }
    if (dynamic_cast<QSGGeometryNode *>(old) == nullptr) {
        delete old;
        old = nullptr;
    }
    const QList<QPointF> points = outline(w, h, r);
    // Straight edges along the pixel grid need no smoothing; round ones get a fringe that fades
    // out, as a rounded Rectangle does.
    const bool smooth = points.size() > 4;
    const int n = static_cast<int>(points.size());
    const int vertexCount = 1 + (smooth ? 2 * n : n);
    const int indexCount = 3 * n + (smooth ? 6 * n : 0);

    auto *node = static_cast<QSGGeometryNode *>(old);
    if (node == nullptr) {
        node = new QSGGeometryNode;
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
        node->setFlag(QSGNode::OwnsGeometry);
    }
    auto *geometry = node->geometry();
    if (geometry == nullptr || geometry->vertexCount() != vertexCount ||
        geometry->indexCount() != indexCount) {
        geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), vertexCount,
                                   indexCount, QSGGeometry::UnsignedShortType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
    }

    const QPointF centre(w / 2, h / 2);
    auto *vertices = geometry->vertexDataAsColoredPoint2D();
    auto *indices = geometry->indexDataAsUShort();
    const auto colour = [&](QPointF p) { return colorAt(p, w, h, m_start, m_end); };
    setVertex(vertices[0], centre, colour(centre), 1);
    for (int i = 0; i < n; ++i) {
        const QPointF p = points[i];
        if (!smooth) {
            setVertex(vertices[1 + i], p, colour(p), 1);
            continue;
        }
        // Outward from the centre of the corner the point lies on, which is the normal of the
        // outline there.
        const QPointF corner(std::clamp(p.x(), r, w - r), std::clamp(p.y(), r, h - r));
        QPointF normal = p - corner;
        const qreal length = std::hypot(normal.x(), normal.y());
        normal = length > 0 ? normal / length : QPointF();
        const QPointF inner = p - normal * (kFringe / 2);
        const QPointF outer = p + normal * (kFringe / 2);
        setVertex(vertices[1 + 2 * i], inner, colour(inner), 1);
        setVertex(vertices[2 + 2 * i], outer, colour(outer), 0);
    }
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const auto in = [smooth](int v) {
            return static_cast<quint16>(smooth ? 1 + 2 * v : 1 + v);
        };
        indices[k++] = 0;
        indices[k++] = in(i);
        indices[k++] = in(j);
        if (smooth) {
            const auto out = [](int v) { return static_cast<quint16>(2 + 2 * v); };
            indices[k++] = in(i);
            indices[k++] = out(i);
            indices[k++] = out(j);
            indices[k++] = in(i);
            indices[k++] = out(j);
            indices[k++] = in(j);
        }
    }
    // A box without a fringe in two opaque colours covers what lies behind it: drawn unblended,
    // the renderer puts it with the opaque items, which hide what is under them instead of
    // being painted over, and a software rasteriser skips reading the pixels behind.
    const bool opaque = !smooth && m_start.alpha() == 255 && m_end.alpha() == 255;
    auto *material = node->material();
    if (material->flags().testFlag(QSGMaterial::Blending) == opaque) {
        material->setFlag(QSGMaterial::Blending, !opaque);
        node->markDirty(QSGNode::DirtyMaterial);
    }
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

} // namespace velto::core
