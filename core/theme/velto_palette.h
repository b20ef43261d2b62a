/*
 * Pairs two constant colour tables with a QObject that shows one of them to C++ and QML. C++ calls
 * static getters, which look up the palette in force at each call; QML reads the same getters as
 * properties of the single instance. The properties share one notify signal, so a switch through
 * use() makes the bindings on them read again. A new stored colour needs a field, a value at the
 * same place in both tables, a getter and a property.
 */
#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QObject>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

// One of the program's two fixed colour sets. Colours are 32-bit ARGB values; only the two
// constants light and dark exist.
struct VeltoPalette
{
    bool isDark;
    // veltoTheme takes ink as the primary colour for the light palette only; for the dark one it
    // uses a fixed brand colour.
    QRgb ink;
    QRgb ink3;
    QRgb paper;
    QRgb paper2;
    // surface and surface2 are both white in the light palette and differ only in the dark one, so
    // a mix-up of the two shows only there.
    QRgb surface;
    QRgb surface2;
    QRgb line;
    QRgb lineSoft;
    QRgb text;
    QRgb muted;
    QRgb faint;
    // The endings Light and Dark fit the light palette: in the dark one kraftLight is the darkest
    // of the three and kraftDark the lightest.
    QRgb kraft;
    QRgb kraftLight;
    QRgb kraftDark;
    // In veltoTheme tabSoft is a container colour and tabDark the colour drawn on it; in the dark
    // palette tabDark is the lighter of the two.
    QRgb tabDark;
    QRgb tabSoft;
    // Each status colour has a Soft partner, pale in the light palette and very dark in the dark
    // one. veltoTheme uses bad both as the error colour and as the content colour on badSoft.
    QRgb ok;
    QRgb okSoft;
    QRgb warn;
    QRgb warnSoft;
    QRgb bad;
    QRgb badSoft;
    QRgb info;
    QRgb infoSoft;
    // accentChat equals ok and accentMeet equals info in both tables, but as separate copies, so
    // changing one does not move the other.
    QRgb accentChat;
    QRgb accentMeet;
    QRgb accentDrive;
    QRgb accentAbsensi;
    QRgb accentCenter;
    QRgb accentCareers;
    QRgb accentAi;
    // The two ends of heroGradient, dark in both palettes, so content on top needs a light colour
    // either way.
    QRgb heroStart;
    QRgb heroEnd;
    QRgb skeletonBase;
    QRgb skeletonHighlight;
    // The one translucent colour: alpha 0x99 is 153 of 255, or 60%, in the light palette, and 0xB3
    // is 179 of 255, about 70%, in the dark one.
    QRgb scrim;

    // Only declared here, because the struct is incomplete inside its own body and cannot hold a
    // constexpr member of its own type; the definitions follow it.
    static const VeltoPalette light;
    static const VeltoPalette dark;
};

// Values are matched to fields by position, and all after the first have the same type, so a
// swapped pair still compiles. inline lets several source files include the definition without a
// duplicate symbol.
inline constexpr VeltoPalette VeltoPalette::light{
    false,      0xFF242424, 0xFF4A4744, 0xFFF6F5F2, 0xFFECEAE6, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFE0DDD8,
    0xFFECEAE6, 0xFF242424, 0xFF5C5852, 0xFF77726B, 0xFFB98A55, 0xFFF3E8D8, 0xFF85602F, 0xFFC2330D,
    0xFFFFEBE3, 0xFF1B744C, 0xFFE2F3EA, 0xFF8F5C0E, 0xFFFDF1DC, 0xFFC0341F, 0xFFFBE7E3, 0xFF2F5A9E,
    0xFFE7EEF8, 0xFF1B744C, 0xFF2F5A9E, 0xFF85602F, 0xFFE23C12, 0xFF6A4A9A, 0xFF0F7480, 0xFFB2365F,
    0xFF242424, 0xFF2E2C2A, 0xFFECEAE6, 0xFFF8F7F4, 0x99161616};

// Same order as light. A value left off the end would become zero, a fully transparent colour,
// without a compile error.
inline constexpr VeltoPalette VeltoPalette::dark{
    true,       0xFF6E6A65, 0xFFA39E97, 0xFF121212, 0xFF262523, 0xFF1B1B1A, 0xFF222220, 0xFF34322F,
    0xFF2A2927, 0xFFF2F0EC, 0xFFB4AEA6, 0xFF8E8880, 0xFFD6AE7B, 0xFF3A2F22, 0xFFE6C597, 0xFFFF7A52,
    0xFF3A1E14, 0xFF4CB884, 0xFF15291F, 0xFFE2A746, 0xFF33270F, 0xFFF5826F, 0xFF3A1B16, 0xFF7FA6E6,
    0xFF172338, 0xFF4CB884, 0xFF7FA6E6, 0xFFD6AE7B, 0xFFFF6A3D, 0xFFB094DD, 0xFF4DB8C2, 0xFFEA82A3,
    0xFF262524, 0xFF2C2B29, 0xFF232220, 0xFF2E2C2A, 0xB3000000};

