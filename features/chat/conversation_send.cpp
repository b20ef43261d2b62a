// Sending from the conversation screen: local messages, the send queue fallback, files, stickers,
// pasted and dropped content, edits, retries and AI questions.
#include "features/chat/conversation_screen_state.h"
#include "features/chat/voice/voice_cache.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/platform/launcher.h"
#include "core/random.h"
#include "core/ui/external_links.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_outbox.h"
#include "features/chat/chat_realtime.h"
#include "features/chat/chat_rich_text.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_message_model.h"

#include <QBuffer>
#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrlQuery>
#include <QUuid>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

// Turns text, files, stickers and AI questions into messages that show at once and are sent in the
// background. Each of these sends prepares a local record, a queue record and an attempt, and
// hands them to one shared routine that puts up the bubble, runs the attempt and settles the
// bubble as stored, queued or failed. Only an ApiException with status 0 counts as a lost network
// and leads to the queue; other errors leave a failed message to retry by hand. That routine also
// clears the reply target, so senders must read it first. Edits go straight to the server instead.
bool sendIsNetworkFailure(const std::exception &e)
{
    const auto *api = dynamic_cast<const core::ApiException *>(&e);
    return api && api->status() == 0;
}

QString sendIsoNow()
{
    return core::Clock::instance().now().toUTC().toString(Qt::ISODateWithMs);
}

// A missing value becomes JSON null, which stays distinct from an empty string.
Json sendNullable(const std::optional<QString> &text)
{
    return text ? Json(core::utf8(*text)) : Json();
}

// A working copy for sending: in the private per-user folder, under the given prefix, the time
// and a part nobody can guess, so that no other process can plant or read it.
QString sendPrivateFile(const QString &prefix, const QString &extension, const QByteArray &bytes)
{
    // With prefix "tempel_" and extension "png" the name looks like tempel_1700000000123_ followed
    // by 32 hex digits and .png.
    const QString path = core::AppPaths::privateTempDir() + u'/' + prefix +
                         QString::number(core::Clock::instance().now().toMSecsSinceEpoch()) + u'_' +
                         QUuid::createUuid().toString(QUuid::Id128) + u'.' + extension;
    // QSaveFile writes to a temporary file and puts it under the final name only at commit(), so a
    // half-written file never appears at this path. A failed open, a short write or a failed
    // commit all end in the exception, which the caller has to catch.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("Berkas tidak dapat disiapkan.");
    core::AppPaths::keepPrivate(path);
    return path;
}

// What a file name says about a dropped file; mime stays empty for an unknown extension, and
// sendFile then stores null.
struct SendDroppedKind
{
    QString type;
    QString mime;
};

// Goes by the last extension alone, without opening the file: "Foto.JPG" gives image and
// image/jpeg, "arsip.tar.gz" gives a plain file, and so does a name without a dot.
SendDroppedKind sendKindOf(const QString &name)
{
    const QString base = QFileInfo(name).fileName();
    const qsizetype dot = base.lastIndexOf(u'.');
    const QString ext = dot < 0 ? QString() : base.mid(dot + 1).toLower();
    static const QStringList images{u"jpg"_s, u"jpeg"_s, u"png"_s, u"gif"_s, u"webp"_s};
    static const QStringList videos{u"mp4"_s, u"mov"_s, u"webm"_s, u"mkv"_s, u"3gp"_s};
    static const QStringList audio{u"m4a"_s, u"mp3"_s, u"aac"_s, u"ogg"_s, u"wav"_s};
    if (images.contains(ext))
        return {u"image"_s, ext == u"jpg"_s ? u"image/jpeg"_s : u"image/"_s + ext};
    // Videos travel with the type "file"; only their mime marks them as video.
    if (videos.contains(ext))
        return {u"file"_s, u"video/"_s + ext};
    if (audio.contains(ext))
        return {u"audio"_s, u"audio/"_s + ext};
    return {u"file"_s, QString()};
}

} // namespace

// Everything sendPending needs besides the attempt. It is passed by value and lives in that
// coroutine's frame, so it outlasts the screen if the screen closes during the send.
struct ConversationScreenState::PendingSend
{
    QString clientId;
    Json local;  // the local message shown meanwhile
    Json queued; // what the send queue keeps besides conversation, client id and time
    // Shown only once the queue has taken the message.
    QString queuedToast;
    // Turns on the "AI is thinking" state for the length of the attempt, and off again if the
    // attempt fails.
    bool ai = false;
};

