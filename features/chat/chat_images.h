#pragma once

#include <QString>

namespace velto::chat {

// The image source of a chat photo that needs the bearer token (avatars, group photos);
// empty while no authenticated source exists, so the initials stand in its place.
[[nodiscard]] QString chatImageSource(const QString &url);

} // namespace velto::chat
