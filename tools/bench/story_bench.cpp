// The story background's hot path (run by hand: build/bin/story_bench): an angled gradient with
// three stops parsed from its text and painted into a 1080 x 1920 frame, as the viewer does for
// every text story; and the ring of a 20-story group at 64 px.
#include "features/chat/stories/story_items.h"
#include "features/chat/stories/story_paint.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::chat;

namespace {

void GradientFrame1080x1920(benchmark::State &state)
{
    QImage image(1080, 1920, QImage::Format_ARGB32_Premultiplied);
    const QString text =
        u"linear-gradient(145deg, #08725f 0%, rgba(11, 181, 142, .9) 60%, #ffb347)"_s;
    for (auto _ : state) {
        QPainter painter(&image);
        paintStoryBackground(painter, parseStoryBackground(text), QSizeF(1080, 1920));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(GradientFrame1080x1920)->Unit(benchmark::kMillisecond);

void RingOfTwenty(benchmark::State &state)
{
    StoryRing ring;
    ring.setSize({64, 64});
    QVariantList seen;
    for (int i = 0; i < 20; ++i)
        seen << (i % 3 == 0);
    ring.setSeen(seen);
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        ring.paint(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(RingOfTwenty)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
