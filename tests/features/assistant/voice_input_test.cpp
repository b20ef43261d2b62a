// Voice input: the pause and speculation rules, barge-in and yes/no readings, the WAV container,
// the capture counter and a listening run driven by a scripted recogniser on the manual clock.
#include "features/assistant/voice_input.h"

#include "core/platform/speech_recognizer_scripted.h"
#include "core/prefs.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::assistant {
namespace {

// The pause is how long a text must stand unchanged before a hands-free run ends; speculatable
// texts may be handed over before that. Each row is checked against both rules.
TEST(VoiceRules, EndPauseAndSpeculationFollowHowTheTextEnds)
{
    struct Case
    {
        const char *text;
        int pauseMs;
        bool speculatable;
    };
    // The whole text counts, not just its last word: "mau" alone gets 600 ms, but as the end of
    // "saya mau" it gets 1500. Likewise "Ya" alone gets 600, with spaces and capitals ignored,
    // while "buka ya" gets the 850 of a command. "halo" has a pause of its own at 1100 and is
    // still not speculated on.
    const Case cases[] = {
        {"", 1500, false},
        {"saya mau", 1500, false},
        {"mau", 600, false},
        {"  Ya ", 600, false},
        {"tolong buka email", 850, true},
        {"halo", 1100, false},
        {"buka drive dan", 1500, false},
        {"buka ya", 850, true},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(VoiceInput::endPauseFor(text).count(), c.pauseMs) << c.text;
        EXPECT_EQ(VoiceInput::speculatable(text), c.speculatable) << c.text;
    }
}

TEST(VoiceRules, BargeInAndConfirmation)
{
    const QString spoken = u"Ruang rapat ada di lantai dua."_s;
    // Words that the spoken sentence lacks make the interruption, here "oke", "saya" and "mau".
    // "ruang rapat" merely repeats it and does not count.
    EXPECT_TRUE(isBargeIn(u"oke saya mau ke ruang rapat"_s, spoken));
    EXPECT_FALSE(isBargeIn(u"ruang rapat"_s, spoken));
    EXPECT_FALSE(isBargeIn(u"ya di ke"_s, spoken)); // short words do not count

    // A refusal outweighs a leading yes, so "ya nggak usah" reads as false. Blank and undecided
    // replies give no value, which a caller must keep apart from false.
    const std::pair<const char *, std::optional<bool>> replies[] = {
        {"Ya, tolong", true},  {"ya nggak usah", false},   {"mungkin", std::nullopt},
        {"   ", std::nullopt}, {"Bukakan sekarang", true}, {"tak usah", false},
    };
    for (const auto &[text, want] : replies)
        EXPECT_EQ(confirmIntent(QString::fromUtf8(text)), want) << text;
}

TEST(VoiceRules, TheWavHeaderDescribesSixteenBitMonoAtSixteenKilohertz)
{
    // 32000 bytes of samples behind a 44-byte header make 32044. The RIFF size leaves out its own
    // first 8 bytes: 32044 - 8 = 32036.
    const QByteArray wav = wavFromPcm16(QByteArray(32000, char(1)));
    ASSERT_EQ(wav.size(), 32044);
    // WAV fields are little-endian, so they are converted instead of being read in the host's byte
    // order.
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(u32(4), 32036u);
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1);
    EXPECT_EQ(u16(22), 1);
    EXPECT_EQ(u32(24), 16000u);
    // Bytes per second: 16000 samples of 2 bytes each. The block size at offset 32 is those same 2
    // bytes.
    EXPECT_EQ(u32(28), 32000u);
    EXPECT_EQ(u16(32), 2);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(u32(40), 32000u);
}

class VoiceInputTest : public velto::test::EnvTest
{
protected:
    // The scripted recogniser is installed before the input is built. It is also declared before
    // it, so it is destroyed after it.
    VoiceInputTest()
    {
        core::SpeechRecognizer::setShared(&recognizer);
        input = std::make_unique<VoiceInput>();
    }
    // Clears the shared pointer while the recogniser still exists, so that no later test finds a
    // dangling one.
    ~VoiceInputTest() override { core::SpeechRecognizer::setShared(nullptr); }

