/*
 * Holds the picture and the chosen frame while the frame tool is open and offers both to QML.
 * start() takes the picture and the opening frame, the pick and set calls take the user's choices,
 * and the paint overrides serve the canvas. Every property but the two constant lists reports
 * through the one signal changed(). Closing hands over no pixels: apply() only emits closed(true),
 * and the chosen frame is read from spec().
 */
#pragma once

#include "features/studio/frames.h"
#include "features/studio/studio_canvas.h"

#include <QImage>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::studio {

// "Bingkai": style, colour and thickness of the frame put around the finished picture, on a
// copy of at most 1200 px. Variant -1 paints the preview, 0 to 8 the style tiles.
class FrameToolState : public StudioPaintSource
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString style READ style NOTIFY changed)
    Q_PROPERTY(bool none READ none NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(double thickness READ thickness NOTIFY changed)
    // {key, label} in the tool's order.
    Q_PROPERTY(QVariantList styles READ styles CONSTANT)
    Q_PROPERTY(QVariantList palette READ palette CONSTANT)

public:
    explicit FrameToolState(QObject *parent = nullptr);

    void start(QImage picture, FrameSpec spec);
    [[nodiscard]] const FrameSpec &spec() const { return m_spec; }

    // No separate flag is kept: the tool counts as loading for as long as m_picture is null.
    [[nodiscard]] bool loading() const { return m_picture.isNull(); }
    [[nodiscard]] QString style() const { return m_spec.style; }
    [[nodiscard]] bool none() const { return m_spec.isNone(); }
    // fromRgba keeps the alpha byte, which a QColor built straight from a QRgb would drop.
    [[nodiscard]] QColor color() const { return QColor::fromRgba(m_spec.color); }
    [[nodiscard]] double thickness() const { return m_spec.thickness; }
    [[nodiscard]] QVariantList styles() const;
    [[nodiscard]] QVariantList palette() const;

    Q_INVOKABLE void pickStyle(const QString &style);
    Q_INVOKABLE void pickColor(const QColor &color);
    Q_INVOKABLE void setThickness(double v);
    Q_INVOKABLE void apply() { Q_EMIT closed(true); }

    [[nodiscard]] QSizeF paintSize(int variant) const override;
    void paintInto(QPainter &painter, const QSizeF &size, int variant) const override;

Q_SIGNALS:
    void changed();
    void closed(bool applied);

private:
    [[nodiscard]] FrameSpec specOf(int variant) const;

    QImage m_picture;
    FrameSpec m_spec;
};

} // namespace velto::studio
