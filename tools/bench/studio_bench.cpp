// The photo studio's hot paths (run by hand: build/bin/studio_bench): a 12-megapixel JPEG decoded
// at the send cap, the adjustment applied at full size, 30 layers rendered at 4096 px, the memory
// that 1000 history steps hold, and a nine-photo collage painted at 4096 px.
#include "features/studio/collage_layouts.h"
#include "features/studio/collage_screen_state.h"
#include "features/studio/photo_adjust.h"
#include "features/studio/photo_editor_model.h"
#include "features/studio/photo_ops.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::studio;

namespace {

// The fill positions wrap by modulo, so every call with the same size gives the same picture and
// timings can be compared between runs. At 4000 × 3000, i = 50 lands at x = 4850 % 4000 = 850 and
// y = 2650; what passes the right or bottom edge is clipped. The format has no alpha, which is why
// the editor benchmarks convert the result before setBase.
QImage studioBenchPhoto(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(200, 120, 60));
    g.setColorAt(1, QColor(30, 80, 160));
    p.fillRect(image.rect(), g);
    for (int i = 0; i < 200; ++i)
        p.fillRect((i * 97) % w, (i * 53) % h, 80, 40, QColor((i * 31) % 255, 90, 140));
    return image;
}

// The static is filled by the first call alone, so both decode benchmarks read the same bytes and
// neither times the drawing or encoding.
QByteArray studioBenchJpeg()
{
    static const QByteArray bytes = [] {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        studioBenchPhoto(4000, 3000).save(&buffer, "JPEG", 90);
        return out;
    }();
    return bytes;
}

// The second field of statm counts resident pages: 25,600 pages of 4,096 bytes give 100. A failed
// open or a short line gives 0, and the history counter is then 0 too.
double residentMb()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0) : 0;
}

void DecodeTwelveMegapixelsAtSendCap(benchmark::State &state)
{
    const QByteArray bytes = studioBenchJpeg();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeImage(bytes, 2560));
}
BENCHMARK(DecodeTwelveMegapixelsAtSendCap)->Unit(benchmark::kMillisecond);

// Same bytes as the send-cap run, so the two timings differ by the cap alone.
void DecodeTwelveMegapixelsAtEditCap(benchmark::State &state)
{
    const QByteArray bytes = studioBenchJpeg();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeImage(bytes, kPhotoEditMaxSide));
}
BENCHMARK(DecodeTwelveMegapixelsAtEditCap)->Unit(benchmark::kMillisecond);

void ApplyAdjustmentAtFullSize(benchmark::State &state)
{
    const QImage photo = studioBenchPhoto(4000, 3000);
    AdjustState adjust{u"senja"_s, 0.8, PhotoAdjust().withValue(u"exposure"_s, 0.2)};
    for (auto _ : state)
        benchmark::DoNotOptimize(applyAdjust(photo, adjust));
}
// By default the library goes by the CPU time of the benchmark's own thread, which would leave out
// work done on other threads; wall time includes it.
BENCHMARK(ApplyAdjustmentAtFullSize)->Unit(benchmark::kMillisecond)->UseRealTime();

void ThirtyLayersAt4096(benchmark::State &state)
{
    PhotoEditorModel editor;
    editor.setBase(
        studioBenchPhoto(4096, 3072).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    for (int i = 0; i < 30; ++i) {
        if (i % 3 == 0)
            editor.addLabelSticker(i % 10);
        else if (i % 3 == 1)
            editor.addText(u"Progres lantai "_s + QString::number(i), QColor(0xFF451A), true,
                           i % 10);
        else
            editor.addEmoji(u"🔥"_s);
        // Spreads the layers over six columns and five rows; i / 6 is an integer division and
        // gives the row. Layer 7 goes to x = 1/6 + 0.08 ≈ 0.25 and y = 1/5 + 0.1 = 0.3. The index
        // i must name the layer just added, so each branch above adds exactly one.
        editor.moveLayer(i, (i % 6) / 6.0 + 0.08, (i / 6) / 5.0 + 0.1);
        editor.commitGesture();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.render(4096));
}
BENCHMARK(ThirtyLayersAt4096)->Unit(benchmark::kMillisecond)->UseRealTime();

void ThousandHistorySteps(benchmark::State &state)
{
    for (auto _ : state) {
        PhotoEditorModel editor;
        editor.setBase(
            studioBenchPhoto(4096, 3072).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        for (int i = 0; i < 30; ++i)
            editor.addLabelSticker(i % 10);
        // The steps alone: the photo and the layers' pictures are shared by every step.
        const double before = residentMb();
        for (int i = 0; i < 1000; ++i) {
            editor.moveLayer(i % 30, (i % 10) / 10.0, 0.5);
            editor.commitGesture();
        }
        state.counters["history_mb"] = residentMb() - before;
    }
}
// One round only: a second could reuse memory freed by the first editor, and its smaller growth
// would overwrite the counter.
BENCHMARK(ThousandHistorySteps)->Unit(benchmark::kMillisecond)->Iterations(1);

void NinePhotoCollageAt4096(benchmark::State &state)
{
    std::vector<QImage> images;
    // Each photo is drawn separately, so the nine don't share one pixel buffer as copies of a
    // single QImage would.
    for (int i = 0; i < 9; ++i)
        images.push_back(studioBenchPhoto(1100, 825));
    // Taken by value because the returned list is a temporary; front() needs at least one layout
    // for nine photos.
    const CollageLayout layout = collageLayouts(9).front();
    const std::vector<CellTransform> transforms(9);
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderImage(4096, 4096, [&](QPainter &p, const QSizeF &s) {
            paintCollage(p, s, layout, images, transforms, Qt::white, 0.02, 0.02);
        }));
    }
}
BENCHMARK(NinePhotoCollageAt4096)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Qt and the benchmark library each take the options they know out of argv, so both kinds can
    // be given on one command line.
    QGuiApplication app(argc, argv); // fonts for the text layers
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
