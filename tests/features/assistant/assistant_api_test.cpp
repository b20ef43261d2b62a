// The desk's models read from the server's maps, and the client against the fake back-end:
// request bodies, the multipart recognition form and the clip cache.
#include "features/assistant/assistant_api.h"

#include "core/api/stream_response.h"
#include "core/app_paths.h"
#include "tests/features/assistant/assistant_fixture.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::assistant {
namespace {

// Parses hand-written maps into the desk's models, then drives the client's calls against the fake
// back-end and reads what it recorded. The DeskModels cases need no server. The DeskApiTest cases
// register a reply first, await the call, and then look at the newest request or at the file on
// disk. The clip cases share a table reached through static methods, so the fixture empties it
// before and after each test, and counts of its entries start from zero.
TEST(DeskModels, TheDeskDocumentReadsLooselyAndKeepsTheLastCharacterOfAnId)
{
    // The text "true" is not taken for a boolean, so server speech stays off. Without a
    // defaultCharacter the desk falls back to tirsa.
    const DeskInfo plain = DeskInfo::fromJson(Json{{"tts", {{"enabled", "true"}}}});
    EXPECT_EQ(plain.defaultCharacter, u"tirsa"_s);
    EXPECT_FALSE(plain.ttsEnabled);
    EXPECT_EQ(plain.prefs, AssistantPrefs{});

    // A null or wrongly typed preference keeps its default: captions and voice stay true, and
    // handsFree stays false although it was given as "yes".
    const DeskInfo desk = DeskInfo::fromJson(Json::parse(R"({
        "defaultCharacter": "lenai",
        "prefs": {"captions": null, "voice": null, "handsFree": "yes", "speechRate": 1.2,
                  "reducedMotion": true},
        "tts": {"enabled": true}, "stt": {"enabled": false},
        "welcome": {"tirsa": "Halo", "bramu": 7},
        "lines": {"declined": "Baik."},
        "quick": [{"label": "Drive", "route": "/drive?x=1", "reason": ""}, 3, {"autoOpen": "true"}],
        "characters": [{"id": "bramu", "tagline": "IT"}, "no",
                       {"id": "bramu", "tagline": "IT & jaringan", "fillers": ["Sebentar."]}]
    })"));
    EXPECT_EQ(desk.defaultCharacter, u"lenai"_s);
    EXPECT_TRUE(desk.prefs.captions);
    EXPECT_TRUE(desk.prefs.voice);
    EXPECT_FALSE(desk.prefs.handsFree);
    EXPECT_TRUE(desk.prefs.reducedMotion);
    EXPECT_DOUBLE_EQ(desk.prefs.speechRate, 1.2);
    EXPECT_TRUE(desk.ttsEnabled);
    // A number where text is expected is turned into text instead of being dropped, so 7 reads as
    // "7".
    EXPECT_EQ(desk.welcome.value(u"bramu"_s), u"7"_s);
    // Of the three entries the bare 3 is skipped, while the object without a route is kept and
    // gets "/". An empty reason counts as absent, and path() cuts the query off the route.
    ASSERT_EQ(desk.quick.size(), 2u);
    EXPECT_EQ(desk.quick[0].path(), u"/drive"_s);
    EXPECT_FALSE(desk.quick[0].reason.has_value());
    EXPECT_EQ(desk.quick[1].route, u"/"_s);
    EXPECT_FALSE(desk.quick[1].autoOpen);
    // The stray string is skipped and the two entries with the id bramu become one, with the later
    // tagline winning.
    ASSERT_EQ(desk.characters.size(), 1u);
    EXPECT_EQ(desk.character(u"bramu"_s)->tagline, u"IT & jaringan"_s);
    EXPECT_EQ(desk.character(u"bramu"_s)->fillers, QStringList{u"Sebentar."_s});

    const Json prefs = AssistantPrefs{}.toJson();
    // The comparison is on the dumped text, so the order of the keys and the form 1.0 are checked
    // along with the values.
    EXPECT_EQ(prefs.dump(),
              R"({"reducedMotion":false,"captions":true,"handsFree":false,)"
              R"("voice":true,"speechRate":1.0,"autoOpen":false,"debugTiming":false})");
}

TEST(DeskModels, ACharacterListOfTheWrongKindFailsTheDesk)
{
    // A list field that holds a string or an object throws, unlike a stray element inside a proper
    // list, which is only skipped.
    for (const char *body : {R"({"characters": [{"id": "x", "suggestions": "a"}]})",
                             R"({"characters": [{"id": "x", "fillers": {}}]})",
                             R"({"characters": "x"})", R"({"quick": {}})"}) {
        EXPECT_THROW((void)DeskInfo::fromJson(Json::parse(body)), DeskFormatError) << body;
    }
}

TEST(DeskModels, RecognitionThreadsAndClipsReadTheirDefaults)
{
    const SttResult stt = SttResult::fromJson(Json::parse(R"({
        "text": "buka email", "source": "server", "confidence": 0.8, "material": "false",
        "hypotheses": [{"text": "buka email", "confidence": 0.8},
                       {"text": ""}, {"text": "buka e-mail", "confidence": 0.3, "source": "alt"}]
    })"));
    // The hypothesis with empty text is dropped, leaving two of three. The material flag, given as
    // the text "false", stays unset; only a real boolean, as in the last check below, sets it.
    ASSERT_EQ(stt.hypotheses.size(), 2u);
    EXPECT_FALSE(stt.material.has_value());
    // meta() leaves out the hypothesis that repeats the recognised text, so only "buka e-mail"
    // remains. The text itself is not written either.
    EXPECT_EQ(stt.meta().dump(), R"({"confidence":0.8,"source":"server","hypotheses":)"
                                 R"([{"text":"buka e-mail","confidence":0.3,"source":"alt"}]})");
    EXPECT_EQ(SttResult::fromJson(Json{{"material", false}}).material, false);

    // A numeric id becomes text and a null title gets the default one. An empty array is enough
    // for panel to be true.
    const AssistantThreadInfo thread = AssistantThreadInfo::fromJson(
        Json{{"id", 4}, {"title", nullptr}, {"panel", Json::array()}});
    EXPECT_EQ(thread.id, u"4"_s);
    EXPECT_EQ(thread.title, u"Percakapan"_s);
    EXPECT_TRUE(thread.panel);
    EXPECT_FALSE(thread.character.has_value());

    // Data that is not base64 leaves the clip without envelope or audio and throws nothing. The
    // amplitude is then -1, which a caller can tell from the 0 of silence.
    const SpeechClip broken =
        SpeechClip::fromJson(Json{{"envelope", {{"data", "@@@"}, {"fps", 50}}}, {"data", "%%"}});
    EXPECT_TRUE(broken.envelope.isEmpty());
    EXPECT_FALSE(broken.audio.has_value());
    EXPECT_DOUBLE_EQ(broken.amplitudeAt(100), -1);
}

TEST(DeskModels, TheEnvelopeIsInterpolatedBetweenFrames)
{
    // Sixty frames at 50 a second last 20 ms each, 1200 ms in all. At 1010 ms the reading lies
    // halfway between 100 in frame 50 and 200 in frame 51, which gives 150.
    QByteArray bytes(60, char(0));
    bytes[50] = char(100);
    bytes[51] = char(200);
    bytes[59] = char(255);
    SpeechClip clip = SpeechClip::fromJson(
        Json{{"envelope", {{"fps", 50}, {"data", bytes.toBase64().toStdString()}}}});
    EXPECT_DOUBLE_EQ(clip.amplitudeAt(1010), 150.0 / 255.0); // x = 50.5
    EXPECT_DOUBLE_EQ(clip.amplitudeAt(1180), 1.0);           // the last frame
    EXPECT_DOUBLE_EQ(clip.amplitudeAt(1200), 0.0);           // past the end
    EXPECT_DOUBLE_EQ(clip.amplitudeAt(-30), 0.0);
}

class DeskApiTest : public test::DeskFixture
{};

TEST_F(DeskApiTest, RequestsCarryTheirBodies)
{
    // The stream ends without a "done" event, and the single event collected below shows that its
    // end adds none of its own.
    backend.on("POST", u"/assistant/chat/stream"_s, [](const RecordedRequest &, Responder r) {
        r.startStream(200);
        r.write("event: delta\ndata: {\"text\":\"Halo\"}\n\n");
        r.end();
    });
    backend.onJson("PUT", u"/assistant/profile"_s, 200, {{"prefs", {{"voice", false}}}});
    DeskChatRequest request;
    request.character = u"bramu"_s;
    request.input = u"voice"_s;
    request.message = u"wifi putus"_s;
    request.voice = true;
    request.stt = Json{{"source", "device"}};
    std::vector<ai::AiEvent> events;
    velto::test::await(
        api->chat(std::make_shared<core::CancelToken>(), request, [&](const ai::AiEvent &e) {
            events.push_back(e);
            return true;
        }));
    ASSERT_EQ(events.size(), 1u);
    const RecordedRequest &sent = backend.requests().back();
    EXPECT_EQ(sent.header("accept"), "text/event-stream");
    // Fields left unset, such as the thread, do not appear in the body, while inlineAudio is sent
    // although the test never sets it.
    EXPECT_EQ(sent.json().dump(),
              R"({"message":"wifi putus","character":"bramu","voice":true,"inlineAudio":true,)"
              R"("input":"voice","stt":{"source":"device"}})");

    // With both arguments unset the body is an empty object, not null. The result comes from the
    // reply: voice is false here although its default is true.
    const AssistantPrefs saved = velto::test::await(api->saveProfile(std::nullopt, std::nullopt));
    EXPECT_EQ(backend.requests().back().json(), Json::object());
    EXPECT_FALSE(saved.voice);
}

TEST_F(DeskApiTest, TheRecognitionFormSendsItsPartsInOrder)
{
    backend.onJson("POST", u"/assistant/stt"_s, 200, {{"text", "buka email"}});
    SttRequest request;
    request.audio = QByteArray("RIFF....");
    request.device = u"buka imel"_s;
    request.deviceConfidence = 0.5;
    request.alternatives = {{u"buka email"_s, 0.4}, {u"buka mail"_s, std::nullopt}};
    request.threadId = u"t-1"_s;
    request.compare = u"buka imel"_s;
    const SttResult result = velto::test::await(api->stt(request));
    EXPECT_EQ(result.text, u"buka email"_s);
    const auto parts = backend.requests().back().multipart();
    // Stops the test on a wrong count, so that the indexing below cannot run past the end.
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_EQ(parts[0].name, "audio");
    EXPECT_EQ(parts[0].filename, "utterance.wav");
    EXPECT_EQ(parts[0].contentType, "audio/wav");
    EXPECT_EQ(parts[1].name, "device");
    EXPECT_EQ(parts[2].data, "0.5");
    EXPECT_EQ(parts[3].name, "deviceAlternatives");
    // An alternative without a confidence loses the key altogether; it is not sent as null.
    EXPECT_EQ(parts[3].data, R"([{"text":"buka email","confidence":0.4},{"text":"buka mail"}])");
    EXPECT_EQ(parts[4].name, "threadId");
    EXPECT_EQ(parts[5].name, "compare");
}

TEST_F(DeskApiTest, AClipIsDownloadedOnceUnderAHashedNameInsideTheCache)
{
    int downloads = 0;
    // The reply is held back for 50 ms, so the second call comes while the first download is still
    // under way and has to share it.
    backend.on("GET", u"/assistant/clips/a.mp3"_s, [&](const RecordedRequest &, Responder r) {
        ++downloads;
        r.after(std::chrono::milliseconds(50),
                [](Responder later) { later.bytes(200, "ID3-audio", "audio/mpeg"); });
    });
    SpeechClip clip;
    // The address starts with /v1 and the handler's path does not, yet the request must reach that
    // handler for the count to be 1.
    clip.url = u"/v1/assistant/clips/a.mp3"_s;
    auto first = api->audioFile(clip);
    auto second = api->audioFile(clip);
    const QString path = velto::test::await(std::move(first));
    EXPECT_EQ(velto::test::await(std::move(second)), path);
    EXPECT_EQ(downloads, 1);
    // A clip without an id is keyed by its address. The seed is fixed at 0, so the key does not
    // hang on a seed that changes from one process to the next.
    EXPECT_EQ(AssistantApi::clipKey(clip), QString::number(qHash(clip.url, 0)));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(AssistantApi::clipFolder()).absolutePath());

