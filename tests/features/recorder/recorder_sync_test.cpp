/*
 * Runs TranscriptionSync one step at a time against a scripted gateway and a clock moved by hand,
 * and checks how a step moves a recording's server job. A job sends its segments, finalizes and
 * then polls the status; each step returns the wait before the next one, or nothing when no
 * further step is planned. The job's state lives on the recording, so a test builds a job at the
 * wanted point, takes a step and reads the recording back. A table covers single steps; the later
 * tests cover repeated failures, lost segments, merging a result and starting again.
 */
#include "features/recorder/recorder_sync.h"

#include "tests/features/recorder/recorder_fixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::recorder::test {
namespace {

using core::Json;

// The network kind, the Wi-Fi setting and the readability of files are plain members that the
// callbacks read when they are called, so a test can change them after sync has been built.
class SyncTest : public StoreTest
{
protected:
    // The first `uploaded` segments count as sent: job(3, 1, false) has segment 0 sent and
    // segments 1 and 2 still to send. Both counts may be 0, which gives a job without audio.
    RecordingPtr job(int segments, int uploaded, bool finalized, QString state = u"uploading"_s)
    {
        auto r = std::make_shared<Recording>(u"rec_1"_s, u"R"_s, env.clock.now(), u"audio.m4a"_s,
                                             u"audio/mp4"_s);
        r->status = u"done"_s;
        // A lone segment is the recording's own file, while several get segment file names. The
        // table depends on this: the lone file is sent as audio/mp4 and a segment file as
        // audio/aac.
        for (int i = 0; i < segments; ++i)
            r->audioSegments.push_back(seg(i, segments == 1 ? u"audio.m4a"_s : segmentFileName(i),
                                           0, 640, 10, i < uploaded));
        // The failure count, the time of the next try and the number of speakers keep their
        // defaults here; tests that need them set them on the returned recording.
        ServerTranscript server;
        server.state = state;
        server.finalized = finalized;
        r->server = server;
        return r;
    }

    // Runs the coroutine to its end, so the changes to the recording are complete once the wait is
    // returned. Nothing follows the returned wait: a test that wants the next step calls this
    // again.
    Wait step(const RecordingPtr &r, bool live = false)
    {
        return ::velto::test::await(sync.step(r, live));
    }