// Made of the time in milliseconds times 1000 and a random suffix, which keeps apart ids made
// within the same millisecond: a random value of 0.5 gives the suffix 49999.
QString ConversationScreenState::newClientId() const
{
    const qint64 micros = core::Clock::instance().now().toMSecsSinceEpoch() * 1000;
    const int suffix = static_cast<int>(core::Random::instance().uniform() * 99999);
    return u"one_"_s + QString::number(micros) + u'_' + QString::number(suffix);
}

// Builds a record with the field names that ChatMessage reads, so the bubble is handled like any
// other message. The id is "local_" plus the client id; sendPending and the upload progress
// rebuild the same id to find the bubble, so the prefix must stay the same in all three places.
Json ConversationScreenState::localMessage(const QString &clientId, const QString &type,
                                           const QString &body) const
{
    Json raw = Json::object();
    raw["id"] = core::utf8(u"local_"_s + clientId);
    raw["conversationId"] = core::utf8(m_id);
    raw["senderId"] = core::utf8(m_api.myId().value_or(QString()));
    raw["senderName"] = core::utf8(core::stringMember(m_api.me(), "name"));
    raw["type"] = core::utf8(type);
    raw["body"] = core::utf8(body);
    raw["createdAt"] = core::utf8(sendIsoNow());
    raw["metadata"] = Json{{"clientId", core::utf8(clientId)}};
    raw["reactions"] = Json::array();
    raw["pollVotes"] = Json::array();
    return raw;
}

// Copies the quoted message's fields, so that the bubble and the queue record carry the quote
// themselves. Gives nothing when no reply is being written.
std::optional<Json> ConversationScreenState::replySnapshot() const
{
    if (!m_replyTo)
        return std::nullopt;
    const ChatMessage &m = *m_replyTo;
    return Json{{"id", core::utf8(m.id())},
                {"senderId", core::utf8(m.senderId())},
                {"senderName", core::utf8(m.senderName())},
                {"type", core::utf8(m.type())},
                {"body", core::utf8(m.body())},
                {"attachmentName", core::utf8(m.attachmentName())},
                {"attachmentMime", core::utf8(m.attachmentMime())}};
}

// The trimmed text is what gets sent or saved. An open edit takes precedence, so text entered in
// that mode changes the old message and never makes a new one.
bool ConversationScreenState::sendText(const QString &input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return false;
    if (m_editing) {
        // The id is taken out before the reset destroys the message it belongs to.
        const QString id = m_editing->id();
        m_editing.reset();
        Q_EMIT changed();
        core::detach(saveEdit(id, text), lcChat(), "edit");
        return true;
    }
    m_mentions.clear();
    sendTypingNotice(false);
    Q_EMIT changed();
    if (isAi())
        core::detach(sendAi(text), lcChat(), "ai question");
    else
        core::detach(sendLocal(text, u"text"_s, std::nullopt, nullptr), lcChat(), "send");
    return true;
}

// The bubble changes only after the server has accepted the edit; on an error it keeps its old
// text and the user sees the message. The edit mode has already ended by then.
QCoro::Task<> ConversationScreenState::saveEdit(QString id, QString text)
{
    const QPointer<ConversationScreenState> self(this);
    try {
        co_await m_api.edit(id, text);
        if (!self)
            co_return;
        const QString editedAt =
            core::Clock::instance().now().toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss"_s);
        m_model->setFields(id,
                           Json{{"body", core::utf8(text)}, {"editedAt", core::utf8(editedAt)}});
        Q_EMIT changed();
    } catch (const std::exception &e) {
        if (self)
            ChatShell::instance().showError(chat::errorText(e));
    }
}

