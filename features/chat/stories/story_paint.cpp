/*
 * Turns the CSS-like background text of a story into a StoryPaint, either a plain colour or a
 * linear gradient. A gradient's arguments are split at top-level commas, an optional direction is
 * taken off the front, and the other pieces become colours with optional positions. Colour parsing
 * answers nullopt for text it cannot read, which lets gradients skip a piece and the background
 * parser try its next option, down to a fallback colour. The paint holds no size: gradientFor
 * works out the gradient line once the box is known.
 */
#include "features/chat/stories/story_paint.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

double paintDecimal(const QString &text, double fallback)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

// A part of a functional colour as a plain number: one trailing "%" or "deg" is dropped.
double paintPartNumber(QString part)
{
    static const QRegularExpression unit(u"(%|deg)$"_s);
    part.remove(unit);
    return paintDecimal(part, 0);
}

int paintChannel(const QString &part)
{
    // Percentages scale to 0..255: "20%" gives 51. Values beyond the range are clamped, so "300"
    // gives 255.
    const double value = part.endsWith(u'%') ? paintPartNumber(part) * 2.55 : paintPartNumber(part);
    return int(std::clamp(std::round(value), 0.0, 255.0));
}

double paintAlpha(const QStringList &parts)
{
    // A missing alpha means opaque, as does a plain one that cannot be read. "50%" and "0.5" both
    // give 0.5.
    if (parts.size() < 4)
        return 1;
    const QString &part = parts[3];
    const double value = part.endsWith(u'%') ? paintPartNumber(part) / 100 : paintDecimal(part, 1);
    return std::clamp(value, 0.0, 1.0);
}

std::optional<QColor> paintHex(const QString &digits)
{
    // Lower case is enough here because parseCssColor lowers the text first.
    static const QRegularExpression hex(u"^[0-9a-f]+$"_s);
    if (!hex.match(digits).hasMatch())
        return std::nullopt;
    QString full = digits;
    // Short forms double each digit: "f80" becomes "ff8800".
    if (digits.size() == 3 || digits.size() == 4) {
        full.clear();
        for (const QChar c : digits)
            full += QString(2, c);
    }
    if (full.size() != 6 && full.size() != 8)
        return std::nullopt;
    const uint value = full.toUInt(nullptr, 16);
    if (full.size() == 6)
        return QColor::fromRgba(0xFF000000u | value);
    // The text has alpha last, QRgb has it first, so the low byte moves to the top: "11223380"
    // becomes 0x80112233.
    return QColor::fromRgba((value >> 8) | ((value & 0xFFu) << 24));
}

std::optional<QColor> paintFunctional(const QString &text)
{
    static const QRegularExpression call(u"^(rgba?|hsla?)\\((.*)\\)$"_s,
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression separators(u"[\\s,]+"_s);
    const QRegularExpressionMatch m = call.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString args = m.captured(2);
    // With the slash turned into a space, "rgb(0 0 0 / 50%)" splits into four parts just like the
    // comma form.
    args.replace(u'/', u' ');
    const QStringList parts = args.split(separators, Qt::SkipEmptyParts);
    if (parts.size() < 3)
        return std::nullopt;
    const double alpha = paintAlpha(parts);
    if (m.captured(1).startsWith(u"rgb"_s)) {
        QColor color(paintChannel(parts[0]), paintChannel(parts[1]), paintChannel(parts[2]));
        color.setAlpha(int(std::round(alpha * 255)));
        return color;
    }
    // fmod keeps the sign, so -30 stays -30 and needs the 360 added to become 330. A tiny negative
    // hue can round up to exactly 360 in that addition, which is why the last line maps 360 to 0.
    double hue = std::fmod(paintPartNumber(parts[0]), 360.0);
    if (hue < 0)
        hue += 360;
    const double s = std::clamp(paintPartNumber(parts[1]) / 100, 0.0, 1.0);
    const double l = std::clamp(paintPartNumber(parts[2]) / 100, 0.0, 1.0);
    return QColor::fromHslF(float(hue >= 360 ? 0 : hue / 360), float(s), float(l), float(alpha));
}

// Splits at commas outside parentheses; pieces trimmed, empty ones dropped.
QStringList splitTopLevel(const QString &text)
{
    QStringList pieces;
    // Tracking the depth keeps "rgba(0,0,0,0.5) 10%" in one piece despite its inner commas.
    int depth = 0;
    qsizetype cut = 0;
    const auto add = [&pieces](const QString &piece) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            pieces << trimmed;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            add(text.mid(cut, i - cut));
            cut = i + 1;
        }
    }
    // The last piece has no comma after it and is added here.
    add(text.mid(cut));
    return pieces;
}

