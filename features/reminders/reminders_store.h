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

// Registers what the end of a session does to reminders: cancelling their notifications.
// Effective once.
void installSessionHooks();

} // namespace velto::reminders