    // A server id never chooses the path; an empty file already there is made again.
    SpeechClip hostile;
    hostile.id = u"../../.config/autostart/x"_s;
    hostile.audio = QByteArray("inline");
    const QString inside = velto::test::await(api->audioFile(hostile));
    EXPECT_EQ(QFileInfo(inside).absolutePath(), QDir(AssistantApi::clipFolder()).absolutePath());
    EXPECT_TRUE(inside.endsWith(u".mp3"_s));
    // With the table emptied, the next call cannot answer from memory and has to look at the file,
    // which is cut to zero bytes here.
    AssistantApi::clearClipTable();
    QFile(inside).resize(0);
    hostile.audio = QByteArray("again");
    // The same id gives the same path although the audio differs; the content read back shows that
    // the file was written anew.
    EXPECT_EQ(velto::test::await(api->audioFile(hostile)), inside);
    QFile made(inside);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_EQ(made.readAll(), "again");
}

TEST_F(DeskApiTest, TheTableHoldsThreeHundredClipsAndAFailureIsTriedAgain)
{
    for (int i = 0; i < 300; ++i) {
        SpeechClip c;
        c.id = u"c"_s + QString::number(i);
        c.audio = QByteArray("x");
        (void)velto::test::await(api->audioFile(c));
    }
    // The three-hundredth clip still fits. One more empties the whole table rather than pushing
    // out the oldest entry, which leaves only the new clip in it.
    EXPECT_EQ(AssistantApi::clipTableSize(), 300);
    SpeechClip next;
    next.id = u"c300"_s;
    next.audio = QByteArray("x");
    (void)velto::test::await(api->audioFile(next));
    EXPECT_EQ(AssistantApi::clipTableSize(), 1);

    backend.onJson("GET", u"/assistant/clips/gone.mp3"_s, 404, {{"message", "hilang"}});
    SpeechClip gone;
    gone.id = u"gone"_s;
    gone.url = u"/assistant/clips/gone.mp3"_s;
    // The calls are awaited one after the other, so the second cannot join the first. Two requests
    // therefore mean that the failure was not remembered.
    EXPECT_ANY_THROW((void)velto::test::await(api->audioFile(gone)));
    EXPECT_ANY_THROW((void)velto::test::await(api->audioFile(gone)));
    EXPECT_EQ(backend.count("GET", u"/assistant/clips/gone.mp3"_s), 2);
}

} // namespace
} // namespace velto::assistant
