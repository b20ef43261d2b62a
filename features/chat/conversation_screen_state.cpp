// The conversation screen's state: the record and header, the history (first page, older pages,
// polls), socket events, receipts and the send queue's results.
#include "features/chat/conversation_screen_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/theme/velto_palette.h"
#include "features/chat/call/call_screen_state.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_appearance.h"
#include "features/chat/chat_labels.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_outbox.h"
#include "features/chat/chat_realtime.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_message_model.h"
#include "features/chat/conversation_notifications_state.h"
#include "features/chat/location/live_location.h"

#include <QFile>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

// The conversation now on screen, shared by the whole process. A screen sets it in start() and on
// returning to the foreground, and clears it only while it still holds that screen's own id, so a
// screen closing late does not wipe the id of the one that replaced it.
QString g_activeConversation;
ChatApi *g_convApi = nullptr;
ChatRealtime *g_convRealtime = nullptr;
ChatOutbox *g_convOutbox = nullptr;
std::function<void(const QString &)> g_clearNotifications;

void convClearNotifications(const QString &conversationId)
{
    if (g_clearNotifications)
        g_clearNotifications(conversationId);
}

constexpr auto kStatesDebounce = std::chrono::milliseconds(500);
constexpr qint64 kTypingHoldMs = 6000;
constexpr int kMaxStateIds = 200;

qint64 convNowMs()
{
    return core::Clock::instance().now().toMSecsSinceEpoch();
}

} // namespace

void ConversationScreenState::setNotificationClearer(std::function<void(const QString &)> clear)
{
    g_clearNotifications = std::move(clear);
}

QString ConversationScreenState::activeConversationId()
{
    return g_activeConversation;
}

// Null is allowed for each: the default constructor then falls back to that service's shared
// instance. The pointers are read when a screen is constructed, so a later call does not affect
// screens that already exist.
void ConversationScreenState::setServices(ChatApi *api, ChatRealtime *realtime, ChatOutbox *outbox)
{
    g_convApi = api;
    g_convRealtime = realtime;
    g_convOutbox = outbox;
}

ConversationScreenState::ConversationScreenState(QObject *parent)
    : ConversationScreenState(g_convApi ? *g_convApi : ChatApi::instance(),
                              g_convRealtime ? *g_convRealtime : ChatRealtime::instance(),
                              g_convOutbox ? *g_convOutbox : ChatOutbox::instance(), parent)
{}

ConversationScreenState::ConversationScreenState(ChatApi &api, ChatRealtime &realtime,
                                                 ChatOutbox &outbox, QObject *parent)
    : QObject(parent), m_api(api), m_realtime(realtime), m_outbox(outbox),
      m_model(std::make_unique<ConversationMessageModel>()), m_look(new ChatLook(this))
{
    // Links and mentions are coloured for the bubble they sit on.
    const auto bubbleDark = [this] {
        m_model->setBubbleDark(m_look->isMineDark(), m_look->isOtherDark());
    };
    bubbleDark();
    connect(m_look, &ChatLook::changed, this, bubbleDark);
    auto &clock = core::Clock::instance();
    m_statesTimer = clock.createTimer();
    m_aiTimer = clock.createTimer();
    m_typingExpiry = clock.createTimer();
    m_typingStop = clock.createTimer();
    m_searchTimer = clock.createTimer();
    m_mentionTimer = clock.createTimer();
    m_focusTimer = clock.createTimer();
    connect(m_statesTimer.get(), &core::ClockTimer::timeout, this,
            [this] { core::detach(refreshStates(false), lcChat(), "receipts"); });
    connect(m_aiTimer.get(), &core::ClockTimer::timeout, this, [this] {
        // Whole seconds are compared, so a wait of 120,999 ms still polls and one of 121,000 ms
        // ends the waiting state without a reply.
        if ((convNowMs() - m_aiSinceMs) / 1000 <= 120)
            core::detach(pollLatest(), lcChat(), "ai poll");
        else
            stopAiThinking();
    });
    // Typing entries only hide by time; this repaints the row when the next one ends.
    connect(m_typingExpiry.get(), &core::ClockTimer::timeout, this, [this] {
        Q_EMIT changed();
        armTypingExpiry();
    });
    connect(m_typingStop.get(), &core::ClockTimer::timeout, this,
            [this] { sendTypingNotice(false); });
    connect(m_searchTimer.get(), &core::ClockTimer::timeout, this,
            [this] { core::detach(runSearchNow(), lcChat(), "search"); });
    connect(m_focusTimer.get(), &core::ClockTimer::timeout, this, [this] {
        m_focused.clear();
        updateHighlight();
    });
    connect(m_mentionTimer.get(), &core::ClockTimer::timeout, this,
            [this] { core::detach(mentionLookup(m_lastToken), lcChat(), "mentions"); });
    // From the first send on: a message queued here may be delivered by the queue at any time,
    // and its row must follow whichever way the screen was loaded.
    connect(&m_outbox, &ChatOutbox::sent, this, &ConversationScreenState::onOutboxSent);
    connect(&m_outbox, &ChatOutbox::failed, this, &ConversationScreenState::onOutboxFailed);
}

