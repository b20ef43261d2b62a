#pragma once

namespace velto::core {
class OfflineCollection;
}

namespace velto::reminders {

// The process-wide offline collection of the user's reminders and bills ("reminders" at
// "/reminders"); forgotten at the end of every session.
class RemindersStore final
{
public:
    static core::OfflineCollection &instance();
};

// Plugs the reminders into the application: registers what the end of a session does to them,
// cancelling their notifications. Effective once.
void install();

} // namespace velto::reminders
