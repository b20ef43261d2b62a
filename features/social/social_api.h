#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class VovOda;
}
namespace velto::chat {
class ChatApi;
}

namespace velto::social {

class Post;

// What a feed request asks for.
struct FeedQuery
{
    QString kind = QStringLiteral("all");
    int limit = 12;
    std::optional<QString> cursor;
    std::optional<QString> hashtag;
    std::optional<QString> userId;
    bool saved = false;
    std::optional<QString> q;
};

// One page of the feed: the posts as the server sent them, and the cursor of the next page.
struct FeedPage
{
    std::optional<QString> next;
    std::vector<core::Json> posts;
};

// A post's comment thread and whether it accepts comments.
struct CommentList
{
    std::vector<core::Json> comments;
    bool enabled = true;
};

// The one client of the social service under "/chat/api": the feed, posts, comments, likes,
// saves, shares, reports, hashtags, profiles, moderation and the social configuration. Failures
// reach the caller as the API client's exceptions.
class SocialApi final
{
public:
    SocialApi(core::VovOda &api, chat::ChatApi &chat);
    ~SocialApi();

    static SocialApi &instance();
    // Replaces the process client (tests); nullptr restores it.
    static void setInstance(SocialApi *api);

    [[nodiscard]] chat::ChatApi &chat() const { return m_chat; }

    QCoro::Task<FeedPage> feed(FeedQuery query);
    QCoro::Task<core::Json> post(QString id);
    QCoro::Task<core::Json> create(core::Json body);
    QCoro::Task<core::Json> update(QString id, std::optional<QString> caption,
                                   std::optional<bool> commentsEnabled);
    QCoro::Task<core::Json> remove(QString id);
    QCoro::Task<core::Json> like(QString id, bool on);
    QCoro::Task<std::vector<core::Json>> likes(QString id);
    QCoro::Task<core::Json> save(QString id, bool on);
    QCoro::Task<core::Json> view(QString id, qint64 watchedMs = 0);
    QCoro::Task<std::vector<core::Json>> viewers(QString id);
    QCoro::Task<CommentList> comments(QString id);
    QCoro::Task<core::Json> comment(QString id, QString body, std::optional<QString> parentId);
    QCoro::Task<core::Json> likeComment(QString id);
    QCoro::Task<core::Json> deleteComment(QString id);
    QCoro::Task<core::Json> report(QString id, QString reason, std::optional<QString> commentId,
                                   QString note);
    QCoro::Task<QStringList> share(QString id, QStringList conversationIds, QString note);
    QCoro::Task<std::vector<core::Json>> hashtags(QString q = {});
    QCoro::Task<core::Json> audiences();
    // The configuration, asked for only while none is held; two callers share one request, and an
    // answer that arrives after forgetConfig() is not kept.
    QCoro::Task<core::Json> config();
    // Asks for the configuration again (the feed opens); the held one stays until the answer
    // replaces it, and a request already on its way is shared.
    QCoro::Task<core::Json> reloadConfig();
    QCoro::Task<core::Json> profile(QString userId);
    QCoro::Task<std::vector<core::Json>> reports(QString status);
    QCoro::Task<core::Json> dismissReports(QString postId, std::optional<QString> commentId);
    QCoro::Task<core::Json> removePost(QString id, QString reason);
    QCoro::Task<core::Json> restorePost(QString id);
    QCoro::Task<core::Json> removeComment(QString id);
    QCoro::Task<core::Json> upload(QString path, QString filename,
                                   std::function<void(double)> onProgress = {});
    QCoro::Task<> ensureMe();

    [[nodiscard]] QString avatarUrl(const QString &userId) const;
    [[nodiscard]] QString mediaUrl(const QString &attachmentId) const;
    [[nodiscard]] QHash<QString, QString> headers() const;
    [[nodiscard]] std::optional<QString> myId() const;

    [[nodiscard]] int maxReelSeconds() const;
    [[nodiscard]] int maxMedia() const;
    // True only while this user's configuration said so; forgotten at sign-out.
    [[nodiscard]] bool isAdmin() const;
    // Drops the held configuration (sign-out), and any answer still on its way.
    void forgetConfig();

private:
    QCoro::Task<core::Json> loadConfig();
    [[nodiscard]] static QString path(const QStringList &segments);

    struct State;
    core::VovOda &m_api;
    chat::ChatApi &m_chat;
    std::unique_ptr<State> m_state;
};

} // namespace velto::social