ConversationScreenState::~ConversationScreenState()
{
    if (g_activeConversation == m_id)
        g_activeConversation.clear();
}

// Stores the id and signals it, nothing more. Loading begins in start(), which refuses to run
// while the id is empty, so the id has to be set first.
void ConversationScreenState::setConversationId(const QString &id)
{
    if (m_id == id)
        return;
    m_id = id;
    Q_EMIT conversationIdChanged();
}

// A record handed over by the opener lets the title show before init() finishes, and makes init()
// skip its own fetch of the record. An empty map leaves any record as it was.
void ConversationScreenState::setInitial(const QVariantMap &initial)
{
    if (initial.isEmpty())
        return;
    m_conversation = std::make_shared<Conversation>(core::fromVariant(initial));
    Q_EMIT changed();
}

// The record decides when there is one; the profile is consulted only without it. Since the answer
// can change when either arrives, init() and refreshConversation() hand it to the model again.
bool ConversationScreenState::isGroup() const
{
    if (m_conversation)
        return m_conversation->isGroup();
    return m_profile &&
           core::stringMember(core::memberOf(*m_profile, "conversation"), "type") == u"group"_s;
}

bool ConversationScreenState::isAi() const
{
    if (m_conversation && m_conversation->isAi())
        return true;
    return m_profile && core::stringMember(core::memberOf(*m_profile, "user"), "id") ==
                            QString::fromUtf16(kAiUserId);
}

QString ConversationScreenState::myId() const
{
    return m_api.myId().value_or(QString());
}

QString ConversationScreenState::title() const
{
    if (m_conversation && !m_conversation->name().isEmpty())
        return m_conversation->name();
    if (!m_profile)
        return {};
    const QString group = core::stringMember(core::memberOf(*m_profile, "conversation"), "name");
    return isGroup() ? group : core::stringMember(core::memberOf(*m_profile, "user"), "name");
}

QString ConversationScreenState::recordName() const
{
    return m_conversation ? m_conversation->name() : QString();
}

QStringList ConversationScreenState::typingNames() const
{
    const qint64 now = convNowMs();
    QStringList names;
    bool aiLive = false;
    for (const auto &[userId, entry] : m_typing) {
        // Expired entries stay in m_typing and are merely passed over, so this const method needs
        // no cleanup.
        if (entry.untilMs <= now)
            continue;
        aiLive = aiLive || userId == QString::fromUtf16(kAiUserId);
        names << entry.name;
    }
    // The AI can be typing by event and awaited by this screen at once; the check keeps its name
    // from appearing twice.
    if (m_aiThinking && !aiLive)
        names << QString::fromLatin1(kAiName);
    return names;
}

// Only groups and the AI conversation get names; elsewhere the label is empty. Equal names are
// folded, so typing entries named A, B, A give "A, B".
QString ConversationScreenState::typingLabel() const
{
    if (!isGroup() && !isAi())
        return {};
    QStringList distinct;
    for (const QString &name : typingNames()) {
        if (!distinct.contains(name))
            distinct << name;
    }
    return distinct.join(u", "_s);
}

