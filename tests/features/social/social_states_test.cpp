#include "core/api/vov_oda.h"
#include "features/chat/chat_api.h"
#include "features/social/my_social_section_state.h"
#include "features/social/social_api.h"
#include "features/social/social_post.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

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

} // namespace
} // namespace velto::social
