/*
 * Drives a story viewer through the calls a page would make (taps, drags, video reports, replies,
 * deletions) and checks which story it lands on, how far its progress bar is and what it asks of
 * its host. Viewers are built on the fixture's api, whose requests end at a scripted back-end, so
 * a test can count and read what was sent. Two kinds of time are in play: story timers run on a
 * manual clock and move when a test advances it, while back-end answers arrive through the real
 * event loop and are waited for with QTest::qWaitFor. A check that depends on an answer therefore
 * has to follow such a wait, whereas one on progress or completion can follow the advance
 * directly.
 */
#include "features/chat/stories/story_viewer_state.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/manual_clock.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::StoryViewerState;
using velto::core::Json;

namespace {

// Builds a four-letter text story, short enough for the minimum of 6000 ms that the timing checks
// below count on.
Json story(const char *id, const char *user, bool viewed = false, Json extra = Json::object())
{
    Json s = {{"id", id},        {"userId", user}, {"name", "Ayu Lestari"},
              {"type", "text"},  {"body", "halo"}, {"createdAt", "2026-03-02T08:00:00Z"},
              {"viewed", viewed}};
    // update() overwrites keys already set, so {"type", "video"} in extra replaces "text" while
    // the other defaults stay.
    s.update(extra);
    return s;
}

class StoryViewerTest : public velto::chat::test::ChatFixture
{
protected:
    // The own id has to be known before a viewer opens: telling own stories from others' depends
    // on it. With loadMe() awaited here, "me" is the own user in all the tests.
    StoryViewerTest()
    {
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}, {"name", "Saya"}}}});
        velto::test::await(api->loadMe());
        // One prefix answer covers the view, reaction and reply posts; a test that cares which
        // were sent counts them by full path.
        backend.onPrefix("POST", u"/chat/api/stories/"_s,
                         [](const velto::test::RecordedRequest &, velto::test::Responder r) {
                             r.json(200, Json::object());
                         });
    }

    // Two other people (u1: a seen and an unseen story; u2: one text story), groups in order.
    StoryViewerState::Groups others() const
    {
        return {{story("a1", "u1", true), story("a2", "u1")}, {story("b1", "u2")}};
    }

    // Takes the groups by value, so the viewer works on its own copy and a test may change its
    // list afterwards. The index is passed on unchecked, as clamping it is the viewer's part.
    std::unique_ptr<StoryViewerState> open(StoryViewerState::Groups groups, int at)
    {
        auto viewer = std::make_unique<StoryViewerState>(*api);
        viewer->start(std::move(groups), at);
        return viewer;
    }

    QString currentId(const StoryViewerState &v) const
    {
        return v.story().value(u"id"_s).toString();
    }

    // Nothing timed by this clock moves between two advance() calls, so progress can be compared
    // with exact fractions.
    velto::test::ScopedManualClock time;
};

TEST_F(StoryViewerTest, OpensClampedAtTheFirstUnseenStory)
{
    // With two groups, index 9 becomes 1 and -3 becomes 0. Within group 0, a1 is seen, so the
    // viewer starts at a2.
    EXPECT_EQ(currentId(*open(others(), 0)), u"a2"_s);
    EXPECT_EQ(currentId(*open(others(), 9)), u"b1"_s);
    EXPECT_EQ(currentId(*open(others(), -3)), u"a2"_s);
    // All seen: the first; one's own group: always the first.
    EXPECT_EQ(currentId(*open({{story("a1", "u1", true), story("a2", "u1", true)}}, 0)), u"a1"_s);
    EXPECT_EQ(currentId(*open({{story("m1", "me", true), story("m2", "me")}}, 0)), u"m1"_s);
}

TEST_F(StoryViewerTest, TextDurationsByBodyLength)
{
    // The values fit 5000 ms plus 40 ms per character, held between 6000 and 14000: 100 characters
    // give 5000 + 4000 = 9000, 900 would give 41000 and stop at 14000.
    const std::pair<int, int> cases[] = {
        {0, 6000}, {25, 6000}, {100, 9000}, {225, 14000}, {900, 14000}};
    for (const auto &[length, ms] : cases)
        EXPECT_EQ(StoryViewerState::textDurationMs(QString(length, u'x')), ms) << length;
}

