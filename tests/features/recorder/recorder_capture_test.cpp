#include "core/platform/recorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Recorder;

namespace {

// Runs the event loop for about ms of real time (the capture runs on real time).
void runFor(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// The real capture pipeline with a generated tone in place of the microphone, at the meeting
// recorder's settings: levels arrive at their interval, a pause holds them and the file is a
// complete MPEG-4 file.
TEST(RecorderCapture, LevelsPauseAndAFinishedFile)
{
    qputenv("VELTO_RECORDER_SOURCE", "audiotestsrc is-live=true wave=sine volume=0.5");
    QTemporaryDir dir;
    const QString path = dir.filePath(u"audio.m4a"_s);
    auto recorder = Recorder::createSystem();
    std::vector<double> levels;
    std::vector<Recorder::State> states;
    QObject::connect(recorder.get(), &Recorder::levelReported,
                     [&](double db) { levels.push_back(db); });
    QObject::connect(recorder.get(), &Recorder::stateReported,
                     [&](Recorder::State state) { states.push_back(state); });
    Recorder::Settings settings;
    settings.bitRate = 32000;
    settings.sampleRate = 16000;
    settings.channels = 1;
    settings.levelIntervalMs = 150;
    recorder->start(path, settings);
    QElapsedTimer waited;
    waited.start();
    while (levels.size() < 3 && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_GE(levels.size(), 3u);
    // A sine at half volume peaks near -6 dBFS.
    EXPECT_GT(levels.back(), -12.0);
    EXPECT_LT(levels.back(), 0.5);

    recorder->pause();
    runFor(100);
    const std::size_t held = levels.size();
    runFor(400);
    EXPECT_LE(levels.size(), held + 1) << "no levels while paused";
    recorder->resume();
    runFor(300);
    const auto file = recorder->stop();
    qunsetenv("VELTO_RECORDER_SOURCE");
    ASSERT_TRUE(file.has_value());
    QFile out(*file);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    EXPECT_EQ(bytes.mid(4, 4), "ftyp");
    EXPECT_TRUE(bytes.contains("moov")) << "the index was written at the end";
    EXPECT_EQ(states,
              (std::vector<Recorder::State>{Recorder::State::Recording, Recorder::State::Paused,
                                            Recorder::State::Recording, Recorder::State::Stopped}));
}

} // namespace
