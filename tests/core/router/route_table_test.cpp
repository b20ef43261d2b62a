/*
 * Checks the table that turns an in-app location into a screen with its arguments, and the guard
 * that decides which locations may be opened at all. Matching goes through a helper that first
 * parses the text and then looks for a row, so a failure of either step shows up as no match.
 * Screens and arguments are covered by parameterised rows; separate tests cover gates, split-page
 * keys, shell branches, refused locations, building a location and finding a view. One test walks
 * the whole table, so a new row is checked without being listed here.
 */
#include "core/router/route_table.h"

#include <QUrl>

#include <algorithm>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::RouteTable;

namespace {

// Gives nothing both for text that does not parse and for a location no row fits. `extra` travels
// beside the location and is not part of its text.
std::optional<velto::core::RouteMatch> matchOf(const QString &location, const QVariant &extra = {})
{
    const auto url = RouteTable::parseLocation(location);
    if (!url)
        return std::nullopt;
    return RouteTable::match(*url, extra);
}

struct ScreenCase
{
    QString location;
    QString screen;
};

class RouteScreenTest : public ::testing::TestWithParam<ScreenCase>
{};

// Literal rows are listed before parameter rows and must win.
TEST_P(RouteScreenTest, LocationOpensItsScreen)
{
    const auto match = matchOf(GetParam().location);
    ASSERT_TRUE(match) << GetParam().location.toStdString();
    EXPECT_EQ(match->screen, GetParam().screen) << GetParam().location.toStdString();
}

// The query can choose the screen as well: `/mail?id=m9` opens the message, while `/mail?id=` with
// its empty value stays on the inbox. `/games/join` yields the name of its feature group, not of a
// screen for the child page.
INSTANTIATE_TEST_SUITE_P(
    Table, RouteScreenTest,
    ::testing::Values(ScreenCase{u"/chat/new"_s, u"NewChatScreen"_s},
                      ScreenCase{u"/chat/calls"_s, u"CallsScreen"_s},
                      ScreenCase{u"/chat/stories"_s, u"StoriesScreen"_s},
                      ScreenCase{u"/chat/42"_s, u"ConversationScreen"_s},
                      ScreenCase{u"/chat/42/info"_s, u"ConversationInfoScreen"_s},
                      ScreenCase{u"/people/org"_s, u"OrgChartScreen"_s},
                      ScreenCase{u"/people/structure"_s, u"OrgStructureScreen"_s},
                      ScreenCase{u"/people/7"_s, u"PersonScreen"_s},
                      ScreenCase{u"/center/assets/scan"_s, u"AssetScannerScreen"_s},
                      ScreenCase{u"/center/assets/9"_s, u"AssetDetailScreen"_s},
                      ScreenCase{u"/notes/new"_s, u"NoteEditorScreen"_s},
                      ScreenCase{u"/travel/new"_s, u"TripFormScreen"_s},
                      ScreenCase{u"/travel/5"_s, u"TripDetailScreen"_s},
                      ScreenCase{u"/meet/now"_s, u"MeetInstantScreen"_s},
                      ScreenCase{u"/meet"_s, u"MeetScreen"_s},
                      ScreenCase{u"/mail?id="_s, u"MailInboxScreen"_s},
                      ScreenCase{u"/mail?id=m9"_s, u"MailMessageScreen"_s},
                      ScreenCase{u"/center/verify"_s, u"LetterVerifyScreen"_s},
                      ScreenCase{u"/center/verify?code=ABC"_s, u"LetterVerifyResultScreen"_s},
                      ScreenCase{u"/games/join?room=R1"_s, u"gamesRoute"_s},
                      ScreenCase{u"/feature-off?key=crm"_s, u"superadminRoutes"_s}));

struct ArgCase
{
    QString location;
    QString name;
    QVariant expected; // invalid: the argument is absent
};

class RouteArgTest : public ::testing::TestWithParam<ArgCase>
{};

TEST_P(RouteArgTest, ParameterFollowsItsConvention)
{
    const ArgCase &row = GetParam();
    const auto match = matchOf(row.location);
    ASSERT_TRUE(match) << row.location.toStdString();
    const QVariant actual = match->args.value(row.name);
    // `value()` returns an invalid variant for a missing name, so absence is checked with
    // `contains()`, which would also catch a name stored with an invalid value.
    if (!row.expected.isValid()) {
        EXPECT_FALSE(match->args.contains(row.name)) << row.location.toStdString();
        return;
    }
    EXPECT_EQ(actual, row.expected)
        << row.location.toStdString() << " " << actual.toString().toStdString();
}

// What an unusable value becomes depends on the parameter: `tab=abc` falls back to 0, but
// `radius=wide` has no default and is absent. `inf` needs a refusal of its own, since Qt's
// text-to-double conversion accepts it. Tab names are case-sensitive: `dokumen` gives 1, `Dokumen`
// gives 0. The id in `/chat/a%2Fb` is decoded to `a/b` only after the path is split, otherwise the
// slash would make a third segment.
INSTANTIATE_TEST_SUITE_P(
    Table, RouteArgTest,
    ::testing::Values(
        // Flags are true only for "1" ("today" for the briefing).
        ArgCase{u"/chat/42/call?accepted=1"_s, u"accepted"_s, true},
        ArgCase{u"/chat/42/call?accepted=true"_s, u"accepted"_s, false},
        ArgCase{u"/chat/42/call"_s, u"accepted"_s, false},
        ArgCase{u"/chat/new?group=1&add=u5"_s, u"group"_s, true},
        ArgCase{u"/chat/new?group=1&add=u5"_s, u"add"_s, u"u5"_s},
        ArgCase{u"/ai?briefing=today"_s, u"briefing"_s, true},
        ArgCase{u"/ai?briefing=1"_s, u"briefing"_s, false},
        // Defaults, path parameters and query texts.
        ArgCase{u"/chat/42/call"_s, u"type"_s, u"audio"_s},
        ArgCase{u"/chat/42/call?type=video&incoming=c1"_s, u"type"_s, u"video"_s},
        ArgCase{u"/chat/42/call?type=video&incoming=c1"_s, u"incoming"_s, u"c1"_s},
        ArgCase{u"/chat/42/call"_s, u"incoming"_s, {}},
        ArgCase{u"/chat/a%2Fb"_s, u"id"_s, u"a/b"_s}, ArgCase{u"/meet/join"_s, u"url"_s, u""_s},
        ArgCase{u"/meet/join?url=https%3A%2F%2Fm.example%2Fr%3Fa%3D1"_s, u"url"_s,
                u"https://m.example/r?a=1"_s},
        // Numbers with their defaults.
        ArgCase{u"/center/crm?tab=2"_s, u"tab"_s, 2},
        ArgCase{u"/center/crm?tab=abc"_s, u"tab"_s, 0},
        ArgCase{u"/center/projects/p1"_s, u"tab"_s, 0},
        ArgCase{u"/maps?radius=150"_s, u"radius"_s, 150},
        ArgCase{u"/maps?radius=wide"_s, u"radius"_s, {}},
        // Coordinates: decimal fractions, else absent.
        ArgCase{u"/maps?lat=-6.2&lng=106.8"_s, u"lat"_s, -6.2},
        ArgCase{u"/maps?lat=-6.2&lng=106.8"_s, u"lng"_s, 106.8},
        ArgCase{u"/maps?lat=x"_s, u"lat"_s, {}}, ArgCase{u"/maps?lat=inf"_s, u"lat"_s, {}},
        // Named tabs.
        ArgCase{u"/personal-data?tab=riwayat"_s, u"tab"_s, 2},
        ArgCase{u"/personal-data?tab=dokumen"_s, u"tab"_s, 1},
        ArgCase{u"/personal-data?tab=Dokumen"_s, u"tab"_s, 0},
        // Fixed arguments.
        ArgCase{u"/center/assets/scan"_s, u"single"_s, false},
        ArgCase{u"/notes/n1"_s, u"checklist"_s, false},
        // Children of feature groups read their own parameters.
        ArgCase{u"/games/join?room=R1"_s, u"room"_s, u"R1"_s},
        ArgCase{u"/share?id=s1"_s, u"id"_s, u"s1"_s}, ArgCase{u"/share"_s, u"id"_s, u""_s}));

struct GateCase
{
    QString location;
    // Empty when the row has no gate.
    QString gate;
};

TEST(RouteTableTest, GatesWrapTheCenterScreensOnly)
{
    // A gate belongs to a single row and is not inherited along the path: `/center/letters` has
    // one, `/center/letters/l1` does not, and the project list and a single project carry
    // different labels. It is not bound to the `/center` prefix either, as `/travel/new` shows.
    const GateCase cases[] = {
        {u"/center/letters"_s, u"Persuratan & TTE"_s},
        {u"/center/letters/l1"_s, u""_s},
        {u"/center/verify"_s, u""_s},
        {u"/center/projects"_s, u"Projek"_s},
        {u"/center/projects/p1"_s, u"Proyek"_s},
        {u"/center/assets/scan"_s, u"Pindai aset"_s},
        {u"/center/crm/clients/c1"_s, u"Klien"_s},
        {u"/travel/new"_s, u"Ajukan perjalanan"_s},
        {u"/center"_s, u""_s},
    };
    for (const GateCase &row : cases) {
        const auto match = matchOf(row.location);
        ASSERT_TRUE(match) << row.location.toStdString();
        EXPECT_EQ(match->route->gate, row.gate) << row.location.toStdString();
    }
}

TEST(RouteTableTest, SplitPagesAreKeyedPerItem)
{
    const auto first = matchOf(u"/chat/1"_s, QVariantMap{{u"title"_s, u"Tim"_s}});
    // An `extra` that is not a map is dropped and the match still succeeds, so the screen never
    // has to deal with another type.
    const auto second = matchOf(u"/chat/2"_s, u"not a map"_s);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->split, u"chat"_s);
    // The key is made from the id, so conversations 1 and 2 get different keys although the same
    // row matches both. Mail uses the bare id as its key, `m7`.
    EXPECT_EQ(first->key, u"conv:1"_s);
    EXPECT_EQ(second->key, u"conv:2"_s);
    EXPECT_EQ(first->args.value(u"extra"_s).toMap().value(u"title"_s), u"Tim"_s);
    EXPECT_FALSE(second->args.contains(u"extra"_s));

