/*
 * Drives the social feature's state objects against a scripted HTTP back-end and checks both what
 * they show and which requests they send. The tests share one fixture holding the back-end, a
 * signed-in client and the two APIs; a test scripts its routes, acts on a state and then lets the
 * Qt event loop run until the answer shows or a time limit ends the wait. Scripting a route again
 * replaces its earlier answer, which is how success turns into failure halfway through a test.
 * Debounces and watch times follow the test environment's clock, which moves only when advanced,
 * while HTTP answers take real time.
 */
#include "core/api/vov_oda.h"
#include "core/media/media_relay.h"
#include "core/platform/camera.h"
#include "core/session_scope.h"
#include "features/chat/chat_api.h"
#include "features/chat/viewers/media_files.h"
#include "features/social/comments_state.h"
#include "features/social/composer_state.h"
#include "features/social/moderation_state.h"
#include "features/social/my_social_section_state.h"
#include "features/social/post_card_state.h"
#include "features/social/post_list_state.h"
#include "features/social/post_video_state.h"
#include "features/social/reel_page_state.h"
#include "features/social/social_api.h"
#include "features/social/social_post.h"
#include "features/social/social_screens.h"
#include "features/social/social_sheets.h"
#include "features/social/social_ui.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {
namespace {

using core::Json;

// A signed-in social client over a fresh fake back-end that knows the own chat id.
class SocialStateTest : public test::EnvTest
{
protected:
    // The back-end listens before its base URL is handed to the client, and the tokens are awaited
    // so that no test body starts before they are saved. The `me` route belongs here because
    // states that filter by the own id ask for it first.
    SocialStateTest()
    {
        backend.listen();
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}}}});
        client = std::make_unique<core::VovOda>(backend.baseUrl());
        test::await(client->saveTokens(u"akses-1"_s, u"segar-1"_s));
        chat = std::make_unique<chat::ChatApi>(*client);
        api = std::make_unique<SocialApi>(*client, *chat);
    }

    // Members are destroyed in reverse order of declaration: the social API goes first, then the
    // chat API and the client it was built from, and the back-end last. Keep this order when
    // adding one.
    test::FakeBackend backend;
    std::unique_ptr<core::VovOda> client;
    std::unique_ptr<chat::ChatApi> chat;
    std::unique_ptr<SocialApi> api;
};

// Loads the section twice, once with a feed that answers and once with one that fails. The own id
// has to come back before the feed is asked, because it is sent as the `userId` of that query.
TEST_F(SocialStateTest, TheOwnPostsCardAsksForTheOwnIdFirstAndFailsToTheProfileButton)
{
    backend.onJson("GET", u"/chat/api/feed"_s, 200,
                   Json::parse(R"({"posts": [{"id": "p1", "caption": "Halo", "kind": "reel"}]})"));
    MySocialSectionState section(*api);
    section.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !section.isLoading(); }, 5000));
    ASSERT_EQ(section.posts().size(), 1);
    auto *post = section.posts().front().value<Post *>();
    ASSERT_NE(post, nullptr);
    EXPECT_TRUE(post->isReel());
    EXPECT_FALSE(section.hasFailed());
    const auto &requests = backend.requests();
    // An ASSERT and not an EXPECT, since the lines below index the first two requests and would
    // read past the end if only one had been sent.
    ASSERT_GE(requests.size(), 2);
    EXPECT_EQ(requests.at(0).path, u"/chat/api/me"_s);
    EXPECT_EQ(requests.at(1).path, u"/chat/api/feed"_s);
    EXPECT_EQ(requests.at(1).query.queryItemValue(u"userId"_s), u"me"_s);
    EXPECT_EQ(requests.at(1).query.queryItemValue(u"kind"_s), u"all"_s);
    EXPECT_EQ(requests.at(1).query.queryItemValue(u"limit"_s), u"6"_s);

    // From here the feed answers 500. The post of the first load must go as well: a failed section
    // holds no posts next to its failure flag.
    backend.onJson("GET", u"/chat/api/feed"_s, 500, {{"error", "x"}});
    section.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !section.isLoading(); }, 5000));
    EXPECT_TRUE(section.hasFailed());
    EXPECT_TRUE(section.posts().isEmpty());
}

TEST_F(SocialStateTest, ALikeAndASaveShowAtOnceAndRollBackWithAToastWhenRefused)
{
    // The like count starts at 4 and is followed through the whole test: 5 on the tap, 9 from the
    // server, 8 on the second tap, and 9 again once that one is refused.
    Post post(Json{{"id", "p1"}, {"likeCount", 4}, {"liked", false}, {"saved", false}});
    PostCardState card(*api);
    card.setPost(&post);
    QSignalSpy toasts(&card, &PostCardState::toast);

    backend.onJson("POST", u"/chat/api/posts/p1/like"_s, 200, {{"likeCount", 9}});
    card.like();
    EXPECT_TRUE(post.liked());
    EXPECT_EQ(post.likeCount(), 5);
    // The server's count replaces the optimistic one; the like stays.
    ASSERT_TRUE(QTest::qWaitFor([&] { return post.likeCount() == 9; }, 5000));
    EXPECT_TRUE(post.liked());

    // Tapping a liked post takes the like back, so the same `like()` now sends DELETE. The refusal
    // has to restore the flag and the count together, to the server's 9 and not to the 4 the post
    // began with.
    backend.onJson("DELETE", u"/chat/api/posts/p1/like"_s, 500, {{"error", "rusak"}});
    card.like();
    EXPECT_FALSE(post.liked());
    EXPECT_EQ(post.likeCount(), 8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 5000));
    EXPECT_TRUE(post.liked());
    EXPECT_EQ(post.likeCount(), 9);
    // The second argument of the toast is true for a refused action; the composer test further
    // down reads it the same way.
    EXPECT_TRUE(toasts.front().at(1).toBool());

    backend.onJson("POST", u"/chat/api/posts/p1/save"_s, 403, {{"error", "Tidak boleh"}});
    card.save();
    EXPECT_TRUE(post.saved());
    // The spy keeps the toast of the refused unlike, so the refused save is the second one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 2; }, 5000));
    EXPECT_FALSE(post.saved());

    // A double tap on a liked post plays the heart and sends nothing.
    backend.clearRequests();
    card.doubleTap();
    EXPECT_EQ(card.burst(), 1);
    EXPECT_TRUE(post.liked());
    // The requests were cleared just before the double tap, so zero here speaks of the double tap
    // alone. The post is still liked from the rolled-back unlike, which is what this case needs.
    EXPECT_EQ(backend.requests().size(), 0);
}

