/*
 * Keeps a list of reminders in memory, mirrors it to the preferences as JSON, and runs one timer
 * for the earliest of them. A change to the list is saved first and then followed by arm(), which
 * sets the timer; its timeout runs fireDue(), which shows what is due and arms again. Until
 * start() is called, reminders are loaded, stored and cancelled, but none is shown and the timer
 * stays idle.
 */
#include "core/platform/scheduled_notifications.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/json_parse.h"
#include "core/platform/local_notifications.h"
#include "core/prefs.h"
#include "core/session_scope.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <algorithm>

Q_LOGGING_CATEGORY(lcScheduled, "velto.notifications")

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

ScheduledNotifications *g_scheduledNotificationsOverride = nullptr;

} // namespace

// The facility, preferences and clock are held by reference and must outlive this object. Stored
// reminders are loaded here, so pending() is filled before start().
ScheduledNotifications::ScheduledNotifications(LocalNotifications &facility, Prefs &prefs,
                                               Clock &clock, QObject *parent)
    : QObject(parent), m_facility(facility), m_prefs(prefs), m_clock(clock),
      m_timer(clock.createTimer())
{
    connect(m_timer.get(), &ClockTimer::timeout, this, &ScheduledNotifications::fireDue);
    load();
}

ScheduledNotifications::~ScheduledNotifications() = default;

ScheduledNotifications &ScheduledNotifications::instance()
{
    if (g_scheduledNotificationsOverride)
        return *g_scheduledNotificationsOverride;
    // Created on first use and not deleted, so it stays usable for code that runs late at exit.
    static ScheduledNotifications *scheduler = [] {
        auto *created = new ScheduledNotifications(LocalNotifications::instance(),
                                                   Prefs::instance(), Clock::instance());
        // A user's reminders never reach the next user of this computer (through instance(), so
        // that an installed scheduler is the one cleared).
        SessionScope::instance().add(u"scheduled notifications"_s, [] { instance().clear(); });
        return created;
    }();
    return *scheduler;
}

void ScheduledNotifications::setInstance(ScheduledNotifications *scheduler)
{
    g_scheduledNotificationsOverride = scheduler;
}

void ScheduledNotifications::schedule(const Pending &notification)
{
    // The old entry is erased and the new one goes to the end. The order of the list carries no
    // meaning: arm() searches for the earliest time and fireDue() sorts.
    std::erase_if(m_pending, [&](const Pending &p) { return p.id == notification.id; });
    m_pending.push_back(notification);
    save();
    arm();
}

void ScheduledNotifications::schedule(const std::vector<Pending> &notifications)
{
    if (notifications.empty())
        return;
    bool changed = false;
    for (const Pending &notification : notifications) {
        // Only an entry equal in every field is skipped; the same id with a new time or text
        // replaces the held one. When an id comes twice in the batch with different content, the
        // later one stays.
        const auto held = std::ranges::find(m_pending, notification.id, &Pending::id);
        if (held != m_pending.end() && *held == notification)
            continue;
        std::erase_if(m_pending, [&](const Pending &p) { return p.id == notification.id; });
        m_pending.push_back(notification);
        changed = true;
    }
    // A planner that plans the same again writes nothing.
    if (!changed)
        return;
    save();
    arm();
}

void ScheduledNotifications::cancel(const std::vector<int> &ids)
{
    if (ids.empty())
        return;
    const auto removed = std::erase_if(
        m_pending, [&](const Pending &p) { return std::ranges::find(ids, p.id) != ids.end(); });
    if (removed > 0) {
        save();
        arm();
    }
    // Sent for every id, pending or not, because a reminder already shown has left the list but
    // may still be on the screen.
    for (const int id : ids)
        detach(m_facility.cancel(id), lcScheduled(), "cancel scheduled notification");
}

void ScheduledNotifications::cancel(int id)
{
    const auto removed = std::erase_if(m_pending, [&](const Pending &p) { return p.id == id; });
    if (removed > 0) {
        save();
        arm();
    }
    detach(m_facility.cancel(id), lcScheduled(), "cancel scheduled notification");
}

