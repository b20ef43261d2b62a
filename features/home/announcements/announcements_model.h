#pragma once

#include "core/json.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace velto::home::announcements {

// A server time as ISO-8601: texts with "T", a "Z" or a numeric offset stay as they are; a naive
// "yyyy-MM-dd HH:mm:ss" (which the server writes in UTC) gets its first space made a "T" and a
// "Z" appended. Nothing for an absent or blank value.
[[nodiscard]] std::optional<QString> utcIso(const core::Json &value);

// Whether the signed-in user still has to confirm reading it.
[[nodiscard]] bool needsAck(const core::Json &announcement);

// What one announcement card shows: {id, title, body, meta, pinned, requireAck, acked, needsAck,
// linkUrl, linkLabel, acks}.
[[nodiscard]] QVariantMap announcementCard(const core::Json &announcement);

// One row of the confirmation sheet: {initial, name, at}.
[[nodiscard]] QVariantMap ackRow(const core::Json &confirmation);

// The work items of the required announcements the user has not confirmed, in list order:
// {id, announcementId, title, subtitle, icon, urgency, route, actionLabel}.
[[nodiscard]] QVariantList announcementWorkItems(const core::Json &answer);

} // namespace velto::home::announcements