TEST_F(SocialStateTest, AVideoCardCountsOneViewAndNeverTheOwnOnes)
{
    backend.onJson("POST", u"/chat/api/posts/v1/view"_s, 200, {{"viewCount", 3}});
    const Json video = Json::array({{{"type", "video"}, {"attachmentId", "a1"}}});
    Post other(Json{{"id", "v1"}, {"media", video}});
    Post own(Json{{"id", "v2"}, {"media", video}, {"mine", true}});
    Post photo(Json{{"id", "v3"}, {"media", Json::array({{{"type", "image"}}})}});
    PostCardState card(*api);
    // One card is reused for three posts and each is marked twice. The other person's video is
    // reported once, the own video is left out for its `mine` flag, and the photo because it holds
    // no video.
    for (Post *post : {&other, &own, &photo}) {
        card.setPost(post);
        card.markViewed();
        card.markViewed();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.viewCount() == 3; }, 5000));
    EXPECT_EQ(backend.count("POST", u"/chat/api/posts/v1/view"_s), 1);
    // Counting all requests, and not just those for `v1`, also rules out a view sent for `v2` or
    // `v3`.
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST_F(SocialStateTest, TheCardMenuFollowsOwnerAdministratorAndEverybodyElse)
{
    struct Case
    {
        // Names the case in the failure message only; nothing is chosen by it.
        const char *who;
        bool admin;
        Json post;
        QStringList keys;
    };
    // The keys are compared in order, so the table pins the menu's sequence as well as its
    // content. `viewers` appears only for the own video, an administrator gets `delete` and not
    // `remove` on an own post, and a post with status `removed` offers `restore` in place of
    // `remove`.
    const std::vector<Case> cases{
        {"other", false, {{"id", "p"}}, {u"share"_s, u"save"_s, u"report"_s}},
        {"owner of a video",
         false,
         {{"id", "p"}, {"mine", true}, {"media", Json::array({{{"type", "video"}}})}},
         {u"share"_s, u"save"_s, u"edit"_s, u"comments"_s, u"viewers"_s, u"delete"_s}},
        {"admin", true, {{"id", "p"}}, {u"share"_s, u"save"_s, u"report"_s, u"remove"_s}},
        {"admin, own post",
         true,
         {{"id", "p"}, {"mine", true}},
         {u"share"_s, u"save"_s, u"edit"_s, u"comments"_s, u"delete"_s}},
        {"admin, taken down",
         true,
         {{"id", "p"}, {"status", "removed"}},
         {u"share"_s, u"save"_s, u"report"_s, u"restore"_s}},
    };
    for (const Case &c : cases) {
        backend.onJson("GET", u"/chat/api/social/config"_s, 200, {{"isAdmin", c.admin}});
        // The API keeps the config it has read. Without forgetting it, the later cases would go on
        // with the `isAdmin` of the first one. The new config is awaited before the menu is read.
        api->forgetConfig();
        test::await(api->config());
        Post post(c.post);
        PostCardState card(*api);
        card.setPost(&post);
        QStringList keys;
        for (const QVariant &item : card.menuItems())
            keys << item.toMap().value(u"key"_s).toString();
        EXPECT_EQ(keys, c.keys) << c.who;
    }
}

// Post rows of a feed answer, by id.
Json feedRows(std::initializer_list<const char *> ids)
{
    // An explicit array, so that a call without ids gives `[]` and not a JSON null.
    Json rows = Json::array();
    for (const char *id : ids)
        rows.push_back({{"id", id}, {"caption", std::string("Isi ") + id}});
    return rows;
}

TEST_F(SocialStateTest, PagesAddOnlyPostsNotListedAndAPageOfAReplacedListingIsDropped)
{
    // Answers the test sends itself, at a moment of its choosing. The route handler refers to this
    // vector, so it has to outlive the requests made below.
    std::vector<test::Responder> later;
    backend.on("GET", u"/chat/api/feed"_s,
               [&](const test::RecordedRequest &request, test::Responder r) {
                   // The first page repeats `p2` within itself and the second page repeats it
                   // across pages. Cursor `c2` is answered at once only while nothing is held
                   // back; when it is asked again after the refresh, `later` already has an entry
                   // and the request is held too.
                   const QString cursor = request.query.queryItemValue(u"cursor"_s);
                   if (cursor.isEmpty())
                       r.json(200, {{"posts", feedRows({"p1", "p2", "p2"})}, {"nextCursor", "c2"}});
                   else if (cursor == u"c2"_s && later.empty())
                       r.json(200, {{"posts", feedRows({"p2", "p3"})}, {"nextCursor", "c3"}});
                   else
                       later.push_back(r);
               });
    PostListState list(*api);
    list.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.loading(); }, 5000));
    // Three rows came in, but `p2` came twice and is listed once.
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"limit"_s), u"12"_s);
    list.loadMore();
    // The second page brings `p2` and `p3`; only `p3` is new, so the list grows from 2 to 3 and
    // the new post goes to the end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.count() == 3 && !list.loadingMore(); }, 5000));
    EXPECT_EQ(list.at(2)->id(), u"p3"_s);

    // The next page is on its way when the list is refreshed: it belongs to the old listing.
    list.loadMore();
    // Waits until the back-end has received the `c3` request. Refreshing earlier would not show an
    // answer that is overtaken while on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.size() == 1; }, 5000));
    list.refresh();
    // The old listing held three posts, so a count of 2 shows that the refreshed first page has
    // taken its place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.count() == 2; }, 5000));
    // The overtaken page is answered last, with a post and a cursor that must both be ignored. If
    // it were taken, `p9` would make the count 3 and the next request would carry `c9`.
    later.front().json(200, {{"posts", feedRows({"p9"})}, {"nextCursor", "c9"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.loadingMore(); }, 5000));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(1)->id(), u"p2"_s);
    // Nor its cursor: the next page is the one after the fresh listing's first.
    list.loadMore();
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.size() == 2; }, 5000));
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"cursor"_s), u"c2"_s);
}

TEST_F(SocialStateTest, TheFourLiveEventsCountMergeReplaceAndRemove)
{
    // The own id must be known before the events arrive, because the second one is recognised as
    // one's own by comparing its `userId` with it.
    test::await(api->ensureMe());
    backend.onJson("GET", u"/chat/api/feed"_s, 200, {{"posts", feedRows({"p1", "p2"})}});
    backend.onJson("GET", u"/chat/api/posts/p1"_s, 200,
                   {{"post", {{"id", "p1"}, {"caption", "Sudah diubah"}}}});
    PostListState list(*api);
    list.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.count() == 2; }, 5000));
    struct Case
    {
        Json event;
        std::function<bool()> shows;
    };
    // The cases run in order on the same list and build on each other: the update needs `p1` still
    // at index 0, and the delete then moves `p2` there for the stats event. Reordering them
    // changes what the indexes mean.
    const std::vector<Case> cases{
        {{{"event", "post"}, {"postId", "p7"}, {"userId", "usr_lain"}},
         [&] { return list.newCount() == 1; }},
        // The own new post is not announced as news.
        {{{"event", "post"}, {"postId", "p8"}, {"userId", "me"}},
         [&] { return list.newCount() == 1; }},
        {{{"event", "post-update"}, {"postId", "p1"}},
         [&] { return list.at(0)->caption() == u"Sudah diubah"_s; }},
        {{{"event", "post-delete"}, {"postId", "p1"}}, [&] { return list.count() == 1; }},
        // The post behind the deleted one moved up, and its stats still find it.
        {{{"event", "post-stats"}, {"postId", "p2"}, {"likeCount", 41}},
         [&] { return list.at(0)->likeCount() == 41; }},
        // Events about posts not listed change nothing.
        {{{"event", "post-stats"}, {"postId", "p5"}, {"likeCount", 1}},
         [&] { return list.count() == 1; }},
    };
    // The update event carries only an id, so the new caption has to come from the `posts/p1`
    // route. That is why the conditions are waited for and not checked straight after
    // `applyEvent`.
    for (const Case &c : cases) {
        list.applyEvent(c.event);
        EXPECT_TRUE(QTest::qWaitFor(c.shows, 5000)) << c.event.dump();
    }
    // The feed route still answers with both posts, so the refresh brings the deleted `p1` back
    // and the count returns to 2. Refreshing also sets the number of new posts back to 0.
    list.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.count() == 2; }, 5000));
    EXPECT_EQ(list.newCount(), 0);
}

