/*
 * Turns the chat server's HTTP endpoints into coroutines that return records, JSON or nothing.
 * Each call builds its path from encoded segments, awaits the shared API client and then checks
 * the shape of the reply through a few helpers, which throw ChatTypeError where a list or text is
 * malformed. loadMe() fills the state the rest draws on: the signed-in user, the own id, the
 * internal flag and the app list; until it has run, these hold their empty starting values. The
 * address functions at the end send no request and only compose URLs.
 */
#include "features/chat/chat_api.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/clock.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

// The company's single-sign-on service, used while "/chat/api/me" names no "SSO" app.
constexpr auto kBuiltInSsoUrl = u"https://sso.veltoduz.internal/";

// Version number put on every user avatar address, shared by the whole process. It stays empty
// until the first address is built or bumpAvatars() is called.
std::optional<qint64> g_avatarEpoch;

// "/chat/api/<segments…>", each segment encoded as one path segment.
QString chatPath(QStringList segments)
{
    // Prepending runs backwards: "api" goes in first and "chat" then lands in front of it, so
    // {"calls", "c1"} becomes chat, api, calls, c1.
    segments.prepend(u"api"_s);
    segments.prepend(u"chat"_s);
    return core::apiPath(segments);
}

// "/chat/api/conversations/<id>[/<what>[/<sub>]]".
QString conversationPath(const QString &id, const QString &what = {}, const QString &sub = {})
{
    // Empty parts are left out instead of giving an empty segment. With "members" and "u1" the
    // path ends in /members/u1, with "members" alone in /members.
    QStringList segments{u"conversations"_s, id};
    if (!what.isEmpty())
        segments << what;
    if (!sub.isEmpty())
        segments << sub;
    return chatPath(segments);
}

QString messagePath(const QString &id, const QString &what = {})
{
    QStringList segments{u"messages"_s, id};
    if (!what.isEmpty())
        segments << what;
    return chatPath(segments);
}

QString storyPath(const QString &id, const QString &what = {})
{
    QStringList segments{u"stories"_s, id};
    if (!what.isEmpty())
        segments << what;
    return chatPath(segments);
}

QString callPath(const QString &id)
{
    return chatPath({u"calls"_s, id});
}

// A one-member object.
template <typename Value>
Json object(const char *key, Value value)
{
    Json out = Json::object();
    out[key] = std::move(value);
    return out;
}

// The JSON library keeps text as UTF-8 in std::string, and toStdString() produces just that, so
// names and emoji survive the conversion.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

Json stringArray(const QStringList &values)
{
    Json list = Json::array();
    for (const QString &value : values)
        list.push_back(utf8(value));
    return list;
}

// Looks up a key and treats a JSON null like a missing key, so callers have one case to handle. An
// answer that is not an object gives nullptr too. The pointer leads into answer and is valid only
// while answer lives and is not changed.
const Json *member(const Json &answer, const char *key)
{
    if (!answer.is_object())
        return nullptr;
    const auto it = answer.find(key);
    return it == answer.end() || it->is_null() ? nullptr : &*it;
}

// The objects of answer[key]: a missing list is empty; an entry that is not an object fails
// the reply unless skip is set. The entries are moved out of answer.
std::vector<Json> objects(Json &&answer, const char *key, bool skip = false)
{
    std::vector<Json> result;
    // The cast only takes back the const that member() adds: answer is a non-const rvalue here, so
    // its entries may be moved from.
    Json *list = const_cast<Json *>(member(answer, key));
    if (!list)
        return result;
    if (!list->is_array())
        throw ChatTypeError(std::string("chat reply: \"") + key + "\" is not a list");
    result.reserve(list->size());
    for (Json &entry : *list) {
        if (entry.is_object())
            result.push_back(std::move(entry));
        else if (!skip)
            throw ChatTypeError(std::string("chat reply: \"") + key + "\" holds a non-object");
    }
    return result;
}

std::vector<Json> objects(const Json &answer, const char *key, bool skip = false)
{
    // Chosen when the caller passes a const or named reply. The entries are copied, which leaves
    // answer intact for further lookups.
    std::vector<Json> result;
    const Json *list = member(answer, key);
    if (!list)
        return result;
    if (!list->is_array())
        throw ChatTypeError(std::string("chat reply: \"") + key + "\" is not a list");
    for (const Json &entry : *list) {
        if (entry.is_object())
            result.push_back(entry);
        else if (!skip)
            throw ChatTypeError(std::string("chat reply: \"") + key + "\" holds a non-object");
    }
    return result;
}