// Sends a message that needs no upload: text, sticker, shared item, or a retry whose attachment
// the server already holds.
QCoro::Task<> ConversationScreenState::sendLocal(QString body, QString type,
                                                 std::optional<QString> attachmentId,
                                                 std::shared_ptr<const Json> metadata)
{
    PendingSend pending;
    pending.clientId = newClientId();
    pending.local = localMessage(pending.clientId, type, body);
    if (metadata && metadata->is_object()) {
        // The shared metadata is const and also goes to the server and the queue, so the client id
        // is added to a copy meant for the bubble alone.
        Json meta = *metadata;
        meta["clientId"] = core::utf8(pending.clientId);
        pending.local["metadata"] = std::move(meta);
    }
    // Read before sendPending runs, as that clears m_replyTo.
    const auto reply = replySnapshot();
    const std::optional<QString> replyTo =
        m_replyTo ? std::optional<QString>(m_replyTo->id()) : std::nullopt;
    pending.local["reply"] = reply ? *reply : Json();
    pending.local["attachmentId"] = sendNullable(attachmentId);
    pending.queued = Json::object();
    pending.queued["body"] = core::utf8(body);
    pending.queued["type"] = core::utf8(type);
    pending.queued["attachmentId"] = sendNullable(attachmentId);
    pending.queued["metadata"] = metadata ? *metadata : Json();
    pending.queued["replyTo"] = sendNullable(replyTo);
    pending.queued["reply"] = reply ? *reply : Json();
    pending.queuedToast = u"Tidak ada koneksi — pesan dikirim otomatis saat online."_s;
    // The attempt captures the service and copies of the values, not this, so it can go on after
    // the screen is gone. A lambda coroutine reads its captures from the lambda object, which must
    // therefore outlive the run; sendPending keeps it as a parameter in its own frame.
    ChatApi &api = m_api;
    const QString conversationId = m_id;
    const QString clientId = pending.clientId;
    // Built before the await: GCC 12 mishandles temporaries inside co_await operands.
    SendAttempt attempt = [&api, conversationId, clientId, body, type, attachmentId, replyTo,
                           metadata]() -> QCoro::Task<std::optional<ChatMessage>> {
        // Built before the await: GCC 12 mishandles temporaries inside co_await operands.
        OutgoingMessage outgoing{body, type, attachmentId, replyTo, metadata};
        auto sending = api.send(conversationId, clientId, std::move(outgoing));
        co_return co_await std::move(sending);
    };
    auto sending = sendPending(std::move(pending), std::move(attempt));
    co_await std::move(sending);
}

// Uploads the file and then sends a message that refers to it, both within one attempt.
QCoro::Task<> ConversationScreenState::sendFile(QString path, QString mime, QString name,
                                                QString type, QString body)
{
    PendingSend pending;
    pending.clientId = newClientId();
    pending.local = localMessage(pending.clientId, type, body);
    // sendPending and retryMessage read the path back from here: the first to keep it on the
    // stored copy, the second to upload the file again.
    pending.local["metadata"]["localPath"] = core::utf8(path);
    pending.local["attachmentName"] = core::utf8(name);
    pending.local["attachmentMime"] = mime.isEmpty() ? Json() : Json(core::utf8(mime));
    const auto reply = replySnapshot();
    const std::optional<QString> replyTo =
        m_replyTo ? std::optional<QString>(m_replyTo->id()) : std::nullopt;
    pending.local["reply"] = reply ? *reply : Json();
    // The queue record names the file and no attachment id, even if the upload went through and
    // only the send after it lost the network.
    pending.queued = Json::object();
    pending.queued["body"] = core::utf8(body);
    pending.queued["type"] = core::utf8(type);
    pending.queued["localPath"] = core::utf8(path);
    pending.queued["name"] = core::utf8(name);
    pending.queued["mime"] = mime.isEmpty() ? Json() : Json(core::utf8(mime));
    pending.queued["replyTo"] = sendNullable(replyTo);
    pending.queued["reply"] = reply ? *reply : Json();
    pending.queuedToast = u"Tidak ada koneksi — lampiran dikirim otomatis saat online."_s;
    ChatApi &api = m_api;
    const QString conversationId = m_id;
    const QString clientId = pending.clientId;
    const QPointer<ConversationScreenState> self(this);
    // Built before the await: GCC 12 mishandles temporaries inside co_await operands.
    SendAttempt attempt = [self, &api, conversationId, clientId, path, name, type, body,
                           replyTo]() -> QCoro::Task<std::optional<ChatMessage>> {
        const QString localId = u"local_"_s + clientId;
        // Progress may still be reported after the screen has closed, hence the guarded pointer.
        std::function<void(double)> progress = [self, localId](double fraction) {
            if (self)
                self->m_model->setUploadProgress(localId, fraction);
        };
        std::optional<QString> uploadName = name;
        auto uploading = api.upload(path, std::move(uploadName), std::move(progress));
        const Json uploaded = co_await std::move(uploading);
        const QString attachmentId = core::textOf(core::memberOf(uploaded, "id"));
        OutgoingMessage outgoing{body, type, attachmentId, replyTo, nullptr};
        auto sending = api.send(conversationId, clientId, std::move(outgoing));
        std::optional<ChatMessage> stored = co_await std::move(sending);
        // A sent voice recording becomes the note's cached copy: no loose file stays behind.
        if (type == u"audio"_s)
            VoiceCache::adoptRecording(path, attachmentId);
        co_return stored;
    };
    auto sending = sendPending(std::move(pending), std::move(attempt));
    co_await std::move(sending);
}