    const auto mail = matchOf(u"/mail/messages/m7"_s);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->split, u"mail"_s);
    EXPECT_EQ(mail->key, u"m7"_s);
    EXPECT_TRUE(matchOf(u"/mail"_s)->split.isEmpty());
}

TEST(RouteTableTest, ShellBranchesAndTheirChildren)
{
    // The position in this array is the expected branch number, so the order matters.
    const QString roots[] = {u"/"_s, u"/work"_s, u"/chat"_s, u"/people"_s, u"/profile"_s};
    for (int i = 0; i < 5; ++i) {
        const auto match = matchOf(roots[i]);
        ASSERT_TRUE(match);
        EXPECT_TRUE(match->isShellBranch());
        EXPECT_EQ(match->branch(), i);
    }
    // A child page is no branch root but still belongs to its branch: `/chat/42` gives 2 like
    // `/chat`. A page outside the shell, such as `/drive`, gives -1.
    EXPECT_FALSE(matchOf(u"/chat/42"_s)->isShellBranch());
    EXPECT_EQ(matchOf(u"/chat/42"_s)->branch(), 2);
    EXPECT_EQ(matchOf(u"/people/org"_s)->branch(), 3);
    EXPECT_EQ(matchOf(u"/drive"_s)->branch(), -1);
}

