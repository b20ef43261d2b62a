/*
 * Turns HR request data into display text and typed numbers back into values. requestTile() builds
 * the card that the request list and the dashboard share. dayNumber() and parseDays() are near
 * opposites: one writes a decimal comma, the other accepts a comma or a point.
 */
#include "features/office/hr/hr_vocab.h"
#include "features/office/office_common.h"

#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office::hr {

const QStringList &kindKeys()
{
    // Built once on the first call and returned by reference; its order is the order of the kind
    // filter's choices.
    static const QStringList keys{u"cuti"_s,     u"izin"_s,       u"sakit"_s, u"lembur"_s,
                                  u"wfh"_s,      u"dinas_luar"_s, u"surat"_s, u"perubahan_data"_s,
                                  u"slip_gaji"_s};
    return keys;
}

QString dayNumber(double days)
{
    // The tolerance absorbs rounding noise from fractions, so 2.9999999999 is shown as "3", while
    // 2.5 goes on to become "2,5".
    if (std::abs(days - std::round(days)) < 1e-9)
        return wholeText(std::round(days));
    return QString::number(days, 'f', 1).replace(u'.', u',');
}

QVariantMap requestTile(const Json &request)
{
    const QString kind = ts::text(request, "kind");
    const KindStyle style = kindStyle(kind);
    const auto subtype = ts::nn(request, "subtype");
    QString subtitle = style.label;
    // Underscores in the key become spaces, so a subtype "a_b" adds " (a b)" to the label. The
    // subtype is copied first because replace() changes the string in place.
    if (subtype)
        subtitle += u" ("_s + QString(*subtype).replace(u'_', u' ') + u")"_s;
    const QString summary = requestSummary(request);
    if (!summary.isEmpty())
        subtitle += u" · "_s + summary;
    const QString status = ts::text(request, "status");
    return {{u"id"_s, core::memberText(request, "id", QString())},
            {u"icon"_s, style.icon},
            {u"tone"_s, style.tone},
            {u"title"_s, ts::text(request, "employee_name")},
            {u"subtitle"_s, subtitle},
            {u"meta"_s, ts::text(request, "reason")},
            {u"statusLabel"_s, requestStatusLabel(request)},
            {u"statusTone"_s, requestStatusTone(status)}};
}

std::optional<double> parseDays(const QString &text)
{
    QString clean = text.trimmed();
    if (clean.isEmpty())
        return std::nullopt;
    // "1,5" becomes "1.5" and parses. "1.234,5" becomes "1.234.5", fails the pattern and gives
    // nullopt instead of a wrong number.
    clean.replace(u',', u'.');
    // A plain decimal only: no exponent, no grouping, no words.
    static const QRegularExpression number(u"^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"_s);
    // A sign and a bare point at either end are allowed, as in "-2", "5." and ".5"; a range check
    // is left to the caller.
    if (!number.match(clean).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = clean.toDouble(&ok);
    // The pattern does not limit the number of digits, so a value too large for a double is still
    // turned away here.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace velto::office::hr
