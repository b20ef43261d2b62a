/*
 * Drives an ErrorReporter from report to upload: a report enters an in-memory queue, a delay or
 * flush() posts it in batches to a fake backend, and what a failing server could not take is
 * parked in the preferences under telemetry_queue_v1, where install() picks it up again. The
 * fixture shares one backend, one API object holding the tokens and one reporter, next to the
 * environment's clock and preferences. The reporter's delays follow the test clock while HTTP
 * answers need the real event loop, so timed tests advance the first and then wait on the second.
 */
#include "core/errors/error_reporter.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/qml_errors.h"
#include "tests/support/test_env.h"
#include "tests/support/wait.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::ErrorInfo;
using velto::core::ErrorReporter;
using velto::core::ErrorReporterNavigatorObserver;
using velto::core::Json;
using velto::test::await;

namespace {

Q_LOGGING_CATEGORY(lcTest, "velto.test")

const ErrorInfo kBoom{u"StateError"_s, u"boom"_s};

// Each n gives a different message and so a different signature. A loop over n therefore never
// meets the limit of three per signature, only the total of sixty.
ErrorInfo numbered(int n)
{
    return {u"StateError"_s, u"failure "_s + QString::number(n)};
}

// Throws when the value is not a string, so a field of the wrong type fails the test. Sizes taken
// from the result count UTF-16 units, not UTF-8 bytes.
QString text(const Json &value)
{
    return QString::fromStdString(value.get<std::string>());
}

// The reporter is given a raw pointer to api, so the member order matters: reporter is declared
// after api and is destroyed before it.
class ErrorReporterTest : public velto::test::EnvTest
{
protected:
    ErrorReporterTest()
    {
        // Listening comes first because both objects below are built from the backend's base
        // address.
        backend.listen();
        api = std::make_unique<velto::core::VovOda>(backend.baseUrl());
        reporter = std::make_unique<ErrorReporter>(backend.baseUrl(), api.get());
        ErrorReporter::setInstance(reporter.get());
    }
    // Runs before the members are destroyed, so the global pointer is cleared while the reporter
    // still exists.
    ~ErrorReporterTest() override { ErrorReporter::setInstance(nullptr); }

    // Answers every upload with status, recording the batches.
    void answerUploads(int status)
    {
        // The tests call this again to change the status halfway; the newer handler then answers
        // in place of the older one. Only the errors array of the body is kept, one element of
        // batches per request.
        backend.on("POST", u"/telemetry/errors"_s,
                   [this, status](const velto::test::RecordedRequest &request,
                                  velto::test::Responder responder) {
                       batches.push_back(request.json().at("errors"));
                       responder.json(status, Json::object());
                   });
    }

    // A missing key gives a null Json, whose size is 0, so a size check on the result fails
    // cleanly when nothing was parked.
    [[nodiscard]] Json stored() const
    {
        const auto value = env.prefs->text(u"telemetry_queue_v1"_s);
        return value ? Json::parse(value->toStdString()) : Json();
    }

    velto::test::FakeBackend backend;
    std::unique_ptr<velto::core::VovOda> api;
    std::unique_ptr<ErrorReporter> reporter;
    std::vector<Json> batches;
};

TEST_F(ErrorReporterTest, EntryCarriesItsFieldsInOrderWithContextRouteAndNavigation)
{
    reporter->setRouteProvider([] { return u"/chat/42"_s; });
    // Six names are visited, two more than the trail shows: "/" and "/a" fall off and the leading
    // "…" stands for them.
    for (const auto &name : {u"/"_s, u"/a"_s, u"/b"_s, u"/c"_s, u"/d"_s, u"/e"_s})
        reporter->navigatorObserver().didPush(name);
    reporter->report(ErrorInfo{u"TypeError"_s, QString(1500, u'x')}, QString(7000, u's'), u"init"_s,
                     Json{{"step", "usage"}});

    ASSERT_EQ(reporter->queue().size(), 1u);
    const Json &entry = reporter->queue().front();
    std::vector<std::string> keys;
    // The expected list is not alphabetical, so this also pins that Json keeps its members in
    // insertion order.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"kind", "fatal", "message", "stack", "route",
                                              "occurredAt", "appVersion", "platform", "osVersion",
                                              "device", "context"}));
    EXPECT_EQ(entry["kind"], "init");
    EXPECT_EQ(entry["fatal"], false);
    // The message is cut to 1000 characters before the type is put in front, which makes 11 + 1000
    // = 1011 in all. The stack is cut from 7000 to 6000.
    EXPECT_EQ(text(entry["message"]), u"TypeError: "_s + QString(1000, u'x'));
    EXPECT_EQ(text(entry["stack"]).size(), 6000);
    EXPECT_EQ(entry["route"], "/chat/42");
    // The time is that of the test clock, which has not been advanced here.
    EXPECT_EQ(entry["occurredAt"], "2026-03-02T08:00:00.000Z");
    EXPECT_EQ(entry["platform"], "windows");
    EXPECT_TRUE(text(entry["device"]).endsWith(u" cpu"_s));
    // The caller's own context stays and the navigation trail is added to it under nav.
    EXPECT_EQ(entry["context"], (Json{{"step", "usage"}, {"nav", "… > /b > /c > /d > /e"}}));
}