// The palette in force and its colours by name, for C++ (static members) and QML (the singleton
// VeltoColors, whose properties change together when the palette switches).
class VeltoColors final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Whether the dark palette is in force.
    Q_PROPERTY(bool isDark READ isDark NOTIFY paletteChanged)
    Q_PROPERTY(QColor ink READ ink NOTIFY paletteChanged)
    Q_PROPERTY(QColor ink3 READ ink3 NOTIFY paletteChanged)
    Q_PROPERTY(QColor paper READ paper NOTIFY paletteChanged)
    Q_PROPERTY(QColor paper2 READ paper2 NOTIFY paletteChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY paletteChanged)
    Q_PROPERTY(QColor surface2 READ surface2 NOTIFY paletteChanged)
    Q_PROPERTY(QColor line READ line NOTIFY paletteChanged)
    Q_PROPERTY(QColor lineSoft READ lineSoft NOTIFY paletteChanged)
    Q_PROPERTY(QColor text READ text NOTIFY paletteChanged)
    Q_PROPERTY(QColor muted READ muted NOTIFY paletteChanged)
    Q_PROPERTY(QColor faint READ faint NOTIFY paletteChanged)
    Q_PROPERTY(QColor kraft READ kraft NOTIFY paletteChanged)
    Q_PROPERTY(QColor kraftLight READ kraftLight NOTIFY paletteChanged)
    Q_PROPERTY(QColor kraftDark READ kraftDark NOTIFY paletteChanged)
    Q_PROPERTY(QColor tabDark READ tabDark NOTIFY paletteChanged)
    Q_PROPERTY(QColor tabSoft READ tabSoft NOTIFY paletteChanged)
    Q_PROPERTY(QColor ok READ ok NOTIFY paletteChanged)
    Q_PROPERTY(QColor okSoft READ okSoft NOTIFY paletteChanged)
    Q_PROPERTY(QColor warn READ warn NOTIFY paletteChanged)
    Q_PROPERTY(QColor warnSoft READ warnSoft NOTIFY paletteChanged)
    Q_PROPERTY(QColor bad READ bad NOTIFY paletteChanged)
    Q_PROPERTY(QColor badSoft READ badSoft NOTIFY paletteChanged)
    Q_PROPERTY(QColor info READ info NOTIFY paletteChanged)
    Q_PROPERTY(QColor infoSoft READ infoSoft NOTIFY paletteChanged)
    Q_PROPERTY(QColor accentChat READ accentChat NOTIFY paletteChanged)
    Q_PROPERTY(QColor accentMeet READ accentMeet NOTIFY paletteChanged)
    Q_PROPERTY(QColor accentDrive READ accentDrive NOTIFY paletteChanged)
    Q_PROPERTY(QColor accentAbsensi READ accentAbsensi NOTIFY paletteChanged)
    Q_PROPERTY(QColor accentCenter READ accentCenter NOTIFY paletteChanged)
    Q_PROPERTY(QColor accentCareers READ accentCareers NOTIFY paletteChanged)
    Q_PROPERTY(QColor accentAi READ accentAi NOTIFY paletteChanged)
    Q_PROPERTY(QColor heroStart READ heroStart NOTIFY paletteChanged)
    Q_PROPERTY(QColor heroEnd READ heroEnd NOTIFY paletteChanged)
    Q_PROPERTY(QColor skeletonBase READ skeletonBase NOTIFY paletteChanged)
    Q_PROPERTY(QColor skeletonHighlight READ skeletonHighlight NOTIFY paletteChanged)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY paletteChanged)
    // The focus-ring colour of the palette in force.
    Q_PROPERTY(QColor focus READ focus NOTIFY paletteChanged)

