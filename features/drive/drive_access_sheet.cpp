/*
 * Holds the state of a sheet that edits who may open one drive file or folder. start resets
 * everything for an item and loads its access record together with the accounts to choose from;
 * toggle, setEditor and setVisibility then change only the local copy, and save sends that copy as
 * a whole. Searching replaces the account list but never the members. Answers arrive in coroutines
 * that may outlive the sheet or the item, so each checks that it is still wanted before writing
 * state.
 */
#include "features/drive/drive_access_sheet.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"

#include <nlohmann/json.hpp>

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>

#include <chrono>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

constexpr std::chrono::milliseconds kAccessSearchDelay{250};

} // namespace

DriveAccessSheetState::DriveAccessSheetState(QObject *parent)
    : QObject(parent), m_debounce(core::Clock::instance().createTimer())
{
    // The query is read when the timer fires, not when it was started, so the search uses the
    // latest text.
    connect(m_debounce.get(), &core::ClockTimer::timeout, this, [this] {
        core::detach(searchTask(m_query.trimmed()), lcDrive(), "drive access search");
    });
}

DriveAccessSheetState::~DriveAccessSheetState() = default;

DriveApi &DriveAccessSheetState::api() const
{
    return DriveApi::instance();
}

void DriveAccessSheetState::start(const QString &id, bool folder)
{
    m_id = id;
    m_folder = folder;
    m_visibility = u"private"_s;
    m_members.clear();
    m_users.clear();
    m_query.clear();
    m_saving = false;
    m_debounce->stop();
    // Runs after the reset, because init takes the id and folder flag from the members set above.
    retry();
    Q_EMIT membersChanged();
}

void DriveAccessSheetState::retry()
{
    m_loading = true;
    m_error.clear();
    Q_EMIT stateChanged();
    core::detach(init(), lcDrive(), "drive access load");
}

QCoro::Task<> DriveAccessSheetState::init()
{
    // Remembered so that an answer arriving after start was called for another item is dropped.
    const QString id = m_id;
    QPointer<DriveAccessSheetState> self(this);
    try {
        // Both asked for at once.
        auto recordTask = api().access(id, m_folder);
        auto usersTask = api().accessUsers(QString());
        // A QCoro task starts running when it is called, so both requests are already under way
        // here and awaiting them in turn costs no extra round trip.
        const Json record = co_await std::move(recordTask);
        std::vector<Json> users = co_await std::move(usersTask);
        if (!self || id != m_id)
            co_return;
        // Any value other than "workspace", a missing one included, is read as the narrower
        // "private".
        m_visibility = core::memberText(record, "visibility", {}) == u"workspace"_s ? u"workspace"_s
                                                                                    : u"private"_s;
        m_members = DriveApi::rows(core::memberOf(record, "members"));
        m_users = std::move(users);
        m_loading = false;
    } catch (const std::exception &e) {
        if (!self || id != m_id)
            co_return;
        // A set error also blocks save, so the empty defaults from start cannot overwrite the
        // stored access after a failed load.
        m_error = core::friendlyError(e);
        m_loading = false;
    }
    Q_EMIT stateChanged();
    Q_EMIT membersChanged();
}

QVariantList DriveAccessSheetState::members() const
{
    QVariantList out;
    for (const Json &m : m_members) {
        const QString name = core::memberText(m, "name", {});
        out << QVariantMap{{u"userId"_s, core::memberText(m, "userId", {})},
                           {u"name"_s, name},
                           {u"email"_s, core::memberText(m, "email", {})},
                           {u"initials"_s, initialsOf(name)},
                           {u"editor"_s, core::memberText(m, "permission", {}) == u"editor"_s}};
    }
    return out;
}

QVariantList DriveAccessSheetState::candidates() const
{
    // Accounts that are already members are left out: with accounts a, b, c and member b, the list
    // offers a and c.
    QSet<QString> taken;
    for (const Json &m : m_members)
        taken.insert(core::memberText(m, "userId", {}));
    QVariantList out;
    for (const Json &u : m_users) {
        const QString id = core::memberText(u, "id", {});
        if (taken.contains(id))
            continue;
        const QString name = core::memberText(u, "name", {});
        out << QVariantMap{{u"id"_s, id},
                           {u"name"_s, name},
                           {u"email"_s, core::memberText(u, "email", {})},
                           {u"initials"_s, initialsOf(name)}};
    }
    return out;
}

