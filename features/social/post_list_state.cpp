/*
 * Keeps a list of Post objects as a Qt model and feeds it from three sides: pages from the API,
 * live events and signals from SocialUi. refresh() starts a new listing and raises the generation,
 * loadMore() appends the page after the cursor, and an answer that belongs to an older generation
 * is ignored. A list filled through setInitial() is fixed and does no page loading of its own.
 * Posts loaded here are children of the list, while those handed in keep their owner. Code that
 * changes m_posts must also mark the id table stale.
 */
#include "features/social/post_list_state.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/chat/chat_realtime.h"
#include "features/social/social_api.h"
#include "features/social/social_log.h"
#include "features/social/social_post.h"
#include "features/social/social_ui.h"

#include <QSet>
#include <QTimer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {

PostListState::PostListState(QObject *parent) : PostListState(SocialApi::instance(), parent) {}

PostListState::PostListState(SocialApi &api, QObject *parent)
    : QAbstractListModel(parent), m_api(api)
{
    // What the user did on a post elsewhere shows in every list that holds it, whatever the
    // realtime stream delivers: a deleted post leaves, the saved posts and one's own posts load
    // again (quietly: the posts shown stay until the new page is in).
    const SocialUi &ui = SocialUi::instance();
    // The check spares lists without this post the stateChanged that removeId() emits in any case.
    connect(&ui, &SocialUi::postRemoved, this, [this](const QString &id) {
        if (indexOf(id) >= 0)
            removeId(id);
    });
    connect(&ui, &SocialUi::savesChanged, this, [this] {
        if (m_saved)
            reloadSoon();
    });
    connect(&ui, &SocialUi::published, this, [this](bool reel) {
        // Concerns a list of the user's own posts, and just when the kind fits: a "reel" list
        // reloads for a new reel, a list of another single kind for a new post, and "all" for
        // both.
        if (!m_userId.isEmpty() && m_userId == m_api.myId().value_or(QString()) &&
            (m_kind == u"all"_s || (m_kind == u"reel"_s) == reel))
            reloadSoon();
    });
}

PostListState::~PostListState()
{
    disconnect(m_events);
}

int PostListState::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(m_posts.size());
}

QVariant PostListState::data(const QModelIndex &index, int role) const
{
    // Null for a row out of range and for a post destroyed by its owner; both give an empty value.
    Post *post = at(index.row());
    if (!post)
        return {};
    if (role == PostRole)
        return QVariant::fromValue(post);
    if (role == IdRole)
        return post->id();
    return {};
}

QHash<int, QByteArray> PostListState::roleNames() const
{
    return {{PostRole, "post"}, {IdRole, "postId"}};
}

// Like the setters for hashtag, user, saved and query, this one changes what is listed and
// therefore queues a reload. An unchanged value returns early and costs no request.
void PostListState::setKind(const QString &kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    Q_EMIT paramsChanged();
    reloadSoon();
}

void PostListState::setHashtag(const QString &hashtag)
{
    if (m_hashtag == hashtag)
        return;
    m_hashtag = hashtag;
    Q_EMIT paramsChanged();
    reloadSoon();
}

void PostListState::setUserId(const QString &userId)
{
    if (m_userId == userId)
        return;
    m_userId = userId;
    Q_EMIT paramsChanged();
    reloadSoon();
}

void PostListState::setSaved(bool saved)
{
    if (m_saved == saved)
        return;
    m_saved = saved;
    Q_EMIT paramsChanged();
    reloadSoon();
}

void PostListState::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT paramsChanged();
    reloadSoon();
}

// Applies from the next request on; the posts already shown remain valid, so nothing is reloaded.
// Zero and negative sizes are ignored.
void PostListState::setPageSize(int size)
{
    if (m_pageSize == size || size <= 0)
        return;
    m_pageSize = size;
    Q_EMIT paramsChanged();
}

void PostListState::setLive(bool live)
{
    if (m_live == live)
        return;
    m_live = live;
    // Cut before connecting, so that at most one connection to the event stream exists and an
    // event is not applied twice.
    disconnect(m_events);
    if (live) {
        m_events = connect(&chat::ChatRealtime::instance(), &chat::ChatRealtime::eventReceived,
                           this, [this](const core::Json &event) { applyEvent(event); });
    }
    Q_EMIT paramsChanged();
}

void PostListState::setKeepWhileLoading(bool keep)
{
    if (m_keepWhileLoading == keep)
        return;
    m_keepWhileLoading = keep;
    Q_EMIT paramsChanged();
}

void PostListState::reloadSoon()
{
    // Several parameters set together cost one request; nothing loads before the first refresh.
    if (m_fixed || m_generation == 0 || m_reloadQueued)
        return;
    m_reloadQueued = true;
    // Runs once control is back in the event loop: setKind() and setHashtag() called in a row
    // queue one refresh that sees both values. With this as context, the timer does nothing if the
    // list is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before refresh(), so a parameter changed by a handler of its signals can queue
        // another reload.
        m_reloadQueued = false;
        refresh();
    });
}

