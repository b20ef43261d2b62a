#pragma once

#include "core/json.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::social {

class Post;
class SocialApi;

// A paged list of posts: the feed, a hashtag, a grid (explore, saved, a profile) or the reels.
// Pages come by cursor; a post already listed is never listed twice; an answer that belongs to
// an older listing (a next page asked for before a refresh) is dropped. With live set, the chat's
// realtime stream counts new posts by others and merges stats, edits and deletions in place.
class PostListState : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A view holds its list through PostFeed.")
    // "all", "post" or "reel".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY paramsChanged)
    // A hashtag without "#" to filter by; empty: none.
    Q_PROPERTY(QString hashtag READ hashtag WRITE setHashtag NOTIFY paramsChanged)
    // The author whose posts to list; empty: everybody.
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY paramsChanged)
    // Only the signed-in user's saved posts.
    Q_PROPERTY(bool saved READ saved WRITE setSaved NOTIFY paramsChanged)
    // Search text; empty: none.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY paramsChanged)
    // Posts a page asks for (12 feed, 24 grid, 8 reels).
    Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize NOTIFY paramsChanged)
    // Follow the realtime stream.
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY paramsChanged)
    // A refresh keeps the posts shown until the new page is in (a feed); false: it shows the
    // loading state again (a grid, whose search or filter changed what it lists).
    Q_PROPERTY(
        bool keepWhileLoading READ keepWhileLoading WRITE setKeepWhileLoading NOTIFY paramsChanged)
    // The first page is awaited with nothing to show.
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    // The failure of the last refresh as the user reads it; empty: none.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    // New posts by others since the last refresh ("3 postingan baru").
    Q_PROPERTY(int newCount READ newCount NOTIFY stateChanged)

public:
    enum Role { PostRole = Qt::UserRole + 1, IdRole };

    explicit PostListState(QObject *parent = nullptr);
    PostListState(SocialApi &api, QObject *parent = nullptr);
    ~PostListState() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QString &kind() const { return m_kind; }
    void setKind(const QString &kind);
    [[nodiscard]] const QString &hashtag() const { return m_hashtag; }
    void setHashtag(const QString &hashtag);
    [[nodiscard]] const QString &userId() const { return m_userId; }
    void setUserId(const QString &userId);
    [[nodiscard]] bool saved() const { return m_saved; }
    void setSaved(bool saved);
    [[nodiscard]] const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] int pageSize() const { return m_pageSize; }
    void setPageSize(int size);
    [[nodiscard]] bool live() const { return m_live; }
    void setLive(bool live);
    [[nodiscard]] bool keepWhileLoading() const { return m_keepWhileLoading; }
    void setKeepWhileLoading(bool keep);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool loadingMore() const { return m_loadingMore; }
    [[nodiscard]] const QString &errorText() const { return m_errorText; }
    [[nodiscard]] bool hasMore() const { return m_cursor.has_value(); }
    [[nodiscard]] int count() const { return static_cast<int>(m_posts.size()); }
    [[nodiscard]] int newCount() const { return m_newCount; }

    // The post at index (null outside the list).
    Q_INVOKABLE velto::social::Post *at(int index) const;
    // Reloads the first page.
    Q_INVOKABLE void refresh();
    // Loads the next page when there is one and none is under way.
    Q_INVOKABLE void loadMore();
    // Removes every post with this id (deleted or taken down from its card).
    Q_INVOKABLE void removeId(const QString &id);
    // Starts with these posts instead of the feed (the reels opened on a grid's reels): no
    // feed request, no paging.
    void setInitial(const std::vector<Post *> &posts);
    // The reels of this list, in order (what a reel tile opens the pager on).
    [[nodiscard]] std::vector<Post *> reels() const;
    // The same as posts for QML.
    Q_INVOKABLE [[nodiscard]] QVariantList reelList() const;
    // Starts with these posts (setInitial); returns the page of initialId, 0 when not found.
    Q_INVOKABLE int startWith(const QVariantList &posts, const QString &initialId);
    // Applies one realtime event (the chat stream's JSON object).
    void applyEvent(const core::Json &event);

Q_SIGNALS:
    void paramsChanged();
    void stateChanged();

private:
    QCoro::Task<> fetchFirst();
    QCoro::Task<> fetchNext();
    QCoro::Task<> refetch(QString postId);
    [[nodiscard]] int indexOf(const QString &id) const;
    void reloadSoon();

    SocialApi &m_api;
    std::vector<QPointer<Post>> m_posts;
    mutable QHash<QString, int> m_indexById;
    mutable bool m_indexStale = true;
    QString m_kind = QStringLiteral("all");
    QString m_hashtag;
    QString m_userId;
    QString m_query;
    bool m_saved = false;
    int m_pageSize = 12;
    bool m_live = false;
    bool m_keepWhileLoading = true;
    bool m_fixed = false;
    bool m_loading = true;
    bool m_loadingMore = false;
    bool m_reloadQueued = false;
    QString m_errorText;
    std::optional<QString> m_cursor;
    int m_newCount = 0;
    quint64 m_generation = 0;
    QMetaObject::Connection m_events;
};

// What a view creates to hold its own post list (the list model itself is made in C++).
class PostFeed : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The list: parameters, state and the posts.
    Q_PROPERTY(velto::social::PostListState *list READ list CONSTANT)

public:
    explicit PostFeed(QObject *parent = nullptr);

    [[nodiscard]] PostListState *list() const { return m_list; }

private:
    PostListState *m_list;
};

} // namespace velto::social
