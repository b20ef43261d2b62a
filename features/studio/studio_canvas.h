#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <QtQmlIntegration/qqmlintegration.h>

#include <exception>

class QPainter;

namespace velto::studio {

// Where content of one size sits when fitted inside a box; the whole box when a side is not
// positive.
[[nodiscard]] QRectF containRect(const QSizeF &content, const QSizeF &box);
// The toast text of a tool's failed final rendering.
[[nodiscard]] QString studioGuardText(const std::exception &error);

// Something a StudioCanvas paints: the main picture (variant -1) or one of its tiles.
class StudioPaintSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The size whose aspect the picture keeps; empty when there is nothing to paint yet.
    [[nodiscard]] virtual QSizeF paintSize(int variant) const = 0;
    virtual void paintInto(QPainter &painter, const QSizeF &size, int variant) const = 0;

Q_SIGNALS:
    void repaint();
};

// Paints a source fitted and centred (or, with cover, filling the item and cut at the sides).
class StudioCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        velto::studio::StudioPaintSource *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int variant READ variant WRITE setVariant NOTIFY variantChanged)
    Q_PROPERTY(bool cover READ cover WRITE setCover NOTIFY variantChanged)
    // The paint editor's "Geser": the picture enlarged about the item's centre (1 to 5) and
    // moved by pan pixels.
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY pictureRectChanged)
    Q_PROPERTY(QPointF pan READ pan WRITE setPan NOTIFY pictureRectChanged)
    // Where the picture is drawn inside the item.
    Q_PROPERTY(QRectF pictureRect READ pictureRect NOTIFY pictureRectChanged)

public:
    explicit StudioCanvas(QQuickItem *parent = nullptr);

    [[nodiscard]] StudioPaintSource *source() const { return m_source; }
    void setSource(StudioPaintSource *source);
    [[nodiscard]] int variant() const { return m_variant; }
    void setVariant(int variant);
    [[nodiscard]] bool cover() const { return m_cover; }
    void setCover(bool cover);
    [[nodiscard]] double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    [[nodiscard]] QPointF pan() const { return m_pan; }
    void setPan(QPointF pan);
    [[nodiscard]] QRectF pictureRect() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void variantChanged();
    void pictureRectChanged();

private:
    QPointer<StudioPaintSource> m_source;
    QMetaObject::Connection m_link;
    int m_variant = -1;
    bool m_cover = false;
    double m_zoom = 1.0;
    QPointF m_pan;
};

} // namespace velto::studio
