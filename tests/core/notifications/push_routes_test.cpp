/*
 * Tests which in-app route a push message opens, as a table of JSON messages and expected routes
 * run through routeForPush. The message's own route comes first, and its type decides when there
 * is none to use.
 */
#include "core/push.h"

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::routeForPush;

namespace {

TEST(PushRoutes, RouteByOwnRouteThenType)
{
    struct Case
    {
        const char *message;
        // Empty when the message leads nowhere, as for a type without a default route or for JSON
        // that is not an object.
        std::optional<QString> route;
    };
    // A call opens its own page only with both ids, and otherwise the call list. Types match
    // exactly, so "Chat" has no route. The meet row with a full address uses the raw string
    // delimiter j, because its text contains the two characters that would end a plain raw string.
    const std::vector<Case> cases = {
        {R"({"type":"mail","route":"/mail/42"})", u"/mail/42"_s},
        // A route without a leading slash is ignored and the type decides.
        {R"({"type":"absensi","route":"absensi/today"})", u"/absensi"_s},
        {R"({"type":"absensi","route":"/absensi/riwayat?bulan=3"})", u"/absensi/riwayat?bulan=3"_s},
        {R"({"type":"chat"})", u"/chat"_s},
        {R"({"type":"chat","conversationId":"c 1"})", u"/chat/c%201"_s},
        // An id is one path segment, whatever it holds.
        {R"({"type":"chat","conversationId":"../admin?x=1"})", u"/chat/..%2Fadmin%3Fx%3D1"_s},
        {R"({"type":"call","conversationId":"c1"})", u"/chat/calls"_s},
        {R"({"type":"call","callId":"k9"})", u"/chat/calls"_s},
        {R"({"type":"call","conversationId":"c1","callId":"k9"})",
         u"/chat/c1/call?type=audio&incoming=k9"_s},
        {R"({"type":"call","conversationId":"c1","callId":"k&9","callType":"video"})",
         u"/chat/c1/call?type=video&incoming=k%269"_s},
        {R"({"type":"meet"})", u"/meet"_s},
        {R"({"type":"meet","url":""})", u"/meet"_s},
        {R"j({"type":"meet","url":"https://m.test/r a&b=1(x)","slug":"rapat"})j",
         u"/meet/join?url=https%3A%2F%2Fm.test%2Fr%20a%26b%3D1(x)&slug=rapat"_s},
        // A slug cannot add a parameter.
        {R"({"type":"meet","url":"u","slug":"a&admin=1"})",
         u"/meet/join?url=u&slug=a%26admin%3D1"_s},
        {R"({"type":"announcement"})", u"/announcements"_s},
        {R"({"type":"reminder"})", u"/reminders"_s},
        {R"({"type":"mail"})", std::nullopt},
        {R"({"type":"Chat"})", std::nullopt},
        {R"([1,2])", std::nullopt},
    };
    // The loop uses EXPECT, so one wrong row does not hide the others, and the printed message
    // names the row.
    for (const Case &c : cases)
        EXPECT_EQ(routeForPush(Json::parse(c.message)), c.route) << c.message;
}

} // namespace
