/*
 * Turns raw Center values into what the screens show: status labels and colours, dates, Indonesian
 * number and money text, and initials. Amounts share one rounding path: roundedDigits() works on
 * the exact decimal digits of the double, then pattern() groups and trims them, while fixed()
 * keeps a set number of decimals after a point. A status key goes through a table, read once from
 * a resource, to a group name that tone() maps to a colour. Missing values and unknown keys give a
 * fallback, not an error.
 */
#include "features/center/core/center_format.h"

#include "core/format/dates.h"
#include "core/format/formatters.h"
#include "core/theme/velto_palette.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::fmt {
namespace {

struct Status
{
    QString label;
    QString group;
};

// The status vocabulary, a resource: key -> [label, colour group].
const QHash<QString, Status> &vocabulary()
{
    // Built on first use and kept for the life of the process. If the file cannot be opened or
    // parsed the table stays empty, and every key then takes the fallbacks of statusLabel() and
    // statusGroup().
    static const QHash<QString, Status> table = [] {
        QHash<QString, Status> result;
        QFile file(u":/qt/qml/Velto/Center/status_vocabulary.json"_s);
        if (!file.open(QIODevice::ReadOnly))
            return result;
        // With exceptions turned off, broken text gives a discarded value, which fails the object
        // test below.
        const Json json = Json::parse(file.readAll().toStdString(), nullptr, false);
        if (!json.is_object())
            return result;
        for (const auto &[key, value] : json.items()) {
            // A malformed entry is skipped alone; the others still load.
            if (value.is_array() && value.size() == 2 && value[0].is_string() &&
                value[1].is_string())
                result.insert(QString::fromStdString(key),
                              {QString::fromStdString(value[0].get<std::string>()),
                               QString::fromStdString(value[1].get<std::string>())});
        }
        return result;
    }();
    return table;
}

// How many fraction digits the exact decimal expansion of |value| has: a double is an odd
// integer times 2^k, and for k < 0 that expansion ends after exactly -k digits.
int exactFractionDigits(double value)
{
    if (value == 0 || !std::isfinite(value))
        return 0;
    // For 0.375, frexp() gives 0.75 and exponent -1; the scaled mantissa is 3 * 2^51 with 51
    // trailing zero bits, so power is -1 - 53 + 51 = -3, and 0.375 indeed has three digits.
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(value), &exponent);
    const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    const int power = exponent - 53 + std::countr_zero(bits);
    return power < 0 ? -power : 0;
}

// The exact decimal digits of |value| rounded at decimals places, ties away from zero: the
// integer digits and the fraction digits.
std::pair<std::string, std::string> roundedDigits(double value, int decimals)
{
    // Printing every digit of the exact expansion (at most 1074 after the point) leaves nothing
    // for the printer to round; most amounts are whole or short, and print a few digits.
    const int precision = std::max(decimals + 1, exactFractionDigits(value));
    // The largest double has 309 integer digits, so 400 leaves room for them and the point.
    std::string buffer(400 + static_cast<std::size_t>(precision), '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      std::fabs(value), std::chars_format::fixed, precision);
    buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
    const auto point = buffer.find('.');
    std::string digits = buffer.substr(0, point) + buffer.substr(point + 1);
    const std::size_t keep = point + static_cast<std::size_t>(decimals);
    // 0.125 at two places is an exact tie and gives 0.13. 2.675 is stored slightly below what it
    // reads, so its next digit is 4 and it gives 2.67.
    const char next = digits[keep];
    // Any further digit after a 5 means above the tie; a 5 alone is the tie, which goes away
    // from zero like anything above it.
    const bool up = next >= '5';
    digits.resize(keep);
    if (up) {
        // The carry runs left through the nines. 9.96 at one place keeps "99", which turns to "00"
        // and gets a leading 1: "100", read as 10.0.
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
            digits[static_cast<std::size_t>(i)] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[static_cast<std::size_t>(i)];
    }
    // Counted from the right end, because the carry may have added an integer digit.
    const std::size_t intLength = digits.size() - static_cast<std::size_t>(decimals);
    std::string integer = digits.substr(0, intLength);
    // For zeros alone the search finds nothing, and min() then spares the last one, so zero stays
    // "0".
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    return {integer, digits.substr(intLength)};
}

bool isZero(const std::pair<std::string, std::string> &digits)
{
    // Tested on the rounded digits, so that -0.2 shown without decimals is "0" and not "-0".
    return digits.first == "0" && digits.second.find_first_not_of('0') == std::string::npos;
}

QString grouped(const std::string &integer)
{
    QString out;
    const int n = static_cast<int>(integer.size());
    for (int i = 0; i < n; ++i) {
        // A dot goes where the digits left are a multiple of three: in 1234567 before the 2 and
        // the 5, giving "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += QChar::fromLatin1(integer[static_cast<std::size_t>(i)]);
    }
    return out;
}

// "#,##0" / "#,##0.##" in Indonesian symbols.
QString pattern(double value, int maxDecimals)
{
    auto digits = roundedDigits(value, maxDecimals);
    // Zeros at the end go, and with the last of them the comma: -1234.5 gives "-1.234,5" and 2.0
    // gives "2".
    while (!digits.second.empty() && digits.second.back() == '0')
        digits.second.pop_back();
    QString text = grouped(digits.first);
    if (!digits.second.empty())
        text += u',' + QString::fromStdString(digits.second);
    return (value < 0 && !isZero(digits) ? u"-"_s : QString()) + text;
}

} // namespace

