/*
 * Checks the requests that RecorderApi and GatewayTranscribeBackend build and how they turn
 * replies and failures into values or exceptions. Both work on the fixture's signed-in client,
 * whose traffic goes to a scripted backend. Most cases script a reply, await the coroutine and
 * then read the recorded request back. The last case covers the defaults of the stored recorder
 * settings.
 */
#include "features/recorder/recorder_api.h"

#include "features/recorder/recorder_setup.h"
#include "features/recorder/recorder_sync.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/recorder/recorder_fixture.h"

#include <QTcpServer>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder::test {
namespace {

using core::Json;

class RecorderApiTest : public ::velto::test::ApiTest
{
protected:
    RecorderApiTest() { signIn(); }

    // Searches from the newest request backwards, so a path that was called several times yields
    // its latest body. Without a match it records a failure and returns a null Json, because a
    // fatal assertion cannot be used in a function that returns a value.
    Json lastBody(const QString &path)
    {
        for (auto it = backend.requests().rbegin(); it != backend.requests().rend(); ++it)
            if (it->path == path)
                return it->json();
        ADD_FAILURE() << "no request to " << path.toStdString();
        return {};
    }

    // The sample recording behind the export and summary cases. Its values sit on the edges of the
    // conversion to the request body: a half second, blank notes, an empty position and a marker
    // just below a rounding step.
    Recording recording()
    {
        Recording r(u"rec_17"_s, u"Evaluasi"_s,
                    QDateTime(QDate(2025, 3, 5), QTime(14, 7, 12, 345), QTimeZone::utc()),
                    u"audio.m4a"_s, u"audio/mp4"_s);
        // Becomes durationSec 2 in the body: the half second is not cut off.
        r.durationMs = 1500;
        // Blank notes count as none, so the expected body has no notes key at all.
        r.notes = u"   "_s;
        Attendee ani;
        ani.name = u"Ani"_s;
        // An empty position gives plain "Ani", while Budi becomes "Budi (PM)".
        ani.position = u""_s;
        Attendee budi;
        budi.name = u"Budi"_s;
        budi.position = u"PM"_s;
        r.attendees = {ani, budi};
        r.markers = {RecordingMarker{1499, u"Mulai"_s}};
        return r;
    }

    RecorderApi api{*client};
};

TEST_F(RecorderApiTest, ReverseSendsSixDecimals)
{
    backend.onJson("GET", u"/recorder/places/reverse"_s, 200, {{"place", {{"name", "Kantor"}}}});
    // The first value is padded to -6.200000 and the second is rounded up to 106.816667.
    const Json reply = ::velto::test::await(api.reverse(-6.2, 106.816666666));
    EXPECT_EQ(reply["place"]["name"], "Kantor");
    const auto &query = backend.requests().back().query;
    EXPECT_EQ(query.queryItemValue(u"lat"_s), u"-6.200000"_s);
    EXPECT_EQ(query.queryItemValue(u"lng"_s), u"106.816667"_s);
}

TEST_F(RecorderApiTest, ListRepliesKeepOnlyMapsAndRefuseNonLists)
{
    backend.onJson("GET", u"/recorder/directory"_s, 200, Json::object());
    // A reply without the users key is an empty list, not an error. The search text holds & and =,
    // which would split the query into extra parameters if they were not escaped.
    EXPECT_TRUE(::velto::test::await(api.directory(u"a&b=c"_s)).empty());
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"q"_s, QUrl::FullyDecoded),
              u"a&b=c"_s);
    // The bare 5 is dropped and the object beside it is kept, so one odd entry does not lose the
    // whole list.
    backend.onJson("GET", u"/recorder/directory"_s, 200,
                   Json::parse(R"({"users": [5, {"id": "u1", "name": "Ani"}]})"));
    const auto users = ::velto::test::await(api.directory(u"an"_s));
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0]["id"], "u1");
    // Here the key exists but holds a string. Unlike a missing key, that is refused with an
    // exception.
    backend.onJson("POST", u"/recorder/attendees/suggest"_s, 200, {{"suggestions", "x"}});
    EXPECT_THROW((void)::velto::test::await(api.suggestAttendees(u"t"_s, {})), std::runtime_error);
}

TEST_F(RecorderApiTest, MetaAndExportBodiesFollowTheirKeyOrder)
{
    backend.onJson("POST", u"/recorder/export"_s, 200, {{"docx", {{"url", "/v1/x.docx"}}}});
    (void)::velto::test::await(api.exportDocument(recording(), false));
    const Json body = lastBody(u"/recorder/export"_s);
    // Compared as text, so the key order counts along with the values. Unset minutes, location and
    // project are sent as null, whereas notes and driveFolderId are left out when there is nothing
    // to send.
    const std::string expected =
        R"j({"format":"docx","recordingId":"rec_17","minutes":null,"meta":{"title":"Evaluasi",)j"
        R"j("startedAt":"2025-03-05T14:07:12.345Z","durationSec":2,"location":null,)j"
        R"j("project":null,"attendees":["Ani","Budi (PM)"],"markers":[{"atSec":1,)j"
        R"j("label":"Mulai"}]},"transcript":"","includeTranscript":false,)j"
        R"j("saveToDrive":false,"visibility":"private"})j";
    EXPECT_EQ(body.dump(), expected);

    Recording placed = recording();
    placed.location = RecordingLocation();
    placed.location->lat = -6.2;
    placed.location->lng = 106.8;
    placed.location->placeName = u"Kantor"_s;
    placed.driveFolderId = u"f1"_s;
    placed.notes = u" catat "_s;
    const Json meta = RecorderApi::meta(placed);
    // The place name comes first, then the coordinates with five decimals, one fewer than in the
    // reverse lookup.
    EXPECT_EQ(meta["location"], "Kantor · -6.20000, 106.80000");
    EXPECT_EQ(meta["notes"], "catat");
    (void)::velto::test::await(api.exportDocument(placed, true, u"pdf"_s));
    EXPECT_EQ(lastBody(u"/recorder/export"_s)["driveFolderId"], "f1");
}