// Returns degrees: "0.25turn" and "100grad" both give 90. A number without a unit counts as an
// angle when it is 0 and is refused otherwise.
std::optional<double> parseAngle(const QString &text)
{
    static const QRegularExpression angle(u"^(-?[\\d.]+)(deg|rad|grad|turn)?$"_s);
    const QRegularExpressionMatch m = angle.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern lets through digits with several dots, such as "1.2.3"; the conversion rejects
    // those.
    bool ok = false;
    const double n = m.captured(1).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const QString unit = m.captured(2);
    if (unit == u"deg"_s)
        return n;
    if (unit == u"rad"_s)
        return n * 180 / std::numbers::pi;
    if (unit == u"grad"_s)
        return n * 0.9;
    if (unit == u"turn"_s)
        return n * 360;
    if (n == 0)
        return 0.0;
    return std::nullopt;
}

double sideAngle(const QString &text)
{
    static const QRegularExpression space(u"\\s+"_s);
    const QStringList words = text.trimmed().split(space, Qt::SkipEmptyParts);
    const auto has = [&words](const char16_t *w) { return words.contains(QString::fromUtf16(w)); };
    // Corners are tested before single sides, since "top right" also contains "top". Word order
    // does not matter, and text naming no side gives 180, top to bottom.
    if (has(u"top") && has(u"right"))
        return 45;
    if (has(u"bottom") && has(u"right"))
        return 135;
    if (has(u"bottom") && has(u"left"))
        return 225;
    if (has(u"top") && has(u"left"))
        return 315;
    if (has(u"top"))
        return 0;
    if (has(u"right"))
        return 90;
    if (!has(u"left"))
        return 180;
    return 270;
}

StoryPaint solidPaint(QColor color)
{
    StoryPaint paint;
    paint.color = color;
    return paint;
}

// Unknown positions at the ends become 0 and 1, runs between known ones are spread evenly, and
// the result never decreases and stays in 0..1.
std::vector<double> normalisedStops(std::vector<std::optional<double>> positions)
{
    if (!positions.front())
        positions.front() = 0.0;
    if (!positions.back())
        positions.back() = 1.0;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        if (positions[i])
            continue;
        // The last position is known by now, so this search ends inside the list; the entry before
        // i is known as well, because each earlier gap has been filled.
        std::size_t k = i;
        while (!positions[k])
            ++k;
        const double from = *positions[i - 1];
        const double to = *positions[k];
        for (std::size_t j = i; j < k; ++j)
            positions[j] = from + (to - from) * double(j - i + 1) / double(k - i + 1);
        i = k;
    }
    std::vector<double> stops;
    double running = 0;
    for (const auto &p : positions) {
        // A position lower than an earlier one is raised to it: 0.6, 0.4 becomes 0.6, 0.6.
        running = std::max(running, std::clamp(*p, 0.0, 1.0));
        stops.push_back(running);
    }
    return stops;
}

std::optional<double> stopPosition(const QString &number, const QString &unit)
{
    // Pixel positions and numbers without a unit count as unknown, to be filled in by
    // normalisedStops.
    if (unit != u"%"_s)
        return std::nullopt;
    return paintDecimal(number, 0) / 100;
}