    // Starts a run that records what it delivers.
    bool startRun(bool autoStop)
    {
        // Returns whether listening began. The three lists are not cleared here, so a test with
        // several runs counts deliveries across all of them.
        return velto::test::await(input->start(
            autoStop, [this](const VoiceUtterance &u) { finals.push_back(u); },
            [this](const QString &t) { partials.append(t); },
            [this](const QString &t) { speculated.append(t); }, true));
    }
    // Moves the manual clock, then runs the event loop several times so that queued calls, and
    // calls queued by those, are delivered. advance(0) just drains the queue.
    void advance(int ms)
    {
        env.clock.advance(std::chrono::milliseconds(ms));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    core::ScriptedSpeechRecognizer recognizer;
    std::unique_ptr<VoiceInput> input;
    std::vector<VoiceUtterance> finals;
    QStringList partials;
    QStringList speculated;
};

TEST_F(VoiceInputTest, AHandsFreeRunSpeculatesThenEndsByItsOwnPause)
{
    // The Indonesian locale is picked although it comes second, and its id is kept in the
    // recogniser's own spelling.
    recognizer.setLocales(QStringList{u"en_US"_s, u"id-ID"_s});
    ASSERT_TRUE(startRun(true));
    EXPECT_EQ(input->localeId(), u"id-ID"_s);
    ASSERT_TRUE(recognizer.lastOptions());
    // The recogniser's own pause is longer than the 850 ms this text needs, so the input's timer
    // ends the run first. Push to talk asks for 6000 ms instead.
    EXPECT_EQ(recognizer.lastOptions()->pauseFor, 2200ms);
    // The confidences cover the edges: 1.3 is out of range and 0.0 is dropped as well, so both
    // come back without a value, while exactly 1.0 is kept.
    recognizer.sayAlternatives({{u"tolong buka email"_s, 1.3},
                                {u"tolong buka imel"_s, 0.0},
                                {u"tolong bukan email"_s, 1.0}},
                               false);
    // Speculation comes at 520 ms and the end at 850 ms after the last change: 519 + 1 + 329 + 1 =
    // 850. Each limit is tested one millisecond before and at the moment itself.
    advance(519);
    EXPECT_TRUE(speculated.isEmpty());
    advance(1);
    EXPECT_EQ(speculated, QStringList{u"tolong buka email"_s});
    advance(329);
    EXPECT_TRUE(finals.empty());
    advance(1);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0].text, u"tolong buka email"_s);
    EXPECT_FALSE(finals[0].confidence.has_value());
    ASSERT_EQ(finals[0].alternatives.size(), 2u);
    EXPECT_FALSE(finals[0].alternatives[0].confidence.has_value());
    EXPECT_EQ(finals[0].alternatives[1].confidence, 1.0);
    EXPECT_FALSE(finals[0].wav.has_value()); // the capture never runs here
    // The run is already delivered, so a late final result must not produce a second utterance.
    recognizer.say(u"tolong buka email sekarang"_s, true);
    EXPECT_EQ(finals.size(), 1u);
}

TEST_F(VoiceInputTest, PushToTalkWaitsForTheReleaseAndACancelledRunDeliversNothing)
{
    ASSERT_TRUE(startRun(false));
    EXPECT_EQ(recognizer.lastOptions()->pauseFor, 6000ms);
    // In a hands-free run this text would have ended after 850 ms; here 5000 ms bring neither an
    // end nor a speculation.
    recognizer.say(u"tolong buka email"_s, false);
    advance(5000);
    EXPECT_TRUE(finals.empty());
    EXPECT_TRUE(speculated.isEmpty());
    velto::test::await(input->stop());
    EXPECT_EQ(recognizer.stopCalls(), 1);
    advance(119); // the recogniser's final status delivers a moment later
    EXPECT_TRUE(finals.empty());
    advance(1);
    ASSERT_EQ(finals.size(), 1u);

    ASSERT_TRUE(startRun(true));
    recognizer.say(u"halo"_s, false);
    velto::test::await(input->cancel());
    Q_EMIT recognizer.status(u"done"_s); // a final status after the cancel
    // Longer than the 1100 ms pause of "halo", so a timer that outlived the cancel would show up
    // as a second utterance.
    advance(2000);
    EXPECT_EQ(finals.size(), 1u);
}

