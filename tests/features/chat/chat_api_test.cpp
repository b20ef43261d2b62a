/*
 * Drives the chat API against a scripted backend: each test sets a reply for a method and path,
 * awaits the call, then checks the returned value and the request the backend recorded. Expected
 * bodies are compared as dumped text, so key order and left-out keys count as well as values.
 * Replies set for the same address replace one another as a test goes on, which makes the order of
 * the steps matter.
 */
#include "features/chat/chat_api.h"

#include "tests/features/chat/chat_test_fixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::ChatTypeError;
using velto::chat::OutgoingMessage;
using velto::core::ApiException;
using velto::core::Json;
using velto::test::await;

namespace {

class ChatApiTest : public velto::chat::test::ChatFixture
{
protected:
    // The body of the only request to method + path.
    Json bodyOf(const QByteArray &method, const QString &path)
    {
        // The search runs from the oldest request and stops at the first match. A test that calls
        // the same address twice must clear the recorded requests in between, or it would read the
        // first body again.
        for (const auto &request : backend.requests()) {
            if (request.method == method && request.path == path)
                return request.json();
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so a null Json is returned
        // and the comparison in the caller still runs.
        ADD_FAILURE() << "no request " << method.constData() << ' ' << path.toStdString();
        return {};
    }
};

TEST_F(ChatApiTest, SendPostsItsKeysInOrderAndTakesAWholeReplyAsTheMessage)
{
    // The slash in the id k/1 is sent as %2F; left as it is, it would split the id into two path
    // segments.
    backend.onJson("POST", u"/chat/api/conversations/k%2F1/messages"_s, 200,
                   {{"id", "m1"}, {"body", ""}});
    // This reply has no "message" key, so the whole object is taken as the message.
    const auto bare = await(api->send(u"k/1"_s, u"one_1_2"_s));
    EXPECT_EQ(bare.id(), u"m1"_s);
    // An empty body is still sent, while the unset attachment, reply and metadata leave no key
    // behind.
    EXPECT_EQ(bodyOf("POST", u"/chat/api/conversations/k%2F1/messages"_s).dump(),
              R"({"body":"","type":"text","clientId":"one_1_2"})");

    backend.clearRequests();
    backend.onJson("POST", u"/chat/api/conversations/k%2F1/messages"_s, 200,
                   {{"message", {{"id", "m2"}}}, {"ok", true}});
    OutgoingMessage full;
    full.body = u"hai"_s;
    full.type = u"image"_s;
    full.attachmentId = u"a1"_s;
    full.replyTo = u"m0"_s;
    full.metadata = std::make_shared<const Json>(Json{{"x", 1}});
    EXPECT_EQ(await(api->send(u"k/1"_s, u"c"_s, full)).id(), u"m2"_s);
    EXPECT_EQ(
        bodyOf("POST", u"/chat/api/conversations/k%2F1/messages"_s).dump(),
        R"({"body":"hai","type":"image","attachmentId":"a1","replyTo":"m0","metadata":{"x":1},"clientId":"c"})");
}

TEST_F(ChatApiTest, ListRepliesAndTheirShapes)
{
    // Only a real boolean sets hasMore: the text "yes" reads as false.
    backend.onJson("GET", u"/chat/api/conversations/k1/messages"_s, 200,
                   {{"messages", Json::array()}, {"hasMore", "yes"}});
    auto page = await(api->messages(u"k1"_s, u"2026-03-01T00:00:00Z"_s));
    EXPECT_FALSE(page.hasMore);
    EXPECT_TRUE(page.messages.empty());
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"before"_s),
              u"2026-03-01T00:00:00Z"_s);

    backend.onJson("GET", u"/chat/api/conversations/k1/messages"_s, 200,
                   {{"messages", {{{"id", "m1"}}}}, {"hasMore", true}});
    page = await(api->messages(u"k1"_s));
    EXPECT_TRUE(page.hasMore);
    ASSERT_EQ(page.messages.size(), 1u);
    EXPECT_EQ(page.messages[0].id(), u"m1"_s);

