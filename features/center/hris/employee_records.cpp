/*
 * Converts employee records between the Center's JSON and what the HR screens show or send. body()
 * goes from form values to the JSON to save, the small helpers go from a record to display texts
 * and addresses, and parseLines() reads typed amounts. The functions keep no state apart from
 * constant tables and a pattern built on first use, so they can be called in any order.
 */
#include "features/center/hris/employee_records.h"

#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"

#include <QRegularExpression>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <charconv>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::hris::employee {
namespace {

// A value for which fmt::nn() yields no text becomes JSON null, while employeeText() always gives
// a string. The choice between the two in body() decides which keys can be sent as null.
Json employeeNullable(const Json &values, const char *key)
{
    const auto text = fmt::nn(core::memberOf(values, key));
    return text ? Json(core::utf8(*text)) : Json();
}

QString employeeText(const Json &values, const char *key)
{
    return fmt::s(core::memberOf(values, key));
}

} // namespace

// The first of each pair is the key compared and sent, the second the label shown. The list is
// built once and lives until the program ends, so the reference may be kept.
const std::vector<std::pair<QString, QString>> &statuses()
{
    static const std::vector<std::pair<QString, QString>> list = {
        {u"active"_s, u"Aktif"_s},
        {u"probation"_s, u"Probation"_s},
        {u"resigned"_s, u"Resign"_s},
        {u"terminated"_s, u"Diberhentikan"_s}};
    return list;
}

const std::vector<std::pair<QString, QString>> &types()
{
    static const std::vector<std::pair<QString, QString>> list = {
        {u"Full Time"_s, u"Full Time"_s},
        {u"Part Time"_s, u"Part Time"_s},
        {u"Internship"_s, u"Internship"_s},
        {u"Project Based"_s, u"Project Based"_s},
        {u"Outsourcing"_s, u"Outsourcing"_s}};
    return list;
}

Json body(const Json &values, const std::optional<Json> &edited)
{
    Json out = Json::object();
    out["full_name"] = core::utf8(employeeText(values, "full_name").trimmed());
    out["email"] = core::utf8(employeeText(values, "email").trimmed().toLower());
    out["phone"] = employeeNullable(values, "phone");
    out["position"] = core::utf8(employeeText(values, "position"));
    out["department"] = employeeNullable(values, "department");
    out["date_joined"] = core::utf8(employeeText(values, "date_joined"));
    out["employment_status"] = core::utf8(employeeText(values, "employment_status"));
    out["address"] = employeeNullable(values, "address");
    out["emergency_contact"] = employeeNullable(values, "emergency_contact");
    // Taken from the stored record and not from the form values; a new employee gets null.
    out["avatar_url"] = edited ? employeeNullable(*edited, "avatar_url") : Json();
    out["bank_account_number"] = employeeNullable(values, "bank_account_number");
    out["bank_name"] = employeeNullable(values, "bank_name");
    out["linkedin_profile"] = employeeNullable(values, "linkedin_profile");
    out["ssh_keys"] = employeeNullable(values, "ssh_keys");
    return out;
}

std::optional<QString> avatar(const Json &row, const CenterApi &api)
{
    const QString url = employeeText(row, "avatar_url");
    if (url.isEmpty())
        return std::nullopt;
    if (url.startsWith(u"http"_s))
        return url;
    return api.fileUrl(url);
}

// With the position "Full Time" and no department the line is "Full Time", without a dangling
// separator.
QString roleLine(const Json &row)
{
    QStringList parts;
    for (const char *key : {"position", "department"})
        if (const QString part = employeeText(row, key); !part.isEmpty())
            parts.append(part);
    return parts.join(u" · "_s);
}

// Blank lines between keys and a final line break do not count: "a\n\nb\n" splits into four pieces
// and gives 2.
int sshKeyCount(const QString &keys)
{
    int count = 0;
    for (const QString &line : keys.split(u'\n'))
        if (!line.trimmed().isEmpty())
            ++count;
    return count;
}

// "0812-3456" becomes the digits "08123456" and then "628123456"; "+62 812" becomes "62812", since
// only a leading zero is replaced.
QString whatsappUrl(const QString &phone)
{
    QString digits;
    for (const QChar c : phone)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    if (digits.startsWith(u'0'))
        digits = u"62"_s + digits.mid(1);
    return u"https://wa.me/"_s + digits;
}

// Each blank becomes its own dash: "Ana Putri" gives "karyawan-ana-putri".
QString exportBase(const QString &fullName)
{
    return u"karyawan-"_s + fullName.toLower().replace(u' ', u'-');
}

ParsedLines parseLines(const QString &text)
{
    // Whole rupiah: plain digits, or digits grouped in threes by dots.
    static const QRegularExpression plain(u"^(\\d+|\\d{1,3}(\\.\\d{3})+)$"_s);
    ParsedLines out{Json::object(), QString()};
    for (const QString &line : text.split(u'\n')) {
        // The first colon separates name and amount, so a second one falls into the amount and
        // refuses the line if it holds a digit. Both -1 (no colon) and 0 (no name before it) skip
        // the line.
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0)
            continue;
        QString amount = line.mid(colon + 1).trimmed();
        // "Makan: -" has no digit and is skipped in silence, while "Makan: -500" goes on and is
        // refused below.
        if (!amount.contains(QRegularExpression(u"[0-9]"_s)))
            continue;
        if (amount.startsWith(u"rp"_s, Qt::CaseInsensitive))
            amount = amount.mid(2);
        amount.remove(u' ');
        // "Rp 12.500" arrives here as "12.500" and passes; "1.5" and "1234.567" fail, as each dot
        // must be followed by exactly three digits and at most three may precede the first.
        if (!plain.match(amount).hasMatch()) {
            out.error = u"Baris \"%1\" tidak bisa dibaca: jumlah harus rupiah bulat tanpa tanda "
                        "minus atau desimal (titik hanya pemisah ribuan)."_s.arg(line.trimmed());
            // Amounts read from earlier lines are dropped, so an error never comes with a partial
            // result.
            out.values = Json::object();
            return out;
        }
        amount.remove(u'.');
        const std::string digits = core::utf8(amount);
        Json value;
        long long whole = 0;
        // Amounts up to 9223372036854775807 stay exact integers; a longer run of digits does not
        // fit and is stored as a floating-point number.
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
        if (ec == std::errc() && end == digits.data() + digits.size())
            value = whole;
        else
            value = std::stod(digits);
        // A repeated name keeps its first place and takes the later amount.
        out.values[core::utf8(line.left(colon).trimmed())] = value;
    }
    return out;
}

} // namespace velto::center::hris::employee
