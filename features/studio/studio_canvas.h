#pragma once

#include <QObject>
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
};

} // namespace velto::studio
