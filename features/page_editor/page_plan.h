#pragma once

#include <QSet>
#include <QString>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace velto::page_editor {

// One output file: positions into the page list, in output order.
using PageGroup = std::vector<int>;
// The output files, in order; empty when there is nothing to write.
using PagePlan = std::vector<PageGroup>;

enum class SplitMode { Cuts, Every, Ranges };

// A range text the user typed could not be read; message() says why, in the user's words.
class RangeFormatError : public std::runtime_error
{
public:
    explicit RangeFormatError(const QString &message);
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};

// One group per comma (or semicolon) part of text, for a document of total pages: "1-3", "5",
// "8-", "-3", "genap", "ganjil". Throws RangeFormatError.
[[nodiscard]] PagePlan parseRangeGroups(const QString &text, int total);
// The plan of a split: at the cut positions, every n pages, or by typed ranges.
[[nodiscard]] PagePlan splitGroups(int total, SplitMode mode, const QSet<int> &cutPositions, int n,
                                   const QString &rangeText);
// Page numbers written as compact ranges: [0, 1, 2, 4] gives "1–3, 5" (en dash).
[[nodiscard]] QString compactPages(const std::vector<int> &positions);
// Every integer from the smaller to the larger, both included, ascending.
[[nodiscard]] std::vector<int> rangeBetween(int a, int b);
// Columns of a grid of tiles of tileWidth in width, between 2 and 8.
[[nodiscard]] int gridColumnsFor(double width, double tileWidth);
// "<k> berkas · <n> halaman".
[[nodiscard]] QString outputSummary(const PagePlan &groups);

// Moves the items at positions as one block directly before the item that was at target (the
// end when target is the length); gives the block's new positions. Positions outside are ignored.
template <typename T>
std::vector<int> moveBlock(std::vector<T> &list, const QSet<int> &positions, int target)
{
    std::vector<int> valid;
    for (const int p : positions) {
        if (p >= 0 && p < static_cast<int>(list.size()))
            valid.push_back(p);
    }
    if (valid.empty())
        return {};
    std::sort(valid.begin(), valid.end());
    std::vector<T> moving;
    moving.reserve(valid.size());
    for (const int p : valid)
        moving.push_back(std::move(list[static_cast<std::size_t>(p)]));
    const auto before =
        std::count_if(valid.begin(), valid.end(), [&](int p) { return p < target; });
    // One pass that keeps the items not moving, instead of erasing one at a time.
    std::size_t write = 0;
    std::size_t next = 0;
    for (std::size_t read = 0; read < list.size(); ++read) {
        if (next < valid.size() && static_cast<int>(read) == valid[next]) {
            ++next;
            continue;
        }
        if (write != read)
            list[write] = std::move(list[read]);
        ++write;
    }
    list.resize(write);
    const int at = std::clamp(target - static_cast<int>(before), 0, static_cast<int>(list.size()));
    list.insert(list.begin() + at, std::make_move_iterator(moving.begin()),
                std::make_move_iterator(moving.end()));
    std::vector<int> placed;
    for (int i = 0; i < static_cast<int>(moving.size()); ++i)
        placed.push_back(at + i);
    return placed;
}

// Takes the item at from out and puts it back at to (clamped), so that it ends at index to.
template <typename T>
void moveItem(std::vector<T> &list, int from, int to)
{
    if (from == to || from < 0 || from >= static_cast<int>(list.size()))
        return;
    T item = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    const int at = std::clamp(to, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + at, std::move(item));
}

} // namespace velto::page_editor
