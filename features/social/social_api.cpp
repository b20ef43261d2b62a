/*
 * Wraps the social endpoints in coroutines: each builds a path, query or JSON body, waits for the
 * HTTP client and hands back the whole answer or the part callers need. Uploads, the user's own id
 * and media addresses are passed on to ChatApi. Request failures reach the caller as exceptions.
 * The configuration is the one answer held here: config() and reloadConfig() share loadConfig(),
 * the synchronous getters read what it stored, and forgetConfig() starts a new generation so that
 * an older answer is not stored.
 */
#include "features/social/social_api.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async_value.h"
#include "core/json_text.h"
#include "core/session_scope.h"
#include "features/chat/chat_api.h"
#include "features/social/social_post.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {
namespace {

using core::Json;

// Set through setInstance() and not owned; while it is null, instance() uses the built-in object.
SocialApi *g_socialApi = nullptr;

// Gives an empty object when the key is missing or holds another type, so callers can look up
// fields without checking for null first.
Json replyObject(const Json &answer, const char *key)
{
    const auto it = answer.find(key);
    return it != answer.end() && it->is_object() ? *it : Json::object();
}

std::vector<Json> replyRows(const Json &answer, const char *key)
{
    const auto it = answer.find(key);
    return it == answer.end() ? std::vector<Json>() : socialRows(*it);
}

} // namespace

// The held configuration and the bookkeeping that lets concurrent callers share one request. The
// generation numbers tell whether an outcome still belongs to the present session: a request
// started in generation 0 stores nothing once forgetConfig() has moved on to 1.
struct SocialApi::State
{
    std::optional<Json> config;
    // Bumped by forgetConfig: an answer asked for before it is not kept.
    int generation = 0;
    // A configuration request of this generation is on its way; later callers wait for it.
    bool loading = false;
    // Generations count up from 0, so -1 matches none of them before the first request.
    int loadingGeneration = -1;
    // The outcome of the last finished request of the current generation, kept for the waiters to
    // rethrow; null after a success.
    std::exception_ptr failure;
    int failureGeneration = -1;
    // Tells the waiters that the request of a generation ended.
    core::AsyncValueBase gate;
};

SocialApi::SocialApi(core::VovOda &api, chat::ChatApi &chat)
    : m_api(api), m_chat(chat), m_state(std::make_unique<State>())
{}

SocialApi::~SocialApi() = default;

SocialApi &SocialApi::instance()
{
    if (g_socialApi)
        return *g_socialApi;
    // Built on first use and kept for the rest of the program. Registering inside the initializer
    // adds the session hook exactly once.
    static SocialApi *api = [] {
        auto *made = new SocialApi(core::VovOda::instance(), chat::ChatApi::instance());
        core::SessionScope::instance().add(u"social config"_s, [made] { made->forgetConfig(); });
        return made;
    }();
    return *api;
}

// The object stays the caller's and must outlive its use here; null goes back to the built-in one.
void SocialApi::setInstance(SocialApi *api)
{
    g_socialApi = api;
}

QString SocialApi::path(const QStringList &segments)
{
    return u"/chat/api"_s + core::apiPath(segments);
}

// Builds the query from the filters that are set; an empty hashtag or search text is left out like
// an unset one. The query is taken by value because the coroutine goes on after the caller's
// statement has ended, when a reference could dangle.
QCoro::Task<FeedPage> SocialApi::feed(FeedQuery query)
{
    QUrlQuery q;
    q.addQueryItem(u"kind"_s, query.kind);
    q.addQueryItem(u"limit"_s, QString::number(query.limit));
    if (query.cursor)
        q.addQueryItem(u"cursor"_s, *query.cursor);
    if (query.hashtag && !query.hashtag->isEmpty())
        q.addQueryItem(u"hashtag"_s, *query.hashtag);
    if (query.userId)
        q.addQueryItem(u"userId"_s, *query.userId);
    if (query.saved)
        q.addQueryItem(u"saved"_s, u"1"_s);
    if (query.q && !query.q->isEmpty())
        q.addQueryItem(u"q"_s, *query.q);
    const Json answer = co_await m_api.get(u"/chat/api/feed"_s, q);
    FeedPage page;
    page.posts = replyRows(answer, "posts");
    // A missing or null nextCursor leaves page.next unset, which marks the last page.
    const auto next = answer.find("nextCursor");
    if (next != answer.end() && !next->is_null())
        page.next = core::textOf(*next);
    co_return page;
}

