#pragma once

#include "core/json.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace velto::core {
struct AppFeature;
class FeatureUsage;
class Me;
} // namespace velto::core

namespace velto::home {

// The local greeting for an hour of the day (0-23).
[[nodiscard]] QString greetingFor(int hour);

// Minutes after midnight of a clock text ("17:00", "8:05:00"); nothing for anything else, and
// for 00:00 and 24:00 and beyond.
[[nodiscard]] std::optional<int> clockOutMinutes(const core::Json &value);
// The countdown line for a clock-out target and the current time, both minutes after midnight.
[[nodiscard]] QString clockOutCountdownText(int target, int now);

// "Administrator", "Internal VELTO", "Pejabat projek" or "Tenaga projek".
[[nodiscard]] QString roleLabel(bool admin, bool internal, const QString &tier);

// What the today card shows:
// {state: "loading"|"attendance"|"notLoaded"|"welcome", title, subtitle, countdown (minutes, or
//  -1 for none), button, buttonGlyph, muted (the done state's quiet button)}.
[[nodiscard]] QVariantMap todayCard(const core::Json *summary, bool loading, bool hasAttendance,
                                    const core::Me *me, const QString &tier);

// The feed of a "/home" summary: {offline, cachedAt, header, announcements, meeting, chat, files};
// each card is a map whose "show" tells whether it is there.
[[nodiscard]] QVariantMap homeFeed(const core::Json &summary);
// The quote card: {show, quote, label}.
[[nodiscard]] QVariantMap motivationCard(const core::Json &summary);
// The count for the "chat" navigation badge: "chat" → "unread" when it is an integer, else 0.
[[nodiscard]] int chatUnread(const core::Json &summary);

// The most-used grid: up to 8 cells; with 9 candidates or more, 7 tiles and the all-features tile.
struct MostUsed
{
    std::vector<core::AppFeature> tiles;
    bool allTile = false;
};
[[nodiscard]] MostUsed mostUsed(const std::vector<core::AppFeature> &visible,
                                const core::FeatureUsage &usage);

// The explorer: one group per category with a candidate, or none with fewer than two categories.
struct ExploreGroup
{
    QString category; // the category's name ("communication")
    int count = 0;
    std::vector<core::AppFeature> tiles; // at most 4, by usage
};
[[nodiscard]] std::vector<ExploreGroup> explore(const std::vector<core::AppFeature> &visible,
                                                const core::FeatureUsage &usage);

// The first home tip not yet seen for these visible keys:
// {id, glyph, title, body, action, location}, or an empty map when none is left.
[[nodiscard]] QVariantMap firstTip(const QSet<QString> &visible, const QStringList &seen);

} // namespace velto::home
