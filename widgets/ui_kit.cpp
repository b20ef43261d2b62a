/*
 * Gives QML one object through which to reach the C++ formatting, colour and widget rules. Most
 * methods hand their arguments straight to a core function or to KitRules and convert the result
 * into a type QML can hold, such as QColor or QVariantMap. Values of open type are normalised
 * first: colours through optionalColor, errors through plain. Colour methods take a dark flag,
 * which paletteOf turns into one of two palettes. The methods store nothing in the object, so
 * calls need no particular order.
 */
#include "widgets/ui_kit.h"

#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/qml_singleton.h"
#include "core/theme/velto_palette.h"
#include "core/ui/external_links.h"
#include "widgets/kit_rules.h"

#include <QJSValue>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// An optional colour from QML: invalid for undefined, null or an unreadable value.
QColor optionalColor(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    return value.value<QColor>();
}

const VeltoPalette &paletteOf(bool dark)
{
    return dark ? VeltoPalette::dark : VeltoPalette::light;
}

// The pair is background first, foreground second. The tone is cast by number, so UiKit::Tone and
// KitRules::PillTone must keep matching values; reordering one alone would silently give wrong
// colours.
std::pair<QRgb, QRgb> pill(UiKit::Tone tone, const QColor &background, const QColor &foreground,
                           bool dark)
{
    return KitRules::pillColors(static_cast<KitRules::PillTone>(tone), background, foreground,
                                paletteOf(dark));
}

// A value from QML as plain C++ data: JavaScript objects arrive wrapped in a QJSValue.
QVariant plain(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

} // namespace

UiKit::UiKit(QObject *parent) : QObject(parent) {}

UiKit &UiKit::instance()
{
    static UiKit kit;
    return kit;
}

UiKit *UiKit::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<UiKit>();
}

QString UiKit::formatDate(const QString &text, bool withTime) const
{
    // The core:: qualifier matters here and in the wrappers below: inside the class the bare name
    // finds the member itself, which would then call itself without end.
    return core::formatDate(text, withTime);
}

QString UiKit::relativeTime(const QString &text) const
{
    return core::relativeTime(text);
}

QString UiKit::relativeAgo(const QString &text) const
{
    return core::relativeAgo(text);
}

QString UiKit::formatBytes(double bytes) const
{
    return core::formatBytes(bytes);
}

QString UiKit::formatNumberId(double value) const
{
    return core::formatNumberId(value);
}

QPointF UiKit::menuOrigin(QPointF point, QSizeF size, QSizeF bounds, double margin) const
{
    return KitRules::menuOrigin(point, size, bounds, margin);
}

QString UiKit::fileTypeLabel(const QString &entry) const
{
    return KitRules::fileTypeLabel(entry);
}

int UiKit::openingMonth(const QString &day, const QString &firstDay, const QString &lastDay) const
{
    // Today's date is taken from the program clock at each call, so a binding does not re-evaluate
    // merely because the day changes.
    return KitRules::openingMonth(day, firstDay, lastDay, Clock::instance().now().date());
}

QString UiKit::friendlyError(const QVariant &error) const
{
    return core::friendlyError(plain(error));
}

bool UiKit::isOffline(const QVariant &error) const
{
    // Recognised by the opening words of the user-facing message, so rewording that message in the
    // formatter must be matched here, or this turns false for offline errors.
    return core::friendlyError(plain(error)).startsWith(u"Tidak dapat terhubung"_s);
}

bool UiKit::isFeatureDisabled(const QVariant &error) const
{
    // An error that is no map, or has no "code", yields an empty string here and so counts as
    // false.
    return plain(error).toMap().value(u"code"_s).toString() == u"feature_disabled"_s;
}

UiKit::Link UiKit::openLink(const QString &link) const
{
    return static_cast<Link>(openExternal(link));
}

void UiKit::openConfirmedLink(const QString &link) const
{
    // The outcome is dropped, so QML cannot tell from this call whether the link opened; openLink
    // returns it.
    static_cast<void>(openExternal(link, true));
}

QColor UiKit::avatarBackground(const QString &initials, bool dark) const
{
    return QColor::fromRgba(KitRules::avatarTone(initials, paletteOf(dark)).first);
}

QColor UiKit::avatarForeground(const QString &initials, bool dark) const
{
    return QColor::fromRgba(KitRules::avatarTone(initials, paletteOf(dark)).second);
}

int UiKit::decodePx(double size, double devicePixelRatio) const
{
    return KitRules::decodePx(size, devicePixelRatio);
}

QColor UiKit::iconColor(const QString &text, bool dark) const
{
    // Text that gives no colour falls back to the palette's ink3, so the fallback follows the dark
    // flag.
    return QColor::fromRgba(KitRules::parseIconColor(text).value_or(paletteOf(dark).ink3));
}

QString UiKit::countText(int count) const
{
    return KitRules::countText(count);
}

QString UiKit::quickActionLabel(const QString &label, int count) const
{
    return KitRules::quickActionLabel(label, count);
}

double UiKit::sectionPadding(double padding, bool hasAction) const
{
    return KitRules::sectionPadding(padding, hasAction);
}

int UiKit::entranceDelay(int index) const
{
    return KitRules::entranceDelayMs(index);
}

double UiKit::swipeExtent(int count) const
{
    return KitRules::swipeExtent(count);
}

QColor UiKit::swipeFill(const QVariant &color, bool destructive, bool dark) const
{
    return QColor::fromRgba(
        KitRules::swipeFill(optionalColor(color), destructive, paletteOf(dark)));
}

QColor UiKit::swipeContent(const QVariant &color, bool destructive, bool dark) const
{
    return QColor::fromRgba(
        KitRules::swipeContent(optionalColor(color), destructive, paletteOf(dark)));
}

QColor UiKit::pillBackground(Tone tone, const QVariant &background, bool dark) const
{
    // The foreground is left invalid because that half of the pair is discarded; pillForeground
    // does the reverse.
    return QColor::fromRgba(pill(tone, optionalColor(background), {}, dark).first);
}

QColor UiKit::pillForeground(Tone tone, const QVariant &foreground, bool dark) const
{
    return QColor::fromRgba(pill(tone, {}, optionalColor(foreground), dark).second);
}

void UiKit::pressFromKeys(QObject *button, QObject *event)
{
    if (!button || !event || !button->property("enabled").toBool())
        return;
    // Accepted before the repeat check, so a held key is swallowed on every repeat but clicks
    // once. With a disabled button the event stays untouched.
    event->setProperty("accepted", true);
    if (!event->property("isAutoRepeat").toBool())
        QMetaObject::invokeMethod(button, "clicked");
}

UiKit::Body UiKit::bodyMode(bool loading, bool hasError, bool empty) const
{
    // Another cast by number: Body must keep the same values as the mode enum in KitRules.
    return static_cast<Body>(KitRules::dataBodyMode(loading, hasError, empty));
}

QString UiKit::offlineBannerText(const QVariantMap &data) const
{
    return KitRules::offlineBannerText(data);
}

QVariantMap UiKit::promptConfirm(const QString &text, bool required, int minLength) const
{
    const KitRules::PromptOutcome outcome = KitRules::promptConfirm(text, required, minLength);
    // QML reads these keys by name, so renaming one breaks its callers without a compile error.
    return {
        {u"accepted"_s, outcome.accepted}, {u"text"_s, outcome.text}, {u"error"_s, outcome.error}};
}

} // namespace velto::core

#include "moc_ui_kit.cpp"
