#pragma once

#include "core/json.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_me.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The records the areas share, so that a count one screen shows is counted from the same records
// another screen shows, and changes when the user acts.
struct DemoWorld
{
    // The signed-in person of this world, whom the areas act as.
    DemoMe me;
    // The notification centre, newest first: {id, kind, title, body, created_at, read, data}.
    core::Json notifications = core::Json::array();
    core::Json notificationPrefs = core::Json::object();
    // The chat area's conversation list as it stands (the chat list's own answer).
    std::function<core::Json()> conversations;
    // Every message of every conversation, for search: {conversationId: [message, ...]}.
    std::function<const core::Json &()> messages;
    // Today's attendance of the signed-in user as the attendance area keeps it:
    // {"jam_masuk": "07:52:10" or null, "jam_pulang": ... } and the schedule and office.
    std::function<core::Json()> attendanceToday;
    // Today's attendance of the team as the attendance administration counts it:
    // {"hadir", "terlambat", "izin", "belum", "total"} (the HR summary's figures).
    std::function<core::Json()> teamAttendanceToday;
    // This month's leave and administrative requests as the HR summary counts them:
    // {"queue": {awaitingSupervisor, awaitingHR}, "today": {awayOrRemote},
    //  "kinds": [{kind, approved, pending}]}.
    std::function<core::Json()> leaveThisMonth;
    // The storage's most recently changed files, for the home feed.
    std::function<core::Json()> driveRecent;
    // The storage's files as search finds them ({id, title, subtitle, route, meta.file}): those
    // of the shared space that are not in the trash.
    std::function<core::Json()> driveFiles;
    // The office requests the user may decide on now.
    std::function<int()> approvalsWaiting;
    // The cast: the people of the company, one record each ({id, name, title, department,
    // office, active}), shared by chat, search and the employee lists.
    core::Json people = core::Json::array();
    // The company's people as the directory holds them now ({id, sub, name, code, position,
    // department, avatarUrl, supervisor, employmentStatus, ...}): the one cast every area that
    // shows a person's name, role, code or photo reads.
    std::function<core::Json()> cast;
    // Whether the company does not work on that day by the calendar the demo serves: a public
    // holiday, a collective leave day or the company's own day off.
    std::function<bool(const QDate &)> dayOff;
    // The meetings of the meeting list, upcoming and past ({upcoming: [...], past: [...]}).
    std::function<core::Json()> meetings;
    // The user's own tasks as the task agenda keeps them (open and done).
    std::function<core::Json()> tasks;
    // The user's reminders and bills (not deleted) as the program syncs them.
    std::function<core::Json()> reminders;
    // The user's open cards on the Center's project boards ({title, project_name, column_name,
    // priority, due_date}).
    std::function<core::Json()> projectTasks;
    // The Center's projects as their boards hold them now ({id, name, leaders, members, open:
    // [{id, title, assignee_name, due_date}], tasks_open, tasks_overdue}).
    std::function<core::Json()> projects;
    // The Center's letters with their signers ({letter_number, subject, status, signers, ...}).
    std::function<core::Json()> letters;
    // The attendance team's day as the attendance admin keeps it: {team: [{nama_kary, label,
    // jam_masuk, ...}], counts, ...}.
    std::function<core::Json()> teamToday;
    // The mails waiting for the user's reply, newest first, as the inbox's "needs_reply" filter
    // lists them ({id, subject, from}); unset while the user has no mail.
    std::function<core::Json()> mailNeedsReply;
    // The leave area's records: {requests, balances, policy, employees}.
    std::function<core::Json()> leave;
    // The Center's own notifications, newest first: {id, title, message, created_at, is_read,
    // reference_type, reference_id}.
    core::Json centerNotifications = core::Json::array();

    // Sends one event to every open chat socket (the chat area sets it).
    std::function<void(const core::Json &event)> chatBroadcast;
    // Adds a message the server itself writes (a shared post) to a conversation and tells the
    // sockets; false when there is no such conversation.
    std::function<bool(const std::string &conversationId, core::Json message)> chatDeliver;

    // Marks read every unread notification whose data[key] is value; returns how many.
    int readNotificationsOf(const std::string &key, const std::string &value);
    // Marks read every unread Center notification about that record (a reimbursement decided,
    // say); returns how many.
    int readCenterNotificationsOf(const std::string &type, const std::string &id);
    // How many notifications are unread.
    [[nodiscard]] int unreadNotifications() const;
    // Writes "count <what> <n>" to the request log: the counts the demo answered, for a walk
    // through the program to compare screen by screen.
    static void logCount(const char *what, int n);
    // The person of the cast with that chat user id, or null.
    [[nodiscard]] const core::Json *person(const std::string &userId) const;
};

// Notifications (list with paging, unread count, reading, deleting, preferences), the signed-in
// devices and the engagement privacy preferences.
void installDemoNotifications(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world,
                              const QString &dataDir);

// The live notification stream: the unread count on connecting, a push for each notification the
// world gains while the program listens, and a ping that keeps an idle stream alive.
void installDemoLive(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world);
// The push a server sends for that notification (a chat message with its conversation and
// sender, anything else with its title, body and route).
[[nodiscard]] core::Json demoPushOf(const DemoWorld &world, const core::Json &notification);

// The user's reminders and notes, kept as the program syncs them (the list, what changed since
// a time, a record saved or deleted by its id).
// With the shared world, the reminders are the ones the briefing names.
void installDemoCollections(test::FakeBackend &backend, const QString &dataDir,
                            const std::shared_ptr<DemoWorld> &shared = {});

// The home summary and global search, both answered from the shared records.
void installDemoSummary(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world,
                        const QString &dataDir);

// Areas installed beside the demo's own in each account's world (the AI workspace).
using DemoWorldExtras =
    std::function<void(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world)>;

// The whole demo world on one server: every area, sharing one DemoWorld that lives as long as the
// server (returned for a test that plays a colleague). The super admin is a person of her own:
// with a folder "rina.admin" in dataDir, whose files take the place of the company's, her requests
// are answered by a world of her own seeded from them (on a server of its own, which the addresses
// it hands out name), and anything her world lacks by this one.
std::shared_ptr<DemoWorld> installDemo(test::FakeBackend &backend, const QString &dataDir,
                                       const DemoWorldExtras &extras = {});

} // namespace velto::demo
