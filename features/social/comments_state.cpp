/*
 * Holds one post's comment thread, gives it to the sheet as flat rows and carries out what the
 * user does in it. Calls that need the server detach a coroutine, which touches the object after a
 * wait only if it still lives. m_comments keeps the top comments as JSON with their answers nested
 * under "replies"; rows(), liveCount() and find() walk these same two levels. A new or deleted
 * comment ends in updateCount(), which carries the thread's count over to the post. The mention
 * suggestions run beside this, with m_lookups numbering the questions so that late answers are
 * dropped.
 */
#include "features/social/comments_state.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_models.h"
#include "features/social/social_api.h"
#include "features/social/social_log.h"
#include "features/social/social_post.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {
namespace {

using core::Json;

// Built once and shared. The pattern is tied to the end of the text, so callers cut the text at
// the cursor first. Nothing is required before the "@": "a@bo" yields "bo" as well.
const QRegularExpression &mentionPattern()
{
    static const QRegularExpression pattern(u"@([a-zA-Z0-9._-]{1,40})$"_s);
    return pattern;
}

// Missing texts become empty strings, so a row has the same keys whatever the server left out.
QVariantMap commentRow(const Json &c, bool reply)
{
    const PostComment comment{c};
    return {
        {u"id"_s, comment.id()},
        {u"reply"_s, reply},
        {u"userId"_s, core::memberText(c, "userId").value_or(QString())},
        {u"userName"_s, core::memberText(c, "userName").value_or(QString())},
        {u"username"_s, core::memberText(c, "username").value_or(QString())},
        {u"hasAvatar"_s, !core::memberText(c, "avatarUrl").value_or(QString()).isEmpty()},
        {u"body"_s, comment.body()},
        {u"createdAt"_s, core::memberText(c, "createdAt").value_or(QString())},
        {u"likeCount"_s, comment.likeCount()},
        {u"liked"_s, comment.liked()},
        {u"deleted"_s, comment.deleted()},
        {u"canDelete"_s, comment.canDelete()},
        {u"mine"_s, comment.mine()},
        {u"mentions"_s, core::toVariant(c.value("mentions", Json::array()))},
    };
}

} // namespace

// A negative cursor means the end of the text, and one past the end is pulled back. With "hi @an
// ok" and cursor 6 the text is cut to "hi @an" and gives "an"; with cursor 4 only "hi @" is left,
// which gives nothing because a name needs at least one character.
QString mentionBefore(const QString &text, int cursor)
{
    const int at = cursor < 0 ? static_cast<int>(text.size())
                              : std::clamp(cursor, 0, static_cast<int>(text.size()));
    const auto match = mentionPattern().match(text.left(at));
    return match.hasMatch() ? match.captured(1) : QString();
}

CommentsState::CommentsState(QObject *parent) : CommentsState(SocialApi::instance(), parent) {}

CommentsState::CommentsState(SocialApi &api, QObject *parent) : QObject(parent), m_api(api) {}

// Only remembers the post: the thread is read when load() is called, so the post has to be set
// before that.
void CommentsState::setPost(Post *post)
{
    if (m_post == post)
        return;
    m_post = post;
    Q_EMIT changed();
}

QVariantList CommentsState::rows() const
{
    QVariantList list;
    for (const Json &c : m_comments) {
        list << commentRow(c, false);
        for (const PostComment &reply : PostComment{c}.replies())
            list << commentRow(reply.data, true);
    }
    return list;
}

bool CommentsState::canWrite() const
{
    return m_enabled || (m_post && m_post->mine());
}

QString CommentsState::replyName() const
{
    return m_replyTo ? u"Membalas "_s + core::memberText(*m_replyTo, "userName").value_or(QString())
                     : QString();
}

// Answers are counted on their own, so a deleted comment with two live answers counts as 2.
int CommentsState::liveCount() const
{
    int n = 0;
    for (const Json &c : m_comments) {
        const PostComment comment{c};
        n += comment.deleted() ? 0 : 1;
        for (const PostComment &reply : comment.replies())
            n += reply.deleted() ? 0 : 1;
    }
    return n;
}

void CommentsState::updateCount()
{
    if (!m_post)
        return;
    m_post->setCommentCount(liveCount());
    m_post->touch();
}

void CommentsState::load()
{
    core::detach(fetch(), lcSocial(), "comments");
}

