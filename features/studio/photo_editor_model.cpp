/*
 * Holds the state of the photo editor: a base picture, the layers on it, the selection and a
 * history of snapshots. Editing methods change m_state first and then call record, which stores a
 * copy as one undo step; drags only mark a gesture, and commitGesture records it once at the end.
 * Layer positions and stroke points are fractions of the picture, so rotating, flipping and
 * cropping must remap them together with the base. Painting and rendering are passed on to the
 * snapshot itself.
 */
#include "features/studio/photo_editor_model.h"

#include "core/theme/velto_theme.h"
#include "features/studio/photo_ops.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {
namespace {} // namespace

// The position in this list is the index addLabelSticker takes. Fills are written as 0xAARRGGBB,
// and an empty icon gives a label of text alone.
const std::vector<LabelSticker> &labelStickers()
{
    static const std::vector<LabelSticker> labels{
        {u"VELTO"_s, 0xFF0B1724, {}},
        {u"Mantap!"_s, 0xFFFF451A, u"local_fire_department"_s},
        {u"Selesai"_s, 0xFF1F8A5B, u"check_circle"_s},
        {u"On site"_s, 0xFF2456A5, u"location_on"_s},
        {u"Rapat"_s, 0xFF6B3FA0, u"groups"_s},
        {u"Progres"_s, 0xFFB7791F, u"trending_up"_s},
        {u"Terima kasih"_s, 0xFFC1356F, u"favorite"_s},
        {u"K3 Aman"_s, 0xFF1F8A5B, u"health_and_safety"_s},
        {u"Serah terima"_s, 0xFF8F6535, u"handshake"_s},
        {u"Baru"_s, 0xFFFF451A, u"auto_awesome"_s},
    };
    return labels;
}

// The picture is sized from the measured text: 14 units of padding left and right, 8 above and
// below, and 22 + 6 for an icon and its gap, all times scale. At scale 2 a label with an icon is
// 56 + 56 pixels wide plus its text.
QImage labelStickerImage(const LabelSticker &sticker, double scale)
{
    QFont font;
    font.setPixelSize(static_cast<int>(std::lround(20 * scale)));
    font.setWeight(QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3 * scale);
    QFont iconFont(core::VeltoTheme::iconFamily());
    iconFont.setPixelSize(static_cast<int>(std::lround(22 * scale)));
    const QFontMetricsF metrics(font);
    const double textW = metrics.horizontalAdvance(sticker.label);
    const double iconW = sticker.icon.isEmpty() ? 0 : (22 + 6) * scale;
    const double contentH = std::max(metrics.height(), sticker.icon.isEmpty() ? 0 : 22 * scale);
    const double width = 14 * scale * 2 + iconW + textW;
    const double height = 8 * scale * 2 + contentH;
    // Rounding up keeps a fraction of a pixel from being cut off the text or padding.
    return renderImage(
        static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)),
        [&](QPainter &p, const QSizeF &size) {
            const double border = 3 * scale;
            QPen pen(Qt::white);
            pen.setWidthF(border);
            p.setPen(pen);
            p.setBrush(QColor::fromRgba(sticker.fill));
            // A pen is centred on its path, so the box is drawn in by half the border; otherwise
            // the outer half would fall outside the picture.
            const QRectF box = QRectF(QPointF(0, 0), size)
                                   .adjusted(border / 2, border / 2, -border / 2, -border / 2);
            p.drawRoundedRect(box, 14 * scale, 14 * scale);
            double x = 14 * scale;
            p.setPen(Qt::white);
            if (!sticker.icon.isEmpty()) {
                p.setFont(iconFont);
                p.drawText(QRectF(x, 0, 22 * scale, size.height()), Qt::AlignCenter, sticker.icon);
                x += iconW;
            }
            p.setFont(font);
            // The extra pixel of width leaves room for rounding in the measured text.
            p.drawText(QRectF(x, 0, textW + 1, size.height()), Qt::AlignVCenter | Qt::AlignLeft,
                       sticker.label);
        });
}

