/*
 * Checks how locations under /activity are turned into pages, how the older aliases redirect, and
 * which files an import location may name. Matching is done in two layers: matchActivityRoute
 * reads the values as they are written, while ActivityRoute::match lets a file through only if it
 * was granted before. The grants are process-wide state, so the test that uses them resets them
 * before and after.
 */
#include "features/activity/activity_routes.h"

#include "core/router/route_table.h"
#include "core/router/safe_go_router.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {
namespace {

// Sets just the screen, so a case that expects a bare page also checks that the remaining fields
// kept their defaults.
ActivityRouteMatch page(const QString &screen)
{
    ActivityRouteMatch match;
    match.screen = screen;
    return match;
}

TEST(ActivityRoutes, LocationsOpenTheirPages)
{
    auto record = page(u"record"_s);
    record.sport = u"ride"_s;
    auto import = page(u"import"_s);
    import.files = {u"a.gpx"_s, u"b.fit"_s};
    auto settings = page(u"settings"_s);
    settings.section = u"wearables"_s;
    auto challenge = page(u"challenge"_s);
    challenge.id = u"42"_s;
    auto detail = page(u"detail"_s);
    detail.id = u"abc"_s;
    auto shared = detail;
    shared.share = true;
    // The encoded slash is part of the id: the path is split first and a%2Fb is decoded to a/b
    // afterwards.
    auto odd = page(u"detail"_s);
    odd.id = u"a/b"_s;
    // Without an id behind it, "challenges" is taken for the id of an activity.
    auto named = page(u"detail"_s);
    named.id = u"challenges"_s;
    auto home = page(u"home"_s);
    home.tab = u"feed"_s;
    // Of the two share values below, "1" switches sharing on and "true" does not. A deeper path
    // and a mere prefix such as /activityx give no match.
    const std::vector<std::pair<QString, std::optional<ActivityRouteMatch>>> cases = {
        {u"/activity"_s, page(u"home"_s)},
        {u"/activity?tab=feed"_s, home},
        {u"/activity/record"_s, page(u"record"_s)},
        {u"/activity/record?sport=ride"_s, record},
        {u"/activity/import?file=a.gpx&file=b.fit"_s, import},
        {u"/activity/settings?section=wearables"_s, settings},
        {u"/activity/challenges/42"_s, challenge},
        {u"/activity/abc?share=true"_s, detail},
        {u"/activity/abc?share=1"_s, shared},
        {u"/activity/a%2Fb"_s, odd},
        {u"/activity/challenges"_s, named},
        {u"/activity/abc/def"_s, std::nullopt},
        {u"/activityx"_s, std::nullopt},
    };
    for (const auto &[location, expected] : cases) {
        SCOPED_TRACE(location.toStdString());
        EXPECT_EQ(matchActivityRoute(QUrl(location)), expected);
    }
}

// The aliases land on the bare home page: their query is dropped and they have no children.
TEST(ActivityRoutes, AliasesRedirectToTheBareHome)
{
    core::SafeGoRouter router({}, {});
    for (const QString &alias : {u"/aktivitas?tab=feed"_s, u"/olahraga"_s}) {
        SCOPED_TRACE(alias.toStdString());
        const auto list = router.resolve(alias);
        EXPECT_FALSE(list.isError());
        EXPECT_EQ(list.uri.toString(), u"/activity"_s);
    }
    EXPECT_TRUE(router.resolve(u"/aktivitas/record"_s).isError());
    EXPECT_FALSE(core::RouteTable::isRoutable(u"/olahraga/x"_s));
}

// A "file" value is read only when the program handed that path over (its launch, its share
// intake); a location from anywhere else cannot make the import screen read a local file.
TEST(ActivityRoutes, ImportReadsOnlyHandedOverFiles)
{
    resetImportGrants();
    // Backslashes, a colon and a space have to survive percent-encoding and decoding for the path
    // to equal the granted one.
    const QString shared = u"C:\\Users\\ani\\lari pagi.gpx"_s;
    const QString location = u"/activity/import?file="_s +
                             QString::fromLatin1(QUrl::toPercentEncoding(shared)) +
                             u"&file=%2Fhome%2Fani%2F.ssh%2Fid_rsa"_s;
    EXPECT_EQ(ActivityRoute::match(location).value(u"files"_s).toStringList(), QStringList());
    grantImportFiles({shared});
    // The granted path comes through while the other file in the same location is dropped without
    // failing the match.
    EXPECT_EQ(ActivityRoute::match(location).value(u"files"_s).toStringList(), QStringList{shared});
    resetImportGrants();
}

} // namespace
} // namespace velto::activity