// Explore's search: a burst of typing asks once, 400 ms after the last key; a "#" query filters
// by the tag (an empty one by nothing), and submitting a "#" text opens the tag's route, lower-
// cased and kept one path segment.
TEST_F(SocialStateTest, ExploreWaitsForTheLastKeyAndTellsTagsFromWords)
{
    ExploreState explore(*api);
    QSignalSpy changes(&explore, &ExploreState::queryChanged);
    // Four edits, each followed by 399 ms, let 1596 ms pass in total without a change, because
    // each edit starts the 400 ms wait again. The spaces in the last text are there to be trimmed.
    for (const QString &text : {u"g"_s, u"gu"_s, u"gud"_s, u" gudang "_s}) {
        explore.textEdited(text);
        env.clock.advance(std::chrono::milliseconds(399));
    }
    EXPECT_EQ(changes.count(), 0);
    // This millisecond completes 400 ms since the last edit, and one change is announced for the
    // whole burst.
    env.clock.advance(std::chrono::milliseconds(1));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(explore.gridQuery(), u"gudang"_s);
    EXPECT_EQ(explore.gridHashtag(), QString());

    // Each entry holds the typed text, the expected query and the expected hashtag. The tag keeps
    // its capitals here (`K3`), unlike in the route built by `submitted()`.
    const std::vector<std::tuple<QString, QString, QString>> tags{
        {u"#K3"_s, QString(), u"K3"_s},
        // "#" alone: no tag and no words, the recent posts.
        {u"#"_s, QString(), QString()},
    };
    for (const auto &[text, query, hashtag] : tags) {
        explore.textEdited(text);
        env.clock.advance(std::chrono::milliseconds(400));
        EXPECT_EQ(explore.gridQuery(), query) << text.toStdString();
        EXPECT_EQ(explore.gridHashtag(), hashtag) << text.toStdString();
    }
    // The outer spaces and the `#` go, the rest is lower-cased, then the space becomes `%20` and
    // the slash `%2F`. An unescaped slash would cut the tag in two and open another route.
    EXPECT_EQ(explore.submitted(u"  #Gudang Baru/Cikarang "_s),
              u"/social/tag/gudang%20baru%2Fcikarang"_s);
    // Plain words give an empty route, which tells the caller that there is no tag page to open.
    EXPECT_EQ(explore.submitted(u"gudang"_s), QString());
}

// What a profile answer shows: the title's fallbacks, exact post and reel counts beside compact
// likes, the subtitle only from what is set, and "me" or one's own id as the own profile.
TEST_F(SocialStateTest, AProfileReadsItsTitleCountsSubtitleAndOwnerFromTheAnswer)
{
    test::await(api->ensureMe());
    struct Case
    {
        const char *userId;
        Json answer;
        const char *title, *posts, *likes, *subtitle;
        bool me;
    };
    // The title is `@username` if there is one, then the name, then `Profil`. Likes are shortened,
    // 15300 to `15rb` and 2500000 to `2.5jt`, while 1234 posts stay written out. Position and
    // department are joined by a dot, and one of them alone stands without it.
    const std::vector<Case> cases{
        {"me",
         {{"user", {{"id", "me"}, {"username", "dewi"}, {"name", "Dewi"}, {"department", "SDM"}}},
          {"counts", {{"posts", 1234}, {"reels", 3}, {"likes", 15300}}}},
         "@dewi",
         "1234",
         "15rb",
         "SDM",
         true},
        {"me",
         {{"user", {{"id", "me"}, {"name", "Dewi"}, {"position", "Staf"}, {"department", "SDM"}}},
          {"counts", {{"likes", 2500000}}}},
         "Dewi",
         "0",
         "2.5jt",
         "Staf · SDM",
         true},
        // An answer without a user or counts leaves the defaults.
        {"me", Json::object(), "Profil", "0", "0", "", true},
        {"usr_lain",
         {{"user", {{"id", "usr_lain"}, {"name", "Budi"}}}},
         "Budi",
         "0",
         "0",
         "",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // The user id is part of the path, so a profile loaded for the wrong user would not reach
        // this route.
        backend.onJson("GET", u"/chat/api/social/profile/"_s + QString::fromUtf8(c.userId), 200,
                       c.answer);
        SocialProfileState profile(*api);
        // Comes before `load()`, which needs the id for its request.
        profile.setUserId(QString::fromUtf8(c.userId));
        profile.load();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !profile.loading(); }, 5000));
        EXPECT_EQ(profile.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(profile.posts(), QString::fromUtf8(c.posts));
        EXPECT_EQ(profile.likes(), QString::fromUtf8(c.likes));
        EXPECT_EQ(profile.subtitle(), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(profile.me(), c.me);
    }
}

// A feed refreshed keeps its posts on screen until the new page is in; a grid, whose search
// changed what it lists, shows its loading state instead of the old results.
TEST_F(SocialStateTest, ARefreshKeepsTheFeedsPostsButShowsAGridLoading)
{
    // While `hold` is false the feed answers at once; when it is true the answers are parked here,
    // so the state can be looked at with a request still open.
    std::vector<test::Responder> held;
    bool hold = false;
    backend.on("GET", u"/chat/api/feed"_s, [&](const test::RecordedRequest &, test::Responder r) {
        if (!hold)
            return r.json(200, {{"posts", feedRows({"p1"})}});
        held.push_back(r);
    });
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        // The second round would otherwise find the answer parked by the first one, and its wait
        // for `held.size() == 1` would end before the new request arrived.
        held.clear();
        hold = false;
        PostListState list(*api);
        list.setKeepWhileLoading(keep);
        list.refresh();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.count() == 1 && !list.loading(); }, 5000));
        hold = true;
        // Changing the query is enough to load again; no `refresh()` is called here.
        list.setQuery(u"gudang"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.size() == 1; }, 5000));
        // With a request open in both rounds, a list that keeps its posts reports no loading and a
        // grid does.
        EXPECT_EQ(list.loading(), !keep);
        held.front().json(200, {{"posts", feedRows({"p2"})}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.at(0)->id() == u"p2"_s; }, 5000));
        EXPECT_FALSE(list.loading());
    }
}

