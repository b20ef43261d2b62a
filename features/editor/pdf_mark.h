#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

namespace velto::editor {

// One annotation over one page, in fractions of the displayed page (origin top left, y down);
// stroke widths and font sizes are fractions of the page width.
struct PdfMark
{
    QString type;
    quint32 color = 0xFF000000; // ARGB
    double width = 0.004;
    std::vector<QPointF> points;
    QPointF at;
    // QSizeF's own default is (-1, -1), an invalid size; an unsized box is (0, 0).
    QSizeF size{0, 0};
    QString text;
    double fontSize = 0.024;
    QByteArray imageBytes;
    QImage image;

    enum class Family { Stroke, Box, Text };
    [[nodiscard]] Family family() const;

    // The object the server's overlay operation reads, keys in the order it expects.
    [[nodiscard]] core::Json toOverlayJson() const;
};

using PdfMarkPtr = std::shared_ptr<PdfMark>;

[[nodiscard]] PdfMarkPtr makeMark(const QString &type, quint32 color);

// "#rrggbb" of an ARGB colour, alpha dropped.
[[nodiscard]] QString markColorText(quint32 argb);

} // namespace velto::editor
