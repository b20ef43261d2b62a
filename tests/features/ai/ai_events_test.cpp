/*
 * Checks how bytes from the AI back-end become AiEvent values, first without a network and then
 * over a fake server. The framing tests push text through AiEventReader with feed and finish, and
 * the plain-answer tests expand a JSON object with eventsFromJson. The stream tests open a
 * response through the client, let parseEvents hand events to a sink, and drive the server side
 * from the test or from the sink itself. Results are mostly compared as one text built by summary,
 * so type, data and order are checked together.
 */
#include "features/ai/ai_events.h"

#include "core/api/api_exception.h"
#include "core/api/stream_response.h"
#include "core/api/vov_oda.h"
#include "core/json_parse.h"
#include "tests/features/ai/ai_fixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::ai::AiEvent;
using velto::ai::AiEventReader;
using velto::ai::AiStreamDropped;
using velto::ai::AiStreamUnreadable;
using velto::ai::eventsFromJson;
using velto::ai::toolLabel;
using velto::core::Json;
using velto::test::await;
using velto::test::Responder;

namespace {

// The events of a whole body, fed in pieces of the given size.
std::vector<AiEvent> framed(const QByteArray &body, qsizetype piece = 0)
{
    // One reader takes the whole body, because a line or character cut by one piece has to be
    // completed by the next.
    AiEventReader reader;
    std::vector<AiEvent> out;
    // With piece 0 the body goes in as a single piece. An empty body makes the step 0, but then
    // the loop does not run at all.
    const qsizetype step = piece > 0 ? piece : body.size();
    for (qsizetype at = 0; at < body.size(); at += step)
        reader.feed(QByteArrayView(body).sliced(at, std::min(step, body.size() - at)), out);
    // A last block without its blank line comes out only here: "data: akhir" yields its delta
    // through finish.
    reader.finish(out);
    return out;
}

// Writes each event as its type, its compact JSON and a semicolon, such as delta{"text":"a"};. Key
// order counts in the comparison: the expected texts have "type" before "name", as sent, not
// sorted.
std::string summary(const std::vector<AiEvent> &events)
{
    std::string out;
    for (const auto &e : events)
        out += e.type.toStdString() + e.data.dump() + ";";
    return out;
}

TEST(AiEventFraming, BlocksBecomeTypedEvents)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        std::string events;
    };
    // An event name other than "message" becomes the type. Without one, the object's own "type"
    // decides, and failing that the type is delta. Plain text is wrapped as {"text":...} and a
    // JSON value that is no object as {"value":...}. A name whose block has no data is forgotten
    // at the blank line, so "event: done" does not rename the thread event after it.
    const std::vector<Case> cases{
        {"plain text", "data: Halo\n\n", R"(delta{"text":"Halo"};)"},
        {"named step",
         "event: step\ndata: {\"id\":\"s1\",\"tool\":\"web_search\",\"status\":\"running\"}\n\n",
         R"(step{"id":"s1","tool":"web_search","status":"running"};)"},
        {"message named by type", "event: message\ndata: {\"type\":\"file\",\"name\":\"a\"}\n\n",
         R"(file{"type":"file","name":"a"};)"},
        {"object without type", "data: {\"text\":\"x\"}\n\n", R"(delta{"text":"x"};)"},
        {"two data lines", "data: a\ndata: b\n\n", R"(delta{"text":"a\nb"};)"},
        // An empty data line adds no line break to an empty buffer; later ones do.
        {"empty data line first", "data:\ndata: x\n\n", R"(delta{"text":"x"};)"},
        {"empty data lines around", "data:\ndata: a\ndata:\ndata: b\n\n",
         R"(delta{"text":"a\n\nb"};)"},
        {"only empty data lines", "data:\ndata:\n\ndata: ok\n\n", R"(delta{"text":"ok"};)"},
        {"no space after colon", "data:Halo\n\n", R"(delta{"text":"Halo"};)"},
        {"two spaces after colon", "data:  Halo\n\n", R"(delta{"text":" Halo"};)"},
        {"comments between data", ": ping\ndata: a\n: ping\ndata: b\n\n",
         R"(delta{"text":"a\nb"};)"},
        {"event without data", "event: done\n\ndata: {\"type\":\"thread\",\"threadId\":\"t\"}\n\n",
         R"(thread{"type":"thread","threadId":"t"};)"},
        {"a number", "data: 42\n\n", R"(delta{"value":42};)"},
        {"no final blank line", "data: akhir", R"(delta{"text":"akhir"};)"},
        {"CRLF and CR line ends", "data: a\r\n\r\ndata: b\r\rdata: c\r\n",
         R"(delta{"text":"a"};delta{"text":"b"};delta{"text":"c"};)"},
        {"id and retry ignored", "id: 7\nretry: 10\nevent: job\ndata: {\"jobId\":\"j\"}\n\n",
         R"(job{"jobId":"j"};)"},
        // Nested deeper than outside JSON may be: the event is dropped, not shown as text.
        {"nested too deeply",
         "data: " + QByteArray(100'000, '[') + QByteArray(100'000, ']') + "\n\ndata: ok\n\n",
         R"(delta{"text":"ok"};)"},
        {"nested to the limit",
         "data: " + QByteArray(velto::core::kMaxJsonDepth, '[') +
             QByteArray(velto::core::kMaxJsonDepth, ']') + "\n\n",
         "delta{\"value\":" + std::string(velto::core::kMaxJsonDepth, '[') +
             std::string(velto::core::kMaxJsonDepth, ']') + "};"},
    };
    for (const auto &c : cases) {
        // Both passes expect the same text, so the result may not depend on where the network
        // happens to cut the body.
        EXPECT_EQ(summary(framed(c.body)), c.events) << c.name;
        // Split at every byte, including inside CRLF pairs and UTF-8 characters.
        EXPECT_EQ(summary(framed(c.body, 1)), c.events) << c.name << " byte by byte";
    }
}

