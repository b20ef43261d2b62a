#include "features/reminders/reminders_list_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "features/reminders/reminder.h"
#include "features/reminders/reminder_list.h"
#include "features/reminders/reminders_store.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcReminders)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::reminders {

RemindersListState::RemindersListState(QObject *parent) : QObject(parent)
{
    connect(&RemindersStore::instance(), &core::OfflineCollection::changed, this,
            &RemindersListState::changed);
}

bool RemindersListState::isLoaded() const
{
    return RemindersStore::instance().isLoaded();
}

void RemindersListState::setSegment(int segment)
{
    segment = std::clamp(segment, 0, 3);
    if (segment == m_segment)
        return;
    m_segment = segment;
    Q_EMIT changed();
}

QVariantList RemindersListState::sections() const
{
    const QDateTime now = core::Clock::instance().now();
    if (m_segment == 3) {
        std::vector<Json> done;
        for (const Json &record : RemindersStore::instance().items())
            if (record.value("done", false) == true)
                done.push_back(record);
        std::ranges::stable_sort(done, [](const Json &a, const Json &b) {
            return core::stringMember(a, "done_at") > core::stringMember(b, "done_at");
        });
        return section(u"Selesai"_s, done, false, now);
    }
    std::vector<Json> shown;
    for (const Json &record : RemindersStore::open()) {
        const bool bill = isBill(record);
        if (m_segment == 0 || (m_segment == 1 && bill) || (m_segment == 2 && !bill))
            shown.push_back(record);
    }
    return groupedSections(shown, now);
}

QVariantMap RemindersListState::summary() const
{
    return billsSummary(RemindersStore::open(), core::Clock::instance().now());
}

int RemindersListState::pendingCount() const
{
    return RemindersStore::instance().pendingCount();
}

bool RemindersListState::isSyncing() const
{
    return RemindersStore::instance().isSyncing();
}

bool RemindersListState::isOffline() const
{
    return RemindersStore::instance().isOffline();
}

void RemindersListState::start()
{
    core::detach(RemindersStore::ensureLoaded(), lcReminders(), "load reminders");
}

void RemindersListState::done(const QString &id)
{
    const auto record = RemindersStore::instance().byId(id);
    if (!record)
        return;
    try {
        markDone(*record);
    } catch (const std::exception &e) {
        qCWarning(lcReminders) << "mark done:" << e.what();
        return;
    }
    Q_EMIT doneShown(doneToast(*record), id);
}

void RemindersListState::undo(const QString &id)
{
    const auto record = RemindersStore::instance().byId(id);
    if (!record)
        return;
    try {
        undoDone(*record);
    } catch (const std::exception &e) {
        qCWarning(lcReminders) << "undo done:" << e.what();
    }
}

} // namespace velto::reminders

#include "moc_reminders_list_state.cpp"
