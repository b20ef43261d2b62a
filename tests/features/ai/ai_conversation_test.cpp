/*
 * Plays whole conversation turns against a scripted backend and checks the message state, busy
 * flag, signals and follow-up requests they leave behind. A test either registers a complete reply
 * and awaits send(), or opens a stream, keeps the Responder and writes to it while the turn is
 * still running. Two kinds of time are involved: until() waits in real time for network events,
 * while the repaint throttle and silence timeout move only when env.clock is advanced. The second
 * fixture builds on the first and starts from an answer that carries an approval.
 */
#include "features/ai/ai_conversation.h"
#include "features/ai/ai_markdown.h"

#include "core/api/api_exception.h"
#include "features/ai/ai_threads.h"
#include "tests/features/ai/ai_fixture.h"

#include <nlohmann/json.hpp>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::ai::AiConversation;
using velto::ai::AiThreads;
using velto::core::Json;
using velto::test::await;
using velto::test::Responder;

namespace {

// Owns the conversation under test and the Responder of a stream that is still open.
class AiConversationTest : public velto::ai::test::AiFixture
{
protected:
    AiConversationTest()
    {
        // The threads must exist first, because the conversation is constructed with a reference
        // to them.
        threads = std::make_unique<AiThreads>(*client);
        conversation = std::make_unique<AiConversation>(*api, *threads);
        // A known starting point for usage: 10 of 50 used and 40 remaining, which later checks
        // build on.
        backend.onJson("GET", u"/ai/usage/me"_s, 200,
                       {{"today", {{"used", 10}, {"limit", 50}, {"remaining", 40}}}});
    }

    // A streamed answer that the test writes piece by piece.
    void openStream()
    {
        // Keeping the Responder after the handler returns leaves the response open, so the test
        // decides when each piece arrives and when the stream ends.
        backend.on("POST", u"/ai/chat/stream"_s, [this](const auto &, Responder r) {
            r.startStream(200);
            server = r;
        });
    }
    // Runs the event loop until pred holds (bounded).
    template <typename Pred>
    bool until(Pred pred)
    {
        // Replies are delivered through the event loop, so a condition cannot simply be checked
        // after a write. When five seconds pass without it holding, the result is false and the
        // surrounding ASSERT_TRUE stops the test instead of letting it hang.
        return QTest::qWaitFor(pred, 5000);
    }
    // Needs at least one message. The pointer shares ownership, so a message obtained here can
    // outlive the conversation.
    AiConversation::MessagePtr answer() const { return conversation->messages().back(); }

