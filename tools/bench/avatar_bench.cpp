// The desk characters' hot paths (run by hand: build/bin/avatar_bench): one avatar painted at
// 500 px, the whole reception scene (lobby, five figures, desk) painted in software, five
// controller ticks, and the lip track of a 500-letter sentence.
#include "features/assistant/avatar/avatar_controller.h"
#include "features/assistant/avatar/avatar_painter.h"
#include "features/assistant/desk/reception_painters.h"
#include "features/assistant/desk/reception_scene.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace velto::assistant;

namespace {

std::vector<std::unique_ptr<AvatarController>> castOfFive()
{
    std::vector<std::unique_ptr<AvatarController>> out;
    for (const AvatarLook &look : avatarLooks())
        out.push_back(std::make_unique<AvatarController>(look, nullptr, false, 1));
    for (auto &c : out) {
        for (int i = 1; i <= 30; ++i)
            c->tick(i / 60.0);
    }
    return out;
}

void AvatarAt500(benchmark::State &state)
{
    const auto cast = castOfFive();
    QImage image(400, 500, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        AvatarPainter(cast[2]->look(), cast[2]->pose()).paint(p, image.size());
    }
}
BENCHMARK(AvatarAt500)->Unit(benchmark::kMillisecond);

void SceneFrame(benchmark::State &state)
{
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const auto cast = castOfFive();
    const ReceptionCast roles{u"tirsa"_s, {}};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        paintLobby(p, size, 3, true);
        for (const QString &id : receptionDrawOrder(roles)) {
            const QRectF r = receptionRectFor(id, roles, size);
            const AvatarController *c = nullptr;
            for (const auto &k : cast) {
                if (k->look().id == id)
                    c = k.get();
            }
            p.save();
            p.translate(r.topLeft());
            AvatarPainter(c->look(), c->pose()).paint(p, r.size());
            p.restore();
        }
        paintReceptionDesk(p, size, 3, QColor(0xC9, 0x9A, 0x5F), true);
    }
}
BENCHMARK(SceneFrame)->Args({1280, 800})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The room alone, behind and in front of the figures, at 1280 x 800.
void LobbyAndDeskFrame(benchmark::State &state)
{
    const QSize size(1280, 800);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        paintLobby(p, size, 3, true);
        paintReceptionDesk(p, size, 3, QColor(0xC9, 0x9A, 0x5F), true);
    }
}
BENCHMARK(LobbyAndDeskFrame)->Unit(benchmark::kMillisecond);

void FiveControllerTicks(benchmark::State &state)
{
    auto cast = castOfFive();
    double t = 1;
    for (auto _ : state) {
        t += 1.0 / 60;
        for (auto &c : cast)
            c->tick(t);
    }
}
BENCHMARK(FiveControllerTicks)->Unit(benchmark::kMicrosecond);

void VisemeTrackOf500Letters(benchmark::State &state)
{
    QString sentence;
    while (sentence.size() < 500)
        sentence += u"Selamat datang, saya Lenai. "_s;
    sentence.truncate(500);
    for (auto _ : state) {
        const VisemeTrack track(sentence);
        benchmark::DoNotOptimize(track.at(0.5));
    }
}
BENCHMARK(VisemeTrackOf500Letters)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // fonts for the desk's sign
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
