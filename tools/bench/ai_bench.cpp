// The AI workspace's hot paths (run by hand: build/bin/ai_bench): a long streamed answer parsed
// and folded into its message, and a long answer split into blocks.
#include "core/api/vov_oda.h"
#include "features/ai/ai_api.h"
#include "features/ai/ai_conversation.h"
#include "features/ai/ai_events.h"
#include "features/ai/ai_markdown.h"
#include "features/ai/ai_threads.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace {

// 10,000 events of a realistic mix: mostly text pieces, some steps and sources.
QByteArray streamBody(int events)
{
    QByteArray body;
    for (int i = 0; i < events; ++i) {
        if (i % 50 == 0)
            body += "event: step\ndata: {\"id\":\"s" + QByteArray::number(i % 7) +
                    "\",\"tool\":\"web_search\",\"status\":\"running\"}\n\n";
        else if (i % 97 == 0)
            body += "event: source\ndata: {\"driveFileId\":\"d" + QByteArray::number(i % 13) +
                    "\",\"title\":\"Dokumen\"}\n\n";
        else
            body += "data: {\"text\":\"kata ke-" + QByteArray::number(i) + " \"}\n\n";
    }
    return body;
}

void BM_ParseAndFoldEvents(benchmark::State &state)
{
    const QByteArray body = streamBody(static_cast<int>(state.range(0)));
    velto::core::VovOda client(u"http://127.0.0.1:9/v1"_s);
    velto::ai::AiApi api(client);
    velto::ai::AiThreads threads(client);
    for (auto _ : state) {
        velto::ai::AiConversation conversation(api, threads);
        auto message = std::make_shared<velto::ai::AiMessage>(u"assistant"_s);
        auto run = conversation.runTurn(
            message,
            [&body](std::function<bool(const velto::ai::AiEvent &)> sink,
                    std::shared_ptr<velto::core::CancelToken>) -> QCoro::Task<> {
                velto::ai::AiEventReader reader;
                // Pieces of a TCP-sized 1400 bytes, as a server's answer arrives.
                for (qsizetype at = 0; at < body.size(); at += 1400) {
                    for (const auto &event : reader.feed(QByteArrayView(body).sliced(
                             at, std::min<qsizetype>(1400, body.size() - at))))
                        sink(event);
                }
                for (const auto &event : reader.finish())
                    sink(event);
                co_return;
            },
            {});
        benchmark::DoNotOptimize(message->text.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseAndFoldEvents)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_MarkdownBlocks(benchmark::State &state)
{
    QString text;
    const QString part =
        u"## Bagian\n\nParagraf dengan **tebal**, *miring*, `kode` dan https://contoh.invalid/a.\n"
        u"- butir satu\n  - butir dua\n1. langkah\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n"
        u"```cpp\nint main() { return 0; }\n```\n> kutipan\n\n"_s;
    while (text.size() < state.range(0))
        text += part;
    for (auto _ : state)
        benchmark::DoNotOptimize(velto::ai::markdownBlocks(text).size());
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_MarkdownBlocks)->Arg(100 * 1024)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
