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
public:
    static AsmStyle &instance();
    static AsmStyle *create(QQmlEngine *, QJSEngine *);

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

    // Every channel, alpha included, moved amount of the way from colour to target.
    [[nodiscard]] static QColor mix(const QColor &colour, const QColor &target, double amount);

private:
    using QObject::QObject;
};

} // namespace velto::assessment
