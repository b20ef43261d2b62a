/*
 * Checks how the shared directory value loads, reloads and forgets, and what an employment update
 * sends. The tests serve a reply from the fake back-end, trigger a load by watching, refreshing or
 * invalidating, wait for it, and then count or inspect the recorded requests.
 */
#include "tests/features/people/people_fixture.h"

#include "core/session_scope.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::people::test {
namespace {

using PeopleApiTest = PeopleTest;

// One load per watch or invalidation; exactly the load after a refresh asks for fresh data.
TEST_F(PeopleApiTest, RefreshAsksForFreshDataOnceAndRetryDoesNot)
{
    serveDirectory({{"people", {{{"id", "1"}, {"name", "Ayu"}}}}});
    PeopleDirectoryValue &value = peopleDirectory();
    value.watch();
    value.watch();
    // The first load must have ended before the refresh, so that the three requests are separate
    // and come in a known order.
    ASSERT_TRUE(waitFor([&] { return value.value() != nullptr; }));
    velto::test::await(refreshPeople());
    value.invalidate();
    ASSERT_TRUE(waitFor([&] { return !value.isLoading(); }));
    const auto requests = backend.requests();
    // Two watches share the first request; the refresh and the invalidation add one each.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_FALSE(requests[0].query.hasQueryItem(u"fresh"_s));
    EXPECT_EQ(requests[1].query.queryItemValue(u"fresh"_s), u"1"_s);
    EXPECT_FALSE(requests[2].query.hasQueryItem(u"fresh"_s));
}

// A failed reload keeps the earlier directory beside the error; sign-out forgets both.
TEST_F(PeopleApiTest, FailedReloadKeepsTheDirectoryAndSignOutClearsIt)
{
    serveDirectory({{"people", {{{"id", "1"}}}}});
    PeopleDirectoryValue &value = peopleDirectory();
    value.watch();
    ASSERT_TRUE(waitFor([&] { return value.value() != nullptr; }));
    // The status is 200, so the failure comes from reading the body: an object where a list
    // belongs and a text where counts belong.
    backend.onJson("GET", u"/people"_s, 200, {{"people", {{"bad", true}}, {"counts", "x"}}});
    velto::test::await(refreshPeople());
    EXPECT_NE(value.error(), nullptr);
    ASSERT_NE(value.value(), nullptr);
    EXPECT_EQ(value.value()->people.size(), 1u);
    core::SessionScope::instance().reset();
    EXPECT_EQ(value.value(), nullptr);
    EXPECT_EQ(value.error(), nullptr);
}

TEST_F(PeopleApiTest, EmploymentUpdateEncodesTheIdAndLeavesOutAMissingVersion)
{
    // The slash and the question mark are escaped. Left as they are, they would split the path and
    // begin a query.
    backend.on("PATCH", u"/people/a%2Fb%3F/employment"_s,
               [](const auto &, velto::test::Responder r) {
                   r.json(200, {{"ok", true}});
               });
    const Json reply = velto::test::await(
        api.updateEmployment(u"a/b?"_s, Json{{"jobTitle", "Staf"}}, std::nullopt));
    EXPECT_EQ(reply, (Json{{"ok", true}}));
    EXPECT_EQ(backend.requests().back().json(), (Json{{"fields", {{"jobTitle", "Staf"}}}}));
    // A null field is sent on as null, while a missing version above leaves its key out.
    velto::test::await(api.updateEmployment(u"a/b?"_s, Json{{"type", nullptr}}, 4));
    EXPECT_EQ(backend.requests().back().json(),
              (Json{{"fields", {{"type", nullptr}}}, {"baseVersion", 4}}));
}

} // namespace
} // namespace velto::people::test
