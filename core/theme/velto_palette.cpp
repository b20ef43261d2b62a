/*
 * Tracks which of the two fixed palettes is in force and works out the colours that are not stored
 * in them. One pointer is the whole state: use() moves it and signals, and the getters read
 * through current().
 */
#include "core/theme/velto_palette.h"

#include "core/qml_singleton.h"

#include <algorithm>

namespace velto::core {
namespace {

const VeltoPalette *g_current = &VeltoPalette::light;

} // namespace

VeltoColors &VeltoColors::instance()
{
    static VeltoColors colors;
    return colors;
}

VeltoColors *VeltoColors::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<VeltoColors>();
}

bool VeltoColors::use(bool dark)
{
    const VeltoPalette *wanted = dark ? &VeltoPalette::dark : &VeltoPalette::light;
    // Asking for the palette already in force emits nothing, so bindings are not evaluated again.
    if (wanted == g_current)
        return false;
    // Set before the signal, because listeners read the new colours while it is being emitted.
    g_current = wanted;
    Q_EMIT instance().paletteChanged();
    return true;
}

const VeltoPalette &VeltoColors::current()
{
    return *g_current;
}

QColor VeltoColors::focus()
{
    return QColor::fromRgba(isDark() ? 0xFFFF8A66 : 0xFFC2330D);
}

QLinearGradient VeltoColors::heroGradient()
{
    QLinearGradient gradient(0, 0, 1, 1);
    // Coordinates 0 to 1 now span the filled shape; as logical coordinates the gradient would end
    // after one pixel.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, heroStart());
    gradient.setColorAt(1, heroEnd());
    return gradient;
}

QColor VeltoColors::tint(const QColor &color, double alpha)
{
    // In the dark palette 0.12 becomes 0.192, and 0.7 gives 1.12, cut to 1.
    const double a = std::clamp(isDark() ? alpha * 1.6 : alpha, 0.0, 1.0);
    QColor out = color;
    out.setAlphaF(static_cast<float>(a));
    return out;
}

QVariant VeltoColors::pick(const QVariant &light, const QVariant &dark)
{
    return isDark() ? dark : light;
}

} // namespace velto::core

#include "moc_velto_palette.cpp"
