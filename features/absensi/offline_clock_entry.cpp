/*
 * Turns one captured clock entry into JSON and back, and derives the request body and display
 * texts from it. toJson and fromJson must name the same keys, since one reads what the other
 * wrote. fromJson insists on the id, the capture time and the coordinates, while other texts and
 * numbers fall back to defaults. payload uses its own key names, takes a fresh clock snapshot and
 * leaves the entry unchanged. Instants stay in milliseconds since the epoch, and the shift to
 * UTC+7 is applied just for display.
 */
#include "features/absensi/offline_clock_entry.h"

#include "core/clock.h"
#include "core/json_text.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi {

namespace {

QString text(const Json &map, const char *key, const QString &fallback = {})
{
    const Json &value = core::memberOf(map, key);
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : fallback;
}

// Keeps an empty string apart from none: "" comes back as a set value, while null or a non-string
// gives nullopt.
std::optional<QString> optText(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return std::nullopt;
}

OptionalJson optMap(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    if (value.is_object())
        return value;
    return {};
}

// Accepts a float as well: 12.9 becomes 12, as the cast drops the fraction, and NaN or infinity
// gives the fallback.
qint64 integer(const Json &value, qint64 fallback)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        return std::isfinite(number) ? static_cast<qint64>(number) : fallback;
    }
    return fallback;
}

Json textOrNull(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

Json mapOrNull(const OptionalJson &value)
{
    return value ? *value : Json(nullptr);
}

// Tests presence, not truth: a member holding false or 0 still counts as set.
bool isSet(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    return !value.is_null();
}

} // namespace

bool OfflineClockEntry::isValidId(const QString &id)
{
    // Static, so the pattern is built on the first call and reused after that.
    static const QRegularExpression pattern(u"^[A-Za-z0-9_-]{1,128}$"_s);
    return pattern.match(id).hasMatch();
}

Json OfflineClockEntry::toJson() const
{
    Json json = Json::object();
    json["id"] = id.toStdString();
    json["sub"] = sub.toStdString();
    json["phase"] = phase.toStdString();
    json["intent"] = textOrNull(intent);
    json["exception"] = mapOrNull(exception);
    json["capturedMs"] = capturedMs;
    json["token"] = token.toStdString();
    json["elapsedSinceAnchorMs"] = elapsedSinceAnchorMs;
    json["mono"] = mono.toJson();
    json["lat"] = lat;
    json["lng"] = lng;
    json["accuracy"] = accuracy;
    json["photo"] = photo.toStdString();
    json["keterangan"] = keterangan.toStdString();
    // None becomes an empty object here, where exception and result write null. An entry without
    // integrity therefore reads back holding an empty map.
    json["integrity"] = integrity ? *integrity : Json::object();
    json["createdAt"] = createdAt.toStdString();
    json["state"] = state.toStdString();
    json["error"] = textOrNull(error);
    json["code"] = textOrNull(code);
    json["attempts"] = attempts;
    json["nextAttemptMs"] = nextAttemptMs;
    json["result"] = mapOrNull(result);
    return json;
}

