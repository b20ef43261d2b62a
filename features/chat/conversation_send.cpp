// Sending from the conversation screen: local messages, the send queue fallback, files, stickers,
// pasted and dropped content, edits, retries, AI questions, and the message menu's actions.
#include "features/chat/conversation_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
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
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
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

constexpr qint64 kTypingRepeatMs = 3000;
constexpr auto kTypingStop = std::chrono::seconds(4);
constexpr auto kMentionDebounce = std::chrono::milliseconds(180);

bool sendIsNetworkFailure(const std::exception &e)
{
    const auto *api = dynamic_cast<const core::ApiException *>(&e);
    return api && api->status() == 0;
}

QString sendIsoNow()
{
    return core::Clock::instance().now().toUTC().toString(Qt::ISODateWithMs);
}

Json sendNullable(const std::optional<QString> &text)
{
    return text ? Json(core::utf8(*text)) : Json();
}

// A working copy for sending: in the private per-user folder, under the given prefix, the time
// and a part nobody can guess, so that no other process can plant or read it.
QString sendPrivateFile(const QString &prefix, const QString &extension, const QByteArray &bytes)
{
    const QString path = core::AppPaths::privateTempDir() + u'/' + prefix +
                         QString::number(core::Clock::instance().now().toMSecsSinceEpoch()) + u'_' +
                         QUuid::createUuid().toString(QUuid::Id128) + u'.' + extension;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("Berkas tidak dapat disiapkan.");
    return path;
}

struct SendDroppedKind
{
    QString type;
    QString mime;
};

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
    if (videos.contains(ext))
        return {u"file"_s, u"video/"_s + ext};
    if (audio.contains(ext))
        return {u"audio"_s, u"audio/"_s + ext};
    return {u"file"_s, QString()};
}

} // namespace

QString ConversationScreenState::newClientId() const
{
    const qint64 micros = core::Clock::instance().now().toMSecsSinceEpoch() * 1000;
    const int suffix = static_cast<int>(core::Random::instance().uniform() * 99999);
    return u"one_"_s + QString::number(micros) + u'_' + QString::number(suffix);
}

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

