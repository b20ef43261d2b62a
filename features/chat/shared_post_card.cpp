/*
 * Serves the cards of shared posts from one process-wide table of lookups keyed by post id. Giving
 * a card an id starts a request when the table has no entry for it; the answer is stored first and
 * then announced by signal, and a card showing that id emits its own change. The getters keep no
 * copy: they read the table on every call, so an entry replaced or cleared shows at the next read.
 */
#include "features/chat/shared_post_card.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/session_scope.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"

#include <QHash>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

namespace {

// Read when a card is constructed, so a later change does not reach cards that already exist.
ChatApi *g_postCardApi = nullptr;

// The outcome of one post's lookup; kept for the whole process, a failure included.
struct Lookup
{
    // False while the request runs. An id without an entry gives the same default value, so
    // status() says "waiting" for both.
    bool done = false;
    bool available = false;
    QString thumbId;
    bool hasMedia = false;
    bool video = false;
};

// Tells the cards that a lookup finished.
class Lookups final : public QObject
{
    Q_OBJECT
public:
    static Lookups &instance()
    {
        static Lookups lookups;
        // What one user may see is not the next user's to learn.
        [[maybe_unused]] static const bool registered = [] {
            core::SessionScope::instance().add(u"shared_posts"_s, [] { lookups.entries.clear(); });
            return true;
        }();
        return lookups;
    }

    QHash<QString, Lookup> entries;

Q_SIGNALS:
    void finished(const QString &postId);
};

Lookup readPost(const core::Json &post)
{
    Lookup lookup;
    lookup.done = true;
    lookup.available = true;
    const auto media = post.find("media");
    // A post without usable media still counts as available; it returns here with hasMedia false.
    if (media == post.end() || !media->is_array() || media->empty() || !(*media)[0].is_object())
        return lookup;
    const core::Json &first = (*media)[0];
    lookup.hasMedia = true;
    lookup.video = core::stringMember(first, "type") == u"video"_s;
    // An empty id leaves hasMedia true while thumbUrl() returns an empty string.
    lookup.thumbId = lookup.video ? core::stringMember(first, "coverAttachmentId")
                                  : core::stringMember(first, "attachmentId");
    return lookup;
}

// The id is taken by value because the coroutine may still need it after the caller's string is
// gone.
QCoro::Task<> lookUp(ChatApi &api, QString postId)
{
    Lookup lookup;
    // Preset to done and unavailable, so an exception also ends the wait with a definite result.
    lookup.done = true;
    try {
        lookup = readPost(co_await api.post(postId));
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "shared post not available:" << e.what();
    }
    // Stored before the signal, because the cards read the table again in response to it.
    Lookups::instance().entries.insert(postId, lookup);
    Q_EMIT Lookups::instance().finished(postId);
}

} // namespace

void SharedPostCardState::setApi(ChatApi *api)
{
    g_postCardApi = api;
}

void SharedPostCardState::forgetLookups()
{
    Lookups::instance().entries.clear();
}

SharedPostCardState::SharedPostCardState(QObject *parent)
    : SharedPostCardState(g_postCardApi ? *g_postCardApi : ChatApi::instance(), parent)
{}

SharedPostCardState::SharedPostCardState(ChatApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    connect(&Lookups::instance(), &Lookups::finished, this, [this](const QString &postId) {
        if (postId == m_postId)
            Q_EMIT changed();
    });
}

void SharedPostCardState::setPostId(const QString &postId)
{
    if (m_postId == postId)
        return;
    m_postId = postId;
    Q_EMIT postIdChanged();
    auto &entries = Lookups::instance().entries;
    if (!postId.isEmpty() && !entries.contains(postId)) {
        // Recorded before the answer, so that other cards of this post wait for this lookup.
        entries.insert(postId, Lookup{});
        core::detach(lookUp(m_api, postId), lcChat(), "shared post");
    }
    // Needed even when no lookup was started: the getters now read another id's entry.
    Q_EMIT changed();
}

QString SharedPostCardState::status() const
{
    if (m_postId.isEmpty())
        return u"unavailable"_s;
    const Lookup lookup = Lookups::instance().entries.value(m_postId);
    if (!lookup.done)
        return u"waiting"_s;
    return lookup.available ? u"available"_s : u"unavailable"_s;
}

QString SharedPostCardState::thumbUrl() const
{
    const Lookup lookup = Lookups::instance().entries.value(m_postId);
    return lookup.available && !lookup.thumbId.isEmpty() ? m_api.attachmentUrl(lookup.thumbId)
                                                         : QString();
}

bool SharedPostCardState::hasMedia() const
{
    return Lookups::instance().entries.value(m_postId).hasMedia;
}

bool SharedPostCardState::isVideo() const
{
    return Lookups::instance().entries.value(m_postId).video;
}

void SharedPostCardState::open() const
{
    if (m_postId.isEmpty())
        return;
    // Encoding keeps the id within one path segment: "a/b" becomes "a%2Fb".
    ChatShell::instance().openLocation(u"/social/post/"_s +
                                       QString::fromLatin1(QUrl::toPercentEncoding(m_postId)));
}

} // namespace velto::chat

#include "moc_shared_post_card.cpp"
#include "shared_post_card.moc"
