/*
 * Checks the rules of the social pages on two levels. Plain functions are called straight with
 * tables of inputs and expected results, while SocialApi runs against a fake back-end that records
 * the requests it sends. Most answers come at once from fixed handlers; where timing matters, the
 * test keeps the responders and answers when it chooses. That is how the configuration is tested,
 * which SocialApi holds between calls and from which it tells whether the user is an
 * administrator.
 */
#include "core/api/vov_oda.h"
#include "features/chat/chat_api.h"
#include "features/social/social_api.h"
#include "features/social/social_post.h"
#include "features/social/social_screens.h"
#include "features/social/social_ui.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <QJSEngine>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {
namespace {

using core::Json;

TEST(SocialRules, AStripItemDroppedInAGapLandsThereCountingItselfOnlyBehindIt)
{
    // An item at index from is dropped into gap slot of a strip of count items, and should end at
    // index to. Gap 0 is before the first item and gap count behind the last.
    struct Case
    {
        int from, slot, count, to;
    };
    // Taking the item out moves the gaps behind it one forward: item 0 dropped into gap 2 lands at
    // 2 - 1 = 1. A slot outside the strip is first brought to its end: 9 becomes 3, and item 1
    // then lands at 3 - 1 = 2.
    const Case cases[] = {
        {0, 0, 3, 0},                // dropped where it was
        {0, 1, 3, 0},                // the gap just behind it is its own place too
        {0, 2, 3, 1}, {0, 3, 3, 2},  // towards the end: one less
        {2, 0, 3, 0}, {2, 1, 3, 1},  // towards the front: the gap itself
        {1, 9, 3, 2}, {1, -4, 3, 0}, // past either end
    };
    for (const Case &c : cases)
        EXPECT_EQ(SocialUi::reorderTarget(c.from, c.slot, c.count), c.to)
            << c.from << " to gap " << c.slot;
}

TEST(SocialRules, CountsAudiencesColoursAndTheLikesLine)
{
    // Below 1000 the number stands as it is. Up to ten of a unit one decimal is kept unless it is
    // zero, and it is rounded, so 9999 becomes 10rb; above that only whole units show, so 12345 is
    // 12rb.
    const std::vector<std::pair<qint64, QString>> counts{
        {999, u"999"_s},    {1000, u"1rb"_s},      {1500, u"1.5rb"_s},     {9999, u"10rb"_s},
        {12345, u"12rb"_s}, {1'000'000, u"1jt"_s}, {2'500'000, u"2.5jt"_s}};
    for (const auto &[n, text] : counts)
        EXPECT_EQ(compactCount(n), text) << n;
    // A missing name gives the bare label, and so does an empty one. An unknown audience falls
    // back to the label for everyone, even when a name comes with it.
    EXPECT_EQ(audienceLabel(u"department"_s, std::nullopt), u"Departemen"_s);
    EXPECT_EQ(audienceLabel(u"department"_s, u"SDM"_s), u"Departemen SDM"_s);
    EXPECT_EQ(audienceLabel(u"project"_s, u""_s), u"Grup projek"_s);
    EXPECT_EQ(audienceLabel(u"galaxy"_s, u"X"_s), u"Semua internal"_s);
    EXPECT_EQ(parseHex(u"#FF0000"_s)->rgba(), qRgba(255, 0, 0, 255));
    // The alpha comes last here, as in CSS. QColor reads eight digits with the alpha first, so the
    // text cannot simply be passed to it.
    EXPECT_EQ(parseHex(u"#FF000080"_s)->rgba(), qRgba(255, 0, 0, 0x80));
    for (const QString &bad : {u"FF0000"_s, u"#F00"_s, u"#GG0000"_s, QString()})
        EXPECT_FALSE(parseHex(bad)) << bad.toStdString();
    // The others are the total less the names shown: 5 - 1 = 4. When the names cover the total
    // that part is dropped, and without names the plain count is left.
    EXPECT_EQ(likesLine({u"Ayu"_s}, 5), u"Disukai Ayu dan 4 lainnya"_s);
    EXPECT_EQ(likesLine({u"Ayu"_s, u"Budi"_s}, 2), u"Disukai Ayu dan Budi"_s);
    EXPECT_EQ(likesLine({}, 3), u"3 suka"_s);
}

TEST(SocialRules, PostGettersAndStatsFollowTheirDefaults)
{
    Post post(Json{{"id", "p1"},
                   {"media", Json::array({{{"type", "video"}, {"width", 0}},
                                          {{"type", "image"}, {"attachmentId", "a2"}}})},
                   {"commentsEnabled", nullptr}});
    // The type is absent and commentsEnabled is null; both fall back to their defaults, an
    // ordinary post with comments open.
    EXPECT_EQ(post.kind(), u"post"_s);
    EXPECT_TRUE(post.commentsEnabled());
    // A first video without cover gives no thumbnail, whatever follows it.
    EXPECT_FALSE(post.thumbAttachmentId());
    // A width of 0 gives no usable ratio, so the upright 9:16 is taken: 9 / 16 = 0.5625.
    EXPECT_DOUBLE_EQ(post.media().front().aspect(), 0.5625);
    // Loose values are read strictly: 5.9 is cut to 5, not rounded, and the text "yes" is no
    // boolean and so leaves liked false.
    post.applyStats(Json{{"likeCount", 5.9}, {"liked", "yes"}, {"saved", true}});
    EXPECT_EQ(post.likeCount(), 5);
    EXPECT_FALSE(post.liked());
    EXPECT_TRUE(post.saved());
    PostComment comment{Json{{"id", "c1"}}};
    comment.addReply(PostComment{Json{{"id", "c2"}}});
    ASSERT_EQ(comment.replies().size(), 1u);
    EXPECT_EQ(comment.replies().front().id(), u"c2"_s);
}

TEST(SocialRules, CaptionTokensAndRoutesKeepEachValueOneSegment)
{
    // The stored name is Budi and the caption says @budi, so the match must ignore case. The slash
    // in the id checks the escaping.
    const std::vector<Json> mentions{{{"id", "u/1"}, {"username", "Budi"}}};
    const auto pieces =
        captionPieces(u"Lihat https://a.test/x). @budi @a #ab #a @nobody"_s, mentions);
    std::vector<std::pair<QString, QString>> tokens;
    // Pieces without a target are plain text. @a and #a end up there, being too short to count as
    // tokens.
    for (const CaptionPiece &p : pieces) {
        if (!p.target.isEmpty())
            tokens.emplace_back(p.text, p.target);
    }
    // The link keeps its closing signs in the text shown but not in the target. A mention of no
    // known user gets "-" in place of a route.
    const std::vector<std::pair<QString, QString>> expected{
        {u"https://a.test/x)."_s, u"https://a.test/x"_s},
        {u"@budi"_s, u"/social/u/u%2F1"_s},
        {u"#ab"_s, u"/social/tag/ab"_s},
        {u"@nobody"_s, u"-"_s}};
    EXPECT_EQ(tokens, expected);
    // Slash and question mark are escaped, so an id holding them stays one segment and cannot
    // start a query.
    EXPECT_EQ(postRoute(u"../x?y"_s), u"/social/post/..%2Fx%3Fy"_s);
    // For the feed, param is the tab's index as text; a missing or unknown tab gives 0, and Reels
    // with a capital is unknown. Segments are decoded after the split, so a%2Fb stays one value
    // and comes out as a/b. An unknown route has an empty screen.
    const std::vector<std::tuple<QString, QString, QString, bool>> routes{
        {u"/social"_s, u"feed"_s, u"0"_s, false},
        {u"/social?tab=explore"_s, u"feed"_s, u"2"_s, false},
        {u"/social?tab=Reels"_s, u"feed"_s, u"0"_s, false},
        {u"/social/new?reel=1"_s, u"new"_s, QString(), true},
        {u"/social/tag/k%26k"_s, u"tag"_s, u"k&k"_s, false},
        {u"/social/post/a%2Fb"_s, u"post"_s, u"a/b"_s, false},
        {u"/social/nope/x/y"_s, QString(), QString(), false}};
    for (const auto &[location, screen, param, reel] : routes) {
        const SocialTarget t = socialTarget(location);
        EXPECT_EQ(t.screen, screen) << location.toStdString();
        EXPECT_EQ(t.param, param) << location.toStdString();
        EXPECT_EQ(t.reel, reel) << location.toStdString();
    }
    // Entries that are not strings, like the 1 here, are dropped.
    EXPECT_EQ(composerPaths(QVariantMap{{u"paths"_s, QVariantList{1, u"/a.jpg"_s}}}),
              QStringList{u"/a.jpg"_s});
}

class SocialApiTest : public test::EnvTest
{
protected:
    SocialApiTest()
    {
        backend.listen();
        client = std::make_unique<core::VovOda>(backend.baseUrl());
        test::await(client->saveTokens(u"akses-1"_s, u"segar-1"_s));
        chat = std::make_unique<chat::ChatApi>(*client);
        api = std::make_unique<SocialApi>(*client, *chat);
    }

