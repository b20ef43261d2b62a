#pragma once

#include <QString>

namespace velto::activity {

// Where the signed-in user's activity data live: a folder of the data folder and preference
// keys, both per user, so that a recording or a queued draft of one user is never read or
// sent in another user's name.
namespace ActivityUserFiles {

// The user's folder of that name (not created).
[[nodiscard]] QString folder(const QString &name);
// The preference key of the user's copy of base.
[[nodiscard]] QString key(const char *base);

} // namespace ActivityUserFiles
} // namespace velto::activity
