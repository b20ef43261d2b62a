// The speech queue on the manual clock with a fake player and a fake device voice: order, clip
// waits, the three ways of saying a sentence, fillers, interruption, the probe and its logs.
#include "features/assistant/speech_queue.h"

#include "core/platform/audio_player.h"
#include "core/platform/device_tts.h"
#include "tests/features/assistant/assistant_fixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::assistant {
namespace {

// A message handler is a plain function pointer and cannot capture a test's variables, so the
// lines are kept in a static list. It outlives a single test and must be cleared before use.
QStringList &speechLogLines()
{
    static QStringList lines;
    return lines;
}

void collectSpeechLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    speechLogLines().append(text);
}

// Owns a queue wired to a fake voice and a fake player, and notes what it starts and how often it
// falls idle. Sounds end when a test calls finish(), and time passes only through advance().
class SpeechQueueTest : public test::DeskFixture
{
protected:
    SpeechQueueTest()
    {
        auto engine = std::make_unique<core::FakeTtsEngine>();
        // The raw pointer is taken before ownership moves on, so tests can still steer the fake;
        // it is valid as long as tts lives.
        voice = engine.get();
        tts = std::make_unique<core::DeviceTts>(std::move(engine));
        auto fake = std::make_unique<core::FakeAudioPlayer>();
        player = fake.get();
        queue = std::make_unique<SpeechQueue>(*tts, std::move(fake), nullptr);
        queue->onStart = [this](const SpeechItem &item) {
            // Noted as index and text, such as 0:Satu., so one list shows both the order and the
            // numbering.
            started.append(QString::number(item.index) + u':' + item.text);
        };
        queue->onIdle = [this] { ++idles; };
    }

