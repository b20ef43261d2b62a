/*
 * Drives one reel page: setPost() and setActive() lead through a timer to a single view report,
 * likes change the post at once and are sent afterwards, and saving, deleting and taking down go
 * through run(). Requests run detached from their callers, so the post or the page may disappear
 * before an answer comes; each coroutine therefore keeps a QPointer to the objects it touches
 * afterwards. Successful saves and removals are also announced through SocialUi.
 */
#include "features/social/reel_page_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "features/social/social_api.h"
#include "features/social/social_log.h"
#include "features/social/social_post.h"
#include "features/social/social_ui.h"

#include <QVariantMap>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {
namespace {

QVariantMap reelMenuItem(const QString &key, const QString &label, const QString &glyph,
                         bool bad = false)
{
    return {{u"key"_s, key}, {u"label"_s, label}, {u"glyph"_s, glyph}, {u"bad"_s, bad}};
}

} // namespace

ReelPageState::ReelPageState(QObject *parent) : ReelPageState(SocialApi::instance(), parent) {}

ReelPageState::ReelPageState(SocialApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_viewTimer(core::Clock::instance().createTimer())
{
    connect(m_viewTimer.get(), &core::ClockTimer::timeout, this, [this] {
        if (m_viewed || !m_post)
            return;
        // Set before the request goes out, so a failed view is not sent again.
        m_viewed = true;
        core::detach(sendView(0), lcSocial(), "reel view");
    });
}

ReelPageState::~ReelPageState() = default;

void ReelPageState::setPost(Post *post)
{
    if (m_post == post)
        return;
    m_post = post;
    Q_EMIT postChanged();
    // The post and the active flag may come in either order; whichever comes last starts the
    // timer.
    scheduleView();
}

void ReelPageState::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    // Leaving after 700 ms stops the timer and counts nothing; coming back starts a full second
    // again.
    if (active)
        scheduleView();
    else
        m_viewTimer->stop();
}

void ReelPageState::scheduleView()
{
    if (!m_active || !m_post || m_viewed || m_post->mine())
        return;
    m_viewTimer->start(std::chrono::milliseconds(kViewDelayMs));
}

QCoro::Task<> ReelPageState::sendView(qint64 watchedMs)
{
    // The callers have checked m_post. After the wait no member is used, since page and post may
    // both be gone.
    const QPointer<Post> post = m_post;
    const QString id = post->id();
    try {
        const core::Json answer = co_await m_api.view(id, watchedMs);
        // Only the first view's counts are taken: the watched-time report changes nothing shown.
        if (post && watchedMs == 0) {
            post->applyStats(answer);
            post->touch();
        }
    } catch (const std::exception &e) {
        qCDebug(lcSocial) << "reel view not counted:" << e.what();
    }
}

void ReelPageState::watched(qint64 ms)
{
    // 500 ms is dropped, 501 is sent. The value is then above 0, which keeps sendView() from
    // applying the answer's counts.
    if (!m_post || m_post->mine() || ms <= kMinWatchedMs)
        return;
    core::detach(sendView(ms), lcSocial(), "watched time");
}

void ReelPageState::like()
{
    if (!m_post)
        return;
    // The post changes before the server answers: 10 likes become 11 at once, and sendLike() takes
    // the step back to 10 on failure.
    const bool target = !m_post->liked();
    m_post->setLiked(target);
    m_post->setLikeCount(m_post->likeCount() + (target ? 1 : -1));
    m_post->touch();
    core::detach(sendLike(target), lcSocial(), "reel like");
}

void ReelPageState::doubleTap()
{
    ++m_burst;
    Q_EMIT burstChanged();
    // A liked reel still gets its burst, but like() would unlike it, hence the check.
    if (m_post && !m_post->liked())
        like();
}

QCoro::Task<> ReelPageState::sendLike(bool target)
{
    const QPointer<Post> post = m_post;
    const QString id = post->id();
    try {
        core::Json answer = co_await m_api.like(id, target);
        if (!post)
            co_return;
        // The requested state replaces whatever the answer says about liked before the stats are
        // applied.
        answer["liked"] = target;
        post->applyStats(answer);
        post->touch();
    } catch (const std::exception &) {
        if (!post)
            co_return;
        post->setLiked(!target);
        post->setLikeCount(post->likeCount() + (target ? -1 : 1));
        post->touch();
    }
}

QVariantList ReelPageState::menuItems() const
{
    QVariantList items;
    if (!m_post)
        return items;
    items << (m_post->saved()
                  ? reelMenuItem(u"save"_s, u"Hapus dari koleksi"_s, u"bookmark_remove"_s)
                  : reelMenuItem(u"save"_s, u"Simpan"_s, u"bookmark_add"_s));
    if (m_post->mine()) {
        items << reelMenuItem(u"viewers"_s, u"Penonton"_s, u"bar_chart"_s);
        items << reelMenuItem(u"delete"_s, u"Hapus Reels"_s, u"delete"_s, true);
    } else {
        items << reelMenuItem(u"report"_s, u"Laporkan"_s, u"flag"_s);
        // isAdmin() is false until the configuration is loaded, so this entry is missing until
        // then.
        if (m_api.isAdmin())
            items << reelMenuItem(u"remove"_s, u"Turunkan (admin)"_s, u"gavel"_s, true);
    }
    return items;
}

void ReelPageState::save()
{
    core::detach(run(u"save"_s), lcSocial(), "reel save");
}

void ReelPageState::deleteReel()
{
    core::detach(run(u"delete"_s), lcSocial(), "reel delete");
}

void ReelPageState::takeDown()
{
    core::detach(run(u"remove"_s), lcSocial(), "reel take down");
}

QCoro::Task<> ReelPageState::run(QString key)
{
    const QPointer<ReelPageState> self(this);
    const QPointer<Post> post = m_post;
    if (!post)
        co_return;
    // Copied because postRemoved() needs the id when the post itself may be gone.
    const QString id = post->id();
    try {
        if (key == u"save"_s) {
            // Unlike a like, a save changes the post after the server has agreed, so a failure has
            // nothing to roll back.
            const bool target = !post->saved();
            co_await m_api.save(id, target);
            // Sent even when this page is gone, since the collection on the server has changed.
            Q_EMIT SocialUi::instance().savesChanged();
            if (!self || !post)
                co_return;
            post->setSaved(target);
            post->touch();
            Q_EMIT toast(target ? u"Disimpan ke koleksi"_s : u"Dihapus dari koleksi"_s, false);
        } else if (key == u"delete"_s) {
            co_await m_api.remove(id);
            if (self)
                Q_EMIT removed();
            Q_EMIT SocialUi::instance().postRemoved(id);
        } else {
            // Of the callers, takeDown() alone passes a key that ends here.
            const QString reason = u"Melanggar pedoman komunitas VELTO"_s;
            co_await m_api.removePost(id, reason);
            if (self)
                Q_EMIT removed();
            Q_EMIT SocialUi::instance().postRemoved(id);
        }
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

} // namespace velto::social

#include "moc_reel_page_state.cpp"
