/*
 * Finds a key in an ordered option table by a linear, case-sensitive scan. The two lookups differ
 * only in what a miss returns: the key itself or a text the caller chose, and an empty table
 * counts as a miss.
 */
#include "features/center/core/center_labels.h"

#include <algorithm>

namespace velto::center {

QString labelFor(const Options &options, const QString &value)
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&value](const auto &option) { return option.first == value; });
    return found == options.end() ? value : found->second;
}

QString labelOr(const Options &options, const QString &value, const QString &fallback)
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&value](const auto &option) { return option.first == value; });
    return found == options.end() ? fallback : found->second;
}

} // namespace velto::center