// A post deleted, saved or published in one place shows in the other lists and on the own
// profile without the user pulling them to refresh.
TEST_F(SocialStateTest, ADeleteASaveAndAPublishReachTheListsAndTheProfileThatShowThem)
{
    test::await(api->ensureMe());
    // Each listing by its filter; what it holds can change between two requests.
    QHash<QString, Json> rows{{u"all"_s, feedRows({"p1", "p2"})},
                              {u"saved"_s, feedRows({"p1"})},
                              {u"me:post"_s, feedRows({"p2"})},
                              {u"me:reel"_s, Json::array()},
                              {u"usr_lain:post"_s, feedRows({"p1"})}};
    // Number of feed requests per filter, under the same keys as `rows`. The checks below use it
    // to tell a reload from a change made in place.
    QHash<QString, int> asked;
    backend.on("GET", u"/chat/api/feed"_s,
               [&](const test::RecordedRequest &request, test::Responder r) {
                   const QUrlQuery &q = request.query;
                   // `saved` is tested first, then a user id combined with the kind, for example
                   // `me:post`; a request with neither is the common feed, `all`.
                   const QString key =
                       q.hasQueryItem(u"saved"_s) ? u"saved"_s
                       : q.hasQueryItem(u"userId"_s)
                           ? q.queryItemValue(u"userId"_s) + u':' + q.queryItemValue(u"kind"_s)
                           : u"all"_s;
                   ++asked[key];
                   // The own posts' card asks as `me:all`, which has no entry in `rows`, so
                   // `value()` gives a null JSON. For that card only the number of requests
                   // matters.
                   r.json(200, {{"posts", rows.value(key)}});
               });
    backend.onJson("DELETE", u"/chat/api/posts/p1"_s, 200, {{"ok", true}});
    backend.onJson("POST", u"/chat/api/posts/p2/save"_s, 200, {{"ok", true}});
    int profileAsked = 0;
    int ownPosts = 1;
    backend.on("GET", u"/chat/api/social/profile/me"_s,
               [&](const test::RecordedRequest &, test::Responder r) {
                   // The fourth request is the one that fails. The first is the initial load, the
                   // second follows the deletion, the third the first publish and the fourth the
                   // publish of a reel, so an extra recount anywhere would move the failure to
                   // another step.
                   ++profileAsked;
                   if (profileAsked == 4)
                       return r.json(400, {{"error", "sibuk"}});
                   r.json(200, {{"user", {{"id", "me"}, {"name", "Dewi"}}},
                                {"counts", {{"posts", ownPosts}, {"reels", 0}, {"likes", 0}}}});
               });

    // The filters are set before the one `refresh()`, so the first request of the list already
    // carries them.
    const auto make = [&](const QString &kind, const QString &userId, bool saved) {
        auto list = std::make_unique<PostListState>(*api);
        list->setKind(kind);
        list->setUserId(userId);
        list->setSaved(saved);
        list->refresh();
        return list;
    };
    auto feed = make(u"all"_s, {}, false);
    auto saved = make(u"all"_s, {}, true);
    auto mine = make(u"post"_s, u"me"_s, false);
    auto myReels = make(u"reel"_s, u"me"_s, false);
    auto theirs = make(u"post"_s, u"usr_lain"_s, false);
    SocialProfileState profile(*api);
    profile.setUserId(u"me"_s);
    profile.load();
    // The own posts' card of the chat profile, which stays open under the community.
    MySocialSectionState section(*api);
    section.load();
    // The own reels are empty by design, so a count could not tell loaded from not yet loaded; the
    // loading flag is used for them, and likewise for the profile and the section.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return feed->count() == 2 && saved->count() == 1 && mine->count() == 1 &&
                   theirs->count() == 1 && !myReels->loading() && !profile.loading() &&
                   !section.isLoading();
        },
        5000));
    EXPECT_EQ(profile.posts(), u"1"_s);
    // Taken once everything has loaded, so the comparisons further down count only the reloads
    // caused by the steps after it.
    const auto before = asked;

    // Deleted from a card of the feed: the saved posts and the other profile drop it too, and
    // the profile shown recounts.
    PostCardState card(*api);
    // Index 0 is `p1`, which the saved posts and the other user's posts list as well.
    card.setPost(feed->at(0));
    card.deletePost();
    // Both lists drop the post in place. The request counts checked after the publish show that
    // the deletion made neither of them load again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved->count() == 0 && theirs->count() == 0; }, 5000));
    EXPECT_EQ(feed->count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return profileAsked == 2; }, 5000));
    // The section does ask again, since this is its second request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.value(u"me:all"_s) == 2; }, 5000));

    // Saved from the feed: only the saved posts load again, and show it.
    rows[u"saved"_s] = feedRows({"p2"});
    // With `p1` gone, index 0 of the feed is now `p2`, the post whose save route is scripted.
    card.setPost(feed->at(0));
    card.save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved->count() == 1; }, 5000));
    EXPECT_EQ(saved->at(0)->id(), u"p2"_s);

    // A new post of one's own: one's own posts and the own profile's counts, not the own reels
    // nor anybody else's posts (the feed follows it on its own).
    rows[u"me:post"_s] = feedRows({"p3", "p2"});
    // The answers change before the signal is sent, so the reloads it starts already find the new
    // count and rows.
    ownPosts = 2;
    // The argument tells a reel from a post: false makes the own posts load again, true further
    // down the own reels.
    Q_EMIT SocialUi::instance().published(false);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mine->count() == 2 && profile.posts() == u"2"_s; }, 5000));
    // One more than in the snapshot, and that one came from the save. Neither the deletion nor the
    // publish loaded the saved posts.
    EXPECT_EQ(asked.value(u"saved"_s), before.value(u"saved"_s) + 1);
    EXPECT_EQ(asked.value(u"me:reel"_s), before.value(u"me:reel"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked.value(u"me:all"_s) == 3; }, 5000));
    EXPECT_EQ(asked.value(u"usr_lain:post"_s), before.value(u"usr_lain:post"_s));
    EXPECT_EQ(asked.value(u"all"_s), before.value(u"all"_s));

    // A recount that fails keeps the profile on screen, and the next one goes through.
    Q_EMIT SocialUi::instance().published(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return profileAsked == 4; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.value(u"me:reel"_s) == 2; }, 5000));
    // The refused recount leaves the earlier 2 in place and does not blank the profile or put a
    // zero there.
    EXPECT_EQ(profile.posts(), u"2"_s);
    ownPosts = 3;
    Q_EMIT SocialUi::instance().published(false);
    // The fifth request succeeds and brings 3. This also shows that the failed one did not leave
    // the profile stuck as loading and unable to ask again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return profile.posts() == u"3"_s; }, 5000));
    EXPECT_TRUE(profile.errorText().isEmpty());
    EXPECT_FALSE(profile.loading());
}

TEST_F(SocialStateTest, AReelCountsAViewAfterOneUninterruptedSecondAndWatchedTimeAboveHalfOne)
{
    backend.onJson("POST", u"/chat/api/posts/r1/view"_s, 200, {{"viewCount", 12}});
    Post reel(Json{{"id", "r1"}, {"kind", "reel"}});
    ReelPageState page(*api);
    page.setPost(&reel);
    page.setActive(true);
    env.clock.advance(std::chrono::milliseconds(999));
    // Swiped on within the second: the count starts again when it comes back.
    page.setActive(false);
    env.clock.advance(std::chrono::milliseconds(5000));
    page.setActive(true);
    // Together with the first 999 ms the reel has now been active for 1998 ms, yet no view is
    // sent, because neither stretch reached 1000 ms on its own.
    env.clock.advance(std::chrono::milliseconds(999));
    EXPECT_EQ(backend.count("POST", u"/chat/api/posts/r1/view"_s), 0);
    env.clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reel.viewCount() == 12; }, 5000));
    // Leaving and coming back after the view was counted, then staying two seconds, must not count
    // it again; the total remains 1.
    page.setActive(false);
    page.setActive(true);
    env.clock.advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(backend.count("POST", u"/chat/api/posts/r1/view"_s), 1);

    // 500 ms is not above the half-second limit and sends nothing, 501 ms does. The watched time
    // goes to the same `view` route, told apart by its `watchedMs` body, so the count there rises
    // from 1 to 2.
    page.watched(500);
    page.watched(501);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return backend.count("POST", u"/chat/api/posts/r1/view"_s) == 2; }, 5000));
    EXPECT_EQ(backend.requests().back().json(), Json({{"watchedMs", 501}}));

    // The own reel is never counted.
    Post own(Json{{"id", "r2"}, {"kind", "reel"}, {"mine", true}});
    ReelPageState ownPage(*api);
    ownPage.setPost(&own);
    ownPage.setActive(true);
    env.clock.advance(std::chrono::milliseconds(2000));
    ownPage.watched(4000);
    // The clock has been advanced by hand, but a request would still need real time to arrive.
    // This pause gives an unwanted one the chance to show up before the count is read.
    QTest::qWait(50);
    EXPECT_EQ(backend.count("POST", u"/chat/api/posts/r2/view"_s), 0);
}