TEST(AiEventFraming, MultiByteCharactersSplitAcrossPiecesAndBadBytes)
{
    const QByteArray body("data: Sudah selesai ✓ — terima kasih 🙏\n\n");
    // The check mark takes three bytes in UTF-8 and the emoji four, so most pieces here end inside
    // a character. The reader has to wait for the rest instead of calling the half character
    // malformed.
    const auto events = framed(body, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].data["text"], "Sudah selesai ✓ — terima kasih 🙏");

    AiEventReader reader;
    std::vector<AiEvent> none;
    // The byte 0xFF cannot occur in UTF-8 at all, so no later piece could complete it and the
    // reader throws.
    EXPECT_THROW(reader.feed("data: \xff\xfe\n\n", none), AiStreamUnreadable);
    EXPECT_TRUE(none.empty());

    // The events completed before a malformed line of the same piece stay delivered.
    AiEventReader same;
    std::vector<AiEvent> before;
    // Events go to the caller's vector as they complete, so the two before the bad byte survive
    // the exception. The well-formed "tiga" behind it is not read.
    EXPECT_THROW(same.feed("data: satu\n\nevent: step\ndata: {\"id\":\"s\"}\r\n\r\n"
                           "data: \xff\n\ndata: tiga\n\n",
                           before),
                 AiStreamUnreadable);
    EXPECT_EQ(summary(before), R"(delta{"text":"satu"};step{"id":"s"};)");
}

