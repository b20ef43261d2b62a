/*
 * Checks how a poll becomes result rows and a manager's menu, how the poll detail state votes,
 * retracts, reminds and deletes, and how the poll form validates its fields and builds its request
 * body. The plain tests pass parsed JSON or form fields straight in, while those on the fixture
 * register canned HTTP replies, act on a state and turn the event loop until the reply has
 * arrived. Replies must be registered before the call that needs them, and the poll id set before
 * reload. Labels and toasts are compared word for word, so a change of wording fails here.
 */
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/poll_detail_state.h"
#include "features/engagement/poll_form_state.h"
#include "features/engagement/poll_view.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/qml_smoke.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::engage;

namespace {

// Takes one column out of the rows, in row order, so that a case can state it as a single list. A
// row without the key adds an invalid QVariant instead of being skipped, which keeps the positions
// aligned.
QVariantList figures(const QVariantList &rows, const char *key)
{
    QVariantList values;
    for (const QVariant &row : rows)
        values.append(row.toMap().value(QString::fromLatin1(key)));
    return values;
}

// The scale of pct is settled for the poll as a whole and not option by option: 0.5 becomes 50
// beside two 0.25 shares, but rounds to 1 beside 1.5 and 98.
TEST(PollResultRows, SharesLeadersAndRoundingFollowWhatTheServerSent)
{
    struct Case
    {
        const char *name;
        const char *options;
        QVariantList figures;
        QVariantList leading;
    };
    // Leading follows votes, not shares: percentages without votes mark nobody, and four votes
    // each mark both options although their shares are 0 and 100. A poll where nobody voted has no
    // leader either, so a tie at zero does not count.
    const Case cases[] = {
        {"fractions",
         R"([{"pct": 0.25, "votes": 1}, {"pct": 0.5, "votes": 2}, {"pct": 0.25, "votes": 1}])",
         {25, 50, 25},
         {false, true, false}},
        {"percentages",
         R"([{"pct": 25}, {"pct": 50}, {"pct": 25}])",
         {25, 50, 25},
         {false, false, false}},
        {"votes only", R"([{"votes": 1}, {"votes": 3}])", {25, 75}, {false, true}},
        {"no votes at all", R"([{"votes": 0}, {}])", {0, 0}, {false, false}},
        {"a share of zero wins over votes",
         R"([{"pct": 0, "votes": 4}, {"pct": 100, "votes": 4}])",
         {0, 100},
         {true, true}},
        {"halves away from zero",
         R"([{"pct": 1.5}, {"pct": 0.5}, {"pct": 98}])",
         {2, 1, 98},
         {false, false, false}},
    };
    for (const Case &c : cases) {
        // Names the case in a failure message, since all cases share the same two expectations.
        SCOPED_TRACE(c.name);
        Json poll = {{"id", "p"}, {"options", Json::parse(c.options)}};
        const QVariantList rows = pollResultRows(Poll::fromJson(poll));
        EXPECT_EQ(figures(rows, "figure"), c.figures);
        EXPECT_EQ(figures(rows, "leading"), c.leading);
    }
    // The total the server gives counts over the sum, and the row reads as a person hears it.
    const Poll poll = Poll::fromJson(Json::parse(
        R"({"id": "p", "totalVotes": 10, "myVotes": [0], "options": [{"text": "Ya", "votes": 5}, {"text": "Tidak"}]})"));
    const QVariantMap first = pollResultRows(poll).first().toMap();
    // Five votes out of the stated ten make 50; measured against the options' own sum, which is 5,
    // the figure would be 100.
    EXPECT_EQ(first.value(u"figure"_s), 50);
    EXPECT_EQ(first.value(u"tone"_s), u"accent"_s);
    EXPECT_EQ(first.value(u"accessible"_s), u"Ya: 50 persen, 5 suara, pilihanmu"_s);
    // An option sent without votes drops the count from its sentence instead of reading out a
    // zero, and index 1 is not in myVotes, so the part about one's own choice is absent too.
    EXPECT_EQ(pollResultRows(poll).last().toMap().value(u"accessible"_s), u"Tidak: 0 persen"_s);
}

// A deadline in the year 2000 without the closed flag still gives the full menu, reminding and
// closing included. Once closed is set, a manager is left with deleting, and without canManage the
// menu is empty.
TEST(PollManageMenu, FollowsClosedNotExpiredAndOnlyForManagers)
{
    // Reduces the menu to its value strings in order, so the expectations fix the sequence of
    // entries as well as their presence.
    const auto values = [](const char *json) {
        QStringList out;
        for (const QVariant &entry : pollManageMenu(Poll::fromJson(Json::parse(json))))
            out.append(entry.toMap().value(u"value"_s).toString());
        return out;
    };
    EXPECT_EQ(values(R"({"id": "p"})"), QStringList{});
    EXPECT_EQ(values(R"({"id": "p", "canManage": true, "canExport": true,
                         "deadline": "2000-01-01T00:00:00Z"})"),
              (QStringList{u"remind"_s, u"deadline"_s, u"export"_s, u"close"_s, u"delete"_s}));
    EXPECT_EQ(values(R"({"id": "p", "canManage": true, "closed": true})"),
              QStringList{u"delete"_s});
}