TEST_F(SocialStateTest, ModerationRowsFollowTheirFilterAndSayWhatWasReported)
{
    backend.on("GET", u"/chat/api/moderation/reports"_s,
               [](const test::RecordedRequest &request, test::Responder r) {
                   // The open and the resolved queue share one path and differ only in the
                   // `status` parameter.
                   if (request.query.queryItemValue(u"status"_s) == u"resolved"_s)
                       return r.json(200, {{"reports", Json::array()}});
                   r.json(200, Json::parse(R"({"reports": [
                       {"postId": "p1", "commentId": "c1", "commentAuthor": "Budi",
                        "commentDeleted": true, "reasons": ["spam", "xyz"], "count": 5,
                        "items": [{"reporter": "A", "note": "satu"}, {"reporter": "B", "note": ""},
                                  {"reporter": "C", "note": "tiga"}, {"reporter": "D", "note": "empat"}]},
                       {"postId": "p2", "kind": "reel", "ownerName": "Ayu", "postStatus": "removed",
                        "reasons": ["spam"], "count": 1}]})"));
               });
    backend.onJson("POST", u"/chat/api/moderation/posts/p3/remove"_s, 200, {{"ok", true}});
    ModerationState queue(*api);
    QSignalSpy toasts(&queue, &ModerationState::toast);
    queue.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !queue.loading(); }, 5000));
    ASSERT_EQ(queue.rows().size(), 2);
    const QVariantMap comment = queue.rows().at(0).toMap();
    EXPECT_EQ(comment.value(u"title"_s).toString(), u"Komentar Budi"_s);
    EXPECT_EQ(comment.value(u"text"_s).toString(), u"(dihapus)"_s);
    // The known reason `spam` is shown in words and the unknown `xyz` as it came. Only the start
    // of the line is compared; what follows the dot is left open.
    EXPECT_TRUE(comment.value(u"reasonsLine"_s)
                    .toString()
                    .startsWith(u"Alasan: Spam atau promosi, xyz · "_s));
    // Four items give two lines: the empty note of B is skipped and the one of D is left out.
    EXPECT_EQ(comment.value(u"notes"_s).toStringList(),
              QStringList({u"• A: satu"_s, u"• C: tiga"_s}));
    // The number is the report's own `count` of 5, not the number of items listed, which is 4.
    EXPECT_EQ(comment.value(u"count"_s).toString(), u"5 laporan"_s);
    // The comment is already deleted, so deleting it is no longer offered, while dismissing the
    // report still is.
    EXPECT_FALSE(comment.value(u"canDeleteComment"_s).toBool());
    EXPECT_TRUE(comment.value(u"canDismiss"_s).toBool());
    const QVariantMap reel = queue.rows().at(1).toMap();
    EXPECT_EQ(reel.value(u"title"_s).toString(), u"Reels Ayu"_s);
    EXPECT_EQ(reel.value(u"text"_s).toString(), u"(tanpa keterangan)"_s);
    // The post is already down, so restoring takes the place of taking down.
    EXPECT_FALSE(reel.value(u"canTakeDown"_s).toBool());
    EXPECT_TRUE(reel.value(u"canRestore"_s).toBool());

    // Another filter empties the list at once and says so in its own words.
    queue.setFilter(u"resolved"_s);
    // Read straight after `setFilter`, before the event loop can deliver an answer. The rows of
    // the old filter must not stand under the new one, even for a moment.
    EXPECT_TRUE(queue.rows().isEmpty());
    EXPECT_TRUE(queue.loading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !queue.loading(); }, 5000));
    EXPECT_EQ(queue.emptyTitle(), u"Belum ada yang ditindak"_s);
    EXPECT_TRUE(queue.emptyMessage().isEmpty());

    // Somebody who is no administrator is refused by the server, and the queue says why.
    backend.onJson("GET", u"/chat/api/moderation/reports"_s, 403,
                   {{"error", "Khusus admin komunitas"}, {"code", "forbidden"}});
    queue.setFilter(u"open"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !queue.loading(); }, 5000));
    EXPECT_TRUE(queue.rows().isEmpty());
    EXPECT_EQ(queue.errorText(), u"Khusus admin komunitas"_s);

    // A reason cleared before confirming is sent empty.
    queue.takeDown(u"p3"_s, u"   "_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 5000));
    EXPECT_EQ(toasts.front().at(0).toString(), u"Postingan diturunkan"_s);
    // Searches by method and does not take the last request, so other requests made around the
    // take-down do not matter. The spaces given as the reason arrive as an empty string.
    for (const auto &sent : backend.requests()) {
        if (sent.method == "POST") {
            EXPECT_EQ(sent.json(), Json({{"reason", ""}}));
        }
    }
    // The loop above has nothing to compare if no POST was sent, so this line makes sure there was
    // one, and only one.
    EXPECT_EQ(backend.count("POST", u"/chat/api/moderation/posts/p3/remove"_s), 1);
}

TEST_F(SocialStateTest, SharingLeavesTheAssistantOutAndReportingTwiceIsToldApart)
{
    backend.onJson("GET", u"/chat/api/conversations"_s, 200, Json::parse(R"({"conversations": [
                       {"id": "k1", "name": "Ayu Lestari", "otherUserId": "usr_ayu"},
                       {"id": "k2", "name": "Asisten", "otherUserId": "usr_ai_velto"},
                       {"id": "g1", "name": "Tim Gudang", "type": "group"}]})"));
    backend.onJson("POST", u"/chat/api/posts/p1/share"_s, 200, {{"sent", {"k1", "g1"}}});
    Post post(Json{{"id", "p1"}});
    ShareSheetState share(*api);
    share.setPost(&post);
    QSignalSpy done(&share, &ShareSheetState::done);
    share.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !share.loading(); }, 5000));
    QStringList shown;
    for (const QVariant &row : share.rows())
        shown << row.toMap().value(u"id"_s).toString();
    // `k2` is gone because its other user is the assistant; the group has no `otherUserId` and
    // stays.
    EXPECT_EQ(shown, QStringList({u"k1"_s, u"g1"_s}));
    share.toggle(u"k1"_s);
    share.toggle(u"g1"_s);
    share.send(u"  lihat ini  "_s);
    // A second tap while it is on its way sends nothing more.
    share.send(u"lagi"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() == 1; }, 5000));
    // The signal carries the number of conversations the post went to, here the two in the answer.
    EXPECT_EQ(done.front().at(0).toInt(), 2);
    EXPECT_EQ(backend.count("POST", u"/chat/api/posts/p1/share"_s), 1);
    // The body belongs to the first tap: its ids stand in the order they were toggled and its note
    // is trimmed. The word from the second tap appears nowhere.
    EXPECT_EQ(backend.requests().back().json(),
              Json({{"conversationIds", {"k1", "g1"}}, {"note", "lihat ini"}}));

    // Makes the route answer `duplicate: false` the first time and true afterwards. The flag is
    // set after the answer has been written, otherwise the first report would already count as a
    // repeat.
    bool reported = false;
    backend.on("POST", u"/chat/api/posts/p1/report"_s,
               [&](const test::RecordedRequest &, test::Responder r) {
                   r.json(200, {{"ok", true}, {"duplicate", reported}});
                   reported = true;
               });
    ReportSheetState report(*api);
    QSignalSpy toasts(&report, &ReportSheetState::toast);
    report.send(u"p1"_s, QString(), u"spam"_s, QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 5000));
    report.send(u"p1"_s, QString(), u"spam"_s, QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 2; }, 5000));
    // Both reports are answered with status 200, so only the `duplicate` field can have chosen
    // between the two texts.
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Terima kasih, laporan terkirim"_s);
    EXPECT_EQ(toasts.at(1).at(0).toString(), u"Anda sudah melaporkan ini sebelumnya"_s);
}