    // Members are destroyed in reverse order, so the conversation, which was given a reference to
    // the threads, goes before they do.
    std::unique_ptr<AiThreads> threads;
    std::unique_ptr<AiConversation> conversation;
    // Empty until the stream handler runs, which lets tests use has_value() as the sign that the
    // request has reached the server.
    std::optional<Responder> server;
};

// One stream carries every kind of event, most of them repeated, to show that entries are merged
// by id rather than appended.
TEST_F(AiConversationTest, AnEventStreamFillsTheAnswer)
{
    backend.on("POST", u"/ai/chat/stream"_s, [](const auto &, Responder r) {
        r.startStream(200);
        // The repeated step, approval and composition update the entry with the same id, the
        // repeated source and job are dropped, and the event with an unknown name is passed over
        // without harm to the text around it.
        r.write(
            "event: thread\ndata: {\"threadId\":\"t1\"}\n\n"
            "event: step\ndata: "
            "{\"id\":\"s1\",\"tool\":\"search_drive\",\"status\":\"running\"}\n\n"
            "data: Halo \n\n"
            "event: step\ndata: {\"id\":\"s1\",\"status\":\"done\",\"detail\":\"2 dokumen\"}\n\n"
            "event: source\ndata: {\"driveFileId\":\"d1\",\"title\":\"SOP\"}\n\n"
            "event: source\ndata: {\"driveFileId\":\"d1\",\"title\":\"SOP\"}\n\n"
            "event: file\ndata: {\"fileId\":\"f1\",\"name\":\"Ringkasan.docx\"}\n\n"
            "event: approval\ndata: {\"approvalId\":\"a1\",\"title\":\"Kirim\"}\n\n"
            "event: approval\ndata: {\"approvalId\":\"a1\",\"title\":\"Kirim email\"}\n\n"
            "event: composition\ndata: {\"compositionId\":\"c1\",\"v\":1}\n\n"
            "event: composition\ndata: {\"compositionId\":\"c1\",\"v\":2}\n\n"
            "event: job\ndata: {\"jobId\":\"j1\"}\n\nevent: job\ndata: {\"jobId\":\"j1\"}\n\n"
            "event: unknown\ndata: {}\n\n"
            "data: dunia\n\n"
            "event: done\ndata: {\"depth\":\"standard\",\"model\":\"m\",\"usage\":{\"credits\":2,"
            "\"remainingToday\":37}}\n\n");
        r.end();
    });
    conversation->start(std::nullopt);
    // Usage has to be loaded before the turn, because the done event adjusts the figures already
    // held.
    ASSERT_TRUE(until([&] { return conversation->usage().has_value(); }));
    // Attached after start(), so the count below covers only what the turn itself causes.
    QSignalSpy invalidated(threads.get(), &AiThreads::invalidated);
    await(conversation->send(u"  Cari SOP  "_s));
    ASSERT_EQ(conversation->messages().size(), 2u);
    EXPECT_EQ(conversation->messages()[0]->text, u"Cari SOP"_s);
    const auto &m = *answer();
    // The trailing space of the first piece survives; trimming pieces would give "Halodunia".
    EXPECT_EQ(m.text, u"Halo dunia"_s);
    ASSERT_EQ(m.steps.size(), 1u);
    // The second event for s1 names no tool, so the one from the first must be kept while status
    // and detail change.
    EXPECT_EQ(m.steps[0].tool, u"search_drive"_s);
    EXPECT_EQ(m.steps[0].detail, u"2 dokumen"_s);
    EXPECT_EQ(m.sources.size(), 1u);
    ASSERT_EQ(m.files.size(), 1u);
    // The event has no url; the address is built from the file id.
    EXPECT_TRUE(m.files[0].url.endsWith(u"/v1/ai/files/f1"_s));
    ASSERT_EQ(m.approvals.size(), 1u);
    EXPECT_EQ(m.approvals[0].title, u"Kirim email"_s);
    ASSERT_EQ(m.compositions.size(), 1u);
    EXPECT_EQ(m.compositions[0]["v"], 2);
    EXPECT_EQ(m.jobIds, QStringList{u"j1"_s});
    EXPECT_EQ(m.depth, u"standard"_s);
    EXPECT_EQ(m.credits, 2);
    EXPECT_FALSE(m.streaming);
    EXPECT_FALSE(m.error);
    EXPECT_EQ(conversation->threadId(), u"t1"_s);
    EXPECT_FALSE(conversation->isBusy());
    // The event reports only remainingToday 37. With the limit of 50, used follows as 50 - 37 =
    // 13.
    EXPECT_EQ((*conversation->usage())["today"]["remaining"], 37);
    EXPECT_EQ((*conversation->usage())["today"]["used"], 13);
    EXPECT_EQ(invalidated.count(), 1);
}

TEST_F(AiConversationTest, TextRepaintsAreThrottledAndOneTurnRunsAtATime)
{
    openStream();
    QSignalSpy repaints(conversation.get(), &AiConversation::messagesChanged);
    // Not awaited yet, so the test can act while the turn is open; the task is awaited further
    // down, once the stream has ended.
    auto sending = conversation->send(u"Halo"_s);
    ASSERT_TRUE(until([&] { return server.has_value(); }));
    EXPECT_TRUE(conversation->isBusy());
    // A second question while the answer streams is ignored.
    await(conversation->send(u"Lagi"_s));
    // Still the first question and its answer: the refused one adds nothing to the list.
    EXPECT_EQ(conversation->messages().size(), 2u);

    // Starting the turn may already have caused repaints, so only the difference from this point
    // is meaningful.
    const int before = repaints.count();
    server->write("data: satu \n\ndata: dua\n\n");
    // The text is updated as soon as the data arrives; only the signal to repaint is held back.
    ASSERT_TRUE(until([&] { return answer()->text == u"satu dua"_s; }));
    EXPECT_EQ(repaints.count(), before); // no repaint until the throttle elapses
    env.clock.advance(45ms);
    EXPECT_EQ(repaints.count(), before + 1); // one repaint shows both pieces
    server->write("event: done\ndata: {}\n\n");
    server->end();
    await(std::move(sending));
    EXPECT_FALSE(conversation->isBusy());

    // A plain JSON reply to the stream request is accepted as well, and this second turn shows
    // that the finished one no longer blocks sending.
    backend.onJson("POST", u"/ai/chat/stream"_s, 200, {{"answer", "Jawaban"}});
    await(conversation->send(u"Lagi"_s));
    EXPECT_EQ(answer()->text, u"Jawaban"_s);
}

TEST_F(AiConversationTest, StopKeepsTheTextAndMarksRunningStepsFailed)
{
    openStream();
    conversation->stop(); // nothing runs: nothing happens
    auto sending = conversation->send(u"Halo"_s);
    ASSERT_TRUE(until([&] { return server.has_value(); }));
    // Two steps are left running, so marking only the latest one as failed would not pass.
    server->write("event: step\ndata: {\"id\":\"a\",\"status\":\"running\"}\n\n"
                  "event: step\ndata: {\"id\":\"b\",\"status\":\"running\"}\n\ndata: Sebagian\n\n");
    ASSERT_TRUE(until([&] { return answer()->text == u"Sebagian"_s; }));
    conversation->stop();
    // Checked without returning to the event loop: stop() has to finish the turn before it
    // returns.
    EXPECT_FALSE(conversation->isBusy());
    EXPECT_TRUE(answer()->stopped);
    EXPECT_EQ(answer()->steps[0].status, u"error"_s);
    EXPECT_EQ(answer()->steps[1].status, u"error"_s);
    // What the server still sends lands nowhere.
    server->write("data: lagi\n\n");
    // Stopping must also let the pending send() complete, otherwise this await would not return.
    await(std::move(sending));
    EXPECT_EQ(answer()->text, u"Sebagian"_s);
    // Stopping is the user's choice, so the answer is marked stopped and carries no error.
    EXPECT_FALSE(answer()->error);
}

// An answer that never ends is cut at what can be shown, says so, and its stream is stopped:
// what the server sends after that lands nowhere.
TEST_F(AiConversationTest, AnEndlessAnswerIsCutWithANoteAndItsStreamStops)
{
    openStream();
    auto sending = conversation->send(u"Tulis panjang"_s);
    ASSERT_TRUE(until([&] { return server.has_value(); }));
    // 300 pieces of 1024 characters make 307200, which has to exceed kMaxAnswerChars for the cut
    // to happen.
    const QByteArray piece = "data: " + QByteArray(1024, 'k') + "\n\n";
    for (int i = 0; i < 300; ++i)
        server->write(piece);
    // The server sends neither a done event nor an end, so the turn can finish only because the
    // conversation stops it.
    ASSERT_TRUE(until([&] { return !conversation->isBusy(); }));
    await(std::move(sending));
    const QString &text = answer()->text;
    // The limit includes the note: the answer's own text is shortened to make room for the blank
    // line and the note after it.
    EXPECT_EQ(text.size(), velto::ai::kMaxAnswerChars);
    EXPECT_TRUE(text.endsWith(u"\n\n"_s + QString::fromUtf16(velto::ai::kAnswerCutNote)));
    EXPECT_FALSE(answer()->streaming);
    EXPECT_FALSE(answer()->error);
    server->write(piece);
    // Gives the late piece a chance to be delivered before the size is compared again.
    QCoreApplication::processEvents();
    EXPECT_EQ(answer()->text.size(), velto::ai::kMaxAnswerChars);
}

TEST_F(AiConversationTest, FailuresBecomeTheAnswersError)
{
    // One way for a turn to fail: how the server behaves and the exact text the user should then
    // read.
    struct Case
    {
        const char *name;
        std::function<void(Responder)> serve;
        const char16_t *error;
    };
    const std::vector<Case> cases{
        {"drive refusal",
         [](Responder r) {
             r.json(403, {{"error", "Tidak boleh membuka file"}, {"code", "no_drive"}});
         },
         u"Tidak boleh membuka file"},
        {"quota",
         [](Responder r) {
             // The server's own message "x" is replaced by a fixed explanation for this code,
             // whereas the refusal above shows the server's words unchanged.
             r.json(429, {{"error", "x"}, {"code", "quota_exceeded"}});
         },
         u"Kuota harian Velto AI Anda sudah habis. Butuh lebih? Minta admin menaikkan batas Anda "
         u"di VELTO ID → Admin → Penggunaan Velto AI."},
        {"bad bytes",
         [](Responder r) {
             r.startStream(200);
             // The byte 0xff cannot occur in UTF-8, so the answer must be rejected rather than
             // shown with a substitute character.
             r.write("data: \xff\n\n");
             r.end();
         },
         u"Jawaban tidak dapat dibaca. Coba lagi."},
        {"error event",
         [](Responder r) {
             r.startStream(200);
             r.write("event: error\ndata: {\"message\":\"Model sibuk\"}\n\n");
             r.end();
         },
         u"Model sibuk"},
        {"connection lost while reading",
         [](Responder r) { r.cutShort(200, "{\"text\":\"Sebag", 400); },
         u"Koneksi terputus saat menerima jawaban."},
        // Offline, or a server gone before it answered: the client's own words.
        {"no answer at all", [](Responder r) { r.drop(); },
         u"Tidak dapat terhubung ke server. Periksa koneksi Anda."},
    };
    // The cases share one conversation, so each also shows that the failure before it left the
    // conversation ready for another question.
    for (const auto &c : cases) {
        // The capture copies the function out of the row, so the handler does not depend on the
        // loop variable.
        backend.on("POST", u"/ai/chat/stream"_s,
                   [serve = c.serve](const auto &, Responder r) { serve(r); });
        // No exception reaches the caller: send() completes normally and the failure is found on
        // the answer.
        await(conversation->send(u"Halo"_s));
        EXPECT_EQ(answer()->error, QString::fromUtf16(c.error)) << c.name;
        EXPECT_FALSE(conversation->isBusy()) << c.name;
    }
}

// The refusal arrives inside a stream with status 200, so the code in the event, not the HTTP
// status, has to trigger the reload.
TEST_F(AiConversationTest, RateLimitErrorEventReloadsTheUsage)
{
    backend.on("POST", u"/ai/chat/stream"_s, [](const auto &, Responder r) {
        r.startStream(200);
        r.write(
            "event: error\ndata: {\"message\":\"Tunggu 30 detik\",\"code\":\"rate_limited\"}\n\n");
        r.end();
    });
    await(conversation->send(u"Halo"_s));
    EXPECT_EQ(answer()->error, u"Tunggu 30 detik"_s);
    // Awaiting send() does not guarantee that the reload has reached the server, hence the wait; a
    // lower bound leaves room for further loads.
    ASSERT_TRUE(until([&] { return backend.count("GET", u"/ai/usage/me"_s) >= 2; }));
}

TEST_F(AiConversationTest, SilenceEndsTheTurnWithTheTimeoutText)
{
    openStream();
    // Set before the turn starts; the time is then passed by moving env.clock, so the test does
    // not really wait a second.
    conversation->setSilenceTimeout(1000ms);
    auto sending = conversation->send(u"Halo"_s);
    ASSERT_TRUE(until([&] { return server.has_value(); }));
    server->write("data: Sebentar\n\n");
    ASSERT_TRUE(until([&] { return answer()->text == u"Sebentar"_s; }));
    // The clock has stood still since the text arrived, so 999 ms is one short of the limit and
    // the next single millisecond reaches it.
    env.clock.advance(999ms);
    EXPECT_TRUE(conversation->isBusy());
    env.clock.advance(1ms);
    EXPECT_FALSE(conversation->isBusy());
    EXPECT_EQ(answer()->error, u"Velto AI terlalu lama tidak merespons. Coba lagi atau pakai "
                               u"\"Kerjakan di latar\"."_s);
    // The turn has already ended through the timeout, with the server's stream still open; the
    // task must complete regardless.
    await(std::move(sending));
}

TEST_F(AiConversationTest, NothingLandsAfterTheScreenCloses)
{
    openStream();
    auto sending = conversation->send(u"Halo"_s);
    ASSERT_TRUE(until([&] { return server.has_value(); }));
    // Taken before the reset, since answer() reads through the conversation and cannot be used
    // once that is gone.
    const auto message = answer();
    // Destroys the conversation while send() is suspended. When the coroutine resumes, it must
    // notice this before touching any member.
    conversation.reset();
    server->write("data: terlambat\n\n");
    await(std::move(sending));
    EXPECT_TRUE(message->text.isEmpty());
}

TEST_F(AiConversationTest, BackgroundJobsAndTheirFallbacks)
{
    backend.onJson("GET", u"/ai/profile"_s, 200, {{"tier", "pejabat"}});
    conversation->start(std::nullopt);
    // Background work becomes available only once the profile has arrived, so the switch is set
    // after this wait.
    ASSERT_TRUE(until([&] { return conversation->canBackground(); }));
    conversation->setMode(u"research"_s);
    conversation->setBackground(true);
    backend.onJson("POST", u"/ai/jobs"_s, 200, {{"jobId", "j7"}, {"threadId", "t7"}});
    await(conversation->send(u"Riset pasar"_s));
    EXPECT_EQ(answer()->jobIds, QStringList{u"j7"_s});
    EXPECT_TRUE(answer()->text.startsWith(u"Siap, permintaan ini saya kerjakan di latar."_s));
    EXPECT_EQ(conversation->threadId(), u"t7"_s);
    // The switch applies to one question and turns itself off, which is why it is set again below.
    EXPECT_FALSE(conversation->background());
    EXPECT_FALSE(conversation->isBusy());
    // The job body carries mode and web but no depth.
    EXPECT_EQ(backend.requests().back().json().dump(),
              R"({"message":"Riset pasar","mode":"research","web":false,"source":"app"})");

    // No job endpoint: a toast, and the question is answered directly.
    conversation->setBackground(true);
    backend.onJson("POST", u"/ai/jobs"_s, 404, {{"error", "x"}});
    backend.onJson("POST", u"/ai/chat/stream"_s, 200, {{"answer", "Langsung"}});
    QSignalSpy toasts(conversation.get(), &AiConversation::toast);
    // A single send() covers both attempts: the job request gets 404, the toast is raised, and the
    // same question goes to the chat endpoint.
    await(conversation->send(u"Lagi"_s));
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Pekerjaan latar belum tersedia — dijawab langsung."_s);
    EXPECT_EQ(answer()->text, u"Langsung"_s);
}

TEST_F(AiConversationTest, EmployeesAnswerDirectlyAndDepthFollowsTheCap)
{
    backend.onJson("GET", u"/ai/profile"_s, 200, {{"tier", "karyawan"}, {"maxDepth", "standard"}});
    backend.onJson("GET", u"/ai/connectors"_s, 200,
                   Json::array({{{"id", "web_search"}, {"status", "ok"}}}));
    // A saved choice above the profile's cap: "deep" against a maximum of "standard".
    env.prefs->setText(u"ai.depth"_s, u"deep"_s);
    conversation->start(std::nullopt);
    // Profile and connectors come from separate requests, so both must be in before the checks.
    ASSERT_TRUE(until([&] { return conversation->profile() && conversation->webAvailable(); }));
    // The cap does not overwrite the stored preference; it changes only what is sent, and that
    // falls back to "auto" rather than to "standard".
    EXPECT_EQ(conversation->depthPreference(), u"deep"_s);
    EXPECT_EQ(conversation->effectiveDepth(), u"auto"_s);
    conversation->setBackground(true);
    conversation->setWebPreference(true);
    EXPECT_EQ(env.prefs->boolean(u"ai.web"_s), true);
    backend.onJson("POST", u"/ai/chat/stream"_s, 200, {{"answer", "Ya"}});
    await(conversation->send(u"Halo"_s));
    // Background was switched on, but this tier does not get it, so the question is answered
    // directly and no job is requested.
    EXPECT_EQ(backend.count("POST", u"/ai/jobs"_s), 0);
    EXPECT_EQ(backend.requests().back().json()["depth"], "auto");
    EXPECT_EQ(backend.requests().back().json()["web"], true);
}

// "Riset web" picked while the connectors are still unknown gives way to "Otomatis" once they
// say there is no web search; with one, it stays.
TEST_F(AiConversationTest, ResearchModeLeavesWhenNoWebConnectorArrives)
{
    for (const bool web : {false, true}) {
        backend.onJson("GET", u"/ai/connectors"_s, 200,
                       web ? Json::array({{{"id", "web"}, {"status", "ok"}}}) : Json::array());
        // In the second round the mode is chosen while the last known list is still the empty one,
        // so it is the reload that decides whether the mode stays.
        conversation->setMode(u"research"_s);
        await(conversation->loadConnectors());
        EXPECT_EQ(conversation->mode(), web ? u"research"_s : u"auto"_s) << web;
    }
}

TEST_F(AiConversationTest, ThreadsLoadAndLateAnswersAreDropped)
{
    backend.on("GET", u"/ai/threads/t1"_s, [](const auto &, Responder r) {
        // The delay lets the reply for t2 overtake the one for t1, although t1 was asked for
        // first.
        r.after(100ms, [](Responder later) {
            later.json(200, {{"messages", {{{"role", "user"}, {"content", "lama"}}}}});
        });
    });
    backend.onJson(
        "GET", u"/ai/threads/t2"_s, 200,
        {{"messages",
          {{{"role", "user"}, {"content", "Q"}}, {{"role", "assistant"}, {"content", "A"}}}}});
    conversation->start(u"t1"_s);
    conversation->openThread(u"t2"_s);
    // The count tells the threads apart: t2 has two messages and t1 has one.
    ASSERT_TRUE(until([&] { return conversation->messages().size() == 2; }));
    // Makes sure the slow request was really sent; without it the wait that follows could prove
    // nothing.
    ASSERT_TRUE(until([&] { return backend.count("GET", u"/ai/threads/t1"_s) == 1; }));
    // Let the slow answer of t1 arrive; it must not replace t2.
    QTest::qWait(150);
    EXPECT_EQ(conversation->messages()[1]->text, u"A"_s);
    // The dropped reply must not disturb the loading flag either.
    EXPECT_FALSE(conversation->isLoading());

    backend.onJson("GET", u"/ai/threads/t3"_s, 500, {{"error", "Server bermasalah"}});
    QSignalSpy toasts(conversation.get(), &AiConversation::toast);
    conversation->openThread(u"t3"_s);
    ASSERT_TRUE(until([&] { return !conversation->isLoading(); }));
    // A thread that fails to load reports through loadError alone; the toast count below confirms
    // that the message is not shown twice.
    EXPECT_EQ(conversation->loadError(), u"Server bermasalah"_s);
    EXPECT_EQ(toasts.count(), 0);
}

} // namespace

