#pragma once

#include "core/json.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

namespace velto::share {

// The trips a shared receipt may be added to: the user's own (not as a passenger), neither
// cancelled nor already claimed, the first 12 in the order received.
[[nodiscard]] std::vector<core::Json> expenseTripsOf(const std::vector<core::Json> &trips);
// When a trip started, for its row: "Sen, 5 Mei 2025 · 08:30" in local time, the raw text when it
// does not read as a time, "—" when there is none.
[[nodiscard]] QString tripStartText(const core::Json &trip);

} // namespace velto::share
