#pragma once

#include <QString>

namespace velto::core {

// The platform facts that reports, the update check and sign-in send about this installation.
namespace AppPlatform {

// The platform identifier of this build ("windows").
[[nodiscard]] QString id();
// The device label sent at sign-in ("PC Windows").
[[nodiscard]] QString deviceLabel();
// The operating system's version string as the platform reports it.
[[nodiscard]] QString osVersion();

} // namespace AppPlatform

// The locale name, " · ", the number of processors and " cpu" ("id_ID · 8 cpu").
[[nodiscard]] QString deviceInfo();

} // namespace velto::core
