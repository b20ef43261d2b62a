/*
 * Runs the AI client against a scripted HTTP backend and checks both sides of each exchange: the
 * JSON and headers that went out, and the events, optionals or ApiException that came back. A test
 * registers a reply for a path, awaits a call, then looks at the backend's request log. Bodies are
 * compared as dump() strings, so the order of the keys counts as much as their values. The closing
 * checks feed oddly shaped JSON straight to the connector and list helpers, with no request
 * involved.
 */
#include "features/ai/ai_api.h"

#include "core/api/api_exception.h"
#include "features/ai/ai_json.h"
#include "tests/features/ai/ai_fixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::ai::AiChatRequest;
using velto::ai::AiEvent;
using velto::ai::connectorAvailable;
using velto::ai::connectorId;
using velto::core::ApiException;
using velto::core::Json;
using velto::test::await;
using velto::test::Responder;

namespace {

class AiApiTest : public velto::ai::test::AiFixture
{
protected:
    // Searches the log from the newest request backwards, so when a path was called several times
    // the latest body is the one compared.
    Json lastBody(const QString &path)
    {
        for (auto it = backend.requests().rbegin(); it != backend.requests().rend(); ++it) {
            if (it->path == path)
                return it->json();
        }
        // ADD_FAILURE records the failure without returning, which a helper with a return value
        // needs; the null Json returned next cannot match an expected body either.
        ADD_FAILURE() << "no request to " << path.toStdString();
        return {};
    }
    // Matches on the path alone, whatever the method, and covers everything since the log was last
    // cleared.
    int count(const QString &path)
    {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.path == path ? 1 : 0;
        return n;
    }
    // The handler runs after this helper has returned, so it holds its own copy of the body; a
    // reference could dangle.
    void streamAnswer(const QByteArray &body)
    {
        backend.on("POST", u"/ai/chat/stream"_s, [body](const auto &, Responder r) {
            r.startStream(200, "text/event-stream; charset=utf-8");
            r.write(body);
            r.end();
        });
    }
};

TEST_F(AiApiTest, StreamedChatSendsItsKeysInOrderMarkedAsFromTheApp)
{
    // The first block has no event name and its data is bare text, not JSON. It still has to
    // arrive as a delta whose text is "Halo".
    streamAnswer("data: Halo\n\nevent: done\ndata: {}\n\n");
    const auto events = chat(ask(u"Apa kabar?"_s));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, u"delta"_s);
    EXPECT_EQ(events[0].data["text"], "Halo");
    EXPECT_EQ(events[1].type, u"done"_s);
    // Without a thread or files, those two keys are left out altogether, while the default depth,
    // mode and web flag are still spelled out.
    EXPECT_EQ(
        lastBody(u"/ai/chat/stream"_s).dump(),
        R"({"message":"Apa kabar?","depth":"auto","mode":"auto","web":false,"source":"app"})");
    EXPECT_EQ(backend.requests().back().header("accept"), "text/event-stream");
    EXPECT_EQ(backend.requests().back().header("authorization"), "Bearer akses-1");

    AiChatRequest full = ask(u"Ringkas"_s, u"t1"_s, {u"f1"_s, u"f2"_s}, u"deep"_s);
    full.mode = u"research"_s;
    full.web = true;
    chat(full);
    EXPECT_EQ(
        lastBody(u"/ai/chat/stream"_s).dump(),
        R"({"message":"Ringkas","threadId":"t1","fileIds":["f1","f2"],"depth":"deep","mode":"research","web":true,"source":"app"})");
}

// A 404 or 405 on the stream means the endpoint does not exist, so the same question is repeated
// on the plain one and the client remembers the outcome.
TEST_F(AiApiTest, MissingStreamEndpointSwitchesToThePlainAnswerForGood)
{
    for (const int status : {404, 405}) {
        // The switch to plain answers lives in the AiApi object. Reusing one would make the 405
        // round skip the stream entirely, and its count would be 0 instead of 1.
        velto::ai::AiApi fresh(*client);
        // Without this the 405 round would also count the stream request of the 404 round.
        backend.clearRequests();
        backend.onJson("POST", u"/ai/chat/stream"_s, status, {{"error", "x"}});
        backend.onJson("POST", u"/ai/chat"_s, 200, {{"threadId", "t9"}, {"answer", "Hai"}});
        std::vector<AiEvent> events;
        await(fresh.chat(ask(u"Halo"_s), [&](const AiEvent &e) {
            events.push_back(e);
            return true;
        }));
        // The single JSON reply is unfolded into events, thread first and then the text, so a sink
        // handles both kinds of answer in the same way.
        ASSERT_EQ(events.size(), 3u) << status;
        EXPECT_EQ(events[0].type, u"thread"_s);
        EXPECT_EQ(events[1].data["text"], "Hai");
        // The plain body differs from the streamed one: a missing thread is an explicit null, and
        // mode, web, source and the unchosen depth are absent.
        EXPECT_EQ(lastBody(u"/ai/chat"_s).dump(), R"({"message":"Halo","threadId":null})");
        EXPECT_FALSE(fresh.streaming());

        // Later questions go straight to the plain endpoint, with a depth only when chosen.
        await(fresh.chat(ask(u"Lagi"_s, u"t9"_s, {u"f1"_s}, u"light"_s),
                         [](const AiEvent &) { return true; }));
        // Still 1 after two questions: the second did not try the stream again.
        EXPECT_EQ(count(u"/ai/chat/stream"_s), 1);
        EXPECT_EQ(lastBody(u"/ai/chat"_s).dump(),
                  R"({"message":"Lagi","threadId":"t9","fileIds":["f1"],"depth":"light"})");
    }
}

