#pragma once

#include "core/theme/velto_palette.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QSizeF>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

// Fixed brand colours that do not change with the palette.
namespace brand {
inline constexpr QRgb kOrange = 0xFFFF451A;
inline constexpr QRgb kNearBlack = 0xFF141414;
inline constexpr QRgb kDeepInk = 0xFF1A1A1A;
inline constexpr QRgb kLightInk = 0xFFF5F3EF;
inline constexpr QRgb kLightPrimary = 0xFFF2F0EC;
inline constexpr QRgb kSnackBarGrey = 0xFF34322F;
inline constexpr QRgb kAccentOnDark = 0xFFFF8A66;
// Colours of outside brands and marks that keep their own colour in both palettes.
inline constexpr QRgb kWhatsAppGreen = 0xFF1F8F4E;
inline constexpr QRgb kGoogleBlue = 0xFF4285F4;
inline constexpr QRgb kSerifGold = 0xFFD9B07A;
// The focus colours at full strength, for the keyboard focus ring.
inline constexpr QRgb kFocusLight = 0xFFC2330D;
inline constexpr QRgb kFocusDark = 0xFFFF8A66;
} // namespace brand

// One style of the type scale: the font (family, size, weight, letter spacing), its colour and
// its line height as a multiple of the size.
struct TextStyle
{
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight)

public:
    QFont font;
    QColor color;
    qreal lineHeight = 1.0;
    bool operator==(const TextStyle &) const = default;
};

// The fifteen styles of the type scale.
struct TypeScale
{
    Q_GADGET
    QML_VALUE_TYPE(typeScale)
    Q_PROPERTY(velto::core::TextStyle displayLarge MEMBER displayLarge)
    Q_PROPERTY(velto::core::TextStyle displayMedium MEMBER displayMedium)
    Q_PROPERTY(velto::core::TextStyle displaySmall MEMBER displaySmall)
    Q_PROPERTY(velto::core::TextStyle headlineLarge MEMBER headlineLarge)
    Q_PROPERTY(velto::core::TextStyle headlineMedium MEMBER headlineMedium)
    Q_PROPERTY(velto::core::TextStyle headlineSmall MEMBER headlineSmall)
    Q_PROPERTY(velto::core::TextStyle titleLarge MEMBER titleLarge)
    Q_PROPERTY(velto::core::TextStyle titleMedium MEMBER titleMedium)
    Q_PROPERTY(velto::core::TextStyle titleSmall MEMBER titleSmall)
    Q_PROPERTY(velto::core::TextStyle bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(velto::core::TextStyle bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(velto::core::TextStyle bodySmall MEMBER bodySmall)
    Q_PROPERTY(velto::core::TextStyle labelLarge MEMBER labelLarge)
    Q_PROPERTY(velto::core::TextStyle labelMedium MEMBER labelMedium)
    Q_PROPERTY(velto::core::TextStyle labelSmall MEMBER labelSmall)

public:
    TextStyle displayLarge, displayMedium, displaySmall, headlineLarge, headlineMedium,
        headlineSmall, titleLarge, titleMedium, titleSmall, bodyLarge, bodyMedium, bodySmall,
        labelLarge, labelMedium, labelSmall;
};

// The Material colour scheme built from a palette.
struct ColorScheme
{
    Q_GADGET
    QML_VALUE_TYPE(colorScheme)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor onError MEMBER onError)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer)
    Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer)
    Q_PROPERTY(QColor onSecondaryContainer MEMBER onSecondaryContainer)
    Q_PROPERTY(QColor tertiary MEMBER tertiary)
    Q_PROPERTY(QColor onTertiary MEMBER onTertiary)
    Q_PROPERTY(QColor errorContainer MEMBER errorContainer)
    Q_PROPERTY(QColor onErrorContainer MEMBER onErrorContainer)
    Q_PROPERTY(QColor surfaceContainerLowest MEMBER surfaceContainerLowest)
    Q_PROPERTY(QColor surfaceContainerLow MEMBER surfaceContainerLow)
    Q_PROPERTY(QColor surfaceContainer MEMBER surfaceContainer)
    Q_PROPERTY(QColor surfaceContainerHigh MEMBER surfaceContainerHigh)
    Q_PROPERTY(QColor surfaceContainerHighest MEMBER surfaceContainerHighest)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant)
    Q_PROPERTY(QColor inverseSurface MEMBER inverseSurface)
    Q_PROPERTY(QColor onInverseSurface MEMBER onInverseSurface)
    Q_PROPERTY(QColor inversePrimary MEMBER inversePrimary)