TEST_F(SocialStateTest, EachPublishStepThatFailsKeepsTheDraftForAnotherTry)
{
    backend.onJson("GET", u"/chat/api/social/config"_s, 200, {{"maxMedia", 10}});
    backend.onJson("GET", u"/chat/api/social/audiences"_s, 200, {{"internal", true}});
    // A real picture written to disk, because publishing has to open and upload the file at this
    // path.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = env.path(u"rapat.png"_s);
    ASSERT_TRUE(picture.save(path));
    ComposerState composer(*api);
    QSignalSpy toasts(&composer, &ComposerState::toast);
    QSignalSpy published(&composer, &ComposerState::published);
    composer.start({path}, u"Rapat pagi #sdm"_s);

    // The HTTP status that each of the two routes gives in one round; a 500 marks the step that is
    // to fail.
    struct Step
    {
        const char *what;
        int upload;
        int create;
    };
    // The first round stops at the upload, the second gets past it and stops at creating the post.
    // Both use the same composer, so the second round is itself a retry with the kept draft.
    for (const Step &step : {Step{"upload", 500, 200}, Step{"publish", 200, 500}}) {
        backend.onJson("POST", u"/chat/api/uploads"_s, step.upload,
                       {{"attachment", {{"id", "att_9"}}}});
        backend.onJson("POST", u"/chat/api/posts"_s, step.create, {{"post", {{"id", "p9"}}}});
        const auto before = toasts.size();
        composer.publish();
        // Busy is set within `publish()` itself, before anything has been answered, and is cleared
        // again once the failure is told.
        EXPECT_TRUE(composer.busy()) << step.what;
        ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() > before; }, 10000)) << step.what;
        EXPECT_TRUE(toasts.back().at(1).toBool()) << step.what;
        EXPECT_FALSE(composer.busy()) << step.what;
        EXPECT_EQ(composer.itemList().size(), 1) << step.what;
        EXPECT_EQ(composer.caption(), u"Rapat pagi #sdm"_s) << step.what;
        EXPECT_TRUE(published.isEmpty()) << step.what;
    }
    // Only the post route changes; the upload route still answers 200 from the second round.
    backend.onJson("POST", u"/chat/api/posts"_s, 200, {{"post", {{"id", "p9"}}}});
    composer.publish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return published.size() == 1; }, 10000));
    const Json sent = backend.requests().back().json();
    EXPECT_EQ(sent.value("caption", ""), "Rapat pagi #sdm");
    ASSERT_TRUE(sent.contains("media"));
    // The media entry refers to the picture by the id that the upload route answered, not by its
    // local path.
    EXPECT_EQ(sent["media"][0].value("attachmentId", ""), "att_9");
}

// The player cannot send the token: a post video opens the local relay's address for its
// attachment, the one address every chat video (a story's too) gets for that attachment.
TEST_F(SocialStateTest, APostVideoOpensTheRelaysAddressForItsAttachment)
{
    // `PostVideoState` is built without an API below, so the one of the fixture is installed as
    // the shared instance first. The guard takes it out again on leaving the test, before the
    // fixture destroys that API.
    SocialApi::setInstance(api.get());
    const auto restore = qScopeGuard([] { SocialApi::setInstance(nullptr); });
    PostVideoState video;
    video.setMedia({{u"attachmentId"_s, u"att_1"_s}});
    const QString upstream = chat->attachmentUrl(u"att_1"_s);
    EXPECT_EQ(video.source().host(), u"127.0.0.1"_s);
    EXPECT_NE(video.source().toString(), upstream);
    // The relay can lead its local address back to the upstream one, which shows that the address
    // stands for this attachment and not merely for some local port.
    EXPECT_EQ(core::MediaRelay::instance().upstreamOf(video.source()), QUrl(upstream));
    EXPECT_EQ(chat::authedMediaUrl(upstream), video.source());
    // A file on this machine is played as it is.
    const QUrl file = QUrl::fromLocalFile(u"/tmp/klip.webm"_s);
    EXPECT_EQ(chat::authedMediaUrl(file.toString()), file);
}

TEST_F(SocialStateTest, AVideoLoopsItsTrimWindowMutesShowsItsOverlaysAndCountsWatchedTime)
{
    const QVariantMap overlay{{u"text"_s, u"Halo"_s}, {u"start"_s, 1.0}, {u"end"_s, 2.0}};
    // The times in the media are seconds, while the player reports and receives milliseconds, so
    // 1.5 here appears as 1500 in the seeks below.
    const QVariantMap media{{u"attachmentId"_s, u"att_1"_s},
                            {u"meta"_s, QVariantMap{{u"trimStart"_s, 1.5},
                                                    {u"trimEnd"_s, 4.0},
                                                    {u"coverAt"_s, 2.0},
                                                    {u"overlays"_s, QVariantList{overlay}}}}};
    PostVideoState video;
    QSignalSpy seeks(&video, &PostVideoState::seekRequested);
    QSignalSpy plays(&video, &PostVideoState::playRequested);
    QSignalSpy watched(&video, &PostVideoState::watched);
    video.setMedia(media);
    // The player cannot loop by itself here, since it would run through the whole file; with a
    // trim window the state loops by asking for seeks.
    EXPECT_FALSE(video.selfLoop());
    EXPECT_DOUBLE_EQ(video.volume(), 1.0);
    video.setMutedAll(true);
    EXPECT_DOUBLE_EQ(video.volume(), 0.0);

    // A card's video stands paused on its cover frame.
    video.ready(6000);
    ASSERT_EQ(seeks.size(), 1);
    // `takeFirst` also removes the seek from the spy. The later `isEmpty` checks and further
    // `takeFirst` calls depend on none being left over.
    EXPECT_EQ(seeks.takeFirst().at(0).toLongLong(), 2000);
    EXPECT_TRUE(plays.isEmpty());

    // Made the current reel: from the trim start, and past the trim end back to it.
    video.setActive(true);
    EXPECT_EQ(seeks.takeFirst().at(0).toLongLong(), 1500);
    EXPECT_EQ(plays.size(), 1);
    video.setPlaying(true);
    // 1600 ms lies between the overlay's start at 1.0 s and its end at 2.0 s, and inside the trim
    // window, so the text shows and no seek is asked for.
    video.positionChanged(1600);
    EXPECT_EQ(video.overlays().size(), 1);
    EXPECT_TRUE(seeks.isEmpty());
    // 3960 ms is 40 ms short of the trim end and already asks for the jump back. The overlays
    // still follow the reported 3960 and not the target 1500, at which the text would be visible.
    video.positionChanged(3960);
    EXPECT_EQ(seeks.takeFirst().at(0).toLongLong(), 1500);
    EXPECT_TRUE(video.overlays().isEmpty());

    // Watched: the time between each play and pause, told once when the view goes.
    env.clock.advance(std::chrono::milliseconds(1200));
    video.setActive(false);
    // Passes while the video is inactive and must not count: 1200 ms before and 300 ms after give
    // the expected 1500.
    env.clock.advance(std::chrono::milliseconds(5000));
    video.setActive(true);
    env.clock.advance(std::chrono::milliseconds(300));
    video.finish();
    // The second call tells nothing more, so a view that ends twice is reported once.
    video.finish();
    ASSERT_EQ(watched.size(), 1);
    EXPECT_EQ(watched.front().at(0).toLongLong(), 1500);
}

