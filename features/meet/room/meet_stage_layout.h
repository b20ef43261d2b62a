#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace velto::meet {

// What the stage needs to know of one participant to pick an arrangement.
struct MeetStageEntry
{
    QString identity;
    bool sharingScreen = false; // a present, unmuted screen-share video
};

struct MeetArrangement
{
    enum class Kind { Grid, Duo, Stage };
    Kind kind = Kind::Grid;
    int main = -1;       // Stage: the index of the participant on the main tile
    bool screen = false; // Stage: the main tile shows the screen share
    bool operator==(const MeetArrangement &) const = default;
};

// Picks the arrangement: the first screen share on the stage, else the focus participant (pinned,
// else spotlight) on the stage, else the duo for exactly two, else the grid.
[[nodiscard]] MeetArrangement meetArrangement(const std::vector<MeetStageEntry> &participants,
                                              const std::optional<QString> &focus);

struct MeetGridMetrics
{
    int columns = 1;
    int rows = 1;
    bool scrolling = false;
    bool small = false;
    double cellWidth = 0;
    double cellHeight = 0;
    double ratio = 1; // cell width / cell height
};

// The grid for n participants in a stage of width x height, spacing and padding 8: up to six fill
// the stage without scrolling; from seven on it scrolls, with small tiles from thirteen.
[[nodiscard]] MeetGridMetrics meetGridMetrics(int n, double width, double height);

} // namespace velto::meet
