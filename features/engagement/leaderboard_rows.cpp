/*
 * Serves the leaderboard entries after the podium as list rows, building each row's map on request
 * from a shared, read-only list.
 */
#include "features/engagement/leaderboard_rows.h"

#include "features/engagement/engage_activities.h"
#include "features/engagement/leaderboard_view.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

namespace {
// Both the row count and the index mapping below rest on this offset.
constexpr int kPodiumPlaces = 3;
}

LeaderboardRows::~LeaderboardRows() = default;

void LeaderboardRows::reset(std::shared_ptr<const QList<LbEntry>> entries, const QString &unit)
{
    beginResetModel();
    // Entries and unit change inside one reset, so views reread rows with both new.
    m_entries = std::move(entries);
    m_unit = unit;
    endResetModel();
}

int LeaderboardRows::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_entries)
        return 0;
    // Boards smaller than the podium have no rows: 2 entries give -1, raised to 0.
    return int(std::max<qsizetype>(0, m_entries->size() - kPodiumPlaces));
}

QVariant LeaderboardRows::data(const QModelIndex &index, int role) const
{
    if (role != EntryRole || !index.isValid() || index.row() >= rowCount())
        return {};
    // Row 0 is entry 3. With 10 entries there are 7 rows, and row 6 is entry 9, marked as last.
    const int at = index.row() + kPodiumPlaces;
    QVariantMap entry = leaderboardEntry(m_entries->at(at), at, m_unit);
    entry.insert(u"last"_s, at == m_entries->size() - 1);
    return entry;
}

QHash<int, QByteArray> LeaderboardRows::roleNames() const
{
    return {{EntryRole, "entry"}};
}

} // namespace velto::engage

#include "moc_leaderboard_rows.cpp"