    // Declared in the order in which they build on each other: the client on the backend's
    // address, the chat API on the client, and the social API on both.
    test::FakeBackend backend;
    std::unique_ptr<core::VovOda> client;
    std::unique_ptr<chat::ChatApi> chat;
    std::unique_ptr<SocialApi> api;
};

TEST_F(SocialApiTest, EachCallSendsItsMethodPathAndBody)
{
    for (const char *method : {"GET", "POST", "PATCH", "DELETE"})
        backend.onPrefix(QByteArray(method), u"/chat/api/"_s,
                         [](const test::RecordedRequest &, test::Responder r) {
                             r.json(200, {{"ok", true}});
                         });
    const QString id = u"a/b"_s;
    struct Case
    {
        // A function and not a ready task: a QCoro task starts running as soon as it is created,
        // so stored tasks would send their requests before the loop clears the record.
        std::function<QCoro::Task<>()> call;
        const char *method;
        QString path;
        // Null means that the request must have no body at all, which is not the same as an empty
        // object, sent as {}.
        Json body;
    };
    // The calls differ in how they treat absent values, and the bodies pin that. report() and
    // update() leave the key out, dismissReports() sends commentId as null, and removePost() sends
    // an empty reason as it is.
    const std::vector<Case> cases{
        {[&]() -> QCoro::Task<> { co_await api->like(id, true); }, "POST",
         u"/chat/api/posts/a%2Fb/like"_s, Json::object()},
        {[&]() -> QCoro::Task<> { co_await api->like(id, false); }, "DELETE",
         u"/chat/api/posts/a%2Fb/like"_s, nullptr},
        {[&]() -> QCoro::Task<> { co_await api->view(id, 4200); },
         "POST",
         u"/chat/api/posts/a%2Fb/view"_s,
         {{"watchedMs", 4200}}},
        {[&]() -> QCoro::Task<> { co_await api->report(id, u"spam"_s, std::nullopt, QString()); },
         "POST",
         u"/chat/api/posts/a%2Fb/report"_s,
         {{"reason", "spam"}}},
        {[&]() -> QCoro::Task<> {
             const QStringList targets{u"k1"_s, u"k2"_s};
             co_await api->share(id, targets, u"lihat"_s);
         },
         "POST",
         u"/chat/api/posts/a%2Fb/share"_s,
         {{"conversationIds", Json::array({"k1", "k2"})}, {"note", "lihat"}}},
        {[&]() -> QCoro::Task<> { co_await api->dismissReports(id, std::nullopt); },
         "POST",
         u"/chat/api/moderation/reports/dismiss"_s,
         {{"postId", "a/b"}, {"commentId", nullptr}}},
        {[&]() -> QCoro::Task<> { co_await api->removePost(id, u""_s); },
         "POST",
         u"/chat/api/moderation/posts/a%2Fb/remove"_s,
         {{"reason", ""}}},
        {[&]() -> QCoro::Task<> { co_await api->update(id, u"x"_s, std::nullopt); },
         "PATCH",
         u"/chat/api/posts/a%2Fb"_s,
         {{"caption", "x"}}},
    };
    for (const Case &c : cases) {
        // Cleared before each call, so a size of 1 proves that this call sent exactly one request.
        backend.clearRequests();
        test::await(c.call());
        ASSERT_EQ(backend.requests().size(), 1);
        const auto &sent = backend.requests().front();
        EXPECT_EQ(sent.method, c.method) << c.path.toStdString();
        EXPECT_EQ(sent.path, c.path);
        if (c.body.is_null())
            EXPECT_TRUE(sent.body.isEmpty()) << c.path.toStdString();
        else
            EXPECT_EQ(sent.json(), c.body) << c.path.toStdString();
    }
}

TEST_F(SocialApiTest, FeedQueriesLeaveOutEmptyFiltersAndPagesEndWithoutACursor)
{
    // The bare 7 among the posts is skipped instead of spoiling the page, and a null cursor means
    // there is no next page.
    backend.onJson("GET", u"/chat/api/feed"_s, 200,
                   {{"posts", Json::array({{{"id", "p1"}}, 7})}, {"nextCursor", nullptr}});
    FeedQuery query;
    // These three are set but empty. The two filters are then left out of the query, while the
    // cursor is sent even when empty.
    query.hashtag = QString();
    query.q = QString();
    query.cursor = QString();
    const FeedPage page = test::await(api->feed(query));
    EXPECT_EQ(page.posts.size(), 1u);
    EXPECT_FALSE(page.next);
    const QUrlQuery sent = backend.requests().back().query;
    EXPECT_FALSE(sent.hasQueryItem(u"hashtag"_s));
    EXPECT_FALSE(sent.hasQueryItem(u"q"_s));
    EXPECT_FALSE(sent.hasQueryItem(u"saved"_s));
    EXPECT_TRUE(sent.hasQueryItem(u"cursor"_s));
}

TEST_F(SocialApiTest, TheAdministratorFlagIsForgottenAndReadAgain)
{
    bool admin = true;
    // The handler reads admin by reference, so changing the variable below changes the next
    // answer.
    backend.on("GET", u"/chat/api/social/config"_s,
               [&](const test::RecordedRequest &, test::Responder r) {
                   r.json(200, {{"isAdmin", admin}});
               });
    test::await(api->config());
    EXPECT_TRUE(api->isAdmin());
    admin = false;
    // Forgetting takes the right away at once, before any new request.
    api->forgetConfig();
    EXPECT_FALSE(api->isAdmin());
    test::await(api->config());
    EXPECT_FALSE(api->isAdmin());
}

TEST_F(SocialApiTest, CallersShareOneConfigRequestAndALateAnswerAfterSignOutIsDropped)
{
    // The handler keeps the responders and does not answer, so a request stays open until the test
    // answers it. waiting[0] belongs to the first request, and so on in order of arrival.
    std::vector<test::Responder> waiting;
    backend.on("GET", u"/chat/api/social/config"_s,
               [&](const test::RecordedRequest &, test::Responder r) { waiting.push_back(r); });
    const auto answered = [&](std::size_t n) {
        return QTest::qWaitFor([&] { return waiting.size() >= n; }, 5000);
    };
    int done = 0;
    // A coroutine lambda reaches its captures through the lambda object, so ask is a named local
    // that outlives the tasks it starts.
    const auto ask = [&](bool fresh) -> QCoro::Task<> {
        Json answer;
        if (fresh)
            answer = co_await api->reloadConfig();
        else
            answer = co_await api->config();
        EXPECT_TRUE(answer.contains("isAdmin"));
        ++done;
    };
    // Two screens open at once: one request, both get its answer.
    auto first = ask(false);
    auto second = ask(false);
    ASSERT_TRUE(answered(1));
    waiting[0].json(200, {{"isAdmin", true}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return done == 2; }, 5000));
    EXPECT_EQ(backend.requests().size(), 1);
    EXPECT_TRUE(api->isAdmin());
    // A held configuration handed out stays held.
    EXPECT_EQ(test::await(api->config()), Json({{"isAdmin", true}}));
    // A new request would have hung above, with no one to answer it, so that configuration came
    // from what was held.
    EXPECT_TRUE(api->isAdmin());

