/*
 * Turns loosely typed JSON and plain text into Qt values, giving an absent or fallback result
 * where the input does not fit. The number readers test for null, then for a JSON number, and send
 * the rest through textForm() into parseWhole() or parseReal(), so 5 and "5" read alike. The list
 * readers drop the elements they cannot use. The other helpers cover dates, colours, error texts
 * and API addresses, where absoluteUrl() and sendsToken() both build on apiOrigin().
 */
#include "features/engagement/engage_json.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "core/format/dates.h"
#include "core/json_text.h"
#include "features/engagement/engage_log.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::engage {

namespace {

// at() returns a reference, so a missing member needs a null that outlives the call; the function
// static provides it.
const Json &nullJson()
{
    static const Json value;
    return value;
}

// Null would come out as the text "null", so callers test for it first. Objects and arrays become
// their compact JSON text.
QString textForm(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    if (value.is_number_unsigned())
        return QString::number(value.get<quint64>());
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The shortest form that reads back as the same double drops the fraction of a whole
        // number: 3.0 gives "3" and leaves as "3.0", while a text with an exponent stays as it is.
        QString text = QString::number(number, 'g', QLocale::FloatingPointShortest);
        if (std::isfinite(number) && !text.contains(u'.') && !text.contains(u'e'))
            text += u".0"_s;
        return text;
    }
    if (value.is_boolean())
        return value.get<bool>() ? u"true"_s : u"false"_s;
    return QString::fromStdString(value.dump());
}

// Accepts one optional sign, then decimal digits or 0x and hex digits: "-0x10" gives -16. A lone
// sign, a bare "0x", a fraction or a number outside the qint64 range gives nothing.
std::optional<qint64> parseWhole(const QString &raw)
{
    QString text = raw.trimmed();
    bool negative = false;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.startsWith(u'-');
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(u"0x"_s, Qt::CaseInsensitive)) {
        base = 16;
        text = text.mid(2);
    }
    if (text.isEmpty())
        return std::nullopt;
    // The digits are checked by hand because toULongLong() takes a sign or a 0x prefix of its own,
    // which would let "+-5" or "0x0x10" through.
    for (const QChar c : text) {
        const bool digit = base == 10 ? c.isDigit() && c.unicode() < 128
                                      : QStringLiteral("0123456789abcdefABCDEF").contains(c);
        if (!digit)
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong magnitude = text.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    const auto limit = static_cast<qulonglong>(std::numeric_limits<qint64>::max());
    if (negative) {
        // The negative range reaches one further than the positive one. Its last value, limit + 1,
        // cannot be held as a positive qint64 and negated, so the minimum is returned directly.
        if (magnitude > limit + 1)
            return std::nullopt;
        return magnitude == limit + 1 ? std::numeric_limits<qint64>::min()
                                      : -static_cast<qint64>(magnitude);
    }
    if (magnitude > limit)
        return std::nullopt;
    return static_cast<qint64>(magnitude);
}

