/*
 * Drives the test runner's state object through whole attempts against a recorded HTTP backend, a
 * hand-moved clock and a fake secure screen. A test registers the backend's replies, calls open()
 * with an attempt built as JSON, acts on the runner, then advances the clock so that debounces,
 * ticks and flushes come due. Checks look at two sides: the requests the backend recorded, and the
 * runner's label text, toasts and result locations. Moving the clock does not wait for replies, so
 * an expectation that depends on one uses the EVENTUALLY macros, while a check that nothing was
 * sent reads the count directly.
 */
#include "core/platform/desktop_window.h"
#include "core/platform/secure_screen.h"
#include "features/assessment/asm_handover.h"
#include "features/assessment/assessment_api.h"
#include "features/assessment/test_runner_state.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/wait.h"

#include <nlohmann/json.hpp>

#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::assessment;

namespace {

// An attempt of four questions, one of each answer shape.
Json attemptJson(int remainingSec, int durationMin, const char *policy = "warn")
{
    // Positions count from 1 here and in the request paths, while goTo() and index() count from 0,
    // so goTo(1) opens the question with pos 2.
    Json view = Json::parse(R"({"items": [
        {"pos": 1, "type": "single", "options": [{"id": "a", "text": "A"}, {"id": "b", "text": "B"},
                                                  {"id": "c", "text": "C"}]},
        {"pos": 2, "type": "multi", "options": [{"id": "a", "text": "A"}, {"id": "b", "text": "B"},
                                                 {"id": "c", "text": "C"}]},
        {"pos": 3, "type": "order", "options": [{"id": "x", "text": "X"}, {"id": "y", "text": "Y"}]},
        {"pos": 4, "type": "match", "pairs": {"left": [{"id": "l1"}, {"id": "l2"}],
                                              "right": [{"id": "r1"}, {"id": "r2"}]}}]})");
    // serverNow is the base for the times the runner reports: with the clock unmoved, an integrity
    // event is stamped exactly 08:00:30.000Z. A durationMin of 0 makes the attempt untimed,
    // whatever remainingSec holds.
    view["attempt"] = {{"id", "at1"},
                       {"serverNow", "2026-03-02T08:00:30Z"},
                       {"remainingSec", remainingSec},
                       {"durationMin", durationMin},
                       {"integrity", {{"policy", policy}}}};
    return view;
}

// Each test gets its own backend, clock and runner. The runner is not created here but in open(),
// so a test can register replies before anything starts.
class RunnerTest : public velto::test::ApiTest
{
protected:
    RunnerTest()
    {
        signIn();
        // The instances are pointers to this fixture's own members. Those are already constructed
        // when the constructor body runs, and the destructor clears the pointers before the
        // members go.
        AssessmentApi::setInstance(&api);
        velto::core::SecureScreen::setInstance(&screen);
    }
    ~RunnerTest() override
    {
        // Destroying the runner can still send unsaved answers and releases the screen, so it has
        // to go while both instances are set. Left to member destruction, it would run after they
        // had been cleared.
        runner.reset();
        AssessmentApi::setInstance(nullptr);
        velto::core::SecureScreen::setInstance(nullptr);
    }

    void open(const Json &attempt)
    {
        // The attempt must be handed over before start(), which picks it up under the id at1. In a
        // loop the new runner is fully built before the assignment destroys the previous one.
        handAttempt(AttemptView::fromJson(attempt));
        runner = std::make_unique<TestRunnerState>();
        // Connected before start(), so a toast raised while starting is recorded too. The bool is
        // true for an error and false for a notice.
        QObject::connect(runner.get(), &TestRunnerState::toast,
                         [this](const QString &text, bool bad) { toasts.emplace_back(text, bad); });
        QObject::connect(runner.get(), &TestRunnerState::resultReady,
                         [this](const QString &location) { results.append(location); });
        runner->setAttemptId(u"at1"_s);
        runner->start();
    }
    void advance(int ms) { clock.clock.advance(std::chrono::milliseconds(ms)); }
    // Answers every save of question pos with status and body.
    void serveSaves(int pos, int status, const Json &body = {{"remainingSec", 600}})
    {
        // Registering the same method and path again replaces the earlier reply, which lets a test
        // turn a failing endpoint into a working one halfway through.
        backend.onJson("PUT", u"/assessment/attempts/at1/answers/"_s + QString::number(pos), status,
                       body);
    }
    int saves(int pos) const
    {
        return backend.count("PUT", u"/assessment/attempts/at1/answers/"_s + QString::number(pos));
    }
    int batches() const { return backend.count("POST", u"/assessment/attempts/at1/answers"_s); }
    velto::test::RecordedRequest last(const QString &path) const
    {
        // Searches from the newest request backwards and compares the path only, not the method.
        // With no match the test is marked as failed, but the caller carries on with an empty
        // request.
        for (auto it = backend.requests().crbegin(); it != backend.requests().crend(); ++it)
            if (it->path == path)
                return *it;
        ADD_FAILURE() << "no request to " << path.toStdString();
        return {};
    }