namespace {

// Adds the common starting point of the approval tests: a finished answer with one undecided
// approval.
class AiApprovalTest : public AiConversationTest
{
protected:
    // An answer with text and one pending approval a1.
    void answerWithApproval()
    {
        backend.on("POST", u"/ai/chat/stream"_s, [](const auto &, Responder r) {
            r.startStream(200);
            r.write("data: Draf siap.\n\nevent: approval\ndata: {\"approvalId\":\"a1\",\"title\":"
                    "\"Kirim email\"}\n\nevent: done\ndata: {}\n\n");
            r.end();
        });
        // Awaiting the whole turn matters, because a decision made while the conversation is busy
        // is refused.
        await(conversation->send(u"Kirim email ke tim"_s));
        ASSERT_EQ(answer()->approvals.size(), 1u);
    }
};

TEST_F(AiApprovalTest, ApprovingStreamsTheContinuationIntoTheSameAnswer)
{
    answerWithApproval();
    backend.on("POST", u"/ai/approvals/a1"_s, [](const auto &, Responder r) {
        r.startStream(200);
        r.write("data: Email terkirim.\n\nevent: done\ndata: {}\n\n");
        r.end();
    });
    await(conversation->decide(answer(), u"a1"_s, u"approve"_s));
    // The continuation is joined to the existing text with a blank line between them, not placed
    // in a new message.
    EXPECT_EQ(answer()->text, u"Draf siap.\n\nEmail terkirim."_s);
    EXPECT_EQ(answer()->approvals[0].status, u"approved"_s);
    EXPECT_FALSE(conversation->isBusy());
    EXPECT_EQ(backend.requests().back().json().dump(), R"({"decision":"approve"})");
}

TEST_F(AiApprovalTest, GoneApprovalsExpireAndFailuresFail)
{
    answerWithApproval();
    // 410 means the approval can no longer be decided. It becomes expired with the server's words
    // as its note, and the answer itself shows no error.
    backend.onJson("POST", u"/ai/approvals/a1"_s, 410,
                   {{"error", "Sudah kedaluwarsa sejak 10.00 WIB"}});
    await(conversation->decide(answer(), u"a1"_s, u"reject"_s));
    EXPECT_EQ(answer()->approvals[0].status, u"expired"_s);
    EXPECT_EQ(answer()->approvals[0].note, u"Sudah kedaluwarsa sejak 10.00 WIB"_s);
    EXPECT_FALSE(answer()->error);

    // Put back by hand so that the same approval can take a second decision, this time with a
    // server failure.
    answer()->approvals[0].status = u"pending"_s;
    backend.onJson("POST", u"/ai/approvals/a1"_s, 500, {{"error", "Server bermasalah"}});
    await(conversation->decide(answer(), u"a1"_s, u"approve"_s));
    EXPECT_EQ(answer()->approvals[0].status, u"failed"_s);
    EXPECT_EQ(answer()->approvals[0].note, u"Server bermasalah"_s);
    // Unlike an expired approval, a real failure is reported in both places, on the approval and
    // on the answer.
    EXPECT_EQ(answer()->error, u"Server bermasalah"_s);
}

TEST_F(AiApprovalTest, StoppingADecisionReturnsItToPendingAndBusyRefusesAnother)
{
    answerWithApproval();
    backend.on("POST", u"/ai/approvals/a1"_s, [this](const auto &, Responder r) {
        r.startStream(200);
        server = r;
    });
    // Left running on purpose: the open stream keeps the conversation busy for the second
    // decision.
    auto deciding = conversation->decide(answer(), u"a1"_s, u"approve"_s);
    ASSERT_TRUE(until([&] { return server.has_value(); }));
    QSignalSpy toasts(conversation.get(), &AiConversation::toast);
    // Returns with a toast instead of waiting in line, and the decision already under way is
    // unaffected.
    await(conversation->decide(answer(), u"a1"_s, u"reject"_s));
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Tunggu jawaban saat ini selesai."_s);
    conversation->stop();
    await(std::move(deciding));
    // A decision that was cut off has no known outcome, so the approval goes back to pending and
    // can be decided again.
    EXPECT_EQ(answer()->approvals[0].status, u"pending"_s);
    EXPECT_FALSE(conversation->isBusy());
}

TEST_F(AiApprovalTest, PendingSheetListsActionableApprovalsAndDecidesThem)
{
    // Only p1 should remain: it has no status and counts as pending, p2 is past its expiry, and p3
    // is already approved.
    backend.onJson("GET", u"/ai/approvals"_s, 200,
                   {{"approvals",
                     {{{"id", "p1"}, {"title", "Bagikan file"}},
                      {{"id", "p2"}, {"expiresAt", "2026-03-01T00:00:00Z"}},
                      {{"id", "p3"}, {"status", "approved"}}}}});
    await(conversation->loadApprovals());
    ASSERT_EQ(conversation->pendingApprovals().size(), 1u);
    // The server is asked for pending approvals only, yet the reply is still filtered, as the
    // dropped p2 and p3 show.
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"status"_s), u"pending"_s);

    backend.on("POST", u"/ai/approvals/p1"_s, [](const auto &request, Responder r) {
        // Decisions from the sheet have no answer to stream into, so they ask for plain JSON and
        // the reply's text becomes the note.
        EXPECT_EQ(request.header("accept"), "application/json");
        r.json(200, {{"answer", "Tautan dibagikan."}});
    });
    await(conversation->decidePending(u"p1"_s, u"approve"_s));
    // A decided entry stays in the list so its result can be read; prunePending() is what removes
    // it.
    EXPECT_EQ(conversation->pendingApprovals()[0].status, u"approved"_s);
    EXPECT_EQ(conversation->pendingApprovals()[0].note, u"Tautan dibagikan."_s);
    conversation->prunePending();
    EXPECT_TRUE(conversation->pendingApprovals().empty());

    // The list is also accepted under "items", and an entry with just an id counts as pending.
    backend.onJson("GET", u"/ai/approvals"_s, 200, {{"items", {{{"id", "p4"}}}}});
    await(conversation->loadApprovals());
    backend.onJson("POST", u"/ai/approvals/p4"_s, 404, {{"error", "Tidak ditemukan"}});
    await(conversation->decidePending(u"p4"_s, u"reject"_s));
    // A 404 is handled like the 410 above: the approval is gone, so it expires with the server's
    // message as its note.
    EXPECT_EQ(conversation->pendingApprovals()[0].status, u"expired"_s);
    EXPECT_EQ(conversation->pendingApprovals()[0].note, u"Tidak ditemukan"_s);
}

} // namespace
