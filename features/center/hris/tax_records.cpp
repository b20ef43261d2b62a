/*
 * Supplies the wording, icons and colour tones with which tax records are displayed. A single
 * constant table describes the known tax types; the label, tone, icon and option list are read
 * from it, with fallbacks for unknown codes. The remaining functions are independent and
 * stateless: they format the period and rate, recognise image names and choose the status pills.
 */
#include "features/center/hris/tax_records.h"

#include "features/center/core/center_format.h"
#include "features/center/hris/hris_records.h"

#include <QLocale>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::hris::tax {

namespace {

struct Type
{
    const char16_t *code;
    const char16_t *label;
    const char16_t *icon;
    const char16_t *tone;
};

// The order here is the order of the options returned by types(). The fallbacks in typeTone() and
// typeIcon() repeat the values of the last row, so change them together.
constexpr std::array<Type, 5> kTypes{{{u"pph21", u"PPh 21", u"badge", u"info"},
                                      {u"pph23", u"PPh 23", u"handshake", u"accentCenter"},
                                      {u"pph4_2", u"PPh 4(2)", u"home_work", u"accentCareers"},
                                      {u"ppn", u"PPN", u"receipt_long", u"accent"},
                                      {u"lainnya", u"Lainnya", u"account_balance", u"kraftDark"}}};

// Compares codes exactly, including case, and returns null for an unknown one, which callers must
// handle.
const Type *find(const QString &code)
{
    for (const Type &type : kTypes)
        if (code == QStringView(type.code))
            return &type;
    return nullptr;
}

} // namespace

// An unknown code is shown as it stands, so a type absent from the table stays readable; only an
// empty code becomes a dash.
QString typeLabel(const QString &code)
{
    if (const Type *type = find(code))
        return QString::fromUtf16(type->label);
    return code.isEmpty() ? u"—"_s : code;
}

QString typeTone(const QString &code)
{
    const Type *type = find(code);
    return type ? QString::fromUtf16(type->tone) : u"kraftDark"_s;
}

QString typeIcon(const QString &code)
{
    const Type *type = find(code);
    return type ? QString::fromUtf16(type->icon) : u"account_balance"_s;
}

QVariantList types()
{
    QVariantList out;
    for (const Type &type : kTypes)
        out.append(QVariantMap{{u"value"_s, QString::fromUtf16(type.code)},
                               {u"label"_s, QString::fromUtf16(type.label)},
                               {u"icon"_s, QString::fromUtf16(type.icon)},
                               {u"tone"_s, QString::fromUtf16(type.tone)}});
    return out;
}

// A month outside 1 to 12 leaves the year alone, and trimming removes the trailing space when the
// year is empty.
QString taxPeriod(const Json &month, const Json &year)
{
    const int m = monthNumber(month);
    const QString y = fmt::s(year);
    if (m >= 1 && m <= 12)
        return (monthName(m) + u' ' + y).trimmed();
    return y;
}

QString rateText(double rate)
{
    if (rate == std::floor(rate))
        return QString::number(static_cast<qint64>(rate)) + u'%';
    // The Indonesian locale writes a decimal comma. Two decimals are produced and trailing zeros
    // removed, so 2.5 goes from "2,50" to "2,5%". A tiny 0.001 goes from "0,00" to "0,", and
    // dropping the comma leaves "0%".
    QString text = QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(rate, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u','))
        text.chop(1);
    return text + u'%';
}

bool isImageUrl(const QString &nameOrUrl)
{
    // Cuts the query part first, so "scan.jpg?v=2" is judged by "scan.jpg".
    return isImage(nameOrUrl.section(u'?', 0, 0));
}

// Any status other than "paid", including an empty one, is shown as not yet paid.
QVariantMap payPill(const QString &status)
{
    const bool paid = status == u"paid"_s;
    return {{u"text"_s, paid ? u"Sudah setor"_s : u"Belum setor"_s},
            {u"tone"_s, paid ? u"ok"_s : u"warn"_s}};
}

// Follows the same rule with "reported" as the one positive value.
QVariantMap repPill(const QString &status)
{
    const bool reported = status == u"reported"_s;
    return {{u"text"_s, reported ? u"Sudah lapor"_s : u"Belum lapor"_s},
            {u"tone"_s, reported ? u"ok"_s : u"warn"_s}};
}

} // namespace velto::center::hris::tax
