#pragma once

#include "core/json.h"

#include <QString>

#include <optional>
#include <string>
#include <utility>

namespace velto::core {

// The words the program reads server answers with. Answers are loose about types (an id may come
// as 12 or "12"), so every reader takes any value and says plainly what it makes of it.

// A value in its text form: a string as it is, any other value in its JSON form ("12", "true").
[[nodiscard]] QString textOf(const Json &value);
// A text as a JSON string holds it (UTF-8).
[[nodiscard]] std::string utf8(const QString &text);
// The member of a map, or null when it is missing or map is not an object.
[[nodiscard]] const Json &memberOf(const Json &map, const char *member);
// A member of a server map in its text form (textOf); nothing when the member is missing or
// null, or map is not an object.
[[nodiscard]] std::optional<QString> memberText(const Json &map, const char *member);
// A member that is a string, as text; empty when it is missing, of another type, or map is not an
// object.
[[nodiscard]] QString stringMember(const Json &map, const char *member);
// memberText, or fallback when it gives nothing.
[[nodiscard]] QString memberText(const Json &map, const char *member, const QString &fallback);

// The "access_token" and "refresh_token" texts of a sign-in or refresh answer; nothing unless both
// are texts.
[[nodiscard]] std::optional<std::pair<QString, QString>> tokenPair(const Json &answer);

// Whether a failed request's status and "error" text say the access token is no longer good
// (expired, revoked, or its session gone on the server): worth one refresh and a second try.
[[nodiscard]] bool isExpiredSession(int status, const QString &errorText);

} // namespace velto::core
