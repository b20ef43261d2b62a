/*
 * Drives the meeting transcriber with a scripted recogniser and a clock moved by hand, so that
 * restarts can be checked to the millisecond. The fixture installs the recogniser as the shared
 * one, then builds the transcriber with callbacks that append each text and status to lists. Tests
 * make the recogniser speak, fail or finish, then read those lists and the pending timers. The
 * waits tell the causes of a restart apart: 650 ms after a normal end, 1300 ms and more after
 * failures, and 250 ms after unmuting.
 */
#include "core/platform/speech_recognizer_scripted.h"
#include "features/meet/room/meet_transcriber.h"
#include "tests/support/manual_clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::ScriptedSpeechRecognizer;

namespace velto::meet::test {
namespace {

// Owns the recogniser and the transcriber under test, and records what the transcriber reports.
// The shared recogniser is a raw pointer to a member here, so it has to be set and cleared with
// the fixture's own lifetime.
class MeetTranscriberTest : public ::testing::Test
{
protected:
    MeetTranscriberTest()
    {
        // Installed before the transcriber is built, so the scripted recogniser is already the
        // shared one whenever the transcriber looks for it.
        core::SpeechRecognizer::setShared(&recognizer);
        transcriber = std::make_unique<MeetTranscriber>(
            [this](const QString &text, bool final) { texts.emplace_back(text, final); },
            [this](TranscriberStatus status, const std::optional<QString> &message) {
                // A status without a message is stored as a null string, so these records do not
                // tell a missing message from an empty one.
                statuses.emplace_back(status, message.value_or(QString()));
            });
    }
    ~MeetTranscriberTest() override
    {
        // The callbacks write to texts and statuses, which are declared after the transcriber and
        // would be destroyed before it. Resetting it here ends it while both lists still exist.
        transcriber.reset();
        core::SpeechRecognizer::setShared(nullptr);
    }

    // Needs at least one reported status, since back() on an empty vector is undefined. The tests
    // call it after start() or a later change has reported one.
    [[nodiscard]] TranscriberStatus last() const { return statuses.back().first; }
    [[nodiscard]] QString lastMessage() const { return statuses.back().second; }