QCoro::Task<Json> SocialApi::post(QString id)
{
    const QString target = path({u"posts"_s, id});

    const Json answer = co_await m_api.get(target);
    co_return replyObject(answer, "post");
}

QCoro::Task<Json> SocialApi::create(Json body)
{
    const Json answer = co_await m_api.post(u"/chat/api/posts"_s, std::move(body));
    co_return replyObject(answer, "post");
}

// Sends just the fields that are set: no caption and commentsEnabled false gives
// {"commentsEnabled":false}. An empty caption still counts as set and is sent.
QCoro::Task<Json> SocialApi::update(QString id, std::optional<QString> caption,
                                    std::optional<bool> commentsEnabled)
{
    Json body = Json::object();
    if (caption)
        body["caption"] = caption->toStdString();
    if (commentsEnabled)
        body["commentsEnabled"] = *commentsEnabled;
    const QString target = path({u"posts"_s, id});

    const Json answer = co_await m_api.patch(target, std::move(body));
    co_return replyObject(answer, "post");
}

// The ordinary deletion; removePost() is the moderation route and carries a reason.
QCoro::Task<Json> SocialApi::remove(QString id)
{
    const QString target = path({u"posts"_s, id});
    co_return co_await m_api.del(target);
}

// One path serves both directions: POST sets the like, DELETE takes it back. save() works the same
// way. The answer is returned whole, since ReelPageState merges its counts into the post.
QCoro::Task<Json> SocialApi::like(QString id, bool on)
{
    const QString p = path({u"posts"_s, id, u"like"_s});
    if (on) {
        Json empty = Json::object();
        co_return co_await m_api.post(p, std::move(empty));
    }
    co_return co_await m_api.del(p);
}

QCoro::Task<std::vector<Json>> SocialApi::likes(QString id)
{
    const QString target = path({u"posts"_s, id, u"likes"_s});

    const Json answer = co_await m_api.get(target);
    co_return replyRows(answer, "users");
}

QCoro::Task<Json> SocialApi::save(QString id, bool on)
{
    const QString p = path({u"posts"_s, id, u"save"_s});
    if (on) {
        Json empty = Json::object();
        co_return co_await m_api.post(p, std::move(empty));
    }
    co_return co_await m_api.del(p);
}

QCoro::Task<Json> SocialApi::view(QString id, qint64 watchedMs)
{
    // The inner braces are a key and value pair, from which nlohmann builds an object, here
    // {"watchedMs":0} for the first view of a reel.
    Json body = {{"watchedMs", watchedMs}};
    const QString target = path({u"posts"_s, id, u"view"_s});
    co_return co_await m_api.post(target, std::move(body));
}

QCoro::Task<std::vector<Json>> SocialApi::viewers(QString id)
{
    const QString target = path({u"posts"_s, id, u"viewers"_s});

    const Json answer = co_await m_api.get(target);
    co_return replyRows(answer, "viewers");
}

QCoro::Task<CommentList> SocialApi::comments(QString id)
{
    const QString target = path({u"posts"_s, id, u"comments"_s});

    const Json answer = co_await m_api.get(target);
    CommentList list;
    list.comments = replyRows(answer, "comments");
    const auto enabled = answer.find("commentsEnabled");
    // Comments are off for an explicit boolean false and nothing else; a missing key, null or 0
    // leaves them on.
    list.enabled = enabled == answer.end() || !(enabled->is_boolean() && !enabled->get<bool>());
    co_return list;
}

QCoro::Task<Json> SocialApi::comment(QString id, QString body, std::optional<QString> parentId)
{
    Json data = {{"body", body.toStdString()}};
    // The key is left out, not sent as null, when the comment has no parent.
    if (parentId)
        data["parentId"] = parentId->toStdString();
    const QString target = path({u"posts"_s, id, u"comments"_s});

    const Json answer = co_await m_api.post(target, std::move(data));
    co_return replyObject(answer, "comment");
}

// Takes no on flag as like() does: each call sends the same POST.
QCoro::Task<Json> SocialApi::likeComment(QString id)
{
    const QString target = path({u"comments"_s, id, u"like"_s});
    Json empty = Json::object();
    co_return co_await m_api.post(target, std::move(empty));
}

QCoro::Task<Json> SocialApi::deleteComment(QString id)
{
    const QString target = path({u"comments"_s, id});
    co_return co_await m_api.del(target);
}