TEST_F(StoryViewerTest, VideoRangeFromTrimAndLength)
{
    struct Case
    {
        const char *style;
        double duration;
        double start;
        double end;
    };
    // Trims count only while trimPending is true. A start past the end is pulled back to 0.2 s
    // before it (9 becomes 4.8 of 5), an end past the length is cut to the length, and an end
    // before the start is dropped in favour of the length. With the length unknown (0), trimEnd
    // sets the end, and without that the range is one second.
    const Case cases[] = {
        {R"({})", 3, 0, 3},
        {R"({"trimPending": true, "trimStart": 9, "trimEnd": 20})", 5, 4.8, 5},
        {R"({"trimPending": true, "trimStart": 2, "trimEnd": 1})", 5, 2, 5},
        {R"({"trimPending": true, "trimStart": 2, "trimEnd": 4})", 5, 2, 4},
        {R"({"trimPending": false, "trimStart": 2, "trimEnd": 4})", 5, 0, 5},
        {R"({"trimPending": true, "trimEnd": 3})", 0, 0, 3},
        {R"({})", 0, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        auto v = open(
            {{story(
                "v", "u1", false,
                {{"type", "video"}, {"attachmentId", "att"}, {"style", Json::parse(c.style)}})}},
            0);
        const auto range = v->videoRange(c.duration);
        EXPECT_NEAR(range.start, c.start, 1e-9);
        EXPECT_NEAR(range.end, c.end, 1e-9);
    }
}

TEST_F(StoryViewerTest, ProgressDurationOfAVideoFollowsItsRange)
{
    // Lengths in milliseconds are held between 500 and 600000. A length of 0 takes the one-second
    // fallback range, hence 1000 rather than 500.
    const std::pair<qint64, int> cases[] = {{3000, 3000}, {300, 500}, {700000, 600000}, {0, 1000}};
    for (const auto &[length, ms] : cases) {
        auto v = open({{story("v", "u1", false, {{"type", "video"}, {"attachmentId", "att"}})}}, 0);
        EXPECT_TRUE(v->videoSource().isValid());
        EXPECT_FALSE(v->isReady());
        v->videoReady(length);
        EXPECT_EQ(v->durationMs(), ms) << length;
        EXPECT_TRUE(v->videoShouldPlay());
    }
}

TEST_F(StoryViewerTest, AnyOfSixReasonsPausesAndFreezesTheProgress)
{
    using Set = void (*)(StoryViewerState &, bool);
    const std::pair<const char *, Set> reasons[] = {
        {"holding", [](StoryViewerState &v, bool on) { v.setHolding(on); }},
        {"sheet", [](StoryViewerState &v, bool on) { v.setSheetOpen(on); }},
        {"background", [](StoryViewerState &v, bool on) { v.setInBackground(on); }},
        {"reply focus", [](StoryViewerState &v, bool on) { v.setReplyFocused(on); }},
        {"drag", [](StoryViewerState &v, bool on) { on ? v.dragBy(30) : v.dragEnd(0); }},
    };
    for (const auto &[name, set] : reasons) {
        SCOPED_TRACE(name);
        auto v = open(others(), 1); // b1, 6000 ms
        // 1500 of 6000 ms is a quarter.
        time.clock.advance(1500ms);
        EXPECT_NEAR(v->progress(), 0.25, 0.01);
        set(*v, true);
        EXPECT_TRUE(v->isPaused());
        EXPECT_EQ(v->pauseMark(), std::string_view(name) == "background");
        // Ten seconds exceed the whole story, so a pause that failed to stop the timer would show
        // as a finished story, not just as a small drift.
        time.clock.advance(10s);
        EXPECT_NEAR(v->progress(), 0.25, 0.01);
        EXPECT_EQ(currentId(*v), u"b1"_s);
        set(*v, false);
        EXPECT_FALSE(v->isPaused());
        // Progress goes on from the frozen quarter: another 1500 ms makes half, and the ten paused
        // seconds add nothing.
        time.clock.advance(1500ms);
        EXPECT_NEAR(v->progress(), 0.5, 0.01);
    }
    // The sixth: media not loaded yet holds the photo's six seconds until it arrives.
    auto photo = open({{story("p", "u1", false, {{"type", "image"}, {"attachmentId", "att"}})}}, 0);
    EXPECT_TRUE(photo->isPaused());
    time.clock.advance(10s);
    EXPECT_EQ(photo->progress(), 0);
    photo->photoLoaded();
    EXPECT_FALSE(photo->isPaused());
    time.clock.advance(3s);
    EXPECT_NEAR(photo->progress(), 0.5, 0.01);
}

TEST_F(StoryViewerTest, TapsCompletionAndGroupsNavigate)
{
    // Starts at a2, the first unseen story, which leaves a1 to step back to.
    auto v = open(others(), 0);
    QSignalSpy closed(v.get(), &StoryViewerState::closeRequested);
    v->tap(0.1); // back within the group
    EXPECT_EQ(currentId(*v), u"a1"_s);
    v->tap(0.1); // first story of the first group: restarts
    EXPECT_EQ(currentId(*v), u"a1"_s);
    v->tap(0.5);
    v->tap(0.5);
    EXPECT_EQ(currentId(*v), u"b1"_s);
    v->fling(400);                     // right: previous group at its first unseen
    // With a2 now seen too, the group has no unseen story left and opens at its first.
    EXPECT_EQ(currentId(*v), u"a1"_s); // a2 was seen on the way
    v->fling(-400);
    EXPECT_EQ(currentId(*v), u"b1"_s);
    time.clock.advance(6100ms); // completes the last story of the last group
    ASSERT_EQ(closed.count(), 1);
    // The viewer has already asked to close; further input must not ask a second time, since the
    // host would handle the close twice.
    v->tap(0.9);
    v->fling(-400);
    time.clock.advance(10s);
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(StoryViewerTest, DragsCloseOrSpringBackAndSwipeUpActs)
{
    struct Case
    {
        double drag;
        double velocity;
        bool closes;
    };
    // Distance alone closes at 150 but not at 100; speed 900 makes 100 enough, yet cannot carry a
    // drag of 5, so a quick twitch leaves the viewer open.
    for (const Case c :
         {Case{100, 0, false}, Case{100, 900, true}, Case{150, 0, true}, Case{5, 900, false}}) {
        auto v = open(others(), 1);
        QSignalSpy closed(v.get(), &StoryViewerState::closeRequested);
        v->dragBy(c.drag);
        v->dragEnd(c.velocity);
        EXPECT_EQ(closed.count(), c.closes ? 1 : 0) << c.drag << " " << c.velocity;
        if (!c.closes) {
            EXPECT_EQ(v->drag(), 0);
        }
    }
    auto other = open(others(), 1);
    QSignalSpy focus(other.get(), &StoryViewerState::replyFocusRequested);
    other->dragBy(-40); // upward: the page stays put
    other->dragEnd(-500);
    EXPECT_EQ(focus.count(), 1);
    auto own = open({{story("m1", "me")}}, 0);
    QSignalSpy sheet(own.get(), &StoryViewerState::viewersRequested);
    // No drag comes before this: the upward speed alone is enough to open the viewers of an own
    // story.
    own->dragEnd(-500);
    EXPECT_EQ(sheet.count(), 1);
    // While typing, drags do nothing and a tap only drops the focus.
    other->setReplyFocused(true);
    QSignalSpy blur(other.get(), &StoryViewerState::replyBlurRequested);
    other->dragBy(200);
    EXPECT_EQ(other->drag(), 0);
    other->tap(0.9);
    EXPECT_EQ(blur.count(), 1);
    EXPECT_EQ(currentId(*other), u"b1"_s);
}

TEST_F(StoryViewerTest, ReportsOthersViewsOncePerRecordAndOwnNever)
{
    // The steps visit m1, a1, a2, a1, a2, so a1 and a2 are both shown twice.
    auto v = open({{story("m1", "me")}, {story("a1", "u1"), story("a2", "u1")}}, 0);
    v->next();
    v->next();
    v->prev();
    v->next();
    // Waiting for a2's post, the last one due, gives the earlier ones time to arrive before they
    // are counted.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return backend.count("POST", u"/chat/api/stories/a2/view"_s) == 1; }, 5000));
    EXPECT_EQ(backend.count("POST", u"/chat/api/stories/a1/view"_s), 1);
    EXPECT_EQ(backend.count("POST", u"/chat/api/stories/m1/view"_s), 0);
    // The viewer marks the record in its own groups as well, which is what later picks the first
    // unseen story.
    EXPECT_TRUE(v->groups()[1][0].value("viewed", false));
    // An id is one path segment, whatever it holds.
    auto odd = open({{story("x/../y?z", "u1")}}, 0);
    // The slashes and the question mark are percent-encoded; left bare, they would split the path
    // or start a query.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return backend.count("POST", u"/chat/api/stories/x%2F..%2Fy%3Fz/view"_s) == 1; },
        5000));
}

