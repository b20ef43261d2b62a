/*
 * Drives the camera view with a scripted session instead of a real camera. The fixture writes a
 * small host QML to a temporary directory and loads it; a test then emits opened() on the sessions
 * singleton to hand its session to the view. From there the view calls the session's methods on
 * clicks and follows its changed() signal until the session finishes. Each test ends by checking
 * that QML gave no warnings.
 */
#include "core/platform/camera.h"

#include "tests/support/qml_smoke.h"

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::CameraSession;
using velto::core::CameraSessions;
using velto::core::CaptureKind;
using velto::test::QmlSmoke;

// The kit's QML modules are imported once for this test program (kit_gallery_test.cpp).

namespace {

// A session as the camera hands it to the window, driven by the test.
class ScriptedSession final : public CameraSession
{
public:
    using CameraSession::CameraSession;

    [[nodiscard]] bool isReady() const override { return ready; }
    [[nodiscard]] bool isRecording() const override { return recording; }
    [[nodiscard]] int seconds() const override { return elapsed; }
    [[nodiscard]] QString errorText() const override { return error; }
    void attach(QObject *videoOutput) override { output = videoOutput; }
    // Only counts, so the session stays open after a shot and the test can go on with it.
    void shoot() override { ++shots; }
    // An empty path marks a session that ended with nothing kept.
    void cancel() override { finish(QString()); }

    // The recorder's time moving on.
    void tick(int secondsNow)
    {
        // The new time is stored before changed(), so the view reads it when the signal arrives.
        // The limit comes last because it may end the session: with a limit of 300, tick(299)
        // leaves it running and tick(300) ends it through stopAndKeep().
        elapsed = secondsNow;
        Q_EMIT changed();
        checkLimit();
    }
    void stopAndKeep() override
    {
        ++stops;
        recording = false;
        // Just a path for the test to compare; no file is written.
        finish(u"/tmp/rekaman.webm"_s);
    }

    void set(bool isReady, QString text = {})
    {
        // Both fields are set before the one signal, so the view never sees a new state with an
        // old text. Leaving out the text clears an earlier error.
        ready = isReady;
        error = std::move(text);
        Q_EMIT changed();
    }

    bool ready = false;
    bool recording = false;
    QString error;
    // Null until the view attaches its video output; not owned here.
    QObject *output = nullptr;
    int shots = 0;
    // Starts at 75 seconds so that the first time shown has both minutes and seconds, 1:15.
    int elapsed = 75;
    int stops = 0;
};

constexpr auto kHost = R"(
import QtQuick
import Velto.Widgets
Item { width: 420; height: 800; CameraHost {} }
)";

class CameraViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs without a loaded host.
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(u"Host.qml"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kHost);
        // Closing flushes the text to disk before the engine reads it.
        file.close();
        ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
    }
    void TearDown() override { EXPECT_TRUE(qml.noWarnings()); }

    // The sessions object the views see.
    [[nodiscard]] CameraSessions *sessions()
    {
        const int type = qmlTypeId("Velto.Core", 1, 0, "CameraSessions");
        return qml.engine().singletonInstance<CameraSessions *>(type);
    }

    [[nodiscard]] bool shown() const
    {
        // The view may be missing or merely hidden; both count as not shown.
        QQuickItem *view = qml.item(u"cameraView"_s);
        return view && view->isVisible();
    }
    void click(const QString &name)
    {
        QQuickItem *item = qml.item(name);
        // A missing item fails the test but returns only from this helper; the calling test
        // carries on.
        ASSERT_NE(item, nullptr) << name.toStdString();
        QTest::mouseClick(
            qml.window(), Qt::LeftButton, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    // Declared before qml, so the window and engine are destroyed before the directory is removed.
    QTemporaryDir dir;
    QmlSmoke qml;
};

// The window's camera view shows a session's picture, holds the shutter until the camera runs,
// says why a camera cannot be used, and goes when the session ends.
TEST_F(CameraViewTest, ShowsTheSessionAndItsShutter)
{
    ASSERT_NE(sessions(), nullptr);
    EXPECT_TRUE(sessions()->hasView());
    ScriptedSession session(CaptureKind::Photo);
    Q_EMIT sessions()->opened(&session);
    ASSERT_TRUE(qml.waitFor([&] { return shown(); }));
    EXPECT_NE(session.output, nullptr);
    EXPECT_EQ(qml.text(u"cameraStatus"_s), u"Membuka kamera…"_s);
    EXPECT_FALSE(qml.item(u"cameraShutter"_s)->isEnabled());

    session.set(true);
    EXPECT_TRUE(qml.item(u"cameraShutter"_s)->isEnabled());
    EXPECT_FALSE(qml.item(u"cameraStatus"_s)->isVisible());
    qml.keepScreenshot(u"camera-photo"_s);
    click(u"cameraShutter"_s);
    EXPECT_EQ(session.shots, 1);

    session.set(false, u"Kamera tidak dapat dibuka."_s);
    EXPECT_EQ(qml.text(u"cameraStatus"_s), u"Kamera tidak dapat dibuka."_s);
    click(u"cameraClose"_s);
    EXPECT_TRUE(session.isFinished());
    EXPECT_TRUE(session.path().isEmpty());
    // The session is a local object, so the view has to be gone before it is destroyed.
    ASSERT_TRUE(qml.waitFor([&] { return !shown(); }));
}

// A recording shows its time against the limit and stops by itself there, keeping the file; a
// recording without a limit only counts.
TEST_F(CameraViewTest, ARecordingShowsItsTimeAndStopsAtTheLimit)
{
    ScriptedSession session(CaptureKind::Video, 300);
    // Set without changed(), since no view is attached yet; it reads these values when the session
    // opens.
    session.ready = true;
    session.recording = true;
    Q_EMIT sessions()->opened(&session);
    ASSERT_TRUE(qml.waitFor([&] { return shown(); }));
    EXPECT_EQ(qml.text(u"cameraTime"_s), u"1:15 / 5:00"_s);
    EXPECT_TRUE(qml.item(u"cameraTime"_s)->isVisible());
    qml.keepScreenshot(u"camera-video"_s);
    session.tick(299);
    EXPECT_EQ(qml.text(u"cameraTime"_s), u"4:59 / 5:00"_s);
    EXPECT_FALSE(session.isFinished());
    session.tick(300);
    EXPECT_EQ(session.stops, 1);
    EXPECT_EQ(session.path(), u"/tmp/rekaman.webm"_s);
    // The first view must go before the second session opens, or shown() below could still be
    // answering for the old one.
    ASSERT_TRUE(qml.waitFor([&] { return !shown(); }));

    ScriptedSession open(CaptureKind::Video);
    open.ready = true;
    open.recording = true;
    Q_EMIT sessions()->opened(&open);
    ASSERT_TRUE(qml.waitFor([&] { return shown(); }));
    open.tick(900);
    // 900 seconds make 15:00, with no limit after it.
    EXPECT_EQ(qml.text(u"cameraTime"_s), u"15:00"_s);
    EXPECT_EQ(open.stops, 0);
    // Leaving throws the recording away.
    click(u"cameraClose"_s);
    EXPECT_TRUE(open.isFinished());
    EXPECT_TRUE(open.path().isEmpty());
    ASSERT_TRUE(qml.waitFor([&] { return !shown(); }));
}

} // namespace