template <typename Record>
std::vector<Record> records(Json &&answer, const char *key)
{
    std::vector<Record> result;
    // A single entry that is not an object throws before any record is built, so the caller gets
    // the whole list or none of it.
    std::vector<Json> entries = objects(std::move(answer), key);
    result.reserve(entries.size());
    for (Json &entry : entries)
        result.emplace_back(std::move(entry));
    return result;
}

template <typename Record>
std::vector<Record> records(const Json &answer, const char *key)
{
    std::vector<Record> result;
    for (Json &entry : objects(answer, key))
        result.emplace_back(std::move(entry));
    return result;
}

// For fields the caller cannot go on without: missing, null and non-text values all throw. An
// empty text passes.
QString requiredText(const Json &answer, const char *key)
{
    const Json *value = member(answer, key);
    if (!value || !value->is_string())
        throw ChatTypeError(std::string("chat reply: \"") + key + "\" is not text");
    return QString::fromStdString(value->get<std::string>());
}

} // namespace

struct ChatApi::State
{
    // Starts as an empty object, not as null, so me() can be searched for keys before the first
    // loadMe().
    Json me = Json::object();
    std::vector<Json> apps;
};

ChatApi::ChatApi(core::VovOda &api) : m_api(api), m_state(std::make_unique<State>()) {}

// Defined here because unique_ptr needs the complete State type to delete it.
ChatApi::~ChatApi() = default;

ChatApi &ChatApi::instance()
{
    static ChatApi api(core::VovOda::instance());
    return api;
}

const Json &ChatApi::me() const
{
    return m_state->me;
}

// The reference stays valid, but the next loadMe() replaces the elements. Code that keeps a
// pointer to one app across a co_await has to copy the app instead.
const std::vector<Json> &ChatApi::apps() const
{
    return m_state->apps;
}

QHash<QString, QString> ChatApi::headers() const
{
    return m_api.authHeaders();
}

// Takes the first app named exactly "SSO". If that app has no url, or a null one, the search stops
// and the built-in address is used, even if a later entry has the same name. A url that is not
// text is returned as its JSON text, so the number 42 gives "42".
QString ChatApi::ssoUrl() const
{
    for (const Json &app : m_state->apps) {
        const Json *name = member(app, "name");
        if (!name || !name->is_string() || name->get<std::string>() != "SSO")
            continue;
        if (const Json *url = member(app, "url"))
            return url->is_string() ? QString::fromStdString(url->get<std::string>())
                                    : QString::fromStdString(url->dump());
        break;
    }
    return QString::fromUtf16(kBuiltInSsoUrl);
}

// --- Signed-in user and profile

QCoro::Task<Json> ChatApi::loadMe()
{
    // The state is written only after the reply has arrived, so a request that throws leaves the
    // previous user, id, flag and apps in place.
    const Json answer = co_await m_api.get(u"/chat/api/me"_s);
    const Json *user = member(answer, "user");
    // Anything but an object becomes an empty object. The lookups below then simply find nothing,
    // and the own id ends up absent.
    const Json me = user && user->is_object() ? *user : Json::object();
    const Json *config = member(answer, "config");
    const Json settings = config && config->is_object() ? *config : Json::object();

    m_state->me = me;
    const Json *id = member(me, "id");
    m_myId = id && id->is_string()
                 ? std::optional<QString>(QString::fromStdString(id->get<std::string>()))
                 : std::nullopt;
    const Json *internalFeatures = member(settings, "internalFeatures");
    const Json *userInternal = member(me, "internal");
    // Either flag is enough, the server-wide one or the user's own. Only a real JSON true counts:
    // the text "true" or the number 1 leaves the flag off. Checking is_boolean() first also keeps
    // get<bool>() from throwing on another type.
    m_internal =
        (internalFeatures && internalFeatures->is_boolean() && internalFeatures->get<bool>()) ||
        (userInternal && userInternal->is_boolean() && userInternal->get<bool>());
    // With skip set, a malformed app entry is dropped instead of failing the sign-in data as a
    // whole. A value that is not a list still throws.
    m_state->apps = objects(settings, "apps", true);
    co_return me;
}

