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

// A frame as the desk page paints it: the room's layers from their cache, moved by the sway,
// and the five figures drawn afresh.
void SceneFrame(benchmark::State &state)
{
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const auto cast = castOfFive();
    const ReceptionCast roles{u"tirsa"_s, {}};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    ReceptionBackdrop lobby;
    ReceptionBackdrop desk;
    double sway = 0;
    for (auto _ : state) {
        sway = sway > 6 ? -6 : sway + 0.37;
        QPainter p(&image);
        lobby.paint(p, kLobbyLayers, size, sway, {}, true);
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
        desk.paint(p, kDeskLayers, size, sway, QColor(0xC9, 0x9A, 0x5F), true);
    }
}
BENCHMARK(SceneFrame)->Args({1280, 800})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The room alone, behind and in front of the figures, at 1920 x 1080: painted from scratch
// (cached=0, as each frame did before the layers were kept) and from the kept layers (cached=1).
void LobbyAndDeskFrame(benchmark::State &state)
{
    const QSize size(1920, 1080);
    const bool cached = state.range(0) != 0;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    ReceptionBackdrop lobby;
    ReceptionBackdrop desk;
    const QColor accent(0xC9, 0x9A, 0x5F);
    double sway = 0;
    for (auto _ : state) {
        sway = sway > 6 ? -6 : sway + 0.37;
        QPainter p(&image);
        if (cached) {
            lobby.paint(p, kLobbyLayers, size, sway, {}, true);
            desk.paint(p, kDeskLayers, size, sway, accent, true);
        } else {
            paintLobby(p, size, sway, true);
            paintReceptionDesk(p, size, sway, accent, true);
        }
    }
}
BENCHMARK(LobbyAndDeskFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
