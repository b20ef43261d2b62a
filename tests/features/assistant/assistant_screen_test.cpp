// The desk's state against the fake back-end: loading and greeting, turns folded from the
// assistant's events, offers, hand-offs, overlapping turns, stopping, listening and closing.
#include "features/assistant/assistant_screen_state.h"

#include "core/platform/device_tts.h"
#include "core/platform/speech_recognizer_scripted.h"
#include "features/assistant/desk/assistant_desk.h"
#include "features/assistant/desk/specialist_cast.h"
#include "features/assistant/speech_queue.h"
#include "tests/features/assistant/assistant_fixture.h"
#include "tests/support/manual_clock.h"

#include <nlohmann/json.hpp>

#include <QColor>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::assistant {
namespace {

// Runs the desk's state as a whole: a test scripts the server's replies, opens the desk, sends
// typed or spoken words and reads the lines, caption, offer and view map that result. Delays the
// desk measures itself pass only when a test advances the clock, while replies need the event
// loop, so the steps alternate between advancing and settling. A reply must be registered before
// the call that fetches it, and the desk document before the desk is opened. Each scripted event
// is framed as server-sent text: a type line, a data line of JSON and the blank line that ends it.
QByteArray event(const char *type, const Json &data)
{
    return QByteArray("event: ") + type + "\ndata: " + QByteArray::fromStdString(data.dump()) +
           "\n\n";
}

// Adds a scripted recogniser and a desk document to the signed-in client of the base fixture. A
// test that needs another document registers its own before opening the desk, and that one takes
// the place of this one.
class DeskStateTest : public test::DeskFixture
{
protected:
    DeskStateTest()
    {
        // No server speech and no device voice: answers show through the caption.
        core::TtsEngine::setFactory([] {
            auto engine = std::make_unique<core::FakeTtsEngine>();
            engine->available = false;
            return engine;
        });
        // The recogniser is a member of the fixture and is shared by plain pointer, so the
        // destructor has to take it back before the member goes.
        core::SpeechRecognizer::setShared(&recognizer);
        backend.onJson("GET", u"/assistant/desk"_s, 200,
                       Json::parse(R"({"defaultCharacter": "lenai",
            "welcome": {"bramu": "Halo dari IT."},
            "lines": {"declined": "Oke, lain kali."},
            "characters": [{"id": "bramu", "suggestions": ["Wifi putus"]}]})"));
    }
    ~DeskStateTest() override
    {
        // The state goes first, while the recogniser, the client and the back-end it may still use
        // are alive; the base fixture takes its own parts down only after this destructor.
        state.reset();
        core::TtsEngine::setFactory({});
        core::SpeechRecognizer::setShared(nullptr);
    }

    // Answers the next chat turn with these events.
    void answer(std::vector<QByteArray> events)
    {
        // The events are captured by value because the handler outlives this call. It stays
        // registered until replaced, so a second turn gets the same events again.
        backend.on("POST", u"/assistant/chat/stream"_s,
                   [events](const RecordedRequest &, Responder r) {
                       r.startStream(200);
                       for (const QByteArray &e : events)
                           r.write(e);
                       r.end();
                   });
    }
    // Calling this again puts a fresh state in place of the old one. An ASSERT that fails in here
    // leaves only this helper, not the test that called it.
    void openDesk(QVariantMap args = {})
    {
        state = std::make_unique<AssistantScreenState>();
        state->open(args);
        ASSERT_TRUE(settle([&] { return state->deskInfo().has_value(); }));
        ASSERT_TRUE(settle([&] { return !state->lines().empty(); })); // the greeting
    }
    // Returns once the whole turn is over. Tests that need to look at a turn midway call send()
    // themselves and keep what it returns.
    void sendAndWait(const QString &text) { velto::test::await(state->send(text)); }