TEST(RouteTableTest, OutsideLocationsAreCheckedBeforeOpening)
{
    EXPECT_TRUE(RouteTable::isRoutable(u"/chat/42?focus=m1"_s));
    EXPECT_TRUE(RouteTable::isRoutable(u"/office/leave"_s)); // inside a feature group
    // Some of these would pass a weaker check. In `//evil.example/chat` a URL parser reads a host
    // followed by the known path `/chat`, and `/chat/../drive` would lead to an existing page once
    // its dots are resolved. Both must be refused as written, not tidied up and opened.
    const QString refused[] = {
        u"https://evil.example/chat"_s,
        u"//evil.example/chat"_s,
        u"javascript:alert(1)"_s,
        u"chat/42"_s,
        u"/chat/../drive"_s,
        u"/chat//info"_s,
        u"/nowhere"_s,
        u"/chat/42#x"_s,
        u""_s,
    };
    for (const QString &location : refused)
        EXPECT_FALSE(RouteTable::isRoutable(location)) << location.toStdString();
}

// A row that an earlier row shadows is never opened, whatever it declares: every row must be
// the first match of its own path (a feature group's of a path below its root).
TEST(RouteTableTest, EveryRowIsTheFirstMatchOfItsOwnPath)
{
    // Taken by reference because the match is compared with the row by address below; a copy would
    // never be equal.
    for (const auto &route : RouteTable::routes()) {
        QStringList segments;
        // Builds a sample path from the row: a segment `:id` becomes `id-1`, while literal
        // segments stay as they are.
        for (const QString &segment : route.segments)
            segments << (segment.startsWith(u':') ? segment.mid(1) + u"-1"_s : segment);
        const QString own = u"/"_s + segments.join(u'/');
        QStringList tried{own};
        // For a feature group one hit is enough, on its root or on a page below it, because
        // another row may own the root itself.
        if (route.group)
            tried << own + u"/bagian"_s;
        const bool reached = std::any_of(tried.begin(), tried.end(), [&](const QString &location) {
            const auto match = matchOf(location);
            return match && match->route == &route;
        });
        EXPECT_TRUE(reached) << route.path.toStdString() << " (" << route.screen.toStdString()
                             << ") is shadowed by an earlier row";
    }
}

