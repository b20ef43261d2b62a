#include "core/router/notification_route.h"

#include "core/features/feature_registry.h"
#include "core/router/route_table.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::FeatureRegistry;
using velto::core::Json;
using velto::core::notificationLocation;

namespace {

class NotificationRouteTest : public ::testing::Test
{
protected:
    NotificationRouteTest()
    {
        FeatureRegistry::registerRouter(velto::core::RouteTable::routeNodes());
    }
    ~NotificationRouteTest() override { FeatureRegistry::clearRouter(); }
};

struct RouteCase
{
    const char *payload;
    std::optional<QString> opens;
};

TEST_F(NotificationRouteTest, PayloadsOpenTheirPageOrNothing)
{
    const RouteCase cases[] = {
        // The payload's own route wins for every type, query kept.
        {R"({"type": "chat", "route": "/center/letters/7?tab=1", "conversationId": "c1"})",
         u"/center/letters/7?tab=1"_s},
        {R"({"type": "general", "route": "/announcements"})", u"/announcements"_s},
        // A page below a feature's route group, which no row names: the group's view shows it.
        {R"({"type": "general", "route": "/activity/act-7?share=1"})",
         u"/activity/act-7?share=1"_s},
        // A route this program does not have, or one that is not a plain in-app location,
        // falls back to the type's page.
        {R"({"type": "general", "route": "/nowhere/at/all"})", u"/notifications"_s},
        {R"({"type": "chat", "route": "//evil.example/x", "conversationId": "c1"})", u"/chat/c1"_s},
        {R"({"type": "chat", "route": "https://evil.example/chat", "conversationId": "c1"})",
         u"/chat/c1"_s},
        {R"({"type": "general", "route": "/chat/../login"})", u"/notifications"_s},
        {R"({"type": "general", "route": "/login"})", u"/notifications"_s},
        // Types.
        {R"({"type": "chat", "conversationId": 42})", u"/chat/42"_s},
        {R"({"type": "chat"})", u"/chat"_s},
        {R"({"type": "announcement"})", u"/announcements"_s},
        {R"({"type": "reminder"})", u"/reminders"_s},
        {R"({"type": "meet"})", u"/meet"_s},
        {R"({"type": "meet", "url": "https://meet.velto.id/r?a=1&b=2", "slug": "x&y=1"})",
         u"/meet/join?url=https%3A%2F%2Fmeet.velto.id%2Fr%3Fa%3D1%26b%3D2&slug=x%26y%3D1"_s},
        {R"({"type": "call"})", u"/chat/calls"_s},
        {R"({"type": "anything"})", u"/notifications"_s},
        {R"({})", u"/notifications"_s},
        // An id is one path segment: it cannot reach another page (here the call screen).
        {R"({"type": "chat", "conversationId": "c1/call"})", u"/chat/c1%2Fcall"_s},
        // Pages of no notification: the call routing answers a call, the rest open nothing.
        {R"({"type": "call", "callId": "k1", "conversationId": "c1"})", std::nullopt},
        {R"({"type": "permissions_changed", "route": "/announcements"})", std::nullopt},
        {R"({"type": "call_end", "callId": "k1"})", std::nullopt},
        {R"([1, 2])", std::nullopt},
    };
    for (const RouteCase &row : cases)
        EXPECT_EQ(notificationLocation(Json::parse(row.payload)), row.opens) << row.payload;
}

} // namespace