std::optional<double> parseReal(const QString &raw)
{
    const QString text = raw.trimmed();
    if (text == u"NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == u"Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == u"-Infinity")
        return -std::numeric_limits<double>::infinity();
    static const QRegularExpression real(u"^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"_s);
    if (!real.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

} // namespace

const QLoggingCategory &lcEngage()
{
    static const QLoggingCategory category("velto.engage");
    return category;
}

// The result points into map, so map must outlive it. Calls can be nested: a missing outer member
// yields null, which is not an object, and so the inner call yields null too.
const Json &at(const Json &map, const char *key)
{
    if (!map.is_object())
        return nullJson();
    const auto it = map.find(key);
    return it == map.end() ? nullJson() : *it;
}

std::optional<QString> jopt(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    QString text = textForm(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QString jstr(const Json &value, const QString &fallback)
{
    return value.is_null() ? fallback : textForm(value);
}

std::optional<qint64> jintOpt(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<quint64>();
        if (number > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        // The bound lies just under 2^63 (about 9.223e18), since casting a double outside the
        // qint64 range is undefined.
        if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    // A text gets no truncation: the number 3.7 reads as 3, the text "3.7" as absent. Booleans,
    // lists and objects fail here as well.
    return parseWhole(textForm(value));
}

qint64 jint(const Json &value, qint64 fallback)
{
    return jintOpt(value).value_or(fallback);
}

std::optional<double> jdoubleOpt(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_number())
        return value.get<double>();
    return parseReal(textForm(value));
}

double jdouble(const Json &value)
{
    return jdoubleOpt(value).value_or(0.0);
}

bool jbool(const Json &value)
{
    return value.is_boolean() && value.get<bool>();
}

// Differs from jbool() for everything that is not a boolean: null, 1 and "true" are true here and
// false there.
bool jboolUnlessFalse(const Json &value)
{
    return !(value.is_boolean() && !value.get<bool>());
}

Json jmap(const Json &value)
{
    return value.is_object() ? value : Json::object();
}

std::optional<Json> jmapOpt(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return value;
}

QList<Json> jmaps(const Json &value)
{
    QList<Json> maps;
    if (value.is_array())
        for (const Json &element : value)
            if (element.is_object())
                maps.append(element);
    return maps;
}

// Nulls are dropped, so an index here may differ from the one in the JSON list; empty texts stay.
QStringList jstrs(const Json &value)
{
    QStringList texts;
    if (value.is_array())
        for (const Json &element : value)
            if (!element.is_null())
                texts.append(textForm(element));
    return texts;
}

// Unreadable elements are left out, not turned into 0: [1, "x", "0x10"] gives 1 and 16.
QList<qint64> jints(const Json &value)
{
    QList<qint64> numbers;
    if (value.is_array())
        for (const Json &element : value)
            if (const auto number = jintOpt(element))
                numbers.append(*number);
    return numbers;
}

std::optional<QDateTime> parseTime(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    const auto instant = core::Dates::parseIso(*text);
    if (!instant)
        return std::nullopt;
    return instant->toLocalTime();
}

std::optional<QDate> parseDay(const QString &text)
{
    if (text.size() < 10)
        return std::nullopt;
    const QStringList pieces = text.left(10).split(u'-');
    if (pieces.size() != 3)
        return std::nullopt;
    const auto year = parseWhole(pieces[0]);
    const auto month = parseWhole(pieces[1]);
    const auto day = parseWhole(pieces[2]);
    // These bounds keep the casts to int and the date arithmetic below in range.
    if (!year || !month || !day || std::abs(*year) > 200000 || std::abs(*month) > 2400000 ||
        std::abs(*day) > 73000000)
        return std::nullopt;
    // Month and day roll over as a normalising calendar does (month 13 is next January).
    const QDate date = QDate(static_cast<int>(*year), 1, 1)
                           .addMonths(static_cast<int>(*month - 1))
                           .addDays(*day - 1);
    // Counting from the first of January keeps addMonths() from clamping the day: "2024-02-30"
    // goes to 1 February, then 29 days on to 1 March. Year 0 does not exist in QDate and ends
    // here.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString dayKey(const QDate &day)
{
    return day.toString(u"yyyy-MM-dd"_s);
}

std::optional<QColor> hexColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString hex = text->trimmed();
    if (hex.startsWith(u'#'))
        hex = hex.mid(1);
    // Each digit is doubled, so "abc" becomes "aabbcc".
    if (hex.size() == 3)
        hex = QString(hex[0]) + hex[0] + hex[1] + hex[1] + hex[2] + hex[2];
    if (hex.size() != 6)
        return std::nullopt;
    // toUInt() in base 16 would also take a sign or a 0x prefix, so six characters like "0x12ab"
    // must be stopped here.
    for (const QChar c : hex)
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(c))
            return std::nullopt;
    bool ok = false;
    const uint rgb = hex.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QString apiOrigin()
{
    // Trailing slashes go first, or a base ending in "/v1/" would not match the "/v1" test and
    // would keep it.
    QString base = core::VovOda::defaultBaseUrl();
    while (base.endsWith(u'/'))
        base.chop(1);
    if (base.endsWith(u"/v1"_s))
        base.chop(3);
    return base;
}

QString absoluteUrl(const QString &path)
{
    if (path.startsWith(u"http://"_s) || path.startsWith(u"https://"_s))
        return path;
    // A path that already has the version prefix gets only the origin, so "/v1/a.png" does not end
    // up with "/v1" twice; "a.png" and "/a.png" both become "/v1/a.png" on the origin.
    if (path.startsWith(u"/v1/"_s))
        return apiOrigin() + path;
    return apiOrigin() + u"/v1"_s + (path.startsWith(u'/') ? path : u'/' + path);
}

bool sendsToken(const QString &address)
{
    const QUrl picture(address);
    const QUrl api(apiOrigin());
    // A relative address has no host and is refused; so is one with user info, even if its host
    // matches.
    if (!picture.isValid() || picture.host().isEmpty() || !picture.userInfo().isEmpty())
        return false;
    // Fills in the scheme's default port, so an https address that names port 443 equals one that
    // names none.
    const auto portOf = [](const QUrl &url) {
        return url.port(url.scheme() == u"https" ? 443 : url.scheme() == u"http" ? 80 : -1);
    };
    return picture.scheme() == api.scheme() &&
           picture.host().compare(api.host(), Qt::CaseInsensitive) == 0 &&
           portOf(picture) == portOf(api);
}

QString genericError()
{
    return u"Terjadi kesalahan. Coba lagi."_s;
}

QString errText(const std::exception &error)
{
    // Only an ApiException has its own message shown; other exceptions get the generic text.
    if (const auto *api = dynamic_cast<const core::ApiException *>(&error))
        return api->message();
    return genericError();
}

QDate currentWeekMonday()
{
    // The back-end counts weeks in UTC+7 whatever the device's zone; stepping back by calendar
    // days keeps a daylight-saving change from moving the Monday.
    const QDate today = core::Clock::instance().now().toUTC().addSecs(7 * 3600).date();
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so Monday steps back 0 days and Sunday
    // 6. Sunday 18:00 UTC is already Monday 01:00 in UTC+7 and yields that Monday.
    return today.addDays(-(today.dayOfWeek() - 1));
}

QString utcInstant(const QDateTime &instant)
{
    // The Z is plain text added at the end, so the conversion to UTC must come first: 07:00 at
    // UTC+7 is written as 00:00 with a Z.
    return instant.toUTC().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s) + u'Z';
}

} // namespace velto::engage
