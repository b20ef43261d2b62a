/*
 * Feeds loosely typed JSON to the fromJson readers of Me, DidIzer, OneApp and OneService and
 * checks what each field becomes, then writes some of the values back with toJson and compares the
 * exact text. The readers are expected to repair or drop values of the wrong type instead of
 * throwing. The last tests cover the initials made from a name and the two PKCE text helpers. Each
 * test builds its own input, so their order does not matter.
 */
#include "core/auth/me.h"

#include "core/auth/pkce.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::DidIzer;
using velto::core::Json;
using velto::core::Me;
using velto::core::OneApp;
using velto::core::OneService;

TEST(Me, EmptyObjectGivesAnEmptyAccount)
{
    // Three ways to have no usable user: the key is absent, holds a number, or holds null. Each
    // must give empty texts and lists.
    for (const Json &json : {Json::object(), Json{{"user", 5}}, Json{{"user", nullptr}}}) {
        const Me me = Me::fromJson(json);
        EXPECT_TRUE(me.user.sub.isEmpty());
        EXPECT_TRUE(me.user.name.isEmpty());
        EXPECT_TRUE(me.user.email.isEmpty());
        EXPECT_TRUE(me.user.username.isEmpty());
        EXPECT_TRUE(me.apps.isEmpty());
        EXPECT_TRUE(me.services.isEmpty());
        EXPECT_FALSE(me.tier.has_value());
        // An empty client id must not count as a match when there are no apps.
        EXPECT_FALSE(me.has(u""_s));
    }
}

TEST(Me, ListsKeepOnlyObjectsAndHasMatchesClientIdExactly)
{
    // Of the four entries in "apps" only the first is an object, so one app remains. "services" is
    // an object where a list is expected and gives an empty list, while the number 3 becomes the
    // text "3".
    const Me me = Me::fromJson(Json::parse(R"({
        "apps": [{"clientId": "x"}, 5, null, "y"],
        "services": {"key": "not a list"},
        "tier": 3})"));
    // Stops the test here on a wrong size, because the next line indexes apps[0].
    ASSERT_EQ(me.apps.size(), 1);
    EXPECT_EQ(me.apps[0].clientId, u"x"_s);
    EXPECT_TRUE(me.services.isEmpty());
    EXPECT_EQ(me.tier, u"3"_s);
    EXPECT_TRUE(me.has(u"x"_s));
    EXPECT_FALSE(me.has(u"X"_s));
}

TEST(DidIzer, TolerantReadersAndFlags)
{
    // Numbers become text and a null "email" becomes empty text. For optional fields, null and an
    // absent key both mean no value, but an empty string is kept as a value.
    const DidIzer user = DidIzer::fromJson(Json::parse(R"({
        "sub": 42, "name": "Ayu", "email": null, "phone": 62812, "picture": null,
        "position": "Staf", "absensiId": "", "internal": "true", "admin": true})"));
    EXPECT_EQ(user.sub, u"42"_s);
    EXPECT_EQ(user.email, u""_s);
    EXPECT_EQ(user.phone, u"62812"_s);
    EXPECT_FALSE(user.picture.has_value());
    EXPECT_EQ(user.position, u"Staf"_s);
    EXPECT_FALSE(user.department.has_value());
    // An optional without a value does not equal an empty text, so this also proves that absensiId
    // is set.
    EXPECT_EQ(user.absensiId, u""_s);
    EXPECT_FALSE(user.internal); // only the boolean true counts
    EXPECT_TRUE(user.admin);
}

TEST(DidIzer, ToJsonWritesElevenKeysInOrderAndRoundTrips)
{
    const Json source = Json::parse(R"({"admin": true, "name": "Budi", "sub": "u1",
        "phone": "0812", "department": "TI"})");
    // The keys of the source are out of order and incomplete on purpose; dump() is compared as
    // text, so both the order and the filled-in defaults count.
    const Json written = DidIzer::fromJson(source).toJson();
    EXPECT_EQ(written.dump(),
              R"({"sub":"u1","name":"Budi","email":"","username":"","phone":"0812",)"
              R"("picture":null,"position":null,"department":"TI","absensiId":null,)"
              R"("internal":false,"admin":true})");
    // Reading the written defaults again must change nothing: null stays null and empty text stays
    // empty.
    EXPECT_EQ(DidIzer::fromJson(written).toJson(), written);
}

TEST(OneApp, ToJsonWritesEightKeysInOrderAndRoundTrips)
{
    const Json written =
        OneApp::fromJson(Json::parse(R"({"module": "hr", "clientId": "c", "color": 7})")).toJson();
    EXPECT_EQ(written.dump(), R"({"clientId":"c","name":"","description":"","homeUrl":"",)"
                              R"("role":null,"color":"7","iconUrl":null,"module":"hr"})");
    EXPECT_EQ(OneApp::fromJson(written).toJson(), written);
}

TEST(OneService, ReadsTextsAndOptionalTexts)
{
    const OneService service =
        OneService::fromJson(Json::parse(R"({"key": "drive", "url": null, "iconUrl": "i"})"));
    EXPECT_EQ(service.key, u"drive"_s);
    EXPECT_EQ(service.url, u""_s);
    EXPECT_FALSE(service.color.has_value());
    EXPECT_EQ(service.iconUrl, u"i"_s);
}

TEST(DidIzer, Initials)
{
    struct Row
    {
        const char16_t *name;
        const char16_t *initials;
    };
    // Initials come from the first two words, not the first and last: "ayu dewi lestari" gives AD,
    // not AL.
    for (const Row row :
         {Row{u"  ayu   dewi\tlestari ", u"AD"}, Row{u"budi", u"B"}, Row{u"", u""},
          Row{u"   ", u""},
          // No-break and ideographic spaces separate words too.
          Row{u"ayu\u00a0lestari", u"AL"}, Row{u"\u3000dewi\u3000\u3000sari", u"DS"},
          // A character outside the basic plane stays whole.
          Row{u"\U0001D49C\U0001D4B7 budi", u"\U0001D49CB"}}) {
        DidIzer user;
        user.name = QString::fromUtf16(row.name);
        EXPECT_EQ(user.initials(), QString::fromUtf16(row.initials)) << user.name.toStdString();
    }
}

TEST(Pkce, Rfc7636AppendixBVectorAndRandomLengths)
{
    EXPECT_EQ(velto::core::pkceChallenge(u"dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"_s),
              u"E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"_s);
    // The lengths fit unpadded base64 of that many bytes: 48 * 8 / 6 = 64 characters, and 128 bits
    // / 6 rounds up to 22.
    const QString verifier = velto::core::randomUrlText(48);
    EXPECT_EQ(verifier.size(), 64);
    EXPECT_FALSE(verifier.contains(u'=') || verifier.contains(u'+') || verifier.contains(u'/'));
    EXPECT_EQ(velto::core::randomUrlText(16).size(), 22);
    EXPECT_NE(velto::core::randomUrlText(16), velto::core::randomUrlText(16));
}
