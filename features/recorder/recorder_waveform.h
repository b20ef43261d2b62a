#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::recorder {

// Bars of peak levels, one every 5 pixels, the played part in its own colour and markers as
// lines with a dot; with seekable set a tap or drag reports the fraction under the pointer.
class Waveform : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<qreal> samples READ samples WRITE setSamples NOTIFY changed)
    // 0..1 of the audio played; negative when nothing plays.
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(QList<qreal> markers READ markers WRITE setMarkers NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor playedColor READ playedColor WRITE setPlayedColor NOTIFY changed)
    Q_PROPERTY(QColor markerColor READ markerColor WRITE setMarkerColor NOTIFY changed)
    Q_PROPERTY(bool seekable READ seekable WRITE setSeekable NOTIFY changed)
    // What a screen reader says of the seek slider: the play position as "P%", and the
    // positions one step up and down (5 points each, within 0..100). The accessibility layer
    // reads a slider's value from the property named "value".
    Q_PROPERTY(QString value READ valueText NOTIFY changed)
    Q_PROPERTY(QString increasedValue READ increasedText NOTIFY changed)
    Q_PROPERTY(QString decreasedValue READ decreasedText NOTIFY changed)
public:
    explicit Waveform(QQuickItem *parent = nullptr);

    // At most n values: a longer list is cut into n buckets, each giving its largest value.
    [[nodiscard]] static std::vector<double> resample(const std::vector<double> &samples, int n);
    // The bar count for a width: one every 5 pixels, at least one.
    [[nodiscard]] static int barCount(qreal width);

    void paint(QPainter *painter) override;

    [[nodiscard]] QList<qreal> samples() const { return m_samples; }
    void setSamples(const QList<qreal> &samples);
    [[nodiscard]] qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    [[nodiscard]] QList<qreal> markers() const { return m_markers; }
    void setMarkers(const QList<qreal> &markers);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] QColor playedColor() const { return m_playedColor; }
    void setPlayedColor(const QColor &color);
    [[nodiscard]] QColor markerColor() const { return m_markerColor; }
    void setMarkerColor(const QColor &color);
    [[nodiscard]] bool seekable() const { return m_seekable; }
    void setSeekable(bool seekable);

    // The fraction of the width at x, clamped to 0..1.
    Q_INVOKABLE [[nodiscard]] qreal fractionAt(qreal x) const;
    [[nodiscard]] QString valueText() const;
    [[nodiscard]] QString increasedText() const;
    [[nodiscard]] QString decreasedText() const;
    // The accessibility actions of the slider: a seek 0.05 later (direction 1) or earlier (-1)
    // than the play position, within 0..1.
    Q_INVOKABLE void step(int direction);

Q_SIGNALS:
    void changed();
    // The user tapped or dragged to this fraction.
    void seekRequested(qreal fraction);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QList<qreal> m_samples;
    qreal m_progress = -1;
    QList<qreal> m_markers;
    QColor m_color = QColor(0xFF8E8880);
    QColor m_playedColor = QColor(0xFFFF451A);
    QColor m_markerColor = QColor(0xFF7FA6E6);
    bool m_seekable = false;
};

} // namespace velto::recorder
