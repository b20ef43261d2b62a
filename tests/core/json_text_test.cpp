/*
 * Checks how JSON members become text, and two decisions built on such texts: whether an answer
 * holds a token pair and whether a refusal means an expired session. One table of members drives
 * both forms of memberText, while lists of malformed answers cover the refusals.
 */
#include "core/json_text.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::memberText;

namespace {

TEST(JsonText, MemberTextOfEveryKindOfValue)
{
    const Json map = Json::parse(R"({"s":"teks","empty":"","n":12,"f":1.5,"t":true,
                                     "null":null,"list":[1,"a"],"map":{"k":"v"}})");
    struct Case
    {
        const char *member;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {"s", u"teks"_s},
        {"empty", u""_s},
        {"n", u"12"_s},
        {"f", u"1.5"_s},
        {"t", u"true"_s},
        {"null", std::nullopt},
        {"list", u"[1,\"a\"]"_s},
        {"map", u"{\"k\":\"v\"}"_s},
        {"missing", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(memberText(map, c.member), c.text) << c.member;
        // The fallback stands in for a null or missing member only: "empty" holds a text without
        // characters, so it gives that text and not "-".
        EXPECT_EQ(memberText(map, c.member, u"-"_s), c.text.value_or(u"-"_s)) << c.member;
    }
    // Not a map: every member is missing.
    for (const Json &other : {Json(), Json("s"), Json::array({"s"}), Json(3)}) {
        EXPECT_EQ(memberText(other, "s"), std::nullopt) << other.dump();
        EXPECT_TRUE(velto::core::memberOf(other, "s").is_null()) << other.dump();
    }
    // A built value with broken UTF-8 still gives a text.
    Json built = Json::object();
    // The byte 0xff never occurs in valid UTF-8, and nlohmann's dump() throws on it by default.
    built["bad"] = Json::array({std::string("\xff")});
    EXPECT_FALSE(memberText(built, "bad")->isEmpty());
}

TEST(JsonText, TokenPairNeedsTwoTexts)
{
    using velto::core::tokenPair;
    const auto pair = tokenPair({{"access_token", "a"}, {"refresh_token", "r"}, {"x", 1}});
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->first, u"a"_s);
    EXPECT_EQ(pair->second, u"r"_s);
    // memberText would turn the number 5 into "5", but here a token must already be a JSON string.
    for (const Json &answer : {Json(), Json::array(), Json{{"access_token", "a"}},
                               Json{{"access_token", "a"}, {"refresh_token", 5}},
                               Json{{"access_token", nullptr}, {"refresh_token", "r"}}}) {
        EXPECT_FALSE(tokenPair(answer)) << answer.dump();
    }
}

TEST(JsonText, ExpiredSessionIsA401ThatNamesTheTokenOrTheSession)
{
    using velto::core::isExpiredSession;
    // The status alone does not decide: a wrong password also comes as 401, and the message tells
    // them apart.
    EXPECT_TRUE(isExpiredSession(401, u"Token kedaluwarsa"_s));
    EXPECT_TRUE(isExpiredSession(401, u"Sesi tidak ditemukan"_s));
    EXPECT_FALSE(isExpiredSession(401, u"Kata sandi salah"_s));
    EXPECT_FALSE(isExpiredSession(401, QString()));
    EXPECT_FALSE(isExpiredSession(403, u"Token kedaluwarsa"_s));
}

} // namespace
