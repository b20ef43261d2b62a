/*
 * Maps tiers, test modes and tracks to colours, labels and icon names for the assessment views.
 * tierColor is the base of the pill colours: fill and border change only its alpha, while icon and
 * text shift it through mix. Nothing is stored, so the palette arrives as an argument on each
 * call.
 */
#include "features/assessment/asm_style.h"

#include "core/qml_singleton.h"
#include "features/assessment/asm_markdown.h"
#include "features/assessment/asm_models.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::assessment {

AsmStyle &AsmStyle::instance()
{
    // Built on the first call and kept until the program ends; each call returns the same object.
    static AsmStyle style;
    return style;
}

AsmStyle *AsmStyle::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<AsmStyle>();
}

QColor AsmStyle::tierColor(int tier)
{
    // Values are ARGB with alpha first, so the leading FF means opaque.
    switch (tier) {
    case 1:
        return QColor::fromRgba(0xFFB07A4A);
    case 2:
        return QColor::fromRgba(0xFFA7B1BC);
    case 3:
        return QColor::fromRgba(0xFFC99A5F);
    case 4:
        return QColor::fromRgba(0xFF5F8FC9);
    default:
        return QColor::fromRgba(0xFF8B96A3);
    }
}

QString AsmStyle::tierLabel(int tier, const QString &label)
{
    // A label passed in wins even for a known tier. Without one there is still a text: tier 0
    // gives "Tier 0".
    if (!label.isEmpty())
        return label;
    switch (tier) {
    case 1:
        return u"Perunggu"_s;
    case 2:
        return u"Perak"_s;
    case 3:
        return u"Emas"_s;
    case 4:
        return u"Platinum"_s;
    default:
        return u"Tier "_s + QString::number(tier);
    }
}

QColor AsmStyle::mix(const QColor &colour, const QColor &target, double amount)
{
    // An amount of 0 keeps from and 1 gives to; the amount is not clamped here. A channel of 95
    // moved 0.35 towards 255 becomes 151.
    const auto lerp = [amount](float from, float to) { return from + (to - from) * amount; };
    QColor out;
    out.setRgbF(lerp(colour.redF(), target.redF()), lerp(colour.greenF(), target.greenF()),
                lerp(colour.blueF(), target.blueF()), lerp(colour.alphaF(), target.alphaF()));
    return out;
}

QColor AsmStyle::tierInk(const QColor &colour, bool darkPalette)
{
    return darkPalette ? mix(colour, Qt::white, 0.35) : mix(colour, Qt::black, 0.30);
}

QColor AsmStyle::chipFill(int tier, bool onDark, bool darkPalette)
{
    QColor fill = tierColor(tier);
    // The kit's tint at strength 0.14: stronger on the dark palette.
    fill.setAlphaF(onDark ? 0.22F : (darkPalette ? 0.224F : 0.14F));
    return fill;
}

QColor AsmStyle::chipBorder(int tier, bool onDark)
{
    QColor border = tierColor(tier);
    border.setAlphaF(onDark ? 0.70F : 0.45F);
    return border;
}

QColor AsmStyle::chipIcon(int tier, bool onDark, bool darkPalette)
{
    const QColor k = tierColor(tier);
    // A dark hero stays dark in the light palette too, so the colour is lightened there whatever
    // darkPalette says.
    return onDark ? mix(k, Qt::white, 0.35) : tierInk(k, darkPalette);
}

QColor AsmStyle::chipText(int tier, bool onDark, bool darkPalette)
{
    const QColor k = tierColor(tier);
    // On a hero the text goes further towards white than the icon (0.45 against 0.35); on the page
    // both use the same ink.
    return onDark ? mix(k, Qt::white, 0.45) : tierInk(k, darkPalette);
}

QColor AsmStyle::modeColor(const QString &mode, bool darkPalette)
{
    // Mode ids are matched case-sensitively, unlike track ids; "Practice" would fall through to
    // the muted colour.
    if (mode == u"practice")
        return QColor::fromRgba(darkPalette ? 0xFF4CB884 : 0xFF1B744C);
    if (mode == u"internal")
        return QColor::fromRgba(darkPalette ? 0xFF7FA6E6 : 0xFF2F5A9E);
    // The same value as accent(), written out again, so a change to one must be repeated in the
    // other.
    if (mode == u"proctored")
        return QColor::fromRgba(0xFFFF451A);
    if (mode == u"recruitment")
        return QColor::fromRgba(darkPalette ? 0xFFB094DD : 0xFF6A4A9A);
    return QColor::fromRgba(darkPalette ? 0xFFB4AEA6 : 0xFF5C5852);
}

QColor AsmStyle::trackColor(const QString &track, bool darkPalette)
{
    // Upper-casing first lets "pad" and "PAD" share a colour.
    const QString id = track.toUpper();
    if (id == u"DASAR")
        return QColor::fromRgba(darkPalette ? 0xFFE6C597 : 0xFF85602F);
    if (id == u"PAD")
        return QColor::fromRgba(darkPalette ? 0xFF4DB8C2 : 0xFF0F7480);
    if (id == u"PAE")
        return QColor::fromRgba(darkPalette ? 0xFF7FA6E6 : 0xFF2F5A9E);
    return QColor::fromRgba(darkPalette ? 0xFFA39E97 : 0xFF4A4744);
}

QString AsmStyle::monoFamily()
{
    return AsmMarkdownDoc::monoFamily();
}

QString AsmStyle::score(double value)
{
    // The value becomes a filled optional, so fmtScore's dash for a missing score cannot result
    // from this call.
    return fmtScore(value);
}

QString AsmStyle::modeGlyph(const QString &mode)
{
    // Tests the same ids as modeColor; a mode added to only one of them gets the other's fallback.
    if (mode == u"practice")
        return u"edit_note"_s;
    if (mode == u"internal")
        return u"fact_check"_s;
    if (mode == u"proctored")
        return u"verified_user"_s;
    if (mode == u"recruitment")
        return u"person_search"_s;
    return u"assignment"_s;
}

} // namespace velto::assessment

#include "moc_asm_style.cpp"
