// The assistant desk's hot paths (run by hand: build/bin/desk_bench): the speech queue's probe,
// which the speaking avatar asks on every frame, while a clip plays; a 1 MB clip sent inline,
// decoded and written to the clip cache; and 2,000 answer events folded into the desk's state.
#include "core/platform/audio_player.h"
#include "core/platform/device_tts.h"
#include "features/assistant/assistant_api.h"
#include "features/assistant/assistant_screen_state.h"
#include "features/assistant/speech_queue.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace velto::assistant;
using velto::core::Json;

namespace {

void spin(const std::function<bool()> &done)
{
    for (int i = 0; i < 100000 && !done(); ++i)
        QCoreApplication::processEvents();
}

void ProbeWhileAClipPlays(benchmark::State &state)
{
    velto::core::DeviceTts tts(std::make_unique<velto::core::FakeTtsEngine>());
    auto fake = std::make_unique<velto::core::FakeAudioPlayer>();
    auto *player = fake.get();
    SpeechQueue queue(tts, std::move(fake), nullptr);
    SpeechClip clip;
    clip.id = u"bench-probe"_s;
    clip.durationMs = 5000;
    clip.audio = QByteArray(4096, 'a');
    clip.envelope = QByteArray(250, char(120));
    clip.fps = 50;
    auto playing = queue.playNow(SpeechItem(u"tirsa"_s, 0, u"Halo."_s), clip);
    spin([&] { return player->isPlaying(); });
    player->seek(1234);
    for (auto _ : state)
        benchmark::DoNotOptimize(queue.probe());
    player->finish();
}
BENCHMARK(ProbeWhileAClipPlays)->Unit(benchmark::kMicrosecond);

void DecodeAndCacheAMegabyteClip(benchmark::State &state)
{
    const QByteArray audio(1024 * 1024, 'm');
    const Json map{
        {"id", "bench"},
        {"durationMs", 60000},
        {"envelope", {{"fps", 25}, {"data", QByteArray(1500, 'e').toBase64().toStdString()}}},
        {"data", audio.toBase64().toStdString()}};
    int round = 0;
    for (auto _ : state) {
        Json copy = map;
        copy["id"] = "bench-" + std::to_string(++round);
        SpeechClip clip = SpeechClip::fromJson(copy);
        bool done = false;
        auto run = [&]() -> QCoro::Task<> {
            co_await AssistantApi::instance().audioFile(clip);
            done = true;
        };
        auto running = run();
        spin([&] { return done; });
    }
}
BENCHMARK(DecodeAndCacheAMegabyteClip)->Unit(benchmark::kMillisecond);

void FoldTwoThousandEvents(benchmark::State &state)
{
    std::vector<velto::ai::AiEvent> events;
    for (int i = 0; i < 2000; ++i) {
        switch (i % 4) {
        case 0:
            events.push_back({u"delta"_s, Json{{"text", "Kalimat jawaban yang cukup panjang. "}}});
            break;
        case 1:
            events.push_back({u"sentence"_s, Json{{"index", i}, {"text", "Kalimat."}}});
            break;
        case 2:
            events.push_back({u"step"_s, Json{{"status", "running"}, {"label", "Mencari"}}});
            break;
        default:
            events.push_back({u"emotion"_s, Json{{"state", "senang"}}});
        }
    }
    AssistantScreenState desk;
    // A turn puts the answer line on the desk that the events fill.
    auto turn = desk.send(u"halo"_s);
    for (auto _ : state) {
        for (const auto &e : events)
            desk.onEvent(e);
    }
}
BENCHMARK(FoldTwoThousandEvents)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The cached clips go to a folder of this run, removed at its end.
    QTemporaryDir scratch;
    qputenv("TMPDIR", scratch.path().toUtf8());
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
