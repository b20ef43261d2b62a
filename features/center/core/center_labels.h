#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace velto::center {

// An ordered option table: (key, label) pairs in the order lists, chips and selects show them.
using Options = std::vector<std::pair<QString, QString>>;

// The label of the first pair whose key is value; the value itself when no pair has it.
[[nodiscard]] QString labelFor(const Options &options, const QString &value);
// The label of the first pair whose key is value; fallback when no pair has it (also where a
// label happens to equal its key, as an icon named like its key does).
[[nodiscard]] QString labelOr(const Options &options, const QString &value,
                              const QString &fallback);

} // namespace velto::center
