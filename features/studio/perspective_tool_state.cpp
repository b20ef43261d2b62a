/*
 * Runs the perspective tool from the loaded photo to the finished render. start() stores the photo
 * and a smaller preview, setValue() changes the parameter that setActive() selected, and each
 * change emits changed(), which also repaints. apply() starts render(), which uses the full photo,
 * while paintInto() draws the preview with the same paintPerspective(), so both show the same
 * correction.
 */
#include "features/studio/perspective_tool_state.h"

#include "core/async.h"
#include "features/studio/photo_ops.h"
#include "features/studio/studio_log.h"
#include "features/studio/studio_tool_render.h"

#include <QFuture>
#include <QPainter>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {

PerspectiveToolState::PerspectiveToolState(QObject *parent) : StudioPaintSource(parent)
{
    // One connection covers all changes: code that alters visible state has to emit changed() and
    // needs no repaint of its own.
    connect(this, &PerspectiveToolState::changed, this, &StudioPaintSource::repaint);
}

void PerspectiveToolState::start(QImage source)
{
    m_source = std::move(source);
    const QSize size = fitMaxSide(QSizeF(m_source.size()), 1280).toSize();
    // A photo that is small enough is shared, not scaled, so it is not softened.
    m_preview = size == m_source.size()
                    ? m_source
                    : m_source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Q_EMIT changed();
}

void PerspectiveToolState::setActive(const QString &active)
{
    // Unknown names are dropped without a signal. The other methods rely on this when they treat
    // the last of the three names as the remaining case.
    if (active != u"rotation" && active != u"vertical" && active != u"horizontal")
        return;
    m_active = active;
    Q_EMIT changed();
}

QString PerspectiveToolState::sliderLabel() const
{
    if (m_active == u"vertical")
        return u"Vertikal"_s;
    if (m_active == u"horizontal")
        return u"Horizontal"_s;
    return u"Luruskan"_s;
}

double PerspectiveToolState::sliderValue() const
{
    if (m_active == u"vertical")
        return m_params.vertical;
    if (m_active == u"horizontal")
        return m_params.horizontal;
    return m_params.rotation;
}

QString PerspectiveToolState::valueText() const
{
    const double v = sliderValue();
    if (m_active == u"rotation")
        return QString::number(v, 'f', 1) + u"°"_s;
    // Keystones are shown in hundredths without a unit: 0.256 reads 26.
    return QString::number(std::lround(v * 100));
}

void PerspectiveToolState::setValue(double v)
{
    if (m_busy)
        return;
    // The dead zone lets a drag settle on exactly 0, which the marks and canReset() test for: 0.3°
    // becomes 0, 0.5° stays.
    if (m_active == u"rotation")
        m_params.rotation = std::abs(v) < 0.4 ? 0 : v;
    else if (m_active == u"vertical")
        m_params.vertical = std::abs(v) < 0.03 ? 0 : v;
    else
        m_params.horizontal = std::abs(v) < 0.03 ? 0 : v;
    Q_EMIT changed();
}

void PerspectiveToolState::reset()
{
    if (m_busy)
        return;
    m_params = {};
    Q_EMIT changed();
}

void PerspectiveToolState::apply()
{
    if (m_busy || loading())
        return;
    // Nothing to correct: the tool closes as not applied and the photo is spared a resampling.
    if (m_params.isIdentity()) {
        Q_EMIT closed(false);
        return;
    }
    core::detach(render(), lcStudio(), "apply perspective");
}

QCoro::Task<> PerspectiveToolState::render()
{
    // The job gets its own copies, so it does not read the members while it runs. Copying a QImage
    // shares the pixels and is cheap.
    const QImage source = m_source;
    const PerspectiveParams params = m_params;
    return renderToolAtFullSize(this, m_busy, m_result, [source, params] {
        return renderImage(source.width(), source.height(), [&](QPainter &p, const QSizeF &size) {
            paintPerspective(p, size, source, params, true);
        });
    });
}

QSizeF PerspectiveToolState::paintSize(int) const
{
    return QSizeF(m_preview.size());
}

void PerspectiveToolState::paintInto(QPainter &painter, const QSizeF &size, int) const
{
    if (m_preview.isNull())
        return;
    // Filtered, as the applied photo is: unfiltered, edges turned by a few degrees show steps.
    paintPerspective(painter, size, m_preview, m_params, true);
    // The rule of thirds over the preview.
    painter.save();
    QPen pen(QColor(255, 255, 255, 102));
    pen.setWidthF(1);
    painter.setPen(pen);
    // Drawn after paintPerspective() has restored the painter, so the grid stays upright as a
    // guide. A width of 1200 gets lines at 400 and 800. render() leaves the grid out.
    for (int i = 1; i <= 2; ++i) {
        painter.drawLine(QLineF(size.width() * i / 3, 0, size.width() * i / 3, size.height()));
        painter.drawLine(QLineF(0, size.height() * i / 3, size.width(), size.height() * i / 3));
    }
    painter.restore();
}

} // namespace velto::studio
