#include "tests/core/api/api_fixture.h"

#include "core/json_parse.h"

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::ApiTest;
using velto::test::kNoConnection;
using velto::test::Responder;

namespace {

class CacheTest : public ApiTest
{
protected:
    // /me answers with the account while online is set, else drops the connection.
    CacheTest()
    {
        backend.on("GET", u"/me"_s, [this](const auto &, Responder r) {
            if (online)
                r.json(200, {{"id", 7}, {"name", "Sari"}});
            else
                r.drop();
        });
    }
    bool online = true;
};

TEST_F(CacheTest, OfflineGetServesTheLastAnswerMarkedAsOffline)
{
    velto::test::await(client->get(u"/me"_s));
    const Json record = Json::parse(env.prefs->text(u"cache:/me"_s).value().toStdString());
    EXPECT_EQ(record.begin().key(), "at");
    EXPECT_EQ(record["data"], (Json{{"id", 7}, {"name", "Sari"}}));
    EXPECT_EQ(record["at"],
              env.clock.now().toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s).toStdString());

    online = false;
    const Json offline = velto::test::await(client->get(u"/me"_s));
    EXPECT_EQ(offline["name"], "Sari");
    EXPECT_EQ(offline["_offline"], true);
    EXPECT_EQ(offline["_cachedAt"], record["at"]);
    EXPECT_TRUE(client->isCachedAnswer());

    online = true;
    const Json fresh = velto::test::await(client->get(u"/me"_s));
    EXPECT_FALSE(fresh.contains("_offline"));
    EXPECT_FALSE(client->isCachedAnswer());
}

// An answer nested 100,000 deep (200 KB) is refused when it is read, as an invalid answer; the
// offline copy of a good one stays (its copy and dump for the offline store used to overflow the
// stack). An answer nested as deep as allowed is kept as any other.
TEST_F(CacheTest, AnAnswerNestedTooDeeplyIsInvalidAndTheOfflineCopyStays)
{
    const auto nested = [](int depth) {
        return "{\"data\":" + QByteArray(depth - 1, '[') + QByteArray(depth - 1, ']') + "}";
    };
    int depth = 0;
    backend.on("GET", u"/home"_s,
               [&](const auto &, Responder r) { r.bytes(200, nested(depth), "application/json"); });
    depth = 100'000;
    const auto e = failureOf(client->get(u"/home"_s));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->status(), 0);
    EXPECT_EQ(e->message(), u"Respons server tidak valid. Periksa koneksi Anda."_s);
    EXPECT_FALSE(env.prefs->text(u"cache:/home"_s));
    EXPECT_TRUE(failureOf(client->getJson(u"/home"_s)));

    // The offline copy wraps the answer in one more level, which must stay within the limit.
    depth = velto::core::kMaxJsonDepth - 1;
    const Json kept = velto::test::await(client->get(u"/home"_s));
    EXPECT_TRUE(kept["data"].is_array());
    const auto stored = env.prefs->text(u"cache:/home"_s);
    ASSERT_TRUE(stored);

    // Like no answer at all: the last good copy is shown, and kept.
    depth = 100'000;
    const Json offline = velto::test::await(client->get(u"/home"_s));
    EXPECT_EQ(offline["_offline"], true);
    EXPECT_EQ(env.prefs->text(u"cache:/home"_s), stored);
}

TEST_F(CacheTest, OnlyExactListedPathsWithoutQueryAndOnlyOnNoAnswer)
{
    backend.onJson("GET", u"/me/features"_s, 200, {{"features", Json::array()}});
    backend.onJson("GET", u"/chat/api/conversations"_s, 200, Json::object());
    backend.onJson("GET", u"/home"_s, 200, {{"page", 2}});
    velto::test::await(client->get(u"/me/features"_s));
    velto::test::await(client->get(u"/chat/api/conversations"_s));
    velto::test::await(client->get(u"/home"_s, QUrlQuery{{u"page"_s, u"2"_s}}));
    EXPECT_TRUE(env.prefs->keys().isEmpty());

    velto::test::await(client->get(u"/me"_s));
    backend.onJson("GET", u"/me"_s, 500, {{"error", "Galat server"}});
    const auto e = failureOf(client->get(u"/me"_s));
    EXPECT_EQ(e->status(), 500);

    // A 200 that is not a map (a captive portal page) counts as no answer.
    backend.on("GET", u"/me"_s,
               [](const auto &, Responder r) { r.text(200, "<html/>", "text/html"); });
    EXPECT_EQ(velto::test::await(client->get(u"/me"_s))["_offline"], true);
}

TEST_F(CacheTest, UnreadableEntryIsRemovedAndTheNoAnswerFailureRaised)
{
    env.prefs->setText(u"cache:/me"_s, u"{bukan json"_s);
    online = false;
    const auto e = failureOf(client->get(u"/me"_s));
    EXPECT_EQ(e->message(), kNoConnection);
    EXPECT_FALSE(env.prefs->contains(u"cache:/me"_s));

    env.prefs->setText(u"cache:/me"_s, uR"({"at":"x","data":[1]})"_s);
    EXPECT_EQ(failureOf(client->get(u"/me"_s))->status(), 0);
    EXPECT_FALSE(env.prefs->contains(u"cache:/me"_s));
}

TEST_F(CacheTest, AFailedCacheWriteDoesNotTurnAGoodAnswerIntoAFailure)
{
    // Every later write to the store fails.
    env.refuseWrites();
    EXPECT_EQ(velto::test::await(client->get(u"/me"_s))["name"], "Sari");
}

} // namespace
