#pragma once

#include "core/json.h"
#include "features/chat/chat_look.h"
#include "features/chat/chat_models.h"

#include <QCoroTask>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::chat {

// Where an opened attachment is kept: the private per-user folder, named by its address.
[[nodiscard]] QString attachmentCachePath(const QString &address, const QString &name);

class ChatApi;
class ChatOutbox;
class ChatRealtime;
class ConversationMessageModel;
class ConversationNotificationsState;

// One conversation ("/chat/<id>"): its history kept true to the server (pages, polls, socket
// events, receipts), sending with the send queue as fallback, questions to the AI, replies,
// edits, reactions and the search within the conversation.
class ConversationScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList quickReactions READ quickReactions CONSTANT)
    Q_PROPERTY(QString conversationId READ conversationId WRITE setConversationId NOTIFY
                   conversationIdChanged)
    // The route's "focus" (a message to bring into view) and "q" (a search to open with).
    Q_PROPERTY(QString focusId MEMBER m_focusInput NOTIFY conversationIdChanged)
    Q_PROPERTY(QString query MEMBER m_queryInput NOTIFY conversationIdChanged)
    // The route's extra: the conversation record its opener had.
    Q_PROPERTY(QVariantMap initial WRITE setInitial READ initialMap NOTIFY conversationIdChanged)
    Q_PROPERTY(velto::chat::ConversationMessageModel *messages READ messages CONSTANT)
    // The chat's own colours, text size and wallpaper, as this page draws them.
    Q_PROPERTY(velto::chat::ChatLook *look READ look CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    // Header: the conversation's name and the line under it.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The signed-in chat user (empty until known).
    Q_PROPERTY(QString myId READ myId NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool group READ isGroup NOTIFY changed)
    // The header's photo (the group's or the other person's; empty: none) and online dot.
    Q_PROPERTY(QString picture READ picture NOTIFY changed)
    Q_PROPERTY(bool online READ isOnline NOTIFY changed)
    Q_PROPERTY(bool ai READ isAi NOTIFY changed)
    // The conversation is muted (the bell mark beside the name).
    Q_PROPERTY(bool muted READ isMuted NOTIFY changed)
    // The receipts or reactions sheet of one message while it is open ({kind: "receipts" |
    // "reactions", messageId, ...}), else empty.
    Q_PROPERTY(QVariantMap detailSheet READ detailSheet NOTIFY changed)
    // The notification settings sheet while it is open, else null.
    Q_PROPERTY(velto::chat::ConversationNotificationsState *notificationSheet READ notificationSheet
                   NOTIFY changed)
    // The typing row's label ("" with nobody typing; visible says whether it shows at all).
    Q_PROPERTY(QString typingLabel READ typingLabel NOTIFY changed)
    Q_PROPERTY(bool typingVisible READ isTypingVisible NOTIFY changed)
    Q_PROPERTY(bool aiThinking READ isAiThinking NOTIFY changed)
    // Some message waits for the network: the banner shows.
    Q_PROPERTY(bool queuedBanner READ hasQueued NOTIFY changed)
    // The composer's strip: {kind: "reply"|"edit", title, text} or empty.
    Q_PROPERTY(QVariantMap strip READ strip NOTIFY changed)
    // The user may write here (a member whose send right was taken sees a notice instead).
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    // The composer's placeholder.
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QVariantList mentions READ mentions NOTIFY changed)
    // Search bar.
    Q_PROPERTY(bool searchOpen READ isSearchOpen NOTIFY changed)
    Q_PROPERTY(bool searchBusy READ isSearchBusy NOTIFY changed)
    // The field's text (also what a route's "q" opened the bar with).
    Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
    Q_PROPERTY(int hitCount READ hitCount NOTIFY changed)
    Q_PROPERTY(int hitIndex READ hitIndex NOTIFY changed)

