/*
 * Applies what the user does on one card to the shared Post and sends it to the server. Likes and
 * saves change the Post first, and a detached coroutine then confirms or undoes the change; the
 * menu actions go through run(), which touches the Post after the server has answered. The
 * coroutines hold QPointers and copy the post's id before waiting, since the card or the post can
 * be destroyed, or the card given another post, meanwhile. Removals and saves are also announced
 * through SocialUi, so that lists elsewhere can follow.
 */
#include "features/social/post_card_state.h"

#include "core/async.h"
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

// One entry of the options sheet; bad marks the actions that take a post away.
QVariantMap cardMenuItem(const QString &key, const QString &label, const QString &glyph,
                         bool bad = false)
{
    return {{u"key"_s, key}, {u"label"_s, label}, {u"glyph"_s, glyph}, {u"bad"_s, bad}};
}

} // namespace

PostCardState::PostCardState(QObject *parent) : PostCardState(SocialApi::instance(), parent) {}

PostCardState::PostCardState(SocialApi &api, QObject *parent) : QObject(parent), m_api(api) {}

void PostCardState::setPost(Post *post)
{
    if (m_post == post)
        return;
    // The old post may live on in a list, so its signals are cut here; otherwise its changes would
    // still update this card. A post already destroyed reads as null and has no connections left.
    if (m_post)
        disconnect(m_post, nullptr, this, nullptr);
    m_post = post;
    // A card reused for another post may count a view again.
    m_viewed = false;
    if (m_post)
        connect(m_post, &Post::changed, this, &PostCardState::changed);
    Q_EMIT postChanged();
    Q_EMIT changed();
}

QString PostCardState::likesLine() const
{
    if (!m_post || m_post->likeCount() <= 0)
        return {};
    return social::likesLine(m_post->likedBy(), m_post->likeCount());
}

void PostCardState::like()
{
    if (m_post)
        likeTo(!m_post->liked());
}

// Moves the like to the given state and does nothing when it is there already, so repeated calls
// neither shift the count nor send a request. Liking a post with 4 likes shows 5 at once; a
// refusal brings it back to 4.
void PostCardState::likeTo(bool target)
{
    if (!m_post || m_post->liked() == target)
        return;
    m_post->setLiked(target);
    m_post->setLikeCount(m_post->likeCount() + (target ? 1 : -1));
    m_post->touch();
    core::detach(sendLike(target), lcSocial(), "like");
}

QCoro::Task<> PostCardState::sendLike(bool target)
{
    const QPointer<PostCardState> self(this);
    // m_post may point to another post by the time the answer comes, so the coroutine keeps its
    // own pointer to the post that was liked.
    const QPointer<Post> post = m_post;
    const QString id = post->id();
    try {
        core::Json answer = co_await m_api.like(id, target);
        if (!self || !post)
            co_return;
        // The state just sent overrides whatever the answer says about it; the other figures are
        // taken from the server.
        answer["liked"] = target;
        post->applyStats(answer);
        post->touch();
    } catch (const std::exception &e) {
        // A card that went away leaves the optimistic change in the shared post.
        if (!self || !post)
            co_return;
        post->setLiked(!target);
        // Undone relative to the present count instead of restoring a remembered one, so that a
        // count which arrived during the wait is not thrown away.
        post->setLikeCount(post->likeCount() + (target ? -1 : 1));
        post->touch();
        Q_EMIT toast(core::friendlyError(e), true);
    }
}

void PostCardState::doubleTap()
{
    // Raised before likeTo(), which returns early on a liked post: the heart plays again even when
    // there is nothing to send.
    ++m_burst;
    Q_EMIT burstChanged();
    likeTo(true);
}

void PostCardState::save()
{
    if (!m_post)
        return;
    const bool target = !m_post->saved();
    m_post->setSaved(target);
    m_post->touch();
    core::detach(sendSave(target), lcSocial(), "save");
}

QCoro::Task<> PostCardState::sendSave(bool target)
{
    const QPointer<PostCardState> self(this);
    const QPointer<Post> post = m_post;
    const QString id = post->id();
    try {
        co_await m_api.save(id, target);
        // Sent even if the card is gone, because lists of saved posts depend on the server's state
        // and not on this card.
        Q_EMIT SocialUi::instance().savesChanged();
        if (self)
            Q_EMIT toast(target ? u"Disimpan ke koleksi"_s : u"Dihapus dari koleksi"_s, false);
    } catch (const std::exception &e) {
        if (!self || !post)
            co_return;
        post->setSaved(!target);
        post->touch();
        Q_EMIT toast(core::friendlyError(e), true);
    }
}

void PostCardState::markViewed()
{
    if (!m_post || m_viewed || !m_post->hasVideo() || m_post->mine())
        return;
    // Set before sending: one view per card whatever the answer.
    m_viewed = true;
    core::detach(sendView(), lcSocial(), "view");
}