class PollScreensTest : public velto::test::ApiTest
{
protected:
    PollScreensTest() : api(*client)
    {
        signIn();
        EngageApi::setInstance(&api);
    }
    // The destructor body runs before the members are destroyed, so the shared instance is cleared
    // while api still exists and never points at a dead object.
    ~PollScreensTest() override { EngageApi::setInstance(nullptr); }

    // Processes events until the condition holds, and returns false after five seconds; callers
    // assert on the result so that later lines do not read a state that never arrived.
    bool wait(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }

    // Answers for the id p1 alone, so each state using it must have that pollId before it reloads.
    void servePoll(const char *json)
    {
        backend.onJson("GET", u"/engage/polls/p1"_s, 200, {{"poll", Json::parse(json)}});
    }

    EngageApi api;
};

// The free answer is the last option, and isOther and otherIndex both point at index 2. No myVotes
// is present, which makes this the poll of someone who has not voted yet.
constexpr const char *kOpenPoll =
    R"({"id": "p1", "question": "Makan di mana?", "resultsVisible": true,
    "options": [{"text": "Padang", "votes": 2}, {"text": "Soto", "votes": 1},
                {"text": "Lainnya", "isOther": true, "votes": 0}], "otherIndex": 2})";

TEST_F(PollScreensTest, ChoosingVotingWithAFreeAnswerThenResultsAndRetracting)
{
    servePoll(kOpenPoll);
    // The GET keeps returning the poll without a vote, so the results shown later have to come
    // from the reply to the POST. That reply is fixed and not worked out from the request: it
    // lists options 0 and 2 although only 2 is sent.
    Json voted = Json::parse(kOpenPoll);
    voted["myVotes"] = {0, 2};
    voted["other"] = {{"mine", "Sate"}};
    backend.onJson("POST", u"/engage/polls/p1/vote"_s, 200, {{"poll", voted}});
    backend.onJson("DELETE", u"/engage/polls/p1/vote"_s, 200, {{"poll", Json::parse(kOpenPoll)}});
    PollDetailState detail;
    QSignalSpy toasts(&detail, &PollDetailState::toast);
    detail.setProperty("pollId", u"p1"_s);
    detail.reload();
    ASSERT_TRUE(wait([&] { return detail.hasData(); }));
    // Results are visible, yet a person who may still vote chooses first.
    EXPECT_FALSE(detail.showResults());
    EXPECT_EQ(detail.panel().value(u"voteLabel"_s), u"Kirim suara"_s);

    detail.submit();
    ASSERT_EQ(toasts.size(), 1);
    // Taking the toast out leaves the spy empty for the next step, so each check reads the newest
    // one. The flag beside the text is true for a refusal and false for a success.
    EXPECT_EQ(toasts.takeFirst(), (QVariantList{u"Pilih jawaban dulu"_s, true}));
    // Single choice: a second tap replaces the first.
    detail.toggle(1);
    detail.toggle(0);
    EXPECT_EQ(detail.selection(), (QList<qint64>{0}));
    // A multiple-choice poll would keep both; this one takes the free answer alone.
    detail.toggle(2);
    EXPECT_TRUE(detail.otherShown());
    // Spaces alone do not count as a free answer: the submit is refused with a toast and no
    // request goes out.
    detail.setOtherText(u"   "_s);
    detail.submit();
    EXPECT_EQ(toasts.takeFirst(), (QVariantList{u"Tulis jawabanmu untuk \"Lainnya\""_s, true}));
    EXPECT_EQ(backend.count("POST", u"/engage/polls/p1/vote"_s), 0);

    detail.setOtherText(u" Sate "_s);
    detail.submit();
    ASSERT_TRUE(wait([&] { return backend.count("POST", u"/engage/polls/p1/vote"_s) == 1; }));
    // The typed " Sate " is sent trimmed, and options holds just index 2 because choosing the free
    // answer replaced option 0.
    EXPECT_EQ(backend.requests().last().json(),
              Json::parse(R"({"options": [2], "other": "Sate"})"));
    ASSERT_TRUE(wait([&] { return detail.showResults(); }));
    EXPECT_EQ(toasts.takeFirst(), (QVariantList{u"Suaramu tercatat"_s, false}));
    EXPECT_EQ(detail.panel().value(u"button"_s), u"change"_s);
    EXPECT_EQ(detail.panel().value(u"mineOther"_s), u"Jawaban lainnya darimu: \"Sate\""_s);

    // "Tarik suara" goes at once and leaves the choices open again.
    detail.retract();
    // The reply to the DELETE has no myVotes, which brings the choices back. Selection and typed
    // text are emptied as well, so nothing of the old vote is left to be submitted by accident.
    ASSERT_TRUE(wait([&] { return !detail.showResults(); }));
    EXPECT_TRUE(detail.selection().isEmpty());
    EXPECT_TRUE(detail.otherText().isEmpty());
    EXPECT_EQ(toasts.takeFirst(), (QVariantList{u"Suaramu ditarik"_s, false}));
}