void ConversationScreenState::sendVoiceNote(const QString &path)
{
    const QString name = u"suara_"_s +
                         QString::number(core::Clock::instance().now().toMSecsSinceEpoch()) +
                         u".m4a"_s;
    core::detach(sendFile(path, u"audio/mp4"_s, name, u"audio"_s, {}), lcChat(), "voice note");
}

// The attempt returns no stored message, so sendPending keeps the local bubble and just takes its
// "sending" mark away.
QCoro::Task<> ConversationScreenState::sendAi(QString question)
{
    PendingSend pending;
    pending.clientId = newClientId();
    pending.local = localMessage(pending.clientId, u"text"_s, question);
    pending.queued = Json::object();
    pending.queued["body"] = core::utf8(question);
    pending.queued["type"] = "text";
    pending.queued["ai"] = true;
    pending.queuedToast = u"Tidak ada koneksi — pertanyaan dikirim otomatis saat online."_s;
    pending.ai = true;
    ChatApi &api = m_api;
    const QString conversationId = m_id;
    const QString clientId = pending.clientId;
    // Built before the await: GCC 12 mishandles temporaries inside co_await operands.
    SendAttempt attempt = [&api, conversationId, clientId,
                           question]() -> QCoro::Task<std::optional<ChatMessage>> {
        auto asking = api.aiChat(question, clientId, conversationId);
        co_await std::move(asking);
        // The answer arrives as a message of the AI user.
        co_return std::nullopt;
    };
    auto sending = sendPending(std::move(pending), std::move(attempt));
    co_await std::move(sending);
}

// Shows the bubble before the first wait, then settles it by the outcome: stored replaces it, no
// stored copy leaves it without a state, a lost network marks it "queued" and any other error
// "failed".
QCoro::Task<> ConversationScreenState::sendPending(PendingSend pending, SendAttempt attempt)
{
    const QPointer<ConversationScreenState> self(this);
    const QString clientId = pending.clientId;
    const QString localId = u"local_"_s + clientId;
    // Both values are read before the record is moved into the ChatMessage below.
    const QString createdAt = core::stringMember(pending.local, "createdAt");
    const auto localPath = core::memberText(core::memberOf(pending.local, "metadata"), "localPath");
    ChatMessage local(std::move(pending.local));
    local.localState = u"sending"_s;
    m_replyTo.reset();
    m_model->upsert(local);
    Q_EMIT changed();
    Q_EMIT jumpRequested();
    if (pending.ai)
        startAiThinking();
    // Taken before the wait, because members may not be touched once the screen is gone, while the
    // queue must still be written.
    ChatOutbox &outbox = m_outbox;
    const QString conversationId = m_id;
    // C++ does not allow co_await inside a catch block, so the handler only sets this flag and the
    // queue is written after it.
    bool queue = false;
    try {
        std::optional<ChatMessage> stored = co_await attempt();
        if (!self)
            co_return;
        if (!stored || stored->id().isEmpty()) {
            // The bubble is looked up again, since it may have been removed or have changed its
            // state during the wait; only one still "sending" is cleared.
            const ChatMessage *now = m_model->byId(localId);
            if (now && now->localState == u"sending"_s)
                m_model->setLocalState(localId, std::nullopt);
        } else {
            // The stored copy is given the client id and the local path, which ties it to this
            // send and keeps the file on this device known.
            Json meta = stored->metadata().is_object() ? stored->metadata() : Json::object();
            meta["clientId"] = core::utf8(clientId);
            if (localPath)
                meta["localPath"] = core::utf8(*localPath);
            stored->raw()["metadata"] = std::move(meta);
            upsert(*stored);
            m_model->removeId(localId);
            // removeOne is true only for paths listed as our working copies, so a file of the
            // user's own is never deleted here.
            if (localPath && m_ownCopies.removeOne(*localPath))
                QFile::remove(*localPath);
        }
        Q_EMIT changed();
    } catch (const std::exception &e) {
        if (self && pending.ai)
            stopAiThinking();
        // A queued message keeps the bubble and waits; a failed one stays until it is tapped or
        // discarded.
        if (sendIsNetworkFailure(e)) {
            queue = true;
            if (self) {
                m_model->setLocalState(localId, u"queued"_s);
                Q_EMIT changed();
            }
        } else if (self) {
            m_model->setLocalState(localId, u"failed"_s);
            Q_EMIT changed();
            ChatShell::instance().showError(chat::errorText(e));
        }
    }
    if (!queue)
        co_return;
    // The queue is written even when the screen has closed meanwhile: nothing is lost.
    Json item = Json::object();
    item["conversationId"] = core::utf8(conversationId);
    item["clientId"] = core::utf8(clientId);
    // Merges in the sender's fields. The creation time set next is that of the local bubble, not
    // the moment of queueing.
    item.update(pending.queued);
    item["createdAt"] = core::utf8(createdAt);
    co_await outbox.add(std::move(item));
    // Comes after the write has finished, so the promise of a later send is already backed by the
    // queue.
    if (self)
        ChatShell::instance().showInfo(pending.queuedToast);
}

