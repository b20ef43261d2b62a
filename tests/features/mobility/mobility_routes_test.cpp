/*
 * Matches a table of locations through matchMobilityRoute and compares the complete result, then
 * tries two locations that must match nothing.
 */
#include "features/mobility/mobility_routes.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {
namespace {

TEST(MobilityRoutes, FixedPagesComeBeforeIdsAndAliasesLandOnTheHub)
{
    struct Case
    {
        QString location;
        MobilityRouteMatch want;
    };
    // In a wanted match the page comes first and the id from the path second, decoded, so a%2Fb
    // comes back as a/b. The other three come from the query's tab, ownership and trip.
    const Case cases[] = {
        {u"/vare?tab=claims"_s, {u"hub"_s, {}, {}, {}, {}}},
        {u"/mobilisasi"_s, {u"hub"_s, {}, {}, {}, {}}},
        {u"/mobility?tab=review"_s, {u"hub"_s, {}, u"review"_s, {}, {}}},
        {u"/mobility/start"_s, {u"start"_s, {}, {}, {}, {}}},
        {u"/mobility/trips/a%2Fb"_s, {u"trip"_s, u"a/b"_s, {}, {}, {}}},
        {u"/mobility/vehicles/new?ownership=kantor"_s, {u"vehicle-new"_s, {}, {}, u"kantor"_s, {}}},
        {u"/mobility/vehicles/new"_s, {u"vehicle-new"_s, {}, {}, {}, {}}},
        {u"/mobility/vehicles/v1"_s, {u"vehicle"_s, u"v1"_s, {}, {}, {}}},
        {u"/mobility/claims/new"_s, {u"claim-new"_s, {}, {}, {}, {}}},
        {u"/mobility/claims/new?trip=t9"_s, {u"claim-new"_s, {}, {}, {}, u"t9"_s}},
        {u"/mobility/claims/c1"_s, {u"claim"_s, u"c1"_s, {}, {}, {}}},
    };
    for (const Case &c : cases) {
        const auto found = matchMobilityRoute(QUrl(c.location));
        ASSERT_TRUE(found) << c.location.toStdString();
        EXPECT_EQ(*found, c.want) << c.location.toStdString();
    }
    // A list path without an id is no page, and /mobilityx shows that sharing the first letters
    // with /mobility is not enough.
    EXPECT_FALSE(matchMobilityRoute(QUrl(u"/mobility/trips"_s)));
    EXPECT_FALSE(matchMobilityRoute(QUrl(u"/mobilityx"_s)));
}

} // namespace
} // namespace velto::mobility