QCoro::Task<Json> ChatApi::updateMyProfile(Json fields)
{
    const Json answer = co_await m_api.patch(u"/chat/api/me/profile"_s, std::move(fields));
    co_return replaceMe(answer);
}

QCoro::Task<Json> ChatApi::updateMyAvatar(QString path)
{
    const Json answer = co_await m_api.upload(u"/chat/api/me/avatar"_s, path);
    co_return replaceMe(answer);
}

// Stores the user from a profile or avatar reply and returns the stored one. If the reply carries
// no user object, the previous profile stays and is returned. The own id, the internal flag and
// the apps are not touched here; only loadMe() sets those.
Json ChatApi::replaceMe(const Json &answer)
{
    if (const Json *user = member(answer, "user"); user && user->is_object())
        m_state->me = *user;
    return m_state->me;
}

// --- Users, presence and realtime support
//
// Paths and bodies are built in statements of their own before each co_await: g++ 12 rejects a
// braced list inside the awaited expression of a coroutine ("array used as initializer").

QCoro::Task<std::vector<ChatUser>> ChatApi::users(QString q)
{
    // The parameters of these coroutines are taken by value on purpose: they then live in the
    // coroutine frame and outlast the co_await, whereas a reference to a caller's temporary could
    // dangle once the coroutine is suspended.
    QUrlQuery query;
    query.addQueryItem(u"q"_s, q);
    const Json answer = co_await m_api.get(u"/chat/api/users"_s, query);
    co_return records<ChatUser>(answer, "users");
}

QCoro::Task<QSet<QString>> ChatApi::presence()
{
    const Json answer = co_await m_api.get(u"/chat/api/presence"_s);
    QSet<QString> online;
    const Json *list = member(answer, "online");
    // No list means nobody is online. A list with a single non-text id fails the whole reply, so a
    // returned set is never a partial one.
    if (!list)
        co_return online;
    if (!list->is_array())
        throw ChatTypeError("chat reply: \"online\" is not a list");
    for (const Json &id : *list) {
        if (!id.is_string())
            throw ChatTypeError("chat reply: \"online\" holds a non-text id");
        online.insert(QString::fromStdString(id.get<std::string>()));
    }
    co_return online;
}

QCoro::Task<Json> ChatApi::wsTicket()
{
    co_return co_await m_api.post(u"/chat/ws-ticket"_s, Json::object());
}

QCoro::Task<std::vector<Json>> ChatApi::mentions(QString q, std::optional<QString> scope,
                                                 std::optional<QString> conversationId,
                                                 std::optional<QString> kind)
{
    QUrlQuery query;
    query.addQueryItem(u"q"_s, q);
    // A filter is sent when it is present, whatever its text: an empty scope still goes out as
    // "scope=", an absent one not at all.
    if (scope)
        query.addQueryItem(u"scope"_s, *scope);
    if (conversationId)
        query.addQueryItem(u"conversationId"_s, *conversationId);
    if (kind)
        query.addQueryItem(u"kind"_s, *kind);
    const Json answer = co_await m_api.get(u"/chat/api/mentions"_s, query);
    co_return objects(answer, "results", true);
}

// --- Conversations

QCoro::Task<std::vector<Conversation>> ChatApi::conversations()
{
    // Not const, unlike most replies here, so that the entries can be moved into the records
    // instead of copied.
    Json answer = co_await m_api.get(u"/chat/api/conversations"_s);
    co_return records<Conversation>(std::move(answer), "conversations");
}

QCoro::Task<QString> ChatApi::createDirect(QString userId)
{
    const Json body = object("userId", utf8(userId));
    const Json answer = co_await m_api.post(u"/chat/api/conversations/direct"_s, body);
    co_return requiredText(answer, "conversationId");
}

QCoro::Task<QString> ChatApi::createGroup(QString name, QStringList userIds)
{
    Json body = object("name", utf8(name));
    body["userIds"] = stringArray(userIds);
    const Json answer = co_await m_api.post(u"/chat/api/conversations/groups"_s, body);
    co_return requiredText(answer, "conversationId");
}

