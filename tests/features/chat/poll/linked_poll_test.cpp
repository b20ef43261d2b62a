/*
 * Tests the poll shown inside a chat message, from the summary the message carries to the server's
 * answer and the vote sent back. The fixture answers from its own poll and status members, which a
 * test changes to set the scene, and records each vote body it receives. Bubbles share a client
 * and a cache that belong to the class, so both are set up afresh for each test. One test loads
 * the real QML bubble and answers through its dialog; the others call the state directly.
 */
#include "features/chat/poll/linked_poll_state.h"

#include "features/chat/chat_shell.h"
#include "features/chat/poll/engage_poll.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/qml_smoke.h"

#include <nlohmann/json.hpp>

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using velto::chat::LinkedPollState;
using velto::core::Json;

namespace {

const QString kPoll = u"/engage/polls/p1"_s;
const QString kVote = u"/engage/polls/p1/vote"_s;

// Without a count the votes key is left out entirely, as in a poll whose results are not given.
Json option(int index, const char *text, std::optional<int> votes = {}, bool other = false)
{
    Json o{{"index", index}, {"text", text}, {"isOther", other}};
    if (votes)
        o["votes"] = *votes;
    return o;
}

class LinkedPollTest : public velto::chat::test::ChatFixture
{
protected:
    LinkedPollTest()
    {
        LinkedPollState::setClient(client.get());
        // The cache outlives a bubble and its test. Left as it was, a vote from an earlier test on
        // the same id p1 would show up in the next.
        LinkedPollState::clearCache();
        auto &shell = velto::chat::ChatShell::instance();
        shell.errorToast = [this](const QString &text) { errors << text; };
        shell.infoToast = [this](const QString &text) { infos << text; };
        shell.open = [this](const QString &location) { opened << location; };
        // The members are read when a request arrives, not when the handler is registered, so a
        // test may change them after construction.
        backend.on("GET", kPoll, [this](const auto &, velto::test::Responder r) {
            r.json(status, {{"poll", poll}});
        });
        backend.on("POST", kVote,
                   [this](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                       // Recorded before the status is looked at, so refused votes are counted
                       // too.
                       votes.push_back(request.json());
                       if (voteStatus != 200) {
                           r.json(voteStatus, {{"error", "Polling sudah ditutup"}});
                           return;
                       }
                       // The vote goes into a copy: the reply contains it, while a later GET still
                       // returns the poll as the test set it.
                       Json voted = poll;
                       voted["myVotes"] = request.json()["options"];
                       voted["voterCount"] = 1;
                       r.json(200, {{"poll", voted}});
                   });
    }
    ~LinkedPollTest() override
    {
        velto::chat::ChatShell::instance() = {};
        LinkedPollState::setClient(nullptr);
    }

    // Returns before anything is loaded, so a test can look at the fallback first. The message
    // names two options and the default poll has four, which tells the two sources apart.
    std::unique_ptr<LinkedPollState> bubble(QVariantMap summary = {})
    {
        auto b = std::make_unique<LinkedPollState>();
        b->setPollId(u"p1"_s);
        b->setMetadata({{u"engagePollId"_s, u"p1"_s},
                        {u"options"_s, QVariantList{u"Senin"_s, u"Selasa"_s}},
                        {u"summary"_s, summary}});
        return b;
    }
    void loaded(LinkedPollState &b)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return b.hasPoll(); }, 5000));
    }
    // Waits for the server to have received the votes, not for the bubble to have handled the
    // reply; tests that need the latter wait for isSending() to end.
    void settleVote(size_t count)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return votes.size() >= count; }, 5000));
        QCoreApplication::processEvents();
    }
    // Labels of the marked rows in the order shown, not the order of the taps.
    [[nodiscard]] QStringList marked(const LinkedPollState &b) const
    {
        QStringList out;
        for (const QVariant &row : b.rows())
            if (row.toMap().value(u"marked"_s).toBool())
                out << row.toMap().value(u"label"_s).toString();
        return out;
    }

    // The fourth option asks for a text of its own; isOther and otherIndex both point to it. A
    // test changes this before it makes a bubble, since the first load takes it as it is then.
    Json poll{{"id", "p1"},
              {"options", Json::array({option(0, "Senin"), option(1, "Selasa"), option(2, "Rabu"),
                                       option(3, "Lain", {}, true)})},
              {"otherIndex", 3},
              {"voterCount", 0}};
    int status = 200;
    int voteStatus = 200;
    std::vector<Json> votes;
    QStringList errors;
    QStringList infos;
    QStringList opened;
};

TEST_F(LinkedPollTest, DeletedPollShowsOnlyItsNoteAndAsksNothing)
{
    auto b = bubble({{u"deleted"_s, true}});
    QCoreApplication::processEvents();
    EXPECT_TRUE(b->isDeleted());
    EXPECT_TRUE(b->rows().isEmpty());
    EXPECT_EQ(backend.count("GET", kPoll), 0);
}