public:
    QColor primary, onPrimary, secondary, onSecondary, error, onError, surface, onSurface,
        primaryContainer, onPrimaryContainer, secondaryContainer, onSecondaryContainer, tertiary,
        onTertiary, errorContainer, onErrorContainer, surfaceContainerLowest, surfaceContainerLow,
        surfaceContainer, surfaceContainerHigh, surfaceContainerHighest, onSurfaceVariant, outline,
        outlineVariant, inverseSurface, onInverseSurface, inversePrimary;
    QColor shadow = Qt::black;
    QColor scrim = Qt::black;
    QColor surfaceTint = Qt::transparent;
};

// An outline border: colour, width and corner radius.
struct OutlineBorder
{
    QColor color;
    qreal width = 1.0;
    qreal radius = 0.0;
};

// One shadow: colour, offset and blur radius.
struct Shadow
{
    Q_GADGET
    QML_VALUE_TYPE(shadow)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal offsetX MEMBER offsetX)
    Q_PROPERTY(qreal offsetY MEMBER offsetY)
    Q_PROPERTY(qreal blurRadius MEMBER blurRadius)

public:
    QColor color;
    qreal offsetX = 0;
    qreal offsetY = 0;
    qreal blurRadius = 0;
};

// The complete theme of the program's controls for one palette.
struct ThemeData
{
    bool isDark = false;
    QString fontFamily;
    ColorScheme scheme;
    TypeScale text;
    QColor scaffoldBackground;
    QColor focus;
    QColor hover;
    QColor highlight;
    QColor splash;
    qreal iconSize = 22;
    QColor iconColor;

    struct FilledButton
    {
        QColor background, foreground, disabledBackground, disabledForeground;
        QSizeF minimumSize;
        qreal horizontalPadding = 0;
        qreal radius = 0;
        QFont font;
    } filledButton;

    struct TextField
    {
        QColor fill;
        qreal paddingHorizontal = 0, paddingVertical = 0;
        OutlineBorder enabled, focused, error, focusedError, disabled;
    } textField;
};

// The system-bar style of a palette (for platforms with such bars).
struct OverlayStyle
{
    QColor statusBar;
    bool statusIconsDark = false;
    QColor navigationBar;
    bool navigationIconsDark = false;
};

// The one font family of the program's text.
inline constexpr char16_t kFontFamily[] = u"PlusJakartaSans";

// The theme built from palette.
[[nodiscard]] ThemeData veltoTheme(const VeltoPalette &palette);
// The type scale in palette's colours.
[[nodiscard]] TypeScale typeScale(const VeltoPalette &palette);
[[nodiscard]] OverlayStyle veltoOverlayStyle(bool dark);
// One soft shadow; alpha × 4 (at most 1) in the dark palette.
[[nodiscard]] Shadow softShadow(double alpha = 0.06);
// The shadow of floating panels.
[[nodiscard]] Shadow floatingShadow();
// style with digits of equal width: the same font in the tabular face.
[[nodiscard]] TextStyle tabular(TextStyle style);
[[nodiscard]] QFont tabular(QFont font);
// The decorative serif accent (falls back to the system's serif when the face is missing).
[[nodiscard]] TextStyle serifAccent(const QColor &color, qreal pixelSize);