QCoro::Task<Json> ChatApi::profile(QString conversationId)
{
    const QString path = conversationPath(conversationId, u"profile"_s);
    co_return co_await m_api.get(path);
}

QCoro::Task<> ChatApi::markRead(QString conversationId)
{
    const QString path = conversationPath(conversationId, u"read"_s);
    // The endpoint needs no data, so an empty object goes out as the body; the reply is ignored,
    // and failure shows only as an exception from the request.
    co_await m_api.post(path, Json::object());
}

QCoro::Task<> ChatApi::pin(QString conversationId, bool pinned)
{
    const QString path = conversationPath(conversationId, u"pin"_s);
    const Json body = object("pinned", pinned);
    co_await m_api.patch(path, body);
}

QCoro::Task<> ChatApi::notifications(QString conversationId, std::optional<int> muteHours,
                                     std::optional<bool> push, std::optional<bool> email)
{
    // Presence is tested, not the value, so muteHours = 0 and push = false are sent. With only
    // push = false given, the body is {"push": false} and the other settings are not mentioned.
    Json body = Json::object();
    if (muteHours)
        body["muteHours"] = *muteHours;
    if (push)
        body["push"] = *push;
    if (email)
        body["email"] = *email;
    const QString path = conversationPath(conversationId, u"notifications"_s);
    co_await m_api.patch(path, body);
}

QCoro::Task<> ChatApi::leave(QString conversationId)
{
    const QString path = conversationPath(conversationId, u"leave"_s);
    co_await m_api.post(path, Json::object());
}

QCoro::Task<> ChatApi::addMembers(QString conversationId, QStringList userIds)
{
    const QString path = conversationPath(conversationId, u"members"_s);
    const Json body = object("userIds", stringArray(userIds));
    co_await m_api.post(path, body);
}

QCoro::Task<> ChatApi::removeMember(QString conversationId, QString userId)
{
    const QString path = conversationPath(conversationId, u"members"_s, userId);
    co_await m_api.del(path);
}

QCoro::Task<> ChatApi::updateMember(QString conversationId, QString userId,
                                    std::optional<QString> role, std::optional<bool> canSend)
{
    Json body = Json::object();
    if (role)
        body["role"] = utf8(*role);
    if (canSend)
        body["canSend"] = *canSend;
    const QString path = conversationPath(conversationId, u"members"_s, userId);
    co_await m_api.patch(path, body);
}

QCoro::Task<> ChatApi::updateGroup(QString conversationId, std::optional<QString> name,
                                   std::optional<QString> bio)
{
    // An absent field is left out of the body, while an empty bio is sent as an empty text.
    // Callers must therefore pass an absent value for what they do not mean to change.
    Json body = Json::object();
    if (name)
        body["name"] = utf8(*name);
    if (bio)
        body["bio"] = utf8(*bio);
    const QString path = conversationPath(conversationId, u"group"_s);
    co_await m_api.patch(path, body);
}

QCoro::Task<> ChatApi::groupAvatar(QString conversationId, QString path, QString filename)
{
    core::VovOda::UploadOptions options;
    options.filename = filename;
    // Two paths meet here: target is the server address, path the local file to read.
    const QString target = conversationPath(conversationId, u"avatar"_s);
    co_await m_api.upload(target, path, std::move(options));
}

QCoro::Task<Json> ChatApi::groupCall(QString conversationId)
{
    const QString path = conversationPath(conversationId, u"group-call"_s);
    co_return co_await m_api.post(path, Json::object());
}

// --- Messages

QCoro::Task<MessagePage> ChatApi::messages(QString conversationId, std::optional<QString> before)
{
    QUrlQuery query;
    if (before)
        query.addQueryItem(u"before"_s, *before);
    const QString path = conversationPath(conversationId, u"messages"_s);
    const Json answer = co_await m_api.get(path, query);
    MessagePage page;
    const Json *hasMore = member(answer, "hasMore");
    // A missing or non-boolean hasMore counts as false, so a caller that loads page after page
    // stops instead of asking forever.
    page.hasMore = hasMore && hasMore->is_boolean() && hasMore->get<bool>();
    page.messages = records<ChatMessage>(answer, "messages");
    co_return page;
}