// With allowChange false, submit only emits askFinal; the vote is posted by the separate sendVote
// call, which uses the selection made before the question.
TEST_F(PollScreensTest, AFinalAnswerAsksFirstAndHiddenResultsSayWhy)
{
    servePoll(R"({"id": "p1", "allowChange": false, "resultsVisibility": "after_close",
                  "options": [{"text": "Ya"}, {"text": "Tidak"}]})");
    Json locked = Json::parse(R"({"id": "p1", "allowChange": false, "locked": true,
        "resultsVisibility": "after_close", "myVotes": [1],
        "options": [{"text": "Ya"}, {"text": "Tidak"}]})");
    backend.onJson("POST", u"/engage/polls/p1/vote"_s, 200, {{"poll", locked}});
    PollDetailState detail;
    QSignalSpy asked(&detail, &PollDetailState::askFinal);
    detail.setProperty("pollId", u"p1"_s);
    detail.reload();
    ASSERT_TRUE(wait([&] { return detail.hasData(); }));
    detail.toggle(1);
    detail.submit();
    EXPECT_EQ(asked.size(), 1);
    // Gives a request sent too early time to reach the backend. Without the pause the count of
    // zero could pass merely because the event loop had not run.
    QTest::qWait(50);
    EXPECT_EQ(backend.count("POST", u"/engage/polls/p1/vote"_s), 0);
    detail.sendVote();
    ASSERT_TRUE(wait([&] { return detail.panel().value(u"locked"_s).toBool(); }));
    // A locked vote offers no button, neither for changing nor for voting again, and the note
    // explains the missing results because they are set to appear after closing.
    EXPECT_EQ(detail.panel().value(u"button"_s), QString());
    EXPECT_EQ(detail.panel().value(u"waitNote"_s),
              u"Hasil akan terlihat setelah polling ditutup."_s);
}

