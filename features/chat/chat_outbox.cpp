/*
 * Holds unsent chat items as JSON objects in one ordered queue, mirrored to the preferences, and
 * hands them to the chat API one at a time. Callers put items in through add(); flush() takes the
 * first sendable one, lets deliver() upload and send it, and then removes it, marks it failed or
 * leaves it for the retry timer. Because add(), remove() and clear() can run while flush() waits
 * for the server, items are shared pointers and are found again by identity.
 */
#include "features/chat/chat_outbox.h"
#include "features/chat/voice/voice_cache.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/prefs.h"
#include "core/session_scope.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_realtime.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

constexpr auto kMissingFile = u"Berkas lokal sudah tidak tersedia.";

bool flagOf(const Json &item, const char *key)
{
    const auto it = item.find(key);
    return it != item.end() && it->is_boolean() && it->get<bool>();
}

std::optional<QString> signedInAccount()
{
    const auto &me = core::AuthController::instance().me();
    if (!me || me->user.sub.isEmpty())
        return std::nullopt;
    return me->user.sub;
}

} // namespace

bool isTransientFailure(int status)
{
    return status == 0 || status == 408 || status == 429 || status >= 500;
}

// The API is held by reference and has to outlive the outbox. The owner source is asked again at
// each use, so a change of account takes effect without telling the outbox.
ChatOutbox::ChatOutbox(ChatApi &api, OwnerSource owner) : m_api(api), m_owner(std::move(owner)) {}

ChatOutbox::~ChatOutbox() = default;

ChatOutbox &ChatOutbox::instance()
{
    static ChatOutbox outbox(ChatApi::instance(), &signedInAccount);
    [[maybe_unused]] static const bool registered = [] {
        core::SessionScope::instance().add(u"chat_outbox"_s, [] { outbox.clear(); });
        return true;
    }();
    return outbox;
}

void ChatOutbox::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    const auto stored = core::Prefs::instance().text(QString::fromLatin1(kPrefsKey));
    if (!stored)
        return;
    const Json decoded = core::parseJsonText(*stored);
    if (!decoded.is_array())
        return;
    std::vector<Item> queue;
    for (const Json &entry : decoded) {
        if (entry.is_object())
            queue.push_back(std::make_shared<Json>(entry));
    }
    // Items added before the stored queue was read stay behind the stored ones.
    queue.insert(queue.end(), m_queue.begin(), m_queue.end());
    m_queue = std::move(queue);
}

void ChatOutbox::save() const
{
    Json list = Json::array();
    for (const Item &item : m_queue)
        list.push_back(*item);
    // dump() throws on text that is not valid UTF-8, so it belongs inside the try as much as the
    // write does.
    try {
        core::Prefs::instance().setText(QString::fromLatin1(kPrefsKey),
                                        QString::fromStdString(list.dump()));
    } catch (const std::exception &e) {
        // The queue in memory stays authoritative for this run.
        qCWarning(lcChat) << "outbox: storing the queue failed:" << e.what();
    }
}

bool ChatOutbox::isSendable(const Json &item) const
{
    if (flagOf(item, "failed"))
        return false;
    const auto owner = m_owner ? m_owner() : std::nullopt;
    // Without the first test two empty optionals would compare equal, and an item without an owner
    // would count as sendable while nobody is signed in.
    return owner && core::memberText(item, "owner") == owner;
}

ChatOutbox::Item ChatOutbox::nextSendable() const
{
    const auto it = std::find_if(m_queue.begin(), m_queue.end(),
                                 [this](const Item &item) { return isSendable(*item); });
    return it == m_queue.end() ? nullptr : *it;
}

bool ChatOutbox::isTimerArmed() const
{
    return m_timer && m_timer->isActive();
}

// Restarts the wait from now or, with nothing sendable, leaves the timer stopped. An add() at 0 s
// and another at 10 s therefore lead to one flush at 22 s.
void ChatOutbox::schedule()
{
    if (m_timer)
        m_timer->stop();
    if (!nextSendable())
        return;
    if (!m_timer) {
        m_timer = core::Clock::instance().createTimer();
        connect(m_timer.get(), &core::ClockTimer::timeout, this,
                [this] { core::detach(flush(), lcChat(), "outbox flush"); });
    }
    m_timer->start(kRetryDelay);
}

QCoro::Task<> ChatOutbox::add(Json item)
{
    load();
    if (!item.is_object())
        co_return;
    if (const auto owner = m_owner ? m_owner() : std::nullopt)
        item["owner"] = owner->toStdString();
    const auto clientId = core::memberText(item, "clientId");
    // The new item goes to the back of the queue, so a replacement gives up the old one's place.
    std::erase_if(m_queue, [&](const Item &queued) {
        return core::memberText(*queued, "clientId") == clientId;
    });
    m_queue.push_back(std::make_shared<Json>(std::move(item)));
    save();
    schedule();
    co_return;
}

void ChatOutbox::remove(const QString &clientId)
{
    load();
    std::erase_if(m_queue, [&](const Item &queued) {
        return core::memberText(*queued, "clientId") == clientId;
    });
    save();
}

// If a run is already under way, the flush() at the end returns at once and that run picks the
// item up, because nextSendable() searches from the head again for each delivery.
QCoro::Task<> ChatOutbox::retry(QString clientId)
{
    load();
    for (const Item &item : m_queue) {
        if (core::memberText(*item, "clientId") == clientId) {
            item->erase("failed");
            item->erase("error");
        }
    }
    save();
    co_await flush();
}

