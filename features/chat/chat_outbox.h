#pragma once

#include "core/json.h"
#include "features/chat/chat_models.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::chat {

class ChatApi;
class ChatRealtime;

// The persistent send queue of chat: messages, attachments and AI questions that could not
// reach the server wait here, survive a restart, and are sent strictly in order once the server
// answers again. Each item belongs to the user who wrote it; the queue is emptied when the
// session ends and another user's items are never sent. An item the server refuses stays in the
// queue marked "failed" (with its "error" text) until the user retries or removes it.
class ChatOutbox final : public QObject
{
    Q_OBJECT
public:
    // The signed-in account's id, or nothing while nobody is signed in.
    using OwnerSource = std::function<std::optional<QString>()>;

    static constexpr auto kPrefsKey = "vechat_outbox_v1";
    static constexpr std::chrono::seconds kRetryDelay{12};

    ChatOutbox(ChatApi &api, OwnerSource owner);
    ~ChatOutbox() override;

    static ChatOutbox &instance();

    // Appends the item (replacing one with the same "clientId"), marks it as the signed-in
    // user's, stores the queue and arms a flush 12 s later.
    QCoro::Task<> add(core::Json item);
    // Sends what can be sent now; returns at once while a run is under way or nothing is queued.
    QCoro::Task<> flush();
    // Removes every item with that client id.
    void remove(const QString &clientId);
    // Clears the "failed" mark of that item so that the next flush sends it again, and flushes.
    QCoro::Task<> retry(QString clientId);
    // Copies of the signed-in user's items of a conversation, in queue order.
    [[nodiscard]] std::vector<core::Json> forConversation(const QString &conversationId);
    // Empties the queue and its stored copy (the end of a session).
    void clear();
    // Flushes whenever the realtime connection opens, so that a queue stored in an earlier run
    // goes out without its conversation being opened.
    void follow(ChatRealtime &realtime);

    [[nodiscard]] bool isFlushing() const { return m_flushing; }
    [[nodiscard]] bool isTimerArmed() const;

Q_SIGNALS:
    // An item reached the server: its client id and the stored message (none for an AI
    // question).
    void sent(const QString &clientId, const std::optional<velto::chat::ChatMessage> &message);
    // The server refused an item, or it could not be read; it stays queued as failed.
    void failed(const QString &clientId, const QString &errorText);

private:
    using Item = std::shared_ptr<core::Json>;

    void load();
    void save() const;
    void schedule();
    [[nodiscard]] bool isSendable(const core::Json &item) const;
    [[nodiscard]] Item nextSendable() const;
    QCoro::Task<std::optional<ChatMessage>> deliver(core::Json item);
    void removeItem(const Item &item);
    void markFailed(const Item &item, const QString &errorText);

    ChatApi &m_api;
    OwnerSource m_owner;
    std::vector<Item> m_queue;
    bool m_loaded = false;
    bool m_flushing = false;
    std::unique_ptr<core::ClockTimer> m_timer;
};

// Whether a failure is worth trying again later (no answer, a time-out, a busy or failing
// server) rather than a refusal of the message itself.
[[nodiscard]] bool isTransientFailure(int status);

} // namespace velto::chat
