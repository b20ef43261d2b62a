#include "features/reminders/reminders_store.h"

#include "core/auth/session_hooks.h"
#include "core/offline_collection.h"
#include "core/session_scope.h"
#include "features/reminders/reminder_scheduler.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::reminders {

core::OfflineCollection &RemindersStore::instance()
{
    static core::OfflineCollection store(
        {u"reminders"_s, u"/reminders"_s, u"reminders"_s, u"reminder"_s});
    [[maybe_unused]] static const bool registered = [] {
        core::SessionScope::instance().add(u"reminders"_s, [] { store.reset(); });
        return true;
    }();
    return store;
}

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The store registers its reset with the session scope as soon as it exists.
    RemindersStore::instance();
    core::SessionHooks::instance().addSignedOut(u"reminders"_s, &ReminderScheduler::cancelAll);
}

} // namespace velto::reminders
