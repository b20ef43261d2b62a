/*
 * Keeps the chat list in step with the server and carries out what is chosen on it. m_all holds
 * the conversations: load replaces it whole, rebuild filters it into sources of id and index, and
 * the model builds its rows from those through row(). Events from the socket refresh single rows
 * or arm a delayed reload, and menu actions go to the server before the list is loaded again.
 * After a change to m_all rebuild has to follow, because the sources point into it by index. Every
 * coroutine here checks a QPointer to the object after a wait before it uses the object again.
 */
#include "features/chat/chat_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/dates.h"
#include "core/json_text.h"
#include "core/router/route_table.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_appearance.h"
#include "features/chat/chat_labels.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_notification_feed.h"
#include "features/chat/chat_realtime.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_notifications_state.h"
#include "widgets/nav_state.h"

#include <QTimeZone>

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

QString conversationLocation(const QString &conversationId)
{
    return core::apiPath({u"chat"_s, conversationId});
}

} // namespace

namespace {
// Gives the id of the conversation now in front; while it is unset, or returns an empty id, no
// conversation is treated as being read.
std::function<QString()> g_inFront;
// Stand in for the shared instances when set. They aren't owned, and each state keeps references
// to them, so they must outlive the states created while they are set.
ChatApi *g_chatApi = nullptr;
ChatRealtime *g_realtime = nullptr;
} // namespace

void ChatScreenState::setConversationInFront(std::function<QString()> source)
{
    g_inFront = std::move(source);
}

void ChatScreenState::setServices(ChatApi *api, ChatRealtime *realtime)
{
    g_chatApi = api;
    g_realtime = realtime;
}

ChatScreenState::ChatScreenState(QObject *parent)
    : ChatScreenState(g_chatApi ? *g_chatApi : ChatApi::instance(),
                      g_realtime ? *g_realtime : ChatRealtime::instance(), parent)
{}

ChatScreenState::ChatScreenState(ChatApi &api, ChatRealtime &realtime, QObject *parent)
    : QObject(parent), m_api(api), m_realtime(realtime), m_zone(QTimeZone::systemTimeZone())
{
    connect(&m_realtime, &ChatRealtime::pollingChanged, this, &ChatScreenState::pollingChanged);
    connect(&ChatNotificationFeed::instance(), &ChatNotificationFeed::saved, this,
            &ChatScreenState::notificationsSaved);
    // The index counts in m_all, not in the rows shown: with a filter on, the first row may well
    // be m_all[3].
    m_model.setBuilder([this](size_t index) {
        // Converting through a zone read once: a local-time conversion per row asks the C
        // library, which reads the zone file again each time.
        return row(m_all[index], core::Clock::instance().now().toTimeZone(m_zone), m_zone);
    });
}

ChatScreenState::~ChatScreenState() = default;

core::ClockTimer &ChatScreenState::timer(std::unique_ptr<core::ClockTimer> &slot,
                                         void (ChatScreenState::*fire)())
{
    // The signal is connected only when the timer is made, so arming it again adds no second call.
    // A slot must therefore be used with the same fire method each time.
    if (!slot) {
        slot = core::Clock::instance().createTimer();
        connect(slot.get(), &core::ClockTimer::timeout, this, fire);
    }
    return *slot;
}

bool ChatScreenState::isPolling() const
{
    return m_realtime.isPolling();
}

void ChatScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void ChatScreenState::setError(const QString &text)
{
    if (m_error == text)
        return;
    m_error = text;
    Q_EMIT errorTextChanged();
}

void ChatScreenState::init()
{
    // start sets the flag before its first wait and clears it at its end, so a second call during
    // a start does nothing, while one after a failure tries again.
    if (m_starting)
        return;
    setError({});
    setLoading(true);
    core::detach(start(), lcChat(), "chat list start");
}