TEST_F(ErrorReporterTest, RepeatsAreLimitedToThreePerSignatureAndSixtyPerProcess)
{
    int usageMarks = 0;
    reporter->setOnUsageError([&] { ++usageMarks; });
    for (int i = 0; i < 5; ++i)
        reporter->report(kBoom, QString(), u"zone"_s);
    ASSERT_EQ(reporter->queue().size(), 3u);
    // The first occurrence has no counter; the second and third carry their ordinal number, and
    // the fourth and fifth are not queued.
    EXPECT_FALSE(reporter->queue()[0]["context"].contains("repeat"));
    EXPECT_EQ(reporter->queue()[1]["context"]["repeat"], 2);
    EXPECT_EQ(reporter->queue()[2]["context"]["repeat"], 3);
    // The usage mark comes before the limits, for every crash-like report.
    EXPECT_EQ(usageMarks, 5);
    // The same error under another kind is a new signature and is queued, but the kind "route"
    // does not count as crash-like, so the mark stays at 5.
    reporter->report(kBoom, QString(), u"route"_s);
    EXPECT_EQ(usageMarks, 5);

    for (int i = 0; i < 70; ++i)
        reporter->report(numbered(i), QString(), u"provider"_s);
    // Three "zone" entries and one "route" entry leave room for 56 of the 70, numbers 0 to 55. The
    // clock stands still, so no upload empties the queue meanwhile.
    EXPECT_EQ(reporter->queue().size(), 60u);
    EXPECT_EQ(text(reporter->queue().back()["message"]), u"StateError: failure 55"_s);
}

TEST_F(ErrorReporterTest, SignatureUsesTheFirstFrameOfTheProgramsOwnCode)
{
    struct Row
    {
        QString stack;
        QString frame;
    };
    // Frames of Qt's own modules are passed over, and without a Velto frame the result is empty.
    // In the third row frame #1 wins over the later #2; its number and padding are removed, and so
    // is everything from ":40:7)" on. Since the line number is not part of the result, the same
    // function at another line gives the same frame.
    const Row rows[] = {
        {QString(), QString()},
        {u"#0   qrc:/qt/qml/QtQuick/Controls/Button.qml:12\nfoo@qt/lib.js:3"_s, QString()},
        {u"#0      helper (qrc:/qt/qml/QtQuick/X.qml:1:2)\n#1      build "
         u"(qrc:/qt/qml/Velto/Chat/ChatScreen.qml:40:7)\n#2 qrc:/qt/qml/Velto/Home/Home.qml:3"_s,
         u"build (qrc:/qt/qml/Velto/Chat/ChatScreen.qml"_s},
        {u"onClicked@qrc:/qt/qml/Velto/Widgets/AppRoot.qml:20"_s,
         u"onClicked@qrc:/qt/qml/Velto/Widgets/AppRoot.qml"_s},
    };
    for (const Row &row : rows)
        EXPECT_EQ(ErrorReporter::firstAppFrame(row.stack), row.frame) << row.stack.toStdString();

    // Two stacks that differ only below the first own frame are one signature.
    for (int i = 0; i < 4; ++i)
        reporter->report(kBoom,
                         u"#0 a (qrc:/qt/qml/Velto/A.qml:1:1)\n#1 other:"_s + QString::number(i),
                         u"build"_s);
    // The fourth report hit the limit of three, so "other:0" to "other:3" did not make separate
    // signatures.
    EXPECT_EQ(reporter->queue().size(), 3u);
}