// Locations from outside that no row knows, or that are not in-app locations at all, never
// match: the router shows its error page for them instead of a wrong screen.
TEST(RouteTableTest, UnknownAndMalformedLocationsMatchNothing)
{
    // These fail for different reasons: a segment too many, a word no row has, the wrong case in
    // `/Chat`, and broken percent-encoding in `/%` and `/chat/%ZZ`.
    const QString unknown[] = {
        u"/chat/42/call/extra"_s,
        u"/people/7/x"_s,
        u"/centre"_s,
        u"/center/assets/a/b"_s,
        u"/Chat"_s,
        u"/login/x"_s,
        u"/%"_s,
        u"/chat/%ZZ"_s,
    };
    for (const QString &location : unknown)
        EXPECT_FALSE(RouteTable::isRoutable(location)) << location.toStdString();
    // A trailing slash names the same page.
    EXPECT_EQ(matchOf(u"/chat/42/"_s)->screen, u"ConversationScreen"_s);
}

TEST(RouteTableTest, BuiltLocationsKeepEveryValueInsideItsParameter)
{
    // Put in without encoding, the value of `from` would fall apart: `&x=` would start a parameter
    // of its own and `#y` would become the fragment. The parameters keep the order in which they
    // are given, and matching the built text must return the original values.
    const QString location = RouteTable::location(
        u"/feature-off"_s, {{u"key"_s, u"crm"_s}, {u"from"_s, u"/center/crm?tab=2&x=#y"_s}});
    EXPECT_EQ(location, u"/feature-off?key=crm&from=%2Fcenter%2Fcrm%3Ftab%3D2%26x%3D%23y"_s);
    const auto match = matchOf(location);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->args.value(u"from"_s), u"/center/crm?tab=2&x=#y"_s);
    EXPECT_EQ(match->args.value(u"key"_s), u"crm"_s);
}

TEST(RouteTableTest, UnbuiltScreensResolveToTheUnavailablePage)
{
    const QUrl unavailable(QString::fromUtf16(RouteTable::kUnavailableView));
    // Holds as long as nothing in the test program registers a view for this name.
    EXPECT_EQ(RouteTable::viewFor(u"CrmScreen"_s), unavailable);
    // The registry is static and the entry stays after the test, so the name is one that no other
    // test here uses.
    RouteTable::registerView(u"TestOnlyScreen"_s, QUrl(u"qrc:/test/TestOnly.qml"_s));
    EXPECT_EQ(RouteTable::viewFor(u"TestOnlyScreen"_s), QUrl(u"qrc:/test/TestOnly.qml"_s));
}

} // namespace