// Works on the post alone and needs no pointer to the card. A failure is merely logged, as the
// user did not ask for anything.
QCoro::Task<> PostCardState::sendView()
{
    const QPointer<Post> post = m_post;
    const QString id = post->id();
    try {
        const core::Json answer = co_await m_api.view(id, 0);
        if (post) {
            post->applyStats(answer);
            post->touch();
        }
    } catch (const std::exception &e) {
        qCDebug(lcSocial) << "view not counted:" << e.what();
    }
}

// Builds the items from the post's present state, so the sheet has to ask again after a change.
// Owners get the editing entries and others get the report entry; an administrator can also take
// down somebody else's active post and restore a removed one, their own included.
QVariantList PostCardState::menuItems() const
{
    QVariantList items;
    if (!m_post)
        return items;
    const bool admin = m_api.isAdmin();
    const bool own = m_post->mine();
    items << cardMenuItem(u"share"_s, u"Bagikan ke chat"_s, u"send"_s);
    items << (m_post->saved()
                  ? cardMenuItem(u"save"_s, u"Hapus dari koleksi"_s, u"bookmark_remove"_s)
                  : cardMenuItem(u"save"_s, u"Simpan"_s, u"bookmark_add"_s));
    if (own) {
        items << cardMenuItem(u"edit"_s, u"Edit keterangan"_s, u"edit"_s);
        items << (m_post->commentsEnabled()
                      ? cardMenuItem(u"comments"_s, u"Matikan komentar"_s, u"comments_disabled"_s)
                      : cardMenuItem(u"comments"_s, u"Aktifkan komentar"_s, u"comment"_s));
        if (m_post->hasVideo())
            items << cardMenuItem(u"viewers"_s, u"Penonton"_s, u"bar_chart"_s);
        items << cardMenuItem(u"delete"_s, u"Hapus postingan"_s, u"delete"_s, true);
    } else {
        items << cardMenuItem(u"report"_s, u"Laporkan"_s, u"flag"_s);
    }
    if (admin && !own && m_post->status() == u"active"_s)
        items << cardMenuItem(u"remove"_s, u"Turunkan (admin)"_s, u"gavel"_s, true);
    if (admin && m_post->status() == u"removed"_s)
        items << cardMenuItem(u"restore"_s, u"Pulihkan (admin)"_s, u"restore"_s);
    return items;
}

void PostCardState::editCaption(const QString &caption)
{
    core::detach(run(u"edit"_s, caption), lcSocial(), "edit caption");
}

void PostCardState::toggleComments()
{
    core::detach(run(u"comments"_s, {}), lcSocial(), "comments switch");
}

void PostCardState::deletePost()
{
    core::detach(run(u"delete"_s, {}), lcSocial(), "delete post");
}

void PostCardState::takeDown(const QString &reason)
{
    core::detach(run(u"remove"_s, reason.trimmed()), lcSocial(), "take down");
}

void PostCardState::restore()
{
    core::detach(run(u"restore"_s, {}), lcSocial(), "restore");
}

// Carries out one menu action by its key; text is the caption for "edit" and the reason for
// "remove". Nothing is changed ahead of the answer, so a failure needs no rollback, just a toast.
QCoro::Task<> PostCardState::run(QString key, QString text)
{
    const QPointer<PostCardState> self(this);
    const QPointer<Post> post = m_post;
    if (!post)
        co_return;
    const QString id = post->id();
    try {
        if (key == u"edit"_s) {
            const std::optional<QString> caption = text;
            const core::Json fresh = co_await m_api.update(id, caption, std::nullopt);
            if (!post)
                co_return;
            // Merged member by member: fields the answer leaves out keep their present value.
            for (const auto &[name, value] : fresh.items())
                post->data()[name] = value;
            post->touch();
        } else if (key == u"comments"_s) {
            const std::optional<bool> enabled = !post->commentsEnabled();
            const core::Json fresh = co_await m_api.update(id, std::nullopt, enabled);
            if (!post)
                co_return;
            const auto it = fresh.find("commentsEnabled");
            // Anything but an explicit false counts as enabled: {"commentsEnabled": false} stores
            // false, an answer without the member stores true.
            post->data()["commentsEnabled"] =
                !(it != fresh.end() && it->is_boolean() && !it->get<bool>());
            post->touch();
        } else if (key == u"delete"_s) {
            co_await m_api.remove(id);
            // The card's own signal comes first and its handler may drop the card, so what follows
            // uses the local id and not a member.
            if (self)
                Q_EMIT removed();
            Q_EMIT SocialUi::instance().postRemoved(id);
        } else if (key == u"remove"_s) {
            co_await m_api.removePost(id, text);
            if (self)
                Q_EMIT removed();
            Q_EMIT SocialUi::instance().postRemoved(id);
        } else if (key == u"restore"_s) {
            co_await m_api.restorePost(id);
            if (!post)
                co_return;
            // Set locally, as the answer is not used; with it the menu stops offering the restore
            // entry.
            post->data()["status"] = "active";
            post->touch();
        }
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

} // namespace velto::social

#include "moc_post_card_state.cpp"