TEST_F(LinkedPollTest, FallbackFromTheMessageUntilLoadedOrWhenItFails)
{
    // Set first, so that the only load fails. The footer and rows below are read before the event
    // loop has run and can only come from the summary.
    status = 500;
    auto b = bubble({{u"voterCount"_s, 4}, {u"counts"_s, QVariantList{3, 1}}});
    EXPECT_EQ(b->footer(), u"4 pemilih"_s);
    ASSERT_EQ(b->rows().size(), 2);
    EXPECT_EQ(b->rows()[0].toMap()[u"votes"_s], u"3"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b->footer() == u"Buka di menu Polling"_s; }, 5000));
    // Without a loaded poll a tap must not vote, even though the fallback rows are still there to
    // be tapped.
    b->tap(0);
    EXPECT_EQ(backend.count("POST", kVote), 0);
}

TEST_F(LinkedPollTest, ReloadsOnlyWhenThePollOrItsStampChanges)
{
    auto b = bubble({{u"updatedAt"_s, 1}});
    loaded(*b);
    EXPECT_EQ(backend.count("GET", kPoll), 1);
    // The voter count differs but the stamp is the same, so this must not cause a request; the
    // stamp 2 further down must.
    b->setMetadata({{u"summary"_s, QVariantMap{{u"updatedAt"_s, 1}, {u"voterCount"_s, 2}}}});
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.count("GET", kPoll), 1);
    b->setMetadata({{u"summary"_s, QVariantMap{{u"updatedAt"_s, 2}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("GET", kPoll) == 2; }, 5000));
}

TEST_F(LinkedPollTest, SingleVotesShareTheCacheAndSkipTheSameChoice)
{
    poll["resultsVisible"] = true;
    // Visible results with zero votes from zero voters make the share 0 / 0.
    poll["options"][0]["votes"] = 0;
    auto a = bubble();
    loaded(*a);
    EXPECT_EQ(a->rows()[0].toMap()[u"fraction"_s].toDouble(), 0.0) << "no division by zero";
    a->tap(1);
    settleVote(1);
    EXPECT_EQ(votes[0], (Json{{"options", {1}}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a->isSending(); }, 5000));
    EXPECT_EQ(marked(*a), QStringList{u"Selasa"_s});

    // A new bubble of the same poll starts from the vote, then asks the server again.
    auto b = bubble();
    // Checked before the event loop can deliver an answer, so the mark comes from the cache.
    EXPECT_EQ(marked(*b), QStringList{u"Selasa"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("GET", kPoll) == 2; }, 5000));

    a->tap(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(votes.size(), 1u) << "the same single choice is not sent again";
}

