#pragma once

#include "core/json.h"

#include <QString>

#include <optional>
#include <string>

namespace velto::demo {

// A page of a conversation's history as the demo serves it: the newest 30 messages, or the 30
// before a cursor, oldest first, with whether older ones remain.
[[nodiscard]] core::Json demoPage(const core::Json &list, const QString &before);

// A vote in an in-chat poll message: the voter's earlier choice, if any, gives way to the new
// one, so a person counts once. Answers why the vote is refused, or nothing when it counts.
[[nodiscard]] std::optional<std::string> demoVote(core::Json &message, const std::string &voter,
                                                  const core::Json &option);

} // namespace velto::demo