QCoro::Task<> ChatScreenState::start()
{
    m_starting = true;
    // The chat's own look is read once per run, without holding up the list.
    ChatAppearanceStore::instance().load();
    // The screen can be closed during any wait below. Members may be touched again only after self
    // has been checked.
    QPointer<ChatScreenState> self(this);
    ChatApi &api = m_api;
    ChatRealtime &realtime = m_realtime;
    try {
        // The own id comes before the list, because row() needs it to tell whether the last
        // message is the person's own.
        if (!api.myId())
            co_await api.loadMe();
        if (!self)
            co_return;
        // load shows its own failure instead of passing it on, so the live connection is started
        // even when the first list could not be had.
        co_await load();
        if (!self)
            co_return;
        co_await realtime.start();
        if (!self)
            co_return;
        // init can run more than once; a second connection would have each event handled twice.
        if (!m_subscribed) {
            m_subscribed = true;
            connect(&realtime, &ChatRealtime::eventReceived, this, &ChatScreenState::onEvent);
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        setError(chat::errorText(e));
        setLoading(false);
    }
    // Reached after success and failure alike; the early returns above happen only when the
    // object, and the flag with it, is gone.
    m_starting = false;
}

void ChatScreenState::reload()
{
    core::detach(load(), lcChat(), "chat list reload");
}

QCoro::Task<> ChatScreenState::load()
{
    QPointer<ChatScreenState> self(this);
    try {
        auto conversations = co_await m_api.conversations();
        if (!self)
            co_return;
        showConversations(std::move(conversations));
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // The list already shown stays; only a first load shows the error panel.
        setError(chat::errorText(e));
        setLoading(false);
        Q_EMIT viewChanged();
    }
}

void ChatScreenState::showConversations(std::vector<Conversation> conversations)
{
    // Pointers from find and the model's indexes refer to the list replaced here; rebuild at the
    // end gives the model new indexes.
    m_all = std::move(conversations);
    m_listed = true;
    // The conversation in front is being read: a load that answered before its read reached the
    // server would show the messages on screen as unread.
    if (const QString inFront = g_inFront ? g_inFront() : QString(); !inFront.isEmpty()) {
        for (Conversation &conversation : m_all)
            if (conversation.id() == inFront)
                conversation.raw()["unread"] = 0;
    }
    // Cleared before rebuild, whose viewChanged has emptyKind read again: while loading is set,
    // that gives no answer even for an empty list.
    setLoading(false);
    setError({});
    rebuild();
}

void ChatScreenState::onEvent(const Json &event)
{
    const QString kind = core::memberText(event, "event", {});
    if (kind == u"typing"_s) {
        const QString id = core::memberText(event, "conversationId", {});
        const auto active = event.find("active");
        // A missing or non-boolean active counts as having stopped typing.
        if (active != event.end() && active->is_boolean() && active->get<bool>()) {
            const QDateTime until = core::Clock::instance().now().addSecs(kTypingTime.count());
            // There is one entry per conversation: a new event replaces the old one and extends
            // its time, and in a group the last person to type is the one named.
            m_typing.insert(id, Typing{core::memberText(event, "name", {}), until});
            // Redraw once the line has expired, so that a typing line never outlives its time.
            timer(m_typingTimer, &ChatScreenState::rebuild).start(kTypingTime);
        } else {
            m_typing.remove(id);
        }
        refresh(id);
        return;
    }
    if (kind == u"presence"_s) {
        // Only rows on screen show the online dot; the others read it when they are shown.
        m_model.refreshRead();
        return;
    }
    if (kind == u"story"_s || kind == u"story-delete"_s) {
        Q_EMIT storiesChanged();
        return;
    }
    // These kinds are not patched into the list; they share one delayed timer that loads it
    // afresh. "poll" is the local tick that runs while the socket is unavailable, so the list is
    // kept up to date then as well.
    static const QStringList reloading = {
        u"message"_s, u"message-update"_s, u"conversation"_s, u"conversation-removed"_s,
        u"read"_s,    u"receipt"_s,        u"poll"_s};
    if (reloading.contains(kind))
        timer(m_reloadTimer, &ChatScreenState::reloadFired).start(kReloadDelay);
}

void ChatScreenState::reloadFired()
{
    // A hidden list only notes that it is out of date. However many events arrive meanwhile,
    // setShown makes up for them with one load.
    if (!m_shown) {
        m_stale = true;
        return;
    }
    reload();
}

void ChatScreenState::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
    if (shown && m_stale) {
        m_stale = false;
        reload();
    }
}

