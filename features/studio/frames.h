#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

namespace velto::studio {

// A border put around the finished picture.
struct FrameSpec
{
    QString style = QStringLiteral("none");
    QRgb color = 0xFFFFFFFF;
    double thickness = 0.4;

    [[nodiscard]] bool isNone() const { return style == u"none"; }
    friend bool operator==(const FrameSpec &, const FrameSpec &) = default;
};

struct FrameStyle
{
    QString key;
    QString label;
};

// The nine styles in the order the frame tool lists them.
[[nodiscard]] const std::vector<FrameStyle> &frameStyles();
[[nodiscard]] QString frameLabel(const QString &style);
// The ten colours offered for frames and the collage background.
[[nodiscard]] const std::vector<QRgb> &studioPalette();

[[nodiscard]] double frameBorder(const QSizeF &size, const FrameSpec &spec);
// Left, top, right, bottom in pixels.
[[nodiscard]] QMarginsF frameInsets(const QSizeF &size, const FrameSpec &spec);
[[nodiscard]] QSize frameOutputSize(const QSizeF &size, const FrameSpec &spec);
// The framed picture with its top-left corner at the origin.
void paintFrame(QPainter &painter, const QImage &image, const FrameSpec &spec);
[[nodiscard]] bool frameIsLight(QRgb color);

} // namespace velto::studio