// Unlike the optional reads below, the stream does not take 501 as a missing endpoint: it throws
// and leaves streaming() true.
TEST_F(AiApiTest, OtherRefusalsOfTheStreamAreFailuresNotFallbacks)
{
    backend.onJson("POST", u"/ai/chat/stream"_s, 501, {{"error", "belum"}});
    EXPECT_THROW(chat(ask(u"Halo"_s)), ApiException);
    EXPECT_TRUE(api->streaming());
    backend.onJson("POST", u"/ai/chat/stream"_s, 429,
                   {{"error", "Terlalu banyak"}, {"code", "rate_limited"}});
    // EXPECT_THROW would hide the exception, and its status and code are what matter here; FAIL()
    // catches a call that returns normally.
    try {
        chat(ask(u"Halo"_s));
        FAIL();
    } catch (const ApiException &e) {
        EXPECT_EQ(e.status(), 429);
        EXPECT_EQ(e.code(), u"rate_limited"_s);
    }
    EXPECT_EQ(count(u"/ai/chat"_s), 0);
}

TEST_F(AiApiTest, ExpiredTokenMidConversationIsRefreshedAndTheQuestionRepeated)
{
    int calls = 0;
    backend.on("POST", u"/ai/chat/stream"_s, [&](const auto &request, Responder r) {
        // The first call is refused whatever it carries, later ones only if they lack the new
        // token. Two calls therefore mean one refusal and one repeat with the refreshed token.
        if (++calls == 1 || request.header("authorization") != "Bearer akses-2") {
            r.json(401, {{"error", "Token kedaluwarsa"}});
            return;
        }
        r.startStream(200);
        r.write("data: {\"text\":\"Lanjut\"}\n\n");
        r.end();
    });
    backend.onJson("POST", u"/auth/refresh"_s, 200,
                   {{"access_token", "akses-2"}, {"refresh_token", "segar-2"}});
    const auto events = chat(ask(u"Halo"_s));
    // The refused attempt leaves no event behind, and no done event is made up for a stream that
    // ended without one.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].data["text"], "Lanjut");
    EXPECT_EQ(calls, 2);
}

TEST_F(AiApiTest, DecideStreamsOrAsksForJson)
{
    // The id "a/1" has to arrive percent-encoded, or its slash would split it into two path
    // segments.
    backend.on("POST", u"/ai/approvals/a%2F1"_s, [](const auto &request, Responder r) {
        // One path serves both forms; the Accept header alone picks the reply.
        if (request.header("accept") == "application/json") {
            r.json(200, {{"answer", "Sudah dikirim"}});
            return;
        }
        r.startStream(200);
        r.write("event: step\ndata: {\"tool\":\"mail_send\",\"status\":\"running\"}\n\n");
        r.end();
    });
    std::vector<AiEvent> events;
    auto sink = [&](const AiEvent &e) {
        events.push_back(e);
        return true;
    };
    await(api->decide(u"a/1"_s, u"approve"_s, sink));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, u"step"_s);
    EXPECT_EQ(backend.requests().back().json().dump(), R"({"decision":"approve"})");
    // The sink keeps appending to the same vector, so the events of the first decision must go
    // before the second is counted.
    events.clear();
    // The final true asks for plain JSON, whose answer is turned into a text event followed by
    // done.
    await(api->decide(u"a/1"_s, u"reject"_s, sink, {}, true));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].data["text"], "Sudah dikirim");
    EXPECT_EQ(events[1].type, u"done"_s);
}