void ConversationScreenState::sendPicked(const QString &path, const QString &mime,
                                         const QString &name, const QString &type, bool ownCopy,
                                         const QString &caption)
{
    // Listed before the send starts, as sendPending looks the path up on success. After a failure
    // the path stays listed and the file stays in place, so a retry can still use both.
    if (ownCopy)
        m_ownCopies << path;
    core::detach(sendFile(path, mime, name, type, caption), lcChat(), "picked file");
}

void ConversationScreenState::sendShared(const QString &type, const QString &body,
                                         const QString &metadataJson)
{
    // Metadata that is not a JSON object sends nothing, and no message is shown for it.
    Json meta = core::parseJsonText(metadataJson);
    if (!meta.is_object())
        return;
    core::detach(sendLocal(body, type, std::nullopt, std::make_shared<const Json>(std::move(meta))),
                 lcChat(), "shared item");
}

void ConversationScreenState::sendSticker(const QVariantMap &item)
{
    // "url" comes first and "stickerUrl" is the fallback; with neither there is nothing to send.
    // The address found becomes the message body and is also written to "stickerUrl", whichever
    // key it came from.
    QString address = item.value(u"url"_s).toString();
    if (address.isEmpty())
        address = item.value(u"stickerUrl"_s).toString();
    if (address.isEmpty())
        return;
    Json meta = core::fromVariant(item);
    if (!meta.is_object())
        meta = Json::object();
    meta["stickerUrl"] = core::utf8(address);
    core::detach(sendLocal(address, u"sticker"_s, std::nullopt,
                           std::make_shared<const Json>(std::move(meta))),
                 lcChat(), "sticker");
}

bool ConversationScreenState::pasteFromClipboard()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage())
        return false;
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        return false;
    // The clipboard holds pixels, not a file, so the image is encoded as PNG into a file that
    // sendFile can upload and a retry can read again.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    try {
        const QString path = sendPrivateFile(u"tempel_"_s, u"png"_s, bytes);
        core::detach(sendFile(path, u"image/png"_s, QFileInfo(path).fileName(), u"image"_s, {}),
                     lcChat(), "paste");
    } catch (const std::exception &e) {
        ChatShell::instance().showError(chat::errorText(e));
    }
    // True also when the file could not be written: the clipboard did hold an image, and the error
    // has been shown.
    return true;
}

void ConversationScreenState::sendDropped(const QStringList &paths)
{
    core::detach(sendDroppedTask(paths), lcChat(), "dropped files");
}