Post *PostListState::at(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_posts[static_cast<size_t>(index)].data();
}

// Gives the row of the post with this id, or -1. A result of 0 or more also guarantees that at()
// returns a live post for that row.
int PostListState::indexOf(const QString &id) const
{
    // Live events name posts by id thousands of times a minute: a table, made again only after
    // the list changed, instead of a walk through every post for each event.
    if (m_indexStale) {
        m_indexById.clear();
        for (size_t i = 0; i < m_posts.size(); ++i) {
            if (m_posts[i])
                m_indexById.insert(m_posts[i]->id(), static_cast<int>(i));
        }
        m_indexStale = false;
    }
    const auto it = m_indexById.constFind(id);
    if (it == m_indexById.constEnd())
        return -1;
    const auto index = static_cast<size_t>(*it);
    // The entry is checked against the list because a post can be destroyed by its owner without
    // the table being marked stale.
    return index < m_posts.size() && m_posts[index] && m_posts[index]->id() == id ? *it : -1;
}

// Shows exactly the given posts and makes the list fixed: refresh(), loadMore() and queued reloads
// send no request from then on. The posts are not reparented, so their owner must keep them alive;
// one destroyed early turns into an empty row.
void PostListState::setInitial(const std::vector<Post *> &posts)
{
    beginResetModel();
    m_posts.clear();
    m_indexStale = true;
    for (Post *post : posts)
        m_posts.emplace_back(post);
    endResetModel();
    m_fixed = true;
    m_loading = false;
    m_cursor.reset();
    Q_EMIT stateChanged();
}

std::vector<Post *> PostListState::reels() const
{
    std::vector<Post *> list;
    for (const auto &post : m_posts) {
        if (post && post->isReel())
            list.push_back(post.data());
    }
    return list;
}

QVariantList PostListState::reelList() const
{
    QVariantList list;
    for (Post *post : reels())
        list << QVariant::fromValue(post);
    return list;
}

// Fills the list with the given posts and returns the row to open first. Values that are not posts
// are skipped before counting, so the number fits the model: for a, b, c and the id of c it is 2.
// An unknown id gives 0.
int PostListState::startWith(const QVariantList &posts, const QString &initialId)
{
    std::vector<Post *> list;
    for (const QVariant &v : posts) {
        if (auto *post = v.value<Post *>())
            list.push_back(post);
    }
    setInitial(list);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->id() == initialId)
            return static_cast<int>(i);
    }
    return 0;
}

void PostListState::refresh()
{
    if (m_fixed) {
        // Nothing to fetch, but whoever waits for the refresh to end still gets its signal.
        Q_EMIT stateChanged();
        return;
    }
    // Raised before the fetch reads it; requests under way now carry an older number and their
    // answers are dropped.
    ++m_generation;
    // With m_keepWhileLoading a list that has posts reloads quietly; an empty one shows as loading
    // regardless.
    m_loading = m_posts.empty() || !m_keepWhileLoading;
    m_errorText.clear();
    Q_EMIT stateChanged();
    core::detach(fetchFirst(), lcSocial(), "feed page");
}

// Fetches the first page and replaces the whole list with it. The old posts stay until the answer
// is in, so a failure leaves them and the old cursor in place and adds the error text.
QCoro::Task<> PostListState::fetchFirst()
{
    const QPointer<PostListState> self(this);
    const quint64 generation = m_generation;
    FeedQuery query;
    query.kind = m_kind;
    query.limit = m_pageSize;
    if (!m_hashtag.isEmpty())
        query.hashtag = m_hashtag;
    if (!m_userId.isEmpty())
        query.userId = m_userId;
    query.saved = m_saved;
    if (!m_query.isEmpty())
        query.q = m_query;
    try {
        FeedPage page = co_await m_api.feed(query);
        if (!self || generation != m_generation)
            co_return;
        beginResetModel();
        // Posts handed in by others are not this list's to delete. Its own go through
        // deleteLater(), since delegates may still use them until the reset has been handled.
        for (const auto &post : m_posts) {
            if (post && post->parent() == this)
                post->deleteLater();
        }
        m_posts.clear();
        m_indexStale = true;
        QSet<QString> seen;
        for (core::Json &row : page.posts) {
            auto *post = new Post(std::move(row), this);
            if (seen.contains(post->id())) {
                // Deleted at once, as no view has seen this object yet. The first post with an id
                // wins.
                delete post;
                continue;
            }
            seen.insert(post->id());
            m_posts.emplace_back(post);
        }
        endResetModel();
        m_cursor = page.next;
        m_loading = false;
        m_newCount = 0;
        Q_EMIT stateChanged();
    } catch (const std::exception &e) {
        if (!self || generation != m_generation)
            co_return;
        qCWarning(lcSocial) << "feed page failed:" << e.what();
        m_errorText = core::friendlyError(e);
        m_loading = false;
        Q_EMIT stateChanged();
    }
}

