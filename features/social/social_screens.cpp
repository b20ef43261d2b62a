/*
 * Turns social locations into screens and holds the state objects behind the QML pages for home, a
 * single post, a profile, explore and shared-post cards. A call such as load() hands a coroutine
 * to core::detach; it awaits SocialApi, stores the answer and emits a change signal, on which
 * bindings read the getters again. The page may close during a wait, so a QPointer tells the
 * coroutine whether its object is still there. The page setters only record an id and need load()
 * after them, while a shared-post card starts its own lookup and shares one cache with the other
 * cards.
 */
#include "features/social/social_screens.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/session_scope.h"
#include "features/chat/chat_api.h"
#include "features/social/social_api.h"
#include "features/social/social_log.h"
#include "features/social/social_post.h"
#include "features/social/social_ui.h"

#include <QHash>
#include <QJSEngine>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {
namespace {

using core::Json;

// The posts shared into chat that this user could see, and the lookups under way.
class SharedPostCache final : public QObject
{
    Q_OBJECT
public:
    static SharedPostCache &instance()
    {
        static SharedPostCache cache;
        // A second function-local static, so the sign-out callback is added once, on the first
        // call, and not each time the cache is asked for. The callback names the static cache
        // directly and needs no capture.
        [[maybe_unused]] static const bool registered = [] {
            core::SessionScope::instance().add(u"shared posts"_s, [] {
                cache.posts.clear();
                cache.pending.clear();
                ++cache.epoch;
            });
            return true;
        }();
        return cache;
    }

    QHash<QString, Json> posts;
    // Ids with a request under way. A card whose id is in here starts no second request and waits
    // for finished() instead.
    QSet<QString> pending;
    // Goes up by one each time the session callback empties the cache. A lookup remembers the
    // value it started with and compares it after the wait, which tells it whether its answer
    // still belongs to the current session.
    quint64 epoch = 0;

Q_SIGNALS:
    void finished(const QString &postId, bool available);
};

} // namespace

// Judges a location by its number of path segments. "/social?tab=reels" has one and gives screen
// "feed" with param "1"; "/social/saved" has two and gives "saved"; "/social/tag/rapat" has three
// and gives "tag" with param "rapat". "/social/post" without an id matches no branch and leaves
// the screen empty.
SocialTarget socialTarget(const QString &location)
{
    const QUrl url(location);
    // Split while still percent-encoded, so an encoded slash stays inside its segment:
    // "/social/tag/a%2Fb" gives three parts, and the last is decoded to "a/b" afterwards. Decoding
    // first would give four parts and no screen.
    const QStringList parts = url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    SocialTarget target;
    if (parts.isEmpty() || parts.front() != u"social"_s)
        return target;
    const QUrlQuery query(url);
    if (parts.size() == 1) {
        const QString tab = query.queryItemValue(u"tab"_s);
        target.screen = u"feed"_s;
        // The tab travels as a number in text form; a missing or unknown tab falls back to "0".
        target.param = tab == u"reels"_s ? u"1"_s : tab == u"explore"_s ? u"2"_s : u"0"_s;
        return target;
    }
    const QString child = parts.at(1);
    const QString value =
        parts.size() == 3 ? QUrl::fromPercentEncoding(parts.at(2).toUtf8()) : QString();
    if (parts.size() == 2 &&
        (child == u"reels"_s || child == u"saved"_s || child == u"moderation"_s)) {
        target.screen = child;
    } else if (parts.size() == 2 && child == u"new"_s) {
        target.screen = u"new"_s;
        target.reel = query.queryItemValue(u"reel"_s) == u"1"_s;
    } else if (parts.size() == 3 && !value.isEmpty()) {
        if (child == u"post"_s)
            target.screen = u"post"_s;
        else if (child == u"u"_s)
            target.screen = u"user"_s;
        else if (child == u"tag"_s)
            target.screen = u"tag"_s;
        // Set even when the child is none of the three above, so a caller has to go by the screen
        // and not by a filled param.
        target.param = value;
    }
    return target;
}

