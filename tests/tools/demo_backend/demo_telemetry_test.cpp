/*
 * Sends error reports to the demo backend and checks what it logs, keeps and refuses. The first
 * test follows one report from the reporter's queue through flush() to the log line and back out
 * of the list endpoint; the second posts malformed bodies directly. The fixture does not sign in,
 * so both tests begin without tokens.
 */
#include "core/errors/error_reporter.h"
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_world.h"

#include <nlohmann/json.hpp>

#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::ErrorInfo;
using velto::core::ErrorReporter;
using velto::core::Json;
using velto::test::await;

namespace {

class DemoTelemetryTest : public velto::test::ApiTest
{
protected:
    DemoTelemetryTest()
    {
        velto::demo::installDemo(backend, QString::fromUtf8(VELTO_DEMO_DATA_DIR));
    }
};

// The program's own reporter, not signed in yet, uploads a QML error; the demo keeps it, writes
// one log line a walk can read (kind, route, message, file and line) and answers it again.
TEST_F(DemoTelemetryTest, KeepsAndLogsWhatTheProgramReportsBeforeAndAfterSignIn)
{
    ErrorReporter reporter(backend.baseUrl(), client.get());
    reporter.setRouteProvider([] { return u"/activity/7"_s; });
    Json context = Json::object();
    context["during"] = "qrc:/qt/qml/Velto/Features/Activity/ActivityDetail.qml:40:9";
    // The message holds a line break on purpose: the log line expected below has a space in its
    // place, keeping the entry on one line.
    reporter.report(
        ErrorInfo{u"QQmlError"_s,
                  u"TypeError: Property 'popup' of object KitMenu is not\na function"_s},
        u"qrc:/qt/qml/Velto/Features/Activity/ActivityDetail.qml:40:9"_s, u"build"_s, context);
    // Capturing has to begin before flush(), because the backend writes its log line while it
    // handles the upload.
    testing::internal::CaptureStderr();
    await(reporter.flush());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("telemetry build /activity/7: QQmlError: TypeError: Property 'popup' of "
                       "object KitMenu is not a function "
                       "(qrc:/qt/qml/Velto/Features/Activity/ActivityDetail.qml:40:9)\n"),
              std::string::npos)
        << log;

    signIn(u"demo-access-token-1"_s, u"demo-refresh-token-1"_s);
    const Json kept = await(client->get(u"/telemetry/errors"_s))["errors"];
    // Asserted, since indexing an empty array below would be undefined.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].value("route", ""), "/activity/7");
    EXPECT_EQ(kept[0].value("kind", ""), "build");
}

TEST_F(DemoTelemetryTest, RefusesABodyWithoutItsErrors)
{
    // In turn: an array instead of an object, "errors" that is not a list, and a list under the
    // wrong key.
    for (const Json &body : {Json::array(), Json{{"errors", 3}}, Json{{"error", Json::array()}}}) {
        SCOPED_TRACE(body.dump());
        const auto failure = failureOf(client->post(u"/telemetry/errors"_s, body));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->status(), 400);
    }
}

} // namespace
