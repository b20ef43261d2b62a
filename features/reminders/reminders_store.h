#pragma once

#include "core/json.h"
#include "core/offline_collection.h"

#include <QCoroTask>

#include <vector>

namespace velto::reminders {

// The process-wide offline collection of the user's reminders and bills ("reminders" at
// "/reminders"); forgotten at the end of every session.
class RemindersStore final
{
public:
    // How long the notifications wait after the store's last change before they are planned.
    static constexpr std::chrono::milliseconds kPlanDelay{800};

    static core::OfflineCollection &instance();
    // How the store reads and writes reminders (also for a collection made by tests).
    [[nodiscard]] static core::OfflineCollection::Records records();
    // Keeps the notifications planned from the store: kPlanDelay after the last of its changes,
    // once it has loaded. Effective once.
    static void attachScheduler();
    // attachScheduler(), then loads the store and syncs it.
    static QCoro::Task<> ensureLoaded();
    // The reminders that are not done, sorted by "due_at" as text.
    [[nodiscard]] static std::vector<core::Json> open();
};

// Plugs the reminders into the application: registers what the end of a session does to them,
// cancelling their notifications, and keeps their notifications planned. Effective once.
void install();

} // namespace velto::reminders
