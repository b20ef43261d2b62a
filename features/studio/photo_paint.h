#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include <vector>

class QPainter;

namespace velto::studio {

// What a drag on the photo does in the paint editor, in the order the editor offers them.
enum class PaintMode {
    Move,
    Free,
    Arrow,
    Line,
    Rect,
    Circle,
    Dashed,
    DashDot,
    Hexagon,
    Polygon,
    Pixelate,
    Blur,
    Eraser
};

struct PaintModeInfo
{
    PaintMode mode;
    QString key;
    QString label;
    QString glyph;
};
[[nodiscard]] const std::vector<PaintModeInfo> &paintModes();
[[nodiscard]] PaintMode paintModeOf(const QString &key);

// Which ends of an arrow carry a head.
enum class ArrowHeads { Start = 1, End = 2, Both = 3 };

// One layer above the photo. Positions are fractions of the photo, so they survive a new base.
struct EditorLayer
{
    enum class Kind { Text, Emoji, Sticker, Paint };
    Kind kind = Kind::Text;
    QString text;
    QRgb color = 0xFFFFFFFF;
    bool background = true; // text on a coloured box
    QString family;         // text font
    int weight = 700;
    int style = 0;                // the text style's row
    int align = Qt::AlignHCenter; // lines of a text layer
    QImage image;                 // a sticker's picture
    QVector<QPointF> points;      // a drawing's points, in fractions
    PaintMode mode = PaintMode::Free;
    ArrowHeads heads = ArrowHeads::End;
    bool fill = false; // shapes filled with their colour
    double opacity = 1.0;
    double strokeWidth = 0.01; // of the photo's shorter side
    QPointF center{0.5, 0.5};
    double scale = 1.0;  // text and stickers, 0.3 to 3
    double rotation = 0; // degrees
};

// A drawing's settings as the paint editor hands them: {mode, color, width, fill, opacity,
// heads}.
[[nodiscard]] EditorLayer paintLayerOf(const QVariantList &points, const QVariantMap &style);

// The photo and its layers, as one history step holds them. Painting reads only this, so a copy
// can be rendered on a worker while the editor goes on.
struct PhotoComposition
{
    QImage base;
    std::vector<EditorLayer> layers;

    // Paints the photo and its layers into (0, 0, size); preview is a drawing still being made.
    void paint(QPainter &painter, const QSizeF &size, const EditorLayer *preview = nullptr) const;
    // The composition at the photo's size, fitted within maxSide.
    [[nodiscard]] QImage render(int maxSide) const;
};

// The box of a text, emoji or sticker layer, centred on the origin, before its turn and position.
[[nodiscard]] QRectF layerBox(const EditorLayer &layer, const QSizeF &size);

} // namespace velto::studio