QCoro::Task<Json> SocialApi::report(QString id, QString reason, std::optional<QString> commentId,
                                    QString note)
{
    Json body = {{"reason", reason.toStdString()}};
    if (!note.isEmpty())
        body["note"] = note.toStdString();
    // A report on a comment still goes to its post's path; this field alone tells the two apart.
    if (commentId)
        body["commentId"] = commentId->toStdString();
    const QString target = path({u"posts"_s, id, u"report"_s});
    co_return co_await m_api.post(target, std::move(body));
}

QCoro::Task<QStringList> SocialApi::share(QString id, QStringList conversationIds, QString note)
{
    // Made as an array from the start, so an empty list is sent as [] and not as null.
    Json ids = Json::array();
    for (const QString &c : conversationIds)
        ids.push_back(c.toStdString());
    Json body = {{"conversationIds", std::move(ids)}};
    if (!note.isEmpty())
        body["note"] = note.toStdString();
    const QString target = path({u"posts"_s, id, u"share"_s});

    const Json answer = co_await m_api.post(target, std::move(body));
    // A missing or malformed "sent" gives an empty list, not an exception, so callers learn from
    // the result what was delivered.
    QStringList sent;
    const auto it = answer.find("sent");
    if (it != answer.end() && it->is_array()) {
        for (const Json &entry : *it)
            sent << core::textOf(entry);
    }
    co_return sent;
}

QCoro::Task<std::vector<Json>> SocialApi::hashtags(QString q)
{
    QUrlQuery query;
    if (!q.isEmpty())
        query.addQueryItem(u"q"_s, q);
    const Json answer = co_await m_api.get(u"/chat/api/hashtags"_s, query);
    co_return replyRows(answer, "hashtags");
}

QCoro::Task<Json> SocialApi::audiences()
{
    co_return co_await m_api.get(u"/chat/api/social/audiences"_s);
}

QCoro::Task<Json> SocialApi::config()
{
    if (m_state->config) {
        // A copy: QCoro hands a co_returned lvalue on by moving it, which would empty the held one.
        const Json held = *m_state->config;
        co_return held;
    }
    co_return co_await loadConfig();
}

// Skips the held copy but still joins a request already on its way in this generation. When it
// fails, the held configuration stays and the caller gets the exception.
QCoro::Task<Json> SocialApi::reloadConfig()
{
    co_return co_await loadConfig();
}

// Runs at most one request per generation. The first caller sends it and stores the outcome;
// callers arriving meanwhile wait at the gate and read that outcome from the state.
QCoro::Task<Json> SocialApi::loadConfig()
{
    State &state = *m_state;
    // Noted before any wait, to be compared with the live value afterwards.
    const int generation = state.generation;
    if (state.loading && state.loadingGeneration == generation) {
        // Checked again after each signal, because the gate also announces requests of other
        // generations.
        while (state.loading && state.loadingGeneration == generation)
            co_await qCoro(&state.gate, &core::AsyncValueBase::settled);
        if (state.generation == generation) {
            // Waiters fail together with the request they joined. Without this a failed reread
            // would hand them the older held configuration as if it were fresh.
            if (state.failure && state.failureGeneration == generation)
                std::rethrow_exception(state.failure);
            if (state.config) {
                const Json held = *state.config;
                co_return held;
            }
        }
        // Forgotten meanwhile (a sign-out): ask again for the one signed in now.
        co_return co_await loadConfig();
    }
    // Both fields are set before the first wait, so a caller arriving during the request joins it
    // and does not send a second one.
    state.loading = true;
    state.loadingGeneration = generation;
    std::exception_ptr failure;
    Json answer;
    try {
        answer = co_await m_api.get(u"/chat/api/social/config"_s);
    } catch (...) {
        // Held back and rethrown at the end: leaving here would keep loading set and the waiters
        // waiting.
        failure = std::current_exception();
    }
    // If generation 0 is still on its way when generation 1 starts its own request,
    // loadingGeneration is 1 and the late answer of 0 must not clear the flag.
    if (state.loadingGeneration == generation)
        state.loading = false;
    if (state.generation == generation) {
        // On success this is null and wipes an earlier failure of the same generation.
        state.failure = failure;
        state.failureGeneration = generation;
        // A failed reread keeps what is held; the next call tries again.
        if (!failure)
            state.config = answer;
    }
    // Comes after the state is written, since the woken waiters read their outcome from it.
    Q_EMIT state.gate.settled(generation);
    // Tests the local failure because the shared one is not set when the generation has changed.
    if (failure)
        std::rethrow_exception(failure);
    co_return answer;
}