TEST_F(AiApiTest, OptionalReadsAreNothingWhenTheServerLacksThemAndFailOtherwise)
{
    using velto::ai::AiApi;
    // One row of the table: the endpoint to script and the client call that should reach it.
    struct Read
    {
        QByteArray method;
        QString path;
        std::function<QCoro::Task<std::optional<Json>>(AiApi &)> call;
    };
    const std::vector<Read> reads{
        {"GET", u"/ai/approvals"_s, [](AiApi &a) { return a.pendingApprovals(); }},
        {"GET", u"/ai/connectors"_s, [](AiApi &a) { return a.connectors(); }},
        {"GET", u"/ai/usage/me"_s, [](AiApi &a) { return a.usage(); }},
        {"GET", u"/ai/profile"_s, [](AiApi &a) { return a.profile(); }},
        {"GET", u"/ai/jobs"_s, [](AiApi &a) { return a.jobs(); }},
        {"GET", u"/ai/jobs/j1"_s, [](AiApi &a) { return a.job(u"j1"_s); }},
        {"POST", u"/ai/jobs"_s, [](AiApi &a) { return a.createJob(Json::object()); }},
        {"GET", u"/ai/memory"_s, [](AiApi &a) { return a.memory(); }},
        {"GET", u"/ai/templates"_s, [](AiApi &a) { return a.templates(); }},
        {"POST", u"/ai/documents"_s, [](AiApi &a) { return a.createDocument(Json::object()); }},
    };
    for (const auto &read : reads) {
        // These statuses say the server does not offer the feature, which gives an empty optional
        // rather than an exception.
        for (const int status : {404, 405, 501}) {
            backend.onJson(read.method, read.path, status, {{"error", "tidak ada"}});
            EXPECT_FALSE(await(read.call(*api))) << read.path.toStdString() << status;
        }
        // Here the endpoint exists but refuses or breaks. Returning nothing would make a failure
        // look like an absent feature.
        for (const int status : {403, 500}) {
            backend.onJson(read.method, read.path, status, {{"error", "gagal"}});
            EXPECT_THROW(await(read.call(*api)), ApiException) << read.path.toStdString();
        }
    }
    backend.onJson("GET", u"/ai/jobs"_s, 200, {{"jobs", Json::array()}});
    // An empty list is still an answer: the optional is set although it holds no jobs.
    EXPECT_TRUE(await(api->jobs()));
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"mine"_s), u"1"_s);
}

TEST_F(AiApiTest, CreatedThingsAreMarkedAsFromTheAppWithoutTouchingTheCallersMap)
{
    backend.onJson("POST", u"/ai/jobs"_s, 200, {{"jobId", "j1"}});
    // The caller's own source must be replaced in the request, yet remain "web" in this object.
    const Json body{{"message", "x"}, {"source", "web"}};
    EXPECT_EQ((*await(api->createJob(body)))["jobId"], "j1");
    EXPECT_EQ(body["source"], "web");
    EXPECT_EQ(lastBody(u"/ai/jobs"_s).dump(), R"({"message":"x","source":"app"})");
    backend.onJson("POST", u"/ai/jobs/j1/cancel"_s, 200, {{"ok", true}});
    await(api->cancelJob(u"j1"_s));
    EXPECT_EQ(lastBody(u"/ai/jobs/j1/cancel"_s).dump(), "{}");
}

TEST_F(AiApiTest, ConnectorAnswersOfEveryShape)
{
    // A bare array is wrapped under "connectors", a value that is neither array nor object becomes
    // an empty object, and the wrapped form passes unchanged.
    backend.onJson("GET", u"/ai/connectors"_s, 200, Json::array({{{"id", "web"}}}));
    EXPECT_EQ(await(api->connectors())->dump(), R"({"connectors":[{"id":"web"}]})");
    backend.onJson("GET", u"/ai/connectors"_s, 200, 42);
    EXPECT_EQ(await(api->connectors())->dump(), "{}");
    backend.onJson("GET", u"/ai/connectors"_s, 200, {{"connectors", Json::array()}});
    EXPECT_EQ(await(api->connectors())->dump(), R"({"connectors":[]})");

    // An explicit enabled=false outweighs a good status, while an object that says nothing counts
    // as available.
    EXPECT_FALSE(connectorAvailable({{"enabled", false}, {"status", "ok"}}));
    EXPECT_TRUE(connectorAvailable({{"available", "ya"}, {"connected", true}}));
    EXPECT_TRUE(connectorAvailable(Json::object()));
    EXPECT_FALSE(connectorAvailable({{"status", "error"}}));
    EXPECT_TRUE(connectorAvailable({{"status", "connected"}}));
    EXPECT_EQ(connectorId({{"kind", "web_search"}, {"type", "x"}}), u"web_search"_s);
    // An empty id is passed over for the next candidate, and a numeric key is turned into text.
    EXPECT_EQ(connectorId({{"id", ""}, {"key", 7}}), u"7"_s);
}

TEST_F(AiApiTest, ListOfTakesTheFirstKeyThatIsThere)
{
    using velto::ai::json::listOf;
    // "items" stands in for the absent "approvals", and the bare 2 is dropped because it is not an
    // object, leaving one entry.
    EXPECT_EQ(listOf({{"items", {{{"id", 1}}, 2}}}, "approvals").size(), 1u);
    // A key that is present settles the choice even with the wrong type: "x" gives an empty list
    // and "items" is not consulted.
    EXPECT_TRUE(listOf({{"approvals", "x"}, {"items", {{{"id", 1}}}}}, "approvals").empty());
    EXPECT_EQ(listOf({{"data", {{{"id", 1}}, {{"id", 2}}}}}, "approvals").size(), 2u);
    EXPECT_TRUE(listOf(Json(), "approvals").empty());
}

} // namespace
