/*
 * Turns loosely shaped JSON records into Qt values for the views: a record that is not an object,
 * or that lacks the member, reads as an empty text or 0 instead of raising an error. The month
 * label, file name and choice row builders keep no state between calls; the only statics are
 * constant tables.
 */
#include "features/center/hris/hris_records.h"

#include "core/api_path.h"
#include "core/json_variant.h"
#include "features/center/core/center_format.h"

#include <QRegularExpression>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::hris {

QString text(const Json &record, const char *key)
{
    if (!record.is_object())
        return {};
    const auto it = record.find(key);
    return it == record.end() ? QString() : fmt::s(*it);
}

double num(const Json &record, const char *key)
{
    if (!record.is_object())
        return 0;
    const auto it = record.find(key);
    if (it == record.end())
        return 0;
    return fmt::number(*it).value_or(0);
}

// No range check happens here: 13 passes through, and monthName then gives "". 3.9 becomes 3, " 4
// " becomes 4, and "4.5" becomes 0 because toInt takes whole numbers only.
int monthNumber(const Json &value)
{
    if (value.is_number())
        return static_cast<int>(std::trunc(value.get<double>()));
    if (value.is_string()) {
        bool ok = false;
        const int month = QString::fromStdString(value.get<std::string>()).trimmed().toInt(&ok);
        return ok ? month : 0;
    }
    return 0;
}

QString monthName(int month)
{
    // The empty first entry lets the month number serve directly as the index.
    static const QStringList names = {u""_s,        u"Januari"_s,   u"Februari"_s, u"Maret"_s,
                                      u"April"_s,   u"Mei"_s,       u"Juni"_s,     u"Juli"_s,
                                      u"Agustus"_s, u"September"_s, u"Oktober"_s,  u"November"_s,
                                      u"Desember"_s};
    return month >= 1 && month <= 12 ? names.at(month) : QString();
}

QString periodOf(const Json &record)
{
    // The const operator[] requires an existing key, hence the contains test. Month 3 of 2025
    // reads "Maret 2025"; without a valid month the text begins with the blank.
    const Json month =
        record.is_object() && record.contains("period_month") ? record["period_month"] : Json();
    return monthName(monthNumber(month)) + u' ' + text(record, "period_year");
}

QString masked(int bullets)
{
    return u"Rp "_s + QString(bullets, QChar(0x2022));
}

QString payslipPdfName(const QString &documentNumber)
{
    QString name = documentNumber;
    name.replace(u'/', u'-').replace(u'\\', u'-');
    return u"slip-"_s + name + u".pdf"_s;
}

QString lastComponent(const QString &path)
{
    // "a/b\c.png" first becomes "b\c.png", then "c.png"; a path ending in a separator gives "".
    const QString afterSlash = path.section(u'/', -1);
    return afterSlash.section(u'\\', -1);
}

QString reimbFilePath(const QString &id, const QString &name)
{
    // Both are data: an id or a file name with "/", "?" or "#" stays one segment of the path.
    return u"files/reimbursements/"_s + core::pathSegment(id) + u'/' +
           core::pathSegment(lastComponent(name));
}

bool isImage(const QString &name)
{
    static const QRegularExpression pattern(u"\\.(jpe?g|png|gif|webp|bmp|heic)$"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

QString digitsOf(const QString &text)
{
    // An explicit range, since QChar::isDigit would also accept the digits of other scripts.
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    return digits;
}

QVariantMap choiceRow(const QString &id, const QString &label, bool selected)
{
    return {{u"id"_s, id}, {u"label"_s, label}, {u"selected"_s, selected}};
}

Json fromVariant(const QVariant &value)
{
    Json record = core::fromVariant(value);
    // The result is an object in either case, so callers can look up members without testing its
    // type.
    return record.is_object() ? record : Json::object();
}

QVariantMap toMap(const Json &record)
{
    return core::toVariant(record).toMap();
}

} // namespace velto::center::hris
