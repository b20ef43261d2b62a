/*
 * Works out the colours, sizes, texts and positions of the UI kit from the arguments alone,
 * keeping no state between calls. Most functions stand by themselves. The colour rules build on
 * each other: swipeContent() judges the fill that swipeFill() returns by relativeLuminance(), so
 * those two must agree on which colour wins. Both uiError() overloads give the same map shape, the
 * pointer one by rethrowing into the other.
 */
#include "widgets/kit_rules.h"

#include "core/api/api_exception.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/theme/velto_palette.h"
#include "core/theme/velto_theme.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::core::KitRules {
namespace {

using Pair = std::pair<QRgb, QRgb>;

// Background first, then foreground, as 0xAARRGGBB. The light and dark tables have equal length
// and avatarTone() uses the same index for both, so adding a pair to one alone would move texts to
// another position when the theme changes.
constexpr std::array<Pair, 6> kLightTones{{{0xFFF3E8D8, 0xFF6E4E25},
                                           {0xFFE2F3EA, 0xFF17643F},
                                           {0xFFE7EEF8, 0xFF254A85},
                                           {0xFFEFE9F6, 0xFF573C80},
                                           {0xFFE1F1F2, 0xFF0C5C66},
                                           {0xFFFFEBE3, 0xFF9E2A0A}}};
constexpr std::array<Pair, 6> kDarkTones{{{0xFF3A2F22, 0xFFE6C597},
                                          {0xFF15291F, 0xFF7DD3A8},
                                          {0xFF172338, 0xFFA9C4F0},
                                          {0xFF2A2140, 0xFFC9B4EA},
                                          {0xFF12292C, 0xFF7FD0D8},
                                          {0xFF3A1E14, 0xFFFFA27F}}};

constexpr QRgb kWhite = 0xFFFFFFFF;

double linear(int channel)
{
    // Undoes the sRGB gamma: the channel is scaled to 0..1, with a straight line near black and a
    // power curve above it. 0 gives 0 and 255 gives 1.
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

Pair avatarTone(QStringView text, const VeltoPalette &palette)
{
    // The unsigned product may wrap, which is well defined, and the mask keeps 31 bits. "AB" gives
    // 65 * 31 + 66 = 2081, and 2081 % 6 = 5 picks the last pair; an empty text picks the first.
    quint32 h = 0;
    for (const QChar c : text)
        h = (h * 31 + c.unicode()) & 0x7FFFFFFF;
    const auto &tones = palette.isDark ? kDarkTones : kLightTones;
    return tones.at(h % tones.size());
}

int decodePx(double size, double devicePixelRatio)
{
    // Clamping comes before the cast, so a huge size cannot overflow int. 40 at ratio 1.5 gives
    // 60, and 10 at ratio 1 is raised to 32.
    return static_cast<int>(std::round(std::clamp(size * devicePixelRatio, 32.0, 2048.0)));
}

std::optional<QRgb> parseIconColor(const QString &text)
{
    if (text.size() != 7 || !text.startsWith(u'#'))
        return std::nullopt;
    bool ok = false;
    const uint rgb = QStringView(text).mid(1).toUInt(&ok, 16);
    // toUInt() takes a sign or a "0x" prefix; six hexadecimal digits are required.
    const bool allHex = std::all_of(text.begin() + 1, text.end(), [](QChar c) {
        return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
    });
    if (!ok || !allHex)
        return std::nullopt;
    return 0xFF000000u | rgb;
}

QString countText(int count)
{
    return count >= 100 ? u"99+"_s : QString::number(count);
}

QString quickActionLabel(const QString &label, int count)
{
    return count >= 1 ? label + u", "_s + QString::number(count) + u" baru"_s : label;
}

double sectionPadding(double padding, bool hasAction)
{
    return hasAction ? std::max(0.0, padding - 12) : padding;
}

int entranceDelayMs(int index)
{
    // Index 3 waits 105 ms; from index 8 on, items share the 280 ms delay, so a long list does not
    // keep its later rows waiting.
    return 35 * std::clamp(index, 0, 8);
}

double swipeExtent(int count)
{
    // One action takes 0.22 of the row, two take 0.44, and three or more stop at 0.66.
    return count <= 0 ? 0.0 : std::clamp(count * 0.22, 0.22, 0.66);
}

QRgb swipeFill(const QColor &color, bool destructive, const VeltoPalette &palette)
{
    if (color.isValid())
        return color.rgba();
    return destructive ? palette.bad : palette.paper2;
}

QRgb swipeContent(const QColor &color, bool destructive, const VeltoPalette &palette)
{
    // This is the case where swipeFill() falls back to paper2, which goes with the palette's
    // ordinary text colour.
    if (!color.isValid() && !destructive)
        return palette.text;
    const QRgb base = color.isValid() ? color.rgba() : palette.bad;
    // Bright fills get dark content. Pure red has luminance 0.2126 and gets white, pure green has
    // 0.7152 and gets near-black.
    return relativeLuminance(base) > 0.22 ? brand::kNearBlack : kWhite;
}

double relativeLuminance(QRgb color)
{
    // The weights add up to 1, so white gives 1. Alpha plays no part.
    return 0.2126 * linear(qRed(color)) + 0.7152 * linear(qGreen(color)) +
           0.0722 * linear(qBlue(color));
}

Pair pillColors(PillTone tone, const QColor &background, const QColor &foreground,
                const VeltoPalette &palette)
{
    switch (tone) {
    case PillTone::Neutral:
        return {background.isValid() ? background.rgba() : palette.paper2,
                foreground.isValid() ? foreground.rgba() : palette.muted};
    case PillTone::Ok:
        return {palette.okSoft, palette.ok};
    case PillTone::Warn:
        return {palette.warnSoft, palette.warn};
    case PillTone::Bad:
        return {palette.badSoft, palette.bad};
    case PillTone::Info:
        return {palette.infoSoft, palette.info};
    case PillTone::Kraft:
        return {palette.kraftLight, palette.kraftDark};
    }
    // Reached only by a value outside the enumerators, as each named tone returns above.
    return {palette.paper2, palette.muted};
}

BodyMode dataBodyMode(bool loading, bool hasError, bool empty)
{
    // Rows already there win over both loading and a failure, so a refresh does not blank the
    // list. With no rows, an error shows even while loading is set.
    if (loading && !hasError && empty)
        return BodyMode::Loading;
    if (!hasError || !empty)
        return empty ? BodyMode::Empty : BodyMode::Content;
    return BodyMode::Error;
}

QString offlineBannerText(const QVariantMap &data)
{
    const QVariant offline = data.value(u"_offline"_s);
    // The flag must be a real bool: a string "true" or a number 1 counts as online.
    if (offline.typeId() != QMetaType::Bool || !offline.toBool())
        return {};
    return u"Tidak ada koneksi. Menampilkan data tersimpan "_s +
           relativeTime(data.value(u"_cachedAt"_s).toString()) + u"."_s;
}

QVariantMap uiError(const std::exception &error)
{
    QVariantMap map{{u"message"_s, errorText(error)}};
    if (const auto *api = dynamic_cast<const ApiException *>(&error); api && api->code())
        map.insert(u"code"_s, *api->code());
    return map;
}

QVariantMap uiError(const std::exception_ptr &error)
{
    // Rethrowing a null exception_ptr is undefined, so it is answered with an empty map first.
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        // Caught by reference, the exception keeps its real type, which the other overload needs
        // to find an ApiException and its code.
        return uiError(e);
    } catch (...) {
        return {{u"message"_s, u"Instance of unknown"_s}};
    }
}

PromptOutcome promptConfirm(const QString &text, bool required, int minLength)
{
    // Length is measured after trimming: " ab " with a minimum of 3 counts as 2 and is refused.
    // The required test runs first, so a blank required answer reads "Wajib diisi" and not the
    // length message.
    const QString trimmed = text.trimmed();
    if (required && trimmed.isEmpty())
        return {false, trimmed, u"Wajib diisi"_s};
    if (!trimmed.isEmpty() && trimmed.size() < minLength)
        return {false, trimmed, u"Minimal %1 karakter"_s.arg(minLength)};
    return {true, trimmed, {}};
}

int openingMonth(const QString &day, const QString &firstDay, const QString &lastDay,
                 const QDate &today)
{
    // One running number makes months comparable across years: March 2026 is 2026 * 12 + 3 - 1 =
    // 24314.
    const auto monthOf = [](const QDate &date) { return date.year() * 12 + date.month() - 1; };
    const QDate picked = QDate::fromString(day, Qt::ISODate);
    int month = monthOf(picked.isValid() ? picked : today);
    const QDate first = QDate::fromString(firstDay, Qt::ISODate);
    const QDate last = QDate::fromString(lastDay, Qt::ISODate);
    // A limit that cannot be read is not applied. The lower limit comes second, so it wins if the
    // two are the wrong way round.
    if (last.isValid())
        month = std::min(month, monthOf(last));
    if (first.isValid())
        month = std::max(month, monthOf(first));
    return month;
}

QPointF menuOrigin(QPointF point, QSizeF size, QSizeF bounds, double margin)
{
    // One axis: after the point, else before it, else as far inside as the window allows.
    const auto along = [margin](double at, double extent, double room) {
        // With room 800, margin 8 and extent 200, a point at 700 would reach 900, past 792, so the
        // menu starts at 500. If neither side fits, it ends at the far margin, and a menu larger
        // than the window starts at the near one.
        if (at + extent <= room - margin)
            return at;
        if (at - extent >= margin)
            return at - extent;
        return std::max(margin, room - margin - extent);
    };
    return {along(point.x(), size.width(), bounds.width()),
            along(point.y(), size.height(), bounds.height())};
}

QString fileTypeLabel(const QString &entry)
{
    // Searching for the last bracket keeps brackets inside the label: "Foto (baru) (*.jpg)" still
    // finds its pattern list.
    const qsizetype open = entry.lastIndexOf(u'(');
    if (open < 0 || !entry.endsWith(u')'))
        return entry;
    QStringList kept;
    const QStringList patterns =
        entry.mid(open + 1, entry.size() - open - 2).split(u' ', Qt::SkipEmptyParts);
    for (const QString &pattern : patterns) {
        // The first spelling met is the one kept, and the order of the patterns does not change.
        if (!kept.contains(pattern, Qt::CaseInsensitive))
            kept << pattern;
    }
    return entry.left(open) + u'(' + kept.join(u' ') + u')';
}

} // namespace velto::core::KitRules
