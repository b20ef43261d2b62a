#pragma once

#include "features/chat/chat_list_model.h"
#include "features/chat/chat_models.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimeZone>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>
#include <memory>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::chat {

class ChatApi;
class ChatRealtime;
class ConversationNotificationsState;

// The chat list ("/chat"): the user's conversations in the server's order, kept current from
// the realtime events, with filters, a name filter with message search, and per-conversation
// actions.
class ChatScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The conversations shown (filter and name search applied).
    Q_PROPERTY(velto::chat::ChatListModel *conversations READ conversations CONSTANT)
    // Message hits of the last server search: {conversationId, id, title, line, createdAt}.
    Q_PROPERTY(QVariantList found READ found NOTIFY foundChanged)
    // Nothing loaded yet (or a retry is under way).
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // The last load failure; with no conversation loaded it replaces the list.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool hasConversations READ hasConversations NOTIFY viewChanged)
    // "all", "unread" or "group".
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    // The app bar shows the search field.
    Q_PROPERTY(bool searching READ isSearching WRITE setSearching NOTIFY searchingChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The realtime client polls in place of its socket.
    Q_PROPERTY(bool polling READ isPolling NOTIFY pollingChanged)
    // Which empty panel shows: "", "search", "all", "unread" or "group".
    Q_PROPERTY(QString emptyKind READ emptyKind NOTIFY viewChanged)
    // The list is on screen. A hidden list (another tab shows) does not reload on every event
    // and poll tick; it reloads once when it shows again.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    // The open notification settings sheet of one conversation; null while none is open.
    Q_PROPERTY(velto::chat::ConversationNotificationsState *notificationSheet READ notificationSheet
                   NOTIFY notificationSheetChanged)

public:
    static constexpr std::chrono::milliseconds kReloadDelay{350};
    static constexpr std::chrono::milliseconds kSearchDelay{400};
    static constexpr std::chrono::seconds kTypingTime{6};

    explicit ChatScreenState(QObject *parent = nullptr);
    // The facade and realtime client that screens made by QML use (tests); null: the process
    // ones.
    static void setServices(ChatApi *api, ChatRealtime *realtime);
    // Which conversation is open in front (empty: none); the chat's start-up sets it.
    static void setConversationInFront(std::function<QString()> source);
    ChatScreenState(ChatApi &api, ChatRealtime &realtime, QObject *parent = nullptr);
    ~ChatScreenState() override;

    [[nodiscard]] ChatListModel *conversations() { return &m_model; }
    [[nodiscard]] const QVariantList &found() const { return m_found; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const QString &errorText() const { return m_error; }
    [[nodiscard]] bool hasConversations() const { return !m_all.empty(); }
    [[nodiscard]] const QString &filter() const { return m_filter; }
    void setFilter(const QString &filter);
    [[nodiscard]] bool isSearching() const { return m_searching; }
    void setSearching(bool searching);
    [[nodiscard]] const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    [[nodiscard]] bool isPolling() const;
    [[nodiscard]] QString emptyKind() const;
    [[nodiscard]] bool isShown() const { return m_shown; }
    void setShown(bool shown);
    [[nodiscard]] ConversationNotificationsState *notificationSheet() const
    {
        return m_notificationSheet;
    }

    // Loads the user, the list and starts the realtime client (also the error panel's retry).
    Q_INVOKABLE void init();
    // Reloads the list (pull to refresh); failures keep the list shown.
    Q_INVOKABLE void reload();
    // Opens the conversation, clearing its unread counter at once.
    Q_INVOKABLE void open(const QString &conversationId);
    // Opens the conversation at the found message, with the in-chat search.
    Q_INVOKABLE void openFound(int index);
    // The conversation sheet: [{label, subtitle, action}] in order.
    Q_INVOKABLE [[nodiscard]] QVariantList menu(const QString &conversationId) const;
    // Runs "pin", "mute", "notif", "read" or "info"; an unmuted conversation's "mute" asks for
    // hours through muteHoursRequested.
    Q_INVOKABLE void act(const QString &conversationId, const QString &action);
    // Mutes for hours (the "Bisukan selama" sheet); 0 hours: the sheet was dismissed.
    Q_INVOKABLE void muteFor(const QString &conversationId, int hours);
    // The notification settings sheet was closed: the list takes what it saved, then reloads.
    Q_INVOKABLE void closeNotifications();
    // Opens (creating when needed) the conversation with the AI assistant.
    Q_INVOKABLE void openAi();
    // A button of a conversation's avatar viewer: "message", "call" or "info".
    Q_INVOKABLE void avatarAction(const QString &conversationId, const QString &action);
    // Whether the conversation is pinned / muted (swipe labels).
    Q_INVOKABLE [[nodiscard]] bool isPinned(const QString &conversationId) const;
    Q_INVOKABLE [[nodiscard]] bool isMuted(const QString &conversationId) const;
    // Opens an in-app location (menu entries, the new-chat button).
    Q_INVOKABLE void go(const QString &location);

    // Shows a freshly loaded list in the server's order.
    void showConversations(std::vector<Conversation> conversations);
    // Applies one realtime event (the realtime client's signal).
    void onEvent(const core::Json &event);

Q_SIGNALS:
    void foundChanged();
    void loadingChanged();
    void errorTextChanged();
    void filterChanged();
    void searchingChanged();
    void searchTextChanged();
    void pollingChanged();
    void viewChanged();
    void shownChanged();
    void muteHoursRequested(const QString &conversationId);
    void notificationSheetChanged();
    // A story was added or removed: the stories strip reloads.
    void storiesChanged();

private:
    struct Typing
    {
        QString name;
        QDateTime until;
    };

    QCoro::Task<> start();
    QCoro::Task<> load();
    QCoro::Task<> search(QString text);
    QCoro::Task<> run(QString conversationId, QString action, int hours);
    QCoro::Task<> createAi();
    void rebuild();
    // Sets the chat badge to the unread sum of the whole list, once a list is there.
    void publishUnread() const;
    // Redraws the visible row of one conversation (typing, presence).
    void refresh(const QString &conversationId);
    // now: local now in zone, the system's time zone.
    [[nodiscard]] ChatListRow row(const Conversation &conversation, const QDateTime &now,
                                  const QTimeZone &zone) const;
    [[nodiscard]] const Conversation *find(const QString &conversationId) const;
    void setLoading(bool loading);
    void setError(const QString &text);
    core::ClockTimer &timer(std::unique_ptr<core::ClockTimer> &slot,
                            void (ChatScreenState::*fire)());
    void searchFired();
    void reloadFired();
    // Settings saved by any chat screen's notification sheet, shown before the next load.
    void notificationsSaved(const QString &conversationId, const QVariantMap &fields);

    ChatApi &m_api;
    ChatRealtime &m_realtime;
    ChatListModel m_model;
    std::vector<Conversation> m_all;
    // A list came from the server: its unread sum is the chat badge from then on.
    bool m_listed = false;
    // Visible conversation id -> its row.
    QHash<QString, int> m_rowOf;
    // The system's time zone, read once per list.
    QTimeZone m_zone;
    QVariantList m_found;
    QHash<QString, Typing> m_typing;
    QString m_error;
    QString m_filter = QStringLiteral("all");
    QString m_searchText;
    bool m_loading = true;
    bool m_searching = false;
    bool m_subscribed = false;
    bool m_starting = false;
    bool m_shown = true;
    bool m_stale = false; // events asked for a reload while the list was hidden
    std::unique_ptr<core::ClockTimer> m_reloadTimer;
    std::unique_ptr<core::ClockTimer> m_searchTimer;
    std::unique_ptr<core::ClockTimer> m_typingTimer;
    ConversationNotificationsState *m_notificationSheet = nullptr;
};

} // namespace velto::chat