void ChatScreenState::setFilter(const QString &filter)
{
    // An unknown name leaves the filter as it is. The same names come back from emptyKind, so a
    // new filter has to be added here and handled in rebuild.
    if (m_filter == filter || !QStringList{u"all"_s, u"unread"_s, u"group"_s}.contains(filter)) {
        return;
    }
    m_filter = filter;
    Q_EMIT filterChanged();
    rebuild();
}

void ChatScreenState::setSearching(bool searching)
{
    if (m_searching == searching)
        return;
    m_searching = searching;
    Q_EMIT searchingChanged();
    // Clearing the text brings back the full list and, through the length check in setSearchText,
    // removes the messages found.
    if (!searching)
        setSearchText({});
    Q_EMIT viewChanged();
}

void ChatScreenState::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
    // Names are filtered at once from the list at hand; messages are searched on the server, after
    // a delay and from three characters on. "ab" therefore only filters names and clears earlier
    // hits, while "abc" also arms the search.
    rebuild();
    // Stopped even when the new text is too short, so that a search armed for a longer text
    // doesn't fire after it was deleted. The timer doesn't exist before the first search.
    if (m_searchTimer)
        m_searchTimer->stop();
    if (text.trimmed().size() >= 3) {
        timer(m_searchTimer, &ChatScreenState::searchFired).start(kSearchDelay);
    } else if (!m_found.isEmpty()) {
        m_found.clear();
        Q_EMIT foundChanged();
        Q_EMIT viewChanged();
    }
}

void ChatScreenState::searchFired()
{
    // The text is read when the timer fires, and handed over by value because the coroutine
    // outlives this call.
    core::detach(search(m_searchText.trimmed()), lcChat(), "chat search");
}

QCoro::Task<> ChatScreenState::search(QString text)
{
    QPointer<ChatScreenState> self(this);
    std::vector<Json> hits;
    try {
        // A failed search is only logged; the hits of the search before it stay.
        hits = co_await m_api.search(text);
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "chat search failed:" << e.what();
        co_return;
    }
    if (!self)
        co_return;
    m_found.clear();
    for (const Json &hit : hits) {
        const QString sender = core::memberText(hit, "senderName", {});
        QString title = core::memberText(hit, "conversationName", {});
        // A conversation without a name is titled by the sender, and by a general word when that
        // is missing too.
        if (title.isEmpty())
            title = sender.isEmpty() ? u"Pesan"_s : sender;
        m_found.append(
            QVariantMap{{u"conversationId"_s, core::memberText(hit, "conversationId", {})},
                        {u"id"_s, core::memberText(hit, "id", {})},
                        {u"title"_s, title},
                        {u"line"_s, sender + u": "_s + core::memberText(hit, "body", {})},
                        {u"createdAt"_s, core::memberText(hit, "createdAt", {})}});
    }
    Q_EMIT foundChanged();
    Q_EMIT viewChanged();
}

QString ChatScreenState::emptyKind() const
{
    // The order matters: rows, hits or a running load mean the list isn't empty, and an error with
    // no conversations at all is shown as an error instead. Only then does a search count before
    // the filter.
    if (m_loading || m_model.rowCount() > 0 || !m_found.isEmpty())
        return {};
    if (!m_error.isEmpty() && m_all.empty())
        return {};
    if (m_searching)
        return u"search"_s;
    return m_filter;
}

const Conversation *ChatScreenState::find(const QString &conversationId) const
{
    // The pointer leads into m_all and holds only until the next load replaces it, so it must not
    // be kept across a wait.
    const auto it = std::find_if(m_all.begin(), m_all.end(),
                                 [&](const Conversation &c) { return c.id() == conversationId; });
    return it == m_all.end() ? nullptr : &*it;
}

