/*
 * Lets the user find people and then, depending on the mode, opens a direct chat, creates a group,
 * adds members to a conversation or returns a contact to share. Searches fill m_users, choose()
 * acts on a tap, and in the multiple-choice modes submit() sends what m_selected has gathered.
 * m_selected holds its own copies, so choices survive a new search that replaces m_users. m_busy
 * blocks choosing and submitting while a request runs, and the coroutines use a QPointer to notice
 * that the screen has gone.
 */
#include "features/chat/new_chat_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api/auth_image_provider.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_cards.h"
#include "features/chat/chat_labels.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

// Not owned; a screen binds to it at construction, so it has to be set before QML makes one.
ChatApi *g_newChatApi = nullptr;

QStringList idsOf(const std::vector<ChatUser> &users)
{
    QStringList ids;
    for (const ChatUser &user : users)
        ids << user.id();
    return ids;
}

} // namespace

void NewChatScreenState::setApi(ChatApi *api)
{
    g_newChatApi = api;
}

NewChatScreenState::NewChatScreenState(QObject *parent)
    : NewChatScreenState(g_newChatApi ? *g_newChatApi : ChatApi::instance(), parent)
{}

NewChatScreenState::NewChatScreenState(ChatApi &api, QObject *parent) : QObject(parent), m_api(api)
{}

NewChatScreenState::~NewChatScreenState() = default;

void NewChatScreenState::setGroup(bool group)
{
    if (m_group == group)
        return;
    m_group = group;
    Q_EMIT modeChanged();
}

void NewChatScreenState::setAddTo(const QString &conversationId)
{
    if (m_addTo == conversationId)
        return;
    m_addTo = conversationId;
    Q_EMIT modeChanged();
}

void NewChatScreenState::setPick(bool pick)
{
    if (m_pick == pick)
        return;
    m_pick = pick;
    Q_EMIT modeChanged();
}

// The modes are tested in order of precedence: picking a contact wins over adding members, which
// wins over the group flag.
QString NewChatScreenState::title() const
{
    if (m_pick)
        return u"Bagikan kontak"_s;
    if (!m_addTo.isEmpty())
        return u"Tambah anggota"_s;
    return m_group ? u"Grup baru"_s : u"Obrolan baru"_s;
}

QString NewChatScreenState::submitLabel() const
{
    return m_group ? u"Buat"_s : u"Tambah"_s;
}

void NewChatScreenState::setGroupName(const QString &name)
{
    if (m_groupName == name)
        return;
    m_groupName = name;
    Q_EMIT groupNameChanged();
}

void NewChatScreenState::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
    // Made and connected once, on the first change. Connecting on each change would run one more
    // search per typed letter when the timer fires.
    if (!m_searchTimer) {
        m_searchTimer = core::Clock::instance().createTimer();
        connect(m_searchTimer.get(), &core::ClockTimer::timeout, this,
                &NewChatScreenState::searchFired);
    }
    m_searchTimer->start(kSearchDelay);
}

void NewChatScreenState::searchFired()
{
    // Reads the text when the timer fires, not when it was started, so the latest typing is what
    // gets searched.
    core::detach(search(m_searchText.trimmed()), lcChat(), "user search");
}

void NewChatScreenState::start()
{
    // An empty search fills the list at once, without the typing delay.
    core::detach(search(QString()), lcChat(), "user search");
}

QCoro::Task<> NewChatScreenState::search(QString text)
{
    QPointer<NewChatScreenState> self(this);
    try {
        auto found = co_await m_api.users(text);
        if (!self)
            co_return;
        // AI users can be chatted with directly but are not offered as group members or as
        // contacts to share.
        if (isMulti() || m_pick)
            std::erase_if(found, [](const ChatUser &user) { return user.isAi(); });
        m_users = std::move(found);
        Q_EMIT usersChanged();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // The previous list stays on screen when a search fails.
        ChatShell::instance().showError(errorText(e));
    }
    // Lowered after the first search, whether it worked or not. Nothing here raises it again, so
    // later searches leave the present list showing.
    if (m_loading) {
        m_loading = false;
        Q_EMIT loadingChanged();
    }
}

QVariantMap NewChatScreenState::describe(const ChatUser &user) const
{
    QStringList parts;
    const auto position = user.raw().find("position");
    // empty() of a JSON value is false for a string, even for "", so the check on the extracted
    // std::string is the one that drops an empty position.
    if (position != user.raw().end() && position->is_string() && !position->empty() &&
        !position->get<std::string>().empty()) {
        parts << QString::fromStdString(position->get<std::string>());
    }
    if (const auto username = user.username())
        parts << u"@"_s + *username;
    const auto internal = user.raw().find("internal");
    // Only an explicit true counts as internal; a missing, non-boolean or false value adds the
    // label. Position "Kasir", username "kasir1" and no "internal" give "Kasir · @kasir1 ·
    // eksternal".
    if (internal == user.raw().end() || !internal->is_boolean() || !internal->get<bool>())
        parts << u"eksternal"_s;
    const QString name = user.name();
    // Compared by id, because each search brings new objects for the same people.
    const bool chosen = std::any_of(m_selected.begin(), m_selected.end(),
                                    [&](const ChatUser &u) { return u.id() == user.id(); });
    return {{u"id"_s, user.id()},
            {u"name"_s, name},
            {u"firstName"_s, name.section(u' ', 0, 0)},
            {u"initials"_s, initials(name)},
            {u"line"_s, parts.join(u" · "_s)},
            {u"selected"_s, chosen},
            {u"avatarUrl"_s, core::AuthImageProvider::sourceFor(m_api.avatarUrl(user.id()))}};
}

