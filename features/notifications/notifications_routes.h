#pragma once

namespace velto::notifications {

// Gives the router the notifications screen and the notification preferences screen.
void install();

} // namespace velto::notifications