// The theme of the palette in force, for QML; changes with the palette.
class VeltoTheme final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Whether the dark palette is in force.
    Q_PROPERTY(bool isDark READ isDark NOTIFY themeChanged)
    // The font family of every text.
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    // The colour scheme of the controls.
    Q_PROPERTY(velto::core::ColorScheme scheme READ scheme NOTIFY themeChanged)
    // The fifteen text styles.
    Q_PROPERTY(velto::core::TypeScale text READ text NOTIFY themeChanged)
    // Fixed brand colours.
    Q_PROPERTY(QColor brandOrange READ brandOrange CONSTANT)
    Q_PROPERTY(QColor nearBlack READ nearBlack CONSTANT)
    Q_PROPERTY(QColor lightInk READ lightInk CONSTANT)
    Q_PROPERTY(QColor deepInk READ deepInk CONSTANT)
    Q_PROPERTY(QColor snackBarGrey READ snackBarGrey CONSTANT)
    Q_PROPERTY(QColor accentOnDark READ accentOnDark CONSTANT)
    Q_PROPERTY(QColor whatsAppGreen READ whatsAppGreen CONSTANT)
    Q_PROPERTY(QColor googleBlue READ googleBlue CONSTANT)
    Q_PROPERTY(QColor serifGold READ serifGold CONSTANT)
    // The keyboard focus ring: the theme's focus colour at full strength.
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY themeChanged)
    // The family of the icon font and of the serif accent.
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)
    Q_PROPERTY(QString serifFamily READ serifFamily CONSTANT)
    // The family of the tabular face (digits of equal width).
    Q_PROPERTY(QString tabularFamily READ tabularFamily CONSTANT)

public:
    static VeltoTheme &instance();
    static VeltoTheme *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool isDark() const { return m_data.isDark; }
    [[nodiscard]] QString fontFamily() const { return m_data.fontFamily; }
    [[nodiscard]] ColorScheme scheme() const { return m_data.scheme; }
    [[nodiscard]] TypeScale text() const { return m_data.text; }
    [[nodiscard]] const ThemeData &data() const { return m_data; }
    [[nodiscard]] static QColor brandOrange() { return QColor::fromRgba(brand::kOrange); }
    [[nodiscard]] static QColor nearBlack() { return QColor::fromRgba(brand::kNearBlack); }
    [[nodiscard]] static QColor lightInk() { return QColor::fromRgba(brand::kLightInk); }
    [[nodiscard]] static QColor deepInk() { return QColor::fromRgba(brand::kDeepInk); }
    [[nodiscard]] static QColor snackBarGrey() { return QColor::fromRgba(brand::kSnackBarGrey); }
    [[nodiscard]] static QColor accentOnDark() { return QColor::fromRgba(brand::kAccentOnDark); }
    [[nodiscard]] static QColor whatsAppGreen() { return QColor::fromRgba(brand::kWhatsAppGreen); }
    [[nodiscard]] static QColor googleBlue() { return QColor::fromRgba(brand::kGoogleBlue); }
    [[nodiscard]] static QColor serifGold() { return QColor::fromRgba(brand::kSerifGold); }
    [[nodiscard]] QColor focusRing() const
    {
        return QColor::fromRgba(m_data.isDark ? brand::kFocusDark : brand::kFocusLight);
    }
    [[nodiscard]] static QString iconFamily();
    [[nodiscard]] static QString serifFamily();
    [[nodiscard]] static QString tabularFamily();

    // A soft shadow of the palette in force.
    Q_INVOKABLE [[nodiscard]] velto::core::Shadow soft(double alpha = 0.06) const;
    // The floating-panel shadow of the palette in force.
    Q_INVOKABLE [[nodiscard]] velto::core::Shadow floating() const;
    // font with tabular figures.
    Q_INVOKABLE [[nodiscard]] QFont tabular(const QFont &font) const;
    // The serif accent style in color at pixelSize.
    Q_INVOKABLE [[nodiscard]] velto::core::TextStyle serif(const QColor &color,
                                                           qreal pixelSize) const;

Q_SIGNALS:
    void themeChanged();

private:
    VeltoTheme();
    ThemeData m_data;
};

} // namespace velto::core