// Unlike load(), this goes back to the loading state and drops the error first.
void CommentsState::retry()
{
    m_loading = true;
    m_errorText.clear();
    Q_EMIT changed();
    load();
}

// A failure ends up in m_errorText and leaves m_comments as it was; it is not thrown on to the
// caller.
QCoro::Task<> CommentsState::fetch()
{
    const QPointer<CommentsState> self(this);
    if (!m_post)
        co_return;
    const QString id = m_post->id();
    try {
        CommentList list = co_await m_api.comments(id);
        if (!self)
            co_return;
        m_comments = std::move(list.comments);
        m_enabled = list.enabled;
        m_loading = false;
        m_errorText.clear();
        Q_EMIT changed();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_errorText = core::friendlyError(e);
        m_loading = false;
        Q_EMIT changed();
    }
}

void CommentsState::typed(const QString &text, int cursor)
{
    m_lastText = text;
    m_lastCursor = cursor;
    const QString word = mentionBefore(text, cursor);
    if (word.isEmpty()) {
        // An answer still on its way belongs to a token that is gone.
        ++m_lookups;
        m_askedWord.clear();
        if (!m_suggestions.isEmpty()) {
            m_suggestions.clear();
            Q_EMIT suggestionsChanged();
        }
        return;
    }
    // Every change asks at once; the answer to the newest question is the one shown. The text
    // and the cursor tell of one keystroke each: the same word is not asked for twice.
    if (word == m_askedWord)
        return;
    m_askedWord = word;
    core::detach(lookUp(word, ++m_lookups), lcSocial(), "mention lookup");
}

// The word is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
QCoro::Task<> CommentsState::lookUp(QString word, quint64 generation)
{
    const QPointer<CommentsState> self(this);
    try {
        const std::vector<chat::ChatUser> users = co_await m_api.chat().users(word);
        // Only the newest lookup counts, and only while its token is still before the cursor.
        if (!self || generation != m_lookups || mentionBefore(m_lastText, m_lastCursor) != word)
            co_return;
        QVariantList list;
        for (const chat::ChatUser &user : users) {
            // A user without a username cannot be written as "@name", so no suggestion is made.
            if (user.username().value_or(QString()).isEmpty() || user.id() == u"usr_ai_velto"_s)
                continue;
            list << QVariantMap{{u"id"_s, user.id()},
                                {u"name"_s, user.name()},
                                {u"username"_s, *user.username()},
                                {u"hasAvatar"_s, user.avatarUrl().has_value()}};
            // Counted after the filter above, so skipped users do not use up one of the six
            // places.
            if (list.size() == 6)
                break;
        }
        m_suggestions = list;
        Q_EMIT suggestionsChanged();
    } catch (const std::exception &e) {
        // The suggestions stay; the same word typed again asks again.
        if (self && generation == m_lookups)
            m_askedWord.clear();
        qCDebug(lcSocial) << "mention lookup failed:" << e.what();
    }
}

// With "hi @an", cursor 6 and username "anna" the prefix becomes "hi @anna " and the cursor 9,
// right behind the added space. Text after the cursor is kept; without a token before the cursor
// the text comes back unchanged.
QVariantMap CommentsState::pickMention(const QString &text, int cursor, const QString &username)
{
    const int at = cursor < 0 ? static_cast<int>(text.size())
                              : std::min(cursor, static_cast<int>(text.size()));
    QString prefix = text.left(at);
    const auto match = mentionPattern().match(prefix);
    if (match.hasMatch())
        prefix.replace(match.capturedStart(), match.capturedLength(), u"@"_s + username + u" "_s);
    // A lookup still running for the replaced token now has an old number, so its answer cannot
    // bring the suggestions back.
    ++m_lookups;
    m_askedWord.clear();
    m_suggestions.clear();
    Q_EMIT suggestionsChanged();
    return {{u"text"_s, prefix + text.mid(at)}, {u"cursor"_s, prefix.size()}};
}

QString CommentsState::replyTo(const QString &commentId, const QString &text)
{
    const Json *comment = find(commentId);
    if (!comment)
        return text;
    // A copy, not a pointer into m_comments, so the answer being written survives a reload of the
    // thread.
    m_replyTo = *comment;
    Q_EMIT changed();
    const QString username = core::memberText(*comment, "username").value_or(QString());
    const QString mention = username.isEmpty() ? QString() : u"@"_s + username + u" "_s;
    // Keeps the mention from being put in twice when the same comment is chosen again.
    if (!mention.isEmpty() && !text.contains(mention))
        return mention + text;
    return text;
}