// save() removes the stored key when the list is empty. m_started is left as it is, so reminders
// scheduled afterwards are still timed.
void ScheduledNotifications::clear()
{
    m_pending.clear();
    save();
    m_timer->stop();
}

void ScheduledNotifications::start()
{
    // Must be set before fireDue(), which returns at once without it, as arm() does.
    m_started = true;
    fireDue();
}

void ScheduledNotifications::load()
{
    m_pending.clear();
    const auto text = m_prefs.text(QString::fromUtf16(kPrefKey));
    if (!text)
        return;
    const Json list = parseJsonText(*text);
    if (!list.is_array())
        return;
    for (const Json &row : list) {
        // A missing id reads as null here and so fails the integer test; such a row is skipped and
        // the others still load.
        if (!row.is_object() || !row.value("id", Json()).is_number_integer())
            continue;
        Pending p;
        p.id = row["id"].get<int>();
        p.title = QString::fromStdString(row.value("title", std::string()));
        p.body = QString::fromStdString(row.value("body", std::string()));
        p.at = QDateTime::fromString(QString::fromStdString(row.value("at", std::string())),
                                     Qt::ISODateWithMs);
        p.payload = QString::fromStdString(row.value("payload", std::string()));
        // A row whose time cannot be read is dropped, as nothing would tell when to show it.
        if (p.at.isValid())
            m_pending.push_back(p);
    }
}

void ScheduledNotifications::save()
{
    // Nothing pending leaves nothing behind, so a signed-out user's store stays empty.
    if (m_pending.empty()) {
        m_prefs.remove(QString::fromUtf16(kPrefKey));
        return;
    }
    Json list = Json::array();
    // Times are written in UTC with milliseconds, so a changed time zone does not move the moment:
    // 14:30 at UTC+7 is stored as 07:30 with a Z. A reloaded entry therefore still equals the one
    // planned, and planning it again writes nothing.
    for (const Pending &p : m_pending)
        list.push_back(Json{{"id", p.id},
                            {"title", p.title.toStdString()},
                            {"body", p.body.toStdString()},
                            {"at", p.at.toUTC().toString(Qt::ISODateWithMs).toStdString()},
                            {"payload", p.payload.toStdString()}});
    m_prefs.setText(QString::fromUtf16(kPrefKey), QString::fromStdString(list.dump()));
}

void ScheduledNotifications::fireDue()
{
    if (!m_started)
        return;
    const QDateTime now = m_clock.now();
    std::vector<Pending> due;
    // Moves the due entries out of the list in one pass. A time equal to now counts as due.
    std::erase_if(m_pending, [&](const Pending &p) {
        if (p.at > now)
            return false;
        due.push_back(p);
        return true;
    });
    if (!due.empty()) {
        // Stored first: a crash while showing must not show the same reminder twice.
        save();
        // Reminders missed while the program was closed appear oldest first.
        std::ranges::sort(due, {}, &Pending::at);
        for (const Pending &p : due)
            m_facility.show(p.id, p.title, p.body, {}, p.payload);
    }
    // Also needed when nothing was due, since the timer may have run only part of a long wait.
    arm();
}

void ScheduledNotifications::arm()
{
    if (!m_started)
        return;
    if (m_pending.empty()) {
        m_timer->stop();
        return;
    }
    const auto next = std::ranges::min_element(m_pending, {}, &Pending::at);
    // A time already past gives a wait of 0 instead of a negative one, so it is shown at the next
    // timeout.
    const qint64 wait = std::max<qint64>(0, m_clock.now().msecsTo(next->at));
    // A long wait is split: one of two and a half times kMaxTimerStep takes three timeouts, and
    // the first two find nothing due and only arm again. Each step reads the clock anew.
    m_timer->start(std::min(std::chrono::milliseconds(wait), Clock::kMaxTimerStep));
}

} // namespace velto::core

#include "moc_scheduled_notifications.cpp"