    velto::test::ScopedManualClock clock;
    AssessmentApi api{*client};
    velto::core::FakeSecureScreen screen;
    std::unique_ptr<TestRunnerState> runner;
    std::vector<std::pair<QString, bool>> toasts;
    QStringList results;
};

TEST_F(RunnerTest, OpensOnTheFirstUnansweredQuestionAndHoldsTheScreen)
{
    // Question 1 already has an answer, so the runner opens at index 1, which the title shows as
    // question 2.
    Json attempt = attemptJson(600, 30);
    attempt["items"][0]["answer"] = "b";
    open(attempt);
    EXPECT_EQ(runner->index(), 1);
    EXPECT_EQ(runner->title(), u"Soal 2 dari 4"_s);
    EXPECT_EQ(runner->saveText(), u"Simpan otomatis aktif"_s);
    EXPECT_EQ(runner->answeredCount(), 1);
    EXPECT_TRUE(screen.isProtected());
    // 600 − 61 = 539 seconds, which is 8 × 60 + 59 and so reads 08:59.
    advance(61'000);
    EXPECT_EQ(runner->remaining(), 539);
    EXPECT_EQ(runner->countdown(), u"08:59"_s);
    runner.reset();
    EXPECT_FALSE(screen.isProtected());
}

TEST_F(RunnerTest, ChangesWithinTheDelayMakeOneSaveWithTheLastState)
{
    serveSaves(1, 200);
    open(attemptJson(600, 30));
    runner->pickOption(u"a"_s);
    EXPECT_EQ(runner->saveText(), u"Menyimpan…"_s);
    // The second pick restarts the 700 ms delay: picked at 300, it is due at 1000. After 699 ms
    // more the clock stands at 999 with 1 ms left, and a delay that had not restarted would have
    // saved "a" at 700.
    advance(300);
    runner->pickOption(u"b"_s);
    advance(699);
    EXPECT_EQ(clock.clock.pendingTimers().front(), 1);
    advance(1);
    ASSERT_EVENTUALLY_EQ(saves(1), 1);
    EXPECT_EQ(last(u"/assessment/attempts/at1/answers/1"_s).json(),
              Json::parse(R"({"answer": "b", "flagged": false})"));
    EXPECT_EVENTUALLY_EQ(runner->saveText(), u"Tersimpan"_s);
    // A full second has passed on the clock, so 600 can only come from remainingSec in the save's
    // reply, which overrides the local countdown.
    EXPECT_EQ(runner->remaining(), 600);

    // A flag toggled after an answer goes out with it, 250 ms after the toggle.
    runner->pickOption(u"c"_s);
    // The answer alone would be due at 700 ms. The toggle at 400 replaces that with its own 250 ms
    // delay, so the save leaves at 650 and carries both changes.
    advance(400);
    runner->toggleFlag();
    advance(249);
    EXPECT_EQ(saves(1), 1);
    advance(1);
    ASSERT_EVENTUALLY_EQ(saves(1), 2);
    EXPECT_EQ(last(u"/assessment/attempts/at1/answers/1"_s).json(),
              Json::parse(R"({"answer": "c", "flagged": true})"));
}

TEST_F(RunnerTest, AChangeDuringASaveIsSavedAfterItAndTheOldReplyKeepsIt)
{
    // Keeps the first save unanswered until the test releases it, and answers later saves at once.
    // This is what makes a change fall inside a running request.
    std::optional<velto::test::Responder> held;
    backend.on("PUT", u"/assessment/attempts/at1/answers/1"_s,
               [&](const auto &, velto::test::Responder r) {
                   if (!held)
                       held = r;
                   else
                       r.json(200, {{"remainingSec", 500}});
               });
    open(attemptJson(600, 30));
    runner->pickOption(u"a"_s);
    advance(700);
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    runner->pickOption(u"b"_s);
    // The reply belongs to "a", but "b" is already waiting. Its time left is taken over, yet the
    // label must go on saying that saving is in progress, because the newer state has not reached
    // the server.
    held->json(200, {{"remainingSec", 590}});
    ASSERT_EVENTUALLY_EQ(runner->remaining(), 590);
    EXPECT_EQ(runner->saveText(), u"Menyimpan…"_s);
    // The waiting change goes out within 300 ms of the reply instead of after another full 700 ms
    // debounce.
    advance(300);
    ASSERT_EVENTUALLY_EQ(saves(1), 2);
    EXPECT_EQ(last(u"/assessment/attempts/at1/answers/1"_s).json()["answer"], "b");
    EXPECT_EVENTUALLY_EQ(runner->saveText(), u"Tersimpan"_s);
}

TEST_F(RunnerTest, OfflineChangesStayQueuedAndTheFlushSendsThemInOrder)
{
    serveSaves(1, 503, {{"error", "Server sibuk"}});
    serveSaves(2, 503, {{"error", "Server sibuk"}});
    open(attemptJson(600, 30));
    runner->pickOption(u"b"_s);
    advance(700);
    ASSERT_EVENTUALLY_EQ(runner->saveText(), u"Belum tersimpan · dicoba ulang"_s);
    runner->goTo(1);
    // Picked as c, then a, but the batch below expects ["a", "c"]: a multi answer is kept in the
    // order of the options, not of the clicks.
    runner->pickOption(u"c"_s);
    runner->pickOption(u"a"_s);
    // The new change has not been tried yet, but question 1 is still unsaved, so the label keeps
    // reporting the failure.
    EXPECT_EQ(runner->saveText(), u"Belum tersimpan · dicoba ulang"_s);
    advance(700);
    ASSERT_EVENTUALLY_EQ(saves(2), 1);
    EXPECT_TRUE(toasts.empty());

    backend.onJson("POST", u"/assessment/attempts/at1/answers"_s, 200, {{"remainingSec", 580}});
    // The flush runs 12 seconds after the start, and two debounces of 700 ms have already used
    // 1400 of them. The 503 replies raised no toast because their changes are kept for this batch.
    advance(12'000 - 1400);
    ASSERT_EVENTUALLY_EQ(batches(), 1);
    EXPECT_EQ(last(u"/assessment/attempts/at1/answers"_s).json(), Json::parse(R"({"answers": [
        {"pos": 1, "answer": "b", "flagged": false},
        {"pos": 2, "answer": ["a", "c"], "flagged": false}]})"));
    EXPECT_EVENTUALLY_EQ(runner->saveText(), u"Tersimpan"_s);
    EXPECT_EQ(runner->remaining(), 580);
}

TEST_F(RunnerTest, RefusalsDropTheChangeButPassingFailuresKeepIt)
{
    // The two statuses take opposite paths: 422 means the answer itself is refused, so it is
    // dropped with an error toast, while 429 may pass later, so the change stays queued.
    serveSaves(1, 422, {{"error", "Jawaban tidak valid"}});
    serveSaves(2, 429, {{"error", "Terlalu banyak permintaan"}});
    backend.onJson("POST", u"/assessment/attempts/at1/answers"_s, 200, Json::object());
    open(attemptJson(600, 30));
    runner->pickOption(u"a"_s);
    advance(700);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], std::make_pair(u"Jawaban tidak valid"_s, true));
    runner->goTo(1);
    runner->pickOption(u"b"_s);
    advance(700);
    ASSERT_EVENTUALLY_EQ(runner->saveText(), u"Belum tersimpan · dicoba ulang"_s);
    // Again 12 seconds counted from open(), less the two debounces already spent.
    advance(12'000 - 1400);
    ASSERT_EVENTUALLY_EQ(batches(), 1);
    // Only the change that may still go through is sent again.
    EXPECT_EQ(last(u"/assessment/attempts/at1/answers"_s).json(), Json::parse(R"({"answers": [
        {"pos": 2, "answer": ["b"], "flagged": false}]})"));
}

