/*
 * Turns ISO date texts, byte counts and plain numbers into short display strings. The date
 * functions share one path: Dates::parseIso reads the text and Dates::formatLocal writes it in the
 * device's zone. relativeAgo works on the exact wording that relativeTime returns, so the two must
 * change together. The size and number functions round through fixed().
 */
#include "core/format/formatters.h"

#include "core/clock.h"
#include "core/format/dates.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// value rounded half away from zero to decimals places, written with a point.
QString fixed(double value, int decimals)
{
    // Scaling first lets std::round settle the ties: 0.25 with one decimal becomes 2.5, then 3,
    // and prints as "0.3".
    const double scale = std::pow(10.0, decimals);
    return QString::number(std::round(value * scale) / scale, 'f', decimals);
}

} // namespace

QString formatDate(const QString &text, bool withTime)
{
    if (text.isEmpty())
        return u"—"_s;
    const std::optional<QDateTime> instant = Dates::parseIso(text);
    if (!instant)
        return text;
    return Dates::formatLocal(*instant, withTime ? u"ddd, d MMM yyyy · HH:mm"_s : u"d MMM yyyy"_s);
}

QString relativeTime(const QString &text)
{
    const std::optional<QDateTime> instant = Dates::parseIso(text);
    if (!instant)
        return {};
    // An age, not a calendar step: whole elapsed units, truncated; the future is "baru saja".
    const qint64 seconds =
        (Clock::instance().now().toMSecsSinceEpoch() - instant->toMSecsSinceEpoch()) / 1000;
    if (seconds < 60)
        return u"baru saja"_s;
    if (seconds < 3600)
        return QString::number(seconds / 60) + u" mnt"_s;
    if (seconds < 86400)
        return QString::number(seconds / 3600) + u" jam"_s;
    if (seconds < 7 * 86400)
        return QString::number(seconds / 86400) + u" hari"_s;
    return Dates::formatLocal(*instant, u"d MMM"_s);
}

QString relativeAgo(const QString &text)
{
    // Tells an age from a date: "5 mnt" matches and gains "lalu", while "2 Mar" does not and gets
    // "pada" in front. A unit added to relativeTime must be added here too, or it would read as a
    // date.
    static const QRegularExpression age(u"^\\d+ (mnt|jam|hari)$"_s);
    const QString r = relativeTime(text);
    if (r.isEmpty() || r == u"baru saja"_s)
        return r;
    if (age.match(r).hasMatch())
        return r + u" lalu"_s;
    return u"pada "_s + r;
}

QString formatBytes(double bytes)
{
    constexpr double kKb = 1024.0;
    constexpr double kMb = kKb * 1024.0;
    constexpr double kGb = kMb * 1024.0;
    if (bytes < kKb)
        return QString::number(bytes, 'g', QLocale::FloatingPointShortest) + u" B"_s;
    // Whole kilobytes only: 1536 bytes is 1.5 and shows as "2 KB".
    if (bytes < kMb)
        return fixed(bytes / kKb, 0) + u" KB"_s;
    if (bytes < kGb)
        return fixed(bytes / kMb, 1) + u" MB"_s;
    return fixed(bytes / kGb, 2) + u" GB"_s;
}

QString formatNumberId(double value)
{
    // Infinity and NaN have no digits to group.
    if (!std::isfinite(value))
        return QString::number(value);
    // The sign is kept apart so that the grouping counts digits alone; otherwise -150 would come
    // out as "-.150".
    const QString sign = value < 0 ? u"-"_s : QString();
    const double a = std::fabs(value);
    const QString digits = a == std::floor(a) ? fixed(a, 0) : fixed(a, 1);
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = point < 0 ? digits : digits.left(point);
    QString grouped;
    // A point goes before each digit that has a multiple of three digits left, itself included: in
    // "1234567" that is at i = 1 (six left) and i = 4 (three left), giving "1.234.567".
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const qsizetype fromEnd = whole.size() - i;
        if (i > 0 && fromEnd % 3 == 0)
            grouped += u'.';
        grouped += whole.at(i);
    }
    return point < 0 ? sign + grouped : sign + grouped + u',' + digits.mid(point + 1);
}

} // namespace velto::core
