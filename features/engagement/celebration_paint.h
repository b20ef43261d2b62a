#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::engage {

// The confetti burst of the badge celebration: 140 particles from the two bottom corners and
// from the top, laid out by a generator seeded anew on every paint, so each particle keeps its
// course from frame to frame.
class ConfettiItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // 0..1 over the 3.2 s run; nothing is drawn at 0 or 1.
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(int seed READ seed WRITE setSeed NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY changed)
public:
    static constexpr int kParticles = 140;

    explicit ConfettiItem(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    [[nodiscard]] int seed() const { return m_seed; }
    void setSeed(int seed);
    [[nodiscard]] QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);

    void paint(QPainter *painter) override;
    // A new seed below 2^20.
    Q_INVOKABLE [[nodiscard]] static int newSeed();

Q_SIGNALS:
    void changed();

private:
    qreal m_progress = 0;
    int m_seed = 7;
    QColor m_accent = QColor(0xEA, 0x4A, 0x1F);
};

// The halo of rays behind a celebrated badge.
class RaysItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
public:
    explicit RaysItem(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();

private:
    QColor m_color = QColor(0xEA, 0x4A, 0x1F);
};

} // namespace velto::engage
