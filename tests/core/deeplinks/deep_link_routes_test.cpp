/*
 * Checks how untrusted links and notification payloads are turned into locations, keys and game
 * room invites. DeepLinkRoutes::normalize reduces a raw link to a location known to the registered
 * routes or to a fallback, and RoomInvite recognizes invite links alone or inside text. Both lead
 * to the same /games/join location for an invite. The route lookups depend on the global
 * FeatureRegistry, which the fixture fills and clears around its tests.
 */
#include "core/deeplinks/deep_link_routes.h"
#include "core/deeplinks/room_invite.h"

#include "core/features/feature_registry.h"
#include "core/router/route_table.h"

#include <QUrl>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::DeepLinkRoutes;
using velto::core::FeatureRegistry;
using velto::core::Json;
using velto::core::normalizeRoomCode;
using velto::core::RoomInvite;

namespace {

// Registers the real route table before each test and clears it afterwards. The registry is
// static, so routes left behind would leak into tests that run later in the same process.
class DeepLinkRoutesTest : public ::testing::Test
{
protected:
    DeepLinkRoutesTest() { FeatureRegistry::registerRouter(velto::core::RouteTable::routeNodes()); }
    ~DeepLinkRoutesTest() override { FeatureRegistry::clearRouter(); }

    // Builds a link on the configured service host, so the cases hold whatever that host is. The
    // rest is appended as is and must be empty or begin with a slash.
    static QString web(const QString &rest, const QString &scheme = u"https"_s)
    {
        return scheme + u"://"_s + DeepLinkRoutes::serviceHost() + rest;
    }
};

TEST_F(DeepLinkRoutesTest, NormalizeKeepsOnlySafeKnownLocations)
{
    // Each row is a raw link and the location it must give. "/" is both the home page and the
    // default answer for a refused link, so a refusal never shows up as an error.
    const struct
    {
        QString raw;
        QString gives;
    } cases[] = {
        {u"/chat/5"_s, u"/chat/5"_s},
        {u"  /center/crm?tab=2 "_s, u"/center/crm?tab=2"_s},
        {u"/chat//5/"_s, u"/chat/5"_s},
        // Web links of the service host become locations; "/app" is the web app's prefix.
        {web(u"/app/chat/5?x=1"_s), u"/chat/5?x=1"_s},
        {web(u"/notifications"_s, u"http"_s), u"/notifications"_s},
        {web(QString()), u"/"_s},
        // Foreign hosts, other schemes and the program's own scheme never navigate.
        {u"https://evil.example/chat/5"_s, u"/"_s},
        {u"https://"_s + DeepLinkRoutes::serviceHost() + u".evil.example/chat/5"_s, u"/"_s},
        {u"veltoone://chat/5"_s, u"/"_s},
        {u"javascript:alert(1)"_s, u"/"_s},
        {u"//evil.example/chat"_s, u"/"_s},
        {u"chat/5"_s, u"/"_s},
        // Dot segments, also encoded, and the login page.
        {u"/chat/../login"_s, u"/"_s},
        {u"/chat/./5"_s, u"/"_s},
        {u"/chat/%2e%2e/people"_s, u"/"_s},
        {u"/login"_s, u"/"_s},
        {u"/login?next=/chat"_s, u"/"_s},
        {QString(), u"/"_s},
        // Unknown tails give the longest known prefix, without the query.
        {u"/chat/5/nonsense?x=1"_s, u"/chat/5"_s},
        {u"/nonsense/deeper"_s, u"/"_s},
        // A route group's sub-paths are its own, query and all.
        {u"/activity/record"_s, u"/activity/record"_s},
        {u"/activity/import?file=%2Fa.gpx"_s, u"/activity/import?file=%2Fa.gpx"_s},
        // Invite paths become the game room's location.
        {u"/g/ular-tangga/ab12cd"_s, u"/games/join?room=AB12CD&game=ular-tangga"_s},
        {web(u"/app/join/xy9z"_s), u"/games/join?room=XY9Z"_s},
        {u"/join/ab"_s, u"/"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeepLinkRoutes::normalize(c.raw), c.gives) << c.raw.toStdString();
    // The second argument replaces "/" as the answer for a refused link.
    EXPECT_EQ(DeepLinkRoutes::normalize(u"/chat/../x"_s, u"/chat"_s), u"/chat"_s);
}

TEST_F(DeepLinkRoutesTest, InvitesNeedTheGameRoom)
{
    // An empty table takes away /games/join, so even a well-formed invite has nowhere to go and
    // falls back to home.
    FeatureRegistry::registerRouter({});
    EXPECT_EQ(DeepLinkRoutes::normalize(u"/join/XY9Z"_s), u"/"_s);
}

TEST(DeepLinkKeys, NidOrContentHash)
{
    // A non-empty "nid" is the key itself, unchanged; the other fields play no part.
    EXPECT_EQ(DeepLinkRoutes::keyFor(Json::parse(R"({"nid": "n-7", "type": "chat"})")), u"n-7"_s);
    // Without a "nid" the key comes from the content. The first two payloads differ only in key
    // order and in 5 against "5", the third in the id itself.
    const QString a =
        DeepLinkRoutes::keyFor(Json::parse(R"({"type": "chat", "conversationId": 5})"));
    const QString b =
        DeepLinkRoutes::keyFor(Json::parse(R"({"conversationId": "5", "type": "chat"})"));
    const QString c =
        DeepLinkRoutes::keyFor(Json::parse(R"({"type": "chat", "conversationId": 6})"));
    EXPECT_EQ(a, b); // order and number-or-text do not matter
    EXPECT_NE(a, c);
    EXPECT_TRUE(a.startsWith(u"h:"_s));
    // The prefix "h:" takes 2 characters and the hash text the other 16.
    EXPECT_EQ(a.size(), 18);
    // An empty "nid" is no id.
    EXPECT_TRUE(DeepLinkRoutes::keyFor(Json::parse(R"({"nid": ""})")).startsWith(u"h:"_s));
}

TEST(DeepLinkKeys, BranchDetails)
{
    // The last entry shows that a missing leading slash and an extra trailing one are tolerated.
    for (const char *yes : {"/chat/5", "/people/7", "chat/5/"})
        EXPECT_TRUE(DeepLinkRoutes::isBranchDetail(QString::fromLatin1(yes))) << yes;
    // Words such as "new" or "org" stand where an id would, yet name fixed pages. Deeper paths, a
    // bare branch and ids under other branches do not count either.
    for (const char *no : {"/chat/new", "/chat/calls", "/chat/stories", "/people/org",
                           "/people/structure", "/chat/5/info", "/chat", "/center/5"})
        EXPECT_FALSE(DeepLinkRoutes::isBranchDetail(QString::fromLatin1(no))) << no;
}

TEST(RoomInvites, RoomCodesAreCleaned)
{
    // Cleaning drops everything but ASCII letters and digits, turns the rest to upper case and
    // cuts it at 12 characters: 15 letters end at L. An "ä" is dropped, not turned into A.
    EXPECT_EQ(normalizeRoomCode(u"  ab-cd 12  "_s), u"ABCD12"_s);
    EXPECT_EQ(normalizeRoomCode(u"abcdefghijklmno"_s), u"ABCDEFGHIJKL"_s);
    EXPECT_EQ(normalizeRoomCode(u"-.,!? "_s), QString());
    EXPECT_EQ(normalizeRoomCode(u"äb1"_s), u"B1"_s);
}

TEST_F(DeepLinkRoutesTest, InviteLinks)
{
    // Codes of three and of thirteen characters are refused, so a link's code is not simply cut to
    // fit as normalizeRoomCode does. A malformed game name is left out when it comes from the
    // query, but in a /g/ path it spoils the whole link. In the program's own scheme, "join" or
    // "g" stands in the host position.
    const struct
    {
        QString link;
        // No value means that the link is not an invite at all.
        std::optional<QString> route;
    } cases[] = {
        {web(u"/g/ular-tangga/ab12cd"_s), u"/games/join?room=AB12CD&game=ular-tangga"_s},
        {web(u"/join/XY9Z"_s, u"http"_s), u"/games/join?room=XY9Z"_s},
        {web(u"/games/join?room=abc"_s), std::nullopt},
        {web(u"/games/join?room=abcd&game=Bad_Game"_s), u"/games/join?room=ABCD"_s},
        {web(u"/games/join?room=abcd&game=catur"_s), u"/games/join?room=ABCD&game=catur"_s},
        {web(u"/g/Ular/ABCD"_s), std::nullopt},
        {web(u"/join/ABCDEFGHIJKLM"_s), std::nullopt},
        {web(u"/chat/5"_s), std::nullopt},
        {u"https://evil.example/join/XY9Z"_s, std::nullopt},
        {u"veltoone://join/XY9Z"_s, u"/games/join?room=XY9Z"_s},
        {u"veltoone://g/catur/ab12"_s, u"/games/join?room=AB12&game=catur"_s},
        {u"veltoone://games/join?room=ABCD"_s, std::nullopt},
        {u"veltoone://auth?code=1"_s, std::nullopt},
        {u"ftp://"_s + DeepLinkRoutes::serviceHost() + u"/join/XY9Z"_s, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto invite = RoomInvite::fromUrl(c.link);
        // Turns a missing invite into an empty optional, so accepted and refused links go through
        // one comparison.
        EXPECT_EQ(invite ? std::optional(invite->route()) : std::nullopt, c.route)
            << c.link.toStdString();
    }
}

TEST_F(DeepLinkRoutesTest, InviteInsideText)
{
    // The link sits in brackets at the end of a sentence; the trailing ")." must not become part
    // of the room code.
    const auto invite =
        RoomInvite::inText(u"Ayo main (lihat "_s + web(u"/g/ular-tangga/ab12cd"_s) + u")."_s);
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->roomCode, u"AB12CD"_s);
    EXPECT_EQ(invite->gameId, u"ular-tangga"_s);
    EXPECT_FALSE(RoomInvite::inText(u"lihat https://evil.example/join/XY9Z"_s));
    EXPECT_FALSE(RoomInvite::inText(u"tanpa tautan"_s));
}

} // namespace
