/*
 * Works out where a company stamp sits on a PDF page and which stamps the user may use. Placements
 * are held in percent of the page, but sizes and margins are in millimetres, so the geometry
 * functions convert to millimetres, calculate and convert back, which needs a page of nonzero
 * width and height. defaultPlacement gives the starting box; moved and scaled return changed
 * copies of the box they receive. JSON fields go through num, so a missing or unreadable value
 * becomes a fallback instead of an error. The functions keep no state between calls.
 */
#include "features/center/letters/stamp_placement.h"

#include "core/api_path.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters::stamps {

namespace {

// Keeps three decimals: 41.33778 becomes 41.338. On a page 210 mm wide, one step of 0.001 percent
// is about 0.002 mm.
double round3(double value)
{
    // Half away from zero, as std::round does.
    return std::round(value * 1000) / 1000;
}

// A missing key reads as null, which num turns into the fallback, so absent and null fields behave
// alike. The is_object test comes first because value() throws on other JSON types.
double field(const core::Json &record, const char *key, double fallback = 0)
{
    return record.is_object() ? num(record.value(key, core::Json()), fallback) : fallback;
}

// The outer max lets the low edge win when low exceeds high, a case std::clamp does not allow:
// clampSafe(50, 10, -5) gives 10.
double clampSafe(double value, double low, double high)
{
    // A stamp larger than the room between the margins sits at the low edge.
    return std::max(low, std::min(value, high));
}

} // namespace

double num(const core::Json &value, double fallback)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_null())
        return fallback;
    bool ok = false;
    // Text is read with a decimal point whatever the user's locale: " 12.5 " gives 12.5, while
    // "12,5" gives the fallback. Qt also parses "nan" and "inf" successfully, hence the finite
    // test.
    const double parsed = fmt::s(value).trimmed().toDouble(&ok);
    return ok && std::isfinite(parsed) ? parsed : fallback;
}

QString shapeLabel(const QString &shape)
{
    if (shape == u"round"_s)
        return u"Bulat"_s;
    if (shape == u"oval"_s)
        return u"Oval"_s;
    if (shape == u"rect"_s)
        return u"Persegi"_s;
    if (shape == u"upload"_s)
        return u"Pindaian"_s;
    return {};
}

core::Json Placement::toJson() const
{
    core::Json out = core::Json::object();
    out["page"] = page;
    out["x"] = x;
    out["y"] = y;
    out["w"] = w;
    out["h"] = h;
    out["rotation"] = rotation;
    return out;
}

// A record that is not an object gives page 1 and a box of zero size at the top left corner. The
// page is truncated to a whole number and not checked against the document.
Placement Placement::fromJson(const core::Json &record)
{
    Placement p;
    p.page = static_cast<int>(field(record, "page", 1));
    p.x = field(record, "x");
    p.y = field(record, "y");
    p.w = field(record, "w");
    p.h = field(record, "h");
    p.rotation = field(record, "rotation");
    return p;
}

Placement defaultPlacement(const core::Json &signerBox, double a, double b, double rotation,
                           QSizeF pageMm)
{
    const double pw = pageMm.width();
    const double ph = pageMm.height();
    const double sx = field(signerBox, "x") / 100 * pw;
    const double sy = field(signerBox, "y") / 100 * ph;
    const double sw = field(signerBox, "w") / 100 * pw;
    const double sh = field(signerBox, "h") / 100 * ph;
    // For a box at x 50, y 80, w 40, h 10 percent of A4, sx is 105, sw 84 and sh 29.7 mm, so q is
    // min(25.245, 23.52) = 23.52 and r is 59.48.
    const double q = std::min(0.85 * sh, 0.28 * sw);
    const double r = sw - q - 1;
    // Subtracting a puts the stamp's right edge, not its centre, at the computed point. With those
    // numbers and a 40 x 40 mm stamp, left is 126.809 - 40 = 86.809 mm and top 234.85 mm, stored
    // as x 41.338 and y 79.074. The limits apply to the box before rotation.
    const double left = clampSafe(sx + 0.1 * r + (0.8 * r) / 3 - a, 10, pw - 10 - a);
    const double top = clampSafe(sy + sh / 2 + 0.06 * b - b / 2, 10, ph - 10 - b);
    Placement p;
    p.page = static_cast<int>(field(signerBox, "page", 1));
    p.x = round3(left / pw * 100);
    p.y = round3(top / ph * 100);
    p.w = round3(a / pw * 100);
    p.h = round3(b / ph * 100);
    p.rotation = rotation;
    return p;
}

