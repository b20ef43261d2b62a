#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::assessment {

// The tier colours of competency badges and the inks and pill colours made from them, the same in
// both palettes except where an ink must stay readable on the page.
class AsmStyle final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The colours the assessment pages keep the same in both palettes: the accent of the runner's
    // submit button and current question, the countdown's last-minute red, the light ink on
    // filled badges and heroes, white, and the score ring's track on the hero.
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor alarm READ alarm CONSTANT)
    Q_PROPERTY(QColor lightInk READ lightInk CONSTANT)
    Q_PROPERTY(QColor white READ white CONSTANT)
    Q_PROPERTY(QColor ringTrack READ ringTrack CONSTANT)
public:
    static AsmStyle &instance();
    static AsmStyle *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] static QColor accent() { return QColor::fromRgba(0xFFFF451A); }
    [[nodiscard]] static QColor alarm() { return QColor::fromRgba(0xFFC63D2A); }
    [[nodiscard]] static QColor lightInk() { return QColor::fromRgba(0xFFF5F3EF); }
    [[nodiscard]] static QColor white() { return QColor::fromRgba(0xFFFFFFFF); }
    [[nodiscard]] static QColor ringTrack() { return QColor::fromRgba(0x22FFFFFF); }
    // The integrity warning's text: a deep red on the light palette, a pale one on the dark.
    Q_INVOKABLE static QColor bannerInk(bool darkPalette)
    {
        return QColor::fromRgba(darkPalette ? 0xFFFFD2C8 : 0xFF6F2818);
    }

    // 1 bronze, 2 silver, 3 gold, 4 platinum, any other a neutral grey.
    Q_INVOKABLE static QColor tierColor(int tier);
    // The given label, else the tier's own label ("Perunggu" … "Tier 7").
    Q_INVOKABLE static QString tierLabel(int tier, const QString &label);
    // The colours below depend on the palette; views pass VeltoColors.isDark as darkPalette so that
    // their bindings follow a theme switch.
    // A tier colour made readable on the page: 35 % towards white on the dark palette, 30 %
    // towards black on the light one.
    Q_INVOKABLE static QColor tierInk(const QColor &colour, bool darkPalette);
    // The tier pill's colours, on the page or on a dark hero.
    Q_INVOKABLE static QColor chipFill(int tier, bool onDark, bool darkPalette);
    Q_INVOKABLE static QColor chipBorder(int tier, bool onDark);
    Q_INVOKABLE static QColor chipIcon(int tier, bool onDark, bool darkPalette);
    Q_INVOKABLE static QColor chipText(int tier, bool onDark, bool darkPalette);

    // A test mode's colour ("practice" green, "internal" blue, "proctored" the accent,
    // "recruitment" violet, any other muted) and its icon.
    Q_INVOKABLE static QColor modeColor(const QString &mode, bool darkPalette);
    Q_INVOKABLE static QString modeGlyph(const QString &mode);
    // A score as the assessment pages write it ("85", "72.5").
    Q_INVOKABLE static QString score(double value);

    // Every channel, alpha included, moved amount of the way from colour to target.
    [[nodiscard]] static QColor mix(const QColor &colour, const QColor &target, double amount);

private:
    using QObject::QObject;
};

} // namespace velto::assessment