QVariantList NewChatScreenState::users() const
{
    QVariantList out;
    for (const ChatUser &user : m_users)
        out << describe(user);
    return out;
}

QVariantList NewChatScreenState::selected() const
{
    QVariantList out;
    for (const ChatUser &user : m_selected)
        out << describe(user);
    return out;
}

void NewChatScreenState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void NewChatScreenState::choose(const QString &userId)
{
    if (m_busy)
        return;
    if (m_pick) {
        // Looked up in the current results; an id that is no longer among them is ignored.
        const auto user = std::find_if(m_users.begin(), m_users.end(),
                                       [&](const ChatUser &u) { return u.id() == userId; });
        if (user != m_users.end()) {
            Q_EMIT picked(user->name(), QString::fromStdString(contactCardMetadata(*user).dump()));
        }
        return;
    }
    if (!isMulti()) {
        core::detach(direct(userId), lcChat(), "direct chat");
        return;
    }
    // A tap toggles. Removal looks in m_selected alone, so it also works for someone the current
    // search does not list; adding needs the user from m_users.
    const auto chosen = std::find_if(m_selected.begin(), m_selected.end(),
                                     [&](const ChatUser &user) { return user.id() == userId; });
    if (chosen != m_selected.end()) {
        m_selected.erase(chosen);
    } else {
        const auto user = std::find_if(m_users.begin(), m_users.end(),
                                       [&](const ChatUser &u) { return u.id() == userId; });
        if (user == m_users.end())
            return;
        m_selected.push_back(*user);
    }
    // describe() works out the selected flag, so the result rows have to be read again as well as
    // the chosen ones.
    Q_EMIT usersChanged();
}

void NewChatScreenState::unselect(const QString &userId)
{
    std::erase_if(m_selected, [&](const ChatUser &user) { return user.id() == userId; });
    Q_EMIT usersChanged();
}

QCoro::Task<> NewChatScreenState::direct(QString userId)
{
    QPointer<NewChatScreenState> self(this);
    // Set before the first wait, so a second tap cannot start another conversation.
    setBusy(true);
    try {
        const QString id = co_await m_api.createDirect(userId);
        if (!self)
            co_return;
        ChatShell::instance().replaceLocation(core::apiPath({u"chat"_s, id}));
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        ChatShell::instance().showError(errorText(e));
    }
    setBusy(false);
}

void NewChatScreenState::submit()
{
    if (m_busy || !isMulti() || m_selected.empty())
        return;
    core::detach(create(), lcChat(), "group or members");
}

QCoro::Task<> NewChatScreenState::create()
{
    QPointer<NewChatScreenState> self(this);
    // Copied before the wait: unselect() is not blocked by m_busy, and the request should carry
    // the choice as it stood at submission.
    const QStringList ids = idsOf(m_selected);
    const QString name = m_groupName.trimmed();
    // These minimums hold for a new group only; adding to a conversation needs just the one person
    // submit() insists on. Both checks come before setBusy(true), so returning early leaves the
    // screen usable.
    if (m_addTo.isEmpty()) {
        if (name.size() < 3) {
            ChatShell::instance().showError(u"Nama grup minimal 3 karakter."_s);
            co_return;
        }
        if (ids.size() < 2) {
            ChatShell::instance().showError(u"Pilih minimal 2 anggota."_s);
            co_return;
        }
    }
    setBusy(true);
    try {
        if (!m_addTo.isEmpty()) {
            co_await m_api.addMembers(m_addTo, ids);
            if (self) {
                // Emitted ahead of closePage(), while the page is still in place for whoever
                // listens.
                Q_EMIT finished();
                ChatShell::instance().closePage();
            }
        } else {
            const QString id = co_await m_api.createGroup(name, ids);
            if (self)
                ChatShell::instance().replaceLocation(core::apiPath({u"chat"_s, id}));
        }
    } catch (const std::exception &e) {
        if (self)
            ChatShell::instance().showError(errorText(e));
    }
    // Checked anew, since the screen may have gone during the request or on leaving the page.
    if (self)
        setBusy(false);
}

void NewChatScreenState::openGroup()
{
    ChatShell::instance().replaceLocation(u"/chat/new?group=1"_s);
}

void NewChatScreenState::close()
{
    // In pick mode the page is not closed here; cancelled() is the answer, and its receiver
    // decides what follows.
    if (m_pick) {
        Q_EMIT cancelled();
        return;
    }
    ChatShell::instance().closePage();
}

} // namespace velto::chat

#include "moc_new_chat_screen_state.cpp"
