#pragma once

namespace velto::office {

// Gives the router the office screens and starts the scheduled task reminders. Call once at
// start-up.
void install();

} // namespace velto::office
