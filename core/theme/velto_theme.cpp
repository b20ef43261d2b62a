/*
 * Turns a palette into finished values for the controls: fonts, colours, borders, shadows and
 * system-bar styles. veltoTheme and typeScale depend only on the palette handed in, whereas the
 * shadow functions ask VeltoColors which palette is in force. VeltoTheme keeps one built ThemeData
 * for QML; each paletteChanged signal rebuilds it whole and is passed on as themeChanged.
 */
#include "core/theme/velto_theme.h"

#include "core/qml_singleton.h"
#include "core/theme/fonts.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

QColor rgba(QRgb value)
{
    return QColor::fromRgba(value);
}

// Puts alpha in place of the one in value instead of multiplying the two.
QColor withAlpha(QRgb value, double alpha)
{
    QColor c = rgba(value);
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

QFont font(qreal pixelSize, int weight, qreal letterSpacing = 0)
{
    QFont f(QString::fromUtf16(kFontFamily));
    // Without the bundled face the system's sans-serif takes over.
    f.setStyleHint(QFont::SansSerif);
    // QFont keeps whole pixel sizes; fractional sizes (14.5, 12.5) go through the point size
    // (a logical pixel is 0.75 pt at 96 dpi).
    if (pixelSize == qRound(pixelSize))
        f.setPixelSize(qRound(pixelSize));
    else
        f.setPointSizeF(pixelSize * 0.75);
    f.setWeight(static_cast<QFont::Weight>(weight));
    // Spacing is in pixels, not a percentage; a negative value such as -1.0 draws the letters
    // closer.
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

TextStyle style(qreal size, int weight, qreal height, qreal spacing, QRgb color)
{
    return TextStyle{font(size, weight, spacing), rgba(color), height};
}

OutlineBorder border(QColor color, qreal width)
{
    return OutlineBorder{std::move(color), width, 14};
}

} // namespace

TypeScale typeScale(const VeltoPalette &p)
{
    TypeScale t;
    t.displayLarge = style(40, 800, 1.05, -1.0, p.text);
    t.displayMedium = style(32, 800, 1.1, -0.8, p.text);
    t.displaySmall = style(28, 700, 1.15, -0.6, p.text);
    // A copy, so displaySmall has to be set first.
    t.headlineLarge = t.displaySmall;
    t.headlineMedium = style(25, 700, 1.2, -0.5, p.text);
    t.headlineSmall = style(21, 700, 1.25, -0.3, p.text);
    t.titleLarge = style(18, 700, 1.3, -0.2, p.text);
    t.titleMedium = style(16, 600, 1.35, -0.1, p.text);
    t.titleSmall = style(14, 600, 1.35, 0, p.text);
    t.bodyLarge = style(16, 400, 1.5, 0, p.text);
    t.bodyMedium = style(14.5, 400, 1.5, 0, p.text);
    t.bodySmall = style(13, 400, 1.4, 0, p.muted);
    t.labelLarge = style(15, 600, 1.2, 0, p.text);
    t.labelMedium = style(12.5, 600, 1.25, 0, p.muted);
    t.labelSmall = style(11.5, 600, 1.25, 0.2, p.faint);
    return t;
}

ThemeData veltoTheme(const VeltoPalette &p)
{
    // Primary and the colour on it trade lightness with the palette: white on ink in light, deep
    // ink on off-white in dark. The dark palette's own ink is a mid grey and is not used here.
    const QColor primary = p.isDark ? rgba(brand::kLightPrimary) : rgba(p.ink);
    const QColor onPrimary = p.isDark ? rgba(brand::kDeepInk) : QColor(Qt::white);

    ThemeData t;
    t.isDark = p.isDark;
    t.fontFamily = QString::fromUtf16(kFontFamily);
    auto &s = t.scheme;
    s.primary = primary;
    s.onPrimary = onPrimary;
    s.secondary = rgba(brand::kOrange);
    s.onSecondary = rgba(brand::kNearBlack);
    s.error = rgba(p.bad);
    s.onError = Qt::white;
    s.surface = rgba(p.surface);
    s.onSurface = rgba(p.text);
    s.primaryContainer = rgba(p.paper2);
    s.onPrimaryContainer = rgba(p.text);
    s.secondaryContainer = rgba(p.tabSoft);
    s.onSecondaryContainer = rgba(p.tabDark);
    s.tertiary = rgba(p.kraft);
    s.onTertiary = rgba(brand::kDeepInk);
    s.errorContainer = rgba(p.badSoft);
    s.onErrorContainer = rgba(p.bad);
    s.surfaceContainerLowest = rgba(p.surface);
    s.surfaceContainerLow = rgba(p.surface);
    s.surfaceContainer = rgba(p.surface2);
    s.surfaceContainerHigh = rgba(p.surface2);
    s.surfaceContainerHighest = rgba(p.paper2);
    s.onSurfaceVariant = rgba(p.muted);
    s.outline = rgba(p.line);
    s.outlineVariant = rgba(p.lineSoft);
    s.inverseSurface = rgba(p.isDark ? brand::kLightPrimary : 0xFF242424);
    s.onInverseSurface = rgba(p.isDark ? brand::kDeepInk : brand::kLightInk);
    s.inversePrimary = rgba(brand::kOrange);

    t.text = typeScale(p);
    t.scaffoldBackground = rgba(p.paper);
    // Only 24% of the focus colour; VeltoTheme::focusRing gives it at full strength.
    t.focus = withAlpha(p.isDark ? brand::kFocusDark : brand::kFocusLight, 0.24);
    t.hover = withAlpha(p.text, 0.04);
    t.highlight = withAlpha(p.text, 0.05);
    t.splash = withAlpha(p.text, 0.06);
    t.iconColor = rgba(p.text);

    auto &fb = t.filledButton;
    fb.background = primary;
    fb.foreground = onPrimary;
    fb.disabledBackground = rgba(p.paper2);
    fb.disabledForeground = rgba(p.faint);
    fb.minimumSize = QSizeF(64, 52);
    fb.horizontalPadding = 22;
    fb.radius = 14;
    fb.font = font(15, 700);

    auto &tf = t.textField;
    tf.fill = rgba(p.surface);
    tf.paddingHorizontal = 16;
    tf.paddingVertical = 15;
    tf.enabled = border(rgba(p.line), 1);
    // Focus also shows in the width, 1.6 against 1, which is all that tells the two error borders
    // apart, since they share a colour.
    tf.focused = border(primary, 1.6);
    tf.error = border(rgba(p.bad), 1);
    tf.focusedError = border(rgba(p.bad), 1.6);
    tf.disabled = border(rgba(p.lineSoft), 1);
    return t;
}

OverlayStyle veltoOverlayStyle(bool dark)
{
    // The navigation bar repeats the dark palette's surface value, and the white below repeats the
    // light one's, so both must follow a change of surface.
    if (dark)
        return OverlayStyle{Qt::transparent, false, rgba(0xFF1B1B1A), false};
    return OverlayStyle{Qt::transparent, true, Qt::white, true};
}

Shadow softShadow(double alpha)
{
    // The default 0.06 becomes 0.24 in the dark palette; 0.3 would give 1.2 and is cut to 1.
    const double a = std::clamp(VeltoColors::isDark() ? alpha * 4 : alpha, 0.0, 1.0);
    return Shadow{withAlpha(0xFF000000, a), 0, 3, 10};
}

Shadow floatingShadow()
{
    return Shadow{withAlpha(0xFF000000, VeltoColors::isDark() ? 0.4 : 0.08), 0, 4, 12};
}

QFont tabular(QFont font)
{
    // The face's own "tnum" feature cannot be switched on in this Qt, so the figures come from a
    // copy of the face whose digits are the tabular forms.
    font.setFamily(QString::fromUtf16(kTabularFamily));
    return font;
}

TextStyle tabular(TextStyle style)
{
    style.font = tabular(std::move(style.font));
    return style;
}

TextStyle serifAccent(const QColor &color, qreal pixelSize)
{
    QFont f(QString::fromUtf16(kBundledSerifFamily));
    f.setStyleHint(QFont::Serif);
    f.setItalic(true);
    // Rounded to a whole pixel, 14.5 to 15, and at least 1, because QFont rejects a pixel size of
    // zero or less.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    return TextStyle{f, color, 1.0};
}

// Starts from the current palette, so a switch made earlier is already included. Calling
// VeltoColors::instance() here also completes that object first, so at exit the theme is destroyed
// before it.
VeltoTheme::VeltoTheme() : m_data(veltoTheme(VeltoColors::current()))
{
    connect(&VeltoColors::instance(), &VeltoColors::paletteChanged, this, [this] {
        // Rebuilt before the signal, so listeners read the new theme. A slot connected to
        // paletteChanged earlier than this one still finds the old data; themeChanged is the
        // signal to follow for theme values.
        m_data = veltoTheme(VeltoColors::current());
        Q_EMIT themeChanged();
    });
}

VeltoTheme &VeltoTheme::instance()
{
    static VeltoTheme theme;
    return theme;
}

VeltoTheme *VeltoTheme::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<VeltoTheme>();
}

QString VeltoTheme::iconFamily()
{
    return QString::fromUtf16(kBundledIconFamily);
}

QString VeltoTheme::serifFamily()
{
    return QString::fromUtf16(kBundledSerifFamily);
}

QString VeltoTheme::tabularFamily()
{
    return QString::fromUtf16(kTabularFamily);
}

QFont VeltoTheme::tabular(const QFont &font) const
{
    // The qualifier is needed: inside the class, plain tabular means this member, which would call
    // itself.
    return core::tabular(font);
}

Shadow VeltoTheme::soft(double alpha) const
{
    return softShadow(alpha);
}

Shadow VeltoTheme::floating() const
{
    return floatingShadow();
}

TextStyle VeltoTheme::serif(const QColor &color, qreal pixelSize) const
{
    return serifAccent(color, pixelSize);
}

} // namespace velto::core

#include "moc_velto_theme.cpp"