// Layers store their index into this list and styleTextModel copies family and weight from it, so
// a changed order gives an old index another font.
const std::vector<PhotoTextStyle> &photoTextStyles()
{
    static const std::vector<PhotoTextStyle> styles{
        {u"Inter"_s, 700},
        {u"Bricolage Grotesque"_s, 800},
        {u"Playfair Display"_s, 700},
        {u"Bebas Neue"_s, 400},
        {u"Pacifico"_s, 400},
        {u"Caveat"_s, 700},
        {u"Permanent Marker"_s, 400},
        {u"Lobster"_s, 400},
        {u"Roboto Mono"_s, 600},
        {u"Merriweather"_s, 700},
    };
    return styles;
}

// Whatever emits changed is also repainted. The reverse does not hold: setPreview emits repaint
// alone.
PhotoEditorModel::PhotoEditorModel(QObject *parent) : StudioPaintSource(parent)
{
    connect(this, &PhotoEditorModel::changed, this, &StudioPaintSource::repaint);
}

QSizeF PhotoEditorModel::paintSize(int) const
{
    return QSizeF(m_state.base.size());
}

void PhotoEditorModel::paintInto(QPainter &painter, const QSizeF &size, int) const
{
    paint(painter, size);
}

// Starts a new history whose single entry is the bare picture. That entry is the state undo can go
// back to at the furthest, until the step limit merges later changes into it.
void PhotoEditorModel::setBase(QImage base)
{
    m_state = Snapshot{std::move(base), {}};
    m_history.clear();
    m_history.push_back(m_state);
    m_position = 0;
    m_selected = -1;
    Q_EMIT changed();
}

// Call this after m_state has its new value, because it stores the state as it is now. Steps that
// were undone are dropped first: with five entries and position 2, three remain, the new one
// becomes the fourth and the position is 3.
void PhotoEditorModel::record()
{
    m_history.resize(static_cast<size_t>(m_position) + 1);
    // The copy is light on memory where the base did not change, since QImage shares its pixels
    // between copies until one is written to.
    m_history.push_back(m_state);
    // The step limit counts changes; the oldest one is merged into the starting state.
    if (static_cast<int>(m_history.size()) > kHistoryLimit + 1)
        m_history.erase(m_history.begin());
    m_position = static_cast<int>(m_history.size()) - 1;
    Q_EMIT changed();
}

// Sets only the vertical centre, at 0.35, 0.45, 0.55, 0.65 and then 0.35 again, by the number of
// layers already there. The new layer goes to the end of the list and is selected.
void PhotoEditorModel::addLayer(EditorLayer layer)
{
    // Each new layer a little lower than the last, so that two never hide each other exactly.
    layer.center.ry() = 0.35 + 0.1 * (layerCount() % 4);
    m_state.layers.push_back(std::move(layer));
    m_selected = layerCount() - 1;
    record();
}

// Rotating, flipping and cropping end here after they have moved the layers, so one undo takes
// back picture and layers together.
void PhotoEditorModel::replaceBase(QImage base)
{
    m_state.base = std::move(base);
    record();
}

namespace {

// Shared by addText and updateText, so that both limit their input alike. It leaves centre and
// rotation alone, which lets edited text stay where it was put.
void styleTextModel(EditorLayer &layer, const QString &text, const QColor &color, bool background,
                    int style, int align, double size)
{
    layer.text = text;
    layer.color = color.rgba();
    layer.background = background;
    const auto &styles = photoTextStyles();
    // Clamped before it is used as an index below; a style of 99 picks the last entry.
    layer.style = std::clamp(style, 0, static_cast<int>(styles.size()) - 1);
    layer.family = styles[static_cast<size_t>(layer.style)].family;
    layer.weight = styles[static_cast<size_t>(layer.style)].weight;
    layer.align = align == Qt::AlignLeft || align == Qt::AlignRight ? align : Qt::AlignHCenter;
    // "Ukuran" moves in tenths between 0.3 and 3.
    layer.scale = std::clamp(std::round(size * 10) / 10, 0.3, 3.0);
}

} // namespace

// Text of spaces alone adds nothing, but other text is kept with its outer spaces.
void PhotoEditorModel::addText(const QString &text, const QColor &color, bool background, int style,
                               int align, double size)
{
    if (text.trimmed().isEmpty())
        return;
    EditorLayer layer;
    layer.kind = EditorLayer::Kind::Text;
    styleTextModel(layer, text, color, background, style, align, size);
    addLayer(std::move(layer));
}