// Accepts a QVariantList, a QStringList or a map holding a list under "paths"; other types give an
// empty result. Entries that are not strings are dropped, so a list of "a.jpg" and 5 yields just
// "a.jpg".
QStringList composerPaths(const QVariant &extra)
{
    QVariantList list;
    if (extra.typeId() == QMetaType::QVariantList || extra.typeId() == QMetaType::QStringList)
        list = extra.toList();
    else if (extra.typeId() == QMetaType::QVariantMap)
        list = extra.toMap().value(u"paths"_s).toList();
    QStringList paths;
    for (const QVariant &entry : list) {
        if (entry.typeId() == QMetaType::QString)
            paths << entry.toString();
    }
    return paths;
}

// --- SocialHomeState

SocialHomeState::SocialHomeState(QObject *parent) : SocialHomeState(SocialApi::instance(), parent)
{}

SocialHomeState::SocialHomeState(SocialApi &api, QObject *parent) : QObject(parent), m_api(api) {}

bool SocialHomeState::admin() const
{
    return m_api.isAdmin();
}

void SocialHomeState::open()
{
    core::detach(load(), lcSocial(), "social config");
}

// The steps fail separately: a configuration that can't be read is logged, changed() still goes
// out so that admin is read again, and the chat user is asked for after that.
QCoro::Task<> SocialHomeState::load()
{
    const QPointer<SocialHomeState> self(this);
    try {
        // Read afresh, so a right taken away since is not kept.
        co_await m_api.reloadConfig();
    } catch (const std::exception &e) {
        qCDebug(lcSocial) << "social config failed:" << e.what();
    }
    if (!self)
        co_return;
    Q_EMIT changed();
    try {
        co_await m_api.ensureMe();
    } catch (const std::exception &e) {
        qCDebug(lcSocial) << "chat user not known:" << e.what();
    }
}

// --- PostDetailState

PostDetailState::PostDetailState(QObject *parent) : PostDetailState(SocialApi::instance(), parent)
{}

PostDetailState::PostDetailState(SocialApi &api, QObject *parent) : QObject(parent), m_api(api) {}

// Records the id without fetching. The early return keeps a binding that writes the same id again
// from causing another changed().
void PostDetailState::setPostId(const QString &postId)
{
    if (m_postId == postId)
        return;
    m_postId = postId;
    Q_EMIT changed();
}

// Clears an earlier error at once but leaves the post in place, so a reload keeps showing it until
// the new answer arrives.
void PostDetailState::load()
{
    m_errorText.clear();
    Q_EMIT changed();
    core::detach(fetch(), lcSocial(), "post detail");
}