OfflineClockEntry OfflineClockEntry::fromJson(const Json &map)
{
    if (!map.is_object())
        throw std::runtime_error("entri bukan objek");
    const Json &idValue = core::memberOf(map, "id");
    if (!idValue.is_string())
        throw std::runtime_error("id tidak ada");
    // Checked before any field is filled: the plain get<double>() calls on lat and lng below need
    // a number, and a missing capture time must not pass as 0.
    for (const char *key : {"capturedMs", "lat", "lng"}) {
        if (!core::memberOf(map, key).is_number())
            throw std::runtime_error(std::string(key) + " tidak ada");
    }
    OfflineClockEntry entry;
    entry.id = QString::fromStdString(idValue.get<std::string>());
    if (!isValidId(entry.id))
        throw std::runtime_error("id tidak sah");
    entry.sub = text(map, "sub");
    entry.phase = text(map, "phase", u"masuk"_s);
    entry.intent = optText(map, "intent");
    entry.exception = optMap(map, "exception");
    entry.capturedMs = integer(core::memberOf(map, "capturedMs"), 0);
    entry.token = text(map, "token");
    entry.elapsedSinceAnchorMs = integer(core::memberOf(map, "elapsedSinceAnchorMs"), 0);
    entry.mono = core::MonoSnapshot::fromJson(core::memberOf(map, "mono"));
    entry.lat = core::memberOf(map, "lat").get<double>();
    entry.lng = core::memberOf(map, "lng").get<double>();
    const Json &accuracy = core::memberOf(map, "accuracy");
    entry.accuracy = accuracy.is_number() ? accuracy.get<double>() : 0.0;
    entry.photo = text(map, "photo");
    entry.keterangan = text(map, "keterangan");
    entry.integrity = optMap(map, "integrity");
    entry.createdAt = text(map, "createdAt");
    if (entry.createdAt.isEmpty())
        entry.createdAt =
            core::Clock::instance().now().toLocalTime().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz"_s);
    // An entry stored without a state becomes "pending", so isOpen() counts it as still to be
    // delivered.
    entry.state = text(map, "state", u"pending"_s);
    entry.error = optText(map, "error");
    entry.code = optText(map, "code");
    entry.attempts = static_cast<int>(integer(core::memberOf(map, "attempts"), 0));
    entry.nextAttemptMs = integer(core::memberOf(map, "nextAttemptMs"), 0);
    entry.result = optMap(map, "result");
    return entry;
}

// Any other state text, an unknown one included, counts as closed.
bool OfflineClockEntry::isOpen() const
{
    return state == u"pending"_s || state == u"sending"_s;
}

QDateTime OfflineClockEntry::capturedWib() const
{
    // Seven hours are 7 * 3,600,000 = 25,200,000 ms. The value is shifted but labelled UTC, so its
    // fields read as UTC+7 whatever the device's zone: capturedMs 0 shows 07:00 on 1 January 1970.
    // Use the result for its fields, not as an instant.
    return QDateTime::fromMSecsSinceEpoch(capturedMs + 25'200'000LL, Qt::UTC);
}

QString OfflineClockEntry::wibTime() const
{
    return capturedWib().toString(u"HH:mm"_s);
}

QString OfflineClockEntry::phaseLabel() const
{
    if (!exception)
        return phase;
    // The combined case is tested first, or an entry with both members would get a label naming
    // just one of them.
    const bool early = isSet(*exception, "early_leave");
    const bool missed = isSet(*exception, "missed_in");
    if (early && missed)
        return u"pulang (tanpa absen masuk, lebih awal)"_s;
    if (missed)
        return u"pulang (lupa absen masuk)"_s;
    if (early)
        return u"pulang lebih awal"_s;
    return phase;
}

Json OfflineClockEntry::payload(const core::MonoSnapshot &snapshot) const
{
    Json time = Json::object();
    time["token"] = token.toStdString();
    time["elapsed_since_anchor_ms"] = elapsedSinceAnchorMs;
    // Without a usable difference between the two snapshots the key is still sent, as null.
    const auto since = snapshot.since(mono);
    time["elapsed_since_capture_ms"] = since ? Json(*since) : Json(nullptr);
    time["device_time"] = isoUtcMs(mono.wall).toStdString();
    time["auto_time"] = mono.autoTime;

    Json body = Json::object();
    body["offline"] = true;
    body["capture_id"] = id.toStdString();
    body["captured_at"] = isoUtcMs(capturedMs).toStdString();
    body["lat"] = lat;
    body["lng"] = lng;
    body["accuracy"] = accuracy;
    body["photo"] = photo.toStdString();
    body["keterangan"] = keterangan.toStdString();
    body["integrity"] = integrity ? *integrity : Json::object();
    body["time"] = std::move(time);
    // No other intent is sent, and an unset one compares unequal to the text.
    if (intent == u"pulang"_s)
        body["intent"] = "pulang";
    // The exception's members go to the top level of the body, not into a nested object. They are
    // copied last, so one sharing a name with a key above replaces it.
    if (exception) {
        for (const auto &[key, value] : exception->items())
            body[key] = value;
    }
    return body;
}

QString isoUtcMs(qint64 epochMs)
{
    return QDateTime::fromMSecsSinceEpoch(epochMs, Qt::UTC)
        .toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_s);
}

} // namespace velto::absensi
