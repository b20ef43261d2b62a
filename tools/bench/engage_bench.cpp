// The engagement screens' heavy paths (run by hand: build/bin/engage_bench): 2,000 kudos decoded
// from one answer into the card maps the wall draws, 100 badge icons drawn from their SVG at the
// 56 px the shelves ask for, and one frame of the celebration's confetti at full window size.
#include "core/json.h"
#include "features/engagement/celebration_paint.h"
#include "features/engagement/engage_people.h"
#include "features/engagement/kudos_states.h"
#include "tools/bench/screen_bench.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using velto::core::Json;

namespace {

Json kudosAnswer(int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        rows.push_back(
            {{"id", "kd-" + n},
             {"message", "Terima kasih sudah membantu laporan minggu ini, nomor " + n},
             {"createdAt",
              "2026-12-1" + std::to_string(i % 9) + "T08:0" + std::to_string(i % 10) + ":00+07:00"},
             {"from", {{"sub", "u-" + n}, {"name", "Budi Santoso"}, {"title", "Supervisor"}}},
             {"recipients",
              {{{"sub", "u-a" + n}, {"name", "Ayu Lestari"}},
               {{"sub", "u-b" + n}, {"name", "Rudi Nasution"}}}},
             {"template",
              {{"id", "thanks"},
               {"label", "Terima kasih"},
               {"emoji", "🙏"},
               {"from", "#FF451A"},
               {"to", "#F08A4B"}}},
             {"values", {"Kolaborasi", "Integritas"}},
             {"audience", {{"type", "all"}, {"label", "Semua internal"}}}});
    }
    return rows;
}

void BM_KudosToWallCards(benchmark::State &state)
{
    const Json answer = kudosAnswer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto list =
            std::make_unique<QList<velto::engage::Kudos>>(velto::engage::Kudos::list(answer));
        auto cards = std::make_unique<QVariantList>();
        cards->reserve(list->size());
        for (const auto &kudos : *list)
            cards->append(velto::engage::kudosCard(kudos));
        benchmark::DoNotOptimize(cards->size());
        // The wall keeps what it shows: letting go of it is not part of showing it.
        state.PauseTiming();
        cards.reset();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KudosToWallCards)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A badge icon as the server draws them: a ring, a star and a ribbon.
QByteArray badgeSvg(int i)
{
    return QStringLiteral(
               "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64'>"
               "<circle cx='32' cy='32' r='30' fill='#%1'/>"
               "<circle cx='32' cy='32' r='24' fill='none' stroke='#fff' stroke-width='3'/>"
               "<path d='M32 14l5 11 12 1-9 8 3 12-11-6-11 6 3-12-9-8 12-1z' fill='#fff'/>"
               "<path d='M20 52l6 10 6-6 6 6 6-10' fill='#%1' stroke='#fff'/></svg>")
        .arg(QString::number(0x1F8A5B + i * 0x010203, 16).right(6))
        .toUtf8();
}

void BM_HundredBadgeIcons(benchmark::State &state)
{
    QList<QByteArray> icons;
    for (int i = 0; i < 100; ++i)
        icons.append(badgeSvg(i));
    for (auto _ : state) {
        for (const QByteArray &svg : icons) {
            // As the signed-in picture provider decodes them: read at the size asked for.
            QBuffer buffer;
            buffer.setData(svg);
            QImageReader reader(&buffer);
            reader.setScaledSize(reader.size().scaled(QSize(56, 56), Qt::KeepAspectRatio));
            const QImage image = reader.read();
            if (image.isNull()) {
                state.SkipWithError("an icon was not drawn");
                return;
            }
            benchmark::DoNotOptimize(image.constBits());
        }
    }
}
BENCHMARK(BM_HundredBadgeIcons)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConfettiFrame(benchmark::State &state)
{
    velto::engage::ConfettiItem confetti;
    confetti.setSize(QSizeF(1280, 800));
    confetti.setProgress(0.4);
    QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        confetti.paint(&painter);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_ConfettiFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
