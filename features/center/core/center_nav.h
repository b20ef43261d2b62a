#pragma once

#include <QString>

#include <functional>

namespace velto::center {

// Opens an in-app location on the program's router; false when it could not.
bool navigate(const QString &location);
// Closes the page on top of the router.
void goBack();
// Replaces how locations are opened (tests); empty restores the router.
void setNavigator(std::function<bool(const QString &)> navigator);

} // namespace velto::center
