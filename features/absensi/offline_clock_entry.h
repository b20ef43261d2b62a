#pragma once

#include "core/json.h"
#include "core/platform/trusted_clock.h"
#include "features/absensi/optional_json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace velto::absensi {

// One clock-in or clock-out captured without a network, kept sealed on the device until it is
// delivered. Fields carry the names of their JSON keys.
struct OfflineClockEntry
{
    QString id;
    QString sub;
    QString phase = QStringLiteral("masuk");
    std::optional<QString> intent;
    OptionalJson exception; // a map
    qint64 capturedMs = 0;
    QString token;
    qint64 elapsedSinceAnchorMs = 0;
    core::MonoSnapshot mono;
    double lat = 0;
    double lng = 0;
    double accuracy = 0;
    QString photo;
    QString keterangan;
    OptionalJson integrity; // a map; none writes {}
    QString createdAt;
    QString state = QStringLiteral("pending");
    std::optional<QString> error;
    std::optional<QString> code;
    int attempts = 0;
    qint64 nextAttemptMs = 0;
    OptionalJson result; // a map

    // All 22 keys in their fixed order, nulls included.
    [[nodiscard]] core::Json toJson() const;
    // Throws std::runtime_error when "id" is not a usable id or a required number is missing.
    [[nodiscard]] static OfflineClockEntry fromJson(const core::Json &map);

    // Whether id can name the entry's file: 1 to 128 of A-Z, a-z, 0-9, "_" and "-".
    [[nodiscard]] static bool isValidId(const QString &id);

    [[nodiscard]] bool isOpen() const;
    // The capture instant in Western Indonesian Time (UTC+7, no daylight saving), as UTC fields.
    [[nodiscard]] QDateTime capturedWib() const;
    [[nodiscard]] QString wibTime() const;
    [[nodiscard]] QString phaseLabel() const;

    // The body of POST "/absensi/clock" with the time proof against snapshot (taken just now).
    [[nodiscard]] core::Json payload(const core::MonoSnapshot &snapshot) const;
};

// ISO-8601 UTC text with milliseconds and "Z" of an instant in ms since the epoch.
[[nodiscard]] QString isoUtcMs(qint64 epochMs);

} // namespace velto::absensi
