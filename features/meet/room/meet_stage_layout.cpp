/*
 * Works out, from plain values and without touching widgets, who gets the main tile of the stage
 * and how large the grid cells are.
 */
#include "features/meet/room/meet_stage_layout.h"

#include <algorithm>
#include <cmath>

namespace velto::meet {

namespace {
constexpr double kGap = 8;
} // namespace

MeetArrangement meetArrangement(const std::vector<MeetStageEntry> &participants,
                                const std::optional<QString> &focus)
{
    for (std::size_t i = 0; i < participants.size(); ++i)
        if (participants[i].sharingScreen)
            return {MeetArrangement::Kind::Stage, int(i), true};
    // A focus participant who is not in the list is passed over, and the choice falls through to
    // duo or grid.
    if (focus && !focus->isEmpty()) {
        for (std::size_t i = 0; i < participants.size(); ++i)
            if (participants[i].identity == *focus)
                return {MeetArrangement::Kind::Stage, int(i), false};
    }
    if (participants.size() == 2)
        return {MeetArrangement::Kind::Duo, -1, false};
    return {};
}

MeetGridMetrics meetGridMetrics(int n, double width, double height)
{
    MeetGridMetrics m;
    n = std::max(n, 1);
    if (n <= 6) {
        m.columns = n <= 2 ? 1 : 2;
        // Rounds up: 5 participants in 2 columns give (5 + 1) / 2 = 3 rows.
        m.rows = (n + m.columns - 1) / m.columns;
        m.cellHeight = std::max(1.0, (height - (m.rows + 1) * kGap) / m.rows);
        m.cellWidth = (width - (m.columns + 1) * kGap) / m.columns;
        // The floor matters on narrow stages: a cell 30 wide and 200 high has ratio 0.15, which
        // becomes 0.3, and the height below is then 100.
        m.ratio = std::max(0.3, m.cellWidth / m.cellHeight);
        // A cell never gets narrower than the ratio allows: it is then taller than the stage.
        m.cellWidth = std::max(m.cellWidth, 0.0);
        m.cellHeight = m.cellWidth > 0 ? m.cellWidth / m.ratio : m.cellHeight;
        return m;
    }
    // From here the height parameter plays no part; cells follow from the width alone. 13
    // participants give 3 columns and 5 rows.
    m.scrolling = true;
    m.columns = n <= 12 ? 2 : 3;
    m.small = n >= 13;
    m.rows = (n + m.columns - 1) / m.columns;
    m.ratio = 0.82;
    m.cellWidth = std::max(0.0, (width - (m.columns + 1) * kGap) / m.columns);
    m.cellHeight = m.cellWidth / m.ratio;
    return m;
}

} // namespace velto::meet