// Sends the files one after another, each waiting for the one before. sendPending handles a failed
// attempt itself, so the next file still gets its turn. It also clears the reply target, so a
// reply chosen before the drop goes with the first file sent.
QCoro::Task<> ConversationScreenState::sendDroppedTask(QStringList paths)
{
    const QPointer<ConversationScreenState> self(this);
    // Files beyond the limit count as skipped from the start: 35 paths give 5, while 12 give 0.
    int skipped = std::max(0, static_cast<int>(paths.size()) - kMaxDropped);
    int vanished = 0;
    for (const QString &path : paths.mid(0, kMaxDropped)) {
        // The screen may have closed while the previous file was being sent; the remaining files
        // are then not started.
        if (!self)
            co_return;
        const QFileInfo info(path);
        // A file removed between the drop and now is left out and counted; the rest still go.
        if (!info.exists() || !info.isFile()) {
            ++vanished;
            continue;
        }
        // The limit itself is allowed: a file of exactly 104857600 bytes still goes.
        if (info.size() > kMaxDroppedBytes) {
            ++skipped;
            continue;
        }
        // Splits at both kinds of slash, so "C:\foto\a.png" and "/foto/a.png" both give "a.png".
        const QString name = path.section(QRegularExpression(u"[/\\\\]"_s), -1);
        const SendDroppedKind kind = sendKindOf(name);
        co_await sendFile(path, kind.mime, name, kind.type, {});
    }
    if (!self)
        co_return;
    // Vanished files are added to the skipped ones in a single notice, shown once at the end.
    if (skipped + vanished > 0)
        ChatShell::instance().showError(
            QString::number(skipped + vanished) +
            u" berkas dilewati (maks. 30 berkas, 100 MB per berkas)."_s);
}

// A failed message is sent again by itself, while a queued one starts the whole queue. In any
// other state a tap does nothing.
void ConversationScreenState::tapMessage(const QString &id)
{
    const ChatMessage *m = m_model->byId(id);
    if (!m)
        return;
    if (m->localState == u"failed"_s)
        retryMessage(id);
    else if (m->localState == u"queued"_s)
        flushOutbox();
}

// Removes the old bubble and its queue entry, then sends the content as a new message with a new
// client id.
void ConversationScreenState::retryMessage(const QString &id)
{
    const ChatMessage *found = m_model->byId(id);
    if (!found)
        return;
    // A full copy, because the pointer leads into the model and must not be used after removeId().
    const ChatMessage m = *found;
    m_model->removeId(id);
    m_outbox.remove(m.clientId());
    Q_EMIT changed();
    const Json meta = m.metadata();
    const auto localPath = core::memberText(meta, "localPath");
    // A message that has its attachment id, or never had a local file, needs no upload and goes
    // out as it is. Otherwise the file is uploaded from its path again.
    if (m.hasAttachment() || !localPath) {
        if (isAi() && m.type() == u"text"_s) {
            core::detach(sendAi(m.body()), lcChat(), "ai question");
            return;
        }
        // The old client id and path are dropped; sendLocal gives the bubble a client id of its
        // own.
        Json kept = meta.is_object() ? meta : Json::object();
        kept.erase("clientId");
        kept.erase("localPath");
        core::detach(sendLocal(m.body(), m.type(), m.attachmentId(),
                               std::make_shared<const Json>(std::move(kept))),
                     lcChat(), "retry");
        return;
    }
    core::detach(sendFile(*localPath, m.attachmentMime(), m.attachmentName(), m.type(), m.body()),
                 lcChat(), "retry");
}

void ConversationScreenState::discard(const QString &id)
{
    const ChatMessage *m = m_model->byId(id);
    // Only a message with a local state can be discarded; one without it is left alone.
    if (!m || !m->localState)
        return;
    // A voice recording given up is not kept: only this message could have sent it.
    if (const auto path = core::memberText(m->metadata(), "localPath");
        path && VoiceCache::isRecording(*path))
        QFile::remove(*path);
    // The client id is read through m, so this must come before removeId(), which takes the
    // message out of the model.
    m_outbox.remove(m->clientId());
    m_model->removeId(id);
    Q_EMIT changed();
}

void ConversationScreenState::flushOutbox()
{
    core::detach(m_outbox.flush(), lcChat(), "outbox flush");
}

// Starts two independent tasks; neither waits for the other, and the call returns without waiting
// for their results.
void ConversationScreenState::refresh()
{
    core::detach(pollLatest(), lcChat(), "poll");
    flushOutbox();
}

} // namespace velto::chat