TEST_F(PollScreensTest, ManagersRemindByAudienceAndDeleteAfterAskingWithTheChatCardsText)
{
    struct Case
    {
        const char *poll;
        int sent;
        QString toast;
    };
    // The toast depends on the audience first and the count second: with a conversationId the 7 is
    // not mentioned, without one the 4 is, and 0 has a text of its own.
    const Case cases[] = {
        {R"({"id": "p1", "canManage": true, "conversationId": "c1"})", 7,
         u"Pengingat dikirim ke chat"_s},
        {R"({"id": "p1", "canManage": true})", 4, u"Pengingat dikirim ke 4 orang"_s},
        {R"({"id": "p1", "canManage": true})", 0, u"Semua audiens sudah memilih"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.toast.toStdString());
        servePoll(c.poll);
        backend.onJson("POST", u"/engage/polls/p1/remind"_s, 200, {{"sent", c.sent}});
        // A new state and spy for each case keep the previous case's toast from satisfying the
        // wait below.
        PollDetailState detail;
        QSignalSpy toasts(&detail, &PollDetailState::toast);
        detail.setProperty("pollId", u"p1"_s);
        detail.reload();
        ASSERT_TRUE(wait([&] { return detail.hasData(); }));
        detail.manage(u"remind"_s);
        ASSERT_TRUE(wait([&] { return !toasts.isEmpty(); }));
        EXPECT_EQ(toasts.first(), (QVariantList{c.toast, false}));
    }

    servePoll(R"({"id": "p1", "canManage": true, "chatMessageId": "m1"})");
    backend.onJson("DELETE", u"/engage/polls/p1"_s, 200, Json::object());
    PollDetailState detail;
    QSignalSpy asked(&detail, &PollDetailState::askDelete);
    QSignalSpy closed(&detail, &PollDetailState::closeScreen);
    detail.setProperty("pollId", u"p1"_s);
    detail.reload();
    ASSERT_TRUE(wait([&] { return detail.hasData(); }));
    detail.manage(u"delete"_s);
    // Choosing delete only asks, and the DELETE goes out after confirmDelete. The question
    // mentions the card in the chat because this poll carries a chatMessageId.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().first(), u"Polling, semua suara, dan kartunya di chat akan dihapus."_s);
    EXPECT_EQ(backend.count("DELETE", u"/engage/polls/p1"_s), 0);
    detail.confirmDelete();
    ASSERT_TRUE(wait([&] { return closed.size() == 1; }));
}

// One problem is reported at a time. Each step mends the one just named and so uncovers the next:
// question, number of options, duplicates, the reserved option, deadline.
TEST(PollForm, ChecksComeInOrderWithTheirTexts)
{
    velto::test::ScopedManualClock clock;
    PollFormState form;
    form.start(u"c1"_s, u"Tim Gudang"_s);
    EXPECT_EQ(form.check(), u"Tulis pertanyaannya"_s);
    form.setProperty("question", u"  Makan di mana? "_s);
    EXPECT_EQ(form.check(), u"Minimal 2 pilihan jawaban"_s);
    form.setOption(0, u"Ya"_s);
    form.addOption();
    // "ya " clashes with "Ya", so options are compared without regard to case or outer spaces.
    form.setOption(1, u"ya "_s);
    EXPECT_EQ(form.check(), u"Pilihan jawaban tidak boleh sama"_s);
    form.setOption(1, u"LAINNYA"_s);
    EXPECT_EQ(form.check(), QString());
    // "LAINNYA" was accepted a moment ago; it becomes a clash only when allowOther adds that
    // option by itself, again whatever the case.
    form.setRule(u"allowOther"_s, true);
    EXPECT_EQ(form.check(), u"Hapus pilihan \"Lainnya\" — sudah ditambahkan otomatis"_s);
    form.setOption(1, u"Tidak"_s);
    // Sixty seconds before the manual clock's own time, so the result does not hang on how fast
    // the test runs.
    form.setDeadline(clock.clock.now().toLocalTime().addSecs(-60));
    EXPECT_EQ(form.check(), u"Batas waktu harus di masa depan"_s);

    // This form is never started with a conversation, so once question and options are valid the
    // audience is what remains to be asked for.
    PollFormState open;
    open.setProperty("question", u"Q"_s);
    open.setOption(0, u"A"_s);
    open.setOption(1, u"B"_s);
    EXPECT_EQ(open.check(), u"Pilih audiens"_s);
    open.addPerson({{u"sub"_s, u"u2"_s}, {u"name"_s, u"Ayu"_s}});
    EXPECT_EQ(open.audience().value(u"label"_s), u"Ayu"_s);
    // Removing the last person leaves no audience at all, and the check fails again as it did
    // before anyone was added.
    open.removePerson(u"u2"_s);
    EXPECT_EQ(open.check(), u"Pilih audiens"_s);
}

