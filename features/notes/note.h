#pragma once

#include "core/json.h"

#include <QString>

#include <utility>
#include <vector>

namespace velto::notes {

// (done, total) over the body's checklist lines: after leading white space, "- [ ] " is open,
// "- [x] " or "- [X] " is done; a marker without the blank after it does not count.
[[nodiscard]] std::pair<int, int> checklistOf(const QString &body);
// checklistOf() of the note record's "body".
[[nodiscard]] std::pair<int, int> checklistOf(const core::Json &note);

// The store's notes that are not archived: pinned first, then the most recently updated first.
[[nodiscard]] std::vector<core::Json> sortedNotes();

} // namespace velto::notes