ChatListRow ChatScreenState::row(const Conversation &conversation, const QDateTime &now,
                                 const QTimeZone &zone) const
{
    ChatListRow row;
    row.id = conversation.id();
    row.name = conversation.name();
    row.initials = initials(row.name);
    row.group = conversation.isGroup();
    row.ai = conversation.isAi();
    row.unread = static_cast<int>(conversation.unread());
    // 99 is shown as "99", 100 and above as "99+".
    row.unreadText = row.unread >= 100 ? u"99+"_s : QString::number(row.unread);
    row.muted = conversation.muted();
    row.pinned = conversation.pinned();
    row.mine =
        conversation.lastMessageId() && m_api.myId() && conversation.lastSenderId() == m_api.myId();
    row.tick = conversationTick(conversation);
    // Without a last message the time stays blank; a time that can't be read is shown as now.
    if (const auto at = conversation.lastMessageAt()) {
        const auto parsed = core::Dates::parseIso(*at);
        // Converting through a zone read once per list: a local-time conversion per row asks
        // the C library, which reads the zone file again each time.
        row.time = chatTime(parsed ? parsed->toTimeZone(zone) : now, now);
    }
    const auto typing = m_typing.constFind(row.id);
    // Expired entries stay in m_typing, so the time is checked here too: a row built for another
    // reason must not bring an old line back.
    if (typing != m_typing.constEnd() && typing->until > now) {
        row.typingText = row.group ? typing->name + u" sedang mengetik…"_s : u"sedang mengetik…"_s;
    }
    row.preview = conversation.preview();
    // A group's address is made from the conversation's id, and only if it has a photo; otherwise
    // it comes from the other person's id. With neither, the address stays empty.
    if (row.group) {
        if (conversation.avatarUrl())
            row.avatarUrl = m_api.groupAvatarUrl(row.id);
    } else if (const auto other = conversation.otherUserId()) {
        row.avatarUrl = m_api.avatarUrl(*other);
    }
    // Read from the live set each time a row is built, which is why a presence event only has to
    // refresh rows and changes nothing in m_all.
    row.online = isOnline(conversation, m_realtime.online());
    return row;
}

void ChatScreenState::rebuild()
{
    // Both sides are put in lower case, so the name search ignores case; spaces around the text
    // don't count.
    const QString text = m_searchText.trimmed().toLower();
    const bool unreadOnly = m_filter == u"unread"_s;
    const bool groupsOnly = m_filter == u"group"_s;
    std::vector<ChatListModel::Source> sources;
    sources.reserve(m_all.size());
    m_rowOf.clear();
    m_rowOf.reserve(static_cast<qsizetype>(m_all.size()));
    // The system's zone may have changed since the last list.
    m_zone = QTimeZone::systemTimeZone();
    for (size_t index = 0; index < m_all.size(); ++index) {
        const Conversation &conversation = m_all[index];
        try {
            if (unreadOnly && conversation.unread() == 0)
                continue;
            if (groupsOnly && !conversation.isGroup())
                continue;
            if (!text.isEmpty() && !conversation.name().toLower().contains(text))
                continue;
            QString id = conversation.id();
            // The size before the entry is added is the row it will get, and the id is moved away
            // on the next line, so this comes first. If of A, B and C only B and C are unread, the
            // unread filter gives sources {B, 1} and {C, 2}, and m_rowOf holds B at 0 and C at 1.
            m_rowOf.insert(id, static_cast<int>(sources.size()));
            sources.push_back({std::move(id), index});
        } catch (const std::exception &e) {
            // One malformed entry must not take the whole list down.
            qCWarning(lcChat) << "chat list: a conversation could not be read:" << e.what();
        }
    }
    m_model.setSources(std::move(sources));
    Q_EMIT viewChanged();
    // The badge counts all of m_all, so a filter or a search doesn't change it.
    publishUnread();
}

void ChatScreenState::publishUnread() const
{
    // Before the first list m_all is empty, and publishing then would replace the badge with 0.
    if (!m_listed)
        return;
    // The sidebar's badge follows what the person reads here, not the last home summary.
    qint64 unread = 0;
    for (const Conversation &conversation : m_all) {
        try {
            unread += std::max<qint64>(0, conversation.unread());
        } catch (const std::exception &) {
            // A malformed entry counts nothing, as it shows nothing.
        }
    }
    // Summed in 64 bits and capped at 1 << 30 (1,073,741,824), so that the conversion to int can't
    // overflow.
    core::NavBadges::instance().set(u"chat"_s, static_cast<int>(std::min<qint64>(unread, 1 << 30)));
}

