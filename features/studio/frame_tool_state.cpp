/*
 * Keeps a reduced working copy of a picture and the frame chosen for it, and paints both as the
 * main preview or as one tile per style. The setters change the shared spec and emit changed,
 * which is wired to repaint. Size and painting both go through specOf, so they agree on the frame
 * for a variant.
 */
#include "features/studio/frame_tool_state.h"

#include "features/studio/photo_ops.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {

FrameToolState::FrameToolState(QObject *parent) : StudioPaintSource(parent)
{
    connect(this, &FrameToolState::changed, this, &StudioPaintSource::repaint);
}

// The size is worked out before the picture is moved. A picture that already has the fitted size
// is kept without rescaling.
void FrameToolState::start(QImage picture, FrameSpec spec)
{
    const QSize size = fitMaxSide(QSizeF(picture.size()), 1200).toSize();
    m_picture = size == picture.size()
                    ? std::move(picture)
                    : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_spec = std::move(spec);
    Q_EMIT changed();
}

// Keeps the order of frameStyles, so entry i here belongs to variant i in specOf.
QVariantList FrameToolState::styles() const
{
    QVariantList out;
    for (const FrameStyle &s : frameStyles())
        out << QVariantMap{{u"key"_s, s.key}, {u"label"_s, s.label}};
    return out;
}

QVariantList FrameToolState::palette() const
{
    QVariantList out;
    for (const QRgb c : studioPalette())
        out << QColor::fromRgba(c);
    return out;
}

void FrameToolState::pickStyle(const QString &style)
{
    m_spec.style = style;
    Q_EMIT changed();
}

void FrameToolState::pickColor(const QColor &color)
{
    m_spec.color = color.rgba();
    Q_EMIT changed();
}

void FrameToolState::setThickness(double v)
{
    m_spec.thickness = std::clamp(v, 0.0, 1.0);
    Q_EMIT changed();
}

// A tile borrows only the style from the list and keeps the current colour and thickness, so it
// previews the user's own settings. An index outside the list, such as -1, gives the chosen spec
// itself.
FrameSpec FrameToolState::specOf(int variant) const
{
    if (variant < 0 || variant >= static_cast<int>(frameStyles().size()))
        return m_spec;
    FrameSpec tile = m_spec;
    tile.style = frameStyles()[static_cast<size_t>(variant)].key;
    return tile;
}

// The framed size depends on the style as well as the picture, so it is computed per variant.
QSizeF FrameToolState::paintSize(int variant) const
{
    if (m_picture.isNull())
        return {};
    return QSizeF(frameOutputSize(QSizeF(m_picture.size()), specOf(variant)));
}

void FrameToolState::paintInto(QPainter &painter, const QSizeF &size, int variant) const
{
    if (m_picture.isNull())
        return;
    const FrameSpec spec = specOf(variant);
    const QSize out = frameOutputSize(QSizeF(m_picture.size()), spec);
    painter.save();
    // Maps the framed output size onto the requested area: an output of 1200 by 900 in 240 by 180
    // is scaled by 0.2.
    painter.scale(size.width() / out.width(), size.height() / out.height());
    paintFrame(painter, m_picture, spec);
    painter.restore();
}

} // namespace velto::studio