    // Declared first, so it is in place before the recogniser and transcriber are built and
    // outlives them both.
    velto::test::ScopedManualClock clock;
    ScriptedSpeechRecognizer recognizer;
    std::unique_ptr<MeetTranscriber> transcriber;
    std::vector<std::pair<QString, bool>> texts;
    std::vector<std::pair<TranscriberStatus, QString>> statuses;
};

TEST_F(MeetTranscriberTest, PicksTheIndonesianLocaleAndListensWithTheRunLimits)
{
    struct Case
    {
        // No value stands for a recogniser that gives no list of locales, which ends in the same
        // id_ID fallback as a list without an Indonesian one. A listed locale is passed on in its
        // own spelling: ID_xx is matched despite its case and handed over unchanged.
        std::optional<QStringList> locales;
        QString chosen;
    } cases[] = {
        {QStringList{u"en-US"_s, u"id-ID"_s, u"id_XX"_s}, u"id-ID"_s},
        {QStringList{u"en_US"_s, u"ID_xx"_s}, u"ID_xx"_s},
        {QStringList{u"en_US"_s}, u"id_ID"_s},
        {std::nullopt, u"id_ID"_s},
    };
    for (const auto &c : cases) {
        // Declared before the transcriber in this loop, so it is destroyed after it.
        ScriptedSpeechRecognizer r;
        r.setLocales(c.locales);
        core::SpeechRecognizer::setShared(&r);
        MeetTranscriber t([](const QString &, bool) {},
                          [](TranscriberStatus, const std::optional<QString> &) {});
        ASSERT_TRUE(t.start(false));
        ASSERT_TRUE(r.lastOptions());
        EXPECT_EQ(r.lastOptions()->localeId, c.chosen);
        EXPECT_TRUE(r.lastOptions()->partialResults && !r.lastOptions()->onDeviceOnly &&
                    !r.lastOptions()->cancelOnError);
        EXPECT_EQ(r.lastOptions()->pauseFor, 4s);
        EXPECT_EQ(r.lastOptions()->listenFor, 300s);
    }
}

TEST_F(MeetTranscriberTest, AnUnusableRecogniserReportsAnErrorAndDoesNotStart)
{
    recognizer.setUsable(false);
    EXPECT_FALSE(transcriber->start(false));
    EXPECT_FALSE(transcriber->active());
    EXPECT_EQ(last(), TranscriberStatus::Error);
    EXPECT_EQ(lastMessage(), u"Pengenalan suara tidak tersedia di perangkat ini."_s);
    // The missing recogniser is noticed before any attempt to listen, so there is no session to
    // end.
    EXPECT_EQ(recognizer.listenCalls(), 0);
}

TEST_F(MeetTranscriberTest, FailuresBackOffUpToTenSecondsAndAFinalResultResetsThem)
{
    recognizer.setListenFails(true);
    // start() still succeeds when listening fails, because the transcriber stays active and keeps
    // trying.
    ASSERT_TRUE(transcriber->start(false));
    // The wait doubles from 1300 ms with each failure: 2600, then 5200, and the next would be
    // 10400 but is held at 10000.
    for (const qint64 wait : {1300, 2600, 5200, 10000, 10000}) {
        EXPECT_EQ(lastMessage(), u"Transkripsi terputus, menyambungkan ulang…"_s);
        // Comparing the whole list also proves that only one retry is waiting. Advancing by
        // exactly that wait runs it, and its failure sets the timer the next round checks.
        ASSERT_EQ(clock.clock.pendingTimers(), std::vector<qint64>{wait});
        clock.clock.advance(std::chrono::milliseconds(wait));
    }
    recognizer.setListenFails(false);
    // The fifth retry failed too and left another 10-second timer, which now fires with listening
    // possible again.
    clock.clock.advance(10s);
    EXPECT_EQ(last(), TranscriberStatus::Listening);
    recognizer.say(u"selesai"_s, true);
    EXPECT_EQ(transcriber->failures(), 0);
    // The final result brings the ordinary restart at 650 ms, not another wait of 10 seconds.
    EXPECT_EQ(clock.clock.pendingTimers(), std::vector<qint64>{650});
}

TEST_F(MeetTranscriberTest, SilenceRestartsWithoutCountingAsAFailure)
{
    ASSERT_TRUE(transcriber->start(false));
    for (const auto &error : {u"error_no_match"_s, u"error_speech_timeout"_s}) {
        recognizer.fail(error);
        EXPECT_EQ(transcriber->failures(), 0) << error.toStdString();
        // A counted failure would have given 1300 ms here, so 650 shows the error was taken as a
        // normal end.
        EXPECT_EQ(clock.clock.pendingTimers(), std::vector<qint64>{650});
        clock.clock.advance(650ms);
        EXPECT_TRUE(recognizer.isListening());
    }
}

TEST_F(MeetTranscriberTest, PermissionAndAudioErrorsEndTranscription)
{
    struct Case
    {
        QString error;
        QString message;
    } cases[] = {
        {u"error_permission"_s,
         u"Izinkan akses mikrofon/pengenalan suara agar notulensi otomatis berjalan."_s},
        {u"error_audio_error"_s, u"Mikrofon tidak tersedia untuk transkripsi."_s},
    };
    for (const auto &c : cases) {
        // The same transcriber is started again for the second error, so an ended transcription
        // can be taken up anew.
        ASSERT_TRUE(transcriber->start(false));
        recognizer.fail(c.error);
        EXPECT_FALSE(transcriber->active());
        EXPECT_EQ(last(), TranscriberStatus::Error);
        EXPECT_EQ(lastMessage(), c.message);
        // No timer may remain, or the transcriber would go on retrying after it reported the end.
        EXPECT_TRUE(clock.clock.pendingTimers().empty());
    }
}

TEST_F(MeetTranscriberTest, ResultsAreTidiedCutAndDroppedWhenBlank)
{
    ASSERT_TRUE(transcriber->start(false));
    recognizer.say(u"  selamat\n\tpagi   semua "_s, false);
    recognizer.say(u"   \n "_s, true);
    recognizer.say(QString(2000, u'a'), true);
    // Three results went in and two came out: the one holding only white space was dropped
    // although it was final.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], std::pair(u"selamat pagi semua"_s, false));
    // 2000 characters go in and the text is cut to 1800, while its final flag is kept.
    EXPECT_EQ(texts[1].first.size(), 1800);
    EXPECT_TRUE(texts[1].second);
}

TEST_F(MeetTranscriberTest, MutingPausesAtOnceAndUnmutingListensAgainAfterAQuarterSecond)
{
    ASSERT_TRUE(transcriber->start(false));
    ASSERT_TRUE(recognizer.isListening());
    transcriber->setMicMuted(true);
    // Checked without moving the clock, so listening must stop within the call itself.
    EXPECT_FALSE(recognizer.isListening());
    EXPECT_EQ(last(), TranscriberStatus::Paused);
    EXPECT_EQ(lastMessage(),
              u"Transkripsi dijeda karena mikrofon dimatikan. Tidak ada ucapan yang disimpan."_s);
    // Words still on their way while muted are not the user's to keep.
    recognizer.say(u"rahasia"_s, true);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(clock.clock.pendingTimers().empty());
    transcriber->setMicMuted(false);
    EXPECT_EQ(last(), TranscriberStatus::Starting);
    EXPECT_EQ(clock.clock.pendingTimers(), std::vector<qint64>{250});
    clock.clock.advance(250ms);
    EXPECT_TRUE(recognizer.isListening());
    EXPECT_EQ(last(), TranscriberStatus::Listening);
}

TEST_F(MeetTranscriberTest, AStartWhileMutedWaitsPausedAndStopAndDisposeEndEverything)
{
    // The argument says whether the microphone is muted. The start succeeds all the same, and
    // unmuting is what leads to the first listen.
    ASSERT_TRUE(transcriber->start(true));
    EXPECT_EQ(last(), TranscriberStatus::Paused);
    EXPECT_EQ(lastMessage(), u"Transkripsi dijeda karena mikrofon dimatikan."_s);
    EXPECT_EQ(recognizer.listenCalls(), 0);
    transcriber->setMicMuted(false);
    clock.clock.advance(250ms);
    transcriber->stop();
    EXPECT_EQ(last(), TranscriberStatus::Off);
    EXPECT_FALSE(recognizer.isListening());
    // A recogniser may report its end after stop(). That report must not schedule the usual
    // restart.
    recognizer.finish();
    EXPECT_TRUE(clock.clock.pendingTimers().empty());
    // Taken after stop() has reported Off, so the comparison below shows that neither dispose()
    // nor a late result adds a status.
    const auto seen = statuses.size();
    transcriber->dispose();
    recognizer.say(u"terlambat"_s, true);
    EXPECT_EQ(statuses.size(), seen);
    EXPECT_TRUE(texts.empty());
}

} // namespace
} // namespace velto::meet::test