TEST(PollForm, TheBodyLeavesOutWhatIsEmptyAndSendsUtcInstants)
{
    velto::test::ScopedManualClock clock;
    PollFormState form;
    form.start(u"c1"_s, QString());
    EXPECT_EQ(form.audience().value(u"label"_s), u"Chat VeChat"_s);
    form.setProperty("question", u" Q "_s);
    form.setOption(0, u" A "_s);
    // The blank option in the middle is left out of the body and the others close up in order,
    // giving A and B.
    form.setOption(1, u""_s);
    form.addOption();
    form.setOption(2, u"B"_s);
    // Set while there is no deadline, so the first body omits it; it appears as 24 once a deadline
    // exists and goes again when the deadline is cleared.
    form.setRule(u"remindHours"_s, 24);
    EXPECT_EQ(form.body(), Json::parse(R"({"question": "Q", "options": ["A", "B"], "multi": false,
        "anonymous": false, "allowOther": false, "allowChange": true,
        "resultsVisibility": "after_vote", "campaign": false,
        "audience": {"type": "conversation", "ref": "c1"}})"));
    // 17:30 at seven hours ahead of UTC is sent as 10:30 UTC on the same day.
    form.setDeadline(QDateTime(QDate(2026, 3, 5), QTime(17, 30), QTimeZone(7 * 3600)));
    const Json body = form.body();
    EXPECT_EQ(body.value("deadline", ""), "2026-03-05T10:30:00.000Z");
    EXPECT_EQ(body.value("remindHours", 0), 24);
    form.clearDeadline();
    EXPECT_FALSE(form.body().contains("remindHours"));
}

TEST_F(PollScreensTest, BothScreensLoadWithoutWarnings)
{
    servePoll(kOpenPoll);
    // The form opened below gets no conversation in its route, and its audience is expected to be
    // the internal one offered here.
    backend.onJson("GET", u"/engage/context"_s, 200,
                   Json::parse(R"({"audiences": [{"type": "internal", "label": "Semua"}]})"));
    {
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(
            qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/PollDetailScreen.qml"_s),
                     {QSize(420, 900),
                      {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"id"_s, u"p1"_s}}}}}}}));
        auto *detail = qobject_cast<PollDetailState *>(qml.find(u"pollDetail"_s));
        ASSERT_NE(detail, nullptr);
        // The choices exist only after the poll has been loaded and its rows built, so the item is
        // awaited before it is used.
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"pollChoice_0"_s) != nullptr; }));
        EXPECT_EQ(qml.text(u"pollVote"_s), u"Kirim suara"_s);
        // A choice is made from the keyboard too: it takes the focus and Space chooses it.
        const auto chosen = [&] {
            // An empty row list gives an invalid value that reads as false, so the lambda can be
            // polled at any moment.
            return detail->rows().value(0).toMap().value(u"selected"_s).toBool();
        };
        // The choice must start out unselected, or the key press would prove nothing.
        ASSERT_FALSE(chosen());
        QQuickItem *choice = qml.item(u"pollChoice_0"_s);
        choice->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(choice->hasActiveFocus());
        QTest::keyClick(qml.window(), Qt::Key_Space);
        ASSERT_TRUE(qml.waitFor(chosen));
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
    }
    {
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(
            qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/PollFormScreen.qml"_s),
                     {QSize(1280, 900), {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{}}}}}}));
        auto *form = qobject_cast<PollFormState *>(qml.find(u"pollForm"_s));
        ASSERT_NE(form, nullptr);
        // The audience is read after the view has reached its data state, since it depends on the
        // context reply.
        ASSERT_TRUE(qml.waitFor([&] { return form->view() == u"data"_s; }));
        EXPECT_EQ(qml.text(u"pollSave"_s), u"Terbitkan polling"_s);
        EXPECT_EQ(form->audience().value(u"type"_s), u"internal"_s);
        EXPECT_TRUE(qml.noWarnings());
    }
}

} // namespace
