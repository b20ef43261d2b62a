#pragma once

#include <QString>

namespace velto::core {

// How every screen shows dates, ages, file sizes and counts. Pure: they read only their
// argument, the injectable clock (the relative times) and the device's time zone, and never fail.

// "d MMM yyyy" in Indonesian ("EEE, d MMM yyyy · HH:mm" withTime); "—" for an empty text; an
// unreadable text is returned as it is.
[[nodiscard]] QString formatDate(const QString &text, bool withTime = false);
// The age of an instant: "baru saja", "<n> mnt", "<n> jam", "<n> hari", else "d MMM"; empty for
// an empty or unreadable text.
[[nodiscard]] QString relativeTime(const QString &text);
// relativeTime() as a phrase: "<n> mnt lalu", "pada 2 Mar", "baru saja" or empty.
[[nodiscard]] QString relativeAgo(const QString &text);
// "512 B", "2 KB", "1.5 MB", "1.00 GB" (a point before the decimals).
[[nodiscard]] QString formatBytes(double bytes);
// Indonesian grouping: "1.234.567", "-1.500", "1.234,6" (at most one decimal).
[[nodiscard]] QString formatNumberId(double value);

} // namespace velto::core
