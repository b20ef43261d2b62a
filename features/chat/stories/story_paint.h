#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace velto::chat {

// A linear gradient laid out for one box: begin and end in the box's normalised coordinates
// ((-1, -1) top-left, (1, 1) bottom-right), the colours, their stops and whether it repeats.
struct StoryGradient
{
    QPointF begin;
    QPointF end;
    std::vector<QColor> colors;
    // One per colour, or empty for evenly spaced colours.
    std::vector<double> stops;
    bool repeat = false;
};

// A story background read from its CSS-like text: a solid colour or a linear gradient.
struct StoryPaint
{
    // The solid colour; opaque black for a gradient.
    QColor color;
    // Empty for a solid background.
    std::vector<QColor> colors;
    // One per colour, or nullopt for evenly spaced colours.
    std::optional<std::vector<double>> stops;
    // CSS degrees: 0 points up, 90 right, clockwise.
    double angle = 180;
    bool repeating = false;

    [[nodiscard]] bool isGradient() const { return colors.size() >= 2; }
    // The gradient for a box of that size in logical pixels; nullopt when solid.
    [[nodiscard]] std::optional<StoryGradient> gradientFor(QSizeF size) const;
};

// What an unusable background paints.
inline constexpr QRgb kStoryFallbackColor = 0xFF08725F;

// Reads a CSS colour (a few names, hex, rgb/rgba, hsl/hsla); nullopt when it cannot.
[[nodiscard]] std::optional<QColor> parseCssColor(const QString &text);
// Reads a story background; never fails (the fallback colour stands for what is unreadable).
[[nodiscard]] StoryPaint parseStoryBackground(const QString &text);

} // namespace velto::chat