TEST(ErrorReporterNavigatorObserver, DescribesTheLastFourOfAtMostThirtyNames)
{
    ErrorReporterNavigatorObserver observer;
    EXPECT_EQ(observer.describe(), QString());
    for (const auto &name : {u"a"_s, u"b"_s, u"c"_s, u"d"_s})
        observer.didPush(name);
    // Exactly four names are shown whole; the "…" appears only when older names are left out.
    EXPECT_EQ(observer.describe(), u"a > b > c > d"_s);
    // Replacing swaps the top name, d for e, without making the list longer. The push of f then
    // makes five names, so a is hidden but still held.
    observer.didReplace(u"e"_s);
    observer.didPush(u"f"_s);
    EXPECT_EQ(observer.describe(), u"… > b > c > e > f"_s);
    // A pop and a removal each take the top name, f and then e, which brings the hidden a back
    // into view.
    observer.didPop();
    observer.didRemove();
    EXPECT_EQ(observer.describe(), u"a > b > c"_s);
    for (int i = 0; i < 40; ++i)
        observer.didPush(QString::number(i));
    // Three names and 40 pushes make 43, so the oldest 13 go: a, b, c and 0 to 9.
    EXPECT_EQ(observer.names().size(), 30);
    EXPECT_EQ(observer.names().front(), u"10"_s);
}

TEST_F(ErrorReporterTest, BurstIsUploadedOnceThreeSecondsAfterTheLastReportInBatchesOfTwenty)
{
    answerUploads(200);
    // The tokens have to be stored before the first upload for the authorization check below.
    await(api->saveTokens(u"akses-1"_s, u"segar-1"_s));
    for (int i = 0; i < 25; ++i) {
        // Every report restarts the three-second wait. The reports are one second apart, so
        // nothing is sent during the loop, and its last step leaves one second already elapsed.
        reporter->report(numbered(i), QString(), u"provider"_s);
        env.clock.advance(1s);
    }
    EXPECT_EQ(backend.count("POST", u"/telemetry/errors"_s), 0);
    env.clock.advance(2s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return batches.size() == 1; }));
    EXPECT_EQ(batches[0].size(), 20u);
    EXPECT_EQ(backend.requests().back().header("authorization"), "Bearer akses-1");
    // batches grows as soon as the backend gets the request, which can be before the reporter has
    // handled the answer. The clock may move on only after the 20 sent entries have left the
    // queue.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reporter->queue().size() == 5; }));
    env.clock.advance(2s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return batches.size() == 2; }));
    // The second batch holds failures 20 to 24, so its index 4 is the last report made.
    EXPECT_EQ(batches[1].size(), 5u);
    EXPECT_EQ(text(batches[1][4]["message"]), u"StateError: failure 24"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reporter->queue().empty(); }));
    EXPECT_FALSE(env.prefs->contains(u"telemetry_queue_v1"_s));
}

TEST_F(ErrorReporterTest, ClientErrorEndsTheBatchServerErrorParksTheNewestThirty)
{
    // With a 400 the batch counts as finished: it is neither kept in memory nor parked.
    answerUploads(400);
    reporter->report(kBoom, QString(), u"route"_s);
    await(reporter->flush());
    EXPECT_TRUE(reporter->queue().empty());
    EXPECT_FALSE(env.prefs->contains(u"telemetry_queue_v1"_s));
    // No tokens were saved in this test, and the upload goes out without the header instead of
    // being held back.
    EXPECT_EQ(backend.requests().back().header("authorization"), QByteArray());

    answerUploads(503);
    for (int i = 0; i < 45; ++i)
        reporter->report(numbered(i), QString(), u"provider"_s);
    await(reporter->flush());
    // After a 503 the entries move from memory to the preferences. Of 0 to 44 the newest 30
    // remain, which are 15 to 44, still oldest first.
    EXPECT_TRUE(reporter->queue().empty());
    const Json parked = stored();
    ASSERT_EQ(parked.size(), 30u);
    EXPECT_EQ(text(parked[0]["message"]), u"StateError: failure 15"_s);
    EXPECT_EQ(text(parked[29]["message"]), u"StateError: failure 44"_s);
}