TEST(AiEventsFromJson, PlainAnswerExpandsInItsFixedOrder)
{
    // The outer braces of "steps" make an array and the next level its one object, since nlohmann
    // reads a list of string-first pairs as an object.
    const Json answer{{"threadId", "t1"},
                      {"answer", "Hai"},
                      {"steps", {{{"tool", "web_search"}, {"status", "running"}}}}};
    // The step has no id, so it gets tool name and index, "web_search#0". Its status turns from
    // "running" to "done", as a whole answer has no step still under way.
    EXPECT_EQ(
        summary(eventsFromJson(answer)),
        R"(thread{"threadId":"t1"};)"
        R"(step{"id":"web_search#0","tool":"web_search","label":"Mencari di web","status":"done","detail":null};)"
        R"(delta{"text":"Hai"};)"
        R"(done{"threadId":"t1","depth":null,"model":null,"usage":null,"status":null};)");

    // Even an empty answer ends with a done event, its fields null, so a consumer waiting for done
    // is not left hanging.
    EXPECT_EQ(summary(eventsFromJson(Json::object())),
              R"(done{"threadId":null,"depth":null,"model":null,"usage":null,"status":null};)");

    // Lists may sit in "result"; the answer's own key wins when it is not null.
    const Json nested{{"result",
                       {{"threadId", "t2"},
                        {"text", "Isi"},
                        {"sources", {{{"id", "s"}}}},
                        {"files", {{{"id", "f"}}, "bukan peta"}}}},
                      {"approvals", {{{"id", "a1"}}}},
                      {"approval", {{"id", "a2"}}},
                      {"jobId", 12},
                      {"depth", "deep"}};
    // The list entry "bukan peta" is no object and yields no event. The "approvals" list comes
    // before the single "approval", and the thread id taken from "result" also reaches the closing
    // done event.
    EXPECT_EQ(summary(eventsFromJson(nested)),
              R"(thread{"threadId":"t2"};source{"id":"s"};delta{"text":"Isi"};file{"id":"f"};)"
              R"(approval{"id":"a1"};approval{"id":"a2"};job{"jobId":12};)"
              R"(done{"threadId":"t2","depth":"deep","model":null,"usage":null,"status":null};)");
}

// A known tool has a fixed label, an unknown one shows its name with underscores as spaces, and an
// empty name gets a general text.
TEST(AiToolLabel, KnownUnknownAndEmpty)
{
    EXPECT_EQ(toolLabel(u"search_drive"_s), u"Mencari di VelDrive"_s);
    EXPECT_EQ(toolLabel(u"draft_contract"_s), u"draft contract"_s);
    EXPECT_EQ(toolLabel(QString()), u"Memproses"_s);
}

class AiEventStreamTest : public velto::ai::test::AiFixture
{
protected:
    // Opens a streamed answer whose server side the test drives.
    std::unique_ptr<velto::core::StreamResponse> open(const QByteArray &contentType)
    {
        // The handler must be in place before the request is sent. It keeps the responder so that
        // the test can go on writing after open has returned.
        backend.on("POST", u"/ai/x"_s, [this, contentType](const auto &, Responder r) {
            r.startStream(200, contentType);
            server = r;
        });
        return await(client->stream(u"/ai/x"_s));
    }
    // Belongs to the latest request: a second open replaces it, so writes go to the newest stream.
    // It is empty until a handler has run, so open a stream before using it.
    std::optional<Responder> server;
};

TEST_F(AiEventStreamTest, EventsArriveWhileTheServerIsStillWriting)
{
    auto response = open("text/event-stream");
    std::vector<AiEvent> events;
    server->write("data: satu\n\n");
    // Leaves an event cut in the middle of its word; its rest is sent from the sink below.
    server->write("data: du");
    auto reading = velto::ai::parseEvents(*response, [&](const AiEvent &e) {
        events.push_back(e);
        // The rest is written only once "satu" has reached the sink. If parseEvents held events
        // back until the body ended, this line would not run and the reading would not finish.
        if (events.size() == 1)
            server->write("a\n\nevent: done\ndata: {}\n\n");
        // The third event is done; ending the body here lets the reading return.
        if (events.size() == 3)
            server->end();
        return true;
    });
    await(std::move(reading));
    EXPECT_EQ(summary(events), R"(delta{"text":"satu"};delta{"text":"dua"};done{};)");
}