public:
    static constexpr auto kAiName = "Velto AI";
    static constexpr int kMaxDropped = 30;
    static constexpr qint64 kMaxDroppedBytes = 104'857'600;

    explicit ConversationScreenState(QObject *parent = nullptr);
    ConversationScreenState(ChatApi &api, ChatRealtime &realtime, ChatOutbox &outbox,
                            QObject *parent = nullptr);
    ~ConversationScreenState() override;

    // The conversation in front, whose pushes raise no notification; empty when none.
    [[nodiscard]] static QString activeConversationId();
    // The services screens made by QML use (tests); null: the process ones.
    static void setServices(ChatApi *api, ChatRealtime *realtime, ChatOutbox *outbox);
    // What clears a conversation's notifications once it has been read (set at start-up).
    static void setNotificationClearer(std::function<void(const QString &)> clear);

    [[nodiscard]] const QString &conversationId() const { return m_id; }
    // The chat service of this screen (voice notes, places and polls go through it).
    [[nodiscard]] ChatApi &api() const { return m_api; }
    // Sends a finished recording as a voice note, named after the time it stopped.
    void sendVoiceNote(const QString &path);
    void setConversationId(const QString &id);
    void setInitial(const QVariantMap &initial);
    [[nodiscard]] QVariantMap initialMap() const { return {}; }
    [[nodiscard]] ConversationMessageModel *messages() const { return m_model.get(); }
    [[nodiscard]] ChatLook *look() const { return m_look; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const QString &errorText() const { return m_error; }
    [[nodiscard]] bool isLoadingMore() const { return m_loadingMore; }
    [[nodiscard]] bool hasMore() const { return m_hasMore; }
    [[nodiscard]] QString title() const;
    // The conversation record's name (with its "Grup" or "Percakapan" fallback); empty while the
    // record is not loaded.
    [[nodiscard]] QString recordName() const;
    [[nodiscard]] QString myId() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool isGroup() const;
    [[nodiscard]] bool isAi() const;
    [[nodiscard]] bool isMuted() const;
    [[nodiscard]] const QVariantMap &detailSheet() const { return m_detailSheet; }
    [[nodiscard]] ConversationNotificationsState *notificationSheet() const
    {
        return m_notificationSheet;
    }
    [[nodiscard]] QStringList typingNames() const;
    [[nodiscard]] QString typingLabel() const;
    [[nodiscard]] bool isTypingVisible() const { return !typingNames().isEmpty(); }
    [[nodiscard]] bool isAiThinking() const { return m_aiThinking; }
    [[nodiscard]] bool hasQueued() const;
    [[nodiscard]] QVariantMap strip() const;
    [[nodiscard]] bool canSend() const;
    [[nodiscard]] QString hint() const;
    [[nodiscard]] const QVariantList &mentions() const { return m_mentions; }
    [[nodiscard]] bool isSearchOpen() const { return m_searchOpen; }
    [[nodiscard]] bool isSearchBusy() const { return m_searchBusy; }
    [[nodiscard]] const QString &searchText() const { return m_searchText; }
    [[nodiscard]] int hitCount() const { return static_cast<int>(m_hits.size()); }
    [[nodiscard]] int hitIndex() const { return m_hit; }
    [[nodiscard]] const QStringList &hits() const { return m_hits; }
    // The conversation is in the foreground (the application is active).
    Q_INVOKABLE void setForeground(bool foreground);
    // The poll form was opened for this conversation: its poll comes from the server, fetched
    // once the screen is seen again.
    void awaitPollForm() { m_pollFormOpen = true; }
    // The screen is seen again after another page stood over it.
    Q_INVOKABLE void shownAgain();

    // Registers the listeners and runs the first load.
    Q_INVOKABLE void start();
    // The row of a new message has played its entrance (by its "enterKey").
    Q_INVOKABLE void entered(const QString &key);
    // The error panel's retry.
    Q_INVOKABLE void retry();
    // The list neared its oldest loaded message.
    Q_INVOKABLE void loadMore();
    // The menu's "Muat ulang": the newest page and the queue.
    Q_INVOKABLE void refresh();
    // The waiting banner's "Kirim ulang".
    Q_INVOKABLE void flushOutbox();
    // Send (or save the edit); false when the text is blank and nothing happened.
    Q_INVOKABLE bool sendText(const QString &text);
    // A message of a body and metadata (JSON text) made by a sheet: a place, a drive document.
    Q_INVOKABLE void sendShared(const QString &type, const QString &body,
                                const QString &metadataJson);
    // A file chosen in the attachment sheet; ownCopy: a working copy of ours (a picked photo),
    // removed once the server holds it.
    void sendPicked(const QString &path, const QString &mime, const QString &name,
                    const QString &type, bool ownCopy, const QString &caption = {});
    // A sticker or GIF of the expression panel ({"url"} or {"stickerUrl"}).
    Q_INVOKABLE void sendSticker(const QVariantMap &item);
    // Ctrl+V: an image on the clipboard is sent; false when it holds none (text pastes as usual).
    Q_INVOKABLE bool pasteFromClipboard();
    // Files dropped on the conversation.
    Q_INVOKABLE void sendDropped(const QStringList &paths);
    // The composer's text changed: typing notices and mention look-ups.
    Q_INVOKABLE void inputChanged(const QString &text);
    // A mention suggestion chosen: the new composer text (or the same text when a card was sent).
    Q_INVOKABLE QString selectMention(int index, const QString &text);
    // Bubble actions.
    Q_INVOKABLE void tapMessage(const QString &id);
    Q_INVOKABLE void retryMessage(const QString &id);
    Q_INVOKABLE void discard(const QString &id);
    Q_INVOKABLE void replyTo(const QString &id);
    // The text to put in the composer for editing, and the edit mode.
    Q_INVOKABLE QString editMessage(const QString &id);
    Q_INVOKABLE void cancelStrip();
    Q_INVOKABLE void unsend(const QString &id);
    Q_INVOKABLE void react(const QString &id, const QString &emoji);
    Q_INVOKABLE void heart(const QString &id);
    Q_INVOKABLE void copyText(const QString &id);
    void favouriteSticker(const QString &id);
    Q_INVOKABLE void vote(const QString &id, int option);
    Q_INVOKABLE void openLink(const QString &link);
    Q_INVOKABLE void openAttachment(const QString &id);
    // A photo bubble's tap: asks the screen for the full-window viewer, flying in from the
    // thumbnail's place in the window (from) when it is given.
    Q_INVOKABLE void viewImage(const QString &id, const QRectF &from = {});
    // A video card's tap: asks the screen for the video page; nothing without an attachment
    // or a local copy.
    Q_INVOKABLE void openVideo(const QString &id);
    // A file on our server, fetched once into the private cache, then opened with its program
    // or (share) shown in its folder to be passed on.
    Q_INVOKABLE void openRemoteFile(const QString &url, const QString &fileName, bool share);
    // The display name with the characters that file systems refuse turned into "_".
    [[nodiscard]] static QString safeFileName(const QString &name);
    // Long press or right click: asks the screen for the menu, unless it has nothing to offer
    // (a message still being sent).
    Q_INVOKABLE void openMenu(const QString &id);
    // The quick reactions the message menu offers, in their order.
    [[nodiscard]] static QStringList quickReactions();
    // The message menu's entries: [{label, action, glyph, enabled, danger}]; empty while the
    // message is being sent.
    Q_INVOKABLE [[nodiscard]] QVariantList menuFor(const QString &id) const;
    Q_INVOKABLE void menuAction(const QString &id, const QString &action);
    Q_INVOKABLE void scrollToMessage(const QString &id);
    // The seen-by line: who has read the message; the reactions pill: who reacted with what.
    Q_INVOKABLE void showReceipts(const QString &id);
    Q_INVOKABLE void showReactions(const QString &id);
    // An own row of the reactions sheet: that reaction taken back.
    Q_INVOKABLE void takeBackReaction(const QString &id, const QString &emoji);
    Q_INVOKABLE void closeDetailSheet();
    // Addresses of a message's attachment and a sender's photo (loaded through AuthImage).
    Q_INVOKABLE [[nodiscard]] QString attachmentUrl(const QString &attachmentId) const;
    Q_INVOKABLE [[nodiscard]] QString avatarUrl(const QString &userId) const;
    [[nodiscard]] QString picture() const;
    [[nodiscard]] bool isOnline() const;
    // The header: info page and back.
    Q_INVOKABLE void openInfo();
    // The header's call buttons ("audio" or "video") and the menu's call history.
    Q_INVOKABLE void openCall(const QString &type);
    // "Meeting sekarang": an instant meeting for this conversation, which is invited to it.
    Q_INVOKABLE void startMeeting();
    Q_INVOKABLE void openCallHistory();
    // A colleague card's "Kirim pesan": the direct conversation with them.
    Q_INVOKABLE void openDirect(const QString &userId);
    // The menu's "Notifikasi", and the sheet having been closed.
    Q_INVOKABLE void openNotifications();
    Q_INVOKABLE void closeNotifications();
    Q_INVOKABLE void close();
    // Search.
    Q_INVOKABLE void openSearch();
    Q_INVOKABLE void setSearchText(const QString &text);
    Q_INVOKABLE void stepHit(int delta);
    Q_INVOKABLE void closeSearch();

    // Test and inner hooks.
    QCoro::Task<> init();
    QCoro::Task<> pollLatest();
    QCoro::Task<> runSearchNow();
    void onEvent(const core::Json &event);
    [[nodiscard]] QString searchQuery() const;

Q_SIGNALS:
    void conversationIdChanged();
    void changed();
    // The list should bring this view row into view (centred).
    void scrollRequested(int row);
    // The list should go to the newest message.
    void jumpRequested();
    // The composer takes the text of the message being edited, or just the focus (a reply).
    void editStarted(const QString &text);
    void composerFocusRequested();
    // Show a photo over the window: its address (fetched with the token), title and file name.
    // reactions: the quick reactions head the menu (a stored message that is not withdrawn).
    void menuRequested(const QString &id, bool reactions);
    void imageViewRequested(const QString &url, const QString &title, const QString &fileName,
                            const QRectF &from);
    // Show a video over the window: its address (may be empty), title, file name and the
    // sender's local copy (may be empty).
    void videoViewRequested(const QString &url, const QString &title, const QString &fileName,
                            const QString &localPath);

private:
    // The other person of a direct conversation (empty until known).
    [[nodiscard]] QString otherUserId() const;
    QCoro::Task<> restoreQueued();
    QCoro::Task<> loadMoreTask();
    QCoro::Task<> refreshStates(bool all);
    QCoro::Task<> refreshConversation();
    QCoro::Task<> refreshProfile();
    QCoro::Task<> openNotificationsTask();
    QCoro::Task<> scrollTask(QString id);
    QCoro::Task<> sendLocal(QString body, QString type, std::optional<QString> attachmentId,
                            std::shared_ptr<const core::Json> metadata);
    // One send from the local bubble to the server's copy, queued when the network is gone.
    struct PendingSend;
    // The attempt itself: the server's copy, or none when the server answers otherwise.
    using SendAttempt = std::function<QCoro::Task<std::optional<ChatMessage>>()>;
    QCoro::Task<> sendPending(PendingSend pending, SendAttempt attempt);
    QCoro::Task<> sendFile(QString path, QString mime, QString name, QString type, QString body);
    QCoro::Task<> sendAi(QString question);
    QCoro::Task<> saveEdit(QString id, QString text);
    QCoro::Task<> sendDroppedTask(QStringList paths);
    QCoro::Task<> mentionLookup(QString token);
    void markRead();
    void onOutboxSent(const QString &clientId, const std::optional<ChatMessage> &message);
    void onOutboxFailed(const QString &clientId, const QString &error);
    void upsert(const ChatMessage &message);
    [[nodiscard]] QString newClientId() const;
    [[nodiscard]] core::Json localMessage(const QString &clientId, const QString &type,
                                          const QString &body) const;
    [[nodiscard]] std::optional<core::Json> replySnapshot() const;
    void startAiThinking();
    void stopAiThinking();
    void checkAiReply();
    void armTypingExpiry();
    void updateHighlight();
    void focusFor(const QString &id);
    void sendTypingNotice(bool active);

    ChatApi &m_api;
    ChatRealtime &m_realtime;
    ChatOutbox &m_outbox;
    std::unique_ptr<ConversationMessageModel> m_model;
    ChatLook *m_look = nullptr;
    QString m_id;
    QString m_focusInput;
    QString m_queryInput;
    std::shared_ptr<Conversation> m_conversation;
    std::shared_ptr<const core::Json> m_profile;
    ConversationNotificationsState *m_notificationSheet = nullptr;
    QVariantMap m_detailSheet;
    bool m_started = false;
    bool m_subscribed = false;
    bool m_hasMore = false;
    bool m_loadingMore = false;
    bool m_loading = true;
    QString m_error;
    std::optional<ChatMessage> m_replyTo;
    std::optional<ChatMessage> m_editing;
    struct Typing
    {
        QString name;
        qint64 untilMs = 0;
    };
    std::vector<std::pair<QString, Typing>> m_typing;
    bool m_foreground = true;
    bool m_pollFormOpen = false;
    bool m_aiThinking = false;
    int m_aiBaseline = 0;
    qint64 m_aiSinceMs = 0;
    bool m_searchOpen = false;
    QString m_searchText;
    QStringList m_hits;
    int m_hit = 0;
    bool m_searchBusy = false;
    QString m_focused;
    QVariantList m_mentions;
    QString m_lastToken;
    qint64 m_lastTypingSentMs = 0;
    QStringList m_ownCopies;
    std::unique_ptr<core::ClockTimer> m_statesTimer;
    std::unique_ptr<core::ClockTimer> m_aiTimer;
    std::unique_ptr<core::ClockTimer> m_typingExpiry;
    std::unique_ptr<core::ClockTimer> m_typingStop;
    std::unique_ptr<core::ClockTimer> m_searchTimer;
    std::unique_ptr<core::ClockTimer> m_mentionTimer;
    std::unique_ptr<core::ClockTimer> m_focusTimer;
};

} // namespace velto::chat