TEST_F(ErrorReporterTest, UploadsCarryTheTokenHomeButNeverFollowARedirectAway)
{
    velto::test::FakeBackend foreign;
    foreign.listen();
    // Both methods are served because a client following a 302 commonly turns POST into GET, while
    // a 307 keeps POST. Either way a followed redirect would show up in foreign.requests().
    foreign.onRaw(
        "POST", u"/lain"_s,
        [](const velto::test::RecordedRequest &, velto::test::Responder r) { r.json(200, {}); });
    foreign.onRaw(
        "GET", u"/lain"_s,
        [](const velto::test::RecordedRequest &, velto::test::Responder r) { r.json(200, {}); });
    await(api->saveTokens(u"akses-rahasia"_s, u"segar-1"_s));
    for (const int status : {302, 307}) {
        // The handler captures status by reference, so the flush has to be awaited within the same
        // pass of the loop.
        backend.on("POST", u"/telemetry/errors"_s,
                   [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                       r.redirect(status, foreign.address(u"/lain"_s));
                   });
        reporter->report(numbered(status), {}, u"zone"_s);
        await(reporter->flush());
        EXPECT_TRUE(foreign.requests().isEmpty()) << status;
    }
    // One request per status: the redirect answer did not lead to a second attempt at home.
    ASSERT_EQ(backend.count("POST", u"/telemetry/errors"_s), 2);
    EXPECT_EQ(backend.requests().front().header("authorization"), "Bearer akses-rahasia");
}

TEST_F(ErrorReporterTest, SecondFailedFlushMergesWithWhatTheFirstParked)
{
    // The connection is dropped without any answer, which parks the entries just as a server error
    // does.
    backend.on("POST", u"/telemetry/errors"_s,
               [](const velto::test::RecordedRequest &, velto::test::Responder r) { r.drop(); });
    for (int i = 0; i < 10; ++i)
        reporter->report(numbered(i), QString(), u"provider"_s);
    await(reporter->flush());
    for (int i = 10; i < 15; ++i)
        reporter->report(numbered(i), QString(), u"provider"_s);
    await(reporter->flush());
    // The parked entries come first and the new ones follow, 10 + 5 = 15, so the order of the
    // reports holds across flushes.
    Json parked = stored();
    ASSERT_EQ(parked.size(), 15u);
    EXPECT_EQ(text(parked[0]["message"]), u"StateError: failure 0"_s);
    EXPECT_EQ(text(parked[14]["message"]), u"StateError: failure 14"_s);

    // Past 30 in all, the newest are kept.
    for (int i = 15; i < 40; ++i)
        reporter->report(numbered(i), QString(), u"provider"_s);
    await(reporter->flush());
    parked = stored();
    // 15 parked and 25 new make 40, and the oldest ten, 0 to 9, are dropped.
    ASSERT_EQ(parked.size(), 30u);
    EXPECT_EQ(text(parked[0]["message"]), u"StateError: failure 10"_s);
    EXPECT_EQ(text(parked[29]["message"]), u"StateError: failure 39"_s);
}

TEST_F(ErrorReporterTest, ParkedQueueSurvivesARestartAndIsSentEightSecondsAfterInstall)
{
    answerUploads(500);
    for (int i = 0; i < 3; ++i)
        reporter->report(numbered(i), QString(), u"provider"_s);
    await(reporter->flush());
    ASSERT_EQ(stored().size(), 3u);

    // A new process: a fresh store over the same file and a fresh reporter.
    const QString file = env.prefs->filePath();
    // The global pointer is cleared first because the assignment below destroys the store it
    // points to.
    velto::core::Prefs::setInstance(nullptr);
    env.prefs = std::make_unique<velto::core::Prefs>(file);
    velto::core::Prefs::setInstance(env.prefs.get());
    reporter = std::make_unique<ErrorReporter>(backend.baseUrl(), api.get());
    ErrorReporter::setInstance(reporter.get());
    batches.clear();
    // The failed upload from before the restart must not count in the checks of the request count
    // below.
    backend.clearRequests();
    answerUploads(200);

    reporter->install();
    // install() moves the parked entries into memory and removes the stored key at once, before
    // anything has been sent.
    EXPECT_EQ(reporter->queue().size(), 3u);
    EXPECT_FALSE(env.prefs->contains(u"telemetry_queue_v1"_s));
    // One millisecond short of the eight seconds nothing may go out; the next millisecond starts
    // the upload.
    env.clock.advance(7999ms);
    EXPECT_EQ(backend.count("POST", u"/telemetry/errors"_s), 0);
    env.clock.advance(1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return batches.size() == 1; }));
    EXPECT_EQ(text(batches[0][2]["message"]), u"StateError: failure 2"_s);
}

