/*
 * Gives typed access to the JSON records of messages, conversations and users. Each object holds a
 * shared JSON object, and the getters read it anew on every call through the small helpers at the
 * top. Missing and null members become an empty value or a default, while a member of the wrong
 * type usually throws ChatTypeError; a few getters are deliberately looser and say so. Preview
 * texts, ticks and reaction groups are built on top of these getters.
 */
#include "features/chat/chat_models.h"

#include "core/clock.h"
#include "core/format/dates.h"

#include <QHash>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

// The member under key, or nullptr when it is missing or null (the two mean the same).
const Json *member(const Json &raw, const char *key)
{
    if (!raw.is_object())
        return nullptr;
    const auto it = raw.find(key);
    if (it == raw.end() || it->is_null())
        return nullptr;
    // Points into raw, so the result is valid only while raw lives and is not modified.
    return &*it;
}

// Marked noreturn because callers go on to use the value right after the check. The message names
// the key but not the value found.
[[noreturn]] void wrongType(const char *key, const char *expected)
{
    throw ChatTypeError(std::string("chat record: \"") + key + "\" is not " + expected);
}

// Keeps missing and empty apart: null gives nullopt, "" gives an empty string.
std::optional<QString> optText(const Json &raw, const char *key)
{
    const Json *value = member(raw, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongType(key, "text");
    return QString::fromStdString(value->get<std::string>());
}

// The fallback replaces only a missing or null member; an empty string is returned as it is.
QString text(const Json &raw, const char *key, const QString &fallback = {})
{
    return optText(raw, key).value_or(fallback);
}

// An integer member; a fraction is a reply error like any other type.
qint64 integer(const Json &raw, const char *key)
{
    const Json *value = member(raw, key);
    if (!value)
        return 0;
    // Judged by the JSON type, not the value: 5 passes, while 5.0 is a floating-point number and
    // throws.
    if (!value->is_number_integer())
        wrongType(key, "an integer");
    return value->get<qint64>();
}

// Three outcomes, so that each caller can choose its own default for a missing flag.
std::optional<bool> flag(const Json &raw, const char *key)
{
    const Json *value = member(raw, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        wrongType(key, "a flag");
    return value->get<bool>();
}

// Copies of the entries of a list of objects.
std::vector<Json> objectList(const Json &raw, const char *key)
{
    const Json *value = member(raw, key);
    std::vector<Json> result;
    if (!value)
        return result;
    if (!value->is_array())
        wrongType(key, "a list");
    for (const Json &entry : *value) {
        // One entry that is not an object rejects the whole list; entries are not skipped.
        if (!entry.is_object())
            wrongType(key, "a list of objects");
        result.push_back(entry);
    }
    return result;
}

// A member in its text form ("5" for the number 5), empty when missing.
QString anyText(const Json &value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // Other kinds become their JSON text, so 5 gives "5", true gives "true" and an object gives
    // its serialised form.
    return QString::fromStdString(value.dump());
}

// Anything but an object becomes an empty object, so the getters then find every member missing.
std::shared_ptr<Json> sharedObject(Json raw)
{
    return std::make_shared<Json>(raw.is_object() ? std::move(raw) : Json::object());
}

} // namespace

// --- ChatMessage

ChatMessage::ChatMessage(Json raw) : m_raw(sharedObject(std::move(raw))) {}

// Shares the caller's record instead of copying it, so later changes to that record show through
// this message. A null pointer or a non-object gets a fresh empty object of its own.
ChatMessage::ChatMessage(std::shared_ptr<Json> raw)
    : m_raw(raw && raw->is_object() ? std::move(raw) : sharedObject(Json::object()))
{}

// Like the other plain text getters, gives an empty string for a missing member and throws when
// the member is not text.
QString ChatMessage::id() const
{
    return text(*m_raw, "id");
}

QString ChatMessage::conversationId() const
{
    return text(*m_raw, "conversationId");
}

QString ChatMessage::senderId() const
{
    return text(*m_raw, "senderId");
}

QString ChatMessage::senderName() const
{
    return text(*m_raw, "senderName");
}

QString ChatMessage::body() const
{
    return text(*m_raw, "body");
}

QString ChatMessage::type() const
{
    return text(*m_raw, "type", u"text"_s);
}

QString ChatMessage::createdAt() const
{
    return text(*m_raw, "createdAt");
}

// A time that cannot be parsed is replaced by the current one, so for such a message two calls can
// give different results.
QDateTime ChatMessage::created() const
{
    if (const auto parsed = core::Dates::parseIso(createdAt()))
        return parsed->toLocalTime();
    return core::Clock::instance().now().toLocalTime();
}

std::optional<QString> ChatMessage::editedAt() const
{
    return optText(*m_raw, "editedAt");
}

std::optional<QString> ChatMessage::deletedAt() const
{
    return optText(*m_raw, "deletedAt");
}

// Any non-null value counts, whatever its type. deletedAt() is stricter and throws when the value
// is not text.
bool ChatMessage::deleted() const
{
    return member(*m_raw, "deletedAt") != nullptr;
}

std::optional<QString> ChatMessage::attachmentId() const
{
    return optText(*m_raw, "attachmentId");
}

// An empty id means no attachment, the same as a missing one.
bool ChatMessage::hasAttachment() const
{
    const auto attachment = attachmentId();
    return attachment && !attachment->isEmpty();
}

QString ChatMessage::attachmentName() const
{
    return text(*m_raw, "attachmentName");
}

QString ChatMessage::attachmentMime() const
{
    return text(*m_raw, "attachmentMime");
}

// Does not insist on a number: 2048 and "2048" both give 2048, while text that is no whole number,
// such as "12.5", gives 0.
qint64 ChatMessage::attachmentSize() const
{
    const Json *value = member(*m_raw, "attachmentSize");
    if (!value)
        return 0;
    if (value->is_number_integer())
        return value->get<qint64>();
    bool ok = false;
    const qint64 parsed = anyText(*value).toLongLong(&ok, 10);
    return ok ? parsed : 0;
}

// Returns a copy; metadata that is missing or not an object gives an empty object instead of an
// error.
Json ChatMessage::metadata() const
{
    const Json *value = member(*m_raw, "metadata");
    return value && value->is_object() ? *value : Json::object();
}

// Reads the member in place, avoiding the copy that metadata() makes. A numeric id comes back as
// its text.
QString ChatMessage::clientId() const
{
    const Json *meta = member(*m_raw, "metadata");
    if (!meta || !meta->is_object())
        return {};
    const Json *id = member(*meta, "clientId");
    return id ? anyText(*id) : QString();
}

// Unlike metadata(), a value that is present but not an object throws.
std::optional<Json> ChatMessage::reply() const
{
    const Json *value = member(*m_raw, "reply");
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        wrongType("reply", "an object");
    return *value;
}

std::vector<Json> ChatMessage::reactions() const
{
    return objectList(*m_raw, "reactions");
}

// Limits the length in UTF-16 units, so one emoji may use several of them, and refuses markup and
// control characters. An empty value passes.
bool isReactionValue(const QString &emoji)
{
    if (emoji.size() > kMaxReactionLength)
        return false;
    return std::none_of(emoji.begin(), emoji.end(), [](QChar c) {
        return c == u'<' || c == u'>' || c == u'&' || c.category() == QChar::Other_Control;
    });
}

// Groups stand in the order their values first appear, and users in the order of their reactions:
// 👍 from u1, ❤ from u2 and 👍 from u3 give 👍 with u1 and u3, then ❤ with u2.
ReactionGroups ChatMessage::reactionGroups() const
{
    ReactionGroups groups;
    // Looked up by value: a message may carry many thousands of different values, and a search
    // of the groups for each one made that quadratic.
    QHash<QString, std::size_t> at;
    for (const Json &reaction : reactions()) {
        const QString emoji = text(reaction, "emoji");
        // A refused value drops just this reaction; a value that is not text still throws from
        // text() above.
        if (!isReactionValue(emoji))
            continue;
        auto found = at.constFind(emoji);
        if (found == at.cend()) {
            // The size before the append is the position of the new group, so this must precede
            // emplace_back. A position, unlike a pointer, stays valid as the groups grow.
            found = at.insert(emoji, groups.size());
            groups.emplace_back(emoji, QStringList{});
        }
        groups[*found].second << text(reaction, "userId");
    }
    return groups;
}

std::vector<Json> ChatMessage::pollVotes() const
{
    return objectList(*m_raw, "pollVotes");
}

qint64 ChatMessage::readCount() const
{
    return integer(*m_raw, "readCount");
}

qint64 ChatMessage::deliveredCount() const
{
    return integer(*m_raw, "deliveredCount");
}

qint64 ChatMessage::recipientCount() const
{
    return integer(*m_raw, "recipientCount");
}

// Gives 0 while the message is still sending or queued here, then 1 sent, 2 delivered, 3 read.
// With 4 recipients, 4 deliveries and 2 reads give 2.
int ChatMessage::tick() const
{
    if (localState == u"sending"_s || localState == u"queued"_s)
        return 0;
    const qint64 recipients = recipientCount();
    // Without the test for recipients, 0 reads of 0 recipients would count as read by all.
    if (recipients > 0 && readCount() >= recipients)
        return 3;
    if (recipients > 0 && deliveredCount() >= recipients)
        return 2;
    return 1;
}

// Either sign is enough, so a message of type "document" with an image/png attachment counts as an
// image.
bool ChatMessage::isImage() const
{
    return type() == u"image"_s || attachmentMime().startsWith(u"image/"_s);
}

bool ChatMessage::isAudio() const
{
    return type() == u"audio"_s || attachmentMime().startsWith(u"audio/"_s);
}

// Decided by the MIME type alone; a message type of "video" has no effect.
bool ChatMessage::isVideo() const
{
    return attachmentMime().startsWith(u"video/"_s);
}

bool ChatMessage::isSticker() const
{
    return type() == u"sticker"_s;
}

bool ChatMessage::isPoll() const
{
    return type() == u"poll"_s;
}

bool ChatMessage::isSystem() const
{
    return type() == u"system"_s;
}

// The order decides: withdrawn first, then image and audio, then the named types, and last the
// general attachment tests. A document with a video attachment thus keeps its title, and plain
// text is what remains.
QString ChatMessage::previewText() const
{
    if (deleted())
        return u"Pesan ditarik"_s;
    if (isImage())
        return u"📷 Foto"_s;
    if (isAudio())
        return u"🎤 Pesan suara"_s;
    const QString kind = type();
    const QString text = body();
    const auto orBody = [&](const QString &prefix, const QString &fallback) {
        return prefix + (text.isEmpty() ? fallback : text);
    };
    const auto metaOrBody = [&](const QString &prefix, const char *key) {
        // Kept in a local because metadata() returns a copy and member() points into it; a
        // temporary would leave value dangling.
        const Json meta = metadata();
        const Json *value = member(meta, key);
        return prefix + (value ? anyText(*value) : text);
    };
    if (kind == u"sticker"_s)
        return u"🖼️ Stiker"_s;
    if (kind == u"poll"_s)
        return orBody(u"📊 "_s, u"Jajak pendapat"_s);
    if (kind == u"document"_s)
        return metaOrBody(u"📄 "_s, "title");
    if (kind == u"asset"_s)
        return metaOrBody(u"🏷️ "_s, "title");
    if (kind == u"employee"_s)
        return metaOrBody(u"👤 "_s, "name");
    if (kind == u"call"_s)
        return orBody(u"📞 "_s, u"Panggilan"_s);
    if (kind == u"story_reply"_s)
        return orBody(u"💬 "_s, u"Balasan story"_s);
    // Reached only by types not named above, such as "text" with a video/mp4 attachment.
    if (isVideo())
        return u"🎬 Video"_s;
    if (hasAttachment())
        return u"📎 "_s + attachmentName();
    return text;
}

// --- Conversation

Conversation::Conversation(Json raw) : m_raw(sharedObject(std::move(raw))) {}

QString Conversation::id() const
{
    return text(*m_raw, "id");
}

QString Conversation::name() const
{
    return text(*m_raw, "name", isGroup() ? u"Grup"_s : u"Percakapan"_s);
}

bool Conversation::isGroup() const
{
    return text(*m_raw, "type") == u"group"_s;
}

std::optional<QString> Conversation::otherUserId() const
{
    return optText(*m_raw, "otherUserId");
}

// A conversation without another user compares unequal and gives false.
bool Conversation::isAi() const
{
    return otherUserId() == QStringView(kAiUserId);
}

qint64 Conversation::unread() const
{
    return integer(*m_raw, "unread");
}

// Only the presence of a non-null pinnedAt matters; its value is not read.
bool Conversation::pinned() const
{
    return member(*m_raw, "pinnedAt") != nullptr;
}

std::optional<QString> Conversation::mutedUntil() const
{
    return optText(*m_raw, "mutedUntil");
}

// Both times are compared in UTC. A mute that has passed, ends exactly now or cannot be parsed
// counts as not muted, so a mute ends without any change to the record.
bool Conversation::muted() const
{
    const auto until = mutedUntil();
    if (!until)
        return false;
    const auto parsed = core::Dates::parseIso(*until);
    return parsed && parsed->toUTC() > core::Clock::instance().now().toUTC();
}

bool Conversation::notifyPush() const
{
    // A missing flag compares unequal to false, so push is on unless it is switched off
    // explicitly.
    return flag(*m_raw, "notifyPush") != false;
}

bool Conversation::notifyEmail() const
{
    // The opposite default: a missing flag is not equal to true, so e-mail stays off until
    // switched on.
    return flag(*m_raw, "notifyEmail") == true;
}

std::optional<QString> Conversation::avatarUrl() const
{
    return optText(*m_raw, "avatarUrl");
}

std::optional<QString> Conversation::lastSeenAt() const
{
    return optText(*m_raw, "lastSeenAt");
}

qint64 Conversation::memberCount() const
{
    return integer(*m_raw, "memberCount");
}

std::optional<QString> Conversation::lastMessageId() const
{
    return optText(*m_raw, "lastMessageId");
}

std::optional<QString> Conversation::lastMessageAt() const
{
    return optText(*m_raw, "lastMessageAt");
}

std::optional<QString> Conversation::lastSenderId() const
{
    return optText(*m_raw, "lastSenderId");
}

QString Conversation::lastMessage() const
{
    return text(*m_raw, "lastMessage");
}

QString Conversation::lastMessageType() const
{
    return text(*m_raw, "lastMessageType", u"text"_s);
}

// This count and the two below give 0 when missing, which conversationTick() turns into the plain
// sent mark.
qint64 Conversation::lastRecipientCount() const
{
    return integer(*m_raw, "lastRecipientCount");
}

qint64 Conversation::lastDeliveredCount() const
{
    return integer(*m_raw, "lastDeliveredCount");
}

qint64 Conversation::lastReadCount() const
{
    return integer(*m_raw, "lastReadCount");
}

// Works from the lastMessage members alone, without a ChatMessage. A conversation with no last
// message id shows a starter line that depends on its kind.
QString Conversation::preview() const
{
    if (!lastMessageId())
        return isGroup() ? u"Grup dibuat"_s : u"Mulai percakapan"_s;
    const QString kind = lastMessageType();
    const QString last = lastMessage();
    const auto orLast = [&](const QString &prefix, const QString &fallback) {
        return prefix + (last.isEmpty() ? fallback : last);
    };
    // Built once, on the first call. These kinds show a fixed line even when lastMessage has text.
    static const std::vector<std::pair<QString, QString>> fixed = {
        {u"image"_s, u"📷 Foto"_s},
        {u"audio"_s, u"🎤 Pesan suara"_s},
        {u"sticker"_s, u"🖼️ Stiker"_s},
        {u"poll"_s, u"📊 Jajak pendapat"_s},
        {u"meeting_call"_s, u"📹 Panggilan video"_s},
        {u"call"_s, u"📞 Panggilan"_s},
        {u"asset"_s, u"🏷️ Aset"_s},
        {u"employee"_s, u"👤 Kartu karyawan"_s},
        {u"story_reply"_s, u"💬 Balasan story"_s},
    };
    // Returned before the table is searched; a missing type also lands here, because
    // lastMessageType() defaults to "text".
    if (kind == u"text"_s)
        return last;
    for (const auto &[type, line] : fixed) {
        if (kind == type)
            return line;
    }
    if (kind == u"file"_s || kind == u"document"_s)
        return orLast(u"📎 "_s, u"Berkas"_s);
    if (kind == u"location"_s)
        return orLast(u"📍 "_s, u"Lokasi"_s);
    // An unknown kind shows its text or, without any, its own name in brackets: "foo" gives
    // "[foo]".
    return last.isEmpty() ? u'[' + kind + u']' : last;
}

// --- ChatUser

ChatUser::ChatUser(Json raw) : m_raw(sharedObject(std::move(raw))) {}

QString ChatUser::id() const
{
    return text(*m_raw, "id");
}

QString ChatUser::name() const
{
    return text(*m_raw, "name");
}

// The optional profile members keep missing apart from empty, whereas id() and name() give an
// empty string for both.
std::optional<QString> ChatUser::email() const
{
    return optText(*m_raw, "email");
}

std::optional<QString> ChatUser::username() const
{
    return optText(*m_raw, "username");
}

std::optional<QString> ChatUser::avatarUrl() const
{
    return optText(*m_raw, "avatarUrl");
}

std::optional<QString> ChatUser::department() const
{
    return optText(*m_raw, "department");
}

std::optional<QString> ChatUser::lastSeenAt() const
{
    return optText(*m_raw, "lastSeenAt");
}

std::optional<QString> ChatUser::bio() const
{
    return optText(*m_raw, "bio");
}

std::optional<QString> ChatUser::phone() const
{
    return optText(*m_raw, "phone");
}

std::optional<QString> ChatUser::currentStatus() const
{
    return optText(*m_raw, "currentStatus");
}

// Tests the user's own id against the same constant that Conversation::isAi() compares with the
// other party's id.
bool ChatUser::isAi() const
{
    return id() == QStringView(kAiUserId);
}

} // namespace velto::chat