void CommentsState::cancelReply()
{
    m_replyTo.reset();
    Q_EMIT changed();
}

void CommentsState::send(const QString &text)
{
    const QString body = text.trimmed();
    if (body.isEmpty() || m_sending || !m_post)
        return;
    m_sending = true;
    Q_EMIT changed();
    std::optional<QString> parentId;
    // Taken before the request starts, so cancelling the answer while it is under way does not
    // change where it goes.
    if (m_replyTo)
        parentId = core::memberText(*m_replyTo, "id");
    core::detach(post(body, parentId), lcSocial(), "comment");
}

QCoro::Task<> CommentsState::post(QString body, std::optional<QString> parentId)
{
    const QPointer<CommentsState> self(this);
    // send() has checked m_post and this runs within the same call, so the post is still there.
    // After the wait it may not be.
    const QString id = m_post->id();
    try {
        const Json made = co_await m_api.comment(id, body, parentId);
        if (!self)
            co_return;
        const PostComment comment{made};
        // The parent named in the server's answer decides the place, not the one that was sent.
        if (!comment.parentId()) {
            m_comments.push_back(made);
        } else {
            for (Json &top : m_comments) {
                if (PostComment{top}.id() == *comment.parentId()) {
                    PostComment holder{top};
                    holder.addReply(comment);
                    // The answer was added to holder, so the result has to be written back into
                    // the thread.
                    top = holder.data;
                    break;
                }
            }
        }
        m_replyTo.reset();
        m_sending = false;
        Q_EMIT changed();
        Q_EMIT sent();
        updateCount();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // m_replyTo stays and sent() is not emitted, so the user can send the same answer again.
        m_sending = false;
        Q_EMIT changed();
        Q_EMIT toast(core::friendlyError(e), true);
    }
}

// The pointer leads into m_comments and is valid only until the thread is changed or reloaded.
// Never keep it across a co_await; look the id up again. Null when the id is not in the thread.
Json *CommentsState::find(const QString &id)
{
    for (Json &top : m_comments) {
        if (core::memberText(top, "id") == id)
            return &top;
        auto replies = top.find("replies");
        if (replies == top.end() || !replies->is_array())
            continue;
        for (Json &reply : *replies) {
            if (reply.is_object() && core::memberText(reply, "id") == id)
                return &reply;
        }
    }
    return nullptr;
}

// Shows the result before the server answers: a liked comment with 5 likes becomes not liked with
// 4. sendLike() then puts the server's values in.
void CommentsState::like(const QString &commentId)
{
    Json *c = find(commentId);
    if (!c)
        return;
    PostComment comment{*c};
    const bool was = comment.liked();
    (*c)["liked"] = !was;
    (*c)["likeCount"] = comment.likeCount() + (was ? -1 : 1);
    Q_EMIT changed();
    core::detach(sendLike(commentId), lcSocial(), "comment like");
}

QCoro::Task<> CommentsState::sendLike(QString commentId)
{
    const QPointer<CommentsState> self(this);
    try {
        const Json answer = co_await m_api.likeComment(commentId);
        if (!self)
            co_return;
        // Looked up afresh, since a reload during the wait may have replaced the thread or dropped
        // the comment.
        if (Json *c = find(commentId)) {
            const auto liked = answer.find("liked");
            (*c)["liked"] = liked != answer.end() && liked->is_boolean() && liked->get<bool>();
            const auto count = answer.find("likeCount");
            // Without a number in the answer the count set by like() stays.
            if (count != answer.end() && count->is_number())
                (*c)["likeCount"] = static_cast<int>(count->get<double>());
            Q_EMIT changed();
        }
    } catch (const std::exception &e) {
        // A comment's heart is not worth a message: the thread's next load shows the server's.
        qCDebug(lcSocial) << "comment like failed:" << e.what();
    }
}

void CommentsState::remove(const QString &commentId)
{
    core::detach(sendDelete(commentId), lcSocial(), "comment delete");
}

QCoro::Task<> CommentsState::sendDelete(QString commentId)
{
    const QPointer<CommentsState> self(this);
    try {
        co_await m_api.deleteComment(commentId);
        if (!self)
            co_return;
        // The thread is read again instead of edited here, so the server decides what remains of a
        // deleted comment and its answers.
        co_await fetch();
        if (self)
            updateCount();
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

} // namespace velto::social

#include "moc_comments_state.cpp"