void ChatScreenState::refresh(const QString &conversationId)
{
    // A conversation that the filter hides has no row to redraw; its typing entry is kept and read
    // if the row is built later.
    const auto at = m_rowOf.constFind(conversationId);
    if (at != m_rowOf.constEnd())
        m_model.refreshRow(*at);
}

void ChatScreenState::open(const QString &conversationId)
{
    // Marked as read locally first, so that the row and the badge change without waiting for the
    // server; the reload at the end then fetches the server's state.
    for (Conversation &conversation : m_all) {
        if (conversation.id() == conversationId)
            conversation.raw()["unread"] = 0;
    }
    rebuild();
    ChatShell::instance().openDetail(conversationLocation(conversationId));
    reload();
}

void ChatScreenState::openFound(int index)
{
    // The index comes from outside, and m_found may have become shorter since.
    if (index < 0 || index >= m_found.size())
        return;
    const QVariantMap hit = m_found.at(index).toMap();
    // The location carries the found message's id as focus and the search text as q.
    ChatShell::instance().openLocation(core::RouteTable::location(
        conversationLocation(hit.value(u"conversationId"_s).toString()),
        {{u"focus"_s, hit.value(u"id"_s).toString()}, {u"q"_s, m_searchText.trimmed()}}));
}

bool ChatScreenState::isPinned(const QString &conversationId) const
{
    // A conversation that isn't in the list counts as not pinned, so the pin action would pin it.
    const Conversation *conversation = find(conversationId);
    return conversation && conversation->pinned();
}

bool ChatScreenState::isMuted(const QString &conversationId) const
{
    const Conversation *conversation = find(conversationId);
    return conversation && conversation->muted();
}

QVariantList ChatScreenState::menu(const QString &conversationId) const
{
    const Conversation *conversation = find(conversationId);
    if (!conversation)
        return {};
    const auto item = [](const QString &label, const QString &action, const QString &glyph) {
        return QVariantMap{{u"label"_s, label}, {u"action"_s, action}, {u"glyph"_s, glyph}};
    };
    QVariantList items;
    items << item(conversation->pinned() ? u"Lepas sematan"_s : u"Sematkan"_s, u"pin"_s,
                  u"push_pin"_s);
    // Both entries carry the same action; act and run look up the current state to see which way
    // it goes.
    items << (conversation->muted()
                  ? item(u"Suarakan notifikasi"_s, u"mute"_s, u"notifications_active"_s)
                  : item(u"Bisukan notifikasi"_s, u"mute"_s, u"notifications_off"_s));
    QVariantMap settings = item(u"Pengaturan notifikasi"_s, u"notif"_s, u"tune"_s);
    settings.insert(u"subtitle"_s, u"Push, email, bisukan"_s);
    items << settings;
    if (conversation->unread() > 0)
        items << item(u"Tandai sudah dibaca"_s, u"read"_s, u"mark_chat_read"_s);
    items << item(conversation->isGroup() ? u"Info grup"_s : u"Lihat profil"_s, u"info"_s,
                  u"info"_s);
    return items;
}

void ChatScreenState::act(const QString &conversationId, const QString &action)
{
    if (action == u"info"_s) {
        ChatShell::instance().openLocation(core::apiPath({u"chat"_s, conversationId, u"info"_s}));
        return;
    }
    // Muting needs a duration, so it is asked for first and muteFor carries on from there. Ending
    // a mute needs none and goes on to run below with 0 hours.
    if (action == u"mute"_s && !isMuted(conversationId)) {
        Q_EMIT muteHoursRequested(conversationId);
        return;
    }
    if (action == u"notif"_s) {
        // One sheet at a time: a second request leaves the open one alone. The sheet is a child of
        // this object, so it goes with the screen if it is never closed.
        if (m_notificationSheet)
            return;
        m_notificationSheet =
            new ConversationNotificationsState(m_api, conversationId, find(conversationId), this);
        Q_EMIT notificationSheetChanged();
        return;
    }
    // run ignores an action it doesn't know: nothing is sent and the list isn't loaded again.
    core::detach(run(conversationId, action, 0), lcChat(), "chat list action");
}