TEST_F(RecorderApiTest, SummarizeAndProfile)
{
    // The generation time stands beside the minutes in the reply, yet it must end up inside the
    // Minutes value.
    backend.onJson("POST", u"/recorder/summarize"_s, 200,
                   Json::parse(R"({"minutes": {"judul": "Sprint", "action_items": [{"tugas": "A"}]},
                                   "generatedAt": "2025-03-05T15:00:00Z"})"));
    const Minutes minutes = ::velto::test::await(api.summarize(recording()));
    EXPECT_EQ(minutes.judul, u"Sprint"_s);
    EXPECT_EQ(minutes.generatedAt, u"2025-03-05T15:00:00Z"_s);

    backend.onJson("GET", u"/recorder/profile"_s, 500, {{"message", "x"}});
    EXPECT_TRUE(failureOf(api.profile()));
    backend.onJson("GET", u"/recorder/profile"_s, 200, {{"canExportDocx", true}});
    EXPECT_EQ(::velto::test::await(api.profile())["canExportDocx"], true);
    EXPECT_EQ(::velto::test::await(api.profile())["canExportDocx"], true) << "the kept copy";
    // Three calls make two requests: the failed one was not kept, so the second call asked again,
    // and the third was answered from the copy of that success.
    EXPECT_EQ(backend.count("GET", u"/recorder/profile"_s), 2);
}

TEST_F(RecorderApiTest, GatewayRequestsAndErrors)
{
    GatewayTranscribeBackend gateway(*client);
    const QString file = env.path(u"seg.bin"_s);
    {
        // The inner scope closes the file, which flushes its bytes to disk before the upload reads
        // them.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("AUDIO");
    }
    backend.onJson("POST", u"/recorder/transcribe/rec_1/segments/3"_s, 200, Json::object());
    ::velto::test::await(
        gateway.upload(u"rec_1"_s, seg(3, u"seg_00003.aac"_s, 1000, 640), file, u"audio/mp4"_s));
    const auto parts = backend.requests().back().multipart();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].name, "offsetMs");
    EXPECT_EQ(parts[0].data, "1000");
    EXPECT_EQ(parts[1].name, "durationMs");
    EXPECT_EQ(parts[2].filename, "seg_00003.aac");
    EXPECT_EQ(parts[2].contentType, "audio/mp4");
    EXPECT_EQ(parts[2].data, "AUDIO");
    // A value without a slash is not a full media type, so a generic audio type takes its place.
    EXPECT_EQ(GatewayTranscribeBackend::contentType(u"audio"_s), u"audio/octet-stream"_s);

    EXPECT_THROW(::velto::test::await(
                     gateway.upload(u"rec_1"_s, seg(0, u"x"_s), env.path(u"none"_s), u"a/b"_s)),
                 std::runtime_error);
    // Runs the same upload again to look at the exception's type. The TranscribeError handler has
    // to come first, since the broader one below would otherwise catch everything.
    try {
        ::velto::test::await(
            gateway.upload(u"rec_1"_s, seg(0, u"x"_s), env.path(u"none"_s), u"a/b"_s));
    } catch (const TranscribeError &) {
        ADD_FAILURE() << "a missing file is a local failure";
    } catch (const std::exception &) {
    }

    backend.onJson("POST", u"/recorder/transcribe/rec_1/finalize"_s, 200, Json::object());
    (void)::velto::test::await(gateway.finalize(u"rec_1"_s, std::nullopt, 4));
    // With no speaker count given, the key is absent rather than null.
    EXPECT_EQ(lastBody(u"/recorder/transcribe/rec_1/finalize"_s).dump(), R"({"totalSegments":4})");

    backend.onJson("GET", u"/recorder/transcribe/rec_1"_s, 404, {{"message", "Tidak ada"}});
    try {
        (void)::velto::test::await(gateway.status(u"rec_1"_s));
        ADD_FAILURE() << "no failure";
    } catch (const TranscribeError &e) {
        EXPECT_EQ(e.status(), 404);
    }

    // No server at all: a gateway failure of status 0, which the sync retries.
    quint16 port = 0;
    {
        // Listening briefly makes the system pick a free port. The socket closes at the end of the
        // scope, so the connection attempt below finds nobody there.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        port = closed.serverPort();
    }
    core::VovOda offline(u"http://127.0.0.1:"_s + QString::number(port) + u"/v1"_s);
    GatewayTranscribeBackend away(offline);
    try {
        (void)::velto::test::await(away.status(u"rec_1"_s));
        ADD_FAILURE() << "no failure";
    } catch (const TranscribeError &e) {
        EXPECT_EQ(e.status(), 0);
        EXPECT_EQ(e.message(), ::velto::test::kNoConnection);
    }
}

TEST_F(RecorderApiTest, SettingsDefaults)
{
    EXPECT_FALSE(RecorderSettings::wifiOnly());
    EXPECT_TRUE(RecorderSettings::autoTranscribe());
    // Both settings are set to the opposite of their defaults, so a setter that stored nothing
    // would show.
    RecorderSettings::setWifiOnly(true);
    RecorderSettings::setAutoTranscribe(false);
    EXPECT_TRUE(RecorderSettings::wifiOnly());
    EXPECT_FALSE(RecorderSettings::autoTranscribe());
}

} // namespace
} // namespace velto::recorder::test