void PhotoEditorModel::updateText(int index, const QString &text, const QColor &color,
                                  bool background, int style, int align, double size)
{
    if (index < 0 || index >= layerCount() ||
        m_state.layers[static_cast<size_t>(index)].kind != EditorLayer::Kind::Text)
        return;
    // Emptying a text deletes its layer. removeLayer records that step itself, so returning here
    // avoids a second one.
    if (text.trimmed().isEmpty()) {
        removeLayer(index);
        return;
    }
    styleTextModel(m_state.layers[static_cast<size_t>(index)], text, color, background, style,
                   align, size);
    m_selected = index;
    record();
}

// Gives an edit dialog the values updateText takes back; size is the layer's scale. An index out
// of range gives an empty map.
QVariantMap PhotoEditorModel::layerInfo(int index) const
{
    if (index < 0 || index >= layerCount())
        return {};
    const EditorLayer &layer = m_state.layers[static_cast<size_t>(index)];
    // Indexed by the numeric value of the layer's kind, so the names must follow the order of that
    // enum and grow with it.
    static const char *const kinds[] = {"text", "emoji", "sticker", "paint"};
    return {{u"kind"_s, QString::fromLatin1(kinds[static_cast<int>(layer.kind)])},
            {u"text"_s, layer.text},
            {u"color"_s, QColor::fromRgba(layer.color)},
            {u"background"_s, layer.background},
            {u"style"_s, layer.style},
            {u"align"_s, layer.align},
            {u"size"_s, layer.scale}};
}

void PhotoEditorModel::addEmoji(const QString &emoji)
{
    if (emoji.isEmpty())
        return;
    EditorLayer layer;
    layer.kind = EditorLayer::Kind::Emoji;
    layer.text = emoji;
    layer.background = false;
    addLayer(std::move(layer));
}

void PhotoEditorModel::addLabelSticker(int index)
{
    if (index < 0 || index >= static_cast<int>(labelStickers().size()))
        return;
    EditorLayer layer;
    layer.kind = EditorLayer::Kind::Sticker;
    layer.image = labelStickerImage(labelStickers()[static_cast<size_t>(index)]);
    // The label is kept as the layer's text beside the drawn picture, so layerInfo can report it.
    layer.text = labelStickers()[static_cast<size_t>(index)].label;
    addLayer(std::move(layer));
}

void PhotoEditorModel::addImageSticker(QImage picture)
{
    if (picture.isNull())
        return;
    EditorLayer layer;
    layer.kind = EditorLayer::Kind::Sticker;
    layer.image = std::move(picture);
    addLayer(std::move(layer));
}

// Turns a finished stroke into a layer and one undo step. Unlike addLayer it keeps the stroke
// where it was drawn and leaves the selection as it was.
void PhotoEditorModel::addPaint(const QVariantList &points, const QVariantMap &style)
{
    // The finished layer takes the preview's place; if both stayed, the stroke would be painted
    // twice.
    m_preview.reset();
    EditorLayer layer = paintLayerOf(points, style);
    const bool polygon = layer.mode == PaintMode::Polygon;
    // A free stroke or an eraser may be one tap (a dot); a shape needs two distinct corners, a
    // polygon three corners.
    const bool enough =
        layer.mode == PaintMode::Free || layer.mode == PaintMode::Eraser ? !layer.points.isEmpty()
        : polygon                                                        ? layer.points.size() >= 3
                  : layer.points.size() >= 2 && layer.points.front() != layer.points.back();
    // Nothing is recorded here, but the signal is still needed: the preview is gone and the view
    // must repaint without it. A rectangle whose first and last points are equal ends here.
    if (layer.mode == PaintMode::Move || !enough) {
        Q_EMIT changed();
        return;
    }
    // A shape keeps only its two corners.
    if (!polygon && layer.mode != PaintMode::Free && layer.mode != PaintMode::Eraser)
        layer.points = {layer.points.front(), layer.points.back()};
    m_state.layers.push_back(std::move(layer));
    record();
}

// The unfinished stroke stays outside m_state, so neither undo nor render sees it. An empty list
// of points removes it.
void PhotoEditorModel::setPreview(const QVariantList &points, const QVariantMap &style)
{
    if (points.isEmpty())
        m_preview.reset();
    else
        m_preview = paintLayerOf(points, style);
    Q_EMIT repaint();
}

