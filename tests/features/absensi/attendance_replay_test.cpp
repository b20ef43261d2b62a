/*
 * Runs the offline queue against a local fake backend and checks what each kind of answer does to
 * a stored clock-in. A test adds entries, scripts the replies with answer(), awaits sync(), then
 * compares the entry's state, the request bodies the backend recorded and the timers left on the
 * test clock. The script has to be set before the pass it serves, and it stays in force until
 * answer() is called again. Waits are compared to the exact millisecond, so they are measured
 * against nowMs() and not against real time.
 */
#include "core/platform/trusted_clock.h"
#include "tests/features/absensi/absensi_fixture.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::absensi::AttendanceQueue;
using velto::absensi::OfflineClockEntry;
using velto::core::Json;

namespace velto::test {
namespace {

class ReplayTest : public QueueTest
{
protected:
    // A pass without a session sends nothing, so each test starts signed in; the tests about a
    // lost session take it away themselves.
    ReplayTest() { signIn(); }

    // Answers POST /absensi/clock with the next of answers (the last one repeats).
    void answer(std::vector<std::function<void(Responder &)>> answers)
    {
        // The list lives in the fixture because the handler runs later, during the pass. Resetting
        // the counter makes a second call to answer() start at the head of its own list.
        m_answers = std::move(answers);
        m_served = 0;
        backend.on("POST", u"/absensi/clock"_s, [this](const RecordedRequest &, Responder r) {
            // With two answers, requests 0, 1, 2 and 3 get answers 0, 1, 1 and 1. The list must
            // hold at least one answer: with none, size() - 1 wraps around to the largest size_t
            // and the index has nothing to point at.
            const size_t i = std::min(m_served++, m_answers.size() - 1);
            m_answers[i](r);
        });
    }
    // Filters by path because the backend also records other calls, such as a token refresh, which
    // would spoil the counts of clock-ins sent.
    [[nodiscard]] std::vector<Json> sent() const
    {
        std::vector<Json> bodies;
        for (const RecordedRequest &r : backend.requests()) {
            if (r.path == u"/absensi/clock"_s)
                bodies.push_back(r.json());
        }
        return bodies;
    }
    [[nodiscard]] static std::function<void(Responder &)> status(int code, Json body)
    {
        // Captures copies, since the reply is given after this call has returned and may be given
        // several times.
        return [code, body](Responder &r) { r.json(code, body); };
    }

private:
    std::vector<std::function<void(Responder &)>> m_answers;
    size_t m_served = 0;
};

TEST_F(ReplayTest, PayloadCarriesTheClockAndItsTimeProof)
{
    auto e = entry(u"cap1"_s);
    e.capturedMs = QDateTime(QDate(2024, 3, 5), QTime(0, 58, 12, 345), Qt::UTC).toMSecsSinceEpoch();
    e.intent = u"pulang"_s;
    e.token = u"tok"_s;
    e.elapsedSinceAnchorMs = 777;
    // Carries this process's id, which is what lets payload() subtract the two elapsed readings:
    // 4000 - 1000 gives the 3000 ms expected below.
    e.mono = {.elapsed = 1000,
              .wall = e.capturedMs,
              .boot = -1,
              .autoTime = false,
              .native = false,
              .proc = core::TrustedClock::processId()};
    e.integrity = Json{{"root", false}};
    // The exception's keys are merged into the body: "photo" replaces the entry's own photo in its
    // place, and "early_leave", which the body lacks, is appended at the end.
    e.exception = Json{{"early_leave", {{"reason", "sakit"}}}, {"photo", "override"}};
    core::MonoSnapshot later = e.mono;
    later.elapsed = 4000;
    const Json body = e.payload(later);
    // Comparing the text rather than the parsed values also fixes the order of the keys and the
    // number formats.
    EXPECT_EQ(body.dump(),
              R"({"offline":true,"capture_id":"cap1","captured_at":"2024-03-05T00:58:12.345Z",)"
              R"("lat":-6.2,"lng":106.8,"accuracy":0.0,"photo":"override","keterangan":"",)"
              R"("integrity":{"root":false},"time":{"token":"tok","elapsed_since_anchor_ms":777,)"
              R"("elapsed_since_capture_ms":3000,"device_time":"2024-03-05T00:58:12.345Z",)"
              R"("auto_time":false},"intent":"pulang","early_leave":{"reason":"sakit"}})");

    // Another run of the program cannot measure the time since capture; other intents are left out.
    e.mono.proc = u"another-run"_s;
    // Only the process id and the intent change here, so the null and the missing key below come
    // from these two alone.
    e.intent = u"masuk"_s;
    const Json other = e.payload(later);
    EXPECT_TRUE(other["time"]["elapsed_since_capture_ms"].is_null());
    EXPECT_FALSE(other.contains("intent"));
}

TEST_F(ReplayTest, DeliveredEntryDropsPhotoAndAttachmentAndKeepsTheAnswer)
{
    auto e = entry(u"cap1"_s);
    e.exception = Json{{"missed_in", "08:10"}, {"attachment", "data:..."}, {"reason", "r"}};
    await(queue->add(e));
    answer({status(200, {{"action", "masuk"}, {"message", "Tercatat"}, {"extra", 1}})});
    int synced = 0;
    queue->onSynced = [&synced] { ++synced; };
    await(queue->sync(u"u1"_s));
    EXPECT_EQ(synced, 1);
    // The checks that follow read the entry back from disk, so they prove that the stripped
    // version was stored and not just held in memory.
    restart();
    await(queue->ensureLoaded());
    const OfflineClockEntry *done = queue->find(u"cap1"_s);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->state, u"done"_s);
    EXPECT_EQ(done->photo, QString());
    EXPECT_EQ(done->exception->dump(), R"({"missed_in":"08:10","reason":"r"})");
    // The stored answer has a fixed set of keys: those the server left out become null, and
    // "extra" is dropped.
    EXPECT_EQ(done->result->dump(), R"({"action":"masuk","time":null,"date":null,"status":null,)"
                                    R"("message":"Tercatat","location_label":null})");
    EXPECT_FALSE(done->code.has_value());
}

// How each answer leaves the entry and whether the pass goes on to the next one.
TEST_F(ReplayTest, AnswersMoveEntriesToDoneRejectedOrPending)
{
    struct Row
    {
        const char *name;
        std::function<void(Responder &)> reply;
        const char16_t *state;
        const char *code; // "" for none
        // Counted from the moment of the failed try; 40'000 is the wait after a first failure.
        qint64 retryMs;   // -1: no next attempt set
        bool passGoesOn;  // (a refused connection stops it: its own test below)
    };
    // The split to keep: 408, 429, 5xx and the two 422 codes "busy" and "rate_limited" are tried
    // again, while another 422 or a 403 about the clock-in is final. A duplicate counts as
    // delivered, because the server already has the clock-in.
    const Row rows[] = {
        {"ok", status(200, {{"message", "ok"}}), u"done", "", -1, true},
        {"duplicate", status(200, {{"duplicate", true}}), u"done", "duplicate", -1, true},
        {"empty body", [](Responder &r) { r.bytes(200, {}, "application/json"); }, u"done", "", -1,
         true},
        {"408", status(408, {{"error", "lama"}}), u"pending", "", 40'000, true},
        {"429", status(429, {{"error", "banyak"}}), u"pending", "", 40'000, true},
        {"503", status(503, {{"error", "sibuk"}}), u"pending", "", 40'000, true},
        {"422 busy", status(422, {{"error", "antre"}, {"code", "busy"}}), u"pending", "busy",
         40'000, true},
        {"422 rate_limited", status(422, {{"error", "x"}, {"code", "rate_limited"}}), u"pending",
         "rate_limited", 40'000, true},
        {"422 other", status(422, {{"error", "Di luar radius"}, {"code", "radius"}}), u"rejected",
         "radius", -1, true},
        {"403", status(403, {{"error", "tidak boleh"}}), u"rejected", "", -1, true},
        {"403 feature", status(403, {{"error", "Fitur nonaktif"}, {"code", "feature_disabled"}}),
         u"rejected", "feature_disabled", -1, true},
        {"html page", [](Responder &r) { r.text(502, "<html>bad gateway</html>", "text/html"); },
         u"pending", "", 40'000, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        // A folder per row keeps the entries of earlier rows from being loaded into this one.
        queue = std::make_unique<AttendanceQueue>(
            env.path(u"attq-"_s + QString::fromUtf8(row.name).replace(u' ', u'_')), client.get());
        // The older entry goes out first, so "first" (20 minutes old) gets the row's reply and
        // "second" (10 minutes old) gets the plain 200.
        await(queue->add(entry(u"first"_s, u"u1"_s, 20)));
        await(queue->add(entry(u"second"_s, u"u1"_s, 10)));
        answer({row.reply, status(200, {})});
        await(queue->sync(u"u1"_s));
        const OfflineClockEntry *first = queue->find(u"first"_s);
        EXPECT_EQ(first->state, QString::fromUtf16(row.state));
        EXPECT_EQ(first->code.value_or(QString()), QString::fromUtf8(row.code));
        if (row.retryMs >= 0) {
            EXPECT_EQ(first->attempts, 1);
            EXPECT_EQ(first->nextAttemptMs, nowMs() + row.retryMs);
            EXPECT_FALSE(first->error.value_or(QString()).isEmpty());
        }
        EXPECT_EQ(queue->find(u"second"_s)->state, row.passGoesOn ? u"done"_s : u"pending"_s);
        // Holds for a delivered entry too: attempts counts failed tries, not requests.
        EXPECT_EQ(queue->find(u"second"_s)->attempts, 0);
    }
}

// A refusal of the session, not of the clock: the entries stay pending and untouched, and the
// pass sends nothing more until a signed-in pass.
TEST_F(ReplayTest, ASessionRefusalKeepsEveryEntryPending)
{
    // The status alone does not decide: these 403 texts speak of the token or session, whereas the
    // 403 "tidak boleh" in the table above rejects the entry.
    const std::pair<int, const char *> refusals[] = {
        {401, "Sesi berakhir"}, {403, "Token tidak valid"}, {403, "Sesi tidak ditemukan"}};
    for (const auto &[code, text] : refusals) {
        SCOPED_TRACE(text);
        backend.clearRequests();
        // Both the code and the start of the text are needed for distinct folders: 401Sesi,
        // 403Toke and 403Sesi.
        queue = std::make_unique<AttendanceQueue>(
            env.path(u"attq-session-"_s + QString::number(code) + QString::fromUtf8(text).left(4)),
            client.get());
        await(queue->add(entry(u"first"_s, u"u1"_s, 20)));
        await(queue->add(entry(u"second"_s, u"u1"_s, 10)));
        // The 200 is bait: had the pass gone on, "second" would have been delivered and two bodies
        // recorded.
        answer({status(code, {{"error", text}}), status(200, {})});
        await(queue->sync(u"u1"_s));
        for (const char16_t *id : {u"first", u"second"}) {
            const OfflineClockEntry *kept = queue->find(QString::fromUtf16(id));
            EXPECT_EQ(kept->state, u"pending"_s);
            EXPECT_EQ(kept->attempts, 0);
        }
        EXPECT_EQ(sent().size(), 1u);
    }
}

TEST_F(ReplayTest, RefusedConnectionStopsThePassAndRetriesAfterFiveSeconds)
{
    // Nothing is expected to listen on port 1, so the connection is refused at once. The tokens
    // saved next keep the pass from ending early as signed out.
    auto down = std::make_unique<core::VovOda>(u"http://127.0.0.1:1/v1"_s);
    await(down->saveTokens(u"a"_s, u"r"_s));
    queue = std::make_unique<AttendanceQueue>(env.path(u"attq"_s), down.get());
    await(queue->add(entry(u"first"_s, u"u1"_s, 20)));
    await(queue->add(entry(u"second"_s, u"u1"_s, 10)));
    await(queue->sync(u"u1"_s));
    const OfflineClockEntry *first = queue->find(u"first"_s);
    EXPECT_EQ(first->state, u"pending"_s);
    EXPECT_EQ(first->error, QString::fromUtf16(core::ApiText::kNoConnection));
    EXPECT_EQ(queue->find(u"second"_s)->attempts, 0);
    // "second" was not tried and is due: the timer takes the 5-second floor.
    EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{5'000});
}

TEST_F(ReplayTest, BackOffDoublesFromFortySecondsToFifteenMinutes)
{
    await(queue->add(entry(u"a"_s)));
    answer({status(503, {{"error", "x"}})});
    std::vector<qint64> waits;
    for (int i = 0; i < 8; ++i) {
        // Forced, because after the first failure the entry is not yet due and a plain pass would
        // skip it.
        await(queue->sync(u"u1"_s, true));
        waits.push_back(queue->find(u"a"_s)->nextAttemptMs - nowMs());
    }
    // The sixth wait would double to 1,280,000 ms; the cap makes it 900,000, and it stays there.
    EXPECT_EQ(waits, (std::vector<qint64>{40'000, 80'000, 160'000, 320'000, 640'000, 900'000,
                                          900'000, 900'000}));
    // The retry timer sends it when it is due, without force.
    EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{900'000});
    answer({status(200, {})});
    env.clock.advance(std::chrono::milliseconds(900'000));
    // Advancing the test clock only fires the timer. The request itself still crosses a real
    // socket, so the event loop has to run until the answer is in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return queue->find(u"a"_s)->state == u"done"_s; }, 5000));
    EXPECT_TRUE(env.clock.pendingTimers().empty());
}

TEST_F(ReplayTest, OnePassAtATimeAndOnlyForItsUser)
{
    await(queue->add(entry(u"mine"_s, u"u1"_s)));
    await(queue->add(entry(u"theirs"_s, u"u2"_s)));
    // The delay keeps the first pass waiting for its reply while the other calls come in.
    answer({[](Responder &r) {
        r.after(std::chrono::milliseconds(100), [](Responder later) { later.json(200, {}); });
    }});
    // QCoro tasks start when called, not when awaited, so the u1 pass is already running at the
    // next line. The u2 call then waits for that pass instead of starting its own, even though it
    // is forced, and an empty user has nothing to send.
    auto first = queue->sync(u"u1"_s);
    auto joined = queue->sync(u"u2"_s, true);
    auto empty = queue->sync(QString());
    await(std::move(empty));
    await(std::move(joined));
    await(std::move(first));
    const auto bodies = sent();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["capture_id"], "mine");
    EXPECT_EQ(queue->find(u"theirs"_s)->state, u"pending"_s);
}

TEST_F(ReplayTest, NothingIsSentWithoutTheOwnersSession)
{
    await(queue->add(entry(u"a"_s)));
    answer({status(200, {})});
    // Another user is signed in: u1's clock-ins wait for u1.
    queue->currentUser = [] { return u"u2"_s; };
    await(queue->sync(u"u1"_s, true));
    EXPECT_TRUE(sent().empty());
    // Without the hook the user check is out of play, so the next case depends on the missing
    // tokens alone.
    queue->currentUser = {};
    // Signed out: nothing sent, the retry timer untouched.
    await(client->clear());
    await(queue->sync(u"u1"_s, true));
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(env.clock.pendingTimers().empty());
}

// A 401 that outlives the client's refresh is the session's problem, not the clock-in's: the
// entry stays pending, unchanged, and nothing more is tried until the next signed-in pass.
TEST_F(ReplayTest, ExpiredSessionKeepsEntriesPending)
{
    await(queue->add(entry(u"first"_s, u"u1"_s, 20)));
    await(queue->add(entry(u"second"_s, u"u1"_s, 10)));
    // The client answers a 401 by trying to refresh its tokens; refusing that too lets the 401
    // reach the queue.
    backend.onJson("POST", u"/auth/refresh"_s, 401, {{"error", "invalid_grant"}});
    answer({status(401, {{"error", "Sesi berakhir"}})});
    EXPECT_NO_THROW(await(queue->sync(u"u1"_s)));
    for (const QString &id : {u"first"_s, u"second"_s}) {
        EXPECT_EQ(queue->find(id)->state, u"pending"_s);
        EXPECT_EQ(queue->find(id)->attempts, 0);
    }
    EXPECT_EQ(sent().size(), 1u);
    // A timer would only run into the same dead session again, so none is armed although both
    // entries are pending.
    EXPECT_FALSE(queue->isRetryArmed());
}

TEST_F(ReplayTest, ForcedPassSendsWaitingEntriesButNeverFinishedOnes)
{
    auto waiting = entry(u"waiting"_s, u"u1"_s, 30);
    waiting.nextAttemptMs = nowMs() + 600'000;
    auto rejected = entry(u"rejected"_s, u"u1"_s, 20);
    rejected.state = u"rejected"_s;
    auto done = entry(u"done"_s, u"u1"_s, 10);
    done.state = u"done"_s;
    for (const auto &e : {waiting, rejected, done})
        await(queue->add(e));
    answer({status(200, {})});
    await(queue->sync(u"u1"_s));
    EXPECT_TRUE(sent().empty());
    // Not due yet: the timer waits for it.
    EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{600'000});
    // "waiting" goes out ten minutes early, while the rejected and done entries stay unsent: force
    // lifts the waiting time and leaves the state alone.
    await(queue->sync(u"u1"_s, true));
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0]["capture_id"], "waiting");
    EXPECT_TRUE(env.clock.pendingTimers().empty());
}

TEST_F(ReplayTest, EntriesAreSentOldestCaptureFirst)
{
    // Added newest first, so sending in the order of adding would fail the test.
    await(queue->add(entry(u"b"_s, u"u1"_s, 5)));
    await(queue->add(entry(u"a"_s, u"u1"_s, 50)));
    answer({status(200, {})});
    await(queue->sync(u"u1"_s));
    const auto bodies = sent();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]["capture_id"], "a");
    EXPECT_EQ(bodies[1]["capture_id"], "b");
}

} // namespace
} // namespace velto::test