TEST_F(ErrorReporterTest, CorruptStoredQueueIsDropped)
{
    // Text that does not parse as JSON is discarded whole and install() goes on with an empty
    // queue.
    env.prefs->setText(u"telemetry_queue_v1"_s, u"[{\"kind\":"_s);
    reporter->install();
    EXPECT_TRUE(reporter->queue().empty());

    ErrorReporter second(backend.baseUrl(), api.get());
    // When the text does parse, entries are judged one by one: 1 and "x" are not objects and are
    // dropped, the object between them stays.
    env.prefs->setText(u"telemetry_queue_v1"_s, u"[1, {\"kind\":\"zone\"}, \"x\"]"_s);
    second.install();
    ASSERT_EQ(second.queue().size(), 1u);
    EXPECT_EQ(second.queue()[0]["kind"], "zone");
}

TEST_F(ErrorReporterTest, HooksReportQmlErrorsDetachedFailuresAndCriticalMessages)
{
    reporter->install();

    // The script error the reporter is to take.
    const velto::test::ExpectedQmlFaults expected({u"undefinedCall"_s});
    QQmlEngine engine;
    reporter->attachEngine(engine);
    QQmlComponent component(&engine);
    // The call fails while create() runs the completion handler. It stands on the second line of
    // the source, hence the ":2:" expected in the context below.
    component.setData("import QtQuick\nItem { Component.onCompleted: undefinedCall() }",
                      QUrl(u"qrc:/qt/qml/Velto/Test/Broken.qml"_s));
    std::unique_ptr<QObject> item(component.create());
    // Taken on the next turn of the event loop, outside the binding or handler that raised it.
    EXPECT_TRUE(reporter->queue().empty());
    ASSERT_EVENTUALLY_EQ(reporter->queue().size(), 1u);
    const Json qml = reporter->queue().back();
    EXPECT_EQ(qml["kind"], "build");
    EXPECT_TRUE(text(qml["message"]).startsWith(u"QQmlError: "_s));
    EXPECT_TRUE(text(qml["message"]).contains(u"undefinedCall"_s));
    EXPECT_EQ(qml["context"]["library"], "qml");
    EXPECT_TRUE(
        text(qml["context"]["during"]).startsWith(u"qrc:/qt/qml/Velto/Test/Broken.qml:2:"_s));

    auto failing = []() -> QCoro::Task<> {
        // The co_return after the throw is what makes the lambda a coroutine. Without it the
        // exception would leave failing() directly and detach() would never get a task.
        throw velto::core::ApiException(500, u"Permintaan gagal (500)"_s);
        co_return;
    };
    velto::core::detach(failing(), lcTest(), "test task");
    // Unlike the QML error, a detached failure is in the queue as soon as detach() returns, with
    // no turn of the event loop.
    ASSERT_EQ(reporter->queue().size(), 2u);
    EXPECT_EQ(reporter->queue().back()["kind"], "platform");
    EXPECT_EQ(reporter->queue().back()["message"],
              "velto::core::ApiException: Permintaan gagal (500)");

    qCritical("disk full");
    ASSERT_EQ(reporter->queue().size(), 3u);
    EXPECT_EQ(reporter->queue().back()["kind"], "qt");
    EXPECT_EQ(reporter->queue().back()["message"], "QtCriticalMsg: disk full");
    // Warnings are below the level the message hook takes, so the count stays at 3.
    qWarning("only a warning");
    EXPECT_EQ(reporter->queue().size(), 3u);
}

TEST_F(ErrorReporterTest, HooksLeaveOutCancelledRequestsAndTransientNetworkFailures)
{
    reporter->install();
    auto cancelled = []() -> QCoro::Task<> {
        throw velto::core::RequestCancelled();
        co_return;
    };
    velto::core::detach(cancelled(), lcTest(), "cancelled task");
    // Logged at the same level as "disk full" in the test above, so it is the text about the
    // network that keeps it out.
    qCritical("QNetworkReply: Connection reset by peer");
    QQmlEngine engine;
    reporter->attachEngine(engine);
    QQmlError imageFailure;
    imageFailure.setDescription(
        u"QML Image: Error transferring http://127.0.0.1:1/a.png - server replied: Not Found"_s);
    // The signal is emitted by hand, so no image has to be loaded. QML errors are taken one turn
    // later, so without processEvents() the empty queue would prove nothing.
    Q_EMIT engine.warnings({imageFailure});
    QCoreApplication::processEvents();
    EXPECT_TRUE(reporter->queue().empty());

    // What other code reports is always taken.
    reporter->report(velto::core::RequestCancelled(), QString(), u"zone"_s);
    // The filter belongs to the hooks; report() itself accepts the same cancellation that detach()
    // left out.
    EXPECT_EQ(reporter->queue().size(), 1u);
}

} // namespace
