#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace velto::core {

// The in-app location a tapped notification opens, read from its payload: its own "route" when
// it names a page of this program, else the page its type leads to ("/chat" for a chat message,
// "/notifications" for the rest). Nothing for payloads that open no page here (a call's tap and
// accept are the call routing's, feature changes and ended calls open nothing) and for
// locations the router does not know. Values from the payload go in as one path segment or one
// query value, never as location syntax.
[[nodiscard]] std::optional<QString> notificationLocation(const Json &payload);

} // namespace velto::core