public:
    // Built on the first call. The colour getters are static and work without it; the object is
    // there for the signal and for QML.
    static VeltoColors &instance();
    static VeltoColors *create(QQmlEngine *, QJSEngine *);

    // Makes the dark or the light palette current; true only when this switched palettes.
    static bool use(bool dark);
    // The reference stays valid, as both palettes are constants, but it does not follow a later
    // switch, so call again rather than keep it.
    [[nodiscard]] static const VeltoPalette &current();

    [[nodiscard]] static bool isDark() { return current().isDark; }
    // fromRgba keeps the alpha byte, while QColor's constructor from a QRgb ignores it and gives
    // an opaque colour. For scrim that would lose the translucency.
    [[nodiscard]] static QColor ink() { return QColor::fromRgba(current().ink); }
    [[nodiscard]] static QColor ink3() { return QColor::fromRgba(current().ink3); }
    [[nodiscard]] static QColor paper() { return QColor::fromRgba(current().paper); }
    [[nodiscard]] static QColor paper2() { return QColor::fromRgba(current().paper2); }
    [[nodiscard]] static QColor surface() { return QColor::fromRgba(current().surface); }
    [[nodiscard]] static QColor surface2() { return QColor::fromRgba(current().surface2); }
    [[nodiscard]] static QColor line() { return QColor::fromRgba(current().line); }
    [[nodiscard]] static QColor lineSoft() { return QColor::fromRgba(current().lineSoft); }
    [[nodiscard]] static QColor text() { return QColor::fromRgba(current().text); }
    [[nodiscard]] static QColor muted() { return QColor::fromRgba(current().muted); }
    [[nodiscard]] static QColor faint() { return QColor::fromRgba(current().faint); }
    [[nodiscard]] static QColor kraft() { return QColor::fromRgba(current().kraft); }
    [[nodiscard]] static QColor kraftLight() { return QColor::fromRgba(current().kraftLight); }
    [[nodiscard]] static QColor kraftDark() { return QColor::fromRgba(current().kraftDark); }
    [[nodiscard]] static QColor tabDark() { return QColor::fromRgba(current().tabDark); }
    [[nodiscard]] static QColor tabSoft() { return QColor::fromRgba(current().tabSoft); }
    [[nodiscard]] static QColor ok() { return QColor::fromRgba(current().ok); }
    [[nodiscard]] static QColor okSoft() { return QColor::fromRgba(current().okSoft); }
    [[nodiscard]] static QColor warn() { return QColor::fromRgba(current().warn); }
    [[nodiscard]] static QColor warnSoft() { return QColor::fromRgba(current().warnSoft); }
    [[nodiscard]] static QColor bad() { return QColor::fromRgba(current().bad); }
    [[nodiscard]] static QColor badSoft() { return QColor::fromRgba(current().badSoft); }
    [[nodiscard]] static QColor info() { return QColor::fromRgba(current().info); }
    [[nodiscard]] static QColor infoSoft() { return QColor::fromRgba(current().infoSoft); }
    [[nodiscard]] static QColor accentChat() { return QColor::fromRgba(current().accentChat); }
    [[nodiscard]] static QColor accentMeet() { return QColor::fromRgba(current().accentMeet); }
    [[nodiscard]] static QColor accentDrive() { return QColor::fromRgba(current().accentDrive); }
    [[nodiscard]] static QColor accentAbsensi()
    {
        return QColor::fromRgba(current().accentAbsensi);
    }
    [[nodiscard]] static QColor accentCenter() { return QColor::fromRgba(current().accentCenter); }
    [[nodiscard]] static QColor accentCareers()
    {
        return QColor::fromRgba(current().accentCareers);
    }
    [[nodiscard]] static QColor accentAi() { return QColor::fromRgba(current().accentAi); }
    [[nodiscard]] static QColor heroStart() { return QColor::fromRgba(current().heroStart); }
    [[nodiscard]] static QColor heroEnd() { return QColor::fromRgba(current().heroEnd); }
    [[nodiscard]] static QColor skeletonBase() { return QColor::fromRgba(current().skeletonBase); }
    [[nodiscard]] static QColor skeletonHighlight()
    {
        return QColor::fromRgba(current().skeletonHighlight);
    }
    [[nodiscard]] static QColor scrim() { return QColor::fromRgba(current().scrim); }

    [[nodiscard]] static QColor focus();
    // A new gradient from the top-left to the bottom-right corner (object bounding mode) over
    // heroStart then heroEnd.
    [[nodiscard]] static QLinearGradient heroGradient();
    // The dark value under the dark palette, else the light value.
    template <typename T>
    [[nodiscard]] static T pick(T light, T dark)
    {
        // Both values exist before the choice is made; the move spares a copy of the chosen one.
        return isDark() ? std::move(dark) : std::move(light);
    }
    // color with its alpha replaced by alpha (in the dark palette alpha × 1.6, at most 1).
    Q_INVOKABLE [[nodiscard]] static QColor tint(const QColor &color, double alpha = 0.12);
    // The QML form of pick.
    Q_INVOKABLE [[nodiscard]] static QVariant pick(const QVariant &light, const QVariant &dark);

Q_SIGNALS:
    // Emitted by use() after the switch, and only when the palette really changed.
    void paletteChanged();

private:
    // Private, so C++ has to go through instance(), and QML uses create instead of constructing an
    // object of its own.
    VeltoColors() = default;
};

} // namespace velto::core