QString ConversationScreenState::otherUserId() const
{
    if (m_conversation && m_conversation->otherUserId())
        return *m_conversation->otherUserId();
    return m_profile ? core::stringMember(core::memberOf(*m_profile, "user"), "id") : QString();
}

QString ConversationScreenState::picture() const
{
    if (isGroup()) {
        const bool hasPhoto =
            m_conversation ? m_conversation->avatarUrl().has_value()
            : m_profile
                ? !core::stringMember(core::memberOf(*m_profile, "conversation"), "avatarUrl")
                       .isEmpty()
                : false;
        return hasPhoto && !m_id.isEmpty() ? m_api.groupAvatarUrl(m_id) : QString();
    }
    if (isAi())
        return {};
    return avatarUrl(otherUserId());
}

bool ConversationScreenState::isOnline() const
{
    if (isGroup() || isAi())
        return false;
    const QString other = otherUserId();
    return !other.isEmpty() && m_realtime.online().contains(other);
}

QString ConversationScreenState::subtitle() const
{
    const QStringList names = typingNames();
    if (!names.isEmpty())
        return isGroup() ? names.join(u", "_s) + u" sedang mengetik…"_s : u"sedang mengetik…"_s;
    if (isGroup()) {
        // The profile's member list is preferred to the record's count: 12 listed members give "12
        // anggota" whatever the record says, and with neither source the count is 0.
        const Json members = m_profile ? core::memberOf(*m_profile, "members") : Json();
        const qint64 count = members.is_array() ? static_cast<qint64>(members.size())
                             : m_conversation   ? m_conversation->memberCount()
                                                : 0;
        return QString::number(count) + u" anggota"_s;
    }
    if (isAi())
        return u"Asisten VELTO"_s;
    const Json user = m_profile ? core::memberOf(*m_profile, "user") : Json();
    if (isOnline())
        return u"online"_s;
    return lastSeenLabel(core::memberText(user, "lastSeenAt"));
}

bool ConversationScreenState::hasQueued() const
{
    return m_model->hasQueued();
}

QVariantMap ConversationScreenState::strip() const
{
    if (m_editing)
        return {
            {u"kind"_s, u"edit"_s}, {u"title"_s, u"Edit pesan"_s}, {u"text"_s, m_editing->body()}};
    if (m_replyTo) {
        const bool mine = m_api.myId() && m_replyTo->senderId() == *m_api.myId();
        return {{u"kind"_s, u"reply"_s},
                {u"title"_s, u"Membalas "_s + (mine ? u"Anda"_s : m_replyTo->senderName())},
                {u"text"_s, m_replyTo->previewText()}};
    }
    return {};
}

bool ConversationScreenState::canSend() const
{
    // Until the profile says otherwise, and for anyone it does not list, sending is allowed.
    if (!m_profile || !m_api.myId())
        return true;
    const Json &members = core::memberOf(*m_profile, "members");
    if (!members.is_array())
        return true;
    for (const Json &member : members) {
        // Only an explicit false blocks sending. A member without canSend yields null, which
        // differs from false and so allows it.
        if (member.is_object() && core::stringMember(member, "id") == *m_api.myId())
            return member.value("canSend", Json()) != Json(false);
    }
    return true;
}

QString ConversationScreenState::hint() const
{
    if (isAi())
        return u"Tanya Velto AI…"_s;
    const bool internal = m_api.isInternal();
    if (isGroup())
        return internal ? u"Ketik pesan · @anggota · #karyawan · #dokumen"_s
                        : u"Ketik pesan · @anggota"_s;
    return internal ? u"Ketik pesan · #karyawan · #dokumen/aset"_s : u"Ketik pesan"_s;
}

void ConversationScreenState::shownAgain()
{
    if (!m_pollFormOpen)
        return;
    // Cleared before the poll starts, so that being shown again later does not poll a second time
    // for the same form.
    m_pollFormOpen = false;
    core::detach(pollLatest(), lcChat(), "poll after the poll form");
}

