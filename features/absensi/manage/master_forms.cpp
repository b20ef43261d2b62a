/*
 * Checks the input of the master data forms and converts between server entries and form values.
 * The flow for a project is projectValues to fill the form, the field checks while it is edited,
 * and projectBody to build the request. The functions keep no state and take a JSON value that
 * isn't an object as a new entry.
 */
#include "features/absensi/manage/master_forms.h"

#include "core/format/clock_format.h"
#include "core/json_text.h"
#include "features/absensi/absensi_common.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi::manage::MasterForms {

namespace {

// A whole decimal number with an optional sign, nothing else.
std::optional<qint64> wholeNumber(const QString &text)
{
    // At most nine digits are let through, so toLongLong can't overflow and its result needs no
    // check.
    static const QRegularExpression pattern(u"^[+-]?[0-9]{1,9}$"_s);
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

QString memberOrEmpty(const Json &entry, const char *key)
{
    return textOf(core::memberOf(entry, key));
}

// A schedule time as the form holds it: "HH:mm", or fallback for none.
QString formTime(const Json &entry, const char *key, const QString &fallback)
{
    // The dash stands for no time in clockHm's output; the form needs a time it can edit and send
    // back, so the fallback takes its place.
    const QString shown = core::clockHm(core::memberOf(entry, key));
    return shown == u"—"_s ? fallback : shown;
}

} // namespace

QString required(const QString &text)
{
    return text.trimmed().isEmpty() ? u"Wajib diisi"_s : QString();
}

QString coordinates(const QString &text)
{
    // Looks at the shape alone: "-6.2, 106.8" passes, "-6, 106" fails because both numbers need a
    // point with digits after it.
    static const QRegularExpression pattern(
        u"^-?[0-9]{1,2}\\.[0-9]+\\s*,\\s*-?[0-9]{1,3}\\.[0-9]+$"_s);
    return pattern.match(text.trimmed()).hasMatch() ? QString()
                                                    : u"Format \"lat,lng\" dengan desimal"_s;
}

QString radius(const QString &text)
{
    const auto metres = wholeNumber(text.trimmed());
    // An unreadable text leaves metres empty and fails before it is dereferenced; 20 and 5000
    // themselves pass.
    return metres && *metres >= 20 && *metres <= 5000 ? QString() : u"Radius 20–5000 meter"_s;
}

QVariantMap projectValues(const Json &project)
{
    // Null covers a new project as well as an entry without a radius, and both start the form at
    // 200.
    const Json &radiusValue = core::memberOf(project, "radius_meter");
    return {{u"nama"_s, memberOrEmpty(project, "nama_proyek")},
            {u"lokasi"_s, memberOrEmpty(project, "lokasi_proyek")},
            {u"longla"_s, memberOrEmpty(project, "longla")},
            {u"radius"_s, radiusValue.is_null() ? u"200"_s : textOf(radiusValue)},
            {u"mulai"_s, memberOrEmpty(project, "tgl_mulai")},
            {u"berakhir"_s, memberOrEmpty(project, "tgl_berakhir")}};
}

Json projectBody(const Json &project, const QVariantMap &values)
{
    // The project's id is sent only with an update, since a new project has none yet.
    const bool create = !project.is_object();
    Json body = Json::object();
    body["action"] = create ? "create" : "update";
    if (!create)
        body["id_proyek"] = core::memberOf(project, "id_proyek");
    body["nama_proyek"] = core::utf8(values.value(u"nama"_s).toString().trimmed());
    body["lokasi_proyek"] = core::utf8(values.value(u"lokasi"_s).toString().trimmed());
    body["longla"] = core::utf8(values.value(u"longla"_s).toString().trimmed());
    // Text that is no whole number becomes 200, the same default projectValues shows; the 20 to
    // 5000 range is left to the radius check.
    body["radius_meter"] =
        wholeNumber(values.value(u"radius"_s).toString().trimmed()).value_or(200);
    body["tgl_mulai"] = core::utf8(values.value(u"mulai"_s).toString());
    body["tgl_berakhir"] = core::utf8(values.value(u"berakhir"_s).toString());
    return body;
}

QVariantMap jadwalValues(const Json &jadwal)
{
    // A missing maps_use counts as on, so a new schedule starts with the location check enabled.
    const Json &maps = core::memberOf(jadwal, "maps_use");
    return {{u"nama"_s, memberOrEmpty(jadwal, "nama_jadwal")},
            {u"masuk"_s, formTime(jadwal, "jam_masuk", u"08:00"_s)},
            {u"batas"_s, formTime(jadwal, "jam_masuk_to", u"08:15"_s)},
            {u"pulang"_s, formTime(jadwal, "jam_keluar", u"17:00"_s)},
            {u"maps"_s, maps.is_null() || textOf(maps) == u"1"_s}};
}

int pickerHour(const QString &time)
{
    bool ok = false;
    // "07:30" gives 7; "24:00" and an empty text give 8, the hour of the default start time.
    const int hour = time.section(u':', 0, 0).trimmed().toInt(&ok);
    return ok && hour >= 0 && hour < 24 ? hour : 8;
}

int pickerMinute(const QString &time)
{
    if (!time.contains(u':'))
        return 0;
    bool ok = false;
    // Takes the part between the first and second colon: "08:15:00" gives 15, while "08:75" is out
    // of range and gives 0.
    const int minute = time.section(u':', 1, 1).trimmed().toInt(&ok);
    return ok && minute >= 0 && minute < 60 ? minute : 0;
}

QString timeText(int hour, int minute)
{
    // Both parts are padded to two digits, so 7 and 5 give "07:05".
    return u"%1:%2"_s.arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
}

bool isCoreRole(const Json &role)
{
    const QString id = textOf(core::memberOf(role, "role_id"));
    return id == u"1"_s || id == u"2"_s || id == u"3"_s;
}

} // namespace velto::absensi::manage::MasterForms
