#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace velto::engage {

struct LbEntry;
struct LbResult;

// The unit word shown after every value of a metric; empty for a metric it does not know.
[[nodiscard]] QString leaderboardUnit(const QString &metric);
// The name of a breakdown source; a key it does not know is shown as it is.
[[nodiscard]] QString breakdownLabel(const QString &key);
// The positive items of a breakdown, highest first, equal values in the server's order:
// {label, points ("+40")}.
[[nodiscard]] QVariantList breakdownRows(const LbEntry &entry);
// The eight weeks offered from the Monday of this week, newest first: {label, value}, where the
// value is empty for this week and the Monday as "yyyy-MM-dd" otherwise.
[[nodiscard]] QVariantList leaderboardWeeks(const QDate &monday);
// Gold, silver or bronze by rank (every rank past two is bronze).
[[nodiscard]] QColor medalColor(qint64 rank);
// The line of the bottom bar.
[[nodiscard]] QString meBarText(const LbResult &result, const QString &unit, bool optedOut);
// One entry for the podium, a row and the breakdown sheet: {index, rank, value ("12 poin"),
// name, firstName, subtitle, person, me, medal, avatarSize, pedestal, trophy, accessible}.
[[nodiscard]] QVariantMap leaderboardEntry(const LbEntry &entry, int index, const QString &unit);
// The podium's places in the order they stand: second, first, third.
[[nodiscard]] QList<int> podiumOrder(int entries);

} // namespace velto::engage
