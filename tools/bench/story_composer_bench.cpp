// The story composer's pinch (run by hand: build/bin/story_composer_bench): the composer as the
// program opens it over a 1280 x 800 window, a 3000 x 4000 photo chosen and a caption written;
// each iteration is one step of a two-finger pinch on the frame, handed to the composer as its
// pinch handler hands it (a move of the centroid with the gesture's scale and turn so far), timed
// to the swap of the frame that shows the caption at its new size.
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// A photo as a phone takes it: noise under a few shapes, so that it is not one flat colour.
QString writePhoto(const QTemporaryDir &dir)
{
    QImage photo(3000, 4000, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb(40 + (x * 120) / photo.width() + int(random.bounded(30)),
                           90 + int(random.bounded(40)), 60 + (y * 100) / photo.height());
    }
    QPainter painter(&photo);
    painter.setBrush(QColor(230, 180, 60));
    painter.drawEllipse(QRect(600, 900, 1400, 1400));
    painter.end();
    const QString path = dir.filePath(u"foto.jpg"_s);
    photo.save(path, "JPG", 90);
    return path;
}

// Whether an image under the item shows a loaded picture.
bool pictureShown(const QQuickItem *item)
{
    if (!item || !item->isVisible())
        return false;
    if (item->inherits("QQuickImage") && item->property("status").toInt() == 1 &&
        !item->property("source").toUrl().isEmpty())
        return true;
    for (const QQuickItem *child : item->childItems())
        if (pictureShown(child))
            return true;
    return false;
}

void BM_StoryComposerPinchFrame(benchmark::State &state)
{
    QTemporaryDir dir;
    velto::core::Prefs prefs(dir.filePath(u"prefs.db"_s));
    velto::core::Prefs::setInstance(&prefs);
    velto::core::MemorySecureStore secure;
    velto::core::SecureStore::setInstance(&secure);
    // Whatever the composer asks of the server (the count of active stories) goes to the fake
    // back-end on the loopback address, which answers it as unknown.
    velto::test::FakeBackend backend;
    backend.listen();
    qputenv("VELTO_API_BASE", backend.baseUrl().toUtf8());
    const QString photo = writePhoto(dir);

    QFile host(dir.filePath(u"ComposerHost.qml"_s));
    if (!host.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no temporary file");
        return;
    }
    host.write("import QtQuick\nimport Velto.Chat\nItem {\n    StoryComposer { objectName: "
               "\"composer\" }\n}\n");
    host.close();
    const auto release = [] {
        velto::core::SecureStore::setInstance(nullptr);
        velto::core::Prefs::setInstance(nullptr);
    };
    {
        velto::bench::ScreenWindow window(QUrl::fromLocalFile(host.fileName()), QSize(1280, 800));
        auto *composer = window.find<QObject>(u"composer"_s);
        auto *work = window.find<QObject>(u"storyComposerState"_s);
        if (!composer || !work) {
            state.SkipWithError("the composer did not load");
            release();
            return;
        }
        QMetaObject::invokeMethod(composer, "open");
        QMetaObject::invokeMethod(work, "setFile", Q_ARG(QString, photo));
        work->setProperty("body", u"Stok gudang aman hari ini"_s);
        // The photo decodes away from the window's thread; the caption layer and the picture
        // must both be on screen before the gesture starts.
        QQuickItem *caption = nullptr;
        bool pictured = false;
        for (int i = 0; i < 400 && !(caption && pictured); ++i) {
            velto::bench::ScreenWindow::settle(25);
            caption = window.find<QQuickItem>(u"storyComposerCaption"_s);
            if (caption && !caption->isVisible())
                caption = nullptr;
            pictured = pictureShown(window.find<QQuickItem>(u"storyMediaCanvas"_s));
        }
        if (!caption || !pictured) {
            state.SkipWithError("the photo or its caption did not show");
            release();
            return;
        }
        velto::bench::ScreenWindow::settle(1500);
        window.nextFrame();

        velto::bench::SwapClock clock(window);
        QMetaObject::invokeMethod(work, "captionGestureStart", Q_ARG(bool, false), Q_ARG(int, 2));
        double swappedMs = 0;
        int caught = 0;
        int step = 0;
        for (auto _ : state) {
            // Out from 1× to 3× and back, turning a little, the fingers' centre drifting.
            const double phase = (step % 120) / 120.0;
            const double scale = 1 + 2 * std::sin(phase * 3.14159265);
            const double rotation = 20 * std::sin(phase * 6.2831853);
            const double drift = (step % 2 == 0 ? 1 : -1) * 0.002;
            ++step;
            clock.arm();
            QMetaObject::invokeMethod(work, "captionGestureUpdate", Q_ARG(double, drift),
                                      Q_ARG(double, drift), Q_ARG(double, scale),
                                      Q_ARG(double, rotation), Q_ARG(int, 2));
            window.nextFrame();
            const double swapped = clock.stop();
            swappedMs += swapped;
            caught += swapped > 0 ? 1 : 0;
        }
        QMetaObject::invokeMethod(work, "captionGestureEnd");
        state.counters["frame_swapped_ms"] = caught > 0 ? swappedMs / caught : 0;
        state.counters["wait_ended_early"] = step > 0 ? double(step - caught) / step : 0;
        state.counters["caption_scale"] = work->property("captionScale").toDouble();
    }
    release();
}
BENCHMARK(BM_StoryComposerPinchFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
