// Speed and size of a long conversation's history model: merging an older page, applying a
// burst of socket events, and the memory that 10,000 messages take.
#include "features/chat/chat_models.h"
#include "features/chat/conversation_message_model.h"

#include <QCoreApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

using velto::chat::ChatMessage;
using velto::chat::ConversationMessageModel;
using velto::core::Json;

namespace {

const qint64 kStartMs = QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();

ChatMessage benchMessage(int i)
{
    const QString at = QDateTime::fromMSecsSinceEpoch(kStartMs + i * 30'000LL, Qt::UTC)
                           .toString(Qt::ISODateWithMs);
    return ChatMessage(Json{{"id", "m" + std::to_string(i)},
                            {"conversationId", "k1"},
                            {"senderId", i % 3 == 0 ? "me" : "u2"},
                            {"senderName", "Ayu Lestari"},
                            {"type", "text"},
                            {"body", "Pesan nomor " + std::to_string(i) +
                                         ", laporan bulanan sudah dikirim ke tim keuangan"},
                            {"createdAt", at.toStdString()},
                            {"metadata", {{"clientId", "one_" + std::to_string(i)}}},
                            {"reactions", Json::array()},
                            {"recipientCount", 1},
                            {"deliveredCount", 1},
                            {"readCount", 1}});
}

std::vector<ChatMessage> benchRange(int from, int to)
{
    std::vector<ChatMessage> out;
    out.reserve(static_cast<size_t>(to - from));
    for (int i = from; i < to; ++i)
        out.push_back(benchMessage(i));
    return out;
}

// Bytes the allocator has handed out and not taken back: unlike the resident size, it is not
// hidden by memory that earlier runs freed and the allocator kept.
double heapBytes()
{
    return static_cast<double>(mallinfo2().uordblks);
}

// The first page of 10,000 messages arriving and the first screenful of rows read from it.
void BM_FirstPageAndFirstRows(benchmark::State &state)
{
    const auto page = benchRange(0, 10'000);
    for (auto _ : state) {
        ConversationMessageModel model;
        model.resetWith(page);
        for (int row = 0; row < 20; ++row)
            benchmark::DoNotOptimize(
                model.data(model.index(row), ConversationMessageModel::RowRole));
    }
}
BENCHMARK(BM_FirstPageAndFirstRows)->Unit(benchmark::kMillisecond);

void BM_MergeOlderPageOf50(benchmark::State &state)
{
    const auto loaded = benchRange(50, 10'050);
    const auto older = benchRange(0, 50);
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<ConversationMessageModel>();
        model->resetWith(loaded);
        state.ResumeTiming();
        model->prependOlder(older);
        // The next event finds its message by id: any index work the merge left is paid here.
        benchmark::DoNotOptimize(model->indexOfId(QStringLiteral("m9000")));
        // Tearing down 10,000 messages is not part of the merge.
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeOlderPageOf50)->Unit(benchmark::kMillisecond);

// 1,000 events: new messages, copies of known ones (echoes and polls) and reactions.
void BM_Apply1000SocketEvents(benchmark::State &state)
{
    const auto loaded = benchRange(0, 10'000);
    std::vector<ChatMessage> fresh = benchRange(10'000, 10'400);
    for (auto _ : state) {
        state.PauseTiming();
        auto owned = std::make_unique<ConversationMessageModel>();
        ConversationMessageModel &model = *owned;
        model.resetWith(loaded);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            switch (i % 3) {
            case 0:
                model.upsert(fresh[static_cast<size_t>(i / 3) % fresh.size()]);
                break;
            case 1:
                model.upsert(benchMessage(9'000 + i));
                break;
            default:
                model.applyReaction(QStringLiteral("m%1").arg(9'500 + i % 400),
                                    QStringLiteral("u%1").arg(i % 7), QStringLiteral("👍"), false);
            }
        }
        state.PauseTiming();
        owned.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Apply1000SocketEvents)->Unit(benchmark::kMillisecond);

void BM_MemoryOf10000Messages(benchmark::State &state)
{
    for (auto _ : state) {
        const double before = heapBytes();
        auto model = std::make_unique<ConversationMessageModel>();
        // The page is dropped once merged: what remains is what the model itself keeps.
        model->resetWith(benchRange(0, 10'000));
        state.counters["MiB"] = (heapBytes() - before) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_MemoryOf10000Messages)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