    // Until this has run the device voice is not ready, and the queue behaves as if there were
    // none.
    void readyVoice() { EXPECT_TRUE(velto::test::await(tts->init())); }
    void turn()
    {
        // Several rounds, because work finished in one round may post the next step to the event
        // loop.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    void advance(int ms)
    {
        // The clock moves first; the turns then let whatever has come due run before the test
        // looks.
        env.clock.advance(std::chrono::milliseconds(ms));
        turn();
    }
    // Makes a clip that carries its own audio bytes and has no envelope; the id keeps the bytes of
    // different clips apart.
    static SpeechClip inlineClip(const QString &id, qint64 durationMs = 1000)
    {
        SpeechClip c;
        c.id = id;
        c.durationMs = durationMs;
        c.audio = QByteArray("ID3 clip ") + id.toUtf8();
        return c;
    }

    core::FakeTtsEngine *voice = nullptr;
    // Declared before queue, which holds a reference to it, so that the queue is destroyed first.
    std::unique_ptr<core::DeviceTts> tts;
    core::FakeAudioPlayer *player = nullptr;
    std::unique_ptr<SpeechQueue> queue;
    QStringList started;
    int idles = 0;
};

TEST_F(SpeechQueueTest, SentencesPlayInIndexOrderWithTheirClipsAndOneIdleAtTheEnd)
{
    readyVoice();
    queue->add(SpeechItem(u"tirsa"_s, 0, u"Satu."_s));
    queue->add(SpeechItem(u"tirsa"_s, 1, u"Dua."_s));
    queue->add(SpeechItem(u"tirsa"_s, 2, u"Tiga."_s));
    advance(800); // the clip of sentence 0 arrives while the pump waits for it
    queue->attach(0, inlineClip(u"a"_s));
    // The clips for sentences 1 and 2 come before their turn and must be kept until then.
    queue->attach(1, inlineClip(u"b"_s));
    queue->attach(2, inlineClip(u"c"_s));
    ASSERT_TRUE(settle([&] { return started.size() == 1; }));
    EXPECT_EQ(started, QStringList{u"0:Satu."_s});
    EXPECT_TRUE(voice->spoken.isEmpty()); // the clip, not the device voice
    player->finish();
    ASSERT_TRUE(settle([&] { return started.size() == 2; }));
    player->finish();
    ASSERT_TRUE(settle([&] { return started.size() == 3; }));
    // The third sentence is still playing; the passage from one sentence to the next must not
    // count as idle.
    EXPECT_EQ(idles, 0);
    player->finish();
    ASSERT_TRUE(settle([&] { return idles == 1; }));
    EXPECT_EQ(started.back(), u"2:Tiga."_s);
    EXPECT_FALSE(queue->speaking());
}

TEST_F(SpeechQueueTest, AClipIsAwaitedByHowMuchHasBeenSaid)
{
    // No device voice: 9 s for the first sentence.
    queue->add(SpeechItem(u"tirsa"_s, 0, u"Halo."_s));
    // One millisecond short of the limit and then the last one, which pins the wait to exactly
    // 9,000 ms.
    advance(8999);
    EXPECT_TRUE(started.isEmpty());
    advance(1);
    ASSERT_TRUE(settle([&] { return started.size() == 1; }));
    queue->reset();

    // With a device voice to fall back on: 1,500 ms first, 4,500 ms once something was said.
    readyVoice();
    started.clear();
    queue->add(SpeechItem(u"tirsa"_s, 0, u"Satu."_s));
    queue->add(SpeechItem(u"tirsa"_s, 1, u"Dua."_s));
    advance(1499);
    EXPECT_TRUE(started.isEmpty());
    advance(1);
    ASSERT_TRUE(settle([&] { return started.size() == 1; }));
    EXPECT_EQ(voice->spoken, QStringList{u"Satu."_s});
    voice->finish();
    // Lets the queue go on to the second sentence before the clock moves, so that its 4,500 ms are
    // counted from here.
    turn();
    advance(4499);
    EXPECT_EQ(started.size(), 1);
    advance(1);
    ASSERT_TRUE(settle([&] { return started.size() == 2; }));
}

TEST_F(SpeechQueueTest, WithoutSoundASentenceIsShownForItsEstimate)
{
    const QString hundred(100, u'a');
    struct Case
    {
        bool voiceOn;
        int shownMs;
    };
    for (const Case c : {Case{false, 4200}, Case{true, 6550}}) {
        // Clears what the round before left behind, so index 0 can be used again.
        queue->reset();
        queue->voiceOn = c.voiceOn;
        queue->deviceOnly = true; // no clip to wait for
        idles = 0;
        queue->add(SpeechItem(u"tirsa"_s, 0, hundred));
        turn();
        ASSERT_TRUE(queue->speaking());
        // Half of 4,200 is 2,100 ms, after which 2,099 must not end the sentence and one more
        // must. For 6,550 the steps are 3,275, 3,274 and 1.
        advance(c.shownMs / 2);
        const auto half = queue->probe();
        ASSERT_TRUE(half.has_value());
        // No clip is playing, so there is no loudness to report and the level is -1, while
        // progress still follows the clock.
        EXPECT_DOUBLE_EQ(half->level, -1);
        EXPECT_NEAR(half->progress, 0.5, 0.001);
        advance(c.shownMs / 2 - 1);
        EXPECT_EQ(idles, 0) << c.shownMs;
        advance(1);
        ASSERT_TRUE(settle([&] { return idles == 1; })) << c.shownMs;
    }
    EXPECT_FALSE(queue->probe().has_value());
}

TEST_F(SpeechQueueTest, AMissingSentenceHaltsThePumpUntilItArrives)
{
    queue->deviceOnly = true;
    queue->add(SpeechItem(u"tirsa"_s, 0, u"Satu."_s));
    queue->add(SpeechItem(u"tirsa"_s, 2, u"Tiga."_s));
    advance(int(SpeechQueue::estimateMs(u"Satu."_s, 9000)));
    // The queue reports idle although sentence 2 is waiting, because sentence 1 is not there to be
    // said.
    ASSERT_TRUE(settle([&] { return idles == 1; }));
    EXPECT_EQ(started, QStringList{u"0:Satu."_s});
    EXPECT_FALSE(queue->speaking());
    queue->add(SpeechItem(u"tirsa"_s, 1, u"Dua."_s));
    turn();
    EXPECT_EQ(started.back(), u"1:Dua."_s);
    advance(int(SpeechQueue::estimateMs(u"Dua."_s, 9000)));
    // Sentence 2 follows straight on from 1, with no new add, so the count of idles rises only
    // once more, at the end.
    ASSERT_TRUE(settle([&] { return started.size() == 3; }));
    EXPECT_EQ(started.back(), u"2:Tiga."_s);
    advance(int(SpeechQueue::estimateMs(u"Tiga."_s, 9000)));
    ASSERT_TRUE(settle([&] { return idles == 2; }));
}

TEST_F(SpeechQueueTest, AnAudioErrorFallsBackAtOnceAndTheDeviceVoiceIsCutOffAfterItsLimit)
{
    readyVoice();
    const QString long300(300, u'b');
    // The second argument is the upper bound, and 300 characters reach it.
    EXPECT_EQ(SpeechQueue::estimateMs(long300, 15000), 15000);
    queue->add(SpeechItem(u"tirsa"_s, 0, long300));
    // An empty clip says that none will come. The voice starts without the clock moving, so the
    // 1,500 ms wait is skipped.
    queue->attach(0, std::nullopt);
    ASSERT_TRUE(settle([&] { return voice->spoken.size() == 1; }));
    EXPECT_DOUBLE_EQ(voice->rate, 0.55);
    // The fake voice is never told to finish, so only the time limit can end it: 21,000 ms, well
    // beyond the estimate of 15,000.
    advance(20999);
    EXPECT_EQ(voice->stops, 0);
    advance(1);
    ASSERT_TRUE(settle([&] { return voice->stops == 1 && idles == 1; }));
    EXPECT_DOUBLE_EQ(core::DeviceTts::engineRate(2.0), 0.85);
}

TEST_F(SpeechQueueTest, AFillerPlaysOnlyOnAQuietQueueAndLeadsIntoTheAnswer)
{
    queue->deviceOnly = true;
    queue->add(SpeechItem(u"tirsa"_s, 0, u"Jawaban."_s));
    // Refused, because an answer is already under way.
    EXPECT_FALSE(queue->filler(SpeechItem(u"tirsa"_s, 5, u"Sebentar."_s), std::nullopt));
    queue->reset();
    started.clear();
    SpeechItem filler(u"tirsa"_s, 5, u"Sebentar."_s);
    filler.look = u"rekan"_s;
    ASSERT_TRUE(queue->filler(filler, std::nullopt));
    ASSERT_TRUE(queue->current());
    // The queue replaces the given index 5 by -1 and drops the look. The filler thus stays outside
    // the answer's numbering, and sentence 0 can follow it.
    EXPECT_EQ(queue->current()->index, -1);
    EXPECT_FALSE(queue->current()->look.has_value());
    queue->add(SpeechItem(u"tirsa"_s, 0, u"Jawaban."_s));
    advance(SpeechQueue::estimateMs(u"Sebentar."_s, 9000));
    ASSERT_TRUE(settle([&] { return started.size() == 2; }));
    EXPECT_EQ(started, (QStringList{u"-1:Sebentar."_s, u"0:Jawaban."_s}));
}

TEST_F(SpeechQueueTest, InterruptAndPlayNowAbandonThePumpWithoutASecondIdle)
{
    readyVoice();
    queue->add(SpeechItem(u"tirsa"_s, 0, u"Satu."_s));
    queue->attach(0, inlineClip(u"i"_s, 3000));
    ASSERT_TRUE(settle([&] { return player->isPlaying(); }));
    queue->interrupt();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(queue->speaking());
    // The interruption itself reports idle, at once and without a turn of the event loop.
    EXPECT_EQ(idles, 1);
    // Twice the clip's 3,000 ms: whatever the abandoned run still had waiting would have come due
    // and must not report idle again.
    advance(6000);
    EXPECT_EQ(idles, 1);

    queue->add(SpeechItem(u"tirsa"_s, 0, u"Dua."_s));
    queue->add(SpeechItem(u"tirsa"_s, 1, u"Tiga."_s));
    // Takes the place of the two sentences just queued. The result is kept rather than awaited
    // here, since the voice has to be finished by hand first.
    auto now = queue->playNow(SpeechItem(u"bramu"_s, 0, u"Sekarang."_s), std::nullopt);
    ASSERT_TRUE(settle([&] { return voice->spoken.contains(u"Sekarang."_s); }));
    voice->finish();
    velto::test::await(std::move(now));
    EXPECT_EQ(idles, 2);
    // Longer than the clip waits and the estimates of the dropped sentences, so Tiga. would have
    // been heard by now.
    advance(20000);
    EXPECT_EQ(idles, 2);
    EXPECT_FALSE(voice->spoken.contains(u"Tiga."_s));
}

TEST_F(SpeechQueueTest, AClipPlaysAtTheCappedSpeedAndTheProbeFollowsIt)
{
    queue->rate = 1.5;
    SpeechClip clip = inlineClip(u"p"_s, 2000);
    clip.rate = 1.2;
    clip.pitch = 2.0;
    // Hides the fixture's env within this test. Each byte is one step of loudness: 51 of 255 gives
    // the level 0.2 expected below.
    QByteArray env(60, char(51));
    clip.envelope = env;
    clip.fps = 50;
    auto playing = queue->playNow(SpeechItem(u"tirsa"_s, 0, u"Halo."_s), clip);
    ASSERT_TRUE(settle([&] { return player->isPlaying(); }));
    // The queue's rate times the clip's is 1.5 * 1.2 = 1.8, cut to 1.6; the pitch of 2.0 is
    // likewise cut to 1.4.
    EXPECT_DOUBLE_EQ(player->rate(), 1.6);
    EXPECT_DOUBLE_EQ(player->pitch, 1.4);
    // At 50 steps a second, 1,000 ms falls on step 50, inside the 60 bytes, and is half of the
    // clip's 2,000 ms.
    player->seek(1000);
    const auto probe = queue->probe();
    ASSERT_TRUE(probe.has_value());
    EXPECT_DOUBLE_EQ(probe->progress, 0.5);
    EXPECT_DOUBLE_EQ(probe->level, 0.2);
    player->finish();
    velto::test::await(std::move(playing));
}

TEST_F(SpeechQueueTest, FailuresAreLoggedWithTheirPrefixes)
{
    speechLogLines().clear();
    // The handler serves the whole process, so the previous one is kept and put back before the
    // lines are examined.
    const QtMessageHandler previous = qInstallMessageHandler(collectSpeechLog);
    player->failLoad = true;
    auto playing = queue->playNow(SpeechItem(u"tirsa"_s, 0, u"Halo."_s), inlineClip(u"f"_s));
    ASSERT_TRUE(settle([&] { return started.size() == 1; })); // said silently instead
    // Enough for this short sentence to be shown to its end, so the await below can return.
    advance(9000);
    velto::test::await(std::move(playing));

    auto failing = std::make_unique<core::FakeTtsEngine>();
    failing->failAsk = true;
    core::DeviceTts broken(std::move(failing));
    EXPECT_FALSE(velto::test::await(broken.init()));
    EXPECT_FALSE(velto::test::await(broken.init())); // memoised
    qInstallMessageHandler(previous);
    const QString all = speechLogLines().join(u'\n');
    EXPECT_TRUE(all.contains(u"SpeechQueue: cannot open"_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"DeviceTts: engine gone"_s)) << all.toStdString();
}

TEST_F(SpeechQueueTest, APlatformInterruptionStopsOnlySpeechThatIsSounding)
{
    int interrupted = 0;
    queue->onInterrupted = [&] { ++interrupted; };
    Q_EMIT queue->session().interrupted();
    // Nothing is being said, so the platform's signal is not passed on.
    EXPECT_EQ(interrupted, 0);
    queue->deviceOnly = true;
    queue->add(SpeechItem(u"tirsa"_s, 0, u"Halo."_s));
    turn();
    Q_EMIT queue->session().interrupted();
    EXPECT_EQ(interrupted, 1);
    EXPECT_FALSE(queue->speaking());
}

} // namespace
} // namespace velto::assistant
