// The demo's company stamps one by one: the record, its trail of uses and its status, the
// designer's role options, saves that start a new version when the design changes, and a
// preview drawn from the design itself (ring, centre, stars, ink, texture; letters as marks).
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_letters_world.h"
#include "tools/demo_backend/demo_me.h"

#include <QByteArray>
#include <QUrl>
#include <QtEndian>

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::demo {

namespace {

// Numbers and booleans come back as their JSON text, which lets ids be compared whether they were
// stored as numbers or strings. Missing and null both give empty text.
std::string stampsText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Only a real JSON number is used; a numeric string such as "40" gives the fallback instead.
double stampsNum(const Json &spec, const char *key, double fallback)
{
    const auto it = spec.find(key);
    return it != spec.end() && it->is_number() ? it->get<double>() : fallback;
}

void stampsFail(Responder &r, int status, const std::string &code, const std::string &message)
{
    r.json(status, {{"success", false}, {"error", {{"code", code}, {"message", message}}}});
}

// --- The preview: an RGBA picture of the design, written as a PNG.

quint32 stampArtCrc(const QByteArray &bytes)
{
    // The table is built once, on the first call, and reused after that. Each entry is the effect
    // of shifting one byte value through the checksum's eight steps, so the loop below handles a
    // whole byte per lookup.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The register starts with all bits set and is inverted at the end, as the CRC-32 of PNG
    // chunks requires. A reader rejects chunks whose checksum lacks either step.
    quint32 c = 0xFFFFFFFFU;
    for (const char byte : bytes)
        c = table[(c ^ static_cast<quint8>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

// The length counts the data alone, while the checksum covers type and data. IEND thus has length
// 0 but still a checksum over its four letters. Both numbers are big-endian whatever the host's
// byte order.
void stampArtChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    QByteArray length(4, 0);
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), length.data());
    const QByteArray typed = QByteArray(type) + data;
    QByteArray crc(4, 0);
    qToBigEndian<quint32>(stampArtCrc(typed), crc.data());
    png += length + typed + crc;
}

// Pixels come row by row, each packed with red in the top byte and alpha in the lowest. The vector
// must hold at least width * height entries.
QByteArray stampArtPng(int width, int height, const std::vector<quint32> &rgba)
{
    // The last three header bytes stay zero: standard compression, standard filtering and no
    // interlacing.
    QByteArray header(13, 0);
    qToBigEndian<quint32>(static_cast<quint32>(width), header.data());
    qToBigEndian<quint32>(static_cast<quint32>(height), header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA
    QByteArray raw;
    // Each row takes one filter byte plus four bytes per pixel, so 252 x 252 pixels need 252 *
    // 1009 = 254268 bytes.
    raw.reserve(height * (width * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw += '\0'; // no filter
        for (int x = 0; x < width; ++x) {
            const quint32 p = rgba[static_cast<size_t>(y * width + x)];
            raw += static_cast<char>(p >> 24);
            raw += static_cast<char>(p >> 16);
            raw += static_cast<char>(p >> 8);
            raw += static_cast<char>(p);
        }
    }
    // qCompress puts the length before the zlib stream that a PNG holds.
    const QByteArray zlib = qCompress(raw, 6).mid(4);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // PNG fixes this order: the header first, the end chunk last.
    stampArtChunk(png, "IHDR", header);
    stampArtChunk(png, "IDAT", zlib);
    stampArtChunk(png, "IEND", {});
    return png;
}

// A picture of w x h pixels that is inked where the design says, in millimetre coordinates
// around its centre (y down).
struct StampArtCanvas
{
    int w;
    int h;
    double k; // pixels per millimetre
    // One flag per pixel, row by row. It must be sized to w * h before anything is drawn, because
    // the drawing methods index it directly.
    std::vector<bool> ink;

    void dot(double cx, double cy, double r)
    {
        // Only the square around the dot is visited, cut to the picture so that marks near the
        // edge cannot index outside it. With w = 252, k = 6, cx = 0 and r = 2 the columns are 114
        // to 139. The extra column makes up for truncation, and the distance test discards it when
        // it lies outside.
        const int x0 = std::max(0, int((cx - r) * k + w / 2.0));
        const int x1 = std::min(w - 1, int((cx + r) * k + w / 2.0) + 1);
        const int y0 = std::max(0, int((cy - r) * k + h / 2.0));
        const int y1 = std::min(h - 1, int((cy + r) * k + h / 2.0) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double mx = (x - w / 2.0) / k - cx;
                const double my = (y - h / 2.0) / k - cy;
                if (mx * mx + my * my <= r * r)
                    ink[static_cast<size_t>(y * w + x)] = true;
            }
    }
    // Every pixel whose millimetre position passes test.
    template <typename Test>
    void fill(Test test)
    {
        // The test is called for every pixel of the picture, so shapes need no bounds of their
        // own, at the price of a full pass per shape.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (test((x - w / 2.0) / k, (y - h / 2.0) / k))
                    ink[static_cast<size_t>(y * w + x)] = true;
    }
    // A line of letters as rounded marks, centred at (cx, cy).
    void letters(const std::string &text, double cx, double cy, double size, double room)
    {
        // Letters stand 0.9 of their size apart, or closer when the text would exceed the room.
        // Ten characters of size 4 in a room of 27 get a step of 2.7 instead of 3.6, and the size
        // shrinks to 3 to match. The floor of 1 avoids dividing by zero for empty text.
        const double step = std::min(size * 0.9, room / std::max<double>(1, double(text.size())));
        size = std::min(size, step / 0.9);
        // The first mark lies half the span left of the centre; for ten characters that is 4.5
        // steps.
        double x = cx - step * (double(text.size()) - 1) / 2;
        // The loop walks bytes, so a character that takes two bytes in UTF-8 leaves two marks. A
        // space leaves none but still moves the position on.
        for (const char c : text) {
            if (c != ' ')
                dot(x, cy, size * 0.32);
            x += step;
        }
    }
};

void stampArtRing(StampArtCanvas &art, const Json &spec, double a, double b)
{
    // Here a and b are half the width and half the height, and r is the distance as a share of the
    // outline, 1 being the edge. Dividing by each axis separately makes the same test work for
    // circles and ovals. With a = b = 20 the outer line covers 18.6 to 20 mm.
    const auto band = [&](double from, double to) {
        art.fill([=](double x, double y) {
            const double r = std::hypot(x / a, y / b);
            return r >= from && r <= to;
        });
    };
    band(0.93, 1.0);
    if (stampsText(spec, "border") == "double")
        band(0.66, 0.70);
    // The texts run round the band between the lines, the top one over the upper half.
    const auto around = [&](const std::string &text, double mid, double spread, double dir) {
        if (text.empty())
            return;
        const double n = double(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ' ')
                continue;
            // Letters are spaced evenly over the spread, centred on mid; a single letter sits
            // exactly there, which also avoids dividing by n - 1 = 0.
            const double t = n == 1 ? 0 : (double(i) / (n - 1) - 0.5) * spread * dir;
            const double angle = mid + t;
            // The radius of 0.82 lies between the inner line's outer edge at 0.70 and the outer
            // line's inner edge at 0.93.
            art.dot(0.82 * a * std::cos(angle), 0.82 * b * std::sin(angle), std::min(a, b) * 0.05);
        }
    };
    const double pi = std::numbers::pi;
    // The arc grows with the text up to a cap: 20 bytes span 0.09 * 20 + 0.3 = 2.1 radians, and
    // from 26 on it stays at 2.6, where the letters move closer. The bottom text runs with
    // direction -1 because growing angles lead leftwards there; without it the text would read
    // from right to left.
    around(stampsText(spec, "top_text"), -pi / 2,
           std::min(2.6, 0.09 * spec.value("top_text", "").size() + 0.3), 1);
    around(stampsText(spec, "bottom_text"), pi / 2,
           std::min(1.6, 0.12 * spec.value("bottom_text", "").size() + 0.2), -1);
    // The stars are round dots at the far left and right. Even at its cap the top text reaches
    // only 1.3 radians from the top, short of the quarter turn (about 1.57) where they sit.
    if (spec.value("stars", false) == true)
        for (const double side : {-1.0, 1.0})
            art.dot(side * 0.82 * a, 0, std::min(a, b) * 0.07);
    const std::string mode = stampsText(spec, "center_mode");
    // Centre motifs scale with the shorter half axis, so they stay inside a flat oval.
    const double unit = std::min(a, b);
    if (mode == "velto_mark") {
        // Four dots form a two-by-two block, raised a little to leave room for the text below.
        // With unit = 20 their centres lie at x = -2.8 and 2.8, y = -4.4 and 1.2.
        for (const double dx : {-1.0, 1.0})
            for (const double dy : {-1.0, 1.0})
                art.dot(dx * unit * 0.14, dy * unit * 0.14 - unit * 0.08, unit * 0.1);
        art.letters(stampsText(spec, "center_text"), 0, unit * 0.32, unit * 0.09, unit * 0.9);
    } else if (mode == "star") {
        art.fill([=](double x, double y) {
            const double r = std::hypot(x, y) / (unit * 0.4);
            // The quarter turn puts angle 0 at the top, so one point of the star faces up. The
            // absolute cosine of 2.5 times the angle peaks every 72 degrees, which gives five
            // points. With unit = 20 the tips reach 8 mm and the notches go in to 3.6 mm.
            const double angle = std::atan2(y, x) + pi / 2;
            const double spike = 0.45 + 0.55 * std::pow(std::abs(std::cos(angle * 2.5)), 3);
            return r <= spike;
        });
    } else if (mode == "text" || mode.empty()) {
        // A design without a center_mode is treated as text, while an unknown mode leaves the
        // centre blank. Two lines sit at -0.12 and +0.12 of the unit.
        QStringList lines = QString::fromStdString(stampsText(spec, "center_text")).split(u'\n');
        for (qsizetype i = 0; i < lines.size() && i < 3; ++i)
            art.letters(lines[i].toStdString(), 0,
                        (double(i) - (lines.size() - 1) / 2.0) * unit * 0.24, unit * 0.14,
                        unit * 1.1);
    }
}

void stampArtRect(StampArtCanvas &art, const Json &spec, double a, double b)
{
    const auto frame = [&](double inset, double thick) {
        art.fill([=](double x, double y) {
            // dx and dy are the distances to the nearest vertical and horizontal edge, negative
            // outside the rectangle. A pixel belongs to the frame when both reach the inset and at
            // least one lies within the line's thickness.
            const double dx = a - std::abs(x);
            const double dy = b - std::abs(y);
            return dx >= inset && dy >= inset && (dx <= inset + thick || dy <= inset + thick);
        });
    };
    // With b = 10 the outer line is 0.8 mm thick; a double border adds one of 0.4 mm that starts
    // 1.6 mm from the edge.
    frame(0, b * 0.08);
    if (stampsText(spec, "border") == "double")
        frame(b * 0.16, b * 0.04);
    const bool sub = !stampsText(spec, "subtitle").empty();
    const bool date =
        stampsText(spec, "date_mode") != "none" && !stampsText(spec, "date_mode").empty();
    // The title is centred when it stands alone and moves up when a subtitle or date follows. For
    // b = 10 it sits at -2, the subtitle at 3 and the date at 5.5.
    art.letters(stampsText(spec, "title"), 0, sub || date ? -b * 0.2 : 0, b * 0.36, a * 1.6);
    if (sub)
        art.letters(stampsText(spec, "subtitle"), 0, b * 0.3, b * 0.14, a * 1.6);
    // The date appears as a plain bar half as wide as the stamp, with no digits.
    if (date)
        art.fill([=](double x, double y) {
            return std::abs(x) < a * 0.5 && std::abs(y - b * 0.55) < b * 0.03;
        });
}

QByteArray stampArt(const Json &spec)
{
    const std::string shape = stampsText(spec, "shape");
    // The limits bound the picture whatever the request asks for: 90 mm gives at most 90 * 6 + 12
    // = 552 pixels a side. A missing size counts as 40 mm, or 252 pixels.
    const double wMm = std::clamp(stampsNum(spec, "width_mm", 40), 10.0, 90.0);
    const double hMm =
        shape == "round" ? wMm : std::clamp(stampsNum(spec, "height_mm", 40), 10.0, 90.0);
    // The canvas starts empty with 6 pixels per millimetre; its size and ink must be set before a
    // drawing function gets it. The 12 added pixels leave a margin of 6 on each side.
    StampArtCanvas art{0, 0, 6, {}};
    art.w = int(wMm * art.k) + 12;
    art.h = int(hMm * art.k) + 12;
    art.ink.assign(static_cast<size_t>(art.w * art.h), false);
    // Any shape other than "rect", a missing one included, is drawn as a ring, which is an oval
    // when width and height differ.
    if (shape == "rect")
        stampArtRect(art, spec, wMm / 2, hMm / 2);
    else
        stampArtRing(art, spec, wMm / 2, hMm / 2);
    quint32 rgb = 0x33349C;
    if (stampsText(spec, "color") == "red")
        rgb = 0xC22030;
    else if (stampsText(spec, "color") == "black")
        rgb = 0x202024;
    const double opacity = std::clamp(stampsNum(spec, "opacity", 0.9), 0.0, 1.0);
    const double texture = std::clamp(stampsNum(spec, "texture", 0.55), 0.0, 1.0);
    // The random sequence depends only on the design's seed, so the same design gives the same
    // picture each time.
    quint32 seed = static_cast<quint32>(stampsNum(spec, "seed", 7)) * 2654435761U + 1;
    std::vector<quint32> rgba(art.ink.size(), 0);
    for (size_t i = 0; i < rgba.size(); ++i) {
        // The sequence advances for blank pixels too, before they are skipped. Wear therefore
        // follows the pixel's position, and editing a text does not reshuffle it in a picture of
        // the same size.
        seed = seed * 1664525U + 1013904223U;
        if (!art.ink[i])
            continue;
        // Worn ink: some pixels print faint, more of them as the texture grows.
        const double wear = (seed >> 8) % 1000 / 1000.0 < texture * 0.45 ? 0.35 : 1.0;
        // The colour moves up to make room for alpha in the low byte, the layout stampArtPng
        // expects. At the default opacity of 0.9 a normal pixel gets alpha 230 and a worn one 80;
        // the default texture wears about a quarter of them. Uninked pixels stay 0, fully
        // transparent.
        rgba[i] = (rgb << 8) | quint32(std::lround(255 * opacity * wear));
    }
    return stampArtPng(art.w, art.h, rgba);
}

// The record of a stamp after a save: its name, unit and holders, and the size and shape of
// its design; a changed design starts a new version.
void stampsApplySave(Json &stamp, const Json &body, const Json &seed, const std::string &actor)
{
    stamp["name"] = body.value("name", "");
    stamp["owner_unit"] = body.value("owner_unit", "");
    stamp["allowed_role_slugs"] = body.value("allowed_role_slugs", Json::array());
    stamp["allowed_user_ids"] = body.value("allowed_user_ids", Json::array());
    // Names are looked up anew on each save. An id without a user in the seed stays in
    // allowed_user_ids but gets no entry in allowed_users.
    Json users = Json::array();
    for (const Json &id : stamp["allowed_user_ids"])
        for (const Json &user : seed["users"])
            if (stampsText(user, "id") == (id.is_string() ? id.get<std::string>() : id.dump()))
                users.push_back({{"id", user["id"]}, {"full_name", user.value("full_name", "")}});
    stamp["allowed_users"] = users;
    const auto spec = body.find("spec");
    // The whole spec is compared by value, so sending the same design again, or none, keeps the
    // version. A new stamp has no spec yet, and any object differs from that null.
    const bool redesigned =
        spec != body.end() && spec->is_object() && stamp.value("spec", Json()) != *spec;
    if (redesigned) {
        stamp["spec"] = *spec;
        stamp["shape"] = spec->value("shape", "round");
        stamp["width_mm"] = stampsNum(*spec, "width_mm", 40);
        // A round stamp takes its width as height, whatever height_mm the design carries.
        stamp["height_mm"] =
            stamp["shape"] == "round" ? stamp["width_mm"] : Json(stampsNum(*spec, "height_mm", 40));
        stamp["default_rotation"] = stampsNum(*spec, "rotation", 0);
        const int version = stamp.value("current_version", 0) + 1;
        stamp["current_version"] = version;
        stamp["versions"].push_back(
            {{"version", version},
             {"created_at", demoNow()},
             {"created_by_name", actor},
             {"note", version == 1 ? "Dibuat dari templat" : "Desain diubah"}});
    }
    // A missing created_at marks the first save. The event has to be written before the date is
    // set below, or a new stamp would be logged as "updated" or "version_added".
    stamp["events"].push_back({{"action", !stamp.contains("created_at") ? "created"
                                          : redesigned                  ? "version_added"
                                                                        : "updated"},
                               {"actor_name", actor},
                               {"created_at", demoNow()},
                               {"version", stamp.value("current_version", 1)}});
    if (!stamp.contains("created_at"))
        stamp["created_at"] = demoNow();
}

} // namespace

void installDemoLettersStamps(test::FakeBackend &backend, DemoLettersAccess access)
{
    auto shared = std::make_shared<DemoLettersAccess>(std::move(access));
    // The signed-in user, whom the trail names for what she does.
    const std::string actor = loadDemoMe(shared->dataDir).name;
    const QString base = u"/center/api/v1/letters/stamps/"_s;
    const auto find = [shared, base](const RecordedRequest &req) -> Json * {
        // The id is the first path segment after the base, percent-decoded, so "st-1/preview.png"
        // finds "st-1". The result points into the seed's array; adding a stamp can move the
        // elements, so it must not be kept beyond the request.
        const std::string id =
            QUrl::fromPercentEncoding(req.path.mid(base.size()).section(u'/', 0, 0).toUtf8())
                .toStdString();
        for (Json &stamp : shared->seed()["stamps"])
            if (stampsText(stamp, "id") == id)
                return &stamp;
        return nullptr;
    };
    backend.onPrefix("GET", base, [shared, find](const RecordedRequest &req, Responder r) {
        // The options address shares the prefix with the stamps and must be answered first, or
        // "options" would be looked up as an id.
        if (req.path.endsWith(u"/stamps/options"_s))
            return r.json(
                200, {{"success", true},
                      {"data", {{"roles", shared->seed().value("stamp_roles", Json::array())}}}});
        // A null result is not refused yet, because the preview below answers unknown stamps with
        // the stock picture.
        Json *stamp = find(req);
        if (req.path.endsWith(u"/preview.png"_s)) {
            // A stamp with a design is drawn from it; the others show the stock picture.
            if (stamp && stamp->value("spec", Json()).is_object())
                return r.bytes(200, stampArt((*stamp)["spec"]), "image/png");
            return r.bytes(200, shared->stampPng(), "image/png");
        }
        if (!stamp)
            return stampsFail(r, 404, "NOT_FOUND", "Cap tidak ditemukan");
        if (req.path.endsWith(u"/events"_s))
            return r.json(200,
                          {{"success", true}, {"data", stamp->value("events", Json::array())}});
        // The reply is built on a copy: dropping the events and filling in defaults must not
        // change the stored stamp.
        Json record = *stamp;
        record.erase("events");
        if (!record.contains("versions"))
            record["versions"] = Json::array();
        if (!record.contains("usage_count"))
            record["usage_count"] = 0;
        r.json(200, {{"success", true}, {"data", record}});
    });
    // Dropping the trailing slash gives the collection's own address, where new stamps are posted.
    backend.on("POST", base.chopped(1), [shared, actor](const RecordedRequest &req, Responder r) {
        const Json body = req.json();
        if (stampsText(body, "name").empty())
            return stampsFail(r, 422, "NAME_REQUIRED", "Nama cap wajib diisi");
        if (!body.value("spec", Json()).is_object())
            return stampsFail(r, 422, "SPEC_REQUIRED", "Desain cap wajib diisi");
        Json &stamps = shared->seed()["stamps"];
        // Version 0 lets the first save count up to 1. created_at is left out so that
        // stampsApplySave logs "created" and sets the date itself.
        Json stamp = {{"id", "st-" + std::to_string(stamps.size() + 1)},
                      {"status", "active"},
                      {"can_use", true},
                      {"usage_count", 0},
                      {"current_version", 0},
                      {"versions", Json::array()},
                      {"events", Json::array()}};
        stampsApplySave(stamp, body, shared->seed(), actor);
        stamps.push_back(stamp);
        Json record = stamp;
        record.erase("events");
        r.json(201, {{"success", true}, {"data", record}});
    });
    backend.onPrefix("PUT", base,
                     [shared, find, base, actor](const RecordedRequest &req, Responder r) {
                         Json *stamp = find(req);
                         // An address below the stamp, such as "st-1/status", has one slash more
                         // than the base and is refused here, although find would accept its id.
                         if (!stamp || req.path.count(u'/') != base.count(u'/'))
                             return stampsFail(r, 404, "NOT_FOUND", "Cap tidak ditemukan");
                         const Json body = req.json();
                         if (stampsText(body, "name").empty())
                             return stampsFail(r, 422, "NAME_REQUIRED", "Nama cap wajib diisi");
                         if (!stamp->contains("versions"))
                             (*stamp)["versions"] = Json::array();
                         // A seed record without a date gets one before the save; otherwise this
                         // edit would be logged as "created".
                         if (!stamp->contains("created_at"))
                             (*stamp)["created_at"] = demoNow();
                         stampsApplySave(*stamp, body, shared->seed(), actor);
                         Json record = *stamp;
                         record.erase("events");
                         r.json(200, {{"success", true}, {"data", record}});
                     });
    backend.onPrefix("POST", base, [find, actor](const RecordedRequest &req, Responder r) {
        // The preview draws an unsaved design straight from the request and stores nothing. It is
        // handled before the lookup because its address names no stamp.
        if (req.path.endsWith(u"/stamps/preview"_s)) {
            const Json spec = req.json().value("spec", Json());
            if (!spec.is_object())
                return stampsFail(r, 422, "SPEC_REQUIRED", "Desain cap wajib diisi");
            if (stampsText(spec, "shape") == "upload")
                return stampsFail(r, 422, "UPLOAD_SHAPE", "Cap pindaian tidak bisa dipratinjau");
            return r.bytes(200, stampArt(spec), "image/png");
        }
        Json *stamp = find(req);
        if (!stamp || !req.path.endsWith(u"/status"_s))
            return stampsFail(r, 404, "NOT_FOUND", "Cap tidak ditemukan");
        const Json body = req.json();
        const std::string status = stampsText(body, "status");
        // The reason is required only for archiving and needs at least three bytes. For any other
        // status the stored archive_reason is reset to null.
        if (status == "archived" && stampsText(body, "reason").size() < 3)
            return stampsFail(r, 422, "REASON_REQUIRED", "Alasan wajib diisi");
        (*stamp)["status"] = status;
        (*stamp)["archive_reason"] = status == "archived" ? body["reason"] : Json();
        (*stamp)["events"].push_back({{"action", status == "archived" ? "archived" : "activated"},
                                      {"actor_name", actor},
                                      {"created_at", demoNow()}});
        r.json(200, {{"success", true}, {"data", *stamp}});
    });
}

} // namespace velto::demo