TEST_F(SocialStateTest, ACommentLikeStaysAsTappedAndMentionsAreAskedAsTheWordGrows)
{
    backend.onJson("GET", u"/chat/api/posts/p1/comments"_s, 200,
                   Json::parse(R"({"comments": [{"id": "c1", "body": "Mantap", "likeCount": 2,
                                                 "liked": false, "userId": "usr_ayu"}]})"));
    // Read by the handler each time it answers, so assigning it later changes the next answer
    // without scripting the route again.
    int likeStatus = 500;
    backend.on("POST", u"/chat/api/comments/c1/like"_s,
               [&](const test::RecordedRequest &, test::Responder r) {
                   r.json(likeStatus, likeStatus == 200 ? Json{{"liked", true}, {"likeCount", 7}}
                                                        : Json{{"error", "rusak"}});
               });
    std::vector<test::Responder> lookups;
    backend.on("GET", u"/chat/api/users"_s,
               [&](const test::RecordedRequest &, test::Responder r) { lookups.push_back(r); });
    Post post(Json{{"id", "p1"}});
    CommentsState comments(*api);
    comments.setPost(&post);
    QSignalSpy toasts(&comments, &CommentsState::toast);
    comments.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return comments.rows().size() == 1; }, 5000));
    // Fetches the row anew on each call, because a copy taken once would not show the later
    // changes.
    const auto row = [&] { return comments.rows().front().toMap(); };
    const auto likes = [&] { return backend.count("POST", u"/chat/api/comments/c1/like"_s); };

    // Refused by the server: the heart stays as tapped, and nothing is said.
    comments.like(u"c1"_s);
    EXPECT_TRUE(row().value(u"liked"_s).toBool());
    EXPECT_EQ(row().value(u"likeCount"_s).toInt(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return likes() == 1; }, 5000));
    // Long enough for a rollback or a toast to appear if the refusal caused one. Unlike the post
    // card, the comment keeps its local like.
    QTest::qWait(100);
    EXPECT_TRUE(row().value(u"liked"_s).toBool());
    EXPECT_EQ(row().value(u"likeCount"_s).toInt(), 3);
    EXPECT_TRUE(toasts.isEmpty());
    // Taken by the server: its numbers replace the local ones.
    likeStatus = 200;
    comments.like(u"c1"_s);
    // The second tap takes the like back locally, 3 to 2, until the answer says liked with 7 and
    // the heart returns. Both taps use the same POST route.
    EXPECT_FALSE(row().value(u"liked"_s).toBool());
    EXPECT_EQ(row().value(u"likeCount"_s).toInt(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return row().value(u"likeCount"_s).toInt() == 7; }, 5000));
    EXPECT_TRUE(row().value(u"liked"_s).toBool());

    // Every new word asks at once; the text and the cursor of one keystroke ask once.
    comments.typed(u"Keren @r"_s, 8);
    // The same text and cursor again, as when one keystroke is announced twice. Three calls to
    // `typed` therefore lead to two requests, for `r` and `ri`.
    comments.typed(u"Keren @r"_s, 8);
    comments.typed(u"Keren @ri"_s, 9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lookups.size() == 2; }, 5000));
    QTest::qWait(100);
    ASSERT_EQ(lookups.size(), 2u);
    // Collects the searched words in the order the back-end received them. `value()` gives an
    // empty string past the end, so a lookup that was not sent fails the comparison without
    // breaking the index.
    const auto asked = [&](qsizetype i) {
        QStringList words;
        for (const test::RecordedRequest &request : backend.requests()) {
            if (request.path == u"/chat/api/users"_s)
                words << request.query.queryItemValue(u"q"_s);
        }
        return words.value(i);
    };
    EXPECT_EQ(asked(0), u"r"_s);
    EXPECT_EQ(asked(1), u"ri"_s);
    // The older question answered last does not overwrite the newer one's answer.
    lookups[1].json(200, Json::parse(R"({"users": [
        {"id": "usr_rina", "name": "Rina", "username": "rina"},
        {"id": "usr_ai_velto", "name": "Asisten", "username": "asisten"},
        {"id": "usr_tanpa", "name": "Tanpa Nama"}]})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !comments.suggestions().isEmpty(); }, 5000));
    // The lookup for `r` is answered after the one for `ri`. If it were taken, Rudi would replace
    // Rina in the list.
    lookups[0].json(200, Json::parse(R"({"users": [
        {"id": "usr_rudi", "name": "Rudi", "username": "rudi"}]})"));
    QTest::qWait(100);
    // Never the assistant, never a colleague without a username.
    ASSERT_EQ(comments.suggestions().size(), 1);
    EXPECT_EQ(comments.suggestions().front().toMap().value(u"username"_s).toString(), u"rina"_s);
    // A space after the name clears the list, and an answer that comes after it shows nothing.
    comments.typed(u"Keren @rin"_s, 10);
    // The lookup has to be on its way before the space is typed; otherwise there would be no late
    // answer to ignore.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lookups.size() == 3; }, 5000));
    comments.typed(u"Keren @rin "_s, 11);
    EXPECT_TRUE(comments.suggestions().isEmpty());
    lookups[2].json(200, Json::parse(R"({"users": [
        {"id": "usr_rina", "name": "Rina", "username": "rina"}]})"));
    QTest::qWait(100);
    EXPECT_TRUE(comments.suggestions().isEmpty());
}