// Going to the background gives up the active id. Coming back catches up: the conversation is
// marked read, the send queue is flushed and, if an AI reply is awaited, the newest page is polled
// at once instead of at the next timer tick.
void ConversationScreenState::setForeground(bool foreground)
{
    if (m_foreground == foreground)
        return;
    m_foreground = foreground;
    if (!foreground) {
        if (g_activeConversation == m_id)
            g_activeConversation.clear();
        return;
    }
    g_activeConversation = m_id;
    markRead();
    core::detach(m_outbox.flush(), lcChat(), "outbox flush");
    if (m_aiThinking)
        core::detach(pollLatest(), lcChat(), "ai poll");
}

// Runs once per screen. retry() calls init() directly rather than coming back here, so the
// connection made below is not doubled.
void ConversationScreenState::start()
{
    if (m_started || m_id.isEmpty())
        return;
    m_started = true;
    g_activeConversation = m_id;
    convClearNotifications(m_id);
    // Live shares of the last run go on from the first conversation opened.
    core::detach(LiveLocation::instance().restore(), lcChat(), "live locations");
    connect(&m_realtime, &ChatRealtime::connectedChanged, this, [this] {
        if (m_realtime.isConnected())
            core::detach(m_outbox.flush(), lcChat(), "outbox flush");
        Q_EMIT changed();
    });
    core::detach(init(), lcChat(), "conversation load");
}

void ConversationScreenState::entered(const QString &key)
{
    m_model->markEntered(key);
}

// The loading flag doubles as a guard: it is set before init() starts and cleared when the load
// succeeds or fails, so repeated taps start one load.
void ConversationScreenState::retry()
{
    if (m_loading)
        return;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    core::detach(init(), lcChat(), "conversation load");
}

