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
    // The dark panel of code in material, in both palettes.
    Q_PROPERTY(QColor codeGround READ codeGround CONSTANT)
    // The printed certificate: paper, gold frame, ink, grey text and the revoked watermark; and
    // the dark ground of the PDF preview and the verification code's modules.
    Q_PROPERTY(QColor certPaper READ certPaper CONSTANT)
    Q_PROPERTY(QColor certGold READ certGold CONSTANT)
    Q_PROPERTY(QColor certInk READ certInk CONSTANT)
    Q_PROPERTY(QColor certGrey READ certGrey CONSTANT)
    Q_PROPERTY(QColor certBrown READ certBrown CONSTANT)
    Q_PROPERTY(QColor pdfGround READ pdfGround CONSTANT)
    // The type sizes of material: headings by level, code, and the certificate face.
    Q_PROPERTY(double mdHeading1 READ mdHeading1 CONSTANT)
    Q_PROPERTY(double mdHeading2 READ mdHeading2 CONSTANT)
    Q_PROPERTY(double mdHeading3 READ mdHeading3 CONSTANT)
    Q_PROPERTY(double mdHeading4 READ mdHeading4 CONSTANT)
    Q_PROPERTY(double mdCode READ mdCode CONSTANT)
    // The bundled monospace face of code.
    Q_PROPERTY(QString monoFamily READ monoFamily CONSTANT)
public:
    static AsmStyle &instance();
    static AsmStyle *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] static QColor accent() { return QColor::fromRgba(0xFFFF451A); }
    [[nodiscard]] static QColor alarm() { return QColor::fromRgba(0xFFC63D2A); }
    [[nodiscard]] static QColor lightInk() { return QColor::fromRgba(0xFFF5F3EF); }
    [[nodiscard]] static QColor white() { return QColor::fromRgba(0xFFFFFFFF); }
    [[nodiscard]] static QColor ringTrack() { return QColor::fromRgba(0x22FFFFFF); }
    [[nodiscard]] static QColor codeGround() { return QColor::fromRgba(0xFF242424); }
    [[nodiscard]] static QColor certPaper() { return QColor::fromRgba(0xFFFFFCF7); }
    [[nodiscard]] static QColor certGold() { return QColor::fromRgba(0xFFC99A5F); }
    [[nodiscard]] static QColor certInk() { return QColor::fromRgba(0xFF0B1724); }
    [[nodiscard]] static QColor certGrey() { return QColor::fromRgba(0xFF5F6873); }
    [[nodiscard]] static QColor certBrown() { return QColor::fromRgba(0xFF85602F); }
    [[nodiscard]] static QColor pdfGround() { return QColor::fromRgba(0xFF141414); }
    [[nodiscard]] static double mdHeading1() { return 24; }
    [[nodiscard]] static double mdHeading2() { return 20; }
    [[nodiscard]] static double mdHeading3() { return 17; }
    [[nodiscard]] static double mdHeading4() { return 15.5; }
    [[nodiscard]] static double mdCode() { return 12.5; }
    [[nodiscard]] static QString monoFamily();
    // A track's colour: "DASAR" kraft, "PAD" the careers teal, "PAE" info blue, any other ink;
    // the id is compared upper-cased.
    Q_INVOKABLE static QColor trackColor(const QString &track, bool darkPalette);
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
    // A colour moved amount of the way towards black (the certificate's tier label).
    Q_INVOKABLE static QColor darkened(const QColor &colour, double amount)
    {
        return mix(colour, QColor(Qt::black), amount);
    }

private:
    using QObject::QObject;
};

} // namespace velto::assessment