TEST_F(StoryViewerTest, VideoEndAndDriftAndFailure)
{
    auto v = open({{story("v1", "u1", false, {{"type", "video"}, {"attachmentId", "att"}})},
                   {story("b1", "u2")}},
                  0);
    v->videoReady(10000);
    v->videoPlaying(true);
    time.clock.advance(1s);
    v->videoPosition(5000); // the player ran ahead by more than 0.35 s: the bar follows
    EXPECT_NEAR(v->progress(), 0.5, 0.01);
    // 9970 of 10000 leaves 30 ms. The player is told to stop, and the move to the next story is
    // awaited on the event loop.
    v->videoPosition(9970); // within 0.04 s of the end
    EXPECT_FALSE(v->videoShouldPlay());
    ASSERT_TRUE(QTest::qWaitFor([&] { return currentId(*v) == u"b1"_s; }, 2000));

    // A stream that tells its length only later: the end waits for it.
    auto stream = open({{story("v3", "u1", false, {{"type", "video"}, {"attachmentId", "s"}})},
                        {story("b2", "u2")}},
                       0);
    // Length 0 means not known yet. The fallback range is one second, so the position of 1500
    // would already lie past its end; the viewer must not take that for the end of the video.
    stream->videoReady(0);
    stream->videoPlaying(true);
    stream->videoPosition(1500);
    EXPECT_EQ(currentId(*stream), u"v3"_s);
    stream->videoDuration(8000);
    EXPECT_EQ(stream->durationMs(), 8000);
    stream->videoPosition(7990);
    ASSERT_TRUE(QTest::qWaitFor([&] { return currentId(*stream) == u"b2"_s; }, 2000));

    auto broken = open({{story("v2", "u1", false, {{"type", "video"}, {"attachmentId", "x"}})}}, 0);
    // A failed video is no longer treated as one: it counts as ready and gets a fixed 5000 ms, so
    // it does not hold the viewer up for ever.
    broken->videoError();
    EXPECT_TRUE(broken->videoFailed());
    EXPECT_FALSE(broken->isVideo());
    EXPECT_EQ(broken->durationMs(), 5000);
    EXPECT_TRUE(broken->isReady());
}