bool ConversationScreenState::sendText(const QString &input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return false;
    if (m_editing) {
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

QCoro::Task<> ConversationScreenState::sendLocal(QString body, QString type,
                                                 std::optional<QString> attachmentId,
                                                 std::shared_ptr<const Json> metadata)
{
    const QPointer<ConversationScreenState> self(this);
    const QString clientId = newClientId();
    const QString localId = u"local_"_s + clientId;
    Json raw = localMessage(clientId, type, body);
    if (metadata && metadata->is_object()) {
        Json meta = *metadata;
        meta["clientId"] = core::utf8(clientId);
        raw["metadata"] = std::move(meta);
    }
    const auto reply = replySnapshot();
    const std::optional<QString> replyTo =
        m_replyTo ? std::optional<QString>(m_replyTo->id()) : std::nullopt;
    raw["reply"] = reply ? *reply : Json();
    raw["attachmentId"] = sendNullable(attachmentId);
    const QString createdAt = core::stringMember(raw, "createdAt");
    ChatMessage local(std::move(raw));
    local.localState = u"sending"_s;
    m_replyTo.reset();
    m_model->upsert(local);
    Q_EMIT changed();
    Q_EMIT jumpRequested();
    ChatOutbox &outbox = m_outbox;
    const QString conversationId = m_id;
    bool queue = false;
    try {
        // Built before the await: GCC 12 mishandles temporaries inside co_await operands.
        OutgoingMessage outgoing{body, type, attachmentId, replyTo, metadata};
        auto sending = m_api.send(conversationId, clientId, std::move(outgoing));
        ChatMessage stored = co_await std::move(sending);
        if (!self)
            co_return;
        if (stored.id().isEmpty()) {
            m_model->setLocalState(localId, std::nullopt);
        } else {
            Json meta = stored.metadata().is_object() ? stored.metadata() : Json::object();
            meta["clientId"] = core::utf8(clientId);
            stored.raw()["metadata"] = std::move(meta);
            upsert(stored);
            m_model->removeId(localId);
        }
        Q_EMIT changed();
    } catch (const std::exception &e) {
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
    item["body"] = core::utf8(body);
    item["type"] = core::utf8(type);
    item["attachmentId"] = sendNullable(attachmentId);
    item["metadata"] = metadata ? *metadata : Json();
    item["replyTo"] = sendNullable(replyTo);
    item["reply"] = reply ? *reply : Json();
    item["createdAt"] = core::utf8(createdAt);
    co_await outbox.add(std::move(item));
    if (self)
        ChatShell::instance().showInfo(
            u"Tidak ada koneksi — pesan dikirim otomatis saat online."_s);
}

QCoro::Task<> ConversationScreenState::sendFile(QString path, QString mime, QString name,
                                                QString type, QString body)
{
    const QPointer<ConversationScreenState> self(this);
    const QString clientId = newClientId();
    const QString localId = u"local_"_s + clientId;
    Json raw = localMessage(clientId, type, body);
    raw["metadata"]["localPath"] = core::utf8(path);
    raw["attachmentName"] = core::utf8(name);
    raw["attachmentMime"] = mime.isEmpty() ? Json() : Json(core::utf8(mime));
    const auto reply = replySnapshot();
    const std::optional<QString> replyTo =
        m_replyTo ? std::optional<QString>(m_replyTo->id()) : std::nullopt;
    raw["reply"] = reply ? *reply : Json();
    const QString createdAt = core::stringMember(raw, "createdAt");
    ChatMessage local(std::move(raw));
    local.localState = u"sending"_s;
    m_replyTo.reset();
    m_model->upsert(local);
    Q_EMIT changed();
    Q_EMIT jumpRequested();
    ChatOutbox &outbox = m_outbox;
    const QString conversationId = m_id;
    bool queue = false;
    try {
        std::function<void(double)> progress = [self, localId](double fraction) {
            if (self)
                self->m_model->setUploadProgress(localId, fraction);
        };
        std::optional<QString> uploadName = name;
        auto uploading = m_api.upload(path, std::move(uploadName), std::move(progress));
        const Json uploaded = co_await std::move(uploading);
        const QString attachmentId = core::textOf(core::memberOf(uploaded, "id"));
        OutgoingMessage outgoing{body, type, attachmentId, replyTo, nullptr};
        auto sending = m_api.send(conversationId, clientId, std::move(outgoing));
        ChatMessage stored = co_await std::move(sending);
        if (!self)
            co_return;
        Json meta = stored.metadata().is_object() ? stored.metadata() : Json::object();
        meta["clientId"] = core::utf8(clientId);
        meta["localPath"] = core::utf8(path);
        stored.raw()["metadata"] = std::move(meta);
        m_model->removeId(localId);
        upsert(stored);
    } catch (const std::exception &e) {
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
    item["body"] = core::utf8(body);
    item["type"] = core::utf8(type);
    item["localPath"] = core::utf8(path);
    item["name"] = core::utf8(name);
    item["mime"] = mime.isEmpty() ? Json() : Json(core::utf8(mime));
    item["replyTo"] = sendNullable(replyTo);
    item["reply"] = reply ? *reply : Json();
    item["createdAt"] = core::utf8(createdAt);
    co_await outbox.add(std::move(item));
    if (self)
        ChatShell::instance().showInfo(
            u"Tidak ada koneksi — lampiran dikirim otomatis saat online."_s);
}

QCoro::Task<> ConversationScreenState::sendAi(QString question)
{
    const QPointer<ConversationScreenState> self(this);
    const QString clientId = newClientId();
    const QString localId = u"local_"_s + clientId;
    Json raw = localMessage(clientId, u"text"_s, question);
    const QString createdAt = core::stringMember(raw, "createdAt");
    ChatMessage local(std::move(raw));
    local.localState = u"sending"_s;
    m_replyTo.reset();
    m_model->upsert(local);
    Q_EMIT jumpRequested();
    startAiThinking();
    ChatOutbox &outbox = m_outbox;
    const QString conversationId = m_id;
    bool queue = false;
    try {
        auto asking = m_api.aiChat(question, clientId, conversationId);
        co_await std::move(asking);
        if (!self)
            co_return;
        const ChatMessage *now = m_model->byId(localId);
        if (now && now->localState == u"sending"_s)
            m_model->setLocalState(localId, std::nullopt);
        Q_EMIT changed();
    } catch (const std::exception &e) {
        if (self)
            stopAiThinking();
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
    item["body"] = core::utf8(question);
    item["type"] = "text";
    item["ai"] = true;
    item["createdAt"] = core::utf8(createdAt);
    co_await outbox.add(std::move(item));
    if (self)
        ChatShell::instance().showInfo(
            u"Tidak ada koneksi — pertanyaan dikirim otomatis saat online."_s);
}

void ConversationScreenState::sendSticker(const QVariantMap &item)
{
    QString address = item.value(u"url"_s).toString();
    if (address.isEmpty())
        address = item.value(u"stickerUrl"_s).toString();
    if (address.isEmpty())
        return;
    const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(item)).toJson();
    Json meta = Json::parse(text.toStdString(), nullptr, false);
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
    return true;
}

void ConversationScreenState::sendDropped(const QStringList &paths)
{
    core::detach(sendDroppedTask(paths), lcChat(), "dropped files");
}

QCoro::Task<> ConversationScreenState::sendDroppedTask(QStringList paths)
{
    const QPointer<ConversationScreenState> self(this);
    int skipped = std::max(0, static_cast<int>(paths.size()) - kMaxDropped);
    int vanished = 0;
    for (const QString &path : paths.mid(0, kMaxDropped)) {
        if (!self)
            co_return;
        const QFileInfo info(path);
        // A file removed between the drop and now is left out and counted; the rest still go.
        if (!info.exists() || !info.isFile()) {
            ++vanished;
            continue;
        }
        if (info.size() > kMaxDroppedBytes) {
            ++skipped;
            continue;
        }
        const QString name = path.section(QRegularExpression(u"[/\\\\]"_s), -1);
        const SendDroppedKind kind = sendKindOf(name);
        co_await sendFile(path, kind.mime, name, kind.type, {});
    }
    if (!self)
        co_return;
    if (skipped + vanished > 0)
        ChatShell::instance().showError(
            QString::number(skipped + vanished) +
            u" berkas dilewati (maks. 30 berkas, 100 MB per berkas)."_s);
}

void ConversationScreenState::sendTypingNotice(bool active)
{
    m_typingStop->stop();
    if (!active) {
        m_realtime.typing(m_id, false);
        m_lastTypingSentMs = 0;
        return;
    }
    const qint64 now = core::Clock::instance().now().toMSecsSinceEpoch();
    if (now - m_lastTypingSentMs >= kTypingRepeatMs) {
        m_lastTypingSentMs = now;
        m_realtime.typing(m_id, true);
    }
    m_typingStop->start(kTypingStop);
}

void ConversationScreenState::inputChanged(const QString &text)
{
    if (!text.trimmed().isEmpty())
        sendTypingNotice(true);
    const QStringList tokens = text.split(QRegularExpression(u"\\s"_s));
    m_lastToken = tokens.isEmpty() ? QString() : tokens.last();
    m_mentionTimer->stop();
    const bool lookup = !isAi() && !m_editing &&
                        ((m_lastToken.startsWith(u'@') && isGroup()) ||
                         m_lastToken.toLower().startsWith(u"#karyawan"_s) ||
                         (m_lastToken.startsWith(u'#') && m_lastToken.size() > 1));
    if (!lookup) {
        if (!m_mentions.isEmpty()) {
            m_mentions.clear();
            Q_EMIT changed();
        }
        return;
    }
    m_mentionTimer->start(kMentionDebounce);
}

QCoro::Task<> ConversationScreenState::mentionLookup(QString token)
{
    const QPointer<ConversationScreenState> self(this);
    try {
        std::vector<Json> results;
        if (token.startsWith(u'@') && isGroup()) {
            results = co_await m_api.mentions(token.mid(1), u"members"_s, m_id);
        } else if (token.toLower().startsWith(u"#karyawan"_s)) {
            QString rest = token.mid(9);
            if (rest.startsWith(u':'))
                rest = rest.mid(1);
            results = co_await m_api.mentions(rest, std::nullopt, std::nullopt, u"employee"_s);
        } else {
            results = co_await m_api.mentions(token.mid(1));
            std::erase_if(results,
                          [](const Json &r) { return core::stringMember(r, "kind") == u"user"_s; });
        }
        if (!self || m_lastToken != token)
            co_return;
        m_mentions.clear();
        for (const Json &r : results) {
            QVariantMap row{
                {u"kind"_s, core::stringMember(r, "kind")},
                {u"name"_s, core::memberText(r, "name", core::stringMember(r, "title"))},
                {u"line"_s, core::stringMember(r, "subtitle")},
                {u"raw"_s, QString::fromStdString(r.dump())}};
            m_mentions << row;
        }
        Q_EMIT changed();
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "mention look-up failed" << e.what();
    }
}

QString ConversationScreenState::selectMention(int index, const QString &text)
{
    if (index < 0 || index >= m_mentions.size())
        return text;
    const QVariantMap row = m_mentions[index].toMap();
    m_mentions.clear();
    Q_EMIT changed();
    const Json r = Json::parse(row.value(u"raw"_s).toString().toStdString(), nullptr, false);
    QStringList tokens = text.split(QRegularExpression(u"\\s"_s));
    const QString kind = core::stringMember(r, "kind");
    const QString kept = text.left(text.size() - (tokens.isEmpty() ? 0 : tokens.last().size()));
    if (kind == u"user"_s) {
        QString handle = core::stringMember(r, "username");
        if (handle.isEmpty())
            handle = core::stringMember(r, "name").replace(QRegularExpression(u"\\s+"_s), u"."_s);
        return kept + u'@' + handle + u' ';
    }
    const QString type = kind == u"employee"_s || kind == u"document"_s ? kind : u"asset"_s;
    const QString body = core::memberText(r, "name", core::stringMember(r, "title"));
    core::detach(sendLocal(body, type, std::nullopt, std::make_shared<const Json>(r)), lcChat(),
                 "card");
    return kept;
}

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

void ConversationScreenState::retryMessage(const QString &id)
{
    const ChatMessage *found = m_model->byId(id);
    if (!found)
        return;
    const ChatMessage m = *found;
    m_model->removeId(id);
    m_outbox.remove(m.clientId());
    Q_EMIT changed();
    const Json meta = m.metadata();
    const auto localPath = core::memberText(meta, "localPath");
    if (m.hasAttachment() || !localPath) {
        if (isAi() && m.type() == u"text"_s) {
            core::detach(sendAi(m.body()), lcChat(), "ai question");
            return;
        }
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
    if (!m || !m->localState)
        return;
    m_outbox.remove(m->clientId());
    m_model->removeId(id);
    Q_EMIT changed();
}

void ConversationScreenState::flushOutbox()
{
    core::detach(m_outbox.flush(), lcChat(), "outbox flush");
}

void ConversationScreenState::refresh()
{
    core::detach(pollLatest(), lcChat(), "poll");
    flushOutbox();
}

void ConversationScreenState::replyTo(const QString &id)
{
    const ChatMessage *m = m_model->byId(id);
    if (!m || m->localState || m->deleted())
        return;
    m_replyTo = *m;
    m_editing.reset();
    Q_EMIT changed();
}

QString ConversationScreenState::editMessage(const QString &id)
{
    const ChatMessage *m = m_model->byId(id);
    if (!m || m->localState || m->deleted() || m->senderId() != m_api.myId().value_or(QString()))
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

void ConversationScreenState::unsend(const QString &id)
{
    const QPointer<ConversationScreenState> self(this);
    core::detach(
        [](QPointer<ConversationScreenState> state, ChatApi &api,
           QString messageId) -> QCoro::Task<> {
            try {
                co_await api.unsend(messageId);
                if (!state)
                    co_return;
                state->m_model->setFields(messageId, Json{{"deletedAt", core::utf8(sendIsoNow())}});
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
    bool had = false;
    for (const Json &r : m->reactions())
        had = had ||
              (core::stringMember(r, "userId") == myId && core::stringMember(r, "emoji") == emoji);
    // The server toggles: choosing one's own emoji again takes it back.
    m_model->applyReaction(id, myId, emoji, had);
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
        ChatShell::instance().showInfo(u"Disalin"_s);
    }
}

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

void ConversationScreenState::openLink(const QString &link)
{
    if (isMeetLink(link)) {
        QUrlQuery query;
        query.addQueryItem(u"url"_s, QString::fromLatin1(QUrl::toPercentEncoding(link)));
        ChatShell::instance().openLocation(u"/meet/join?"_s + query.toString(QUrl::FullyEncoded));
        return;
    }
    // The one link policy: web links open, anything else is asked about or refused.
    (void)core::openExternal(link);
}

QString attachmentCachePath(const QString &address, const QString &name)
{
    // Keyed by the attachment's address, never by its display name: two files called
    // "laporan.pdf" stay apart, and nothing another process put there is opened by mistake.
    const QByteArray key =
        QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    const QString suffix = QFileInfo(name).suffix().toLower();
    static const QRegularExpression plain(u"^[a-z0-9]{1,8}$"_s);
    return core::AppPaths::privateTempDir() + u"/lampiran_"_s + QString::fromLatin1(key) +
           (plain.match(suffix).hasMatch() ? u'.' + suffix : QString());
}

void ConversationScreenState::openAttachment(const QString &id)
{
    const ChatMessage *m = m_model->byId(id);
    if (!m || !m->attachmentId())
        return;
    const QString address = m_api.attachmentUrl(*m->attachmentId(), true);
    const QString path = attachmentCachePath(address, m->attachmentName());
    core::detach(
        [](core::VovOda &client, QString from, QString to) -> QCoro::Task<> {
            try {
                if (!QFileInfo::exists(to))
                    co_await client.download(from, to);
                if (!core::Launcher::instance().openUrl(QUrl::fromLocalFile(to)))
                    ChatShell::instance().showError(u"Berkas tidak dapat dibuka."_s);
            } catch (const std::exception &e) {
                ChatShell::instance().showError(chat::errorText(e));
            }
        }(m_api.client(), address, path),
        lcChat(), "open attachment");
}

QVariantList ConversationScreenState::menuFor(const QString &id) const
{
    const ChatMessage *m = m_model->byId(id);
    if (!m || m->isSystem())
        return {};
    QVariantList out;
    const auto add = [&out](const QString &label, const QString &action) {
        out << QVariantMap{{u"label"_s, label}, {u"action"_s, action}};
    };
    if (m->localState) {
        add(u"Kirim ulang"_s, u"retry"_s);
        add(u"Buang"_s, u"discard"_s);
        return out;
    }
    if (m->deleted())
        return out;
    const bool mine = m->senderId() == m_api.myId().value_or(QString());
    add(u"Balas"_s, u"reply"_s);
    if (!m->body().isEmpty())
        add(u"Salin"_s, u"copy"_s);
    if (mine && m->type() == u"text"_s)
        add(u"Edit"_s, u"edit"_s);
    if (mine)
        add(u"Tarik pesan"_s, u"unsend"_s);
    return out;
}

void ConversationScreenState::menuAction(const QString &id, const QString &action)
{
    if (action == u"retry"_s)
        retryMessage(id);
    else if (action == u"discard"_s)
        discard(id);
    else if (action == u"reply"_s) {
        replyTo(id);
        Q_EMIT composerFocusRequested();
    } else if (action == u"edit"_s) {
        const QString text = editMessage(id);
        if (!text.isEmpty())
            Q_EMIT editStarted(text);
    } else if (action == u"copy"_s)
        copyText(id);
    else if (action == u"unsend"_s)
        unsend(id);
}

} // namespace velto::chat