TEST_F(SocialStateTest, ASharedPostIsKeptOnlyWhenFoundAndForgottenAtSignOut)
{
    int status = 500;
    backend.on("GET", u"/chat/api/posts/s1"_s,
               [&](const test::RecordedRequest &, test::Responder r) {
                   // The body is the same for a failure and a success, so the card has to judge by
                   // the status and not by the post it contains.
                   r.json(status, {{"post", {{"id", "s1"}, {"caption", "Dibagikan"}}}});
               });
    // Builds a new card on each call and destroys it on return, so whatever is remembered between
    // two calls is held outside the card. The wait uses EXPECT, since an ASSERT cannot be used in
    // a lambda that returns a value.
    const auto shown = [&] {
        auto card = std::make_unique<SharedPostState>(*api);
        card->setPostId(u"s1"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return card->status() != u"waiting"_s; }, 5000));
        return card->status();
    };
    const auto asked = [&] { return backend.count("GET", u"/chat/api/posts/s1"_s); };
    EXPECT_EQ(shown(), u"unavailable"_s);
    // A failure is not kept: the next card asks again.
    status = 200;
    EXPECT_EQ(shown(), u"available"_s);
    // One request for the failure and one for the success. The card after that is served from what
    // was kept, so the number stays at 2.
    EXPECT_EQ(asked(), 2);
    EXPECT_EQ(shown(), u"available"_s);
    EXPECT_EQ(asked(), 2);
    // Resetting the session drops the kept post, and the next card asks a third time.
    core::SessionScope::instance().reset();
    EXPECT_EQ(shown(), u"available"_s);
    EXPECT_EQ(asked(), 3);
}

TEST_F(SocialStateTest, AReelLongerThanTheLimitIsRefusedBeforeAnythingIsUploaded)
{
    backend.onJson("GET", u"/chat/api/social/config"_s, 200, {{"maxReelSeconds", 60}});
    backend.onJson("GET", u"/chat/api/social/audiences"_s, 200, {{"internal", true}});
    const QString path = env.path(u"senam.webm"_s);
    QFile clip(path);
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    // The content is only filler and no playable video; the duration checked below comes from
    // `setProbe`.
    clip.write(QByteArray(4096, 'v'));
    clip.close();
    ComposerState composer(*api);
    QSignalSpy toasts(&composer, &ComposerState::toast);
    composer.setReel(true);
    composer.start({path}, QString());
    // The 60-second limit comes from this config, so it is awaited before publishing.
    test::await(api->config());
    // What the player read of the picked file; a size it did not tell stays unknown.
    composer.setProbe(0, 0, 0, 61.6);
    composer.publish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 5000));
    // 61.6 seconds is over the limit of 60 and is shown as the whole number 62.
    EXPECT_EQ(toasts.front().at(0).toString(), u"Video 62 detik. Potong menjadi maks. 60 detik."_s);
    EXPECT_FALSE(composer.busy());
    EXPECT_EQ(backend.count("POST", u"/chat/api/uploads"_s), 0);
    EXPECT_EQ(composer.itemList().size(), 1);
}

TEST_F(SocialStateTest, AnEditedReelSendsItsCoverApartAndItsEditAsTheMediaMeta)
{
    backend.onJson("GET", u"/chat/api/social/config"_s, 200, {{"maxReelSeconds", 60}});
    backend.onJson("GET", u"/chat/api/social/audiences"_s, 200, {{"internal", true}});
    backend.onJson("POST", u"/chat/api/uploads"_s, 200, {{"attachment", {{"id", "att_5"}}}});
    backend.onJson("POST", u"/chat/api/posts"_s, 200, {{"post", {{"id", "p5"}}}});
    const QString path = env.path(u"senam.webm"_s);
    const QString cover = env.path(u"cover-1.jpg"_s);
    // Both files are written because publishing uploads the video and the cover separately.
    for (const QString &file : {path, cover}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(2048, 'v'));
    }
    // The editor cut a 75-second video to 50 seconds: within the reel limit.
    editor::VideoEditResult edit;
    edit.file = path;
    edit.duration = 75;
    edit.trimStart = 10;
    // The length that counts against the limit is the end minus the start, 60 - 10 = 50 seconds;
    // the full 75 would be refused.
    edit.trimEnd = 60;
    edit.muted = true;
    edit.coverAt = 12.345;
    edit.cover = cover;
    edit.width = 720;
    edit.height = 1280;
    editor::TextOverlay text;
    text.text = u"Senam pagi"_s;
    edit.overlays.push_back(text);
    ComposerState composer(*api);
    QSignalSpy published(&composer, &ComposerState::published);
    composer.setReel(true);
    composer.start({path}, u"Senam"_s, edit.toVariant());
    test::await(api->config());
    // The badge sums up the edit: the trimmed 50 seconds, muted, with text.
    EXPECT_EQ(composer.itemList().front().toMap().value(u"badge"_s).toString(),
              u"50 dtk · bisu · teks"_s);
    composer.publish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return published.size() == 1; }, 10000));
    EXPECT_EQ(backend.count("POST", u"/chat/api/uploads"_s), 2);
    const Json entry = backend.requests().back().json()["media"][0];
    // The expected keys are not in alphabetical order, so the comparison pins the order in which
    // the composer writes them.
    std::vector<std::string> keys;
    for (auto it = entry.begin(); it != entry.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"attachmentId", "type", "width", "height", "duration",
                                              "coverAttachmentId", "meta"}));
    EXPECT_EQ(entry["width"], 720);
    // The entry states the full length of the file, 75 seconds and not the trimmed 50, because the
    // whole file is uploaded and the cut travels in `meta`.
    EXPECT_EQ(entry["duration"], 75.0);
    EXPECT_EQ(entry["coverAttachmentId"], "att_5");
    EXPECT_EQ(entry["meta"], edit.meta());
    // The cover time is rounded to two decimals, 12.345 to 12.35.
    EXPECT_EQ(entry["meta"]["coverAt"], 12.35);
}

TEST_F(SocialStateTest, TheAddSheetOffersEachModesSourcesAndARecordingBecomesTheReel)
{
    ComposerState composer(*api);
    // Reads the choices on each call, so the same lambda serves both modes.
    auto keys = [&] {
        QStringList out;
        for (const QVariant &row : composer.addChoices())
            out << row.toMap().value(u"key"_s).toString();
        return out;
    };
    EXPECT_EQ(keys(), (QStringList{u"gallery"_s, u"camera"_s, u"record"_s, u"text"_s}));
    // Choosing text alone gives the post a background colour and needs no file.
    composer.addFrom(u"text"_s);
    EXPECT_EQ(composer.background(), u"#0b1724"_s);

    core::FakeCamera camera;
    // The camera is a local object installed as the shared one, so the instance is cleared at the
    // end, before the object goes out of scope.
    core::Camera::setInstance(&camera);
    const QString recorded = env.path(u"rekaman.webm"_s);
    // Queued before the request: the fake hands this path over as the recording when the composer
    // asks for one.
    camera.answers.push_back(recorded);
    QSignalSpy toasts(&composer, &ComposerState::toast);
    composer.setReel(true);
    EXPECT_EQ(keys(), (QStringList{u"video"_s, u"record"_s}));
    composer.addFrom(u"record"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return composer.items().size() == 1; }, 5000));
    EXPECT_TRUE(composer.items().front().video);
    EXPECT_EQ(composer.items().front().path, recorded);
    ASSERT_EQ(camera.requests.size(), 1u);
    EXPECT_EQ(camera.requests.front(), core::CaptureKind::Video);

    // Without a camera the sheet's entry says why.
    camera.present = false;
    composer.addFrom(u"record"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 5000));
    EXPECT_TRUE(toasts.front().at(0).toString().startsWith(u"Gagal memilih media: "_s));
    // The failed attempt adds nothing and leaves the first recording in place.
    EXPECT_EQ(composer.items().size(), 1u);
    core::Camera::setInstance(nullptr);
}

} // namespace
} // namespace velto::social