TEST_F(AiEventStreamTest, DroppedConnectionCancelAndStoppingEarly)
{
    auto response = open("text/event-stream");
    server->write("data: awal\n\n");
    std::vector<AiEvent> events;
    auto sink = [&](const AiEvent &e) {
        events.push_back(e);
        // The connection breaks from inside the sink, so the first event is certain to have
        // arrived before it.
        server->drop();
        return true;
    };
    // The HTTP layer reports a chunked body cut by the peer either as an error or as its end
    // (which of the two depends on whether the close or the socket error is seen first); the
    // reading stops either way, and what came before the break stays delivered.
    try {
        await(velto::ai::parseEvents(*response, sink));
    } catch (const AiStreamDropped &) {
    }
    EXPECT_EQ(events.size(), 1u);

    auto token = std::make_shared<velto::core::CancelToken>();
    backend.on("POST", u"/ai/y"_s, [this](const auto &, Responder r) {
        r.startStream(200);
        // The handler neither ends nor drops this stream, so it is the token that has to stop the
        // reading.
        r.write("data: a\n\n");
        server = r;
    });
    velto::core::ApiStreamOptions options;
    options.cancel = token;
    auto cancelled = await(client->stream(u"/ai/y"_s, options));
    EXPECT_THROW(await(velto::ai::parseEvents(*cancelled,
                                              [&](const AiEvent &) {
                                                  // The sink still returns true, so the exception
                                                  // comes from the cancelled token and not from a sink
                                                  // that asked to stop.
                                                  token->cancel();
                                                  return true;
                                              })),
                 velto::core::RequestCancelled);

    // A sink that returns false stops the reading; the server may go on writing.
    auto stopped = open("text/event-stream");
    server->write("data: a\n\ndata: b\n\n");
    int seen = 0;
    // The first event makes seen 1, and 1 < 1 is false, so the sink stops there. The second event
    // was written together with it but must not be delivered.
    await(velto::ai::parseEvents(*stopped, [&](const AiEvent &) { return ++seen < 1; }));
    EXPECT_EQ(seen, 1);
}

TEST_F(AiEventStreamTest, EventsBeforeAMalformedByteInTheSameChunkAreDelivered)
{
    auto response = open("text/event-stream");
    // 0xC3 opens a two-byte character, but 0x28 is a plain "(" and cannot continue it. The fault
    // shows only at the second byte, unlike 0xFF, which is wrong by itself.
    server->write("data: awal\n\ndata: kedua\n\ndata: \xc3\x28\n\ndata: tidak\n\n");
    std::vector<AiEvent> events;
    EXPECT_THROW(await(velto::ai::parseEvents(*response,
                                              [&](const AiEvent &e) {
                                                  events.push_back(e);
                                                  return true;
                                              })),
                 AiStreamUnreadable);
    EXPECT_EQ(summary(events), R"(delta{"text":"awal"};delta{"text":"kedua"};)");
}

TEST_F(AiEventStreamTest, JsonBodiesAreOneAnswer)
{
    auto response = open("application/json");
    server->write(R"({"threadId":"t1","answer":"Hai"})");
    server->end();
    std::vector<AiEvent> events;
    await(velto::ai::parseEvents(*response, [&](const AiEvent &e) {
        events.push_back(e);
        return true;
    }));
    // Thread, delta and done: the JSON content type sends the body through the same expansion as a
    // plain answer.
    EXPECT_EQ(events.size(), 3u);

    auto broken = open("application/json");
    // The body ends normally in the middle of an object, so this counts as unreadable, not as a
    // dropped connection.
    server->write("{\"threadId\":");
    server->end();
    EXPECT_THROW(await(velto::ai::parseEvents(*broken, [](const AiEvent &) { return true; })),
                 AiStreamUnreadable);

    auto deep = open("application/json");
    // Well-formed, but nested far past the depth limit. In an event stream such a block is skipped
    // and reading goes on; here it is the whole answer, so the reading fails.
    server->write("{\"a\":" + QByteArray(300'000, '[') + QByteArray(300'000, ']') + "}");
    server->end();
    EXPECT_THROW(await(velto::ai::parseEvents(*deep, [](const AiEvent &) { return true; })),
                 AiStreamUnreadable);

    auto empty = open("application/json");
    // A body of white space alone is no parse error: it gives a single done event, like an empty
    // object.
    server->write("  \n");
    server->end();
    events.clear();
    await(velto::ai::parseEvents(*empty, [&](const AiEvent &e) {
        events.push_back(e);
        return true;
    }));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, u"done"_s);
}

} // namespace
