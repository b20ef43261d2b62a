/*
 * Fetches the user's own latest posts and turns them into plain maps for the view. load() raises
 * the loading flag and starts fetch(), which builds its result in local variables and publishes
 * posts, failure and loading together with one changed(). The open methods hand locations to
 * ChatShell.
 */
#include "features/chat/my_social_section_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

// Not owned, and read only when a card is constructed.
ChatApi *g_socialSectionApi = nullptr;

} // namespace

void MySocialSectionState::setApi(ChatApi *api)
{
    g_socialSectionApi = api;
}

MySocialSectionState::MySocialSectionState(QObject *parent)
    : MySocialSectionState(g_socialSectionApi ? *g_socialSectionApi : ChatApi::instance(), parent)
{}

MySocialSectionState::MySocialSectionState(ChatApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

void MySocialSectionState::load()
{
    m_loading = true;
    m_failed = false;
    Q_EMIT changed();
    core::detach(fetch(), lcChat(), "own posts");
}

QCoro::Task<> MySocialSectionState::fetch()
{
    const QPointer<MySocialSectionState> self(this);
    ChatApi &api = m_api;
    QVariantList posts;
    bool failed = false;
    try {
        // The own id is needed to ask for posts; the profile is loaded only when it is not known
        // yet.
        if (!api.myId())
            co_await api.loadMe();
        if (api.myId()) {
            const std::vector<core::Json> answer = co_await api.userPosts(*api.myId(), kLimit);
            for (const core::Json &post : answer) {
                posts << QVariantMap{
                    {u"id"_s, core::memberText(post, "id").value_or(QString())},
                    {u"caption"_s, core::memberText(post, "caption").value_or(QString())},
                    {u"reel"_s, core::stringMember(post, "kind") == u"reel"_s},
                };
            }
        } else {
            // The profile loaded without an id, so there is nobody to ask about: reported as a
            // failure, not as an empty strip.
            failed = true;
        }
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "own posts not loaded:" << e.what();
        failed = true;
    }
    // The card may have gone during either wait; from here on members are touched.
    if (!self)
        co_return;
    // After a failure this is empty, so posts of an earlier load do not stay beside the failed
    // flag.
    m_posts = std::move(posts);
    m_failed = failed;
    m_loading = false;
    Q_EMIT changed();
}

void MySocialSectionState::open(const QString &location) const
{
    ChatShell::instance().openLocation(location);
}

void MySocialSectionState::openPost(const QString &postId) const
{
    if (postId.isEmpty())
        return;
    // The id is one path segment, whatever it holds.
    ChatShell::instance().openLocation(u"/social/post/"_s +
                                       QString::fromLatin1(QUrl::toPercentEncoding(postId)));
}

} // namespace velto::chat

#include "moc_my_social_section_state.cpp"
