// What a person does with one message: reply, edit, unsend, react, copy, vote, open its link or
// attachment, and the message menu that offers these.
#include "features/chat/conversation_screen_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/ui/external_links.h"
#include "core/ui/remote_file.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_link_handlers.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_rich_text.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_details.h"
#include "features/chat/conversation_message_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

// UTC with milliseconds, the form unsend() writes into deletedAt.
QString actionIsoNow()
{
    return core::Clock::instance().now().toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

// Reply and edit share one strip, so starting either drops the other. Only a message without a
// local state, which the server therefore holds, can be answered, and not once it is deleted.
void ConversationScreenState::replyTo(const QString &id)
{
    const ChatMessage *m = m_model->byId(id);
    if (!m || m->localState || m->deleted())
        return;
    m_replyTo = *m;
    m_editing.reset();
    Q_EMIT changed();
}

// Returns the text to put into the composer, or an empty string when the edit is refused: the
// message is unknown, still local, deleted, already read or someone else's.
QString ConversationScreenState::editMessage(const QString &id)
{
    const ChatMessage *m = m_model->byId(id);
    // Once someone has read it, the message stays as they read it.
    if (!m || m->localState || m->deleted() || m->readCount() > 0 ||
        m->senderId() != m_api.myId().value_or(QString()))
        return {};
    m_editing = *m;
    m_replyTo.reset();
    Q_EMIT changed();
    return m->body();
}

void ConversationScreenState::cancelStrip()
{
    m_replyTo.reset();
    m_editing.reset();
    Q_EMIT changed();
}

// The server is asked first and the message marked as deleted only once it agrees, so a refused
// unsend leaves the message as it was and shows an error toast.
void ConversationScreenState::unsend(const QString &id)
{
    const QPointer<ConversationScreenState> self(this);
    // State, API and id go in as parameters, not captures: the lambda object is gone by the time
    // the coroutine resumes, while parameters stay in its frame. The API is passed by reference
    // and must outlive the request. The other requests in these methods follow the same pattern.
    core::detach(
        [](QPointer<ConversationScreenState> state, ChatApi &api,
           QString messageId) -> QCoro::Task<> {
            try {
                co_await api.unsend(messageId);
                // The screen may have closed during the request; nothing of the state may be
                // touched before this test.
                if (!state)
                    co_return;
                state->m_model->setFields(messageId,
                                          Json{{"deletedAt", core::utf8(actionIsoNow())}});
                Q_EMIT state->changed();
            } catch (const std::exception &e) {
                if (state)
                    ChatShell::instance().showError(chat::errorText(e));
            }
        }(self, m_api, id),
        lcChat(), "unsend");
}

void ConversationScreenState::react(const QString &id, const QString &emoji)
{
    const ChatMessage *m = m_model->byId(id);
    const QString myId = m_api.myId().value_or(QString());
    if (!m || m->localState || m->deleted() || myId.isEmpty())
        return;
    // Nothing changes here: the pill follows the server's reaction event (or the next refresh),
    // so a refused reaction never shows. The server toggles: one's own emoji again takes it back.
    core::detach(
        [](ChatApi &api, QString messageId, QString chosen) -> QCoro::Task<> {
            try {
                co_await api.react(messageId, chosen);
            } catch (const std::exception &e) {
                ChatShell::instance().showError(chat::errorText(e));
            }
        }(m_api, id, emoji),
        lcChat(), "react");
}

// Only ever adds one's own heart. The server toggles, so sending it a second time would take the
// heart back; a heart already there therefore ends the method. Unlike react(), it touches the
// model before the server answers, and a failure is logged without a toast.
void ConversationScreenState::heart(const QString &id)
{
    const QString heartEmoji = u"\u2764\uFE0F"_s;
    const ChatMessage *m = m_model->byId(id);
    const QString myId = m_api.myId().value_or(QString());
    if (!m || m->localState || m->deleted() || myId.isEmpty())
        return;
    for (const Json &r : m->reactions()) {
        if (core::stringMember(r, "userId") == myId && core::stringMember(r, "emoji") == heartEmoji)
            return;
    }
    m_model->applyReaction(id, myId, heartEmoji, true);
    m_model->applyReaction(id, myId, heartEmoji, false);
    core::detach(
        [](ChatApi &api, QString messageId, QString chosen) -> QCoro::Task<> {
            try {
                co_await api.react(messageId, chosen);
            } catch (const std::exception &e) {
                qCDebug(lcChat) << "heart failed" << e.what();
            }
        }(m_api, id, heartEmoji),
        lcChat(), "heart");
}

void ConversationScreenState::copyText(const QString &id)
{
    if (const ChatMessage *m = m_model->byId(id)) {
        QGuiApplication::clipboard()->setText(m->body());
        ChatShell::instance().showInfo(u"Teks disalin"_s);
    }
}

// Sends the option's index and leaves the model untouched. A message with a local state is
// skipped, as the server has nothing to vote on yet.
void ConversationScreenState::vote(const QString &id, int option)
{
    const ChatMessage *m = m_model->byId(id);
    if (!m || m->localState)
        return;
    core::detach(
        [](ChatApi &api, QString messageId, int index) -> QCoro::Task<> {
            try {
                co_await api.vote(messageId, index);
            } catch (const std::exception &e) {
                ChatShell::instance().showError(chat::errorText(e));
            }
        }(m_api, id, option),
        lcChat(), "vote");
}

// Tries the handlers in a fixed order and stops at the first that fits: a link the chat claims
// opens as a location inside the application, a meeting link goes to the join page, and what is
// left goes to the external opener.
void ConversationScreenState::openLink(const QString &link)
{
    if (const auto location = claimChatLink(link)) {
        ChatShell::instance().openLocation(*location);
        return;
    }
    if (isMeetLink(link)) {
        QUrlQuery query;
        // addQueryItem() expects encoded text, so the link is escaped first: a "&" inside it
        // becomes "%26" and cannot split the query in two.
        query.addQueryItem(u"url"_s, QString::fromLatin1(QUrl::toPercentEncoding(link)));
        ChatShell::instance().openLocation(u"/meet/join?"_s + query.toString(QUrl::FullyEncoded));
        return;
    }
    // The one link policy: web links open, anything else is asked about or refused.
    (void)core::openExternal(link);
}

// Opens the private chat with a user under the conversation id that createDirect() returns. An
// empty user id, or one's own, does nothing.
void ConversationScreenState::openDirect(const QString &userId)
{
    if (userId.isEmpty() || userId == m_api.myId().value_or(QString()))
        return;
    const QPointer<ConversationScreenState> self(this);
    core::detach(
        [](QPointer<ConversationScreenState> state, ChatApi &api, QString user) -> QCoro::Task<> {
            try {
                const QString id = co_await api.createDirect(user);
                // A card of the person this chat is with leads back here: nothing to open.
                if (!state || id == state->m_id)
                    co_return;
                // The id has to stay one path segment, so a "/" in it is written as "%2F".
                ChatShell::instance().openLocation(
                    u"/chat/"_s + QString::fromLatin1(QUrl::toPercentEncoding(id)));
            } catch (const std::exception &e) {
                if (state)
                    ChatShell::instance().showError(chat::errorText(e));
            }
        }(self, m_api, userId),
        lcChat(), "open direct");
}

// The sheet is filled only when the answer has arrived; after a failure the toast appears and
// m_detailSheet stays as it was.
void ConversationScreenState::showReceipts(const QString &id)
{
    const QPointer<ConversationScreenState> self(this);
    core::detach(
        [](QPointer<ConversationScreenState> state, ChatApi &api,
           QString messageId) -> QCoro::Task<> {
            try {
                const std::vector<Json> entries = co_await api.receipts(messageId);
                if (!state)
                    co_return;
                QVariantMap sheet = conversationReceipts(entries);
                // kind tells the two detail sheets apart, as receipts and reactions share
                // m_detailSheet and opening one replaces the other.
                sheet[u"kind"_s] = u"receipts"_s;
                sheet[u"messageId"_s] = messageId;
                state->m_detailSheet = sheet;
                Q_EMIT state->changed();
            } catch (const std::exception &e) {
                if (state)
                    ChatShell::instance().showError(chat::errorText(e));
            }
        }(self, m_api, id),
        lcChat(), "receipts");
}

// Needs no request, unlike the receipts: the rows come from the message and profile already held.
// Without a profile an empty Json stands in. Reactions that arrive later do not alter the rows
// built here.
void ConversationScreenState::showReactions(const QString &id)
{
    const ChatMessage *m = m_model->byId(id);
    if (!m)
        return;
    m_detailSheet = {
        {u"kind"_s, u"reactions"_s},
        {u"messageId"_s, id},
        {u"rows"_s, conversationReactions(m->reactionGroups(), m_profile ? *m_profile : Json(),
                                          m_api.myId().value_or(QString()))}};
    Q_EMIT changed();
}

// Sends the same emoji again, which the server's toggle turns into a removal. Call it only for an
// emoji the user has on this message, or the toggle would add it. The sheet closes first because
// its rows would still list the reaction.
void ConversationScreenState::takeBackReaction(const QString &id, const QString &emoji)
{
    closeDetailSheet();
    core::detach(
        [](ChatApi &api, QString messageId, QString chosen) -> QCoro::Task<> {
            try {
                co_await api.react(messageId, chosen);
            } catch (const std::exception &e) {
                qCDebug(lcChat) << "taking back a reaction failed" << e.what();
            }
        }(m_api, id, emoji),
        lcChat(), "take back reaction");
}

// Signals only when a sheet was open, so closing twice causes no needless refresh.
void ConversationScreenState::closeDetailSheet()
{
    if (m_detailSheet.isEmpty())
        return;
    m_detailSheet.clear();
    Q_EMIT changed();
}

// Passes the same kUnchangingFile mark as openRemoteFile() below; change the two together so that
// they keep agreeing on the cached copy.
QString attachmentCachePath(const QString &address, const QString &name)
{
    // An attachment's address names one upload, whose bytes never change.
    return core::remoteFileCachePath(address, name, core::kUnchangingFile.toString());
}

void ConversationScreenState::openAttachment(const QString &id)
{
    const ChatMessage *m = m_model->byId(id);
    if (!m || !m->attachmentId())
        return;
    openRemoteFile(m_api.attachmentUrl(*m->attachmentId(), true), m->attachmentName(), false);
}

QString ConversationScreenState::safeFileName(const QString &name)
{
    return core::safeFileName(name);
}

void ConversationScreenState::openRemoteFile(const QString &url, const QString &fileName,
                                             bool share)
{
    // The two callbacks capture nothing of this state and look up ChatShell when called, so a
    // toast can still appear after the screen has closed.
    core::detach(core::openRemoteFile(
                     m_api.client(), url, fileName, share,
                     [](const QString &text) { ChatShell::instance().showError(text); },
                     [](const QString &text) { ChatShell::instance().showInfo(text); },
                     core::kUnchangingFile.toString()),
                 lcChat(), "open remote file");
}

// System messages and those being sent open no menu. The flag in the signal is true only for a
// message that the server holds and that is not deleted, the same condition react() sets.
void ConversationScreenState::openMenu(const QString &id)
{
    const ChatMessage *m = m_model->byId(id);
    if (!m || m->isSystem() || (m->localState && *m->localState == u"sending"_s))
        return;
    Q_EMIT menuRequested(id, !m->localState && !m->deleted());
}

void ConversationScreenState::viewImage(const QString &id, const QRectF &from)
{
    const ChatMessage *m = m_model->byId(id);
    if (!m || !m->attachmentId() || m->deleted())
        return;
    Q_EMIT imageViewRequested(m_api.attachmentUrl(*m->attachmentId()), m->senderName(),
                              m->attachmentName(), from);
}

void ConversationScreenState::openVideo(const QString &id)
{
    const ChatMessage *m = m_model->byId(id);
    if (!m || m->deleted())
        return;
    // Only our own message that has not reached the server plays from a local file: a stored
    // message's metadata is the sender's to write, and must not point us at our own files.
    const QString localPath =
        m->localState ? core::stringMember(m->metadata(), "localPath") : QString();
    // There must be something to play: an uploaded attachment or, for a local message, its file.
    if (!m->attachmentId() && localPath.isEmpty())
        return;
    // Without an attachment the address is empty and localPath alone names the video; a local
    // message that already has an attachment passes both. An empty sender name is replaced by
    // "Video".
    Q_EMIT videoViewRequested(
        m->attachmentId() ? m_api.attachmentUrl(*m->attachmentId()) : QString(),
        m->senderName().isEmpty() ? u"Video"_s : m->senderName(), m->attachmentName(), localPath);
}

// The heart has the same two code points as in heart(), variation selector included. Without the
// selector the strings would differ, and heart() would not recognise a heart chosen here.
QStringList ConversationScreenState::quickReactions()
{
    return {u"\U0001F44D"_s, u"\u2764\uFE0F"_s, u"\U0001F602"_s,
            u"\U0001F62E"_s, u"\U0001F622"_s,   u"\U0001F64F"_s};
}

// Builds the entries from the message's present state. menuAction() calls it again to check a
// choice, so an entry's action and enabled flag are also the permission to run it. Local messages
// offer retry and discard, deleted ones at most the read info, and the rest the full set.
QVariantList ConversationScreenState::menuFor(const QString &id) const
{
    const ChatMessage *m = m_model->byId(id);
    if (!m || m->isSystem())
        return {};
    QVariantList out;
    const auto add = [&out](const QString &label, const QString &action, const QString &glyph,
                            bool enabled = true, bool danger = false) {
        out << QVariantMap{{u"label"_s, label},
                           {u"action"_s, action},
                           {u"glyph"_s, glyph},
                           {u"enabled"_s, enabled},
                           {u"danger"_s, danger}};
    };
    if (m->localState) {
        // A message on its way can be neither resent nor dropped; any other local state offers
        // both.
        if (*m->localState == u"sending"_s)
            return {};
        add(u"Kirim ulang sekarang"_s, u"retry"_s, u"refresh"_s);
        add(u"Batalkan pesan"_s, u"discard"_s, u"delete"_s, true, true);
        return out;
    }
    const bool mine = m->senderId() == m_api.myId().value_or(QString());
    if (m->deleted()) {
        // Who has read an own group message can still be asked after it was deleted.
        if (mine && isGroup())
            add(u"Info pesan (siapa yang sudah baca)"_s, u"info"_s, u"info"_s);
        return out;
    }
    const bool sticker = m->type() == u"sticker"_s;
    // The first reader ends both edit and unsend: at a readCount of 1 the entries stay visible but
    // disabled, with a label that gives the reason.
    const bool mayChange = m->readCount() == 0;
    add(u"Balas"_s, u"reply"_s, u"reply"_s);
    // A sticker's body may hold its address, which favouriteSticker() falls back on, so it is not
    // offered as text to copy.
    if (!m->body().isEmpty() && !sticker)
        add(u"Salin teks"_s, u"copy"_s, u"content_copy"_s);
    if (sticker)
        add(u"Tambah stiker ke favorit"_s, u"fav-sticker"_s, u"star"_s);
    if (m->hasAttachment())
        add(u"Unduh / buka"_s, u"open"_s, u"download"_s);
    // Only text messages can be edited, while unsend below is offered for own messages of every
    // type.
    if (mine && m->type() == u"text"_s)
        add(mayChange ? u"Edit"_s : u"Edit (sudah dibaca, tidak bisa)"_s, u"edit"_s, u"edit"_s,
            mayChange);
    if (mine)
        add(mayChange ? u"Tarik pesan"_s : u"Tarik (sudah dibaca, tidak bisa)"_s, u"unsend"_s,
            u"undo"_s, mayChange);
    if (mine && isGroup())
        add(u"Info pesan (siapa yang sudah baca)"_s, u"info"_s, u"info"_s);
    return out;
}

// Runs an entry of menuFor(). An action added there needs a branch here as well, and a branch
// whose action is not offered there is never reached, because the check returns first.
void ConversationScreenState::menuAction(const QString &id, const QString &action)
{
    // The menu may have been open while the message changed behind it: an entry that is no
    // longer offered, or no longer enabled, does nothing.
    bool offered = action.startsWith(u"react:"_s);
    for (const QVariant &entry : menuFor(id)) {
        const QVariantMap map = entry.toMap();
        offered = offered || (map[u"action"_s].toString() == action && map[u"enabled"_s].toBool());
    }
    if (!offered)
        return;
    // Reactions are not entries of menuFor(); they pass the check by their prefix and rely on the
    // tests in react(). The prefix "react:" has six characters, so mid(6) leaves the emoji.
    if (action.startsWith(u"react:"_s))
        react(id, action.mid(6));
    else if (action == u"retry"_s)
        retryMessage(id);
    else if (action == u"discard"_s)
        discard(id);
    else if (action == u"reply"_s) {
        replyTo(id);
        Q_EMIT composerFocusRequested();
    } else if (action == u"edit"_s) {
        // An empty result means a refused edit or a message without text; the composer then keeps
        // what it holds.
        const QString text = editMessage(id);
        if (!text.isEmpty())
            Q_EMIT editStarted(text);
    } else if (action == u"copy"_s)
        copyText(id);
    else if (action == u"open"_s) {
        // Videos go to the player, other attachments are opened as files.
        const ChatMessage *m = m_model->byId(id);
        if (m && m->isVideo())
            openVideo(id);
        else
            openAttachment(id);
    } else if (action == u"unsend"_s)
        unsend(id);
    else if (action == u"info"_s)
        showReceipts(id);
    else if (action == u"fav-sticker"_s)
        favouriteSticker(id);
}

void ConversationScreenState::favouriteSticker(const QString &id)
{
    const ChatMessage *m = m_model->byId(id);
    if (!m)
        return;
    // A copy, since the address is written into it below and the model's message must not change.
    // Metadata that is not an object gives way to an empty one, as a key can't be set on an array
    // or a string.
    Json item = m->metadata().is_object() ? m->metadata() : Json::object();
    // The address is sought in "url", then "stickerUrl", then the message body. The first that is
    // not empty is stored under "url", so the favourite has it in one place wherever it came from.
    QString url = core::stringMember(item, "url");
    if (url.isEmpty())
        url = core::stringMember(item, "stickerUrl");
    if (url.isEmpty())
        url = m->body();
    item["url"] = core::utf8(url);
    core::detach(
        [](core::VovOda &client, Json body) -> QCoro::Task<> {
            try {
                co_await client.post(u"/chat/api/stickers/favorites"_s, std::move(body));
                ChatShell::instance().showInfo(u"Stiker ditambahkan ke favorit"_s);
            } catch (const std::exception &e) {
                ChatShell::instance().showError(chat::errorText(e));
            }
        }(m_api.client(), Json{{"item", std::move(item)}, {"favorite", true}}),
        lcChat(), "favourite sticker");
}

} // namespace velto::chat