QCoro::Task<> PostDetailState::fetch()
{
    const QPointer<PostDetailState> self(this);
    try {
        co_await m_api.config();
    } catch (const std::exception &e) {
        qCDebug(lcSocial) << "post detail: no configuration:" << e.what();
    }
    if (!self)
        co_return;
    // Read after the configuration wait, so an id set in the meantime is the one asked for.
    const QString id = m_postId;
    try {
        Json answer = co_await m_api.post(id);
        if (!self)
            co_return;
        // The page is the parent at first, so an ordinary post is deleted along with it.
        auto *post = new Post(std::move(answer), this);
        m_post = post;
        Q_EMIT changed();
        if (post->isReel()) {
            // The pager outlives this page: the post belongs to whoever still holds it.
            post->setParent(nullptr);
            // Handing over needs both steps. The QML engine does not collect an object that has a
            // parent, and with the page as parent the post would be deleted when the page closes.
            // It must be done before reel() is emitted, as the receiver may close the page. m_post
            // is a QPointer and turns null once the post is deleted.
            QJSEngine::setObjectOwnership(post, QJSEngine::JavaScriptOwnership);
            Q_EMIT reel(post);
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_errorText = core::friendlyError(e);
        Q_EMIT changed();
    }
}

// --- SocialProfileState

SocialProfileState::SocialProfileState(QObject *parent)
    : SocialProfileState(SocialApi::instance(), parent)
{}

SocialProfileState::SocialProfileState(SocialApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    // The counts follow what the user did elsewhere: a new post on one's own profile, a deleted
    // or taken-down one on any. The profile shown stays while they are asked for again.
    const SocialUi &ui = SocialUi::instance();
    // Passing this as context ends the connection with the object. Without a loaded profile there
    // are no counts on show to refresh, and a new post can only change the user's own.
    connect(&ui, &SocialUi::published, this, [this] {
        if (m_profile && me())
            core::detach(fetch(true), lcSocial(), "social profile counts");
    });
    connect(&ui, &SocialUi::postRemoved, this, [this] {
        if (m_profile)
            core::detach(fetch(true), lcSocial(), "social profile counts");
    });
}

void SocialProfileState::setUserId(const QString &userId)
{
    if (m_userId == userId)
        return;
    m_userId = userId;
    Q_EMIT changed();
}

// Gives an empty object while nothing is loaded, and also when "user" is missing or not an object.
// The getters built on it can therefore look up members without checking first, and fall back to
// their defaults.
Json SocialProfileState::user() const
{
    if (!m_profile)
        return Json::object();
    const auto it = m_profile->find("user");
    return it != m_profile->end() && it->is_object() ? *it : Json::object();
}

Json SocialProfileState::counts() const
{
    if (!m_profile)
        return Json::object();
    const auto it = m_profile->find("counts");
    return it != m_profile->end() && it->is_object() ? *it : Json::object();
}

// The literal "me" counts without knowing the own id. A real id matches only once the API knows
// who is signed in, which is why fetch() waits for ensureMe() first.
bool SocialProfileState::me() const
{
    return m_userId == u"me"_s || (m_api.myId() && *m_api.myId() == m_userId);
}

// Comes from the answer and not from m_userId, which may be just "me". It is empty until a profile
// has loaded.
QString SocialProfileState::id() const
{
    return core::memberText(user(), "id").value_or(QString());
}

// Prefers "@" plus the username, then the plain name, then a fixed word, so the page has a heading
// even before the answer arrives.
QString SocialProfileState::title() const
{
    const Json u = user();
    if (const auto username = core::memberText(u, "username"))
        return u"@"_s + *username;
    if (const auto name = core::memberText(u, "name"))
        return *name;
    return u"Profil"_s;
}

QString SocialProfileState::name() const
{
    return core::memberText(user(), "name").value_or(QString());
}

// Empty parts are left out before joining, so a user with only a department gets no stray
// separator.
QString SocialProfileState::subtitle() const
{
    QStringList parts;
    for (const char *key : {"position", "department"}) {
        const QString value = core::memberText(user(), key).value_or(QString());
        if (!value.isEmpty())
            parts << value;
    }
    return parts.join(u" · "_s);
}

QString SocialProfileState::bio() const
{
    return core::memberText(user(), "bio").value_or(QString());
}

bool SocialProfileState::hasAvatar() const
{
    return !core::memberText(user(), "avatarUrl").value_or(QString()).isEmpty();
}

QString SocialProfileState::posts() const
{
    const Json c = counts();
    return c.contains("posts") ? core::textOf(c["posts"]) : u"0"_s;
}

QString SocialProfileState::reels() const
{
    const Json c = counts();
    return c.contains("reels") ? core::textOf(c["reels"]) : u"0"_s;
}

// Read as a double so that whole and fractional JSON numbers both work; the fraction is cut off,
// 12.9 becoming 12. A missing or non-numeric value counts as 0.
QString SocialProfileState::likes() const
{
    const Json c = counts();
    const auto it = c.find("likes");
    return compactCount(it != c.end() && it->is_number() ? static_cast<qint64>(it->get<double>())
                                                         : 0);
}

// Keeps the profile already held. loading() needs both no profile and no error, so a reload shows
// the old data and not a loading state.
void SocialProfileState::load()
{
    m_errorText.clear();
    Q_EMIT changed();
    core::detach(fetch(false), lcSocial(), "social profile");
}

// Serves the first load and the recount. A failed first load puts its message in m_errorText,
// while a quiet one returns before touching it, so a good profile is not replaced by an error.
QCoro::Task<> SocialProfileState::fetch(bool quiet)
{
    const QPointer<SocialProfileState> self(this);
    const QString userId = m_userId;
    try {
        co_await m_api.ensureMe();
        Json answer = co_await m_api.profile(userId);
        if (!self)
            co_return;
        m_profile = std::move(answer);
        Q_EMIT changed();
    } catch (const std::exception &e) {
        // A recount that failed leaves the profile as it was.
        if (!self || quiet)
            co_return;
        m_errorText = core::friendlyError(e);
        Q_EMIT changed();
    }
}

// Does nothing until the answer has supplied an id; "me" itself is never passed on as the chat
// partner unless the answer says so.
void SocialProfileState::message()
{
    const QString target = id();
    if (!target.isEmpty())
        core::detach(direct(target), lcSocial(), "direct chat");
}

// Takes the id by value because the detached coroutine keeps running after message() has returned;
// a reference would point at a string that is gone.
QCoro::Task<> SocialProfileState::direct(QString userId)
{
    const QPointer<SocialProfileState> self(this);
    try {
        const QString conversation = co_await m_api.chat().createDirect(userId);
        if (self)
            Q_EMIT openChat(u"/chat/"_s + core::pathSegment(conversation));
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

// --- ExploreState

ExploreState::ExploreState(QObject *parent) : ExploreState(SocialApi::instance(), parent) {}

ExploreState::ExploreState(SocialApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_timer(core::Clock::instance().createTimer())
{
    // Runs when the typing pause is over. Text that trims to the current query emits nothing, so
    // adding a space after "rapat" does not make the grid load again.
    connect(m_timer.get(), &core::ClockTimer::timeout, this, [this] {
        const QString query = m_pending.trimmed();
        if (query == m_query)
            return;
        m_query = query;
        Q_EMIT queryChanged();
    });
}

// Defined here because the header only forward-declares ClockTimer, and unique_ptr needs the
// complete type to delete it.
ExploreState::~ExploreState() = default;

// Works as a pair with gridHashtag(): at most one of them is filled. "rapat" gives a text query
// and no hashtag, "#rapat" gives the hashtag "rapat" and no text query, and a lone "#" leaves both
// empty.
QString ExploreState::gridQuery() const
{
    return m_query.startsWith(u'#') ? QString() : m_query;
}

QString ExploreState::gridHashtag() const
{
    return m_query.startsWith(u'#') ? m_query.mid(1) : QString();
}

void ExploreState::load()
{
    core::detach(fetch(), lcSocial(), "trending hashtags");
}

QCoro::Task<> ExploreState::fetch()
{
    const QPointer<ExploreState> self(this);
    try {
        const std::vector<Json> rows = co_await m_api.hashtags();
        if (!self)
            co_return;
        // Built aside and assigned when complete, so an exception on the way leaves the earlier
        // hashtags standing. A tag "rapat" with count 12 gets the label "#rapat · 12" and the
        // tooltip "12 postingan".
        QVariantList list;
        for (const Json &row : rows) {
            const QString tag = core::memberText(row, "tag").value_or(QString());
            const QString count = QString::number(row.value("count", 0));
            list << QVariantMap{{u"tag"_s, tag},
                                {u"label"_s, u"#"_s + tag + u" · "_s + count},
                                {u"tooltip"_s, count + u" postingan"_s},
                                {u"route"_s, tagRoute(tag)}};
        }
        m_hashtags = list;
        Q_EMIT hashtagsChanged();
    } catch (const std::exception &e) {
        qCDebug(lcSocial) << "hashtags not loaded:" << e.what();
    }
}

// Only the latest text is kept, and m_query stays unchanged until the timer fires.
void ExploreState::textEdited(const QString &text)
{
    m_pending = text;
    m_timer->start(std::chrono::milliseconds(kDebounceMs));
}

// Works on the text passed in, so it does not wait for the typing pause. " #Rapat " leads to the
// route of "rapat"; text without a leading "#" returns an empty string.
QString ExploreState::submitted(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u'#'))
        return {};
    return tagRoute(trimmed.mid(1).toLower());
}

// --- SharedPostState

SharedPostState::SharedPostState(QObject *parent) : SharedPostState(SocialApi::instance(), parent)
{}

SharedPostState::SharedPostState(SocialApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    // finished() reaches every living card, so each picks out its own id. A card that has moved on
    // to another post ignores the late answer.
    connect(&SharedPostCache::instance(), &SharedPostCache::finished, this,
            [this](const QString &postId, bool available) {
                if (postId != m_postId)
                    return;
                m_waiting = false;
                m_failed = !available;
                Q_EMIT changed();
            });
}

void SharedPostState::forget()
{
    SharedPostCache::instance().posts.clear();
    SharedPostCache::instance().pending.clear();
}

// Three cases: a cached post is available at once, one already being looked up is waited for, and
// an unknown one starts a lookup. An empty id starts nothing and shows as unavailable.
void SharedPostState::setPostId(const QString &postId)
{
    if (m_postId == postId)
        return;
    m_postId = postId;
    m_failed = false;
    SharedPostCache &cache = SharedPostCache::instance();
    m_waiting = !postId.isEmpty() && !cache.posts.contains(postId);
    if (m_waiting && !cache.pending.contains(postId)) {
        // Marked before the lookup starts, because a QCoro task runs at once up to its first real
        // wait. If it ended straight away, inserting afterwards would leave the id pending for
        // good.
        cache.pending.insert(postId);
        core::detach(lookUp(postId), lcSocial(), "shared post");
    }
    Q_EMIT changed();
}

// Needs no QPointer: after the wait it touches only its own locals and the static cache. The card
// that asked may be gone by then, and the answer still serves others showing the same post.
QCoro::Task<> SharedPostState::lookUp(QString postId)
{
    SharedPostCache &cache = SharedPostCache::instance();
    const quint64 epoch = cache.epoch;
    bool available = false;
    try {
        Json post = co_await m_api.post(postId);
        // An answer for the user who signed out is not the next user's to see.
        if (epoch == cache.epoch) {
            cache.posts.insert(postId, std::move(post));
            available = true;
        }
    } catch (const std::exception &e) {
        qCDebug(lcSocial) << "shared post not available:" << e.what();
    }
    // Suppose the lookup began at epoch 3 and a sign-out made it 4. The pending set was emptied
    // then and may now hold the same id for the new session, so this old lookup must neither
    // remove it nor report a result.
    if (epoch != cache.epoch)
        co_return;
    // Removed before the signal, so a slot that sets the same id on another card after a failure
    // can start a fresh lookup.
    cache.pending.remove(postId);
    Q_EMIT cache.finished(postId, available);
}

// Failure and a missing id are tested first; "available" is simply what remains when the card is
// not waiting.
QString SharedPostState::status() const
{
    if (m_postId.isEmpty() || m_failed)
        return u"unavailable"_s;
    return m_waiting ? u"waiting"_s : u"available"_s;
}

QString SharedPostState::thumbUrl() const
{
    const Json post = SharedPostCache::instance().posts.value(m_postId);
    const Post wrapped(post);
    const auto thumb = wrapped.thumbAttachmentId();
    return thumb && !thumb->isEmpty() ? m_api.mediaUrl(*thumb) : QString();
}

bool SharedPostState::hasMedia() const
{
    const Post wrapped(SharedPostCache::instance().posts.value(m_postId));
    return !wrapped.media().empty();
}

// The first item alone decides, so a photo followed by a video is not shown as a video. The empty
// check has to come first, since front() needs an element.
bool SharedPostState::video() const
{
    const Post wrapped(SharedPostCache::instance().posts.value(m_postId));
    const auto media = wrapped.media();
    return !media.empty() && media.front().isVideo();
}

QString SharedPostState::route() const
{
    return m_postId.isEmpty() ? QString() : postRoute(m_postId);
}

} // namespace velto::social

#include "moc_social_screens.cpp"
#include "social_screens.moc"
