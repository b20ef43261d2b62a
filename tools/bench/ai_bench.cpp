// The AI workspace's hot paths (run by hand: build/bin/ai_bench): a long streamed answer parsed
// and folded into its message, a long answer split into blocks, the first frame of a long
// stored thread, and the frame time of hostile streamed answers (endless plain text, a huge
// table, unclosed links) with the memory the process holds afterwards.
#include "core/api/vov_oda.h"
#include "features/ai/ai_api.h"
#include "features/ai/ai_conversation.h"
#include "features/ai/ai_events.h"
#include "features/ai/ai_markdown.h"
#include "features/ai/ai_message_model.h"
#include "features/ai/ai_screen_state.h"
#include "features/ai/ai_threads.h"
#include "tools/bench/screen_bench.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QCoroSignal>
#include <QElapsedTimer>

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
                std::vector<velto::ai::AiEvent> events;
                // Pieces of a TCP-sized 1400 bytes, as a server's answer arrives.
                for (qsizetype at = 0; at < body.size(); at += 1400) {
                    events.clear();
                    reader.feed(QByteArrayView(body).sliced(
                                    at, std::min<qsizetype>(1400, body.size() - at)),
                                events);
                    for (const auto &event : events)
                        sink(event);
                }
                events.clear();
                reader.finish(events);
                for (const auto &event : events)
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

// A stored thread of 300 messages: questions and answers of a few paragraphs, a list and a
// table, as GET "/ai/threads/<id>" gives them.
velto::core::Json storedThread(int messages)
{
    velto::core::Json list = velto::core::Json::array();
    for (int i = 0; i < messages; ++i) {
        if (i % 2 == 0) {
            list.push_back(
                {{"role", "user"}, {"content", "Pertanyaan nomor " + std::to_string(i)}});
            continue;
        }
        list.push_back(
            {{"role", "assistant"},
             {"content", "## Jawaban " + std::to_string(i) +
                             "\n\nParagraf dengan **tebal** dan `kode`.\n\n- satu\n- dua\n\n"
                             "| a | b |\n|---|---|\n| 1 | 2 |\n"},
             {"meta", {{"depth", "standard"}, {"usage", {{"credits", 1}}}}}});
    }
    return list;
}

// From the decoded thread to the workspace's first frame on screen, in the program's window.
void BM_ThreadFirstFrame(benchmark::State &state)
{
    velto::core::VovOda client(u"http://127.0.0.1:9/v1"_s);
    velto::ai::AiScreenState::useClient(&client);
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s),
                                      QSize(1280, 800), {{u"route"_s, QVariantMap()}});
    auto *screen = window.find<velto::ai::AiScreenState>(u"aiScreenState"_s);
    if (!screen) {
        state.SkipWithError("the AI workspace did not load");
        velto::ai::AiScreenState::useClient(nullptr);
        return;
    }
    window.nextFrame();
    velto::bench::ScreenWindow::settle(500);
    const velto::core::Json thread = storedThread(static_cast<int>(state.range(0)));
    velto::bench::SwapClock clock(window);
    double swappedMs = 0;
    for (auto _ : state) {
        clock.arm();
        screen->conversation().showMessages(thread);
        window.nextFrame();
        swappedMs += clock.stop();
        state.PauseTiming();
        screen->conversation().showMessages(velto::core::Json::array());
        window.nextFrame();
        // The rows of this round go now, not inside the next round's timing: opening a thread
        // from another screen has none to take down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["first_frame_swapped_ms"] =
        benchmark::Counter(swappedMs, benchmark::Counter::kAvgIterations);
    velto::ai::AiScreenState::useClient(nullptr);
}
BENCHMARK(BM_ThreadFirstFrame)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame after the first one, where the older messages held back join above the newest.
void BM_ThreadOlderMessagesFrame(benchmark::State &state)
{
    velto::core::VovOda client(u"http://127.0.0.1:9/v1"_s);
    velto::ai::AiScreenState::useClient(&client);
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s),
                                      QSize(1280, 800), {{u"route"_s, QVariantMap()}});
    auto *screen = window.find<velto::ai::AiScreenState>(u"aiScreenState"_s);
    if (!screen) {
        state.SkipWithError("the AI workspace did not load");
        velto::ai::AiScreenState::useClient(nullptr);
        return;
    }
    window.nextFrame();
    velto::bench::ScreenWindow::settle(500);
    const velto::core::Json thread = storedThread(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        screen->conversation().showMessages(thread);
        window.nextFrame();
        state.ResumeTiming();
        window.nextFrame();
        state.PauseTiming();
        if (screen->messages()->hiddenCount() != 0)
            state.SkipWithError("the older messages did not join");
        screen->conversation().showMessages(velto::core::Json::array());
        window.nextFrame();
        state.ResumeTiming();
    }
    velto::ai::AiScreenState::useClient(nullptr);
}
BENCHMARK(BM_ThreadOlderMessagesFrame)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a hostile answer streams: the text before the measured frames, and one delta per frame.
struct Hostile
{
    QString prefix;
    std::function<QString(int)> delta;
};

