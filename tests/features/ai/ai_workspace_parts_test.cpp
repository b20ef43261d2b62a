// The workspace's mentions, dictation, history, job card and composition card against the fake
// back-end and a scripted recogniser.
#include "core/json_variant.h"
#include "core/platform/speech_recognizer_scripted.h"
#include "features/ai/ai_composition.h"
#include "features/ai/ai_conversation.h"
#include "features/ai/ai_dictation.h"
#include "features/ai/ai_history.h"
#include "features/ai/ai_jobs.h"
#include "features/ai/ai_markdown.h"
#include "features/ai/ai_mentions.h"
#include "features/ai/ai_message_model.h"
#include "features/ai/ai_screen_state.h"
#include "features/ai/ai_threads.h"
#include "tests/features/ai/ai_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/wait.h"

#include <nlohmann/json.hpp>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::test::Responder;

namespace velto::ai {
namespace {

// Runs the event loop until the predicate holds, for at most five seconds, and returns false on
// timeout. Callers wrap it in ASSERT_TRUE so that a test stops there instead of reading results
// that have not arrived.
bool waitFor(const std::function<bool()> &pred)
{
    return QTest::qWaitFor(pred, 5000);
}

struct TriggerCase
{
    QString text;
    int caret;
    // The trigger's index in the text and the characters between it and the caret; nullopt when
    // the caret is in no mention.
    std::optional<std::pair<int, QString>> expected;
};

TEST(AiMentionTrigger, FindsTheMentionTheCaretIsIn)
{
    // 61 letters after the trigger are too many for a query, so this one finds nothing even though
    // it contains no white space.
    const QString longGap = u"@"_s + QString(61, u'a');
    // In "lihat #notulen" the # is at index 6 and the caret at 14, so the query is the seven
    // letters between them. A trigger glued to a word, as in nama@kantor, does not count. A query
    // may hold a single space, but not start with one, hold two in a row or cross a line break.
    const std::vector<TriggerCase> cases = {
        {u"@"_s, 1, std::pair{0, u""_s}},
        {u"kirim ke nama@kantor"_s, 20, std::nullopt},
        {u"@laporan bulanan"_s, 16, std::pair{0, u"laporan bulanan"_s}},
        {u"@ laporan"_s, 9, std::nullopt},
        {u"@laporan  bulanan"_s, 17, std::nullopt},
        {u"lihat #notulen"_s, 14, std::pair{6, u"notulen"_s}},
        // Any white space before the trigger counts: a no-break space, a tab.
        {u"lihat\u00a0@rapat"_s, 12, std::pair{6, u"rapat"_s}},
        {u"lihat\t@rapat"_s, 12, std::pair{6, u"rapat"_s}},
        {u"@lap\norang"_s, 10, std::nullopt},
        {longGap, static_cast<int>(longGap.size()), std::nullopt},
    };
    for (const TriggerCase &c : cases) {
        const auto found = findMentionTrigger(c.text, c.caret);
        // Both sides must agree on whether there is a mention before c.expected is dereferenced
        // below, so this has to be an ASSERT.
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.text.toStdString();
        if (found) {
            EXPECT_EQ(found->position, c.expected->first) << c.text.toStdString();
            EXPECT_EQ(found->query, c.expected->second) << c.text.toStdString();
        }
    }
}

// Gives each test a conversation with its profile loaded and a clock that moves only when the test
// advances it, so pauses and polling intervals are exact.
class AiPartsTest : public test::AiFixture
{
protected:
    AiPartsTest()
    {
        // Installed before the threads and the conversation are built, so that nothing they do
        // starts on the real clock.
        velto::core::Clock::setInstance(&clock);
        threads = std::make_unique<AiThreads>(*client);
        conversation = std::make_unique<AiConversation>(*api, *threads);
        // The route must exist before loadProfile() asks for it. Awaiting the call lets a test
        // start with the answer in place: file mentions and document generation both allowed.
        backend.onJson("GET", u"/ai/profile"_s, 200,
                       {{"tier", "pejabat"}, {"canMentionFiles", true}, {"canGenerateDocs", true}});
        velto::test::await(conversation->loadProfile());
    }
    // This body runs before the members are destroyed, so the shared pointer is cleared while the
    // manual clock still exists.
    ~AiPartsTest() override { velto::core::Clock::setInstance(nullptr); }

