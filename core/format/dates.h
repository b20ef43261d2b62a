#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace velto::core {

// The one date helper of the program: reading the back-end's ISO-8601 texts and writing dates
// in Indonesian. Dates step by calendar day; display is always in the device's local time.
namespace Dates {

// The Indonesian locale of every date and number shown to the user.
[[nodiscard]] const QLocale &indonesian();

// Reads an ISO-8601 date ("2026-03-02") or date-time with a "T" or a blank between date and
// time, optional seconds and fraction, and an optional zone ("Z", "+07:00", "+0700", "+07").
// A date alone is local midnight of that day; a time without a zone is local time. Nothing for
// any other text.
[[nodiscard]] std::optional<QDateTime> parseIso(QStringView text);

// instant in the device's zone (shown as local time).
[[nodiscard]] QDateTime inDeviceZone(const QDateTime &instant);

// instant in local time, written in Indonesian with a Qt date pattern ("d MMM yyyy").
[[nodiscard]] QString formatLocal(const QDateTime &instant, const QString &pattern);

} // namespace Dates
} // namespace velto::core
