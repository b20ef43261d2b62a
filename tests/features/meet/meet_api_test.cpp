/*
 * Runs MeetApi against a fake back-end and checks both directions: the request a call puts on the
 * wire, and the value or error its caller gets back. Requests are checked from a table, where a
 * row pairs a call with the method, path, query and body it must produce. Replies are checked one
 * by one, because operations differ in the key they unwrap and in how they treat a wrong shape.
 * The fixture has signed in and placed its client behind MeetApi::instance() before a test body
 * starts. The event loop helper of the fixture is defined here too, so other meeting tests that
 * call it must be linked with this code.
 */
#include "tests/features/meet/meet_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::meet::MeetApi;
using velto::meet::MeetTypeError;
using velto::test::await;

namespace velto::meet::test {

// Turns the event loop until the condition holds or ten seconds have passed. The limit runs on
// real time, so moving the test clock does not use it up. The condition is called again and again,
// and once more for the result, so it must not change anything.
bool MeetTest::settle(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(10'000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked afresh instead of returning false on expiry, so a condition met in the very last round
    // still counts.
    return condition();
}

namespace {

// One row of the table: a call and the request it must lead to. The path serves twice, as the
// address the fake back-end answers and as the expected value, so it is written in its escaped
// form.
struct MeetCall
{
    const char *name;
    std::function<QCoro::Task<Json>(MeetApi &)> run;
    QByteArray method;
    QString path;
    // No body and an empty object are different expectations: "generate" must send {} and
    // "presence" must send nothing.
    const char *body; // JSON as sent; nullptr: no body
    // Rows that leave this out expect a request without a query.
    const char *query = "";
};

// Adds nothing to MeetTest; it gives these tests a suite name of their own.
class MeetApiTest : public MeetTest
{};

TEST_F(MeetApiTest, EveryOperationSendsItsPathAndBody)
{
    // Bodies are compared as text, so a row fixes the order of the keys as well as their values.
    // Optional arguments appear in pairs of rows, such as "invite" with a PIN and "invite no pin",
    // where the key must be absent and not null.
    const std::vector<MeetCall> calls = {
        {"create",
         [](MeetApi &a) {
             // The caller's object is sent as it stands, with its keys in the order they were
             // given.
             return a.create(Json{{"title", "T"}, {"guestAllowed", false}});
         },
         "POST", u"/meet/api/meetings"_s, R"({"title":"T","guestAllowed":false})"},
        {"join", [](MeetApi &a) { return a.join(u"rapat-1"_s); }, "GET",
         u"/meet/api/meetings/rapat-1/join"_s, nullptr, ""},
        {"join named", [](MeetApi &a) { return a.join(u"rapat-1"_s, u"Dewi C"_s); }, "GET",
         u"/meet/api/meetings/rapat-1/join"_s, nullptr, "displayName=Dewi C"},
        {"presence", [](MeetApi &a) { return a.presence(u"rapat-1"_s); }, "GET",
         u"/meet/api/meetings/rapat-1/presence"_s, nullptr},
        {"end", [](MeetApi &a) { return a.action(u"rapat-1"_s, u"end"_s); }, "PATCH",
         u"/meet/api/meetings/rapat-1"_s, R"({"action":"end"})"},
        {"delete", [](MeetApi &a) { return a.remove(u"rapat-1"_s); }, "DELETE",
         u"/meet/api/meetings/rapat-1"_s, nullptr},
        {"invite", [](MeetApi &a) { return a.invite(u"rapat-1"_s, {u"a@x.id"_s}, u"1234"_s); },
         "POST", u"/meet/api/meetings/rapat-1/invites"_s, R"({"emails":["a@x.id"],"pin":"1234"})"},
        {"invite no pin", [](MeetApi &a) { return a.invite(u"rapat-1"_s, {u"a@x.id"_s}); }, "POST",
         u"/meet/api/meetings/rapat-1/invites"_s, R"({"emails":["a@x.id"]})"},
        {"slug", [](MeetApi &a) { return a.slugAvailable(u"a b/c"_s); }, "GET",
         u"/meet/api/meeting-slugs/a%20b%2Fc"_s, nullptr},
        {"slug plain", [](MeetApi &a) { return a.slugAvailable(u"rapat-tahunan-2026"_s); }, "GET",
         u"/meet/api/meeting-slugs/rapat-tahunan-2026"_s, nullptr},
        {"guest", [](MeetApi &a) { return a.waitingAction(u"r1"_s, u"g/7"_s, u"admit"_s); },
         "PATCH", u"/meet/api/meetings/r1/waiting/g%2F7"_s, R"({"action":"admit"})"},
        {"mute all", [](MeetApi &a) { return a.moderate(u"r1"_s, u"mute_all"_s); }, "POST",
         u"/meet/api/meetings/r1/moderate"_s, R"({"action":"mute_all"})"},
        {"mute one", [](MeetApi &a) { return a.moderate(u"r1"_s, u"mute"_s, u"u2"_s); }, "POST",
         u"/meet/api/meetings/r1/moderate"_s, R"({"action":"mute","identity":"u2"})"},
        {"message all", [](MeetApi &a) { return a.sendMessage(u"r1"_s, u"hai"_s); }, "POST",
         u"/meet/api/meetings/r1/messages"_s, R"({"body":"hai"})"},
        {"message one", [](MeetApi &a) { return a.sendMessage(u"r1"_s, u"hai"_s, u"u2"_s); },
         "POST", u"/meet/api/meetings/r1/messages"_s, R"({"body":"hai","recipientIdentity":"u2"})"},
        {"record", [](MeetApi &a) { return a.startRecording(u"r1"_s, u"audio"_s); }, "POST",
         u"/meet/api/meetings/r1/recordings"_s, R"({"action":"start","mode":"audio"})"},
        {"stop", [](MeetApi &a) { return a.stopRecording(u"r1"_s); }, "POST",
         u"/meet/api/meetings/r1/recordings"_s, R"({"action":"stop"})"},
        {"stop one", [](MeetApi &a) { return a.stopRecording(u"r1"_s, u"rec1"_s); }, "POST",
         u"/meet/api/meetings/r1/recordings"_s, R"({"action":"stop","recordingId":"rec1"})"},
        {"transcription", [](MeetApi &a) { return a.setTranscription(u"r1"_s, false); }, "POST",
         u"/meet/api/meetings/r1/transcription"_s, R"({"enabled":false})"},
        {"client",
         [](MeetApi &a) {
             // The argument order differs from the body: the third argument, "mic", is the detail
             // and the fourth, "linux", the platform, but the body has the platform first.
             return a.reportClientTranscription(u"r1"_s, u"error"_s, u"mic"_s, u"linux"_s);
         },
         "POST", u"/meet/api/meetings/r1/transcription/client"_s,
         R"({"state":"error","platform":"linux","detail":"mic"})"},
        {"from recording", [](MeetApi &a) { return a.transcribeRecording(u"r1"_s); }, "POST",
         u"/meet/api/meetings/r1/transcription/recording"_s, R"({"generateMinutes":true})"},
        {"generate", [](MeetApi &a) { return a.generateMinutes(u"r1"_s); }, "POST",
         u"/meet/api/meetings/r1/minutes"_s, R"({})"},
        {"tasks",
         [](MeetApi &a) {
             // The two missing values are treated differently: no project id is sent as an
             // explicit null, while no project name leaves the key out.
             return a.createFollowupTasks(u"r1"_s, Json::array(), std::nullopt, std::nullopt, true);
         },
         "POST", u"/meet/followups/r1/tasks"_s,
         R"({"items":[],"projectId":null,"sendSummary":true})"},
        {"tasks project",
         [](MeetApi &a) {
             return a.createFollowupTasks(u"r1"_s, Json::array(), u"p1"_s, u"Gedung"_s, false);
         },
         "POST", u"/meet/followups/r1/tasks"_s,
         R"({"items":[],"projectId":"p1","projectName":"Gedung","sendSummary":false})"},
        {"summary", [](MeetApi &a) { return a.sendSummary(u"r1"_s); }, "POST",
         u"/meet/followups/r1/summary"_s, R"({})"},
    };
    for (const MeetCall &call : calls) {
        // Names the row in a failure message, since all rows share the same expectations below.
        SCOPED_TRACE(call.name);
        // Drops the requests of the row before, so that the count of one below speaks for this
        // call alone.
        backend.clearRequests();
        // Registered before the call runs, so the answer is in place when the request arrives.
        backend.onJson(call.method, call.path, 200, {{"ok", true}});
        const Json reply = await(call.run(MeetApi::instance()));
        // These operations hand back the whole reply without unwrapping a key.
        EXPECT_EQ(reply, (Json{{"ok", true}}));
        ASSERT_EQ(backend.requests().size(), 1);
        const auto &request = backend.requests().front();
        EXPECT_EQ(request.method, call.method);
        EXPECT_EQ(request.path, call.path);
        // Compared in readable form, so the space in "Dewi C" stands unescaped here, unlike the
        // escapes in the paths.
        EXPECT_EQ(request.query.toString(), QString::fromUtf8(call.query));
        if (call.body)
            EXPECT_EQ(request.json().dump(), call.body);
        else
            EXPECT_TRUE(request.body.isEmpty());
    }
}

TEST_F(MeetApiTest, UnwrappingOperationsReadTheirKeyAndRefuseAWrongShape)
{
    MeetApi &api = MeetApi::instance();
    // A meeting record: under "meeting", else the whole reply.
    backend.onJson("POST", u"/meet/api/meetings/instant"_s, 200, {{"meeting", {{"slug", "a1b"}}}});
    // The object under "meeting" is returned without its wrapper.
    EXPECT_EQ(await(api.instant(u"k1"_s)), (Json{{"slug", "a1b"}}));
    EXPECT_EQ(bodyOf("POST", u"/meet/api/meetings/instant"_s).dump(), R"({"conversationId":"k1"})");
    backend.onJson("POST", u"/meet/api/meetings/instant"_s, 200,
                   {{"slug", "x"}, {"meeting", nullptr}});
    // A null "meeting" counts as absent, so the whole reply comes back, the null key included.
    EXPECT_EQ(await(api.instant()), (Json{{"slug", "x"}, {"meeting", nullptr}}));
    // Both calls went to the same path. bodyOf takes the latest request, so this is the body of
    // the call without a conversation.
    EXPECT_EQ(bodyOf("POST", u"/meet/api/meetings/instant"_s).dump(), "{}");
    backend.onJson("GET", u"/meet/api/meetings/r1"_s, 200, {{"meeting", "r1"}});
    // Text under the key is neither a record nor absent, so the operation throws instead of
    // falling back to the whole reply.
    EXPECT_THROW(await(api.meeting(u"r1"_s)), MeetTypeError);

    // Lists: absent or null is empty; another kind is a type error.
    backend.onJson("GET", u"/meet/api/meetings/r1/recordings"_s, 200, Json::object());
    EXPECT_TRUE(await(api.recordings(u"r1"_s)).empty());
    backend.onJson("GET", u"/meet/api/meetings/r1/waiting"_s, 200,
                   {{"guests", {{{"id", 7}, {"name", "Tamu"}}}}});
    // The extra pair of braces makes this a list holding one object. In the next reply it is
    // missing, which makes "messages" an object and so an error.
    ASSERT_EQ(await(api.waiting(u"r1"_s)).size(), 1u);
    backend.onJson("GET", u"/meet/api/meetings/r1/messages"_s, 200, {{"messages", {{"a", 1}}}});
    EXPECT_THROW(await(api.messages(u"r1"_s)), MeetTypeError);
    backend.onJson("GET", u"/meet/api/meetings/r1/messages"_s, 200, {{"messages", {1, 2}}});
    // Being a list is not enough: its entries must be objects, and the numbers 1 and 2 are
    // refused.
    EXPECT_THROW(await(api.messages(u"r1"_s)), MeetTypeError);

    // Transcription status: the object, or empty; minutes: the object, or none.
    backend.onJson("GET", u"/meet/api/meetings/r1/transcription"_s, 200, Json::object());
    EXPECT_EQ(await(api.transcriptionStatus(u"r1"_s)), Json::object());
    backend.onJson("GET", u"/meet/api/meetings/r1/transcription"_s, 200, {{"transcription", 3}});
    EXPECT_THROW(await(api.transcriptionStatus(u"r1"_s)), MeetTypeError);
    backend.onJson("GET", u"/meet/api/meetings/r1/minutes"_s, 200, {{"minutes", "teks"}});
    // Minutes are more lenient than the transcription status above: a value of the wrong kind
    // gives no minutes and no exception.
    EXPECT_FALSE(await(api.minutes(u"r1"_s)).has_value());
    backend.onJson("GET", u"/meet/api/meetings/r1/minutes"_s, 200,
                   {{"minutes", {{"markdown", "# A"}}}});
    EXPECT_EQ(await(api.minutes(u"r1"_s)), (Json{{"markdown", "# A"}}));

    // The transcript line carries the time it was spoken, in UTC with milliseconds.
    backend.onJson("POST", u"/meet/api/meetings/r1/transcript"_s, 200, {{"ignored", false}});
    await(api.transcript(u"r1"_s, u"halo"_s));
    // The exact time can be compared because it comes from the fixture's clock and not from the
    // machine's.
    EXPECT_EQ(bodyOf("POST", u"/meet/api/meetings/r1/transcript"_s).dump(),
              R"({"text":"halo","spokenAt":"2026-03-02T08:00:00.000Z"})");
}

TEST_F(MeetApiTest, ServerFailuresArriveUnchanged)
{
    backend.onJson("GET", u"/meet/api/meetings/r1"_s, 404, {{"error", "Meeting tidak ditemukan"}});
    // failureOf runs the call and hands back the error it ended in, so status and text can be
    // checked. The text is the one the server put under "error".
    const auto failure = failureOf(MeetApi::instance().meeting(u"r1"_s));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status(), 404);
    EXPECT_EQ(failure->message(), u"Meeting tidak ditemukan"_s);
}

} // namespace
} // namespace velto::meet::test