    // Missing lists are empty; an entry that is not an object fails the reply, except where
    // the results are a loose collection (mentions).
    backend.onJson("GET", u"/chat/api/conversations"_s, 200, Json::object());
    EXPECT_TRUE(await(api->conversations()).empty());
    backend.onJson("GET", u"/chat/api/conversations"_s, 200, {{"conversations", {1}}});
    EXPECT_THROW(await(api->conversations()), ChatTypeError);
    // The number 7 is passed over and the two objects around it are kept, hence a size of 2.
    backend.onJson("GET", u"/chat/api/mentions"_s, 200,
                   {{"results", {{{"kind", "user"}}, 7, {{"kind", "document"}}}}});
    EXPECT_EQ(await(api->mentions(u"ay"_s, u"members"_s, u"k1"_s)).size(), 2u);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"scope"_s), u"members"_s);
    // No kind was passed, so the query must not carry an empty one.
    EXPECT_FALSE(backend.requests().back().query.hasQueryItem(u"kind"_s));

    backend.onJson("GET", u"/chat/api/presence"_s, 200, {{"online", {"u1", "u2"}}});
    EXPECT_EQ(await(api->presence()), (QSet<QString>{u"u1"_s, u"u2"_s}));
    // Presence is strict, unlike mentions: one id that is not text fails the whole reply.
    backend.onJson("GET", u"/chat/api/presence"_s, 200, {{"online", {3}}});
    EXPECT_THROW(await(api->presence()), ChatTypeError);

    // An "ok" alone names no conversation, so there is no id to return and the call throws.
    backend.onJson("POST", u"/chat/api/conversations/direct"_s, 200, {{"ok", true}});
    EXPECT_THROW(await(api->createDirect(u"u1"_s)), ChatTypeError);
    backend.onJson("POST", u"/chat/api/conversations/groups"_s, 200, {{"conversationId", "g9"}});
    EXPECT_EQ(await(api->createGroup(u"Tim"_s, {u"u1"_s, u"u2"_s})), u"g9"_s);
    EXPECT_EQ(bodyOf("POST", u"/chat/api/conversations/groups"_s).dump(),
              R"({"name":"Tim","userIds":["u1","u2"]})");
}

TEST_F(ChatApiTest, OptionalBodyKeysAreLeftOutAndIdsStayOneSegment)
{
    // The prefix handlers accept any address below the API root, so this test depends only on what
    // was sent.
    backend.onPrefix("PATCH", u"/chat/api/"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"ok", true}});
    });
    backend.onPrefix("DELETE", u"/chat/api/"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"ok", true}});
    });
    // Zero is a value here and must reach the server; only an absent option is left out.
    await(api->notifications(u"k1"_s, 0));
    EXPECT_EQ(bodyOf("PATCH", u"/chat/api/conversations/k1/notifications"_s).dump(),
              R"({"muteHours":0})");
    // The absent option gives no key, but false does. The slash in ../u2 is encoded, so the dots
    // cannot climb to another path.
    await(api->updateMember(u"k1"_s, u"../u2"_s, std::nullopt, false));
    EXPECT_EQ(bodyOf("PATCH", u"/chat/api/conversations/k1/members/..%2Fu2"_s).dump(),
              R"({"canSend":false})");
    // A raw ? would begin the query and a raw # the fragment, cutting the member id short.
    await(api->removeMember(u"k1"_s, u"a?b#c"_s));
    EXPECT_EQ(backend.requests().back().path, u"/chat/api/conversations/k1/members/a%3Fb%23c"_s);
}

