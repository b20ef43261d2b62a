// Speed of the chat's hot paths: the realtime client parsing and dispatching socket events, and
// the conversation records the chat list reads for every row.
#include "core/api/vov_oda.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_models.h"
#include "features/chat/chat_realtime.h"
#include "features/chat/chat_screen_state.h"
#include "tools/bench/screen_bench.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using velto::core::Json;

namespace {

// A realistic mix of frames: new messages, typing and presence.
std::vector<QByteArray> socketFrames(int count)
{
    std::vector<QByteArray> frames;
    frames.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Json event;
        switch (i % 3) {
        case 0:
            event = {{"event", "message"},
                     {"conversationId", "k" + std::to_string(i % 50)},
                     {"message",
                      {{"id", "m" + std::to_string(i)},
                       {"senderId", "u" + std::to_string(i % 40)},
                       {"body", "Halo, rapat dipindah ke jam tiga ya " + std::to_string(i)},
                       {"type", "text"},
                       {"createdAt", "2026-03-02T08:00:00Z"}}}};
            break;
        case 1:
            event = {{"event", "typing"},
                     {"conversationId", "k" + std::to_string(i % 50)},
                     {"userId", "u" + std::to_string(i % 40)},
                     {"name", "Ayu"},
                     {"active", true}};
            break;
        default:
            event = {{"event", "presence"},
                     {"userId", "u" + std::to_string(i % 40)},
                     {"online", i % 2 == 0}};
        }
        frames.push_back(QByteArray::fromStdString(event.dump()));
    }
    return frames;
}

void BM_RealtimeEvents(benchmark::State &state)
{
    velto::core::VovOda client(QStringLiteral("http://127.0.0.1:9/v1"));
    velto::chat::ChatApi api(client);
    velto::chat::ChatRealtime realtime(api);
    qint64 seen = 0;
    QObject::connect(&realtime, &velto::chat::ChatRealtime::eventReceived, &realtime,
                     [&seen](const Json &event) { seen += static_cast<qint64>(event.size()); });
    const auto frames = socketFrames(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const QByteArray &frame : frames)
            realtime.handleFrame(frame);
    }
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RealtimeEvents)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The answer of "/chat/api/conversations" with count conversations, as the server sends it.
QByteArray conversationList(int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        const bool group = i % 4 == 0;
        Json c = {{"id", "k" + std::to_string(i)},
                  {"type", group ? "group" : "direct"},
                  {"name", "Percakapan nomor " + std::to_string(i)},
                  {"unread", i % 7},
                  {"lastMessageId", "m" + std::to_string(i)},
                  {"lastSenderId", i % 3 == 0 ? "me" : "u" + std::to_string(i)},
                  {"lastMessage", "Pesan terakhir yang cukup panjang " + std::to_string(i)},
                  {"lastMessageType", "text"},
                  {"lastMessageAt", "2026-03-02T07:30:00Z"},
                  {"lastRecipientCount", 2},
                  {"lastDeliveredCount", 2},
                  {"lastReadCount", 1}};
        if (!group)
            c["otherUserId"] = "u" + std::to_string(i);
        list.push_back(std::move(c));
    }
    return QByteArray::fromStdString(Json{{"conversations", list}}.dump());
}

struct ListFixture
{
    velto::core::VovOda client{QStringLiteral("http://127.0.0.1:9/v1")};
    velto::chat::ChatApi api{client};
    velto::chat::ChatRealtime realtime{api};
    velto::chat::ChatScreenState state{api, realtime};
};

// From the bytes of the answer to the rows of the list model.
void BM_ChatListBuild(benchmark::State &state)
{
    ListFixture fixture;
    const QByteArray answer = conversationList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // As the facade does: the records take over the parsed objects, nothing is copied.
        Json decoded = Json::parse(answer.constBegin(), answer.constEnd());
        std::vector<velto::chat::Conversation> conversations;
        conversations.reserve(decoded["conversations"].size());
        for (Json &entry : decoded["conversations"])
            conversations.emplace_back(std::move(entry));
        fixture.state.showConversations(std::move(conversations));
        // A new list of the same conversations reports only changed rows; start over each time.
        fixture.state.showConversations({});
    }
}
BENCHMARK(BM_ChatListBuild)->Arg(5'000)->Unit(benchmark::kMillisecond);

// One realtime event (someone starts typing) applied to a list of 5,000 conversations.
void BM_ChatListEvent(benchmark::State &state)
{
    ListFixture fixture;
    const QByteArray answer = conversationList(5'000);
    const Json decoded = Json::parse(answer.constBegin(), answer.constEnd());
    std::vector<velto::chat::Conversation> conversations;
    for (const Json &entry : decoded["conversations"])
        conversations.emplace_back(entry);
    fixture.state.showConversations(std::move(conversations));
    bool active = true;
    for (auto _ : state) {
        fixture.state.onEvent(
            {{"event", "typing"}, {"conversationId", "k42"}, {"name", "Ayu"}, {"active", active}});
        active = !active;
    }
}
BENCHMARK(BM_ChatListEvent)->Unit(benchmark::kMicrosecond);

// From the bytes of the answer to the chat list's first frame on screen with 5,000
// conversations: the screen as the program shows it, in a 420 x 760 window.
void BM_ChatListFirstFrame(benchmark::State &state)
{
    velto::core::VovOda client(QStringLiteral("http://127.0.0.1:9/v1"));
    velto::chat::ChatApi api(client);
    velto::chat::ChatRealtime realtime(api);
    velto::chat::ChatScreenState::setServices(&api, &realtime);
    velto::bench::ScreenWindow window(QUrl(QStringLiteral("qrc:/qt/qml/Velto/Chat/ChatScreen.qml")),
                                      QSize(420, 760));
    auto *list = window.find<velto::chat::ChatScreenState>(QStringLiteral("chatState"));
    if (!list) {
        state.SkipWithError("the chat list did not load");
        velto::chat::ChatScreenState::setServices(nullptr, nullptr);
        return;
    }
    // The first start fails against the closed port; the list then waits for data.
    window.nextFrame();
    velto::bench::ScreenWindow::settle(500);
    const QByteArray answer = conversationList(5'000);
    for (auto _ : state) {
        Json decoded = Json::parse(answer.constBegin(), answer.constEnd());
        std::vector<velto::chat::Conversation> conversations;
        conversations.reserve(decoded["conversations"].size());
        for (Json &entry : decoded["conversations"])
            conversations.emplace_back(std::move(entry));
        list->showConversations(std::move(conversations));
        window.nextFrame();
        state.PauseTiming();
        list->showConversations({});
        window.nextFrame();
        state.ResumeTiming();
    }
    velto::chat::ChatScreenState::setServices(nullptr, nullptr);
}
BENCHMARK(BM_ChatListFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