    // A reread keeps the held right until its answer takes it away.
    auto reread = ask(true);
    ASSERT_TRUE(answered(2));
    EXPECT_TRUE(api->isAdmin());
    waiting[1].json(200, {{"isAdmin", false}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return done == 3; }, 5000));
    EXPECT_FALSE(api->isAdmin());

    // The previous user's answer lands after the sign-out: the next user does not inherit it.
    api->forgetConfig();
    auto before = ask(false);
    ASSERT_TRUE(answered(3));
    // The second forgetting falls while the third request is open. The next call must not join
    // that request, so it sends a fourth one.
    api->forgetConfig();
    auto after = ask(false);
    ASSERT_TRUE(answered(4));
    // The late answer still completes the call that waited for it, and done reaches 4, but it must
    // not set the flag.
    waiting[2].json(200, {{"isAdmin", true}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return done == 4; }, 5000));
    EXPECT_FALSE(api->isAdmin());
    waiting[3].json(200, {{"isAdmin", false}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return done == 5; }, 5000));
    EXPECT_FALSE(api->isAdmin());
}

TEST(SocialRules, TheComposerTakesTheVideoAndEditHandedThroughItsRoute)
{
    // The route's extra reaches the page as a script value; read as it came, it was no map, and
    // a video finished in the studio opened an empty composer.
    QJSEngine engine;
    const QVariantMap edit{{u"file"_s, u"/tmp/senam.webm"_s}, {u"muted"_s, true}};
    const QJSValue extra = engine.toScriptValue(
        QVariantMap{{u"paths"_s, QStringList{u"/tmp/senam.webm"_s}}, {u"videoEdit"_s, edit}});
    // The argument is a variant holding a script value, so it has to be unpacked, down to the edit
    // map nested inside it.
    const QVariantMap args = SocialUi::composerArgs(QVariant::fromValue(extra));
    EXPECT_EQ(args.value(u"paths"_s).toStringList(), QStringList{u"/tmp/senam.webm"_s});
    EXPECT_EQ(args.value(u"videoEdit"_s).toMap().value(u"muted"_s), true);
}

} // namespace
} // namespace velto::social