    // Declaration order matters: members are destroyed in reverse, so the conversation goes before
    // the threads it was built on, and the clock goes last.
    velto::test::ManualClock clock;
    std::unique_ptr<AiThreads> threads;
    std::unique_ptr<AiConversation> conversation;
};

// A long answer that arrives whole is read on the worker pool: the window's thread scans none
// of it, the row shows no blocks until the read is done and then all of them; a short one is
// read at once.
TEST_F(AiPartsTest, ALongAnswerIsReadAwayFromTheWindowsThread)
{
    AiMessageModel model(*conversation);
    const std::string paragraph = "Paragraf dengan **tebal** dan `kode`.\n\n";
    std::string longText;
    // The paragraph is 39 bytes, so the loop stops after 5129 copies, at 200,031 bytes. The blank
    // line ending each copy makes it a block of its own, which is why the division further down
    // gives the expected number of blocks.
    while (longText.size() < 200'000)
        longText += paragraph;
    conversation->showMessages(Json::array({{{"role", "user"}, {"content", "Tanya"}},
                                            {{"role", "assistant"}, {"content", "Pendek **ya**."}},
                                            {{"role", "user"}, {"content", "Lagi"}},
                                            {{"role", "assistant"}, {"content", longText}}}));
    ASSERT_EQ(model.rowCount(), 4);
    // Asking for the role is what sets off the reading of a row, so the order of the calls to this
    // helper matters.
    const auto blocksOf = [&](int row) {
        return model.data(model.index(row), AiMessageModel::BlocksRole).toList();
    };
    // The checks compare this counter before and after a read. They rely on it leaving out steps
    // made on other threads.
    qint64 scanned = velto::ai::markdownScanSteps();
    EXPECT_EQ(blocksOf(1).size(), 1);
    EXPECT_GT(velto::ai::markdownScanSteps(), scanned) << "a short answer is read here";
    // The spy is attached after the short row was read and before the long one is first asked for,
    // so the one signal it counts belongs to row 3.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    scanned = velto::ai::markdownScanSteps();
    // The first request returns an empty list and starts the work; dataChanged tells when to ask
    // again.
    EXPECT_TRUE(blocksOf(3).isEmpty());
    ASSERT_EVENTUALLY_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 3);
    EXPECT_EQ(changed[0][2].value<QList<int>>(),
              (QList<int>{AiMessageModel::BlocksRole, AiMessageModel::GroupsRole}));
    EXPECT_EQ(blocksOf(3).size(), static_cast<qsizetype>(longText.size() / paragraph.size()));
    EXPECT_EQ(velto::ai::markdownScanSteps(), scanned) << "the long one was read elsewhere";
    // Read once: the row's later reads are the blocks made then.
    EXPECT_EQ(blocksOf(3), blocksOf(3));
    // Reading the row again announces no further change, so a view that re-reads on dataChanged
    // does not loop.
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(AiPartsTest, AMentionSearchesAfterThePauseDropsStaleRepliesAndStopsAtFive)
{
    // The responders are kept instead of answered, which lets the test reply in any order. Both
    // vectors grow together, so queries[i] is the search that pending[i] will answer.
    std::vector<Responder> pending;
    std::vector<QString> queries;
    backend.on("GET", u"/drive/api/files"_s, [&](const auto &req, Responder r) {
        queries.push_back(req.query.queryItemValue(u"q"_s));
        pending.push_back(r);
    });
    AiMentions mentions(*conversation, *client);
    mentions.textEdited(u"@la"_s, 3, 3, 3);
    EXPECT_TRUE(mentions.isOpen());
    EXPECT_EQ(mentions.title(), u"Dokumen cocok dengan \"la\""_s);
    // The pause is 250 ms: one millisecond short of it nothing has been sent, and the next one
    // sends the search.
    clock.advance(249ms);
    EXPECT_TRUE(queries.empty());
    clock.advance(1ms);
    ASSERT_TRUE(waitFor([&] { return pending.size() == 1; }));
    // The first search is still unanswered here, so two requests are in flight at once.
    mentions.textEdited(u"@lap"_s, 4, 4, 4);
    clock.advance(250ms);
    ASSERT_TRUE(waitFor([&] { return pending.size() == 2; }));
    EXPECT_EQ(queries, (std::vector<QString>{u"la"_s, u"lap"_s}));
    // The newer reply first; the older one that follows changes nothing.
    pending[1].json(200, {{"files", {{{"id", "d1"}, {"name", "Laporan.pdf"}}}}});
    ASSERT_TRUE(waitFor([&] { return mentions.results().size() == 1; }));
    pending[0].json(200, {{"files", {{{"id", "x"}, {"name", "Lama"}}, {{"id", "y"}}}}});
    // The expected outcome is that nothing changes, which gives no condition to wait for; a fixed
    // wait gives the late reply time to arrive.
    QTest::qWait(100);
    ASSERT_EQ(mentions.results().size(), 1);

    // Picking takes the text from the trigger to the caret out of the composer: "@lap ringkas"
    // with the caret at 4 leaves " ringkas" and the cursor at 0. The document itself goes into the
    // conversation's mentions.
    const QVariantMap edit = mentions.pick(0, u"@lap ringkas"_s, 4);
    EXPECT_EQ(edit.value(u"text"_s).toString(), u" ringkas"_s);
    EXPECT_EQ(edit.value(u"cursor"_s).toInt(), 0);
    EXPECT_FALSE(mentions.isOpen());
    ASSERT_EQ(conversation->mentions().size(), 1u);

    std::vector<Json> five;
    for (int i = 0; i < 5; ++i)
        five.push_back({{"id", "m" + std::to_string(i)}, {"name", "Dok"}, {"mime", ""}});
    // Replaces the one mention picked above, so the conversation is exactly at its limit of five.
    conversation->setMentions(five);
    mentions.textEdited(u"@lap"_s, 4, 4, 4);
    clock.advance(250ms);
    ASSERT_TRUE(waitFor([&] { return pending.size() == 3; }));
    pending[2].json(200, {{"files", {{{"id", "d9"}, {"name", "Baru.docx"}}}}});
    ASSERT_TRUE(waitFor([&] { return mentions.results().size() == 1; }));
    QSignalSpy toasts(&mentions, &AiMentions::toast);
    // A refused pick still removes the typed "@lap"; only the list of mentions stays as it was.
    const QVariantMap sixth = mentions.pick(0, u"@lap"_s, 4);
    EXPECT_EQ(sixth.value(u"text"_s).toString(), QString());
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Maksimal 5 dokumen per pertanyaan."_s);
    EXPECT_EQ(conversation->mentions().size(), 5u);
}

TEST_F(AiPartsTest, TheMentionButtonPutsASpaceAfterAWord)
{
    AiMentions mentions(*conversation, *client);
    // After "lihat" a space is put in first, since a trigger glued to a word is not recognised.
    // Text that already ends in a space gets the @ alone, and an empty composer gets just "@" with
    // the cursor after it.
    EXPECT_EQ(mentions.insertTrigger(u"lihat"_s, 5).value(u"text"_s).toString(), u"lihat @"_s);
    EXPECT_EQ(mentions.insertTrigger(u"lihat "_s, 6).value(u"text"_s).toString(), u"lihat @"_s);
    EXPECT_EQ(mentions.insertTrigger(QString(), 0).value(u"cursor"_s).toInt(), 1);
}

class AiDictationTest : public ::testing::Test
{
protected:
    // The dictation member is built before this body runs, so these tests depend on the shared
    // recogniser being looked up later than at construction.
    AiDictationTest() { velto::core::SpeechRecognizer::setShared(&recognizer); }
    ~AiDictationTest() override { velto::core::SpeechRecognizer::setShared(nullptr); }

    velto::core::ScriptedSpeechRecognizer recognizer;
    QString composer;
    // The two callbacks read and write composer, which is declared earlier so that it outlives
    // them.
    AiDictation dictation{[this] { return composer; }, [this](const QString &t) { composer = t; }};
};

TEST_F(AiDictationTest, WordsFollowTheTypedTextInTheIndonesianLocale)
{
    // Indonesian is listed second, so a choice that simply took the first locale would fail the
    // check below.
    recognizer.setLocales(QStringList{u"en-US"_s, u"id-ID"_s});
    composer = u"Tolong "_s;
    dictation.toggle();
    ASSERT_TRUE(dictation.isListening());
    ASSERT_TRUE(recognizer.lastOptions());
    EXPECT_EQ(recognizer.lastOptions()->localeId, u"id-ID"_s);
    EXPECT_EQ(recognizer.lastOptions()->pauseFor, 4s);
    EXPECT_EQ(recognizer.lastOptions()->listenFor, 120s);
    // A heard level of 10 reaches the top of the 0 to 1 scale.
    recognizer.hear(10);
    EXPECT_DOUBLE_EQ(dictation.level(), 1.0);
    // An interim result. The next one replaces these words instead of following them, so the
    // composer never reads "Tolong ringkas rapat ringkas rapat hari ini".
    recognizer.say(u"ringkas rapat"_s, false);
    EXPECT_EQ(composer, u"Tolong ringkas rapat"_s);
    // Of the two alternatives the one with confidence 0.9 is written. As a final result it also
    // ends the listening without a second toggle().
    recognizer.sayAlternatives({{u"ringkas rapat hari ini"_s, 0.9}, {u"ringkas rapat hari"_s, 0.4}},
                               true);
    EXPECT_EQ(composer, u"Tolong ringkas rapat hari ini"_s);
    EXPECT_FALSE(dictation.isListening());
}

TEST_F(AiDictationTest, TypingWhileListeningKeepsWhatTheUserTyped)
{
    dictation.toggle();
    recognizer.say(u"halo"_s, false);
    EXPECT_EQ(composer, u"halo"_s);
    // Changes the text behind the dictation's back, as typing does. When the next words come, the
    // composer no longer holds the "halo" written last, so they are dropped and the recogniser is
    // stopped once.
    composer = u"halo, saya ketik sendiri"_s;
    recognizer.say(u"halo semua"_s, false);
    EXPECT_EQ(composer, u"halo, saya ketik sendiri"_s);
    EXPECT_FALSE(dictation.isListening());
    EXPECT_EQ(recognizer.stopCalls(), 1);
}

TEST_F(AiDictationTest, AnUnusableRecogniserSaysSoAndAFailedStartSaysTheMicrophone)
{
    QSignalSpy toasts(&dictation, &AiDictation::toast);
    recognizer.setUsable(false);
    dictation.toggle();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(),
              u"Pengenalan suara tidak tersedia di perangkat ini."_s);

    // This recogniser is usable but fails when asked to listen, which gives a different message
    // from one that is not usable at all.
    velto::core::ScriptedSpeechRecognizer failing;
    failing.setListenFails(true);
    velto::core::SpeechRecognizer::setShared(&failing);
    QString text;
    AiDictation other([&] { return text; }, [&](const QString &t) { text = t; });
    QSignalSpy otherToasts(&other, &AiDictation::toast);
    other.toggle();
    ASSERT_EQ(otherToasts.size(), 1);
    EXPECT_EQ(otherToasts.at(0).at(0).toString(), u"Mikrofon tidak dapat dipakai saat ini."_s);
}

TEST(AiSystemRecognizer, LinuxReportsDictationUnavailable)
{
    // With no scripted recogniser installed, the dictation has only what the system offers, and
    // the toast is the same as for an unusable recogniser.
    velto::core::SpeechRecognizer::setShared(nullptr);
    QString text;
    AiDictation dictation([&] { return text; }, [&](const QString &t) { text = t; });
    QSignalSpy toasts(&dictation, &AiDictation::toast);
    dictation.toggle();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(),
              u"Pengenalan suara tidak tersedia di perangkat ini."_s);
}

TEST_F(AiPartsTest, AFailedFirstHistoryLoadShowsTheErrorWithItsRetryAndTitlesAreOneLine)
{
    int calls = 0;
    backend.on("GET", u"/ai/threads"_s, [&](const auto &, Responder r) {
        // Only the first request fails, so the second refresh() plays the part of the retry.
        if (++calls == 1) {
            r.json(500, {{"error", "Server sedang bermasalah"}});
            return;
        }
        // Five entries give four rows, because the bare string is not an object and is skipped.
        // The others cover a missing title, one with a line break and a double space, a blank one
        // and an empty one.
        r.json(200, {{"threads",
                      {{{"id", "t1"}},
                       "bukan peta",
                       {{"id", "t2"}, {"title", "Halo\nselamat  pagi"}},
                       {{"id", "t3"}, {"title", " \n "}},
                       {{"id", "t4"}, {"title", ""}}}}});
    });
    AiHistory history(*conversation, *threads, *client);
    history.refresh();
    ASSERT_TRUE(waitFor([&] { return !history.isLoading(); }));
    EXPECT_FALSE(history.error().isEmpty());
    history.refresh();
    ASSERT_TRUE(waitFor([&] { return history.threads().size() == 4; }));
    // A successful load clears the error left by the failed one.
    EXPECT_TRUE(history.error().isEmpty());
    // A row's title is one line; a missing or blank one reads "Percakapan".
    QStringList titles;
    for (const QVariant &row : history.threads())
        titles.append(row.toMap().value(u"title"_s).toString());
    EXPECT_EQ(titles, (QStringList{u"Percakapan"_s, u"Halo selamat pagi"_s, u"Percakapan"_s,
                                   u"Percakapan"_s}));
}

TEST_F(AiPartsTest, DeletingTheOpenThreadStartsANewConversation)
{
    backend.onJson("GET", u"/ai/threads"_s, 200, {{"threads", Json::array()}});
    // The id "t/1" is percent-encoded in the path; an unescaped slash would split it into two
    // segments and miss this route.
    backend.onJson("GET", u"/ai/threads/t%2F1"_s, 200, {{"messages", Json::array()}});
    backend.onJson("DELETE", u"/ai/threads/t%2F1"_s, 200, Json::object());
    // Makes this the open thread, so that removing it has a conversation to reset.
    conversation->openThread(u"t/1"_s);
    AiHistory history(*conversation, *threads, *client);
    QSignalSpy toasts(&history, &AiHistory::toast);
    history.remove(u"t/1"_s);
    ASSERT_TRUE(waitFor([&] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Percakapan dihapus."_s);
    EXPECT_FALSE(conversation->threadId().has_value());

    // Closed before the answer came, the sheet says nothing; the list is read again all the same.
    backend.onJson("DELETE", u"/ai/threads/t2"_s, 500, {{"error", "Gagal"}});
    // The list may have been read already, so the wait below looks for a count above this one
    // instead of a fixed number.
    const int listed = backend.count("GET", u"/ai/threads"_s);
    history.setShown(false);
    history.remove(u"t2"_s);
    ASSERT_TRUE(waitFor([&] { return backend.count("GET", u"/ai/threads"_s) > listed; }));
    // Still the one toast from the first deletion; the failure of the second was not announced.
    EXPECT_EQ(toasts.size(), 1);
}

TEST_F(AiPartsTest, AJobCardPollsUntilTheJobEndsAndSaysSoOnce)
{
    int polls = 0;
    backend.on("GET", u"/ai/jobs/j1"_s, [&](const auto &, Responder r) {
        ++polls;
        // The first poll finds the job running, the second finds it done.
        r.json(200, {{"status", polls < 2 ? "running" : "done"}, {"title", "Riset"}});
    });
    AiJobCardState card(*api);
    QSignalSpy done(&card, &AiJobCardState::done);
    card.setJobId(u"j1"_s);
    ASSERT_TRUE(waitFor([&] { return card.current().has_value(); }));
    EXPECT_TRUE(card.isPolling());
    EXPECT_EQ(card.hint(), u"Anda akan mendapat notifikasi saat selesai · ketuk untuk detail"_s);
    clock.advance(4s);
    // The counter rises when the request arrives, before the card has handled the reply, so the
    // wait also asks for the job to be inactive.
    ASSERT_TRUE(waitFor([&] { return polls == 2 && !card.current()->active(); }));
    EXPECT_EQ(done.size(), 1);
    EXPECT_FALSE(card.isPolling());
    EXPECT_EQ(card.hint(), u"Ketuk untuk melihat hasil"_s);
    // The replies carry no id, so this one comes from setJobId().
    EXPECT_EQ(card.job().value(u"id"_s).toString(), u"j1"_s);
}

TEST_F(AiPartsTest, AJobCardOfAnUnknownJobStopsAndAFinishedFirstReplyIsNoChange)
{
    backend.onJson("GET", u"/ai/jobs/gone"_s, 404, {{"error", "tidak ada"}});
    backend.onJson("GET", u"/ai/jobs/old"_s, 200, {{"status", "done"}});
    AiJobCardState gone(*api);
    gone.setJobId(u"gone"_s);
    // A 404 gives the card a general title and ends the polling.
    ASSERT_TRUE(waitFor([&] { return gone.title() == u"Pekerjaan latar"_s; }));
    EXPECT_FALSE(gone.isPolling());
    AiJobCardState old(*api);
    QSignalSpy done(&old, &AiJobCardState::done);
    old.setJobId(u"old"_s);
    ASSERT_TRUE(waitFor([&] { return old.current().has_value(); }));
    // The job was already finished in the first reply. done() reports a job that ends while the
    // card watches it, so it stays silent here.
    EXPECT_EQ(done.size(), 0);
}

TEST(AiJobRows, ModeIconsAndProgress)
{
    EXPECT_EQ(modeIcon(u"document"_s), u"description"_s);
    // An unknown mode gets the same icon as no mode at all.
    EXPECT_EQ(modeIcon(u"lain"_s), u"auto_awesome"_s);
    EXPECT_EQ(modeIcon(std::nullopt), u"auto_awesome"_s);
    AiJob job = AiJob::fromJson({{"status", "running"}, {"progress", 0.456}});
    // 0.456 is 45.6 percent, rounded to 46.
    EXPECT_EQ(jobRow(job).value(u"progressText"_s).toString(), u"46% selesai"_s);
    job = AiJob::fromJson({{"status", "running"}});
    EXPECT_EQ(jobRow(job).value(u"progressText"_s).toString(), u"Sedang dikerjakan…"_s);
    // Without a progress value the row carries -1, which cannot be mistaken for a job at 0
    // percent.
    EXPECT_DOUBLE_EQ(jobRow(job).value(u"progress"_s).toDouble(), -1.0);
}

TEST_F(AiPartsTest, ACompositionSwapSendsThePositionOfTheAlternative)
{
    Json posted;
    backend.on("POST", u"/ai/compositions/k1/swap"_s, [&](const auto &req, Responder r) {
        posted = req.json();
        r.json(200, {{"compositionId", "k1"}, {"status", "generated"}, {"note", "Ditukar."}});
    });
    // The slot's id is 2 although it is the first in the list, which lets the checks tell an id
    // from an index.
    const Json composition{
        {"compositionId", "k1"},
        {"paket", ""},
        {"slots",
         {{{"id", 2},
           {"position", "Operator"},
           {"count", 3},
           {"picks",
            {{{"key", "p1"},
              {"name", "Sari"},
              {"education", "S1"},
              {"available", false},
              {"availability", "Cuti"},
              {"flags", {"Tanpa sertifikat"}}}}},
           {"alternatives", {{{"name", "A"}}, {{"name", "B"}}, {{"name", "C"}, {"years", 2}}}},
           {"shortfall", "2"}}}}};
    AiCompositionState card(*client);
    card.setData(velto::core::toVariant(composition).toMap());
    const QVariantMap slot = card.slotRows().at(0).toMap();
    // The leading 2 is the slot's id, and 1/3 is one pick out of a count of three.
    EXPECT_EQ(slot.value(u"line"_s).toString(), u"2. Operator · 1/3"_s);
    // The swap sheet names the position under its title.
    EXPECT_EQ(slot.value(u"position"_s).toString(), u"Operator"_s);
    // The shortfall arrives as text, not as a number, and the row shows none.
    EXPECT_EQ(slot.value(u"shortfall"_s).toString(), QString());
    const QVariantMap pick = slot.value(u"picks"_s).toList().at(0).toMap();
    // The availability and the flags are joined into a single warning.
    EXPECT_EQ(pick.value(u"warning"_s).toString(), u"Cuti · Tanpa sertifikat"_s);
    EXPECT_EQ(card.alternatives(0).at(2).toMap().value(u"subtitle"_s).toString(), u"±2 th"_s);
    EXPECT_EQ(card.agreeText(),
              u"Setuju dengan komposisi k1. Silakan buatkan CV dan dokumennya."_s);
    QSignalSpy toasts(&card, &AiCompositionState::toast);
    // The arguments are list positions: first slot, first pick, third alternative. The request
    // turns the first two into the slot's id 2 and the pick's key "p1", but sends the alternative
    // as its position, since the alternatives have no key.
    card.swap(0, 0, 2);
    // The card is also not busy before a swap starts, so the generated status is needed to show
    // that the reply was applied.
    ASSERT_TRUE(waitFor([&] { return !card.isBusy() && card.isGenerated(); }));
    EXPECT_EQ(posted, (Json{{"slot", 2}, {"pick", "p1"}, {"alternative", 2}}));
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Ditukar."_s);
}

} // namespace
} // namespace velto::ai
