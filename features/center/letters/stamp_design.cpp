/*
 * Works on a stamp design held as one JSON object and keeps no design of its own between calls. A
 * design starts in defaultSpec(), and specOver() lays a stored one over it so that later readers
 * find the default keys. keptText(), sliderRange() and withShape() decide what an edit may store,
 * while sliders(), centerField() and choices() turn the design into maps for the controls.
 * saveBody() ends the path by packing the design with name, unit and holders.
 */
#include "features/center/letters/stamp_design.h"

#include "features/center/core/center_format.h"
#include "features/center/letters/stamp_placement.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::letters::stampdesign {

namespace {

struct DesignSliderRow
{
    const char *key;
    double from;
    double to;
};

// The one table of limits, used by sliders() to show a value and by sliderRange() when one is
// stored. A new row also needs its own branch for caption and value text, or it reads as ink
// texture in percent.
constexpr DesignSliderRow kDesignSliders[] = {
    {"width_mm", 20, 80}, {"height_mm", 12, 80}, {"texture", 0, 1},
    {"opacity", 0.4, 1},  {"rotation", -25, 25},
};

// A missing key and a stored null both give the fallback, which matters because specOver() lets a
// stored null replace a default.
QString designText(const Json &spec, const char *key, const QString &fallback = {})
{
    const auto it = spec.find(key);
    if (it == spec.end() || it->is_null())
        return fallback;
    return fmt::s(*it);
}

// Widths and heights show whole millimetres and the rotation one decimal. Other keys are taken as
// fractions and shown in percent, so 0.55 becomes 55%.
QString designValueText(const QString &key, double value)
{
    if (key == u"width_mm"_s || key == u"height_mm"_s)
        return QString::number(value, 'f', 0) + u" mm"_s;
    if (key == u"rotation"_s)
        return QString::number(value, 'f', 1) + u"°"_s;
    return QString::number(std::lround(value * 100)) + u"%"_s;
}

} // namespace

// The sizes are those withShape() gives a round stamp, and the slider values lie inside
// kDesignSliders. Whole sizes are written as 40.0 so that the JSON members are reals, not
// integers.
Json defaultSpec()
{
    return {{"shape", "round"},
            {"top_text", "PT VELTO KARYANTA"},
            {"bottom_text", "JAKARTA"},
            {"center_mode", "velto_mark"},
            {"center_text", "VELTO"},
            {"stars", true},
            {"color", "blue"},
            {"width_mm", 40.0},
            {"height_mm", 40.0},
            {"border", "double"},
            {"font", "sans"},
            {"texture", 0.55},
            {"opacity", 0.9},
            {"rotation", -4.0},
            {"seed", 7},
            {"title", "LUNAS"},
            {"subtitle", ""},
            {"date_mode", "none"}};
}

// The overlay goes one level deep and checks no ranges. Anything but an object, such as the null
// of a new stamp, leaves the plain defaults.
Json specOver(const Json &stored)
{
    Json spec = defaultSpec();
    if (stored.is_object())
        for (auto it = stored.begin(); it != stored.end(); ++it)
            spec[it.key()] = it.value();
    return spec;
}

// Replaces any size set before, since shape and size change together. An oval starts at 50 by 32,
// a rectangle at 48 by 20, and other shapes at 40 by 40.
Json withShape(Json spec, const QString &shape)
{
    double w = 40;
    double h = 40;
    if (shape == u"oval"_s) {
        w = 50;
        h = 32;
    } else if (shape == u"rect"_s) {
        w = 48;
        h = 20;
    }
    spec["shape"] = shape.toStdString();
    spec["width_mm"] = w;
    spec["height_mm"] = h;
    return spec;
}

QString keptText(const Json &spec, const QString &key, const QString &text)
{
    // Limits count UTF-16 units, as QString does, and line breaks count too.
    static const QHash<QString, int> limits{{u"top_text"_s, 70},
                                            {u"bottom_text"_s, 40},
                                            {u"center_text"_s, 60},
                                            {u"title"_s, 20},
                                            {u"subtitle"_s, 60}};
    const auto limit = limits.find(key);
    if (limit == limits.end())
        return text;
    // A missing mode counts as "text", the same fallback centerField() uses, so the lines offered
    // and the lines kept agree.
    const bool threeLines =
        key == u"center_text"_s && designText(spec, "center_mode", u"text"_s) == u"text"_s;
    QStringList lines = text.split(u'\n');
    // Surplus lines are dropped from the end: four lines typed in "text" mode keep the first
    // three, and in "velto_mark" mode only the first.
    if (lines.size() > (threeLines ? 3 : 1))
        lines = lines.mid(0, threeLines ? 3 : 1);
    // The cut comes after joining, so it covers the whole text and not each line. Three centre
    // lines of 25 make 77 units; 60 stay, which leaves 8 of the third line.
    return lines.join(u'\n').left(*limit);
}