QString DriveAccessSheetState::candidatesNote() const
{
    // An empty list has two meanings. Without a query every account found is already a member;
    // with one, nothing is left to offer for that text.
    if (!candidates().isEmpty())
        return {};
    return m_query.trimmed().isEmpty() ? u"Semua akun sudah ditambahkan."_s
                                       : u"Tidak ada akun yang cocok."_s;
}

void DriveAccessSheetState::setVisibility(const QString &key)
{
    // Leaving the restricted list keeps its members for a way back.
    m_visibility = key == u"workspace"_s ? u"workspace"_s : u"private"_s;
    Q_EMIT stateChanged();
}

void DriveAccessSheetState::toggle(const QString &userId)
{
    // Members are looked through first, so a known id is removed and the same account is not added
    // twice.
    for (auto it = m_members.begin(); it != m_members.end(); ++it) {
        if (core::memberText(*it, "userId", {}) == userId) {
            m_members.erase(it);
            Q_EMIT membersChanged();
            // Returns at once, since erase has made the loop's iterator invalid.
            return;
        }
    }
    for (const Json &u : m_users) {
        if (core::memberText(u, "id", {}) != userId)
            continue;
        // The account's "id" becomes the member's "userId", the key that the other methods
        // compare. New members start with the lesser right, "viewer". An id found in neither list
        // changes nothing and emits no signal.
        Json member = Json::object();
        member["userId"] = core::memberOf(u, "id");
        member["name"] = core::memberOf(u, "name");
        member["email"] = core::memberOf(u, "email");
        member["permission"] = "viewer";
        m_members.push_back(std::move(member));
        Q_EMIT membersChanged();
        return;
    }
}

void DriveAccessSheetState::setEditor(const QString &userId, bool editor)
{
    for (Json &m : m_members) {
        if (core::memberText(m, "userId", {}) == userId) {
            // members() reports an editor only on an exact match with "editor", so these two words
            // must stay in step with it.
            m["permission"] = editor ? "editor" : "viewer";
            Q_EMIT membersChanged();
            return;
        }
    }
}

void DriveAccessSheetState::search(const QString &text)
{
    m_query = text;
    m_debounce->start(kAccessSearchDelay);
    // Emitted before any answer arrives because candidatesNote depends on the query text as well
    // as on the accounts.
    Q_EMIT membersChanged();
}

QCoro::Task<> DriveAccessSheetState::searchTask(QString text)
{
    // If search 2 starts while search 1 is waiting, m_searchSeq is 2 and the answer to 1 no longer
    // matches.
    const int seq = ++m_searchSeq;
    QPointer<DriveAccessSheetState> self(this);
    try {
        std::vector<Json> users = co_await api().accessUsers(text);
        // Only the newest search shows; a slower earlier answer is dropped.
        if (!self || seq != m_searchSeq)
            co_return;
        m_users = std::move(users);
        Q_EMIT membersChanged();
    } catch (const std::exception &) {
        // A failed search leaves the accounts found before.
    }
}

void DriveAccessSheetState::save()
{
    // Saving waits for a successful load, and a second press during a save does nothing.
    if (m_loading || m_saving || !m_error.isEmpty())
        return;
    core::detach(saveTask(), lcDrive(), "drive access save");
}

QCoro::Task<> DriveAccessSheetState::saveTask()
{
    // Set before the first suspension, so it already holds when save returns and the guard there
    // sees it.
    m_saving = true;
    Q_EMIT stateChanged();
    QPointer<DriveAccessSheetState> self(this);
    try {
        co_await api().saveAccess(m_id, m_folder, m_members, m_visibility);
        if (!self)
            co_return;
        m_saving = false;
        Q_EMIT stateChanged();
        Q_EMIT toast(u"Akses diperbarui"_s, false);
        Q_EMIT saved();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Cleared on failure too, so that the user can save again; the edited members and
        // visibility are kept.
        m_saving = false;
        Q_EMIT stateChanged();
        Q_EMIT toast(core::friendlyError(e), true);
    }
}

void DriveAccessSheetState::close()
{
    // Stopping the timer prevents a search that has not begun, and raising the number discards one
    // already on its way. A running load or save is not affected.
    m_debounce->stop();
    ++m_searchSeq;
}

} // namespace velto::drive

#include "moc_drive_access_sheet.cpp"