StoryPaint gradientPaint(const QString &args, bool repeating)
{
    static const QRegularExpression stop(
        u"^(.*?)\\s+(-?[\\d.]+)(%|px)?(?:\\s+(-?[\\d.]+)(%|px)?)?$"_s);
    QStringList pieces = splitTopLevel(args);
    // 180 degrees, top to bottom, applies when no direction is given. The first piece is removed
    // only if it was a direction; otherwise it stays as a colour stop.
    double angle = 180;
    if (!pieces.isEmpty()) {
        const QString first = pieces.front().toLower();
        if (const auto parsed = parseAngle(first)) {
            angle = *parsed;
            pieces.removeFirst();
        } else if (first.startsWith(u"to "_s)) {
            angle = sideAngle(first.mid(3));
            pieces.removeFirst();
        }
    }
    std::vector<QColor> colors;
    std::vector<std::optional<double>> positions;
    for (const QString &piece : std::as_const(pieces)) {
        if (const auto color = parseCssColor(piece)) {
            colors.push_back(*color);
            positions.emplace_back();
            continue;
        }
        const QRegularExpressionMatch m = stop.match(piece);
        // Pieces that yield no colour are skipped, and the rest of the gradient still counts.
        if (!m.hasMatch())
            continue;
        const auto color = parseCssColor(m.captured(1));
        if (!color)
            continue;
        colors.push_back(*color);
        positions.push_back(stopPosition(m.captured(2), m.captured(3)));
        // Two positions after one colour make two stops of that colour: "red 10% 30%" holds red
        // from 0.1 to 0.3. Colours and positions must grow together, as they are matched by index.
        if (m.hasCaptured(4)) {
            colors.push_back(*color);
            positions.push_back(stopPosition(m.captured(4), m.captured(5)));
        }
    }
    if (colors.empty())
        return solidPaint(QColor::fromRgba(kStoryFallbackColor));
    if (colors.size() == 1)
        return solidPaint(colors.front());
    StoryPaint paint;
    paint.color = QColor::fromRgba(0xFF000000u);
    paint.angle = angle;
    paint.repeating = repeating;
    // With no known position the stops stay unset, and the painter spreads the colours evenly.
    if (std::any_of(positions.begin(), positions.end(),
                    [](const auto &p) { return p.has_value(); }))
        paint.stops = normalisedStops(positions);
    paint.colors = std::move(colors);
    return paint;
}

} // namespace

std::optional<QColor> parseCssColor(const QString &input)
{
    // The hex and functional patterns below match lower case only, so the text is lowered once
    // here.
    const QString text = input.trimmed().toLower();
    if (text.isEmpty())
        return std::nullopt;
    static const std::pair<const char16_t *, QRgb> kNames[] = {
        {u"white", 0xFFFFFFFF},  {u"black", 0xFF000000},  {u"transparent", 0x00000000},
        {u"red", 0xFFFF0000},    {u"green", 0xFF008000},  {u"blue", 0xFF0000FF},
        {u"orange", 0xFFFFA500}, {u"purple", 0xFF800080}, {u"gray", 0xFF808080},
        {u"grey", 0xFF808080},   {u"yellow", 0xFFFFFF00}, {u"pink", 0xFFFFC0CB},
    };
    for (const auto &[name, value] : kNames) {
        if (text == QStringView(name))
            return QColor::fromRgba(value);
    }
    if (text.startsWith(u'#'))
        return paintHex(text.mid(1));
    return paintFunctional(text);
}

StoryPaint parseStoryBackground(const QString &input)
{
    static const QRegularExpression gradient(
        u"^(?:-webkit-)?(repeating-)?linear-gradient\\((.*)\\)$"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression anyColor(
        u"#[0-9a-fA-F]{3,8}\\b|rgba?\\([^)]*\\)|hsla?\\([^)]*\\)"_s);
    const QString text = input.trimmed();
    // The gradient test comes first, because the search for any colour further down would reduce a
    // gradient to its first colour.
    const QRegularExpressionMatch m = gradient.match(text);
    if (m.hasMatch())
        return gradientPaint(m.captured(2), m.hasCaptured(1) && !m.captured(1).isEmpty());
    if (const auto color = parseCssColor(text))
        return solidPaint(*color);
    // Text of another form still gives its first recognisable colour: "radial-gradient(#112233,
    // #445566)" is painted as plain #112233.
    const QRegularExpressionMatch found = anyColor.match(text);
    if (found.hasMatch()) {
        if (const auto color = parseCssColor(found.captured(0)))
            return solidPaint(*color);
    }
    return solidPaint(QColor::fromRgba(kStoryFallbackColor));
}

std::optional<StoryGradient> StoryPaint::gradientFor(QSizeF size) const
{
    if (!isGradient())
        return std::nullopt;
    const double a = angle * std::numbers::pi / 180;
    const double s = std::sin(a);
    const double c = std::cos(a);
    // An empty box counts as 1 wide or high, which avoids dividing by zero below.
    const double w = size.width() > 0 ? size.width() : 1;
    const double h = size.height() > 0 ? size.height() : 1;
    // Half the length of the line at which the corners of the box get the end colours. On a 100 ×
    // 200 box at 45 degrees it is about 106, and end becomes (1.5, -0.75), so the ends may lie
    // outside the box. The minus on c is there because y grows downwards while 0 degrees points
    // up.
    const double half = (std::abs(s) * w + std::abs(c) * h) / 2;
    const QPointF end(s * half / (w / 2), -c * half / (h / 2));
    StoryGradient g;
    g.begin = -end;
    g.end = end;
    g.colors = colors;
    if (stops)
        g.stops = *stops;
    g.repeat = repeating;
    return g;
}

} // namespace velto::chat