QVariantList PhotoEditorModel::paintModeList() const
{
    QVariantList out;
    for (const PaintModeInfo &m : paintModes())
        out << QVariantMap{{u"key"_s, m.key}, {u"label"_s, m.label}, {u"glyph"_s, m.glyph}};
    return out;
}

// An index out of range, such as -1, clears the selection. Selecting is not an undo step.
void PhotoEditorModel::select(int index)
{
    m_selected = index >= 0 && index < layerCount() ? index : -1;
    Q_EMIT changed();
}

// Called repeatedly during a drag, so it only sets m_gesture. The centre is held within the
// picture, though the layer's edges may reach beyond it.
void PhotoEditorModel::moveLayer(int index, double fx, double fy)
{
    if (index < 0 || index >= layerCount())
        return;
    m_state.layers[static_cast<size_t>(index)].center = {std::clamp(fx, 0.0, 1.0),
                                                         std::clamp(fy, 0.0, 1.0)};
    m_gesture = true;
    Q_EMIT changed();
}

// The factor applies to the present scale, so repeated calls multiply. A scale of 2.5 with factor
// 1.5 would be 3.75 and stops at 3.
void PhotoEditorModel::scaleLayer(int index, double factor)
{
    if (index < 0 || index >= layerCount())
        return;
    auto &layer = m_state.layers[static_cast<size_t>(index)];
    layer.scale = std::clamp(layer.scale * factor, 0.3, 3.0);
    m_gesture = true;
    Q_EMIT changed();
}

// Takes final values, not changes as scaleLayer does. Paint layers are refused, as their shape
// lies in their points.
void PhotoEditorModel::transformLayer(int index, double rotation, double scale)
{
    if (index < 0 || index >= layerCount())
        return;
    auto &layer = m_state.layers[static_cast<size_t>(index)];
    // std::clamp lets NaN through, so values that are not finite must be stopped before they reach
    // the layer.
    if (layer.kind == EditorLayer::Kind::Paint || !std::isfinite(rotation) || !std::isfinite(scale))
        return;
    // Brings the angle into -180..180; 270 becomes -90, the same turn.
    layer.rotation = std::remainder(rotation, 360.0);
    layer.scale = std::clamp(scale, 0.3, 3.0);
    m_gesture = true;
    Q_EMIT changed();
}

// Places the selection frame over a layer, where picture is the rectangle the photo fills in the
// view. Width and height are those of the box before its turn, so the caller has to apply the
// rotation itself.
QVariantMap PhotoEditorModel::layerFrame(int index, const QRectF &picture) const
{
    if (index < 0 || index >= layerCount() || picture.isEmpty())
        return {};
    const EditorLayer &layer = m_state.layers[static_cast<size_t>(index)];
    if (layer.kind == EditorLayer::Kind::Paint)
        return {};
    const QRectF box = layerBox(layer, picture.size());
    const QPointF c(picture.x() + layer.center.x() * picture.width(),
                    picture.y() + layer.center.y() * picture.height());
    QTransform turn;
    turn.rotate(layer.rotation);
    // The box is relative to the layer's centre, so its corner is turned first and then moved to
    // the centre. A corner at (50, 20) turned by 90 degrees lies at (-20, 50) from it.
    const QPointF handle = c + turn.map(box.bottomRight());
    return {{u"cx"_s, c.x()},
            {u"cy"_s, c.y()},
            {u"width"_s, box.width()},
            {u"height"_s, box.height()},
            {u"rotation"_s, layer.rotation},
            {u"scale"_s, layer.scale},
            {u"handleX"_s, handle.x()},
            {u"handleY"_s, handle.y()}};
}

// Makes one undo step of a whole drag, however many moves it had. Without a move since the last
// call it does nothing, so a plain tap leaves no empty step.
void PhotoEditorModel::commitGesture()
{
    if (!m_gesture)
        return;
    m_gesture = false;
    record();
}

void PhotoEditorModel::removeLayer(int index)
{
    if (index < 0 || index >= layerCount())
        return;
    m_state.layers.erase(m_state.layers.begin() + index);
    // The layers after the removed one shift down by one, so an old index could point at a
    // different layer.
    m_selected = -1;
    record();
}

