#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velto::chat {

// The AI assistant's chat user.
inline constexpr char16_t kAiUserId[] = u"usr_ai_velto";

// A value of the server's reply has another JSON type than the record expects.
class ChatTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Emoji -> user ids, keys in order of first appearance.
using ReactionGroups = std::vector<std::pair<QString, QStringList>>;

// Whether another user's reaction value may be shown: an emoji is a few characters, never
// markup. A longer value, or one with "<", ">", "&" or a control character, is dropped.
inline constexpr qsizetype kMaxReactionLength = 32;
[[nodiscard]] bool isReactionValue(const QString &emoji);

// One chat message: the JSON object as the server sent it (or as a screen built it for a
// message still on its way), shared with whoever holds the same record, with typed getters.
class ChatMessage final
{
public:
    explicit ChatMessage(core::Json raw);
    explicit ChatMessage(std::shared_ptr<core::Json> raw);

    // The shared JSON object; changes made through it are seen by every holder.
    [[nodiscard]] core::Json &raw() const { return *m_raw; }
    [[nodiscard]] const std::shared_ptr<core::Json> &shared() const { return m_raw; }

    // "sending", "queued" or "failed" for a message the server does not hold; none otherwise.
    std::optional<QString> localState;
    // Fraction 0..1 of a running attachment upload.
    std::optional<double> uploadProgress;

    [[nodiscard]] QString id() const;
    [[nodiscard]] QString conversationId() const;
    [[nodiscard]] QString senderId() const;
    [[nodiscard]] QString senderName() const;
    [[nodiscard]] QString body() const;
    [[nodiscard]] QString type() const;
    [[nodiscard]] QString createdAt() const;
    // createdAt in local time; the current time when missing or unparsable.
    [[nodiscard]] QDateTime created() const;
    [[nodiscard]] std::optional<QString> editedAt() const;
    [[nodiscard]] std::optional<QString> deletedAt() const;
    [[nodiscard]] bool deleted() const;
    [[nodiscard]] std::optional<QString> attachmentId() const;
    [[nodiscard]] bool hasAttachment() const;
    [[nodiscard]] QString attachmentName() const;
    [[nodiscard]] QString attachmentMime() const;
    [[nodiscard]] qint64 attachmentSize() const;
    [[nodiscard]] core::Json metadata() const;
    [[nodiscard]] QString clientId() const;
    [[nodiscard]] std::optional<core::Json> reply() const;
    [[nodiscard]] std::vector<core::Json> reactions() const;
    [[nodiscard]] ReactionGroups reactionGroups() const;
    [[nodiscard]] std::vector<core::Json> pollVotes() const;
    [[nodiscard]] qint64 readCount() const;
    [[nodiscard]] qint64 deliveredCount() const;
    [[nodiscard]] qint64 recipientCount() const;
    // 0 clock, 1 sent, 2 delivered to all, 3 read by all.
    [[nodiscard]] int tick() const;
    [[nodiscard]] bool isImage() const;
    [[nodiscard]] bool isAudio() const;
    [[nodiscard]] bool isVideo() const;
    [[nodiscard]] bool isSticker() const;
    [[nodiscard]] bool isPoll() const;
    [[nodiscard]] bool isSystem() const;

    // One-line summary (reply banner, notifications).
    [[nodiscard]] QString previewText() const;

private:
    std::shared_ptr<core::Json> m_raw;
};

// One entry of the conversation list with the summary of its last message.
class Conversation final
{
public:
    explicit Conversation(core::Json raw);

    [[nodiscard]] core::Json &raw() const { return *m_raw; }

    [[nodiscard]] QString id() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] bool isGroup() const;
    [[nodiscard]] std::optional<QString> otherUserId() const;
    [[nodiscard]] bool isAi() const;
    [[nodiscard]] qint64 unread() const;
    [[nodiscard]] bool pinned() const;
    [[nodiscard]] std::optional<QString> mutedUntil() const;
    [[nodiscard]] bool muted() const;
    [[nodiscard]] bool notifyPush() const;
    [[nodiscard]] bool notifyEmail() const;
    [[nodiscard]] std::optional<QString> avatarUrl() const;
    [[nodiscard]] std::optional<QString> lastSeenAt() const;
    [[nodiscard]] qint64 memberCount() const;
    [[nodiscard]] std::optional<QString> lastMessageId() const;
    [[nodiscard]] std::optional<QString> lastMessageAt() const;
    [[nodiscard]] std::optional<QString> lastSenderId() const;
    [[nodiscard]] QString lastMessage() const;
    [[nodiscard]] QString lastMessageType() const;
    [[nodiscard]] qint64 lastRecipientCount() const;
    [[nodiscard]] qint64 lastDeliveredCount() const;
    [[nodiscard]] qint64 lastReadCount() const;
    // The list line under the name.
    [[nodiscard]] QString preview() const;

private:
    std::shared_ptr<core::Json> m_raw;
};

// One chat user.
class ChatUser final
{
public:
    explicit ChatUser(core::Json raw);

    [[nodiscard]] const core::Json &raw() const { return *m_raw; }

    [[nodiscard]] QString id() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] std::optional<QString> email() const;
    [[nodiscard]] std::optional<QString> username() const;
    [[nodiscard]] std::optional<QString> avatarUrl() const;
    [[nodiscard]] std::optional<QString> department() const;
    [[nodiscard]] std::optional<QString> lastSeenAt() const;
    [[nodiscard]] std::optional<QString> bio() const;
    [[nodiscard]] std::optional<QString> phone() const;
    [[nodiscard]] std::optional<QString> currentStatus() const;
    [[nodiscard]] bool isAi() const;

private:
    std::shared_ptr<core::Json> m_raw;
};

} // namespace velto::chat
