#pragma once

#include "features/studio/photo_paint.h"
#include "features/studio/studio_canvas.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <optional>
#include <vector>

class QPainter;

namespace velto::studio {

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
    // The text editor's answer: a new text layer (style is the row of photoTextStyles, align
    // Qt's horizontal alignment, size the "Ukuran" factor, 0.3 to 3).
    Q_INVOKABLE void addText(const QString &text, const QColor &color, bool background, int style,
                             int align = Qt::AlignHCenter, double size = 1.0);
    // The same settings given to an existing text layer, as one step.
    Q_INVOKABLE void updateText(int index, const QString &text, const QColor &color,
                                bool background, int style, int align, double size);
    // {kind, text, color, background, style, align, size} of a layer, for its editor.
    Q_INVOKABLE QVariantMap layerInfo(int index) const;
    Q_INVOKABLE void addEmoji(const QString &emoji);
    Q_INVOKABLE void addLabelSticker(int index);
    // A picture from the user's sticker library as a sticker layer.
    void addImageSticker(QImage picture);
    // A finished drawing of the paint editor: points in fractions of the photo, style
    // {mode, color, width, fill, opacity, heads}.
    Q_INVOKABLE void addPaint(const QVariantList &points, const QVariantMap &style);
    // The drawing being made, shown but not yet a step; an empty list clears it.
    Q_INVOKABLE void setPreview(const QVariantList &points, const QVariantMap &style);
    // The paint editor's modes: {key, label, glyph} in the order offered.
    Q_INVOKABLE QVariantList paintModeList() const;
    Q_INVOKABLE void select(int index);
    // Moves, scales or turns a layer; a gesture is one step when it ends (commitGesture).
    Q_INVOKABLE void moveLayer(int index, double fx, double fy);
    Q_INVOKABLE void scaleLayer(int index, double factor);
    // Turn (degrees) and scale of a layer as the "Putar & ubah ukuran" handle sets them.
    Q_INVOKABLE void transformLayer(int index, double rotation, double scale);
    Q_INVOKABLE void commitGesture();
    Q_INVOKABLE void removeLayer(int index);
    // Where a layer lies inside the drawn picture (in its pixels): {cx, cy, width, height,
    // rotation, scale, handleX, handleY}; empty for none or a drawing.
    Q_INVOKABLE QVariantMap layerFrame(int index, const QRectF &picture) const;
    // Crop and rotate: a quarter turn counter-clockwise, a mirror, a crop to a rectangle in
    // fractions of the photo.
    Q_INVOKABLE void rotateBase();
    Q_INVOKABLE void flipBase();
    Q_INVOKABLE void cropToRect(const QRectF &fraction);
    // The largest centred rectangle of a ratio (width to height of the photo's pixels; 0 for
    // the whole photo), in fractions.
    Q_INVOKABLE QRectF ratioRect(double ratio) const;
    // The crop rectangle after its corner (0 top left, 1 top right, 2 bottom right, 3 bottom
    // left; 4 moves it whole by the point's difference from the press, given as fx, fy of the
    // corner) is dragged to (fx, fy), keeping ratio when it is positive.
    Q_INVOKABLE QRectF dragCrop(const QRectF &rect, int corner, double fx, double fy,
                                double ratio) const;
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    // Undoes back to a history position (what the crop and paint editors' "Batal" returns to).
    Q_INVOKABLE void revertTo(int position);

    // The layer under (fx, fy), topmost first, or -1.
    Q_INVOKABLE int layerAt(double fx, double fy) const;
    // Paints the photo and its layers into (0, 0, size).
    void paint(QPainter &painter, const QSizeF &size) const;
    // The composition at the photo's size, fitted within maxSide.
    [[nodiscard]] QImage render(int maxSide) const;
    // A copy of the current composition, which can be rendered on a worker.
    [[nodiscard]] PhotoComposition composition() const { return m_state; }

    [[nodiscard]] QSizeF paintSize(int variant) const override;
    void paintInto(QPainter &painter, const QSizeF &size, int variant) const override;

Q_SIGNALS:
    void changed();

private:
    using Snapshot = PhotoComposition;
    void record();
    [[nodiscard]] QRectF layerRect(const EditorLayer &layer, const QSizeF &size) const;

    Snapshot m_state;
    std::vector<Snapshot> m_history;
    int m_position = 0;
    int m_selected = -1;
    bool m_gesture = false;
    std::optional<EditorLayer> m_preview;
};

} // namespace velto::studio