QCoro::Task<Json> SocialApi::profile(QString userId)
{
    const QString target = path({u"social"_s, u"profile"_s, userId});
    co_return co_await m_api.get(target);
}

QCoro::Task<std::vector<Json>> SocialApi::reports(QString status)
{
    QUrlQuery query;
    query.addQueryItem(u"status"_s, status);
    const Json answer = co_await m_api.get(u"/chat/api/moderation/reports"_s, query);
    co_return replyRows(answer, "reports");
}

QCoro::Task<Json> SocialApi::dismissReports(QString postId, std::optional<QString> commentId)
{
    // commentId is sent as null when the post itself is meant, whereas report() leaves the key
    // out.
    Json body = {{"postId", postId.toStdString()}, {"commentId", nullptr}};
    if (commentId)
        body["commentId"] = commentId->toStdString();
    co_return co_await m_api.post(u"/chat/api/moderation/reports/dismiss"_s, std::move(body));
}

QCoro::Task<Json> SocialApi::removePost(QString id, QString reason)
{
    Json body = {{"reason", reason.toStdString()}};
    const QString target = path({u"moderation"_s, u"posts"_s, id, u"remove"_s});
    co_return co_await m_api.post(target, std::move(body));
}

QCoro::Task<Json> SocialApi::restorePost(QString id)
{
    const QString target = path({u"moderation"_s, u"posts"_s, id, u"restore"_s});
    Json empty = Json::object();
    co_return co_await m_api.post(target, std::move(empty));
}

QCoro::Task<Json> SocialApi::removeComment(QString id)
{
    const QString target = path({u"moderation"_s, u"comments"_s, id, u"remove"_s});
    Json empty = Json::object();
    co_return co_await m_api.post(target, std::move(empty));
}

QCoro::Task<Json> SocialApi::upload(QString path, QString filename,
                                    std::function<void(double)> onProgress)
{
    // An empty name is passed on as no name at all.
    std::optional<QString> name;
    if (!filename.isEmpty())
        name = filename;
    co_return co_await m_chat.upload(std::move(path), std::move(name), std::move(onProgress));
}

// Asks the server just when the user's id is not known yet, so repeated calls cost no request once
// it is.
QCoro::Task<> SocialApi::ensureMe()
{
    if (!m_chat.myId())
        co_await m_chat.loadMe();
}

QString SocialApi::avatarUrl(const QString &userId) const
{
    return m_chat.avatarUrl(userId);
}

QString SocialApi::mediaUrl(const QString &attachmentId) const
{
    return m_chat.attachmentUrl(attachmentId);
}

QHash<QString, QString> SocialApi::headers() const
{
    return m_api.authHeaders();
}

std::optional<QString> SocialApi::myId() const
{
    return m_chat.myId();
}

// Reads the held configuration and starts no request: 90 applies until one is loaded, or when the
// value is not a number. A fraction is cut off, so 60.5 gives 60. maxMedia() follows the same
// pattern with 10.
int SocialApi::maxReelSeconds() const
{
    if (!m_state->config)
        return 90;
    const auto it = m_state->config->find("maxReelSeconds");
    return it != m_state->config->end() && it->is_number() ? static_cast<int>(it->get<double>())
                                                           : 90;
}

int SocialApi::maxMedia() const
{
    if (!m_state->config)
        return 10;
    const auto it = m_state->config->find("maxMedia");
    return it != m_state->config->end() && it->is_number() ? static_cast<int>(it->get<double>())
                                                           : 10;
}

// Requires a real boolean true; a missing configuration, a missing key, 1 or "true" all mean no.
bool SocialApi::isAdmin() const
{
    if (!m_state->config)
        return false;
    const auto it = m_state->config->find("isAdmin");
    return it != m_state->config->end() && it->is_boolean() && it->get<bool>();
}

// A request on its way is not cancelled. Raising the generation makes loadConfig() discard its
// outcome, and waiters that had joined it ask again.
void SocialApi::forgetConfig()
{
    m_state->config.reset();
    m_state->failure = nullptr;
    ++m_state->generation;
}

} // namespace velto::social
