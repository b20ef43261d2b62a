#pragma once

#include "features/studio/studio_canvas.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <vector>

class QPainter;

namespace velto::studio {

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
    QImage image;              // a sticker's picture
    QVector<QPointF> points;   // a stroke, in fractions
    double strokeWidth = 0.01; // of the photo's shorter side
    QPointF center{0.5, 0.5};
    double scale = 1.0;  // text and stickers, 0.3 to 3
    double rotation = 0; // degrees
};

// The label stickers drawn by the program: label, fill colour, icon glyph (empty for none).
struct LabelSticker
{
    QString label;
    QRgb fill;
    QString icon;
};
[[nodiscard]] const std::vector<LabelSticker> &labelStickers();
// One label sticker painted at the given scale (1 = 20 px text).
[[nodiscard]] QImage labelStickerImage(const LabelSticker &sticker, double scale = 2.0);

// The ten text styles offered for text layers: family and weight.
struct PhotoTextStyle
{
    QString family;
    int weight;
};
[[nodiscard]] const std::vector<PhotoTextStyle> &photoTextStyles();

// The photo under its layers with a history of whole states: each change is one step, at most
// kHistoryLimit of them (the oldest go first). Pictures are shared between steps, so a step
// that does not touch the photo costs only its layer list.
class PhotoEditorModel final : public StudioPaintSource
{
    Q_OBJECT
    Q_PROPERTY(int historyPosition READ historyPosition NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed)
    Q_PROPERTY(int layerCount READ layerCount NOTIFY changed)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(double baseWidth READ baseWidth NOTIFY changed)
    Q_PROPERTY(double baseHeight READ baseHeight NOTIFY changed)

public:
    static constexpr int kHistoryLimit = 1000;

    explicit PhotoEditorModel(QObject *parent = nullptr);

    void setBase(QImage base); // a fresh start: history cleared
    [[nodiscard]] const QImage &base() const { return m_state.base; }
    [[nodiscard]] const std::vector<EditorLayer> &layers() const { return m_state.layers; }
    [[nodiscard]] int historyPosition() const { return m_position; }
    [[nodiscard]] bool canUndo() const { return m_position > 0; }
    [[nodiscard]] bool canRedo() const
    {
        return m_position + 1 < static_cast<int>(m_history.size());
    }
    [[nodiscard]] int historySize() const { return static_cast<int>(m_history.size()); }
    [[nodiscard]] int layerCount() const { return static_cast<int>(m_state.layers.size()); }
    [[nodiscard]] int selected() const { return m_selected; }
    [[nodiscard]] double baseWidth() const { return m_state.base.width(); }
    [[nodiscard]] double baseHeight() const { return m_state.base.height(); }

    void addLayer(EditorLayer layer);
    // A new base under the unchanged layers, as one step.
    void replaceBase(QImage base);
    Q_INVOKABLE void addText(const QString &text, const QColor &color, bool background, int style);
    Q_INVOKABLE void addEmoji(const QString &emoji);
    Q_INVOKABLE void addLabelSticker(int index);
    // A picture from the user's sticker library as a sticker layer.
    void addImageSticker(QImage picture);
    Q_INVOKABLE void addStroke(const QVariantList &points, const QColor &color, double width);
    Q_INVOKABLE void select(int index);
    // Moves, scales or turns a layer; a gesture is one step when it ends (commitGesture).
    Q_INVOKABLE void moveLayer(int index, double fx, double fy);
    Q_INVOKABLE void scaleLayer(int index, double factor);
    Q_INVOKABLE void commitGesture();
    Q_INVOKABLE void removeLayer(int index);
    // Crop and rotate: a quarter turn counter-clockwise, a mirror, a centred crop to a ratio
    // (0 keeps the photo).
    Q_INVOKABLE void rotateBase();
    Q_INVOKABLE void flipBase();
    Q_INVOKABLE void cropToRatio(double ratio);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();

    // The layer under (fx, fy), topmost first, or -1.
    Q_INVOKABLE int layerAt(double fx, double fy) const;
    // Paints the photo and its layers into (0, 0, size).
    void paint(QPainter &painter, const QSizeF &size) const;
    // The composition at the photo's size, fitted within maxSide.
    [[nodiscard]] QImage render(int maxSide) const;

    [[nodiscard]] QSizeF paintSize(int variant) const override;
    void paintInto(QPainter &painter, const QSizeF &size, int variant) const override;

Q_SIGNALS:
    void changed();

private:
    struct Snapshot
    {
        QImage base;
        std::vector<EditorLayer> layers;
    };
    void record();
    [[nodiscard]] QRectF layerRect(const EditorLayer &layer, const QSizeF &size) const;

    Snapshot m_state;
    std::vector<Snapshot> m_history;
    int m_position = 0;
    int m_selected = -1;
    bool m_gesture = false;
};

} // namespace velto::studio