QCoro::Task<ChatMessage> ChatApi::send(QString conversationId, QString clientId,
                                       OutgoingMessage message)
{
    // Body, type and clientId are sent with every message; attachment, reply and metadata only
    // when set, so the server never sees them as null.
    Json body = Json::object();
    body["body"] = utf8(message.body);
    body["type"] = utf8(message.type);
    if (message.attachmentId)
        body["attachmentId"] = utf8(*message.attachmentId);
    if (message.replyTo)
        body["replyTo"] = utf8(*message.replyTo);
    if (message.metadata)
        body["metadata"] = *message.metadata;
    body["clientId"] = utf8(clientId);
    const QString path = conversationPath(conversationId, u"messages"_s);
    const Json answer = co_await m_api.post(path, body);
    const Json *stored = member(answer, "message");
    // Accepts both reply shapes, {"message": {…}} and the bare message. Without an inner object
    // the whole answer is taken as the message.
    co_return ChatMessage(stored && stored->is_object() ? *stored : answer);
}

QCoro::Task<> ChatApi::edit(QString messageId, QString text)
{
    const QString path = messagePath(messageId);
    const Json body = object("body", utf8(text));
    co_await m_api.patch(path, body);
}

QCoro::Task<> ChatApi::unsend(QString messageId)
{
    const QString path = messagePath(messageId);
    co_await m_api.del(path);
}

QCoro::Task<> ChatApi::react(QString messageId, QString emoji)
{
    const QString path = messagePath(messageId, u"reactions"_s);
    const Json body = object("emoji", utf8(emoji));
    co_await m_api.post(path, body);
}

QCoro::Task<> ChatApi::vote(QString messageId, int optionIndex)
{
    const QString path = messagePath(messageId, u"vote"_s);
    const Json body = object("optionIndex", optionIndex);
    co_await m_api.post(path, body);
}

QCoro::Task<std::vector<Json>> ChatApi::receipts(QString messageId)
{
    const QString path = messagePath(messageId, u"receipts"_s);
    const Json answer = co_await m_api.get(path);
    co_return objects(answer, "receipts");
}

QCoro::Task<std::vector<Json>> ChatApi::states(QString conversationId, QStringList ids)
{
    QUrlQuery query;
    // The ids travel as one comma-separated parameter, so ["m1", "m2"] becomes "m1,m2". An id must
    // not contain a comma itself.
    query.addQueryItem(u"ids"_s, ids.join(u','));
    const QString path = conversationPath(conversationId, u"message-states"_s);
    const Json answer = co_await m_api.get(path, query);
    co_return objects(answer, "states");
}

QCoro::Task<std::vector<Json>> ChatApi::search(QString q)
{
    QUrlQuery query;
    query.addQueryItem(u"q"_s, q);
    const Json answer = co_await m_api.get(u"/chat/api/messages/search"_s, query);
    co_return objects(answer, "results");
}

QCoro::Task<> ChatApi::aiChat(QString question, QString clientId, QString conversationId)
{
    // Only hands the question over. The reply to this request is dropped, so the caller gets no
    // answer text from here.
    Json body = object("question", utf8(question));
    body["conversationId"] = utf8(conversationId);
    body["clientId"] = utf8(clientId);
    co_await m_api.post(u"/chat/api/ai/chat"_s, body);
}

QCoro::Task<Json> ChatApi::upload(QString path, std::optional<QString> filename,
                                  std::function<void(double)> onProgress)
{
    core::VovOda::UploadOptions options;
    // Without a filename the option keeps its default. onProgress is moved into the options, which
    // pass to the upload, and may be empty.
    if (filename)
        options.filename = *filename;
    options.onProgress = std::move(onProgress);
    const Json answer = co_await m_api.upload(u"/chat/api/uploads"_s, path, std::move(options));
    const Json *attachment = member(answer, "attachment");
    // An empty object stands for a reply without an attachment. This does not throw, so the caller
    // has to check for the fields it needs.
    co_return attachment && attachment->is_object() ? *attachment : Json::object();
}

// --- Stories

QCoro::Task<std::vector<Json>> ChatApi::stories()
{
    const Json answer = co_await m_api.get(u"/chat/api/stories"_s);
    co_return objects(answer, "stories");
}

