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
namespace {

// Text layers are sized against a photo whose shorter side is this many view pixels.
constexpr double kTextReference = 500.0;
constexpr double kTextBase = 30.0;

QFont layerFontEditor(const EditorLayer &layer, double px)
{
    QFont font(layer.family.isEmpty() ? QFont().family() : layer.family);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(layer.weight, 100, 900)));
    return font;
}

double unitEditor(const QSizeF &size)
{
    return std::min(size.width(), size.height()) / kTextReference;
}

// The layer's own box, centred on the origin, before its turn and position.
QRectF layerBoxEditor(const EditorLayer &layer, const QSizeF &size)
{
    const double unit = unitEditor(size);
    switch (layer.kind) {
    case EditorLayer::Kind::Text:
    case EditorLayer::Kind::Emoji: {
        const double px =
            kTextBase * layer.scale * unit * (layer.kind == EditorLayer::Kind::Emoji ? 2 : 1);
        const QFontMetricsF metrics(layerFontEditor(layer, px));
        const QSizeF text = metrics.size(0, layer.text);
        const double pad = layer.background && layer.kind == EditorLayer::Kind::Text ? px * 0.4 : 0;
        const QSizeF box(text.width() + 2 * pad, text.height() + pad);
        return {-box.width() / 2, -box.height() / 2, box.width(), box.height()};
    }
    case EditorLayer::Kind::Sticker: {
        const double width = std::min(size.width(), size.height()) * 0.35 * layer.scale;
        const double ratio = layer.image.isNull() || layer.image.width() == 0
                                 ? 1.0
                                 : static_cast<double>(layer.image.height()) / layer.image.width();
        return {-width / 2, -width * ratio / 2, width, width * ratio};
    }
    case EditorLayer::Kind::Paint:
        break;
    }
    return {};
}

void paintLayerEditor(QPainter &painter, const EditorLayer &layer, const QSizeF &size)
{
    if (layer.kind == EditorLayer::Kind::Paint) {
        if (layer.points.isEmpty())
            return;
        QPainterPath path(
            QPointF(layer.points[0].x() * size.width(), layer.points[0].y() * size.height()));
        for (qsizetype i = 1; i < layer.points.size(); ++i)
            path.lineTo(layer.points[i].x() * size.width(), layer.points[i].y() * size.height());
        QPen pen(QColor::fromRgba(layer.color));
        pen.setWidthF(std::max(1.0, layer.strokeWidth * std::min(size.width(), size.height())));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        return;
    }
    const QRectF box = layerBoxEditor(layer, size);
    painter.save();
    painter.translate(layer.center.x() * size.width(), layer.center.y() * size.height());
    painter.rotate(layer.rotation);
    if (layer.kind == EditorLayer::Kind::Sticker) {
        painter.drawImage(box, layer.image, QRectF(layer.image.rect()));
    } else {
        const double px = kTextBase * layer.scale * unitEditor(size) *
                          (layer.kind == EditorLayer::Kind::Emoji ? 2 : 1);
        const QColor color = QColor::fromRgba(layer.color);
        QColor ink = color;
        if (layer.background && layer.kind == EditorLayer::Kind::Text) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawRoundedRect(box, px * 0.25, px * 0.25);
            ink = color.lightnessF() > 0.6 ? QColor(0x0B, 0x17, 0x24) : QColor(Qt::white);
        }
        QFont font = layerFontEditor(layer, px);
        if (layer.kind == EditorLayer::Kind::Emoji)
            font.setFamilies({u"Apple Color Emoji"_s, u"Noto Color Emoji"_s, u"Segoe UI Emoji"_s});
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(box, Qt::AlignCenter, layer.text);
    }
    painter.restore();
}

} // namespace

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
    return renderImage(
        static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)),
        [&](QPainter &p, const QSizeF &size) {
            const double border = 3 * scale;
            QPen pen(Qt::white);
            pen.setWidthF(border);
            p.setPen(pen);
            p.setBrush(QColor::fromRgba(sticker.fill));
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
            p.drawText(QRectF(x, 0, textW + 1, size.height()), Qt::AlignVCenter | Qt::AlignLeft,
                       sticker.label);
        });
}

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

void PhotoEditorModel::setBase(QImage base)
{
    m_state = Snapshot{std::move(base), {}};
    m_history.clear();
    m_history.push_back(m_state);
    m_position = 0;
    m_selected = -1;
    Q_EMIT changed();
}

void PhotoEditorModel::record()
{
    m_history.resize(static_cast<size_t>(m_position) + 1);
    m_history.push_back(m_state);
    // The step limit counts changes; the oldest one is merged into the starting state.
    if (static_cast<int>(m_history.size()) > kHistoryLimit + 1)
        m_history.erase(m_history.begin());
    m_position = static_cast<int>(m_history.size()) - 1;
    Q_EMIT changed();
}