Hostile hostileAnswer(int kind, int size)
{
    const QString words = QString(u"kata biasa "_s).repeated(93); // about 1 KB
    if (kind == 0)
        return {words.repeated(size), [words](int) { return words; }};
    if (kind == 1) {
        // A table of size rows and 200 columns.
        const QString row = u"|"_s + QString(u" sel |"_s).repeated(200) + u"\n"_s;
        QString head = u"|"_s + QString(u" k |"_s).repeated(200) + u"\n|"_s +
                       QString(u"---|"_s).repeated(200) + u"\n"_s;
        return {head + row.repeated(size), [row](int) { return row; }};
    }
    // "[a](https://x.id/" again and again: size KB of links that never close.
    const QString link = u"[a](https://x.id/"_s;
    return {link.repeated(size * 1024 / static_cast<int>(link.size())),
            [link](int) { return link.repeated(60); }};
}

// One frame of the workspace per delta of a hostile answer streamed into it: the answer's text
// first (its first frame, then the frames until all of it has joined), then a delta and a frame
// per iteration. Reports the slowest frames and the memory held.
void BM_HostileStreamFrame(benchmark::State &state)
{
    velto::core::VovOda client(u"http://127.0.0.1:9/v1"_s);
    velto::ai::AiScreenState::useClient(&client);
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s),
                                      QSize(1280, 800), {{u"route"_s, QVariantMap()}});
    auto *screen = window.find<velto::ai::AiScreenState>(u"aiScreenState"_s);
    if (!screen) {
        state.SkipWithError("the AI workspace did not load");
        velto::ai::AiScreenState::useClient(nullptr);
        return;
    }
    window.nextFrame();
    velto::bench::ScreenWindow::settle(300);
    const long rssBefore = velto::bench::residentKb();
    auto &conversation = screen->conversation();
    conversation.showMessages(
        velto::core::Json::array({{{"role", "user"}, {"content", "Tulis panjang."}},
                                  {{"role", "assistant"}, {"content", ""}}}));
    window.nextFrame();
    const auto message = conversation.messages().back();
    message->streaming = true;
    std::function<bool(const velto::ai::AiEvent &)> feed;
    QObject gate;
    auto turn = conversation.runTurn(
        message,
        [&feed, &gate](std::function<bool(const velto::ai::AiEvent &)> sink,
                       std::shared_ptr<velto::core::CancelToken>) -> QCoro::Task<> {
            feed = std::move(sink);
            co_await qCoro(&gate, &QObject::objectNameChanged);
        },
        {});
    const Hostile hostile =
        hostileAnswer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto send = [&](const QString &text) {
        return feed && feed({u"delta"_s, {{"text", text.toStdString()}}});
    };
    QElapsedTimer first;
    first.start();
    send(hostile.prefix);
    conversation.touch();
    window.nextFrame();
    const double firstMs = static_cast<double>(first.nsecsElapsed()) / 1e6;
    // The answer arrived whole: frames until it has all joined (the list's height has not moved
    // for 300 ms), the slowest of them and how long it took.
    auto *list = window.find<QObject>(u"aiMessages"_s);
    double arriveSlowest = firstMs;
    double arriveMs = firstMs;
    int arriveFrames = 1;
    {
        QElapsedTimer still;
        still.start();
        double height = list ? list->property("contentHeight").toDouble() : 0;
        while (list && still.elapsed() < 300 && first.elapsed() < 20'000) {
            QElapsedTimer frame;
            frame.start();
            window.nextFrame();
            arriveSlowest =
                std::max(arriveSlowest, static_cast<double>(frame.nsecsElapsed()) / 1e6);
            if (const double now = list->property("contentHeight").toDouble(); now != height) {
                height = now;
                still.restart();
                ++arriveFrames;
                arriveMs = static_cast<double>(first.nsecsElapsed()) / 1e6;
            }
        }
    }
    double slowest = 0;
    int step = 0;
    for (auto _ : state) {
        QElapsedTimer frame;
        frame.start();
        send(hostile.delta(step++));
        conversation.touch();
        window.nextFrame();
        slowest = std::max(slowest, static_cast<double>(frame.nsecsElapsed()) / 1e6);
    }
    state.counters["first_ms"] = firstMs;
    state.counters["arrive_slowest_ms"] = arriveSlowest;
    state.counters["arrive_ms"] = arriveMs;
    state.counters["arrive_frames"] = arriveFrames;
    state.counters["slowest_ms"] = slowest;
    state.counters["answer_kb"] = static_cast<double>(message->text.size()) * 2 / 1024;
    state.counters["rss_growth_mb"] =
        static_cast<double>(velto::bench::residentKb() - rssBefore) / 1024;
    conversation.stop();
    gate.setObjectName(u"ende"_s);
    velto::ai::AiScreenState::useClient(nullptr);
}
// Plain text (KB before), a table (rows before, 200 columns), unclosed links (KB).
BENCHMARK(BM_HostileStreamFrame)
    ->Args({0, 256})
    ->Args({0, 1024})
    ->Args({1, 30})
    ->Args({1, 300})
    ->Args({2, 85})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A whole hostile answer shown at once, as a stored thread brings it: per iteration the frames
