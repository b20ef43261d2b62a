#pragma once

#include "core/json.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace velto::center::marketing {

// How the marketing and CRM records are read and written, shared by both areas.

// A member as text ("" when missing).
[[nodiscard]] QString recordText(const core::Json &row, const char *key);
// A member as a number (0 when missing or not a number).
[[nodiscard]] double recordAmount(const core::Json &row, const char *key);
// The trimmed text of a value, or null when it is blank.
[[nodiscard]] core::Json textOrNull(const core::Json &value);
// The non-empty parts joined by " · ".
[[nodiscard]] QString joinedParts(const QStringList &parts);
// The light or the dark colour, for the palette in force.
[[nodiscard]] QColor twoTone(QRgb light, QRgb dark);

} // namespace velto::center::marketing
