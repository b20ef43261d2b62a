/*
 * Paints a recording's levels as vertical bars with the played part in its own colour and markers
 * on top, and turns presses, drags and steps into seek requests. Seeking only emits seekRequested;
 * the drawn position moves when setProgress() is called. The setters store their value and emit
 * changed, which the constructor ties to a repaint. A negative progress means that nothing plays.
 */
#include "features/recorder/recorder_waveform.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velto::recorder {

Waveform::Waveform(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &Waveform::changed, this, [this] { update(); });
}

// Reduces the samples to n values by taking the peak of each slice, so a short loud sound stays
// visible. Five samples into two bars give a step of 2.5: slices 0 to 2 and 2 to 4, sharing sample
// 2. A list no longer than n is returned unstretched.
std::vector<double> Waveform::resample(const std::vector<double> &samples, int n)
{
    if (samples.empty() || n <= 0)
        return {};
    const auto length = static_cast<qsizetype>(samples.size());
    if (length <= n)
        return samples;
    std::vector<double> out(static_cast<std::size_t>(n), 0.0);
    const double step = static_cast<double>(length) / n;
    for (int i = 0; i < n; ++i) {
        const auto from = static_cast<qsizetype>(std::floor(i * step));
        // Capped at the length, as rounding in the product could otherwise reach past the last
        // sample.
        const auto to = std::min(length, static_cast<qsizetype>(std::ceil((i + 1) * step)));
        double best = 0;
        for (qsizetype j = from; j < to; ++j)
            best = std::max(best, samples[static_cast<std::size_t>(j)]);
        out[static_cast<std::size_t>(i)] = best;
    }
    return out;
}

int Waveform::barCount(qreal width)
{
    // One bar per 5 pixels, so 23 pixels hold 4. The minimum of 1 keeps n usable as a divisor in
    // paint().
    return std::max(1, static_cast<int>(std::floor(width / 5.0)));
}

void Waveform::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = height();
    const int n = barCount(w);
    const std::vector<double> values =
        resample(std::vector<double>(m_samples.begin(), m_samples.end()), n);
    QPen pen;
    pen.setWidthF(3);
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < n; ++i) {
        // With fewer samples than bars, the remaining bars count as silence.
        const double v = i < static_cast<int>(values.size()) ? values[std::size_t(i)] : 0.0;
        // Leaves 4 pixels for the round caps, which add 1.5 at each end: level 1 at height 40
        // gives a line of 36 that covers 39. Silence still shows as a 2 pixel stub.
        const qreal length = std::max<qreal>(2, v * (h - 4));
        // With 10 bars and progress 0.5, bars 0 to 5 are drawn as played.
        const bool played = m_progress >= 0 && static_cast<qreal>(i) / n <= m_progress;
        pen.setColor(played ? m_playedColor : m_color);
        painter->setPen(pen);
        // Half the pen width, so the first bar covers 0 to 3 and a gap of 2 follows each bar.
        const qreal x = 5.0 * i + 1.5;
        painter->drawLine(QPointF(x, h / 2 - length / 2), QPointF(x, h / 2 + length / 2));
    }
    QPen markerPen(m_markerColor);
    markerPen.setWidthF(1.5);
    for (const qreal marker : m_markers) {
        const qreal x = std::clamp<qreal>(marker, 0, 1) * w;
        painter->setPen(markerPen);
        painter->drawLine(QPointF(x, 0), QPointF(x, h));
        // The disc is filled without an outline; the next marker's line therefore sets its pen
        // again.
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_markerColor);
        painter->drawEllipse(QPointF(x, 3), 3, 3);
    }
}

qreal Waveform::fractionAt(qreal x) const
{
    return width() > 0 ? std::clamp<qreal>(x / width(), 0, 1) : 0;
}

namespace {

// The play position in whole percent: 0 while nothing plays.
int percentOf(qreal progress)
{
    return progress < 0 ? 0 : static_cast<int>(std::lround(progress * 100));
}

QString percentText(int percent)
{
    // Clamped here, so the texts 5 percent ahead or behind stay in range: 98 increased reads 100%.
    return QString::number(std::clamp(percent, 0, 100)) + u'%';
}

} // namespace

QString Waveform::valueText() const
{
    return percentText(percentOf(m_progress));
}

QString Waveform::increasedText() const
{
    return percentText(percentOf(m_progress) + 5);
}

QString Waveform::decreasedText() const
{
    return percentText(percentOf(m_progress) - 5);
}

// Moves by 5 percent, the same amount that increasedText() and decreasedText() announce. When
// nothing plays it counts from 0, so a step forward requests 0.05 and a step back 0.
void Waveform::step(int direction)
{
    if (!m_seekable || direction == 0)
        return;
    const qreal at = m_progress < 0 ? 0 : m_progress;
    Q_EMIT seekRequested(std::clamp<qreal>(at + (direction > 0 ? 0.05 : -0.05), 0, 1));
}

void Waveform::mousePressEvent(QMouseEvent *event)
{
    if (!m_seekable) {
        // An ignored press can go on to the item beneath.
        event->ignore();
        return;
    }
    Q_EMIT seekRequested(fractionAt(event->position().x()));
}

void Waveform::mouseMoveEvent(QMouseEvent *event)
{
    if (m_seekable)
        Q_EMIT seekRequested(fractionAt(event->position().x()));
}

void Waveform::setSamples(const QList<qreal> &samples)
{
    m_samples = samples;
    Q_EMIT changed();
}

void Waveform::setProgress(qreal progress)
{
    // qFuzzyCompare compares relatively and is of no use near zero; adding 2 moves both -1 and the
    // range 0 to 1 well away from it.
    if (qFuzzyCompare(m_progress + 2, progress + 2))
        return;
    m_progress = progress;
    Q_EMIT changed();
}

void Waveform::setMarkers(const QList<qreal> &markers)
{
    m_markers = markers;
    Q_EMIT changed();
}

void Waveform::setColor(const QColor &color)
{
    m_color = color;
    Q_EMIT changed();
}

void Waveform::setPlayedColor(const QColor &color)
{
    m_playedColor = color;
    Q_EMIT changed();
}

void Waveform::setMarkerColor(const QColor &color)
{
    m_markerColor = color;
    Q_EMIT changed();
}

void Waveform::setSeekable(bool seekable)
{
    m_seekable = seekable;
    // Without accepted buttons the item gets no presses, so a display-only waveform does not block
    // what lies below.
    setAcceptedMouseButtons(seekable ? Qt::LeftButton : Qt::NoButton);
    Q_EMIT changed();
}

} // namespace velto::recorder

#include "moc_recorder_waveform.cpp"