// Does nothing without a cursor, which means there is no further page, or while another load is
// running. Views can therefore call it freely while scrolling.
void PostListState::loadMore()
{
    if (m_fixed || m_loadingMore || !m_cursor || m_loading)
        return;
    m_loadingMore = true;
    Q_EMIT stateChanged();
    core::detach(fetchNext(), lcSocial(), "next feed page");
}

// Appends the page after the cursor. The query repeats the parameters of the listing, and the
// generation tells afterwards whether that listing is still the one shown.
QCoro::Task<> PostListState::fetchNext()
{
    const QPointer<PostListState> self(this);
    const quint64 generation = m_generation;
    FeedQuery query;
    query.kind = m_kind;
    query.limit = m_pageSize;
    query.cursor = m_cursor;
    if (!m_hashtag.isEmpty())
        query.hashtag = m_hashtag;
    if (!m_userId.isEmpty())
        query.userId = m_userId;
    query.saved = m_saved;
    if (!m_query.isEmpty())
        query.q = m_query;
    try {
        FeedPage page = co_await m_api.feed(query);
        if (!self)
            co_return;
        // A page of the listing a refresh replaced: its posts and cursor are stale.
        if (generation == m_generation) {
            // Pages can overlap when posts were added between two requests, so ids already in the
            // list are skipped.
            QSet<QString> seen;
            for (const auto &post : m_posts) {
                if (post)
                    seen.insert(post->id());
            }
            std::vector<Post *> fresh;
            for (core::Json &row : page.posts) {
                auto *post = new Post(std::move(row), this);
                if (seen.contains(post->id())) {
                    delete post;
                    continue;
                }
                seen.insert(post->id());
                fresh.push_back(post);
            }
            // beginInsertRows() needs the exact range in advance, hence the separate vector: with
            // 20 posts held and 3 fresh ones the rows are 20 to 22. An empty range must not be
            // announced.
            if (!fresh.empty()) {
                const int first = count();
                beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
                for (Post *post : fresh)
                    m_posts.emplace_back(post);
                m_indexStale = true;
                endInsertRows();
            }
            // Moves on even if the whole page was duplicates; otherwise the next call would fetch
            // the same page again.
            m_cursor = page.next;
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        qCDebug(lcSocial) << "next feed page failed:" << e.what();
    }
    // Reached after success, failure and a stale page alike, because a flag left set would block
    // loadMore() for good. After a failure the cursor is unchanged, so the next call tries the
    // same page.
    m_loadingMore = false;
    Q_EMIT stateChanged();
}

// Walks backwards so that erasing a row does not shift those still to be visited. Rows whose post
// no longer exists are dropped along the way.
void PostListState::removeId(const QString &id)
{
    for (int i = count() - 1; i >= 0; --i) {
        if (m_posts[static_cast<size_t>(i)] && m_posts[static_cast<size_t>(i)]->id() != id)
            continue;
        beginRemoveRows({}, i, i);
        m_posts.erase(m_posts.begin() + i);
        m_indexStale = true;
        endRemoveRows();
    }
    Q_EMIT stateChanged();
}

// Applies one live event. New posts are counted but not inserted, so the list does not move under
// the reader; the count returns to zero with the next first page. Events about a post that is not
// in the list cost a lookup, not a request.
void PostListState::applyEvent(const core::Json &event)
{
    if (!event.is_object())
        return;
    const QString kind = core::stringMember(event, "event");
    const QString postId = core::memberText(event, "postId").value_or(QString());
    if (kind == u"post"_s) {
        if (m_fixed)
            return;
        const QString author = core::memberText(event, "userId").value_or(QString());
        // The user's own post is no news to them and is not counted.
        if (author != m_api.myId().value_or(QString())) {
            ++m_newCount;
            Q_EMIT stateChanged();
        }
    } else if (kind == u"post-stats"_s) {
        const int index = indexOf(postId);
        if (index < 0)
            return;
        Post *post = at(index);
        post->applyStats(event);
        post->touch();
    } else if (kind == u"post-delete"_s) {
        removeId(postId);
    } else if (kind == u"post-update"_s) {
        if (indexOf(postId) < 0)
            return;
        // The post is fetched anew instead of being patched from the event.
        core::detach(refetch(postId), lcSocial(), "updated post");
    }
}

// Takes the id by value, since the event it came from is gone once the coroutine waits. A failure
// leaves the post as it was.
QCoro::Task<> PostListState::refetch(QString postId)
{
    const QPointer<PostListState> self(this);
    try {
        core::Json fresh = co_await m_api.post(postId);
        if (!self)
            co_return;
        // The entry that holds this id now: the list may have changed meanwhile.
        const int index = indexOf(postId);
        // The Post object stays the same and just gets new content, so the model's rows and other
        // holders of the pointer are undisturbed.
        if (index >= 0)
            at(index)->replace(std::move(fresh));
    } catch (const std::exception &e) {
        qCDebug(lcSocial) << "updated post not fetched:" << e.what();
    }
}

// The list is a child of the feed and is destroyed together with it.
PostFeed::PostFeed(QObject *parent) : QObject(parent), m_list(new PostListState(this)) {}

} // namespace velto::social

#include "moc_post_list_state.cpp"