QString fixed(double value, int decimals)
{
    const auto digits = roundedDigits(value, decimals);
    QString text = QString::fromStdString(digits.first);
    if (decimals > 0)
        text += u'.' + QString::fromStdString(digits.second);
    return (value < 0 && !isZero(digits) ? u"-"_s : QString()) + text;
}

std::optional<double> number(const Json &value)
{
    // Numeric text such as "12" is not converted; it gives nothing.
    if (value.is_number())
        return value.get<double>();
    return std::nullopt;
}

QString statusLabel(const QString &key)
{
    if (const auto it = vocabulary().constFind(key); it != vocabulary().constEnd())
        return it->label;
    if (key.isEmpty())
        return u"—"_s;
    // An unknown key stays readable: "some_key" gives "some key".
    return QString(key).replace(u'_', u' ');
}

QString statusGroup(const QString &key)
{
    if (const auto it = vocabulary().constFind(key); it != vocabulary().constEnd())
        return it->group;
    return u"info"_s;
}

QColor statusColor(const QString &key)
{
    return tone(statusGroup(key));
}

QColor tone(const QString &name)
{
    using core::VeltoColors;
    if (name == u"accent"_s)
        return QColor::fromRgba(0xFFFF451A);
    if (name == u"rose"_s)
        return QColor::fromRgba(VeltoColors::isDark() ? 0xFFEA82A3 : 0xFFB2365F);
    // The table holds functions, not colours: it is built once, but each call asks for the colour
    // anew and so follows a change of theme.
    static const QHash<QString, QColor (*)()> named = {
        {u"ok"_s, &VeltoColors::ok},
        {u"warn"_s, &VeltoColors::warn},
        {u"bad"_s, &VeltoColors::bad},
        {u"muted"_s, &VeltoColors::muted},
        {u"info"_s, &VeltoColors::info},
        {u"ink"_s, &VeltoColors::ink},
        {u"ink3"_s, &VeltoColors::ink3},
        {u"kraftDark"_s, &VeltoColors::kraftDark},
        {u"accentCenter"_s, &VeltoColors::accentCenter},
        {u"accentCareers"_s, &VeltoColors::accentCareers},
        {u"accentDrive"_s, &VeltoColors::accentDrive},
    };
    const auto it = named.constFind(name);
    return it != named.constEnd() ? (*it)() : VeltoColors::info();
}

QString fmtDateTime(const QString &value)
{
    return core::formatDate(value, true);
}

QString fmtDay(const QString &value)
{
    if (value.isEmpty())
        return u"—"_s;
    static const QRegularExpression day(u"^(\\d{4})-(\\d{2})-(\\d{2})"_s);
    const auto match = day.match(value);
    if (!match.hasMatch())
        return core::formatDate(value);
    // Midnight written as T00:00:00 is taken as a plain day and read from its digits, so no time
    // zone can move it to a neighbouring day.
    if (value.contains(u'T') && !value.contains(u"T00:00:00"_s))
        return core::formatDate(value);
    // Calendar arithmetic rolls out-of-range months and days over.
    const QDate date = QDate(match.captured(1).toInt(), 1, 1)
                           .addMonths(match.captured(2).toInt() - 1)
                           .addDays(match.captured(3).toInt() - 1);
    // "2024-02-30" comes out as 1 March 2024: 1 January, plus one month, plus 29 days.
    return core::Dates::indonesian().toString(date, u"d MMM yyyy"_s);
}