Placement scaled(const Placement &p, double scale, std::optional<double> rotation, QSizeF pageMm,
                 double stampW, double stampH)
{
    const double pw = pageMm.width();
    const double ph = pageMm.height();
    const double s = std::clamp(scale, 0.6, 1.4);
    // The size comes from the designed millimetres, not from p.w and p.h, so repeated calls do not
    // compound. A scale of 1.5 is cut to 1.4, making a 40 mm stamp 56 mm wide.
    const double wMm = stampW * s;
    const double hMm = stampH * s;
    const double ux = (p.x + p.w / 2) / 100 * pw;
    const double uy = (p.y + p.h / 2) / 100 * ph;
    Placement out = p;
    // The centre stays put unless the box would cross a page edge; then the box is pushed back
    // inside. Only the page edges count here, not the 10 mm margin of defaultPlacement.
    out.x = clampSafe((ux - wMm / 2) / pw * 100, 0, 100 - wMm / pw * 100);
    out.y = clampSafe((uy - hMm / 2) / ph * 100, 0, 100 - hMm / ph * 100);
    out.w = wMm / pw * 100;
    out.h = hMm / ph * 100;
    if (rotation)
        out.rotation = std::round(*rotation * 2) / 2;
    return out;
}

// Pixels are divided by k to get millimetres, so k must not be zero. At k = 3, a dx of 30 is 10
// mm, or 4.762 percent of a 210 mm page.
Placement moved(const Placement &p, double dx, double dy, double k, QSizeF pageMm)
{
    Placement out = p;
    out.x = clampSafe(p.x + dx / k / pageMm.width() * 100, 0, 100 - p.w);
    out.y = clampSafe(p.y + dy / k / pageMm.height() * 100, 0, 100 - p.h);
    return out;
}

// Reverses the width calculation in scaled; the height is not consulted. stampW must not be zero.
double scaleOf(const Placement &p, QSizeF pageMm, double stampW)
{
    return p.w / 100 * pageMm.width() / stampW;
}

QPointF canvasWindow(QSizeF pageMm, const core::Json &signerBox)
{
    const double pw = pageMm.width();
    const double ph = pageMm.height();
    const double cx = (field(signerBox, "x") + field(signerBox, "w") / 2) / 100 * pw;
    const double cy = (field(signerBox, "y") + field(signerBox, "h") / 2) / 100 * ph;
    // The box's centre is aimed at 60 percent of the window's width (72 of 120 mm) and half its
    // height. The inner max keeps the upper limit from going below zero on a page smaller than the
    // window, as std::clamp requires ordered bounds.
    return {std::clamp(cx - 72, 0.0, std::max(0.0, pw - kWindowW)),
            std::clamp(cy - 37.2, 0.0, std::max(0.0, ph - kWindowH))};
}

// A placement without a stamp is dropped, while an unconfirmed stamp still sends stamp_confirmed
// as "false".
std::vector<std::pair<QString, QString>> fields(const std::optional<core::Json> &stamp,
                                                bool confirmed,
                                                const std::optional<Placement> &placement)
{
    if (!stamp)
        return {};
    std::vector<std::pair<QString, QString>> out{
        {u"stamp_id"_s, fmt::s(stamp->value("id", core::Json()))},
        {u"stamp_confirmed"_s, confirmed ? u"true"_s : u"false"_s}};
    if (placement)
        out.emplace_back(u"stamp_placement"_s, QString::fromStdString(placement->toJson().dump()));
    return out;
}

namespace {

// A super admin passes even without the named permission; with neither the permission nor a
// session the answer is no.
bool stampRight(const CenterApi &api, const QString &permission)
{
    if (api.can(permission))
        return true;
    const auto session = api.session();
    return session && session->isSuperAdmin();
}

} // namespace

bool canUseStamps(const CenterApi &api)
{
    return stampRight(api, u"operational:letter:stamp_use"_s);
}

bool canManageStamps(const CenterApi &api)
{
    return stampRight(api, u"operational:letter:stamp_manage"_s);
}

// A row is kept only if can_use is true and its status is "active", in the order received. The api
// reference is held across the await, so it must outlive the task; a failed request throws to the
// awaiting caller.
QCoro::Task<std::vector<core::Json>> loadUsableStamps(CenterApi &api)
{
    if (!canUseStamps(api))
        co_return {};
    std::vector<core::Json> out;
    for (core::Json &row : co_await api.list(u"/letters/stamps"_s))
        if (row.value("can_use", false) == true &&
            fmt::s(row.value("status", core::Json())) == u"active"_s)
            out.push_back(std::move(row));
    co_return out;
}

QString stampPreviewUrl(const CenterApi &api, const QString &id, int version)
{
    QString path = u"/api/v1/letters/stamps/"_s + core::pathSegment(id) + u"/preview.png"_s;
    if (version >= 1)
        path += u"?version="_s + QString::number(version);
    return api.fileUrl(path);
}

} // namespace velto::center::letters::stamps