QCoro::Task<Json> ChatApi::post(QString postId)
{
    const QString path = chatPath(QStringList{u"posts"_s, postId});
    const Json answer = co_await m_api.get(path);
    // find() on a reply that is not an object returns end(), and a null post fails is_object().
    // Both cases give the caller an empty object.
    const auto post = answer.find("post");
    if (post == answer.end() || !post->is_object())
        co_return Json::object();
    co_return *post;
}

QCoro::Task<Json> ChatApi::createStory(Json story)
{
    co_return co_await m_api.post(u"/chat/api/stories"_s, std::move(story));
}

QCoro::Task<> ChatApi::viewStory(QString storyId)
{
    const QString path = storyPath(storyId, u"view"_s);
    co_await m_api.post(path, Json::object());
}

QCoro::Task<std::vector<Json>> ChatApi::storyViewers(QString storyId)
{
    const QString path = storyPath(storyId, u"viewers"_s);
    const Json answer = co_await m_api.get(path);
    // Strict like receipts() and stories(): an entry that is not an object fails the call, while a
    // missing list just means no viewers.
    co_return objects(answer, "viewers");
}

QCoro::Task<> ChatApi::replyStory(QString storyId, QString text)
{
    const QString path = storyPath(storyId, u"reply"_s);
    const Json body = object("body", utf8(text));
    co_await m_api.post(path, body);
}

QCoro::Task<> ChatApi::reactStory(QString storyId, QString emoji)
{
    const QString path = storyPath(storyId, u"reaction"_s);
    const Json body = object("emoji", utf8(emoji));
    co_await m_api.post(path, body);
}

QCoro::Task<> ChatApi::deleteStory(QString storyId)
{
    const QString path = storyPath(storyId);
    co_await m_api.del(path);
}

// --- One-to-one calls

QCoro::Task<Json> ChatApi::startCall(QString conversationId, QString type)
{
    Json body = object("conversationId", utf8(conversationId));
    body["type"] = utf8(type);
    co_return co_await m_api.post(u"/chat/api/calls"_s, body);
}

QCoro::Task<Json> ChatApi::call(QString callId)
{
    const QString path = callPath(callId);
    co_return co_await m_api.get(path);
}

QCoro::Task<> ChatApi::callAction(QString callId, QString action,
                                  std::shared_ptr<const Json> description)
{
    Json body = object("action", utf8(action));
    // A null pointer leaves the description out, for actions that carry none. Otherwise the JSON
    // is copied into the body, and the shared object stays unchanged for its other holders.
    if (description)
        body["description"] = *description;
    const QString path = callPath(callId);
    co_await m_api.patch(path, body);
}

QCoro::Task<Json> ChatApi::callsConfig()
{
    co_return co_await m_api.get(u"/chat/api/calls/config"_s);
}

QCoro::Task<std::vector<Json>> ChatApi::callHistory()
{
    const Json answer = co_await m_api.get(u"/chat/api/calls/history"_s);
    co_return objects(answer, "calls");
}

// --- Addresses

QString ChatApi::avatarUrl(const QString &userId) const
{
    // The first address fixes the version and later ones reuse it, so a user's address stays the
    // same, and an image cache keyed by address keeps working, until bumpAvatars() is called. With
    // the version at 1700000000 the address of u1 ends in /avatars/u1?v=1700000000.
    if (!g_avatarEpoch)
        bumpAvatars();
    return m_api.url(chatPath({u"avatars"_s, userId})) + u"?v="_s + QString::number(*g_avatarEpoch);
}

QString ChatApi::groupAvatarUrl(const QString &conversationId) const
{
    // Carries no version, so bumpAvatars() does not change the address of a group's picture.
    return m_api.url(chatPath({u"conversations"_s, conversationId, u"avatar"_s}));
}

QString ChatApi::attachmentUrl(const QString &attachmentId, bool download) const
{
    return m_api.url(chatPath({u"attachments"_s, attachmentId})) +
           (download ? u"?download=1"_s : QString());
}

qint64 ChatApi::bumpAvatars()
{
    // The time in whole seconds becomes the new version. Only addresses built from now on carry
    // it; strings already handed out keep the old one, so views have to ask avatarUrl() again to
    // load a new picture.
    g_avatarEpoch = core::Clock::instance().now().toSecsSinceEpoch();
    return *g_avatarEpoch;
}

} // namespace velto::chat
