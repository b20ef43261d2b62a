#pragma once

#include "core/json.h"
#include "features/chat/chat_models.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velto::core {
class VovOda;
}

namespace velto::chat {

// One page of a conversation's history.
struct MessagePage
{
    bool hasMore = false;
    std::vector<ChatMessage> messages;
};

// What ChatApi::send posts besides the conversation and the client id.
struct OutgoingMessage
{
    QString body;
    QString type = QStringLiteral("text");
    std::optional<QString> attachmentId;
    std::optional<QString> replyTo;
    std::shared_ptr<const core::Json> metadata; // an object; null: none
};

// The one place where chat talks to the back-end, and who the signed-in chat user is. Every
// request fails with core::ApiException as the API client raises it; a reply whose shape is
// wrong fails with ChatTypeError.
class ChatApi final
{
public:
    explicit ChatApi(core::VovOda &api);
    ~ChatApi();

    static ChatApi &instance();

    [[nodiscard]] core::VovOda &client() const { return m_api; }

    // The signed-in user's chat user id; nothing until loadMe() succeeded, and after sign-out.
    [[nodiscard]] const std::optional<QString> &myId() const { return m_myId; }
    // Whether the user may use internal features (from the last loadMe()).
    [[nodiscard]] bool isInternal() const { return m_internal; }
    // The signed-in user's chat user object (empty before loadMe()).
    [[nodiscard]] const core::Json &me() const;
    // The apps "/chat/api/me" lists.
    [[nodiscard]] const std::vector<core::Json> &apps() const;
    // The authorisation headers for chat images and media of the API's own host.
    [[nodiscard]] QHash<QString, QString> headers() const;
    // The "url" of the app named "SSO", else the built-in sign-on address.
    [[nodiscard]] QString ssoUrl() const;

    // --- Signed-in user and profile
    QCoro::Task<core::Json> loadMe();
    QCoro::Task<core::Json> updateMyProfile(core::Json fields);
    QCoro::Task<core::Json> updateMyAvatar(QString path);
    // Sign-out and the end of a session: the chat user id is no longer known.
    void forgetMyId() { m_myId.reset(); }

    // --- Users, presence and realtime support
    QCoro::Task<std::vector<ChatUser>> users(QString q);
    QCoro::Task<QSet<QString>> presence();
    QCoro::Task<core::Json> wsTicket();
    QCoro::Task<std::vector<core::Json>> mentions(QString q, std::optional<QString> scope = {},
                                                  std::optional<QString> conversationId = {},
                                                  std::optional<QString> kind = {});

    // --- Conversations
    QCoro::Task<std::vector<Conversation>> conversations();
    QCoro::Task<QString> createDirect(QString userId);
    QCoro::Task<QString> createGroup(QString name, QStringList userIds);
    QCoro::Task<core::Json> profile(QString conversationId);
    QCoro::Task<> markRead(QString conversationId);
    QCoro::Task<> pin(QString conversationId, bool pinned);
    QCoro::Task<> notifications(QString conversationId, std::optional<int> muteHours,
                                std::optional<bool> push = {}, std::optional<bool> email = {});
    QCoro::Task<> leave(QString conversationId);
    QCoro::Task<> addMembers(QString conversationId, QStringList userIds);
    QCoro::Task<> removeMember(QString conversationId, QString userId);
    QCoro::Task<> updateMember(QString conversationId, QString userId, std::optional<QString> role,
                               std::optional<bool> canSend = {});
    QCoro::Task<> updateGroup(QString conversationId, std::optional<QString> name,
                              std::optional<QString> bio = {});
    QCoro::Task<> groupAvatar(QString conversationId, QString path, QString filename);
    QCoro::Task<core::Json> groupCall(QString conversationId);

    // --- Messages
    QCoro::Task<MessagePage> messages(QString conversationId, std::optional<QString> before = {});
    QCoro::Task<ChatMessage> send(QString conversationId, QString clientId,
                                  OutgoingMessage message = {});
    QCoro::Task<> edit(QString messageId, QString text);
    QCoro::Task<> unsend(QString messageId);
    QCoro::Task<> react(QString messageId, QString emoji);
    QCoro::Task<> vote(QString messageId, int optionIndex);
    QCoro::Task<std::vector<core::Json>> receipts(QString messageId);
    QCoro::Task<std::vector<core::Json>> states(QString conversationId, QStringList ids);
    QCoro::Task<std::vector<core::Json>> search(QString q);
    QCoro::Task<> aiChat(QString question, QString clientId, QString conversationId);
    // The attachment object ({"id", ...}); empty when the reply has none.
    QCoro::Task<core::Json> upload(QString path, std::optional<QString> filename = {},
                                   std::function<void(double)> onProgress = {});

    // --- Stories
    QCoro::Task<std::vector<core::Json>> stories();
    QCoro::Task<core::Json> createStory(core::Json story);
    QCoro::Task<> viewStory(QString storyId);
    QCoro::Task<std::vector<core::Json>> storyViewers(QString storyId);
    QCoro::Task<> replyStory(QString storyId, QString text);
    QCoro::Task<> reactStory(QString storyId, QString emoji);
    QCoro::Task<> deleteStory(QString storyId);

    // --- Social posts
    // One post (GET "/chat/api/posts/<id>"): the answer's "post" object, empty when absent.
    QCoro::Task<core::Json> post(QString postId);

    // --- One-to-one calls
    QCoro::Task<core::Json> startCall(QString conversationId, QString type);
    // GET "/chat/api/calls/<id>": the call's answer, whose "call" map carries its "status".
    QCoro::Task<core::Json> call(QString callId);
    QCoro::Task<> callAction(QString callId, QString action,
                             std::shared_ptr<const core::Json> description = nullptr);
    QCoro::Task<core::Json> callsConfig();
    QCoro::Task<std::vector<core::Json>> callHistory();

    // --- Addresses (absolute; loading them needs headers())
    [[nodiscard]] QString avatarUrl(const QString &userId) const;
    [[nodiscard]] QString groupAvatarUrl(const QString &conversationId) const;
    [[nodiscard]] QString attachmentUrl(const QString &attachmentId, bool download = false) const;
    // Renews the epoch that every user avatar address carries, so that a changed photo is
    // fetched again; returns it.
    static qint64 bumpAvatars();

private:
    core::Json replaceMe(const core::Json &answer);

    struct State;
    core::VovOda &m_api;
    std::unique_ptr<State> m_state;
    std::optional<QString> m_myId;
    bool m_internal = false;
};

} // namespace velto::chat