// Loads the screen in a fixed order: own id, event subscription, first page and profile, queued
// messages, then the read mark and the search or jump. The screen may be destroyed during a
// co_await, so self is checked before a member is touched again. A failure in an awaited step ends
// in m_error, from which retry() runs the sequence again.
QCoro::Task<> ConversationScreenState::init()
{
    const QPointer<ConversationScreenState> self(this);
    try {
        if (!m_api.myId())
            co_await m_api.loadMe();
        if (!self)
            co_return;
        // retry() comes through here again; a second connection would deliver each event to
        // onEvent() twice.
        if (!m_subscribed) {
            m_subscribed = true;
            connect(&m_realtime, &ChatRealtime::eventReceived, this,
                    &ConversationScreenState::onEvent);
        }
        m_model->setMyId(m_api.myId().value_or(QString()));
        core::detach(m_realtime.start(), lcChat(), "realtime start");
        // QCoro tasks start running when called, so both requests are under way before the first
        // is awaited, and the wait is about the longer of the two, not their sum.
        auto pageTask = m_api.messages(m_id);
        auto profileTask = m_api.profile(m_id);
        const MessagePage page = co_await std::move(pageTask);
        const Json profile = co_await std::move(profileTask);
        if (!self)
            co_return;
        // The profile is stored before setGroup() because isGroup() reads it when no record was
        // handed over.
        m_profile = std::make_shared<const Json>(profile);
        m_model->setGroup(isGroup());
        m_model->resetWith(page.messages);
        m_hasMore = page.hasMore;
        m_loading = false;
        m_error.clear();
        Q_EMIT changed();
        // resetWith() drops local messages, so the rows still waiting in the send queue are put
        // back after it, not before.
        co_await restoreQueued();
        if (!self)
            co_return;
        if (!m_conversation)
            core::detach(refreshConversation(), lcChat(), "conversation record");
        markRead();
        const QString q = m_queryInput.trimmed();
        if (!q.isEmpty()) {
            m_searchOpen = true;
            m_searchText = q;
            Q_EMIT changed();
            co_await runSearchNow();
            if (!self)
                co_return;
            if (!m_focusInput.isEmpty()) {
                const int at = static_cast<int>(m_hits.indexOf(m_focusInput));
                if (at >= 0) {
                    m_hit = at;
                    Q_EMIT changed();
                }
                scrollToMessage(m_focusInput);
            }
        } else if (!m_focusInput.isEmpty()) {
            scrollToMessage(m_focusInput);
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = chat::errorText(e);
        m_loading = false;
        Q_EMIT changed();
    }
}

// Rebuilds the rows of this conversation's messages that the send queue still holds. Entries
// without a client id are skipped, because the queue reports its results by client id and such a
// row could not be matched. Entries already in the model are skipped too, so their rows keep their
// present state.
QCoro::Task<> ConversationScreenState::restoreQueued()
{
    const std::vector<Json> items = m_outbox.forConversation(m_id);
    if (items.empty())
        co_return;
    const QString myId = m_api.myId().value_or(QString());
    for (const Json &item : items) {
        const QString clientId = core::stringMember(item, "clientId");
        if (clientId.isEmpty() || m_model->indexOfClientId(clientId) >= 0)
            continue;
        Json meta =
            core::memberOf(item, "metadata").is_object() ? item["metadata"] : Json::object();
        meta["clientId"] = core::utf8(clientId);
        // The path is kept in the metadata because onOutboxSent() looks there for the working copy
        // to delete.
        if (const auto path = core::memberText(item, "localPath"))
            meta["localPath"] = core::utf8(*path);
        Json raw = localMessage(clientId, core::memberText(item, "type", u"text"_s),
                                core::stringMember(item, "body"));
        // The queue's own creation time goes into the row, so it sorts by when it was written
        // rather than by when it was restored.
        if (const auto created = core::memberText(item, "createdAt"))
            raw["createdAt"] = core::utf8(*created);
        raw["metadata"] = std::move(meta);
        raw["attachmentName"] = item.value("name", Json());
        raw["attachmentMime"] = item.value("mime", Json());
        raw["reply"] = item.value("reply", Json());
        ChatMessage message(std::move(raw));
        // The local state marks the row as not yet on the server: pollLatest(), loadMoreTask() and
        // refreshStates() pass over such rows when they look for server messages.
        message.localState = u"queued"_s;
        m_model->upsert(message);
    }
    Q_EMIT changed();
    core::detach(m_outbox.flush(), lcChat(), "outbox flush");
}

void ConversationScreenState::upsert(const ChatMessage &message)
{
    m_model->upsert(message);
    Q_EMIT changed();
    checkAiReply();
}

// Fetches the newest page and merges it. If the merge changes nothing it stops there, so an idle
// poll neither repaints the screen nor marks the conversation read. An error is only logged and
// leaves the history as shown.
QCoro::Task<> ConversationScreenState::pollLatest()
{
    const QPointer<ConversationScreenState> self(this);
    try {
        const MessagePage page = co_await m_api.messages(m_id);
        if (!self)
            co_return;
        // Taken after the await and before the merge, so a message that came by socket while the
        // request ran is not counted as new here. Rows with a local state are skipped because they
        // are not news from the server.
        const QString lastBefore = [this] {
            for (int i = m_model->size() - 1; i >= 0; --i) {
                if (!m_model->at(i).localState)
                    return m_model->at(i).id();
            }
            return QString();
        }();
        if (!m_model->mergeLatest(page.messages))
            co_return;
        Q_EMIT changed();
        checkAiReply();
        if (m_foreground && !m_model->isEmpty() &&
            m_model->at(m_model->size() - 1).id() != lastBefore)
            markRead();
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "poll failed" << e.what();
    }
}

void ConversationScreenState::loadMore()
{
    if (m_model->isEmpty() || m_loadingMore || !m_hasMore)
        return;
    core::detach(loadMoreTask(), lcChat(), "older page");
}

QCoro::Task<> ConversationScreenState::loadMoreTask()
{
    if (m_model->isEmpty() || m_loadingMore)
        co_return;
    const QPointer<ConversationScreenState> self(this);
    m_loadingMore = true;
    Q_EMIT changed();
    // The cursor is the creation time of the oldest message without a local state. A queued or
    // failed row may be older than the loaded page, and paging from its time could skip the
    // messages in between. The first row's time is used only when every row is local.
    QString cursor = m_model->at(0).createdAt();
    for (int i = 0; i < m_model->size(); ++i) {
        if (!m_model->at(i).localState) {
            cursor = m_model->at(i).createdAt();
            break;
        }
    }
    try {
        const MessagePage page = co_await m_api.messages(m_id, cursor);
        if (self) {
            m_model->prependOlder(page.messages);
            m_hasMore = page.hasMore;
            qCDebug(lcChat) << "conversation: older page of" << page.messages.size();
        }
    } catch (const std::exception &e) {
        // m_hasMore keeps its value here, so loadMore() can ask for the same page again.
        qCDebug(lcChat) << "older page failed" << e.what();
    }
    if (self) {
        m_loadingMore = false;
        Q_EMIT changed();
    }
}

// Collects ids from the newest message backwards, at most 200, and applies the states the server
// returns for them. With all false only the user's own messages are asked about, as for receipts.
// With all true the others are included, because an update event without its message does not tell
// which one changed.
QCoro::Task<> ConversationScreenState::refreshStates(bool all)
{
    const QString myId = m_api.myId().value_or(QString());
    QStringList ids;
    for (int i = m_model->size() - 1; i >= 0 && ids.size() < kMaxStateIds; --i) {
        const ChatMessage &m = m_model->at(i);
        // Messages the server does not know by this id are left out. The prefix is checked as
        // well, because onOutboxSent() can clear the local state without giving the row a new id.
        if (m.localState || m.id().isEmpty() || m.id().startsWith(u"local_"_s))
            continue;
        if (all || m.senderId() == myId)
            ids << m.id();
    }
    if (ids.isEmpty())
        co_return;
    const QPointer<ConversationScreenState> self(this);
    try {
        const auto states = co_await m_api.states(m_id, ids);
        if (!self)
            co_return;
        m_model->applyStates(states);
        Q_EMIT changed();
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "states failed" << e.what();
    }
}

QCoro::Task<> ConversationScreenState::refreshConversation()
{
    const QPointer<ConversationScreenState> self(this);
    try {
        const auto list = co_await m_api.conversations();
        if (!self)
            co_return;
        for (const Conversation &c : list) {
            if (c.id() == m_id) {
                m_conversation = std::make_shared<Conversation>(c);
                m_model->setGroup(isGroup());
                Q_EMIT changed();
                break;
            }
        }
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "conversation refresh failed" << e.what();
    }
}

QCoro::Task<> ConversationScreenState::refreshProfile()
{
    const QPointer<ConversationScreenState> self(this);
    try {
        const Json profile = co_await m_api.profile(m_id);
        if (!self)
            co_return;
        m_profile = std::make_shared<const Json>(profile);
        Q_EMIT changed();
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "profile refresh failed" << e.what();
    }
}

void ConversationScreenState::markRead()
{
    const QPointer<ConversationScreenState> self(this);
    const QString id = m_id;
    // The coroutine is a lambda without captures and takes what it needs as parameters, which live
    // in the coroutine's frame. Captures would live in the temporary lambda and be gone once this
    // statement ends, while the request is still running. Notifications are cleared only after the
    // server has accepted the read mark.
    core::detach(
        [](ChatApi &api, QString conversationId) -> QCoro::Task<> {
            try {
                co_await api.markRead(conversationId);
                convClearNotifications(conversationId);
            } catch (const std::exception &e) {
                qCDebug(lcChat) << "mark read failed" << e.what();
            }
        }(m_api, id),
        lcChat(), "mark read");
}

void ConversationScreenState::onEvent(const Json &event)
{
    const QString kind = core::stringMember(event, "event");
    // Handled before the conversation check below, so a poll event is acted on whatever
    // conversation it names.
    if (kind == u"poll"_s) {
        core::detach(pollLatest(), lcChat(), "poll");
        return;
    }
    const auto conversation = core::memberText(event, "conversationId");
    // Events naming another conversation are dropped, except presence, which concerns a person and
    // not a conversation. Events without a conversationId go on.
    if (conversation && *conversation != m_id && kind != u"presence"_s)
        return;
    const Json &message = core::memberOf(event, "message");
    if (kind == u"message"_s) {
        if (!message.is_object()) {
            core::detach(pollLatest(), lcChat(), "poll");
            return;
        }
        upsert(ChatMessage(Json(message)));
        qCDebug(lcChat) << "conversation: live message";
        if (m_foreground)
            markRead();
    } else if (kind == u"message-update"_s) {
        if (message.is_object())
            upsert(ChatMessage(Json(message)));
        else
            core::detach(refreshStates(true), lcChat(), "states");
    } else if (kind == u"reaction"_s) {
        m_model->applyReaction(
            core::stringMember(event, "messageId"), core::stringMember(event, "userId"),
            core::stringMember(event, "emoji"), event.value("removed", Json()) == Json(true));
    } else if (kind == u"read"_s || kind == u"receipt"_s) {
        // Several receipts within 500 ms lead to one states request instead of one each.
        m_statesTimer->start(kStatesDebounce);
    } else if (kind == u"typing"_s) {
        const QString userId = core::stringMember(event, "userId");
        // The user's old entry goes first, so each user has at most one and a fresh event extends
        // the time. An event at 10,000 ms shows the name until 16,000 ms. For an event that is not
        // active, the removal is all that happens to the list.
        std::erase_if(m_typing, [&](const auto &entry) { return entry.first == userId; });
        if (event.value("active", Json()) == Json(true))
            m_typing.emplace_back(
                userId, Typing{core::stringMember(event, "name"), convNowMs() + kTypingHoldMs});
        armTypingExpiry();
        Q_EMIT changed();
    } else if (kind == u"presence"_s) {
        Q_EMIT changed();
    } else if (kind == u"conversation"_s) {
        core::detach(refreshConversation(), lcChat(), "conversation record");
        core::detach(refreshProfile(), lcChat(), "profile");
    } else if (kind == u"conversation-removed"_s) {
        ChatShell::instance().replaceLocation(u"/chat"_s);
    }
}

// Sets the timer for the earliest end still ahead, or stops it when there is none. The extra
// millisecond puts the wake-up past that end: with entries ending in 2000 and 6000 ms the timer is
// set to 2001 ms, and its handler arms it again for the second.
void ConversationScreenState::armTypingExpiry()
{
    const qint64 now = convNowMs();
    qint64 next = 0;
    for (const auto &[userId, entry] : m_typing) {
        if (entry.untilMs > now && (next == 0 || entry.untilMs < next))
            next = entry.untilMs;
    }
    if (next == 0)
        m_typingExpiry->stop();
    else
        m_typingExpiry->start(std::chrono::milliseconds(next - now + 1));
}

void ConversationScreenState::onOutboxSent(const QString &clientId,
                                           const std::optional<ChatMessage> &message)
{
    const int at = m_model->indexOfClientId(clientId);
    // A working copy of ours that waited in the queue goes once the server holds it.
    if (at >= 0) {
        // This comes before the upsert below, which may replace the row and with it the local
        // path. Only a path listed in m_ownCopies is deleted; a file that is not listed there
        // stays on disk.
        const QString path = core::stringMember(m_model->at(at).metadata(), "localPath");
        if (!path.isEmpty() && m_ownCopies.removeOne(path))
            QFile::remove(path);
    }
    if (message) {
        // The server's copy may leave out its conversation: the queued row names it as well.
        if (message->conversationId() == m_id || (at >= 0 && message->conversationId().isEmpty()))
            upsert(*message);
        return;
    }
    if (at < 0)
        return;
    // Delivered, but without a copy from the server: the row stays, loses its local state, and the
    // wait for the AI begins.
    m_model->setLocalState(m_model->at(at).id(), std::nullopt);
    Q_EMIT changed();
    startAiThinking();
}

void ConversationScreenState::onOutboxFailed(const QString &clientId, const QString &error)
{
    const int at = m_model->indexOfClientId(clientId);
    if (at < 0)
        return;
    m_model->setLocalState(m_model->at(at).id(), u"failed"_s);
    Q_EMIT changed();
    ChatShell::instance().showError(error);
}

// The number of AI messages at this moment is the baseline: with 3 now, checkAiReply() ends the
// wait once there are 4. Calling this during a wait starts it over with a new baseline and a new
// time limit.
void ConversationScreenState::startAiThinking()
{
    m_aiBaseline = m_model->countFrom(QString::fromUtf16(kAiUserId));
    m_aiSinceMs = convNowMs();
    m_aiTimer->stop();
    m_aiThinking = true;
    Q_EMIT changed();
    m_aiTimer->start(std::chrono::seconds(5), true);
}

void ConversationScreenState::stopAiThinking()
{
    m_aiTimer->stop();
    if (!m_aiThinking)
        return;
    m_aiThinking = false;
    Q_EMIT changed();
}

void ConversationScreenState::checkAiReply()
{
    if (m_aiThinking && m_model->countFrom(QString::fromUtf16(kAiUserId)) > m_aiBaseline)
        stopAiThinking();
}

bool ConversationScreenState::isMuted() const
{
    return m_conversation && m_conversation->muted();
}

void ConversationScreenState::openNotifications()
{
    if (m_notificationSheet)
        return;
    core::detach(openNotificationsTask(), lcChat(), "notification settings");
}

QCoro::Task<> ConversationScreenState::openNotificationsTask()
{
    const QPointer<ConversationScreenState> self(this);
    if (!m_conversation) {
        co_await refreshConversation();
        // Two quick calls can both pass the guard in openNotifications() while the record is being
        // fetched; checking the sheet again keeps the later one from replacing it.
        if (!self || m_notificationSheet)
            co_return;
    }
    m_notificationSheet =
        new ConversationNotificationsState(m_api, m_id, m_conversation.get(), this);
    Q_EMIT changed();
}

void ConversationScreenState::closeNotifications()
{
    // The member is cleared first, so a view that reads it on changed() finds no sheet. The object
    // itself is deleted later by the event loop, after the handlers running now have finished.
    ConversationNotificationsState *sheet = std::exchange(m_notificationSheet, nullptr);
    if (!sheet)
        return;
    if (sheet->saved()) {
        if (m_conversation)
            sheet->writeBack(*m_conversation);
        core::detach(refreshConversation(), lcChat(), "conversation record");
    }
    Q_EMIT changed();
    sheet->deleteLater();
}

void ConversationScreenState::openInfo()
{
    QString location =
        u"/chat/"_s + QString::fromLatin1(QUrl::toPercentEncoding(m_id)) + u"/info"_s;
    ChatShell::instance().openLocation(location);
}

void ConversationScreenState::openCall(const QString &type)
{
    // Calls are offered only in one-to-one conversations with a person, and a type other than
    // "audio" or "video" is ignored.
    if (isAi() || isGroup() || (type != u"audio"_s && type != u"video"_s))
        return;
    ChatShell::instance().openLocation(CallScreenState::location(m_id, type));
}

void ConversationScreenState::startMeeting()
{
    if (isAi() || m_id.isEmpty())
        return;
    QUrlQuery query;
    // The id and the title are encoded before they are added, so a title such as "A&B" goes in as
    // "A%26B" and stays one value.
    query.addQueryItem(u"conversation"_s, QString::fromLatin1(QUrl::toPercentEncoding(m_id)));
    query.addQueryItem(u"name"_s, QString::fromLatin1(QUrl::toPercentEncoding(title())));
    ChatShell::instance().openLocation(u"/meet/now?"_s + query.toString(QUrl::FullyEncoded));
}

void ConversationScreenState::openCallHistory()
{
    ChatShell::instance().openLocation(u"/chat/calls"_s);
}

QString ConversationScreenState::attachmentUrl(const QString &attachmentId) const
{
    return attachmentId.isEmpty() ? QString() : m_api.attachmentUrl(attachmentId);
}

QString ConversationScreenState::avatarUrl(const QString &userId) const
{
    return userId.isEmpty() ? QString() : m_api.avatarUrl(userId);
}

void ConversationScreenState::close()
{
    ChatShell::instance().closePage();
}

} // namespace velto::chat
