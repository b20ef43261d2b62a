#include "features/reminders/reminder_scheduler.h"

#include "core/platform/local_notifications.h"
#include "core/prefs.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::reminders {

QCoro::Task<> ReminderScheduler::cancelAll()
{
    const QString key = u"reminders:scheduled_ids"_s;
    const QStringList ids = core::Prefs::instance().stringList(key).value_or(QStringList());
    for (const QString &entry : ids) {
        bool ok = false;
        const int id = entry.toInt(&ok);
        if (ok)
            co_await core::LocalNotifications::instance().cancel(id);
    }
    core::Prefs::instance().remove(key);
}

} // namespace velto::reminders