QString s(const Json &value, const QString &fallback)
{
    if (value.is_null())
        return fallback;
    // Values that are not text appear as their JSON form; empty text takes the fallback just as
    // null does.
    const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>())
                                           : QString::fromStdString(value.dump());
    return text.isEmpty() ? fallback : text;
}

bool isUnread(const Json &record)
{
    const auto read = record.find("is_read");
    // Only the boolean true counts as read; a missing field, null or the number 1 leaves the
    // record unread.
    return read == record.end() || !read->is_boolean() || !read->get<bool>();
}

std::optional<QString> nn(const Json &value)
{
    const QString text = s(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QString numFmt(std::optional<double> n)
{
    // A missing number shows as "0", and halves round away from zero: 1234.5 gives "1.235".
    return pattern(n.value_or(0), 0);
}

QString idr(std::optional<double> n)
{
    return u"Rp"_s + numFmt(n);
}

QString compactIdr(std::optional<double> n)
{
    const double v = n.value_or(0);
    const double a = std::fabs(v);
    // The unit is chosen by size without the sign, and the scaled number has a decimal point from
    // fixed(): -2500000 gives "Rp-2.5 jt". Amounts under a thousand go to idr().
    if (a >= 1e9)
        return u"Rp"_s + fixed(v / 1e9, 1) + u" M"_s;
    if (a >= 1e6)
        return u"Rp"_s + fixed(v / 1e6, 1) + u" jt"_s;
    if (a >= 1e3)
        return u"Rp"_s + fixed(v / 1e3, 0) + u" rb"_s;
    return idr(v);
}

QString money(std::optional<double> amount, const std::optional<QString> &currency)
{
    // No currency means rupiah, shown without decimals. Others show their code in capitals and up
    // to two decimals: "usd" with 1234.5 gives "USD 1.234,5".
    if (!currency || currency->toUpper() == u"IDR"_s)
        return idr(amount);
    return currency->toUpper() + u' ' + pattern(amount.value_or(0), 2);
}

QString duration(std::optional<double> seconds)
{
    const auto total = static_cast<long long>(std::trunc(seconds.value_or(0)));
    const long long hours = total / 3600;
    // The remainder takes the sign of total, so 3600 is added to keep the minutes within 0 to 59.
    // 3725 seconds give "1 j 2 m".
    const long long minutes = (((total % 3600) + 3600) % 3600) / 60;
    if (hours < 1)
        return u"%1 m"_s.arg(minutes);
    return u"%1 j %2 m"_s.arg(hours).arg(minutes);
}

QString initialsOf(const QString &name)
{
    // One pass over the text, no pattern: boards and lists call this for every card they draw.
    QString initials;
    int words = 0;
    bool inWord = false;
    for (const QChar c : name) {
        if (c.isSpace()) {
            inWord = false;
            continue;
        }
        // Only the first letter of the first two words is taken, and runs of spaces do not count
        // as words: "ana  maria putri" gives "AM".
        if (!inWord && words < 2) {
            initials += QString(c).toUpper();
            ++words;
        }
        inWord = true;
    }
    return words == 0 ? u"?"_s : initials;
}

QColor hexColor(const QString &code, const QColor &fallback)
{
    QString hex = QString(code).remove(u'#');
    // The short form doubles each digit: "#F80" becomes "FF8800". Any other length fails the
    // six-digit test and gives the fallback.
    if (hex.size() == 3)
        hex = QString(hex[0]) + hex[0] + hex[1] + hex[1] + hex[2] + hex[2];
    static const QRegularExpression six(u"^[0-9A-Fa-f]{6}$"_s);
    if (!six.match(hex).hasMatch())
        return fallback;
    const uint rgb = hex.toUInt(nullptr, 16);
    return QColor::fromRgba(0xFF000000U | rgb);
}

QColor onColor(const QColor &background)
{
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white 1. Mid grey #808080 comes to about 0.22,
    // just over the limit, and gets the dark text.
    const double luminance = 0.2126 * linear(background.redF()) +
                             0.7152 * linear(background.greenF()) +
                             0.0722 * linear(background.blueF());
    return luminance > 0.2 ? QColor::fromRgba(0xFF141414) : QColor::fromRgba(0xFFFFFFFF);
}

} // namespace velto::center::fmt