TEST_F(ChatApiTest, Addresses)
{
    EXPECT_TRUE(api->attachmentUrl(u"a1"_s).endsWith(u"/chat/api/attachments/a1"_s));
    EXPECT_TRUE(
        api->attachmentUrl(u"a1"_s, true).endsWith(u"/chat/api/attachments/a1?download=1"_s));
    EXPECT_TRUE(api->groupAvatarUrl(u"g 1"_s).endsWith(u"/chat/api/conversations/g%201/avatar"_s));

    // The address stays the same while time passes and changes only after bumpAvatars, whose
    // result, the clock in whole seconds, becomes the v parameter.
    const QString first = api->avatarUrl(u"u1"_s);
    env.clock.advance(5s);
    EXPECT_EQ(api->avatarUrl(u"u1"_s), first);
    const qint64 epoch = velto::chat::ChatApi::bumpAvatars();
    EXPECT_EQ(epoch, env.clock.now().toSecsSinceEpoch());
    EXPECT_TRUE(
        api->avatarUrl(u"u1"_s).endsWith(u"/chat/api/avatars/u1?v="_s + QString::number(epoch)));
    EXPECT_NE(api->avatarUrl(u"u1"_s), first);
}

TEST_F(ChatApiTest, LoadMeAndProfileUpdates)
{
    struct Case
    {
        Json config;
        Json user;
        bool internal;
    };
    // Either flag is enough, the one on the user or the one in the config; with neither the user
    // is not internal.
    const std::vector<Case> cases = {
        {{{"internalFeatures", false}}, {{"id", "u1"}, {"internal", true}}, true},
        {{{"internalFeatures", true}}, {{"id", "u1"}}, true},
        {Json::object(), {{"id", "u1"}}, false},
    };
    for (const auto &c : cases) {
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", c.user}, {"config", c.config}});
        await(api->loadMe());
        EXPECT_EQ(api->isInternal(), c.internal) << c.config.dump() << c.user.dump();
        EXPECT_EQ(api->myId(), u"u1"_s);
    }

    EXPECT_EQ(api->ssoUrl(), u"https://sso.veltoduz.internal/"_s);
    // The entry 4 is no object and is skipped, which leaves one app. Its address then replaces the
    // default one.
    backend.onJson("GET", u"/chat/api/me"_s, 200, Json::parse(R"({
        "user": {"id": "u1", "name": "Ayu"},
        "config": {"apps": [{"name": "SSO", "url": "https://sso.example/x"}, 4]}})"));
    await(api->loadMe());
    EXPECT_EQ(api->apps().size(), 1u);
    EXPECT_EQ(api->ssoUrl(), u"https://sso.example/x"_s);
    // An SSO app without a url must bring the default back rather than keep the address of the
    // previous load.
    backend.onJson("GET", u"/chat/api/me"_s, 200,
                   Json::parse(R"({"user": {"id": "u1"}, "config": {"apps": [{"name": "SSO"}]}})"));
    await(api->loadMe());
    EXPECT_EQ(api->ssoUrl(), u"https://sso.veltoduz.internal/"_s);

    const QString photo = env.path(u"foto.jpg"_s);
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg");
    file.close();
    // The avatar reply carries no user, so the call returns the user already loaded.
    backend.onJson("POST", u"/chat/api/me/avatar"_s, 200, {{"ok", true}});
    EXPECT_EQ(await(api->updateMyAvatar(photo)), api->me());
    EXPECT_EQ(api->me()["id"], "u1");
    backend.onJson("PATCH", u"/chat/api/me/profile"_s, 200,
                   {{"user", {{"id", "u1"}, {"bio", "b"}}}});
    EXPECT_EQ(await(api->updateMyProfile({{"bio", "b"}}))["bio"], "b");

    api->forgetMyId();
    EXPECT_FALSE(api->myId().has_value());
}

TEST_F(ChatApiTest, FailuresAreTheClientsApiException)
{
    backend.onJson("GET", u"/chat/api/calls/history"_s, 500, {{"error", "Server sibuk"}});
    // The exception is caught by hand because its status and message are checked too, not just its
    // type.
    try {
        await(api->callHistory());
        FAIL() << "no failure";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.status(), 500);
        EXPECT_EQ(e.message(), u"Server sibuk"_s);
    }
}

} // namespace