    ScriptedGateway gateway;
    NetKind net = NetKind::Wifi;
    bool wifiOnly = false;
    bool unreadable = false;
    // Declared last, so that the members its callbacks read are built before it and destroyed
    // after it.
    TranscriptionSync sync{gateway,
                           [this](const Recording &, const AudioSegment &s) {
                               // An unreadable file reaches the step as an exception from this
                               // callback, not as an empty path.
                               if (unreadable)
                                   throw std::runtime_error("no file");
                               return u"/p/"_s + s.file;
                           },
                           [this]() -> QCoro::Task<NetKind> { co_return net; },
                           [this] { return wifiOnly; }};
};

// state × connectivity × Wi-Fi only × answer → state, wait, request.
struct StepCase
{
    // Becomes part of the test's name, so googletest needs it unique and made of letters, digits
    // and underscores.
    const char *name;
    int segments;
    int uploaded;
    bool finalized;
    NetKind net;
    bool wifiOnly;
    bool live;
    const char *answer; // the status reply, when polled
    // Empty lets the gateway give its answer. 0 is no HTTP status but still a failure, and one
    // that is retried.
    std::optional<int> failStatus;
    const char *state;
    // 0ms asks for the next step at once; std::nullopt means that no further step is planned, as
    // after a failure for good or a finished job.
    Wait wait;
    const char *call; // the one request, or "" for none
};

class SyncStep : public SyncTest, public ::testing::WithParamInterface<StepCase>
{};

// The job starts as "processing" in each case, so an expected "processing" may mean that the step
// left the state alone, as it does offline with a finalized job. An expected "uploading" shows
// that the step set it, even where the upload then failed.
TEST_P(SyncStep, MovesTheJob)
{
    const StepCase &c = GetParam();
    net = c.net;
    wifiOnly = c.wifiOnly;
    gateway.failStatus = c.failStatus;
    // The answer is parsed even in the cases that poll nothing, which is why they carry "{}": an
    // empty text is not valid JSON and would throw here.
    gateway.answer = Json::parse(c.answer);
    const RecordingPtr r = job(c.segments, c.uploaded, c.finalized, u"processing"_s);
    EXPECT_EQ(step(r, c.live), c.wait);
    EXPECT_EQ(r->server->state, QString::fromUtf8(c.state));
    // Joining the calls makes a second request within the same step fail the comparison just as a
    // wrong one does.
    EXPECT_EQ(gateway.calls.join(u'|'), QString::fromUtf8(c.call));
}

// A poll waits a quarter of the estimate, held between 5 and 60 s: 100 s gives 25 s, 8 s gives 2
// and so 5 s, 1000 s gives 250 and so 60 s. Without an estimate the wait is 8 s, or 4 s while
// diarizing. The Wi-Fi setting holds back audio but not the small requests, so finalizing and
// polling go on over mobile data. A "done" without its result is polled again after 5 s, and a 404
// on the status starts the upload over.
INSTANTIATE_TEST_SUITE_P(
    Table, SyncStep,
    ::testing::Values(StepCase{"offlineUnfinalized",
                               1,
                               0,
                               false,
                               NetKind::None,
                               false,
                               false,
                               "{}",
                               {},
                               "waitingNetwork",
                               30s,
                               ""},
                      StepCase{"offlineFinalized",
                               1,
                               1,
                               true,
                               NetKind::None,
                               false,
                               false,
                               "{}",
                               {},
                               "processing",
                               30s,
                               ""},
                      StepCase{"mobileWifiOnlyUnsent",
                               1,
                               0,
                               false,
                               NetKind::Mobile,
                               true,
                               false,
                               "{}",
                               {},
                               "waitingWifi",
                               60s,
                               ""},
                      StepCase{"mobileWifiOnlyAllSentFinalizes",
                               1,
                               1,
                               false,
                               NetKind::Mobile,
                               true,
                               false,
                               "{}",
                               {},
                               "queued",
                               3s,
                               "finalize 1 -1"},
                      StepCase{"mobileWifiOnlyPolls",
                               1,
                               1,
                               true,
                               NetKind::Mobile,
                               true,
                               false,
                               R"({"status":"processing","etaSeconds":100})",
                               {},
                               "processing",
                               25s,
                               "status"},
                      StepCase{"oneFileSendsItsOwnType",
                               1,
                               0,
                               false,
                               NetKind::Wifi,
                               false,
                               false,
                               "{}",
                               {},
                               "uploading",
                               0ms,
                               "upload 0 audio/mp4"},
                      StepCase{"segmentFilesSendAac",
                               2,
                               0,
                               false,
                               NetKind::Wifi,
                               false,
                               false,
                               "{}",
                               {},
                               "uploading",
                               0ms,
                               "upload 0 audio/aac"},
                      StepCase{"liveNeverFinalizes",
                               2,
                               2,
                               false,
                               NetKind::Wifi,
                               false,
                               true,
                               "{}",
                               {},
                               "uploading",
                               std::nullopt,
                               ""},
                      StepCase{"noAudio",
                               0,
                               0,
                               false,
                               NetKind::Wifi,
                               false,
                               false,
                               "{}",
                               {},
                               "failed",
                               std::nullopt,
                               ""},
                      StepCase{"uploadPermanent", 1, 0, false, NetKind::Wifi, false, false, "{}",
                               413, "failed", std::nullopt, "upload 0 audio/mp4"},
                      StepCase{"uploadTransient", 1, 0, false, NetKind::Wifi, false, false, "{}",
                               503, "uploading", 10s, "upload 0 audio/mp4"},
                      StepCase{"finalizeRetried", 1, 1, false, NetKind::Wifi, false, false, "{}", 0,
                               "processing", 10s, "finalize 1 -1"},
                      StepCase{"diarizing",
                               1,
                               1,
                               true,
                               NetKind::Wifi,
                               false,
                               false,
                               R"({"status":"diarizing","progress":0.5})",
                               {},
                               "processing",
                               4s,
                               "status"},
                      StepCase{"etaSmall",
                               1,
                               1,
                               true,
                               NetKind::Wifi,
                               false,
                               false,
                               R"({"status":"processing","etaSeconds":8})",
                               {},
                               "processing",
                               5s,
                               "status"},
                      StepCase{"etaLarge",
                               1,
                               1,
                               true,
                               NetKind::Wifi,
                               false,
                               false,
                               R"({"status":"processing","etaSeconds":1000})",
                               {},
                               "processing",
                               60s,
                               "status"},
                      StepCase{"etaNone",
                               1,
                               1,
                               true,
                               NetKind::Wifi,
                               false,
                               false,
                               R"({"status":"receiving"})",
                               {},
                               "processing",
                               8s,
                               "status"},
                      StepCase{"queuedBehindOthers",
                               1,
                               1,
                               true,
                               NetKind::Wifi,
                               false,
                               false,
                               R"({"status":"processing","queueAheadSeconds":30})",
                               {},
                               "queued",
                               8s,
                               "status"},
                      StepCase{"serverFailed",
                               1,
                               1,
                               true,
                               NetKind::Wifi,
                               false,
                               false,
                               R"({"status":"failed"})",
                               {},
                               "failed",
                               std::nullopt,
                               "status"},
                      StepCase{"doneWithoutResult",
                               1,
                               1,
                               true,
                               NetKind::Wifi,
                               false,
                               false,
                               R"({"status":"done"})",
                               {},
                               "processing",
                               5s,
                               "status"},
                      StepCase{"doneWithResult",
                               1,
                               1,
                               true,
                               NetKind::Wifi,
                               false,
                               false,
                               R"({"status":"done","result":{"segments":[]}})",
                               {},
                               "done",
                               std::nullopt,
                               "status"},
                      StepCase{"statusGoneResends", 1, 1, true, NetKind::Wifi, false, false, "{}",
                               404, "uploading", 0ms, "status"},
                      StepCase{"statusPermanent", 1, 1, true, NetKind::Wifi, false, false, "{}",
                               403, "failed", std::nullopt, "status"}),
    [](const auto &info) { return std::string(info.param.name); });

// The planned time of the next try is looked at before the network and before the segments, and
// the step returns what is left of it.
TEST_F(SyncTest, WaitsForNextTryWithoutAskingAnything)
{
    const RecordingPtr r = job(1, 0, false);
    r->server->nextTryAt = env.clock.now().addSecs(20);
    // Were the network looked at first, the state would turn to "waitingNetwork" and the wait
    // would be 30 s.
    net = NetKind::None;
    EXPECT_EQ(step(r), Wait(20s));
    EXPECT_EQ(r->server->state, u"uploading"_s);
    EXPECT_TRUE(gateway.calls.isEmpty());
}

// The wait doubles with each failure in a row and stops growing at 300 s: after 160 s comes 300 s,
// not 320 s, and it stays there.
TEST_F(SyncTest, TransientFailuresBackOffWithoutLimitAndPermanentOnesFail)
{
    EXPECT_EQ(TranscriptionSync::backoff(1), 10s);
    const std::vector<std::chrono::seconds> waits = {10s, 20s, 40s, 80s, 160s, 300s, 300s};
    // 401 is among the failures that are tried again, while 403 in the second list ends the job.
    for (const int status : {0, 401, 408, 429, 500, 503}) {
        // Each status gets its own job, because the run of failures belongs to the recording: a
        // reused one would begin at the 300 s ceiling instead of at 10 s.
        const RecordingPtr r = job(1, 0, false);
        gateway.failStatus = status;
        for (const auto expected : waits) {
            // An hour is longer than the longest wait. Without it the step would find its next try
            // still ahead, return the rest of that wait and ask the gateway nothing.
            env.clock.advance(std::chrono::hours(1));
            EXPECT_EQ(step(r), Wait(expected)) << status;
        }
        // After seven failures in a row the job is still active, so there is no count at which it
        // gives up.
        EXPECT_EQ(r->server->state, u"uploading"_s);
        EXPECT_EQ(r->server->error, u"gagal"_s);
    }
    // These end the job at the first failure: no wait comes back, so nothing would call the step
    // again by itself.
    for (const int status : {400, 403, 404, 409, 413, 422}) {
        const RecordingPtr r = job(1, 0, false);
        gateway.failStatus = status;
        EXPECT_EQ(step(r), std::nullopt) << status;
        EXPECT_EQ(r->server->state, u"failed"_s) << status;
    }
}

// What the server lacks is taken from its list while it is still receiving. The finalized mark has
// to go too, or the next step would poll instead of sending the segments.
TEST_F(SyncTest, MissingSegmentsAreSentAgainOnlyWhileReceiving)
{
    const RecordingPtr r = job(6, 6, true, u"processing"_s);
    gateway.answer = Json::parse(R"({"status":"receiving","segments":{"missing":[2,5]}})");
    EXPECT_EQ(step(r), Wait(0ms));
    EXPECT_FALSE(r->server->finalized);
    // Segment numbers in the server's list count from 0: missing 2 and 5 unmarks the third and the
    // sixth segment and leaves the other four as sent.
    std::vector<bool> sent;
    for (const AudioSegment &s : r->audioSegments)
        sent.push_back(s.uploaded);
    EXPECT_EQ(sent, (std::vector<bool>{true, true, false, true, true, false}));

    // The same list under "queued" changes nothing: the job stays finalized, as the server has
    // already taken the audio.
    const RecordingPtr queued = job(6, 6, true, u"processing"_s);
    gateway.answer = Json::parse(R"({"status":"queued","segments":{"missing":[2,5]}})");
    (void)step(queued);
    EXPECT_TRUE(queued->server->finalized);

    // A 404 says that the server does not know the job any more, so earlier uploads count for
    // nothing and the three segments are to be sent again, at once.
    const RecordingPtr gone = job(3, 3, true, u"processing"_s);
    gateway.failStatus = 404;
    EXPECT_EQ(step(gone), Wait(0ms));
    for (const AudioSegment &s : gone->audioSegments)
        EXPECT_FALSE(s.uploaded);
}

TEST_F(SyncTest, UnreadableSegmentFailsTheJob)
{
    // Segment 0 is already sent, so the step reaches for segment 1. The message counts from one
    // and calls it "segmen 2".
    const RecordingPtr r = job(3, 1, false);
    unreadable = true;
    // A file that cannot be read is not treated like a failed request: there is no backoff, and
    // the job ends.
    EXPECT_EQ(step(r), std::nullopt);
    EXPECT_EQ(r->server->state, u"failed"_s);
    EXPECT_EQ(r->server->error, u"Berkas audio segmen 2 tidak dapat dibaca."_s);
}

// Merging a result replaces the segments but treats names with care: a name typed by the user wins
// over the one the server recognized, while an automatic name is replaced, or dropped when the
// server recognizes nobody.
TEST_F(SyncTest, ApplyResultKeepsTypedNamesAndCountsGaps)
{
    const RecordingPtr r = job(1, 1, true);
    // S1 was named by hand, S2 and S3 automatically. The answer recognizes S1 and S2 but not S3,
    // which gives the three outcomes checked below.
    r->speakers = {
        Speaker::fromJson(Json::parse(R"({"id":"S1","name":"Bu Ani"})")),
        Speaker::fromJson(Json::parse(R"({"id":"S2","name":"Pak Budi","autoNamed":true})")),
        Speaker::fromJson(Json::parse(R"({"id":"S3","name":"Citra","autoNamed":true})"))};
    // The segments arrive out of order, one with a fractional start and one with nothing but
    // spaces as its text.
    TranscriptionSync::applyResult(*r, Json::parse(R"({
        "segments": [{"startMs": 900, "endMs": 1500, "text": "kedua", "speaker": "S2"},
                     {"startMs": 10.7, "endMs": 800, "text": "pertama", "speaker": "S1"},
                     {"startMs": 2000, "text": "   "}],
        "speakers": [{"id": "S1", "known": {"name": "Ani W", "score": 0.9}, "seconds": 12},
                     {"id": "S2", "label": "Pembicara 2", "known": {"name": "Budi S", "score": 0.8}},
                     {"id": "S3"}],
        "gaps": [{}, {}]})"));
    // The blank segment is dropped and the other two are sorted by their start, so "pertama" comes
    // before "kedua".
    ASSERT_EQ(r->segments.size(), 2u);
    EXPECT_EQ(r->segments[0].text, u"pertama"_s);
    // 10.7 is cut down to 10, not rounded to 11.
    EXPECT_EQ(r->segments[0].startMs, 10);
    EXPECT_EQ(r->speakers[0].name, u"Bu Ani"_s);
    EXPECT_FALSE(r->speakers[0].autoNamed);
    // The recognized name is still stored beside the typed one, so it is not lost.
    EXPECT_EQ(r->speakers[0].knownName, u"Ani W"_s);
    EXPECT_EQ(r->speakers[1].name, u"Budi S"_s);
    EXPECT_TRUE(r->speakers[1].autoNamed);
    EXPECT_EQ(r->speakers[1].label, u"Pembicara 2"_s);
    // The old automatic name goes away, because this answer has nobody recognized for S3; the
    // label then falls back to the id.
    EXPECT_EQ(r->speakers[2].name, std::nullopt);
    EXPECT_EQ(r->speakers[2].label, u"S3"_s);
    EXPECT_EQ(r->transcriptSource, u"server"_s);
    // Gaps are counted, not read: two empty objects are enough for "2 bagian". The text lands in
    // the error field although the transcript was applied.
    EXPECT_EQ(r->server->error, u"2 bagian audio tidak dapat ditranskripsi."_s);
}

// A new request over a finished job keeps the sent audio and, when no number is given, the earlier
// number of speakers.
TEST_F(SyncTest, RequestStartsAFreshJob)
{
    const RecordingPtr r = job(2, 2, true, u"done"_s);
    r->server->numSpeakers = 3;
    TranscriptionSync::request(*r, std::nullopt);
    EXPECT_EQ(r->server->state, u"uploading"_s);
    EXPECT_EQ(r->server->numSpeakers, 3);
    EXPECT_TRUE(r->audioSegments[0].uploaded);
    // The job is "uploading" again since the first request, so this one is ignored and 5 does not
    // replace 3.
    TranscriptionSync::request(*r, 5);
    EXPECT_EQ(r->server->numSpeakers, 3) << "an active job stays";
    // The last argument overrides the check for an active job and also clears the uploaded marks,
    // so the audio will be sent again.
    TranscriptionSync::request(*r, 5, true);
    EXPECT_EQ(r->server->numSpeakers, 5);
    EXPECT_FALSE(r->audioSegments[0].uploaded);
}

} // namespace
} // namespace velto::recorder::test