void ChatScreenState::muteFor(const QString &conversationId, int hours)
{
    if (hours <= 0) {
        reload(); // the sheet was closed without a choice
        return;
    }
    core::detach(run(conversationId, u"mute"_s, hours), lcChat(), "chat list mute");
}

void ChatScreenState::closeNotifications()
{
    // The member is emptied before the signal, so listeners already see no sheet, and a second
    // close does nothing. The sheet itself is deleted later from the event loop, as it may still
    // be in use while this call runs.
    ConversationNotificationsState *sheet = std::exchange(m_notificationSheet, nullptr);
    if (!sheet)
        return;
    Q_EMIT notificationSheetChanged();
    sheet->deleteLater();
    reload();
}

void ChatScreenState::notificationsSaved(const QString &conversationId, const QVariantMap &fields)
{
    const auto it = std::find_if(m_all.begin(), m_all.end(), [&](const Conversation &item) {
        return item.id() == conversationId;
    });
    if (it == m_all.end())
        return;
    core::Json &raw = it->raw();
    for (auto field = fields.constBegin(); field != fields.constEnd(); ++field) {
        const QVariant &value = field.value();
        const std::string key = field.key().toStdString();
        // An invalid value becomes JSON null and a bool stays a bool; any other type is stored as
        // its text.
        if (!value.isValid())
            raw[key] = nullptr;
        else if (value.typeId() == QMetaType::Bool)
            raw[key] = value.toBool();
        else
            raw[key] = value.toString().toStdString();
    }
    // Shows the saved settings straight from the local copy, without a load.
    rebuild();
}

QCoro::Task<> ChatScreenState::run(QString conversationId, QString action, int hours)
{
    // The parameters are taken by value because the caller's strings may be gone by the time the
    // request answers.
    QPointer<ChatScreenState> self(this);
    ChatApi &api = m_api;
    try {
        // Pinning is a toggle: what is sent is the opposite of the state in the list at this
        // moment.
        if (action == u"pin"_s)
            co_await api.pin(conversationId, !isPinned(conversationId));
        else if (action == u"mute"_s)
            co_await api.notifications(conversationId, hours);
        else if (action == u"read"_s)
            co_await api.markRead(conversationId);
        else
            co_return;
    } catch (const std::exception &e) {
        // On failure the list is left as it was and only the message is shown, provided the screen
        // still exists.
        if (self)
            ChatShell::instance().showError(chat::errorText(e));
        co_return;
    }
    // The new state is taken from the server rather than set here, so the row changes only once
    // this load has answered.
    if (self)
        co_await load();
}

void ChatScreenState::openAi()
{
    core::detach(createAi(), lcChat(), "AI conversation");
}

QCoro::Task<> ChatScreenState::createAi()
{
    QPointer<ChatScreenState> self(this);
    try {
        // The id constant has to end in a null character, since fromUtf16 without a length reads
        // up to it. The conversation opened is the one whose id the server returns.
        const QString id = co_await m_api.createDirect(QString::fromUtf16(kAiUserId));
        if (self)
            ChatShell::instance().openLocation(conversationLocation(id));
    } catch (const std::exception &e) {
        if (self)
            ChatShell::instance().showError(chat::errorText(e));
    }
}

void ChatScreenState::go(const QString &location)
{
    ChatShell::instance().openLocation(location);
}

void ChatScreenState::avatarAction(const QString &conversationId, const QString &action)
{
    // Other action names do nothing. Unlike open, "message" leaves the local unread count alone
    // until the next load, and "call" starts as an audio call through the type parameter.
    const auto &shell = ChatShell::instance();
    if (action == u"message"_s)
        shell.openLocation(core::apiPath({u"chat"_s, conversationId}));
    else if (action == u"call"_s)
        shell.openLocation(core::RouteTable::location(
            core::apiPath({u"chat"_s, conversationId, u"call"_s}), {{u"type"_s, u"audio"_s}}));
    else if (action == u"info"_s)
        shell.openLocation(core::apiPath({u"chat"_s, conversationId, u"info"_s}));
}

} // namespace velto::chat

#include "moc_chat_screen_state.cpp"