TEST_F(LinkedPollTest, OtherAnswerAndFinalAnswerAskFirst)
{
    // Makes every answer final, so a confirmation stands between the tap and the request.
    poll["allowChange"] = false;
    auto b = bubble();
    loaded(*b);
    QSignalSpy asked(b.get(), &LinkedPollState::otherRequested);
    QSignalSpy confirm(b.get(), &LinkedPollState::confirmRequested);
    EXPECT_EQ(b->flagsLine(), u"Jawaban final"_s);

    b->tap(0);
    ASSERT_EQ(confirm.size(), 1);
    EXPECT_EQ(confirm[0][0].toString(), u"Pilihan \"Senin\" tidak bisa diubah setelah dikirim."_s);
    b->confirm(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(votes.empty()) << "a cancelled final answer was sent";

    // The other option takes two steps, first the text and then the confirmation. Blank text ends
    // it at the first, so the confirm count stays at 1.
    b->tap(3);
    ASSERT_EQ(asked.size(), 1);
    b->answerOther(u"  "_s);
    EXPECT_EQ(confirm.size(), 1) << "an empty answer counts as nothing";
    b->tap(3);
    b->answerOther(u" Kamis "_s);
    ASSERT_EQ(confirm.size(), 2);
    // The typed text is trimmed, and the question names it instead of the option's own label.
    EXPECT_EQ(confirm[1][0].toString(), u"Pilihan \"Kamis\" tidak bisa diubah setelah dikirim."_s);
    b->confirm(true);
    settleVote(1);
    EXPECT_EQ(votes[0], (Json{{"options", {3}}, {"other", "Kamis"}}));
}

// In the message, the other answer is asked in the kit's dialog: "Kirim" sends what was typed.
TEST_F(LinkedPollTest, TheOtherAnswersDialogSendsWhatWasTyped)
{
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource(R"qml(
import QtQuick
import Velto.Chat

Item {
    LinkedPollBubble {
        pollId: "p1"
        title: "Rapat hari apa?"
        metadata: ({"engagePollId": "p1", "options": ["Senin", "Selasa"]})
        ink: "black"
        dark: false
    }
}
)qml",
                               {QSize(600, 800), {}}));
    // The bubble creates its state itself, so the test looks it up among the children to tap
    // through it.
    auto *state = qml.root()->findChild<LinkedPollState *>();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return state->hasPoll(); }));
    state->tap(3);
    QQuickItem *send = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        // Visible alone is not enough: the button needs a size before a click can land on it.
        send = qml.item(u"otherSend"_s);
        return send && send->isVisible() && send->width() > 0;
    }));
    // The dialog's field, in the window's overlay (a popup's items are no children of the view).
    QQuickItem *field = nullptr;
    // Walks the tree of visual items from the window's root, which includes the overlay. The field
    // is recognised by its placeholder; a std::function is used because the lambda calls itself.
    std::function<void(QQuickItem *)> find = [&](QQuickItem *from) {
        if (from->property("placeholderText").toString() == u"Tulis jawabanmu"_s)
            field = from;
        for (QQuickItem *child : from->childItems())
            find(child);
    };
    find(qml.window()->contentItem());
    ASSERT_NE(field, nullptr);
    field->setProperty("text", u" Kamis "_s);
    ASSERT_TRUE(qml.click(send));
    settleVote(1);
    EXPECT_EQ(votes[0], (Json{{"options", {3}}, {"other", "Kamis"}}));
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(LinkedPollTest, MultipleChoiceSelectionReplacesTheVoteUntilSent)
{
    poll["multi"] = true;
    // The user has already voted for two options. The first tap starts a new selection in their
    // place, and taking that tap back empties it, so the saved vote shows again.
    poll["myVotes"] = {1, 2};
    auto b = bubble();
    loaded(*b);
    EXPECT_EQ(marked(*b), (QStringList{u"Selasa"_s, u"Rabu"_s}));
    EXPECT_FALSE(b->showSubmit());
    b->tap(0);
    EXPECT_EQ(marked(*b), QStringList{u"Senin"_s});
    EXPECT_TRUE(b->showSubmit());
    b->tap(0);
    EXPECT_EQ(marked(*b), (QStringList{u"Selasa"_s, u"Rabu"_s}));
    EXPECT_FALSE(b->showSubmit());

    // Tapped as 3 and then 0, but sent as 0 and 3: the indexes go out in ascending order.
    b->tap(3);
    b->tap(0);
    QSignalSpy asked(b.get(), &LinkedPollState::otherRequested);
    // The other option is among the selected ones, so its text is asked for before anything is
    // sent.
    b->submitMulti();
    ASSERT_EQ(asked.size(), 1);
    b->answerOther(u"Jumat"_s);
    settleVote(1);
    EXPECT_EQ(votes[0], (Json{{"options", {0, 3}}, {"other", "Jumat"}}));

    // A refused vote keeps the selection and says why.
    voteStatus = 409;
    // The reply to the first vote must be in before a second is made, as the bubble is still
    // sending until then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !b->isSending(); }, 5000));
    b->tap(2);
    b->submitMulti();
    settleVote(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }, 5000));
    EXPECT_EQ(errors, QStringList{u"Polling sudah ditutup"_s});
    EXPECT_TRUE(b->showSubmit());
}

TEST_F(LinkedPollTest, ClosedPollOpensItsPageAndWaitsForResults)
{
    struct Case
    {
        Json changes;
        QString footer;
    };
    // Closed or locked polls announce that results will follow unless they are already visible. No
    // voterCount is given, so it reads as 0. A deadline of 08:30 reads as 30 minutes left, which
    // puts the fixture's clock at about 08:00 UTC.
    const std::vector<Case> cases = {
        {{{"closed", true}}, u"0 pemilih · Ditutup · hasil menyusul"_s},
        {{{"locked", true}}, u"0 pemilih · Tanpa batas waktu · hasil menyusul"_s},
        {{{"closed", true}, {"resultsVisible", true}}, u"0 pemilih · Ditutup"_s},
        {{{"deadline", "2026-03-02T08:30:00Z"}}, u"0 pemilih · Berakhir 30 menit lagi"_s},
    };
    for (const Case &c : cases) {
        // Every case uses the id p1, so without this the bubble would start from the previous
        // case's poll.
        LinkedPollState::clearCache();
        poll = Json{{"id", "p1"}, {"options", Json::array({option(0, "Senin")})}};
        poll.update(c.changes);
        auto b = bubble();
        loaded(*b);
        EXPECT_EQ(b->footer(), c.footer) << c.changes.dump();
    }
    LinkedPollState::clearCache();
    poll["closed"] = true;
    auto b = bubble();
    loaded(*b);
    b->tap(0);
    EXPECT_TRUE(votes.empty());
    // The sum accepts either way of leading there, a notice or an opened page, but exactly one of
    // them.
    EXPECT_EQ(infos.size() + opened.size(), 1) << "the tap leads to the poll's page";
}

} // namespace