// Writes to from and to only when the key is found, so a caller must look at the result before
// using them.
bool sliderRange(const QString &key, double *from, double *to)
{
    for (const DesignSliderRow &row : kDesignSliders)
        if (key == QLatin1String(row.key)) {
            *from = row.from;
            *to = row.to;
            return true;
        }
    return false;
}

QVariantMap sliders(const Json &spec)
{
    const QString shape = designText(spec, "shape");
    QVariantMap out;
    for (const DesignSliderRow &row : kDesignSliders) {
        const QString key = QString::fromLatin1(row.key);
        // Clamped here because a stored design may hold a number outside the range: a width of 100
        // shows as 80. Only the shown value is clamped; the design keeps its number.
        const double value =
            std::clamp(stamps::num(spec.value(row.key, Json()), row.from), row.from, row.to);
        // The texture caption is the starting value, and the other keys replace it below.
        QString caption = u"Tekstur tinta"_s;
        if (key == u"width_mm"_s)
            caption = shape == u"round"_s ? u"Diameter"_s : u"Lebar"_s;
        else if (key == u"height_mm"_s)
            caption = u"Tinggi"_s;
        else if (key == u"opacity"_s)
            caption = u"Kepekatan tinta"_s;
        else if (key == u"rotation"_s)
            caption = u"Kemiringan bawaan"_s;
        const QString valueText = designValueText(key, value);
        // A round stamp has its width captioned as the diameter, and its height row stays in the
        // map with shown set to false.
        out.insert(key, QVariantMap{{u"caption"_s, caption + u" · "_s + valueText},
                                    {u"from"_s, row.from},
                                    {u"to"_s, row.to},
                                    {u"value"_s, value},
                                    {u"valueText"_s, valueText},
                                    {u"shown"_s, key != u"height_mm"_s || shape != u"round"_s}});
    }
    return out;
}

QVariantMap centerField(const Json &spec)
{
    const QString mode = designText(spec, "center_mode", u"text"_s);
    if (mode == u"text"_s)
        return {{u"label"_s, u"Teks tengah (maks. 3 baris)"_s}, {u"lines"_s, 3}};
    if (mode == u"velto_mark"_s)
        return {{u"label"_s, u"Teks kecil di bawah logo"_s}, {u"lines"_s, 1}};
    return {};
}

// The values are what the design stores and the code compares; the labels are only for display.
// "upload" is not offered as a shape, because setShape() neither leaves nor needs to enter it from
// here.
QVariantMap choices()
{
    const auto pair = [](const QString &value, const QString &label) {
        return QVariantMap{{u"value"_s, value}, {u"label"_s, label}};
    };
    const auto ink = [](const QString &value, const QString &label, const QString &swatch) {
        return QVariantMap{{u"value"_s, value}, {u"label"_s, label}, {u"swatch"_s, swatch}};
    };
    return {
        {u"shapes"_s, QVariantList{pair(u"round"_s, u"Bulat"_s), pair(u"oval"_s, u"Oval"_s),
                                   pair(u"rect"_s, u"Persegi"_s)}},
        {u"centerModes"_s,
         QVariantList{pair(u"velto_mark"_s, u"Logo VELTO (4 titik)"_s), pair(u"text"_s, u"Teks"_s),
                      pair(u"star"_s, u"Bintang"_s), pair(u"none"_s, u"Kosong"_s)}},
        {u"dateModes"_s, QVariantList{pair(u"none"_s, u"Tanpa tanggal"_s),
                                      pair(u"blank"_s, u"Garis tanggal (diisi tangan)"_s),
                                      pair(u"auto"_s, u"Tanggal otomatis saat dibubuhkan"_s)}},
        {u"inks"_s, QVariantList{ink(u"blue"_s, u"Biru keunguan"_s, u"#33349C"_s),
                                 ink(u"red"_s, u"Merah"_s, u"#C22030"_s),
                                 ink(u"black"_s, u"Hitam"_s, u"#202024"_s)}},
        {u"titleWords"_s, QStringList{u"LUNAS"_s, u"DITERIMA"_s, u"RAHASIA"_s, u"COPY"_s, u"ASLI"_s,
                                      u"SALINAN"_s, u"DISETUJUI"_s}}};
}

Json saveBody(const QString &name, const QString &unit, const QStringList &roles,
              const QStringList &userIds, const Json &spec)
{
    Json roleList = Json::array();
    for (const QString &role : roles)
        roleList.push_back(role.toStdString());
    Json users = Json::array();
    for (const QString &id : userIds)
        users.push_back(id.toStdString());
    Json body = {{"name", name.trimmed().toStdString()},
                 {"owner_unit", unit.trimmed().toStdString()},
                 {"allowed_role_slugs", roleList},
                 {"allowed_user_ids", users}};
    // A design without a shape is not a scanned one, so its spec is still sent.
    if (designText(spec, "shape") != u"upload"_s)
        body["spec"] = spec;
    return body;
}

} // namespace velto::center::letters::stampdesign