TEST_F(StoryViewerTest, ReactionsReplyAndLimitPill)
{
    auto v = open(others(), 1);
    QSignalSpy sent(v.get(), &StoryViewerState::replySent);
    v->react(u"🔥"_s);
    v->react(u"👏"_s);
    // Both reactions are posted and both raise the serial, while the story keeps the latest.
    EXPECT_EQ(v->burstSerial(), 2);
    EXPECT_EQ(v->story().value(u"reaction"_s).toString(), u"👏"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return backend.count("POST", u"/chat/api/stories/b1/reaction"_s) == 2; }, 5000));
    // Blank after trimming, so no sending starts.
    v->sendReply(u"   "_s);
    EXPECT_FALSE(v->isSending());
    v->sendReply(u" Mantap "_s);
    EXPECT_TRUE(v->isSending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->isSending(); }, 5000));
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(v->flashText(), u"Balasan terkirim ke chat"_s);
    // The reply is the last request because both reaction posts were awaited before it was sent.
    const auto replies = backend.requests();
    EXPECT_EQ(replies.back().json(), Json({{"body", "Mantap"}}));
    time.clock.advance(1900ms);
    EXPECT_TRUE(v->flashText().isEmpty());

    StoryViewerState::Groups own(1);
    for (int i = 0; i < 15; ++i)
        own[0].push_back(story(("m" + std::to_string(i)).c_str(), "me"));
    // This viewer holds a copy of the fifteen stories, so the pop_back() below does not touch it.
    auto full = open(own, 0);
    QSignalSpy closed(full.get(), &StoryViewerState::closeRequested);
    full->addStory();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(full->flashText(), u"Maksimal 15 story aktif. Hapus salah satu dulu."_s);
    own[0].pop_back();
    auto room = open(own, 0);
    QSignalSpy added(room.get(), &StoryViewerState::closeRequested);
    EXPECT_EQ(room->myActive(), 14);
    room->addStory();
    ASSERT_EQ(added.count(), 1);
    // The close signal carries what the host should do next: here, open the way to a new story.
    EXPECT_EQ(added[0][0].toString(), u"add"_s);
}

