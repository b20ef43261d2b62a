#include "features/reminders/reminders_store.h"

#include "core/async.h"
#include "core/auth/session_hooks.h"
#include "core/router/route_table.h"
#include "core/session_scope.h"
#include "features/reminders/reminder.h"
#include "features/reminders/reminder_scheduler.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QUrl>

#include <nlohmann/json.hpp>

Q_DECLARE_LOGGING_CATEGORY(lcReminders)

using namespace Qt::Literals::StringLiterals;

namespace velto::reminders {

core::OfflineCollection::Records RemindersStore::records()
{
    core::OfflineCollection::Records records;
    // Every record passes through the reminder's own reading, so the store only ever holds the
    // full, typed form (and a record with a mistyped member is refused).
    records.fromJson = [](const core::Json &json) {
        if (Reminder::isComplete(json))
            return json;
        return Reminder::fromJson(json).toJson();
    };
    records.isReadForm = [](const core::Json &json) { return Reminder::isComplete(json); };
    return records;
}

core::OfflineCollection &RemindersStore::instance()
{
    static core::OfflineCollection store(
        {u"reminders"_s, u"/reminders"_s, u"reminders"_s, u"reminder"_s}, records());
    [[maybe_unused]] static const bool registered = [] {
        core::SessionScope::instance().add(u"reminders"_s, [] { store.reset(); });
        return true;
    }();
    return store;
}

void RemindersStore::attachScheduler()
{
    static QTimer *debounce = nullptr;
    if (debounce)
        return;
    auto &store = instance();
    debounce = new QTimer(&store);
    debounce->setSingleShot(true);
    debounce->setInterval(kPlanDelay);
    QObject::connect(debounce, &QTimer::timeout, &store, [&store] {
        // An unloaded store (before the first read, after a sign-out) holds nothing to plan
        // from; planning from it would cancel what the last run scheduled.
        if (!store.isLoaded())
            return;
        core::detach(ReminderScheduler::syncAll(store.items()), lcReminders(),
                     "plan reminder notifications");
    });
    QObject::connect(&store, &core::OfflineCollection::changed, debounce,
                     qOverload<>(&QTimer::start));
}

QCoro::Task<> RemindersStore::ensureLoaded()
{
    attachScheduler();
    co_await instance().ensureLoaded(true);
}

std::vector<core::Json> RemindersStore::open()
{
    return openReminders();
}

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    core::RouteTable::registerView(u"RemindersScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Reminders/RemindersScreen.qml"_s));
    RemindersStore::attachScheduler();
    core::SessionHooks::instance().addSignedOut(u"reminders"_s, &ReminderScheduler::cancelAll);
}

} // namespace velto::reminders