void PhotoEditorModel::addLayer(EditorLayer layer)
{
    // Each new layer a little lower than the last, so that two never hide each other exactly.
    layer.center.ry() = 0.35 + 0.1 * (layerCount() % 4);
    m_state.layers.push_back(std::move(layer));
    m_selected = layerCount() - 1;
    record();
}

void PhotoEditorModel::replaceBase(QImage base)
{
    m_state.base = std::move(base);
    record();
}

void PhotoEditorModel::addText(const QString &text, const QColor &color, bool background, int style)
{
    if (text.trimmed().isEmpty())
        return;
    EditorLayer layer;
    layer.kind = EditorLayer::Kind::Text;
    layer.text = text;
    layer.color = color.rgba();
    layer.background = background;
    const auto &styles = photoTextStyles();
    const auto &s =
        styles[static_cast<size_t>(std::clamp(style, 0, static_cast<int>(styles.size()) - 1))];
    layer.family = s.family;
    layer.weight = s.weight;
    addLayer(std::move(layer));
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

void PhotoEditorModel::addStroke(const QVariantList &points, const QColor &color, double width)
{
    if (points.size() < 2)
        return;
    EditorLayer layer;
    layer.kind = EditorLayer::Kind::Paint;
    for (const QVariant &p : points)
        layer.points.push_back(p.toPointF());
    layer.color = color.rgba();
    layer.strokeWidth = width;
    m_state.layers.push_back(std::move(layer));
    record();
}

void PhotoEditorModel::select(int index)
{
    m_selected = index >= 0 && index < layerCount() ? index : -1;
    Q_EMIT changed();
}

void PhotoEditorModel::moveLayer(int index, double fx, double fy)
{
    if (index < 0 || index >= layerCount())
        return;
    m_state.layers[static_cast<size_t>(index)].center = {std::clamp(fx, 0.0, 1.0),
                                                         std::clamp(fy, 0.0, 1.0)};
    m_gesture = true;
    Q_EMIT changed();
}

void PhotoEditorModel::scaleLayer(int index, double factor)
{
    if (index < 0 || index >= layerCount())
        return;
    auto &layer = m_state.layers[static_cast<size_t>(index)];
    layer.scale = std::clamp(layer.scale * factor, 0.3, 3.0);
    m_gesture = true;
    Q_EMIT changed();
}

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
    m_selected = -1;
    record();
}

void PhotoEditorModel::rotateBase()
{
    if (m_state.base.isNull())
        return;
    replaceBase(m_state.base.transformed(QTransform().rotate(-90)));
}

void PhotoEditorModel::flipBase()
{
    if (m_state.base.isNull())
        return;
    replaceBase(m_state.base.mirrored(true, false));
}

void PhotoEditorModel::cropToRatio(double ratio)
{
    if (m_state.base.isNull() || ratio <= 0)
        return;
    const int w = m_state.base.width();
    const int h = m_state.base.height();
    QRect keep(0, 0, w, h);
    if (static_cast<double>(w) / h > ratio) {
        const int nw = std::max(1, static_cast<int>(std::lround(h * ratio)));
        keep = QRect((w - nw) / 2, 0, nw, h);
    } else {
        const int nh = std::max(1, static_cast<int>(std::lround(w / ratio)));
        keep = QRect(0, (h - nh) / 2, w, nh);
    }
    if (keep.size() == m_state.base.size())
        return;
    replaceBase(m_state.base.copy(keep));
}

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

QRectF PhotoEditorModel::layerRect(const EditorLayer &layer, const QSizeF &size) const
{
    const QRectF box = layerBoxEditor(layer, size);
    QTransform t;
    t.translate(layer.center.x() * size.width(), layer.center.y() * size.height());
    t.rotate(layer.rotation);
    return t.mapRect(box);
}

int PhotoEditorModel::layerAt(double fx, double fy) const
{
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
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    if (!m_state.base.isNull())
        painter.drawImage(QRectF(QPointF(0, 0), size), m_state.base, QRectF(m_state.base.rect()));
    for (const EditorLayer &layer : m_state.layers)
        paintLayerEditor(painter, layer, size);
    painter.restore();
}

QImage PhotoEditorModel::render(int maxSide) const
{
    const QSizeF size = fitMaxSide(QSizeF(m_state.base.size()), maxSide);
    return renderImage(static_cast<int>(std::lround(size.width())),
                       static_cast<int>(std::lround(size.height())),
                       [this](QPainter &p, const QSizeF &s) { paint(p, s); });
}

} // namespace velto::studio