TEST_F(StoryViewerTest, ViewersTallyInOrderOfFirstAppearance)
{
    // The entries mix two spellings, "id" or "userId" and "emoji" or "reaction", and both must be
    // read. Dimas has no reaction: he counts among the 4 views but not in the tally.
    backend.onJson("GET", u"/chat/api/stories/m1/viewers"_s, 200, Json::parse(R"({"viewers": [
        {"id": "u1", "name": "Ayu", "viewedAt": "2026-03-02T08:00:00Z", "emoji": "❤️"},
        {"userId": "u2", "name": "Budi", "reaction": "🔥"},
        {"id": "u3", "name": "Citra", "emoji": "❤️"},
        {"id": "u4", "name": "Dimas"}]})"));
    auto v = open({{story("m1", "me")}}, 0);
    v->openViewers();
    EXPECT_TRUE(v->isPaused());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->viewersLoading(); }, 5000));
    ASSERT_EQ(v->tally().size(), 2);
    EXPECT_EQ(v->tally()[0].toMap().value(u"emoji"_s), u"❤️"_s);
    EXPECT_EQ(v->tally()[0].toMap().value(u"count"_s), 2);
    EXPECT_EQ(v->tally()[1].toMap().value(u"emoji"_s), u"🔥"_s);
    EXPECT_EQ(v->viewers()[1].toMap().value(u"userId"_s), u"u2"_s);
    EXPECT_EQ(v->story().value(u"viewCount"_s), 4);
    v->closeViewers();
    EXPECT_FALSE(v->isPaused());
}

TEST_F(StoryViewerTest, DeletionMovesToTheStoryThatTakesItsPlace)
{
    backend.onPrefix("DELETE", u"/chat/api/stories/"_s,
                     [](const velto::test::RecordedRequest &r, velto::test::Responder out) {
                         if (r.path.endsWith(u"/bad"_s))
                             out.json(500, {{"error", "rusak"}});
                         else
                             out.json(200, Json::object());
                     });
    // An open sheet marks a deletion in progress, on success and on failure alike. qWaitFor tests
    // its condition before waiting, so this relies on deleteCurrent() opening the sheet before it
    // returns.
    const auto deleted = [&](StoryViewerState &v) {
        v.deleteCurrent();
        return QTest::qWaitFor([&] { return !v.isSheetOpen(); }, 5000);
    };
    // The last story of a group that keeps others: the group's new last story.
    auto v = open({{story("m1", "me"), story("m2", "me")}, {story("b1", "u2")}}, 0);
    // An own group opens at its first story, so one step is needed to stand on m2, the last.
    v->next();
    ASSERT_TRUE(deleted(*v));
    EXPECT_EQ(currentId(*v), u"m1"_s);
    EXPECT_EQ(v->flashText(), u"Story dihapus"_s);
    EXPECT_EQ(v->myActive(), 1);
    // The only story of the last group: the group before it.
    auto last = open({{story("b1", "u2")}, {story("m1", "me")}}, 1);
    ASSERT_TRUE(deleted(*last));
    EXPECT_EQ(currentId(*last), u"b1"_s);
    // The only story of the only group: the viewer closes.
    auto only = open({{story("m1", "me")}}, 0);
    QSignalSpy closed(only.get(), &StoryViewerState::closeRequested);
    only->deleteCurrent();
    // wait() sees only signals emitted after it starts; that works here because the close follows
    // the back-end's answer, which needs the event loop to run.
    ASSERT_TRUE(closed.wait(5000));
    // A refused deletion keeps the story and resumes it.
    auto bad = open({{story("bad", "me")}}, 0);
    ASSERT_TRUE(deleted(*bad));
    // The 500 answer for "/bad" must leave the record in place, as the story still exists on the
    // server.
    EXPECT_EQ(currentId(*bad), u"bad"_s);
    EXPECT_TRUE(bad->flashText().startsWith(u"Gagal menghapus: "_s));
}

} // namespace
