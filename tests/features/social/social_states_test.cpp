#include "core/api/vov_oda.h"
#include "features/chat/chat_api.h"
#include "features/social/my_social_section_state.h"
#include "features/social/post_card_state.h"
#include "features/social/social_api.h"
#include "features/social/social_post.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <QSignalSpy>
#include <QTest>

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
    SocialStateTest()
    {
        backend.listen();
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}}}});
        client = std::make_unique<core::VovOda>(backend.baseUrl());
        test::await(client->saveTokens(u"akses-1"_s, u"segar-1"_s));
        chat = std::make_unique<chat::ChatApi>(*client);
        api = std::make_unique<SocialApi>(*client, *chat);
    }

    test::FakeBackend backend;
    std::unique_ptr<core::VovOda> client;
    std::unique_ptr<chat::ChatApi> chat;
    std::unique_ptr<SocialApi> api;
};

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
    ASSERT_GE(requests.size(), 2);
    EXPECT_EQ(requests.at(0).path, u"/chat/api/me"_s);
    EXPECT_EQ(requests.at(1).path, u"/chat/api/feed"_s);
    EXPECT_EQ(requests.at(1).query.queryItemValue(u"userId"_s), u"me"_s);
    EXPECT_EQ(requests.at(1).query.queryItemValue(u"kind"_s), u"all"_s);
    EXPECT_EQ(requests.at(1).query.queryItemValue(u"limit"_s), u"6"_s);

    backend.onJson("GET", u"/chat/api/feed"_s, 500, {{"error", "x"}});
    section.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !section.isLoading(); }, 5000));
    EXPECT_TRUE(section.hasFailed());
    EXPECT_TRUE(section.posts().isEmpty());
}


TEST_F(SocialStateTest, ALikeAndASaveShowAtOnceAndRollBackWithAToastWhenRefused)
{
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

    backend.onJson("DELETE", u"/chat/api/posts/p1/like"_s, 500, {{"error", "rusak"}});
    card.like();
    EXPECT_FALSE(post.liked());
    EXPECT_EQ(post.likeCount(), 8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 5000));
    EXPECT_TRUE(post.liked());
    EXPECT_EQ(post.likeCount(), 9);
    EXPECT_TRUE(toasts.front().at(1).toBool());

    backend.onJson("POST", u"/chat/api/posts/p1/save"_s, 403, {{"error", "Tidak boleh"}});
    card.save();
    EXPECT_TRUE(post.saved());
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 2; }, 5000));
    EXPECT_FALSE(post.saved());

    // A double tap on a liked post plays the heart and sends nothing.
    backend.clearRequests();
    card.doubleTap();
    EXPECT_EQ(card.burst(), 1);
    EXPECT_TRUE(post.liked());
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
    for (Post *post : {&other, &own, &photo}) {
        card.setPost(post);
        card.markViewed();
        card.markViewed();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.viewCount() == 3; }, 5000));
    EXPECT_EQ(backend.count("POST", u"/chat/api/posts/v1/view"_s), 1);
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST_F(SocialStateTest, TheCardMenuFollowsOwnerAdministratorAndEverybodyElse)
{
    struct Case
    {
        const char *who;
        bool admin;
        Json post;
        QStringList keys;
    };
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

} // namespace
} // namespace velto::social