void PhotoEditorModel::rotateBase()
{
    if (m_state.base.isNull())
        return;
    // Layers turn with the photo: a quarter turn counter-clockwise takes (x, y) to (y, 1 - x).
    for (EditorLayer &layer : m_state.layers) {
        // A centre at (0.2, 0.3) goes to (0.3, 0.8). The right side is built in full before it is
        // assigned, so the old x is still there to be read.
        layer.center = {layer.center.y(), 1 - layer.center.x()};
        for (QPointF &p : layer.points)
            p = {p.y(), 1 - p.x()};
        // A paint layer has already turned through its points; changing its rotation as well is
        // left out.
        if (layer.kind != EditorLayer::Kind::Paint)
            layer.rotation = std::remainder(layer.rotation - 90, 360.0);
    }
    replaceBase(m_state.base.transformed(QTransform().rotate(-90)));
}

// Mirrors positions and stroke points from left to right. The layers' own text, pictures and
// rotation are left as they are.
void PhotoEditorModel::flipBase()
{
    if (m_state.base.isNull())
        return;
    for (EditorLayer &layer : m_state.layers) {
        layer.center.rx() = 1 - layer.center.x();
        for (QPointF &p : layer.points)
            p.rx() = 1 - p.x();
    }
    replaceBase(m_state.base.mirrored(true, false));
}

// Takes the kept part as fractions of the photo, in any corner order, and cuts it to the photo's
// bounds.
void PhotoEditorModel::cropToRect(const QRectF &fraction)
{
    if (m_state.base.isNull())
        return;
    const QRectF f = fraction.normalized().intersected(QRectF(0, 0, 1, 1));
    const int w = m_state.base.width();
    const int h = m_state.base.height();
    // Edges are rounded rather than the size. The -1 is needed because a QRect built from two
    // points includes the second: for a width of 100, fractions 0.25 to 0.75 give columns 25 to
    // 74, 50 in all.
    const QRect keep = QRect(QPoint(static_cast<int>(std::lround(f.left() * w)),
                                    static_cast<int>(std::lround(f.top() * h))),
                             QPoint(static_cast<int>(std::lround(f.right() * w)) - 1,
                                    static_cast<int>(std::lround(f.bottom() * h)) - 1))
                           .intersected(m_state.base.rect());
    // A crop that keeps the whole photo, or less than one pixel, must not add an undo step.
    if (keep.width() < 1 || keep.height() < 1 || keep.size() == m_state.base.size())
        return;
    // Layers keep their place on the photo: their fractions follow the kept part.
    for (EditorLayer &layer : m_state.layers) {
        const auto map = [&](QPointF p) {
            // With a width of 100 and columns 25 to 74 kept, 0.5 stays 0.5 and 0.1 becomes -0.3.
            // Such a layer lies outside the photo but remains in the list.
            return QPointF((p.x() * w - keep.x()) / keep.width(),
                           (p.y() * h - keep.y()) / keep.height());
        };
        layer.center = map(layer.center);
        for (QPointF &p : layer.points)
            p = map(p);
    }
    replaceBase(m_state.base.copy(keep));
}

// The largest centred rectangle of the given pixel ratio, in fractions. A photo of 4000 by 3000
// and a ratio of 1 give a width of 0.75 starting at 0.125. A ratio of 0 or less means no fixed
// ratio and gives the whole photo.
QRectF PhotoEditorModel::ratioRect(double ratio) const
{
    const int w = m_state.base.width();
    const int h = m_state.base.height();
    if (ratio <= 0 || w <= 0 || h <= 0)
        return {0, 0, 1, 1};
    if (static_cast<double>(w) / h > ratio) {
        const double fw = h * ratio / w;
        return {(1 - fw) / 2, 0, fw, 1};
    }
    const double fh = w / ratio / h;
    return {0, (1 - fh) / 2, 1, fh};
}