    core::ScriptedSpeechRecognizer recognizer;
    std::unique_ptr<AssistantScreenState> state;
};

TEST_F(DeskStateTest, TheRouteCharacterWinsAndTheGreetingIsItsWelcome)
{
    // The route's c beats the document's default, lenai, and the spaces around the question are
    // cut off.
    openDesk({{u"c"_s, u"bramu"_s}, {u"q"_s, u"  wifi putus "_s}});
    EXPECT_EQ(state->active(), u"bramu"_s);
    EXPECT_EQ(state->lines().front()->text, u"Halo dari IT."_s);
    // A question from a link waits in the typing box.
    EXPECT_EQ(state->typed(), u"wifi putus"_s);
    EXPECT_EQ(backend.count("POST", u"/assistant/chat/stream"_s), 0);
    EXPECT_EQ(state->view().value(u"suggestions"_s).toList().value(0).toString(), u"Wifi putus"_s);

    // An id that no character has does not fail the opening; the desk falls back to its default.
    openDesk({{u"c"_s, u"nobody"_s}});
    EXPECT_EQ(state->active(), u"lenai"_s); // the desk's default
}

TEST_F(DeskStateTest, EventsOfATurnReachTheDesk)
{
    openDesk();
    // With the closing word the text is 305 characters long, which is more than the caption shows.
    const std::string long300(300, 'x');
    answer({event("thread", {{"threadId", "t-9"}}), event("delta", {{"text", long300 + "AKHIR"}}),
            event("step", {{"status", "running"}, {"label", "Mencari berkas"}}),
            event("file", {{"name", "SOP.pdf"}, {"url", "/ai/files/1"}}),
            event("approval", {{"id", "ap-1"}, {"title", "Kirim"}}),
            event("clarify", {{"choices",
                               {{{"label", "A"}, {"message", "a"}},
                                {{"label", "B"}, {"message", ""}},
                                {{"label", "C"}, {"message", "c"}},
                                {{"label", "D"}, {"message", "d"}},
                                {{"label", "E"}, {"message", "e"}}}}}),
            event("timing", {{"path", "cepat"}, {"stages", {{"first_token", 80}}}}),
            event("error", {{"code", "rate_limited"}, {"message", "server says no"}}),
            event("done", Json::object())});
    // A message of nothing but spaces ends without a request.
    sendAndWait(u"   "_s);
    EXPECT_EQ(backend.count("POST", u"/assistant/chat/stream"_s), 0);
    sendAndWait(u"cari SOP"_s);
    EXPECT_EQ(state->threadId(), u"t-9"_s);
    const auto &lines = state->lines();
    // The greeting, the question and the answer. Files, approvals and the error are attached to
    // the answer's line and do not make lines of their own.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1]->mine);
    const DeskLine &live = *lines[2];
    EXPECT_FALSE(live.streaming);
    EXPECT_EQ(live.files.size(), 1u);
    EXPECT_EQ(live.approvals.size(), 1u);
    // The wording is chosen by the code rate_limited; the server's own message does not lead the
    // text.
    EXPECT_TRUE(live.error->startsWith(u"Terlalu banyak permintaan ke Velto AI"_s));
    EXPECT_FALSE(state->busy());
    const QVariantMap view = state->view();
    // Five choices were sent. B has an empty message and is dropped, and of the remaining four
    // only three are shown, so the second one is C.
    EXPECT_EQ(view.value(u"choices"_s).toList().size(), 3);
    EXPECT_EQ(view.value(u"choices"_s).toList().value(1).toString(), u"C"_s);
    // The error replaced the caption; before it the caption held the last 240 characters.
    EXPECT_EQ(state->caption(), *live.error);
    EXPECT_TRUE(view.value(u"timingText"_s).toString().startsWith(u"jalur cepat"_s));
    EXPECT_TRUE(view.value(u"timingText"_s).toString().endsWith(u"server: token 80"_s));

    // This stream has no "done" event, and its end alone finishes the turn. The caption is an
    // ellipsis and the last 240 characters: 235 times x and the word AKHIR.
    answer({event("delta", {{"text", long300 + "AKHIR"}})});
    sendAndWait(u"lagi"_s);
    EXPECT_EQ(state->caption(), u"…"_s + QString::fromStdString(long300 + "AKHIR").right(240));
}

TEST_F(DeskStateTest, AnOfferIsAnsweredByYesOrNoWithoutNewLines)
{
    openDesk();
    answer({event("navigate", {{"label", "VelDrive"}, {"route", "/drive?folder=1"}}),
            event("done", Json::object())});
    sendAndWait(u"buka drive"_s);
    ASSERT_TRUE(state->dest().has_value());
    EXPECT_EQ(state->view().value(u"dest"_s).toMap().value(u"status"_s).toString(),
              u"Ucapkan \"ya\" atau ketuk Buka"_s);
    // Counted once the offer stands, so an equal count later shows that the "yes" added neither a
    // question nor an answer.
    const auto before = state->lines().size();
    QStringList opened;
    QObject::connect(state.get(), &AssistantScreenState::navigate,
                     [&](const QString &route) { opened.append(route); });
    // The match is not on the bare word: a capital, a comma and a further word still count as a
    // yes. The route is passed on with its query.
    sendAndWait(u"Ya, tolong"_s);
    EXPECT_EQ(opened, QStringList{u"/drive?folder=1"_s});
    EXPECT_FALSE(state->dest().has_value());
    EXPECT_EQ(state->lines().size(), before);

    sendAndWait(u"buka drive"_s);
    const auto offered = state->lines().size();
    // Not awaited here, because the turn ends only after its reply has been shown for a while, and
    // that time passes only when the clock is advanced below.
    auto declined = state->send(u"tidak usah"_s);
    ASSERT_TRUE(settle([&] { return state->caption() == u"Oke, lain kali."_s; }));
    env.clock.advance(std::chrono::milliseconds(5000)); // the reply is shown for its estimate
    velto::test::await(std::move(declined));
    EXPECT_FALSE(state->dest().has_value());
    EXPECT_EQ(state->lines().size(), offered);
    EXPECT_EQ(state->caption(), u"Oke, lain kali."_s);
    // The two requests are the two times "buka drive" was sent; neither the yes nor the no reached
    // the server.
    EXPECT_EQ(backend.count("POST", u"/assistant/chat/stream"_s), 2);
}

TEST_F(DeskStateTest, AHandOffWithTakeoverPutsTheColleagueAtTheDeskOnceItIsQuiet)
{
    openDesk();
    // A hand-off to the character already at the desk, or to an id nobody has, changes neither the
    // last line nor who is active. Only the third one counts.
    answer({event("handoff", {{"from", "lenai"}, {"to", "lenai"}}),
            event("handoff", {{"to", "nobody"}}),
            event("handoff",
                  {{"from", "lenai"}, {"to", "bramu"}, {"reason", "jaringan"}, {"takeover", true}}),
            event("done", Json::object())});
    sendAndWait(u"wifi putus"_s);
    EXPECT_EQ(state->lines().back()->text, u"_Lenai memanggil Bramu — jaringan_"_s);
    // The change of place is waited for, since it may come after the turn itself has ended. The
    // colleague is then the active one and no longer listed as a guest.
    ASSERT_TRUE(settle([&] { return state->active() == u"bramu"_s; }));
    EXPECT_TRUE(state->guests().isEmpty());
}

// A typed question is answered before the desk document has come: nothing is said (the device
// voice starts only with the desk), so the answer shows in the caption. A colleague called
// without taking over stands beside the desk while it talks and leaves 1400 ms after it is quiet.
TEST_F(DeskStateTest, ATypedTurnRunsBeforeTheDeskAndAGuestLeavesOnceItIsQuiet)
{
    std::optional<Responder> deskReply;
    backend.on("GET", u"/assistant/desk"_s,
               [&](const RecordedRequest &, Responder r) { deskReply = r; });
    // The usual helper cannot be used here: it waits for the desk document, and this test holds
    // that reply back to the end.
    state = std::make_unique<AssistantScreenState>();
    state->open({});
    ASSERT_TRUE(settle([&] { return deskReply.has_value(); }));
    answer({event("handoff", {{"from", "tirsa"}, {"to", "bramu"}, {"reason", "jaringan"}}),
            event("delta", {{"text", "Bramu bantu cek jaringannya."}}),
            event("done", Json::object())});
    sendAndWait(u"wifi putus"_s);
    EXPECT_FALSE(state->deskInfo().has_value());
    EXPECT_EQ(state->caption(), u"Bramu bantu cek jaringannya."_s);
    EXPECT_EQ(backend.requests().back().json()["voice"], false);
    // The note is the last line although the answer's text arrived after it, because that text
    // goes into the line already opened for the answer.
    EXPECT_EQ(state->lines().back()->text, u"_Tirsa memanggil Bramu — jaringan_"_s);
    EXPECT_EQ(state->active(), u"tirsa"_s);
    EXPECT_EQ(state->guests(), QStringList{u"bramu"_s});
    // 1300 ms is short of the guest's 1400 ms, so bramu must still be there; 200 ms more make 1500
    // and pass the limit.
    env.clock.advance(std::chrono::milliseconds(1300));
    EXPECT_EQ(state->guests(), QStringList{u"bramu"_s});
    env.clock.advance(std::chrono::milliseconds(200));
    EXPECT_TRUE(settle([&] { return state->guests().isEmpty(); }));
    EXPECT_EQ(state->active(), u"tirsa"_s);
}

TEST_F(DeskStateTest, ASupersededTurnClosesOnlyItsOwnLine)
{
    openDesk();
    std::optional<Responder> hanging;
    // The first turn's stream is left open for good, so only the second turn can end it. The
    // second ends after 300 ms, which leaves time to look at the desk while it still runs.
    backend.on("POST", u"/assistant/chat/stream"_s, [&](const RecordedRequest &req, Responder r) {
        if (req.json()["message"] == "pertama") {
            r.startStream(200);
            r.write(event("delta", {{"text", "Sebentar"}}));
            hanging = r;
            return;
        }
        r.startStream(200);
        r.write(event("delta", {{"text", "Jawaban kedua"}}));
        r.after(std::chrono::milliseconds(300), [](Responder later) { later.end(); });
    });
    auto first = state->send(u"pertama"_s);
    // Makes sure that the first question has reached the server before the second one overtakes
    // it.
    ASSERT_TRUE(settle([&] { return hanging.has_value(); }));
    auto second = state->send(u"kedua"_s);
    velto::test::await(std::move(first));
    // The first turn has ended; the second still runs and keeps the desk busy.
    EXPECT_TRUE(state->busy());
    // Index 2 is the first turn's answer: the greeting, "pertama", its answer, then "kedua" and
    // its answer.
    EXPECT_FALSE(state->lines()[2]->streaming);
    EXPECT_TRUE(state->lines().back()->streaming);
    velto::test::await(std::move(second));
    EXPECT_FALSE(state->busy());
    EXPECT_EQ(state->lines().back()->text, u"Jawaban kedua"_s);
    EXPECT_FALSE(state->lines()[2]->error.has_value());
}

TEST_F(DeskStateTest, StoppingShowsNoErrorAndListeningExplainsItselfWhenUnavailable)
{
    openDesk();
    // The stream is never ended by the server, so the turn can finish only through stopTurn().
    backend.on("POST", u"/assistant/chat/stream"_s, [](const RecordedRequest &, Responder r) {
        r.startStream(200);
        r.write(event("delta", {{"text", "Mulai"}}));
    });
    auto turn = state->send(u"panjang"_s);
    // Waits for some text to arrive, so that the stop hits a turn in the middle of its answer.
    ASSERT_TRUE(settle([&] { return state->lines().back()->text == u"Mulai"_s; }));
    state->stopTurn();
    velto::test::await(std::move(turn));
    EXPECT_FALSE(state->busy());
    EXPECT_FALSE(state->lines().back()->streaming);
    EXPECT_FALSE(state->lines().back()->error.has_value());

    recognizer.setUsable(false);
    QStringList toasts;
    // A toast flagged as bad gets an exclamation mark, so one comparison checks both the text and
    // the flag.
    QObject::connect(state.get(), &AssistantScreenState::toast, [&](const QString &text, bool bad) {
        toasts.append(text + (bad ? u"!"_s : u""_s));
    });
    state->toggleHandsFree();
    ASSERT_TRUE(settle([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList{u"Pengenalan suara tidak tersedia. Gunakan kotak teks ya.!"_s});
    // Hands-free does not stay on when there is no recogniser to listen with.
    EXPECT_FALSE(state->handsFree());
}

TEST_F(DeskStateTest, ASpokenUtteranceIsSentAsAVoiceTurn)
{
    openDesk();
    answer({event("heard", {{"text", "buka email"}}), event("done", Json::object())});
    state->pttStart();
    ASSERT_TRUE(settle([&] { return state->listening(); }));
    // The last argument marks these words as not final, so no finished transcript exists when the
    // button is released.
    recognizer.sayAlternatives({{u"buka imel"_s, 0.6}, {u"buka email"_s, 0.3}}, false);
    state->pttEnd();
    // 120 ms after the release the words heard so far are sent without waiting any longer for a
    // final version.
    env.clock.advance(std::chrono::milliseconds(120));
    ASSERT_TRUE(settle([&] { return backend.count("POST", u"/assistant/chat/stream"_s) == 1; }));
    ASSERT_TRUE(settle([&] { return !state->busy(); }));
    const Json body = backend.requests().back().json();
    EXPECT_EQ(body["input"], "voice");
    // The hypotheses hold only the other candidate, "buka email", and without its confidence of
    // 0.3; the best one, "buka imel", is not repeated there.
    EXPECT_EQ(body["stt"].dump(),
              R"({"source":"device","hypotheses":[{"text":"buka email","source":"device_alt"}]})");
    const DeskLine &mine = *state->lines()[1];
    // The "heard" event replaces the text of the user's line with the server's reading, while the
    // device's own reading is kept beside it.
    EXPECT_TRUE(mine.voice);
    EXPECT_EQ(mine.text, u"buka email"_s);
    EXPECT_EQ(mine.heard, u"buka imel"_s);
}

// Hands-free, a partial transcript that stays for 520 ms starts a speculative turn. The final
// words that normalise to the same text (case and punctuation aside) adopt it: one request, the
// answer already on its way. One word more cancels it and asks afresh.
TEST_F(DeskStateTest, ASpeculativeTurnIsAdoptedOnlyWhenTheFinalWordsAreTheSame)
{
    // Both cases start from the partial "Buka email.". The first final text differs only in case
    // and full stop, so one request is enough; the second has a further word and costs two.
    const struct
    {
        QString finalWords;
        int requests;
        bool adopted;
    } cases[] = {{u"buka email"_s, 1, true}, {u"Buka email sekarang"_s, 2, false}};
    for (const auto &c : cases) {
        openDesk();
        // Drops what the previous case recorded, so that each case counts its requests from zero.
        backend.clearRequests();
        answer({event("delta", {{"text", "Email dibuka."}}), event("done", Json::object())});
        state->toggleHandsFree();
        ASSERT_TRUE(settle([&] { return state->listening(); }));
        recognizer.say(u"Buka email."_s, false);
        env.clock.advance(std::chrono::milliseconds(520));
        ASSERT_TRUE(
            settle([&] { return backend.count("POST", u"/assistant/chat/stream"_s) == 1; }));
        EXPECT_EQ(backend.requests().back().json()["speculative"], true);
        recognizer.say(c.finalWords, true);
        // Three lines are the greeting, one question and one answer, so a cancelled speculative
        // turn must leave no line behind.
        ASSERT_TRUE(settle([&] { return state->lines().size() == 3 && !state->busy(); }))
            << c.finalWords.toStdString();
        EXPECT_EQ(backend.count("POST", u"/assistant/chat/stream"_s), c.requests)
            << c.finalWords.toStdString();
        ASSERT_TRUE(state->timing().has_value());
        EXPECT_EQ(state->timing()->speculative, c.adopted) << c.finalWords.toStdString();
        // The question shows the final words, not the partial ones that started the turn.
        EXPECT_EQ(state->lines()[1]->text, c.finalWords);
        EXPECT_EQ(state->lines()[2]->text, u"Email dibuka."_s);
        // The old state has to be gone before the next one is built, because both would use the
        // same shared recogniser. The opening helper alone would create the new state first and
        // drop the old one afterwards.
        state.reset();
    }
}

// While the desk says "Ruang rapat ada di lantai dua.", hearing "ruang rapat" is its own voice:
// nothing is sent, and hands-free listens again 400 ms later.
TEST_F(DeskStateTest, TheDesksOwnVoiceIsNotAQuestionAndHandsFreeListensAgain)
{
    // Turns server speech on for this test. It must come before the desk is opened, since the
    // document is fetched then.
    backend.onJson("GET", u"/assistant/desk"_s, 200, {{"tts", {{"enabled", true}}}});
    openDesk();
    state->toggleHandsFree();
    ASSERT_TRUE(settle([&] { return state->listening(); }));
    answer({event("sentence", {{"index", 0}, {"text", "Ruang rapat ada di lantai dua."}}),
            event("audio", {{"index", 0}, {"error", "tts"}}), event("done", Json::object())});
    // The turn ends with its stream, but the sentence is still being said, and the rest of the
    // test depends on that.
    sendAndWait(u"di mana ruang rapat?"_s);
    ASSERT_TRUE(settle([&] { return state->speech().speaking(); }));
    // Taken after the real question, so that any request caused by the overheard words would raise
    // the count.
    const int asked = backend.count("POST", u"/assistant/chat/stream"_s);
    recognizer.say(u"ruang rapat"_s, true);
    ASSERT_TRUE(settle([&] { return !state->listening(); }));
    // Stops 1 ms short of the pause. The short wait then runs the event loop, so a restart that
    // came too early would be seen.
    env.clock.advance(std::chrono::milliseconds(399));
    QTest::qWait(20);
    EXPECT_FALSE(state->listening());
    env.clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(settle([&] { return state->listening(); }));
    EXPECT_EQ(backend.count("POST", u"/assistant/chat/stream"_s), asked);
    EXPECT_TRUE(state->speech().speaking()); // the desk talks on
}

TEST_F(DeskStateTest, NothingTouchesTheDeskAfterItClosed)
{
    openDesk();
    backend.on("POST", u"/assistant/chat/stream"_s, [](const RecordedRequest &, Responder r) {
        r.startStream(200);
        // The text is sent 100 ms into the stream, when the state that asked for it has already
        // been destroyed.
        r.after(std::chrono::milliseconds(100), [](Responder later) {
            later.write(event("delta", {{"text", "terlambat"}}));
            later.end();
        });
    });
    auto turn = state->send(u"halo"_s);
    state.reset();
    // The turn must still come to an end without its state. Getting past this line is the whole
    // check, as there is nothing left to inspect.
    velto::test::await(std::move(turn));
    SUCCEED();
}

// Covered by a page the user opened (the search, a file), the desk lets its offer's countdown go
// instead of opening the destination over that page, falls silent, and leaves what arrives of
// the answer unsaid; hands-free stops listening and listens again once the desk is back.
TEST_F(DeskStateTest, ACoveredDeskNeitherOpensSpeaksNorListens)
{
    // The preference and the event below both ask for automatic opening, and that is what starts
    // the countdown.
    backend.onJson("GET", u"/assistant/desk"_s, 200,
                   Json::parse(R"({"prefs": {"autoOpen": true}, "tts": {"enabled": true}})"));
    openDesk();
    QStringList opened;
    QObject::connect(state.get(), &AssistantScreenState::navigate,
                     [&](const QString &route) { opened.append(route); });
    // Keeps the stream's responder so that the test can send the next sentence after the desk has
    // been covered.
    std::optional<Responder> stream;
    backend.on("POST", u"/assistant/chat/stream"_s, [&](const RecordedRequest &, Responder r) {
        r.startStream(200);
        r.write(event("sentence", {{"index", 0}, {"text", "SOP ada di VelDrive."}}));
        r.write(event("audio", {{"index", 0}, {"error", "tts"}})); // said without a clip
        r.write(
            event("navigate", {{"label", "VelDrive"}, {"route", "/drive"}, {"autoOpen", true}}));
        stream = r;
    });
    auto turn = state->send(u"di mana SOP?"_s);
    // Not a millisecond has been put on the clock, so the countdown still stands at 4 while the
    // first sentence is being said.
    ASSERT_TRUE(settle([&] { return state->countdown() == 4 && state->speech().speaking(); }));

    state->setShown(false);
    EXPECT_FALSE(state->speech().speaking());
    // Zero means that no countdown runs. The offer itself stays, and its status goes back to
    // asking for a yes or a tap.
    EXPECT_EQ(state->countdown(), 0);
    EXPECT_EQ(state->view().value(u"dest"_s).toMap().value(u"status"_s).toString(),
              u"Ucapkan \"ya\" atau ketuk Buka"_s);
    stream->write(event("sentence", {{"index", 1}, {"text", "Mau saya bukakan?"}}));
    stream->end();
    velto::test::await(std::move(turn));
    // Time is moved far ahead and the loop is run, so a countdown or a voice that had been left
    // going would show itself.
    env.clock.advance(std::chrono::milliseconds(6000));
    QTest::qWait(50);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(state->speech().speaking());
    EXPECT_TRUE(state->dest().has_value()); // still on offer when the user comes back

    state->setShown(true);
    state->toggleHandsFree();
    ASSERT_TRUE(settle([&] { return state->listening(); }));
    state->setShown(false);
    // Covering the desk stops the listening but not the hands-free mode, and the mode is what lets
    // it start again once the desk is shown.
    EXPECT_FALSE(state->listening());
    EXPECT_TRUE(state->handsFree());
    state->setShown(true);
    EXPECT_TRUE(settle([&] { return state->listening(); }));
}

// The picker's star follows a choice of default at once, saved or not, and says nothing when the
// save fails; a picker opened again starts from the default the server holds.
TEST_F(DeskStateTest, TheDefaultStarMovesInThePickerAndOnlyASavedDefaultOutlivesIt)
{
    openDesk();
    // Reads the view afresh on each call, so it can be polled while a save is under way. It gives
    // an empty string when no look carries the star.
    const auto defaultId = [&] {
        for (const QVariant &look :
             state->view().value(u"sheets"_s).toMap().value(u"looks"_s).toList()) {
            if (look.toMap().value(u"isDefault"_s).toBool())
                return look.toMap().value(u"id"_s).toString();
        }
        return QString();
    };
    QStringList toasts;
    QObject::connect(state.get(), &AssistantScreenState::toast,
                     [&](const QString &text, bool) { toasts.append(text); });
    EXPECT_EQ(defaultId(), u"lenai"_s);

    backend.onJson("PUT", u"/assistant/profile"_s, 500, {{"error", "Server sibuk"}});
    state->specialistsReset();
    state->setDefaultCharacter(u"bramu"_s);
    ASSERT_TRUE(settle([&] { return defaultId() == u"bramu"_s; }));
    EXPECT_TRUE(toasts.isEmpty());
    // The picker starts over: the star had moved to bramu, but the save failed, so it is back on
    // lenai.
    state->specialistsReset();
    EXPECT_EQ(defaultId(), u"lenai"_s);

    backend.onJson("PUT", u"/assistant/profile"_s, 200, {{"prefs", Json::object()}});
    state->setDefaultCharacter(u"tirsa"_s);
    ASSERT_TRUE(settle([&] { return defaultId() == u"tirsa"_s; }));
    // A toast appears only for the save that succeeded. After it the picker keeps tirsa even when
    // it is reset.
    EXPECT_EQ(toasts, QStringList{u"Tirsa jadi petugas bawaan."_s});
    state->specialistsReset();
    EXPECT_EQ(defaultId(), u"tirsa"_s);
    // Only the default is sent; preferences that were not changed stay out of the body.
    EXPECT_EQ(backend.requests().back().json().dump(), R"({"defaultCharacter":"tirsa"})");
}

// Each saved conversation's second line: the character's name, "Panel" and the age of its last
// change, each only when known; a conversation without a character wears the first look's colour.
TEST_F(DeskStateTest, TheHistoryRowsSayWhoWhatAndHowLongAgo)
{
    openDesk();
    // Reckoned from the test's own clock, not the machine's, so the age comes out as two hours
    // whenever the test runs.
    const QString twoHoursAgo = env.clock.now().addSecs(-2 * 3600).toUTC().toString(Qt::ISODate);
    backend.onJson(
        "GET", u"/assistant/threads"_s, 200,
        {{"threads",
          {{{"id", "a"},
            {"title", "SOP"},
            {"character", "bramu"},
            {"updatedAt", twoHoursAgo.toStdString()}},
           {{"id", "b"}, {"title", nullptr}, {"panel", Json::array()}, {"updatedAt", "kemarin"}},
           {{"id", "c"}}}}});
    state->loadThreads();
    const auto sheets = [&] { return state->view().value(u"sheets"_s).toMap(); };
    ASSERT_TRUE(settle([&] { return sheets().value(u"threadsState"_s) == u"ready"_s; }));
    const QVariantList rows = sheets().value(u"threads"_s).toList();
    ASSERT_EQ(rows.size(), 3);
    // "kemarin" is not a readable time, so the second row shows only "Panel". The third knows
    // neither character nor age, and its subtitle is empty without a stray separator.
    const struct
    {
        QString title;
        QString subtitle;
        QString icon;
    } expected[] = {{u"SOP"_s, u"Bramu · 2 jam"_s, u"support_agent"_s},
                    {u"Percakapan"_s, u"Panel"_s, u"forum"_s},
                    {u"Percakapan"_s, QString(), u"support_agent"_s}};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap row = rows[i].toMap();
        EXPECT_EQ(row.value(u"title"_s).toString(), expected[i].title) << i;
        EXPECT_EQ(row.value(u"subtitle"_s).toString(), expected[i].subtitle) << i;
        EXPECT_EQ(row.value(u"icon"_s).toString(), expected[i].icon) << i;
    }
    EXPECT_EQ(rows[2].toMap().value(u"accent"_s).value<QColor>(), QColor(0xFFC99A5F));

    backend.onJson("GET", u"/assistant/threads"_s, 200, {{"threads", Json::array()}});
    state->loadThreads();
    // Checked without waiting: the rows of the earlier load must give way to "loading" before the
    // reply is in.
    EXPECT_EQ(sheets().value(u"threadsState"_s), u"loading"_s);
    // An empty list is a state of its own, apart from "ready" and from the "error" of a failed
    // load.
    ASSERT_TRUE(settle([&] { return sheets().value(u"threadsState"_s) == u"empty"_s; }));
    backend.onJson("GET", u"/assistant/threads"_s, 500, {{"message", "Server sibuk"}});
    state->loadThreads();
    ASSERT_TRUE(settle([&] { return sheets().value(u"threadsState"_s) == u"error"_s; }));
}

// A voice sample in the specialist picker is mouthed by the picker's own figure, glad while it
// plays and idle after; the desk's figure behind the sheet stays quiet. Once the picker has
// closed its figures are gone and a sample still playing touches nothing.
TEST_F(DeskStateTest, AVoiceSampleMouthsThroughThePickersOwnFigure)
{
    // This clock stands in for the process's clock and is local to the test. It is installed
    // before the desk opens and taken out at the end, after the state that uses it is gone.
    velto::test::ManualClock clock;
    core::Clock::setInstance(&clock);
    backend.onJson("GET", u"/assistant/desk"_s, 200, {{"tts", {{"enabled", true}}}});
    openDesk();
    const auto playing = [&] {
        for (const QVariant &look :
             state->view().value(u"sheets"_s).toMap().value(u"looks"_s).toList()) {
            if (look.toMap().value(u"playing"_s).toBool())
                return true;
        }
        return false;
    };
    // The cast owns its figures, so the pointer taken from it is good only until the cast is
    // reset.
    auto cast = std::make_unique<SpecialistCast>();
    AvatarController *face = cast->controller(u"bramu"_s);
    ASSERT_TRUE(face);
    state->playSample(u"bramu"_s, face);
    EXPECT_EQ(face->emotion(), u"senang"_s);
    ASSERT_TRUE(settle([&] { return face->speaking(); }));
    // The desk has a figure for the same character, and it must stay silent while the picker's one
    // speaks.
    EXPECT_FALSE(state->desk()->controller(u"bramu"_s)->speaking());
    // Ten seconds go past the end of the sample, after which neither the row nor the figure may
    // still be busy.
    clock.advance(std::chrono::milliseconds(10000));
    ASSERT_TRUE(settle([&] { return !playing(); }));
    EXPECT_FALSE(face->speaking());

    state->playSample(u"tirsa"_s, cast->controller(u"tirsa"_s));
    ASSERT_TRUE(settle([&] { return cast->controller(u"tirsa"_s)->speaking(); }));
    // The figures are destroyed while tirsa's sample is still playing. Running the clock on then
    // makes the sample finish without its figure, and the row must still stop showing it as
    // playing.
    cast.reset();
    clock.advance(std::chrono::milliseconds(10000));
    EXPECT_TRUE(settle([&] { return !playing(); }));
    state.reset();
    core::Clock::setInstance(nullptr);
}

} // namespace
} // namespace velto::assistant