TEST_F(RunnerTest, AClosedAttemptHandsOverOnceAndNothingFollows)
{
    // A 410 closes the attempt, and so does a 409 without a code. A code can decide otherwise:
    // active_attempt keeps a 409 open, and attempt_closed closes on a 400. The last case must be a
    // closing one, because the checks after the loop go on with its runner.
    const struct
    {
        int status;
        const char *code;
        bool closed;
    } cases[] = {{410, nullptr, true},
                 {409, nullptr, true},
                 {409, "deadline_passed", true},
                 {409, "active_attempt", false},
                 {400, "attempt_closed", true}};
    for (const auto &c : cases) {
        Json body = {{"error", "Attempt sudah berakhir"}};
        // A null code means the body carries no code field at all, which differs from sending an
        // empty one.
        if (c.code)
            body["code"] = c.code;
        serveSaves(1, c.status, body);
        results.clear();
        toasts.clear();
        open(attemptJson(600, 30));
        runner->pickOption(u"a"_s);
        advance(700);
        ASSERT_EVENTUALLY_EQ(toasts.size(), 1u) << c.status;
        // Closing is announced as a notice, so the toast's error flag is the opposite of closed.
        // For the 409 with active_attempt it is an error and no result location is emitted.
        EXPECT_EQ(toasts[0].second, !c.closed);
        EXPECT_EQ(runner->closed(), c.closed);
        EXPECT_EQ(results, c.closed ? QStringList{u"/assessment/result/at1"_s} : QStringList());
    }
    // After the hand-over nothing is saved, sent or submitted.
    const int before = static_cast<int>(backend.requests().size());
    runner->pickOption(u"b"_s);
    runner->applicationStateChanged(Qt::ApplicationHidden);
    runner->submit();
    // 13 seconds cover the 700 ms debounce as well as the 12-second flush. Destroying the runner
    // afterwards checks the last way out, the send on close, which must stay silent here too.
    advance(13'000);
    runner.reset();
    advance(1000);
    EXPECT_EQ(static_cast<int>(backend.requests().size()), before);
}

TEST_F(RunnerTest, TimeRunningOutSubmitsAndRetriesEveryTenSeconds)
{
    backend.onJson("POST", u"/assessment/attempts/at1/submit"_s, 503, {{"error", "Sibuk"}});
    open(attemptJson(2, 30));
    // Two seconds are left: after the first tick one remains and nothing may be sent; the second
    // tick reaches zero and submits.
    advance(1000);
    EXPECT_EQ(backend.count("POST", u"/assessment/attempts/at1/submit"_s), 0);
    advance(1000);
    ASSERT_EVENTUALLY_EQ(backend.count("POST", u"/assessment/attempts/at1/submit"_s), 1);
    // The failed submission must be finished before the clock moves on, otherwise the seconds
    // below would pass while it is still running.
    ASSERT_EVENTUALLY_TRUE(!(runner->submitting()));
    // Moves in single seconds so that each tick is handled by itself. The reply is switched to
    // success only after these ten, so the next attempt is the one that goes through.
    for (int i = 0; i < 10; ++i)
        advance(1000);
    EXPECT_EQ(backend.count("POST", u"/assessment/attempts/at1/submit"_s), 1);
    backend.onJson("POST", u"/assessment/attempts/at1/submit"_s, 200,
                   {{"attempt", {{"id", "at1"}}}, {"result", {{"score", 40}}}});
    advance(1000);
    ASSERT_EVENTUALLY_EQ(results.size(), 1);
    EXPECT_EQ(backend.count("POST", u"/assessment/attempts/at1/submit"_s), 2);
    EXPECT_EQ(toasts.back(),
              std::make_pair(u"Waktu habis — jawaban dikumpulkan otomatis."_s, false));
    // resultReady carries only a location. The result itself is left under the attempt's id for
    // the next screen, and taking it shows that it arrived with the score from the reply.
    const std::optional<ResultView> handed = takeResult(u"at1"_s);
    ASSERT_TRUE(handed.has_value());
    EXPECT_DOUBLE_EQ(handed->result.score, 40);
}

TEST_F(RunnerTest, AnUntimedAttemptNeverSubmitsByItself)
{
    // Both values are 0. Without the duration check, no time left would count as time run out and
    // submit at once. The ticks still come every second.
    open(attemptJson(0, 0));
    EXPECT_FALSE(runner->timed());
    int ticks = 0;
    QObject::connect(runner.get(), &TestRunnerState::ticked, [&] { ++ticks; });
    advance(3000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(backend.count("POST", u"/assessment/attempts/at1/submit"_s), 0);
    EXPECT_FALSE(runner->submitting());
}

TEST_F(RunnerTest, IntegrityEventsAreBatchedAndAFailedPostGoesFirstNextTime)
{
    backend.onJson("POST", u"/assessment/attempts/at1/integrity"_s, 200, Json::object());
    backend.onJson("GET", u"/assessment/attempts/at1"_s, 200, attemptJson(300, 30));
    open(attemptJson(600, 30));
    // Three state changes in a row make a single app_background event: once the runner counts as
    // being in the background, further such states add nothing.
    runner->applicationStateChanged(Qt::ApplicationInactive);
    runner->applicationStateChanged(Qt::ApplicationHidden);
    runner->applicationStateChanged(Qt::ApplicationHidden);
    ASSERT_EVENTUALLY_EQ(backend.count("POST", u"/assessment/attempts/at1/integrity"_s), 1);
    EXPECT_EQ(last(u"/assessment/attempts/at1/integrity"_s).json(), Json::parse(R"({"events": [
        {"kind": "app_background", "at": "2026-03-02T08:00:30.000Z"}]})"));

    backend.onJson("POST", u"/assessment/attempts/at1/integrity"_s, 503, {{"error", "Sibuk"}});
    advance(2000);
    runner->applicationStateChanged(Qt::ApplicationActive);
    // The return asks the server for the time left.
    ASSERT_EVENTUALLY_EQ(runner->remaining(), 300);
    // The 12-second flush sends what a post still in flight kept back.
    advance(10'000);
    ASSERT_EVENTUALLY_EQ(backend.count("POST", u"/assessment/attempts/at1/integrity"_s), 2);
    backend.onJson("POST", u"/assessment/attempts/at1/integrity"_s, 200,
                   {{"warning", "Anda meninggalkan tes."}});
    // Suspended counts as background just like Hidden. The app_resume event from the failed post
    // must come before the new one, so the server sees events in the order they happened.
    runner->applicationStateChanged(Qt::ApplicationSuspended);
    // Each pass of the wait moves on to the next flush, until the failed post has come back.
    ASSERT_EVENTUALLY_TRUE(
        (advance(12'000), backend.count("POST", u"/assessment/attempts/at1/integrity"_s) == 3));
    const Json events = last(u"/assessment/attempts/at1/integrity"_s).json()["events"];
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["kind"], "app_resume");
    EXPECT_EQ(events[1]["kind"], "app_background");
    EXPECT_EVENTUALLY_EQ(runner->warning(), u"Anda meninggalkan tes."_s);

    // The server closing the attempt for repeated violations hands over with its result.
    backend.onJson("POST", u"/assessment/attempts/at1/integrity"_s, 200,
                   {{"autoSubmitted", true},
                    {"result", {{"attempt", {{"id", "at1"}}}, {"result", {{"score", 12}}}}}});
    // Any integrity reply can end the attempt: autoSubmitted makes the runner announce it, store
    // the enclosed result and emit the location, without a submit request of its own.
    runner->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_EVENTUALLY_EQ(results.size(), 1);
    EXPECT_EQ(toasts.back().first,
              u"Tes dikumpulkan otomatis karena pelanggaran integritas berulang."_s);
    EXPECT_TRUE(takeResult(u"at1"_s).has_value());
}

// The program's own wiring: the main window's lifecycle reaches the runner, a hidden or minimised
// window counting as the background.
TEST_F(RunnerTest, TheWindowGoingAwayIsTheBackground)
{
    backend.onJson("POST", u"/assessment/attempts/at1/integrity"_s, 200, Json::object());
    open(attemptJson(600, 30));
    // Declared before desktop, which is given its address, so the window is destroyed last.
    QWindow window;
    velto::core::QtDesktopWindow desktop;
    desktop.setWindow(&window);
    std::vector<Qt::ApplicationState> states;
    QObject::connect(&desktop, &velto::core::QtDesktopWindow::lifecycleChanged,
                     [&](Qt::ApplicationState state) { states.push_back(state); });
    // Shown first so that hide() is a real change from visible to hidden; only a change can
    // produce a lifecycle signal.
    window.show();
    window.hide();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), Qt::ApplicationHidden);
    EXPECT_EQ(desktop.lifecycle(), Qt::ApplicationHidden);

    // The runner listens to the shared instance, not to the local desktop object above, so the
    // signal is emitted there to check the second half of the path.
    Q_EMIT velto::core::QtDesktopWindow::instance().lifecycleChanged(Qt::ApplicationHidden);
    ASSERT_EVENTUALLY_EQ(backend.count("POST", u"/assessment/attempts/at1/integrity"_s), 1);
    EXPECT_EQ(last(u"/assessment/attempts/at1/integrity"_s).json()["events"][0]["kind"],
              "app_background");
}

TEST_F(RunnerTest, PolicyIgnoreRecordsNothing)
{
    backend.onJson("GET", u"/assessment/attempts/at1"_s, 200, attemptJson(300, 30, "ignore"));
    backend.onJson("POST", u"/assessment/attempts/at1/integrity"_s, 200, Json::object());
    open(attemptJson(600, 30, "ignore"));
    runner->applicationStateChanged(Qt::ApplicationHidden);
    runner->applicationStateChanged(Qt::ApplicationActive);
    // The return still asks for the time left under this policy. Waiting for that request proves
    // that both state changes were handled; the 12 seconds after it give the flush its chance to
    // post.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/assessment/attempts/at1"_s), 1);
    advance(12'000);
    EXPECT_EQ(backend.count("POST", u"/assessment/attempts/at1/integrity"_s), 0);
}

TEST_F(RunnerTest, ASubmissionWithUnsavedChangesStaysInTheTest)
{
    serveSaves(1, 503, {{"error", "Sibuk"}});
    backend.onJson("POST", u"/assessment/attempts/at1/answers"_s, 503, {{"error", "Sibuk"}});
    open(attemptJson(600, 30));
    runner->pickOption(u"a"_s);
    // Submitting does not wait for the debounce: it sends the unsaved answers as a batch at once.
    // As that fails, the submission is called off, the attempt stays open and no submit request
    // may follow.
    runner->submit();
    EXPECT_TRUE(runner->submitting());
    ASSERT_EVENTUALLY_TRUE(!(runner->submitting()));
    EXPECT_EQ(toasts.back(),
              std::make_pair(
                  u"Sebagian jawaban belum tersimpan. Periksa koneksi lalu coba kumpulkan lagi."_s,
                  true));
    EXPECT_EQ(backend.count("POST", u"/assessment/attempts/at1/submit"_s), 0);
    // The debounce was stopped: only the batch tried the change.
    EXPECT_EQ(saves(1), 0);
    EXPECT_EQ(batches(), 1);
}

TEST_F(RunnerTest, LeavingWithAFailedFlushStillLeavesAndSendsOnceMoreOnClose)
{
    backend.onJson("POST", u"/assessment/attempts/at1/answers"_s, 503, {{"error", "Sibuk"}});
    open(attemptJson(600, 30));
    runner->goTo(3);
    runner->choosePair(u"l1"_s, u"r2"_s);
    // A right-hand item belongs to one left-hand item only, so giving r2 to l2 takes it away from
    // l1. That leaves one of two paired, and the batch holds just l2.
    runner->choosePair(u"l2"_s, u"r2"_s);
    EXPECT_EQ(runner->item()[u"pairLine"_s], u"1 dari 2 butir sudah dipasangkan"_s);
    bool left = false;
    QObject::connect(runner.get(), &TestRunnerState::leaveReady, [&] { left = true; });
    // Leaving tries one batch and then goes on even if it fails, so a lost connection cannot trap
    // the user in the test.
    runner->leave();
    ASSERT_EVENTUALLY_TRUE(left);
    EXPECT_TRUE(runner->closed());
    // closed() is already true, but the unsent answer is still held, so destruction sends the
    // second batch. This differs from an attempt closed by the server, after which nothing is
    // sent.
    runner.reset();
    ASSERT_EVENTUALLY_EQ(batches(), 2);
    EXPECT_EQ(last(u"/assessment/attempts/at1/answers"_s).json(), Json::parse(R"({"answers": [
        {"pos": 4, "answer": {"l2": "r2"}, "flagged": false}]})"));
    EXPECT_EQ(saves(4), 0);
}

TEST_F(RunnerTest, EditorsKeepTheAnswerShapes)
{
    open(attemptJson(600, 0));
    runner->goTo(1);
    runner->pickOption(u"c"_s);
    runner->pickOption(u"a"_s);
    QVariantList options = runner->item()[u"options"_s].toList();
    EXPECT_TRUE(options[0].toMap()[u"selected"_s].toBool());
    EXPECT_TRUE(options[2].toMap()[u"selected"_s].toBool());
    // Picking a selected option again removes it. With both gone the question counts as
    // unanswered, not as answered with an empty list.
    runner->pickOption(u"a"_s);
    runner->pickOption(u"c"_s);
    EXPECT_FALSE(runner->item()[u"answered"_s].toBool());
    EXPECT_EQ(runner->answeredCount(), 0);

    runner->goTo(2);
    EXPECT_FALSE(runner->item()[u"answered"_s].toBool());
    // Two options allow the positions 0 and 1 only. A move to 5 is ignored, and the untouched
    // starting order does not count as an answer.
    runner->moveOrder(0, 5);
    EXPECT_FALSE(runner->item()[u"answered"_s].toBool());
    // Swaps x and y, which makes the order an answer. An ordering cannot be cleared again, unlike
    // the other shapes tried here.
    runner->moveOrder(0, 1);
    const QVariantList order = runner->item()[u"order"_s].toList();
    EXPECT_EQ(order[0].toMap()[u"id"_s], u"y"_s);
    EXPECT_TRUE(order[0].toMap()[u"first"_s].toBool());
    EXPECT_FALSE(runner->item()[u"clearable"_s].toBool());

    runner->goTo(3);
    runner->choosePair(u"l1"_s, u"r1"_s);
    // r1 is taken by l1, so its entry in the choices for l2 warns that picking it would move it.
    const QVariantList choices = runner->pairChoices(u"l2"_s);
    EXPECT_EQ(choices[0].toMap()[u"note"_s], u"Dipakai di butir 1 — memilih akan memindahkannya"_s);
    // An empty right-hand id removes the pair; with the last pair gone the question is unanswered
    // again.
    runner->choosePair(u"l1"_s, QString());
    EXPECT_FALSE(runner->item()[u"answered"_s].toBool());

    const QVariantList cells = runner->cells();
    ASSERT_EQ(cells.size(), 4);
    EXPECT_EQ(cells[2].toMap()[u"label"_s], u"Soal 3, terjawab"_s);
    EXPECT_EQ(cells[3].toMap()[u"label"_s], u"Soal 4, belum dijawab, sedang dibuka"_s);
    EXPECT_EQ(runner->submitFigures()[u"note"_s],
              u"Soal yang belum dijawab dinilai 0. Setelah dikumpulkan, jawaban tidak dapat "
              u"diubah."_s);
    EXPECT_EQ(runner->leaveText(),
              u"Jawaban Anda sudah tersimpan. Anda dapat melanjutkan dari Beranda Asesmen."_s);
}

// The connection going away in the middle of answering: nothing is refused or lost, the label
// says the change waits, and once the connection is back the flush brings everything in.
TEST_F(RunnerTest, AConnectionLostMidAnswerKeepsTheChangesUntilItReturns)
{
    // Drops the connection without any status, unlike the 503 tests, and must be treated the same
    // way: keep the change and try again.
    const auto dropped = [](const auto &, velto::test::Responder r) { r.drop(); };
    backend.on("PUT", u"/assessment/attempts/at1/answers/1"_s, dropped);
    backend.on("POST", u"/assessment/attempts/at1/answers"_s, dropped);
    open(attemptJson(600, 30));
    runner->pickOption(u"b"_s);
    advance(700);
    ASSERT_EVENTUALLY_EQ(runner->saveText(), u"Belum tersimpan · dicoba ulang"_s);
    // Answered again while the connection is still gone: the flush fails too and keeps both.
    runner->pickOption(u"c"_s);
    // 700 ms are already spent, so this reaches the first flush at 12 seconds and passes the new
    // pick's own debounce on the way.
    advance(12'000 - 700);
    ASSERT_EVENTUALLY_TRUE(batches() >= 1);
    EXPECT_EQ(runner->saveText(), u"Belum tersimpan · dicoba ulang"_s);
    EXPECT_TRUE(toasts.empty());

    backend.onJson("PUT", u"/assessment/attempts/at1/answers/1"_s, 200, {{"remainingSec", 570}});
    backend.onJson("POST", u"/assessment/attempts/at1/answers"_s, 200, {{"remainingSec", 570}});
    const int before = batches();
    // The comma expression moves the clock one flush further on each poll, since a flush can pass
    // while an earlier request is still out. The batch then holds one entry with "c": changes to a
    // question merge into its latest state.
    ASSERT_EVENTUALLY_TRUE((advance(12'000), batches() > before));
    EXPECT_EQ(last(u"/assessment/attempts/at1/answers"_s).json(), Json::parse(R"({"answers": [
        {"pos": 1, "answer": "c", "flagged": false}]})"));
    EXPECT_EVENTUALLY_EQ(runner->saveText(), u"Tersimpan"_s);
    EXPECT_EQ(runner->remaining(), 570);
    EXPECT_TRUE(results.isEmpty());
}

} // namespace

// A submission waits for the save in flight; the change made meanwhile then goes in the
// submission's batch only, and pressing submit again sends nothing more.
TEST_F(RunnerTest, ASubmissionDuringASaveSendsEachChangeOnceAndSubmitsOnce)
{
    // Both replies are held, so the test decides when the save and the batch finish and can act in
    // between.
    std::optional<velto::test::Responder> heldSave;
    backend.on("PUT", u"/assessment/attempts/at1/answers/1"_s,
               [&](const auto &, velto::test::Responder r) {
                   if (!heldSave)
                       heldSave = r;
                   else
                       r.json(200, {{"remainingSec", 500}});
               });
    std::optional<velto::test::Responder> heldBatch;
    backend.on("POST", u"/assessment/attempts/at1/answers"_s,
               [&](const auto &, velto::test::Responder r) { heldBatch = r; });
    backend.onJson("POST", u"/assessment/attempts/at1/submit"_s, 200,
                   {{"attempt", {{"id", "at1"}}}, {"result", {{"score", 75}}}});
    open(attemptJson(600, 30));
    runner->pickOption(u"a"_s);
    advance(700);
    ASSERT_EVENTUALLY_TRUE(heldSave.has_value());
    runner->pickOption(u"b"_s);
    // The save of "a" is still out, so the submission has to wait for it. The second call finds a
    // submission running and does nothing.
    runner->submit();
    runner->submit();
    // Answers are frozen while submitting; the flag is still taken.
    runner->pickOption(u"c"_s);
    runner->toggleFlag();
    heldSave->json(200, {{"remainingSec", 590}});
    ASSERT_EVENTUALLY_EQ(runner->remaining(), 590);
    // 150 ms is shorter than both the 250 ms flag delay and the 300 ms re-save delay, so the batch
    // seen next comes from the submission itself and not from a timer. It carries "b", as the
    // later pick of "c" was refused, together with the new flag.
    advance(150);
    ASSERT_EVENTUALLY_TRUE(heldBatch.has_value());
    EXPECT_EQ(last(u"/assessment/attempts/at1/answers"_s).json(), Json::parse(R"({"answers": [
        {"pos": 1, "answer": "b", "flagged": true}]})"));
    // The re-save and flag timers run out while the batch is still on its way.
    advance(1000);
    // Lets pending events run, so that a stray save sent by an expired timer would reach the
    // backend and show up in the counts below.
    QCoreApplication::processEvents();
    heldBatch->json(200, {{"remainingSec", 580}});
    ASSERT_EVENTUALLY_EQ(results.size(), 1);
    advance(1000);
    // Pressing submit after the hand-over must not send a second submission either.
    runner->submit();
    QCoreApplication::processEvents();
    EXPECT_EQ(saves(1), 1);
    EXPECT_EQ(batches(), 1);
    EXPECT_EQ(backend.count("POST", u"/assessment/attempts/at1/submit"_s), 1);
    EXPECT_TRUE(takeResult(u"at1"_s).has_value());
}