TEST_F(VoiceInputTest, AFinalResultCarriesItsOwnConfidence)
{
    ASSERT_TRUE(startRun(false));
    // The final result replaces the partial one as a whole: text, confidence and alternatives. The
    // first entry becomes the utterance, the rest its alternatives.
    recognizer.sayAlternatives({{u"buka kalender"_s, 0.4}}, false);
    recognizer.sayAlternatives({{u"buka kalender besok"_s, 0.92}, {u"buka kalender besar"_s, 0.3}},
                               true);
    // No time passes: a final result is delivered without waiting for the pause.
    advance(0);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0].text, u"buka kalender besok"_s);
    EXPECT_EQ(finals[0].confidence, 0.92);
    ASSERT_EQ(finals[0].alternatives.size(), 1u);
    EXPECT_EQ(finals[0].alternatives[0].text, u"buka kalender besar"_s);
    advance(2000);
    EXPECT_EQ(finals.size(), 1u);
}

TEST_F(VoiceInputTest, SpeechThatKeepsChangingOrSilenceEndsByTheRecogniser)
{
    // Every change re-arms both timers, so neither fires while the speaker keeps going.
    ASSERT_TRUE(startRun(true));
    // Steps of 400 ms stay below the 520 ms of speculation, though the six together last 2400 ms.
    QString text = u"tolong buka"_s;
    for (int i = 0; i < 6; ++i) {
        recognizer.say(text, false);
        advance(400);
        text += u" lagi"_s;
    }
    EXPECT_TRUE(speculated.isEmpty());
    EXPECT_TRUE(finals.empty());
    recognizer.say(text, true);
    advance(0);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0].text, text);

    // Nothing heard: the recogniser's own pause ends the run with an empty utterance.
    ASSERT_TRUE(startRun(true));
    recognizer.finish();
    advance(120);
    ASSERT_EQ(finals.size(), 2u);
    EXPECT_TRUE(finals[1].text.isEmpty());
    EXPECT_EQ(finals[1].speechEndMs, finals[0].speechEndMs); // the last change is kept
}

TEST_F(VoiceInputTest, AMicrophoneThatCannotListenStartsNoRun)
{
    // Refused or missing: listening does not start, and nothing is delivered afterwards.
    recognizer.setListenFails(true);
    EXPECT_FALSE(startRun(true));
    // The recogniser was asked once; the refusal came from it and was not retried.
    EXPECT_EQ(recognizer.listenCalls(), 1);
    Q_EMIT recognizer.status(u"notListening"_s);
    recognizer.say(u"halo"_s, true);
    advance(2000);
    EXPECT_TRUE(finals.empty());
    // The next press tries again.
    recognizer.setListenFails(false);
    ASSERT_TRUE(startRun(false));
    // An error followed by the end of listening gives one empty utterance, not two and not none.
    recognizer.fail(u"error_permission"_s);
    recognizer.finish();
    advance(120);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_TRUE(finals[0].text.isEmpty());
}

TEST_F(VoiceInputTest, NoRecogniserMeansNoListeningAndTheCaptureCounterDisablesIt)
{
    recognizer.setUsable(false);
    EXPECT_FALSE(startRun(true));
    EXPECT_FALSE(UtteranceCapture::disabledOnDevice());
    // One silent capture is tolerated; the second disables capturing. The preference holds the
    // number of reports, here 2, not a flag.
    UtteranceCapture::reportSilent();
    EXPECT_FALSE(UtteranceCapture::disabledOnDevice());
    UtteranceCapture::reportSilent();
    EXPECT_TRUE(UtteranceCapture::disabledOnDevice());
    EXPECT_EQ(core::Prefs::instance().integer(u"assistant.capture.disabled"_s), 2);
}

} // namespace
} // namespace velto::assistant