// Works out the new crop rectangle without changing the model. Corners count clockwise from the
// top left as 0 to 3, and 4 moves the whole rectangle.
QRectF PhotoEditorModel::dragCrop(const QRectF &rect, int corner, double fx, double fy,
                                  double ratio) const
{
    constexpr double kMin = 0.05;
    fx = std::clamp(fx, 0.0, 1.0);
    fy = std::clamp(fy, 0.0, 1.0);
    if (corner == 4) {
        // The whole rectangle moved so that its top left lands on (fx, fy), kept inside.
        const double x = std::clamp(fx, 0.0, 1.0 - rect.width());
        const double y = std::clamp(fy, 0.0, 1.0 - rect.height());
        return {x, y, rect.width(), rect.height()};
    }
    // The corner opposite the dragged one stays.
    const QPointF fixed = corner == 0   ? rect.bottomRight()
                          : corner == 1 ? rect.bottomLeft()
                          : corner == 2 ? rect.topLeft()
                                        : rect.topRight();
    // The minimum keeps the rectangle from collapsing when the pointer meets the fixed corner.
    double width = std::max(kMin, std::abs(fx - fixed.x()));
    double height = std::max(kMin, std::abs(fy - fixed.y()));
    // Dragging past the fixed corner flips the rectangle to its other side instead of stopping
    // there.
    const double sx = fx < fixed.x() ? -1 : 1;
    const double sy = fy < fixed.y() ? -1 : 1;
    // The space between the fixed corner and the photo's edge on the side being dragged to; it
    // caps the size, even below the minimum.
    const double roomX = sx < 0 ? fixed.x() : 1 - fixed.x();
    const double roomY = sy < 0 ? fixed.y() : 1 - fixed.y();
    width = std::min(width, roomX);
    height = std::min(height, roomY);
    const int w = m_state.base.width();
    const int h = m_state.base.height();
    if (ratio > 0 && w > 0 && h > 0) {
        // In fractions the ratio is the pixels' ratio over the photo's own.
        const double k = ratio * h / w;
        // Reduces whichever side is too long, so the result stays inside the dragged area. With k
        // = 0.75, a width of 0.6 and height of 0.4 become 0.3 and 0.4.
        if (width / height > k)
            width = height * k;
        else
            height = width / k;
        if (width > roomX) {
            width = roomX;
            height = width / k;
        }
        if (height > roomY) {
            height = roomY;
            width = height * k;
        }
    }
    // Going left or up makes the second point smaller than the first; normalized puts the corners
    // back in order.
    return QRectF(fixed, QPointF(fixed.x() + sx * width, fixed.y() + sy * height)).normalized();
}

// Brings back base and layers together. The selection is cleared because the restored list may not
// have that layer.
void PhotoEditorModel::undo()
{
    if (!canUndo())
        return;
    m_state = m_history[static_cast<size_t>(--m_position)];
    m_selected = -1;
    Q_EMIT changed();
}

void PhotoEditorModel::redo()
{
    if (!canRedo())
        return;
    m_state = m_history[static_cast<size_t>(++m_position)];
    m_selected = -1;
    Q_EMIT changed();
}

// Jumps back several steps at once and never forward. The later entries stay, so redo still
// reaches them until the next record drops them.
void PhotoEditorModel::revertTo(int position)
{
    if (position < 0 || position >= m_position)
        return;
    m_position = position;
    m_state = m_history[static_cast<size_t>(m_position)];
    m_selected = -1;
    Q_EMIT changed();
}

// The upright rectangle around the turned layer, larger than the layer itself when it is tilted.
QRectF PhotoEditorModel::layerRect(const EditorLayer &layer, const QSizeF &size) const
{
    const QRectF box = layerBox(layer, size);
    QTransform t;
    // QTransform applies the last call first: the box turns about its own centre and is then moved
    // into place.
    t.translate(layer.center.x() * size.width(), layer.center.y() * size.height());
    t.rotate(layer.rotation);
    return t.mapRect(box);
}

// Searches from the end of the list, so the latest layer wins where two overlap. Paint layers
// cannot be hit, and the empty corners around a tilted layer count as part of it.
int PhotoEditorModel::layerAt(double fx, double fy) const
{
    // At least one pixel a side, so an empty base still gives a usable size.
    const QSizeF size(std::max(1, m_state.base.width()), std::max(1, m_state.base.height()));
    const QPointF p(fx * size.width(), fy * size.height());
    for (int i = layerCount() - 1; i >= 0; --i) {
        const auto &layer = m_state.layers[static_cast<size_t>(i)];
        if (layer.kind != EditorLayer::Kind::Paint && layerRect(layer, size).contains(p))
            return i;
    }
    return -1;
}

void PhotoEditorModel::paint(QPainter &painter, const QSizeF &size) const
{
    m_state.paint(painter, size, m_preview ? &*m_preview : nullptr);
}

// Leaves out the preview that paint adds, so an unfinished stroke does not enter the result.
QImage PhotoEditorModel::render(int maxSide) const
{
    return m_state.render(maxSide);
}

} // namespace velto::studio
