#pragma once

#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSize>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

class QPainter;

namespace velto::center::letters {

// One sampled point of a stroke and its width.
struct PadPoint
{
    QPointF at;
    double width = 0;
};

// One continuous touch and the ink it was drawn with.
struct PadStroke
{
    std::vector<PadPoint> points;
    QColor ink;
};

// The drawing surface of the signature pad: strokes whose width follows the drawing speed (the
// time read from the program's clock), smoothed with quadratic curves, exported cropped to the
// ink at three times its size as a transparent PNG.
class SignaturePad : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The width of strokes drawn from now on, 1.6 .. 6.5.
    Q_PROPERTY(double penWidth READ penWidth WRITE setPenWidth NOTIFY penChanged)
    // The ink of strokes drawn from now on.
    Q_PROPERTY(QColor ink READ ink WRITE setInk NOTIFY penChanged)
    Q_PROPERTY(int strokeCount READ strokeCount NOTIFY strokesChanged)
    // The inks offered, in order: {name, color}.
    Q_PROPERTY(QVariantList inks READ inks CONSTANT)

public:
    static constexpr double kScale = 3;
    static constexpr double kMargin = 14;
    static constexpr int kMaxWidth = 3000;
    static constexpr int kMaxHeight = 1500;
    static constexpr int kMinPoints = 6;

    explicit SignaturePad(QQuickItem *parent = nullptr);

    [[nodiscard]] double penWidth() const { return m_penWidth; }
    void setPenWidth(double width);
    [[nodiscard]] QColor ink() const { return m_ink; }
    void setInk(const QColor &ink);
    [[nodiscard]] static QVariantList inks();
    [[nodiscard]] int strokeCount() const { return static_cast<int>(m_strokes.size()); }
    [[nodiscard]] const std::vector<PadStroke> &strokes() const { return m_strokes; }

    Q_INVOKABLE void start(double x, double y);
    Q_INVOKABLE void move(double x, double y);
    Q_INVOKABLE void end();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void clear();
    // Whether there is ink enough to export: six points at least.
    Q_INVOKABLE [[nodiscard]] bool hasEnoughInk() const;
    // The signature as PNG, or empty bytes when there is too little ink or it could not be
    // encoded.
    Q_INVOKABLE QByteArray exportPng() const;

    void paint(QPainter *painter) override;

    // The box of all ink, each point grown by its full width; none without points.
    [[nodiscard]] static std::optional<QRectF> bounds(const std::vector<PadStroke> &strokes);
    // The exported image's size and scale for ink bounds: three times the bounds grown by 14,
    // scaled down as a whole (aspect kept) when it would exceed 3000 x 1500.
    [[nodiscard]] static std::pair<QSize, double> exportGeometry(const QRectF &inkBounds);
    static void paintStrokes(QPainter &painter, const std::vector<PadStroke> &strokes);

Q_SIGNALS:
    void penChanged();
    void strokesChanged();

private:
    std::vector<PadStroke> m_strokes;
    double m_penWidth = 3.2;
    QColor m_ink = QColor::fromRgba(0xFF111827);
    std::optional<QPointF> m_last;
    qint64 m_lastTime = 0;
    double m_lastWidth = 0;
};

} // namespace velto::center::letters
