#pragma once

#include "core/json.h"

#include <QVariantMap>

namespace velto::absensi {

// What the read-only employee profile shows for a profile map, its project history and the
// photo's API path: {header: {photo, initials, name, subtitle, statusText, active, role},
// employment, contact: [{glyph, tone, title, subtitle}], personal: [{label, value}],
// timeline: [{name, current, period, note, first, last}]}.
[[nodiscard]] QVariantMap profileViewOf(const core::Json &profile, const core::Json &history,
                                        const QString &photoPath);

} // namespace velto::absensi