std::vector<Json> ChatOutbox::forConversation(const QString &conversationId)
{
    load();
    const auto owner = m_owner ? m_owner() : std::nullopt;
    std::vector<Json> items;
    for (const Item &item : m_queue) {
        if (core::memberText(*item, "conversationId") == conversationId && owner &&
            core::memberText(*item, "owner") == owner) {
            items.push_back(*item);
        }
    }
    return items;
}

void ChatOutbox::clear()
{
    m_loaded = true;
    m_queue.clear();
    if (m_timer)
        m_timer->stop();
    core::Prefs::instance().remove(QString::fromLatin1(kPrefsKey));
}

void ChatOutbox::follow(ChatRealtime &realtime)
{
    connect(&realtime, &ChatRealtime::connectedChanged, this, [this, &realtime] {
        if (realtime.isConnected())
            core::detach(flush(), lcChat(), "outbox flush");
    });
}

void ChatOutbox::removeItem(const Item &item)
{
    // By identity: an add or remove that ran meanwhile may have changed the head.
    std::erase(m_queue, item);
    save();
}

// Marks and stores the item only while it is still queued: after a remove() or clear() during the
// send there is nothing left to mark. The signal goes out in both cases.
void ChatOutbox::markFailed(const Item &item, const QString &errorText)
{
    const QString clientId = core::memberText(*item, "clientId").value_or(QString());
    if (std::find(m_queue.begin(), m_queue.end(), item) != m_queue.end()) {
        (*item)["failed"] = true;
        (*item)["error"] = errorText.toStdString();
        save();
    }
    Q_EMIT failed(clientId, errorText);
}

// Sends from the head until nothing sendable is left or a transient failure stops the run. A
// refused item is marked and then skipped, so it does not block those behind it.
QCoro::Task<> ChatOutbox::flush()
{
    load();
    if (m_flushing || !nextSendable())
        co_return;
    m_flushing = true;
    std::exception_ptr unexpected;
    try {
        while (const Item item = nextSendable()) {
            const QString clientId = core::memberText(*item, "clientId").value_or(QString());
            try {
                const auto message = co_await deliver(*item);
                removeItem(item);
                Q_EMIT sent(clientId, message);
            } catch (const core::ApiException &e) {
                // Leaving the loop keeps this item in its place, so later ones do not overtake it;
                // schedule() below arms the next try.
                if (isTransientFailure(e.status()))
                    break;
                markFailed(item, e.message());
            } catch (const std::exception &e) {
                markFailed(item, QString::fromUtf8(e.what()));
            }
        }
    } catch (...) {
        // Held back until the flag is reset and the timer armed: thrown from here, it would leave
        // m_flushing set and later runs would return at once.
        unexpected = std::current_exception();
    }
    m_flushing = false;
    schedule();
    if (unexpected)
        std::rethrow_exception(unexpected);
}

// Failures leave as exceptions, from which flush() decides between keeping the item for later and
// marking it failed.
QCoro::Task<std::optional<ChatMessage>> ChatOutbox::deliver(Json item)
{
    const QString clientId = core::memberText(item, "clientId").value_or(QString());
    const auto conversation = item.find("conversationId");
    if (conversation == item.end() || !conversation->is_string())
        throw ChatTypeError("outbox item without a conversation");
    const QString conversationId = QString::fromStdString(conversation->get<std::string>());
    if (!m_api.myId())
        co_await m_api.loadMe();
    const QString body = core::memberText(item, "body").value_or(QString());
    if (flagOf(item, "ai")) {
        co_await m_api.aiChat(body, clientId, conversationId);
        co_return std::nullopt;
    }
    OutgoingMessage message;
    message.body = body;
    message.type = core::memberText(item, "type").value_or(u"text"_s);
    message.attachmentId = core::memberText(item, "attachmentId");
    message.replyTo = core::memberText(item, "replyTo");
    if (const auto meta = item.find("metadata"); meta != item.end() && meta->is_object())
        message.metadata = std::make_shared<const Json>(*meta);
    const auto localPath = core::memberText(item, "localPath");
    // An attachment id already in the item wins over the local path. A missing file is reported as
    // 400, which isTransientFailure() does not accept, so the item is marked failed instead of
    // being tried again every 12 s.
    if (!message.attachmentId && localPath) {
        if (!localPath->startsWith(u"blob:"_s) && !QFileInfo::exists(*localPath))
            throw core::ApiException(400, QString::fromUtf16(kMissingFile));
        const Json attachment = co_await m_api.upload(*localPath, core::memberText(item, "name"));
        message.attachmentId = core::memberText(attachment, "id");
    }
    const bool voice = message.type == u"audio"_s;
    // Copied first, because the message is moved into send() on the next line.
    const std::optional<QString> attachmentId = message.attachmentId;
    ChatMessage sent = co_await m_api.send(conversationId, clientId, std::move(message));
    // A sent voice recording becomes the note's cached copy: no loose file stays behind.
    if (voice && localPath && attachmentId)
        VoiceCache::adoptRecording(*localPath, *attachmentId);
    // metadata() returns a copy, so the completed object has to be written back. The client id
    // ties the stored message to the queued item.
    Json meta = sent.metadata();
    meta["clientId"] = clientId.toStdString();
    if (localPath)
        meta["localPath"] = localPath->toStdString();
    sent.raw()["metadata"] = std::move(meta);
    co_return sent;
}

} // namespace velto::chat

#include "moc_chat_outbox.cpp"