// until all of it has joined (the list's height still for 300 ms, not counted). Reports the
// slowest frame; profiles of this one show where an arriving answer's time goes.
void BM_HostileAnswerArrives(benchmark::State &state)
{
    velto::core::VovOda client(u"http://127.0.0.1:9/v1"_s);
    velto::ai::AiScreenState::useClient(&client);
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s),
                                      QSize(1280, 800), {{u"route"_s, QVariantMap()}});
    auto *screen = window.find<velto::ai::AiScreenState>(u"aiScreenState"_s);
    auto *list = window.find<QObject>(u"aiMessages"_s);
    if (!screen || !list) {
        state.SkipWithError("the AI workspace did not load");
        velto::ai::AiScreenState::useClient(nullptr);
        return;
    }
    window.nextFrame();
    velto::bench::ScreenWindow::settle(300);
    const Hostile hostile =
        hostileAnswer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const velto::core::Json thread = velto::core::Json::array(
        {{{"role", "user"}, {"content", "Tulis panjang."}},
         {{"role", "assistant"}, {"content", hostile.prefix.toStdString()}}});
    double slowest = 0;
    for (auto _ : state) {
        screen->conversation().showMessages(thread);
        QElapsedTimer still;
        still.start();
        double height = -1;
        while (still.elapsed() < 300) {
            QElapsedTimer frame;
            frame.start();
            window.nextFrame();
            slowest = std::max(slowest, static_cast<double>(frame.nsecsElapsed()) / 1e6);
            if (const double now = list->property("contentHeight").toDouble(); now != height) {
                height = now;
                still.restart();
            }
        }
        state.PauseTiming();
        screen->conversation().showMessages(velto::core::Json::array());
        window.nextFrame();
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
    velto::ai::AiScreenState::useClient(nullptr);
}
BENCHMARK(BM_HostileAnswerArrives)
    ->Args({0, 256})
    ->Args({1, 30})
    ->Args({2, 85})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
