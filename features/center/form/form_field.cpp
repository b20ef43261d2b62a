/*
 * Converts form fields between the server's JSON, the text the user sees and types, and the body
 * sent back. editedAsText picks one of two routes: text kinds start from initialText and return
 * through collectText, while the others start from initialValue and keep a JSON value. validate
 * then judges the finished body value, not the typed text. Apart from constant tables the
 * functions keep no state between calls.
 */
#include "features/center/form/form_field.h"

#include "core/format/dates.h"
#include "core/json_text.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::form {
namespace {

// The largest amount a money field holds: 15 digits.
constexpr int kMoneyDigits = 15;

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

// A number written without a fraction when it is whole (12.0 reads 12).
QString plainNumber(double value)
{
    // Below 1e15 a whole double fits qint64 exactly. Larger values and fractions are written with
    // up to 15 significant digits.
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

std::optional<double> parseNumber(const QString &text)
{
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return static_cast<double>(whole);
    const double fraction = text.toDouble(&ok);
    return ok && std::isfinite(fraction) ? std::optional(fraction) : std::nullopt;
}

} // namespace

bool editedAsText(FT type)
{
    switch (type) {
    case FT::Text:
    case FT::Multiline:
    case FT::Email:
    case FT::Phone:
    case FT::Number:
    case FT::Integer:
    case FT::Money:
        return true;
    default:
        return false;
    }
}

bool selectAsChips(const FF &field)
{
    if (field.options.size() > 4)
        return false;
    for (const auto &option : field.options) {
        if (option.second.size() >= 15)
            return false;
    }
    return true;
}

QString initialText(const FF &field, const Json &value)
{
    if (value.is_null())
        return {};
    switch (field.type) {
    case FT::Number:
        if (value.is_number())
            return plainNumber(value.get<double>());
        if (const auto parsed = parseNumber(core::textOf(value).trimmed()))
            return plainNumber(*parsed);
        return {};
    case FT::Integer:
        if (value.is_number())
            return QString::number(static_cast<qint64>(std::trunc(value.get<double>())));
        if (const auto parsed = parseNumber(core::textOf(value).trimmed()))
            return QString::number(static_cast<qint64>(std::trunc(*parsed)));
        return {};
    case FT::Money: {
        double amount = 0;
        if (value.is_number())
            amount = value.get<double>();
        else
            amount = parseNumber(core::textOf(value).trimmed()).value_or(0);
        // A fraction is rounded, not cut: 1500.5 shows 1.501. Text that is no number starts as 0,
        // where a number field would start empty.
        return thousands(std::llround(amount));
    }
    default:
        return core::textOf(value);
    }
}

Json initialValue(const FF &field, const Json &value)
{
    switch (field.type) {
    case FT::Date: {
        const QString text = value.is_null() ? QString() : core::textOf(value);
        // Keeps the day of a longer stamp: 2024-03-05T10:00:00Z gives 2024-03-05. Fewer than ten
        // characters give null; the ten are not checked to be a date.
        return text.size() >= 10 ? Json(text.left(10).toStdString()) : Json();
    }
    case FT::Datetime: {
        if (!value.is_string())
            return {};
        const auto parsed = core::Dates::parseIso(core::textOf(value));
        if (!parsed)
            return {};
        // Local wall time without an offset. The form state parses exactly this pattern again in
        // startTime and collect, so the patterns must change together.
        return parsed->toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss"_s).toStdString();
    } break;
    case FT::Select:
        if (!value.is_null())
            return core::textOf(value).toStdString();
        // A required select without a stored value starts on its first option, so the form holds a
        // choice before the user makes one.
        if (field.required && !field.options.empty())
            return field.options.front().first.toStdString();
        return {};
    case FT::Toggle:
        return value.is_boolean() && value.get<bool>();
    case FT::Pick:
        return value.is_null() ? Json() : Json(core::textOf(value).toStdString());
    default:
        return {};
    }
}

QString thousands(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    // Inserts from the right so that the positions still to come stay valid: 1234567 has 7 digits,
    // dots go in at 4 and then at 1, giving 1.234.567. The sign is added last and is never counted
    // as a digit.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return value < 0 ? u"-"_s + digits : digits;
}

QString formatMoneyEdit(const QString &text)
{
    // Dots from the previous grouping are dropped before regrouping, so 1.2345 becomes 12.345.
    // Fifteen digits fit qint64, and leading zeros vanish: 007 shows 7.
    const QString digits = digitsOf(text).left(kMoneyDigits);
    if (digits.isEmpty())
        return {};
    return thousands(digits.toLongLong());
}

QString filterNumeric(const QString &text, bool decimal)
{
    QString kept;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || (decimal && (c == u'.' || c == u',')))
            kept.append(c);
    }
    return kept;
}

Json collectText(FT type, const QString &text)
{
    switch (type) {
    case FT::Number: {
        // A comma counts as the decimal sign, so 12,5 is sent as 12.5. Thousands separators are
        // not understood: 1.234,5 turns into 1.234.5 and gives null.
        const QString plain = QString(text).replace(u',', u'.').trimmed();
        bool ok = false;
        const qint64 whole = plain.toLongLong(&ok);
        if (ok)
            return whole;
        const double fraction = plain.toDouble(&ok);
        return ok && std::isfinite(fraction) ? Json(fraction) : Json();
    }
    case FT::Integer: {
        bool ok = false;
        const qint64 whole = text.trimmed().toLongLong(&ok);
        return ok ? Json(whole) : Json();
    }
    case FT::Money: {
        const QString digits = digitsOf(text);
        return digits.isEmpty() ? Json() : Json(digits.left(18).toLongLong());
    }
    default:
        return text.trimmed().toStdString();
    }
}

QString utcIso(const QDateTime &local)
{
    return local.toUTC().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s) + u'Z';
}

QString validate(const FF &field, const Json &bodyValue)
{
    // Blank is null or the empty string. collectText has trimmed the text, so spaces alone count
    // as blank, and a required number that could not be read arrives as null and gets the same
    // error.
    const bool blank =
        bodyValue.is_null() || (bodyValue.is_string() && bodyValue.get<std::string>().empty());
    if (field.required && blank && field.type != FT::Toggle)
        return u"Wajib diisi"_s;
    // An optional blank field passes here, before the length and email rules; numbers and booleans
    // have no further rule.
    if (!bodyValue.is_string() || blank)
        return {};
    const QString text = QString::fromStdString(bodyValue.get<std::string>());
    if (text.size() < field.minLength)
        return u"Minimal %1 karakter"_s.arg(field.minLength);
    static const QRegularExpression email(uR"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"_s);
    if (field.type == FT::Email && !email.match(text).hasMatch())
        return u"Format email tidak valid"_s;
    return {};
}

std::vector<std::pair<QString, QString>> yearOptions(const QDate &today)
{
    std::vector<std::pair<QString, QString>> years;
    // For a day in 2025 this runs from 2026 down to 2020, seven entries.
    for (int year = today.year() + 1; year >= today.year() - 5; --year)
        years.emplace_back(QString::number(year), QString::number(year));
    return years;
}

std::vector<std::pair<QString, QString>> monthOptions()
{
    static const char16_t *const names[] = {u"Januari",   u"Februari", u"Maret",    u"April",
                                            u"Mei",       u"Juni",     u"Juli",     u"Agustus",
                                            u"September", u"Oktober",  u"November", u"Desember"};
    std::vector<std::pair<QString, QString>> months;
    for (int month = 1; month <= 12; ++month)
        months.emplace_back(QString::number(month), QString::fromUtf16(names[month - 1]));
    return months;
}

} // namespace velto::center::form
