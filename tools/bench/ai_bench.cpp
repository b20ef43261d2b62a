// The AI workspace's hot paths (run by hand: build/bin/ai_bench): a long streamed answer parsed
// and folded into its message, a long answer split into blocks, the first frame of a long
// stored thread, the frame time of hostile streamed answers (endless plain text, a huge table,
// unclosed links) with the memory the process holds afterwards, and the peak memory through the
// three hostile answers streamed one after another over the loopback
// (BM_HostileAnswersMemory; tools/bench/ai_memory.sh reads the same for the whole program).
#include "core/api/vov_oda.h"
#include "core/memory_trim.h"
#include "features/ai/ai_api.h"
#include "features/ai/ai_conversation.h"
#include "features/ai/ai_events.h"
#include "features/ai/ai_markdown.h"
#include "features/ai/ai_message_model.h"
#include "features/ai/ai_screen_state.h"
#include "features/ai/ai_threads.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QCoroSignal>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <fstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

// The AI workspace in a window of 1280 x 800, talking to the given client while it stands (the
// window goes first); screen is null, and the benchmark skipped, when the workspace did not load.
struct Workspace
{
    struct ClientInUse
    {
        explicit ClientInUse(velto::core::VovOda &client)
        {
            velto::ai::AiScreenState::useClient(&client);
        }
        ~ClientInUse() { velto::ai::AiScreenState::useClient(nullptr); }
        ClientInUse(const ClientInUse &) = delete;
        ClientInUse &operator=(const ClientInUse &) = delete;
    };

    Workspace(velto::core::VovOda &client, benchmark::State &state)
        : inUse(client), window(QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s), QSize(1280, 800),
                                {{u"route"_s, QVariantMap()}}),
          screen(window.find<velto::ai::AiScreenState>(u"aiScreenState"_s))
    {
        if (!screen)
            state.SkipWithError("the AI workspace did not load");
    }

    ClientInUse inUse;
    velto::bench::ScreenWindow window;
    velto::ai::AiScreenState *screen;
};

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
    Workspace workspace(client, state);
    if (!workspace.screen)
        return;
    velto::bench::ScreenWindow &window = workspace.window;
    velto::ai::AiScreenState *screen = workspace.screen;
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
}
BENCHMARK(BM_ThreadFirstFrame)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame after the first one, where the older messages held back join above the newest.
void BM_ThreadOlderMessagesFrame(benchmark::State &state)
{
    velto::core::VovOda client(u"http://127.0.0.1:9/v1"_s);
    Workspace workspace(client, state);
    if (!workspace.screen)
        return;
    velto::bench::ScreenWindow &window = workspace.window;
    velto::ai::AiScreenState *screen = workspace.screen;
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
    Workspace workspace(client, state);
    if (!workspace.screen)
        return;
    velto::bench::ScreenWindow &window = workspace.window;
    velto::ai::AiScreenState *screen = workspace.screen;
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
}

// A whole hostile answer shown at once, as a stored thread brings it: per iteration the frames
// until all of it has joined (the list's height still for 300 ms, not counted). Reports the
// slowest frame; profiles of this one show where an arriving answer's time goes.
void BM_HostileAnswerArrives(benchmark::State &state)
{
    velto::core::VovOda client(u"http://127.0.0.1:9/v1"_s);
    Workspace workspace(client, state);
    if (!workspace.screen)
        return;
    velto::bench::ScreenWindow &window = workspace.window;
    velto::ai::AiScreenState *screen = workspace.screen;
    auto *list = window.find<QObject>(u"aiMessages"_s);
    if (!list) {
        state.SkipWithError("the AI workspace did not load");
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
}

// The hostile families: plain text (KB before), a table (rows before, 200 columns), unclosed
// links (KB). With AI_BENCH_SMOKE set (the test run that only proves the bench still measures)
// each family runs one small answer once: at the measured sizes a single answer takes seconds
// to join, which a short proof does not need.
void registerHostile()
{
    const bool smoke = !qEnvironmentVariableIsEmpty("AI_BENCH_SMOKE");
    const auto shape = [smoke](benchmark::internal::Benchmark *family) {
        family->Iterations(smoke ? 1 : 5)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    benchmark::internal::Benchmark *stream =
        benchmark::RegisterBenchmark("BM_HostileStreamFrame", BM_HostileStreamFrame);
    benchmark::internal::Benchmark *arrives =
        benchmark::RegisterBenchmark("BM_HostileAnswerArrives", BM_HostileAnswerArrives);
    if (smoke) {
        stream->Args({0, 4});
        arrives->Args({0, 4});
    } else {
        stream->Args({0, 256})->Args({0, 1024})->Args({1, 30})->Args({1, 300})->Args({2, 85});
        arrives->Args({0, 256})->Args({1, 30})->Args({2, 85});
    }
    shape(stream);
    shape(arrives);
}

using velto::bench::peakKb;
using velto::bench::resetPeak;

// The heap in use, in KiB (what a trim could not give back).
long heapKb()
{
#if defined(__GLIBC__)
    return static_cast<long>(mallinfo2().uordblks / 1024);
#else
    return 0;
#endif
}

// Runs the event loop for the milliseconds given, as the program's own loop does: waiting, not
// spinning, when nothing is to be done.
void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The three hostile answers a server may stream, one after another in one conversation, as the
// person sees them: an endless text (cut at the answer's bound), a table of 300 rows and 200
// columns, and 680 KB of links that never close. Each is streamed over the loopback as fast as
// the client reads it; after each, the workspace stays on screen until it has drawn nothing
// for two seconds (or 60 s passed). Reports, per answer and for the three, the process's peak
// resident memory, what stays resident once the view rests, and the frames drawn after the answer
// was final; the view is expected to draw a handful of those, not keep drawing for seconds.
void BM_HostileAnswersMemory(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    const QString words = QString(u"kata biasa "_s).repeated(372); // about 4 KB
    const QString row = u"|"_s + QString(u" sel |"_s).repeated(200) + u"\n"_s;
    const QString head = u"|"_s + QString(u" k |"_s).repeated(200) + u"\n|"_s +
                         QString(u"---|"_s).repeated(200) + u"\n"_s;
    const QString links = QString(u"[a](https://x.id/"_s).repeated(240); // about 4 KB
    auto delta = [](const QString &text) {
        return "data: " +
               QByteArray::fromStdString(velto::core::Json{{"text", text.toStdString()}}.dump()) +
               "\n\n";
    };
    // The pieces of each answer: 4 KB of words again and again until the client stops reading,
    // or a fixed list and then "done"; one piece every 2 ms.
    backend.on("POST", u"/ai/chat/stream"_s,
               [&](const velto::test::RecordedRequest &req, velto::test::Responder r) {
                   const std::string question = req.json().value("message", std::string());
                   auto pieces = std::make_shared<std::vector<QByteArray>>();
                   bool endless = false;
                   if (question == "teks") {
                       endless = true;
                   } else if (question == "tabel") {
                       pieces->push_back(delta(head));
                       for (int i = 0; i < 300; i += 4)
                           pieces->push_back(delta(row.repeated(4)));
                   } else {
                       for (int kb = 0; kb < 680; kb += 4)
                           pieces->push_back(delta(links));
                   }
                   pieces->push_back("event: done\ndata: {\"usage\":{\"credits\":1}}\n\n");
                   r.startStream(200);
                   auto next =
                       std::make_shared<std::function<void(velto::test::Responder, size_t)>>();
                   *next = [next, pieces, endless, piece = delta(words)](velto::test::Responder r,
                                                                         size_t at) {
                       if (!r.isOpen()) {
                           *next = nullptr; // the cycle through the closure ends with the answer
                           return;
                       }
                       if (!endless && at >= pieces->size()) {
                           r.end();
                           *next = nullptr;
                           return;
                       }
                       r.write(endless ? piece : pieces->at(at));
                       r.after(std::chrono::milliseconds(2), [next, at](velto::test::Responder r) {
                           if (*next)
                               (*next)(r, at + 1);
                       });
                   };
                   (*next)(r, 0);
               });
    velto::core::VovOda client(backend.baseUrl());
    Workspace workspace(client, state);
    if (!workspace.screen)
        return;
    velto::bench::ScreenWindow &window = workspace.window;
    velto::ai::AiScreenState *screen = workspace.screen;
    QQuickWindow *quick = window.screen()->window();
    // The program's own handling of freed memory (large blocks mapped on their own, the heap
    // returned once the window rests).
    velto::core::MemoryTrim::attach(quick);
    window.nextFrame();
    velto::bench::ScreenWindow::settle(1000);
    int frames = 0;
    QObject::connect(
        quick, &QQuickWindow::frameSwapped, quick, [&frames] { ++frames; }, Qt::QueuedConnection);
    for (auto _ : state) {
        const long startKb = velto::bench::residentKb();
        const long startHeapKb = heapKb();
        resetPeak();
        long allPeak = 0;
        const std::pair<std::string, QString> answers[] = {
            {"text", u"teks"_s}, {"table", u"tabel"_s}, {"links", u"tautan"_s}};
        for (const auto &[n, question] : answers) {
            resetPeak();
            screen->ask(question);
            QElapsedTimer answer;
            answer.start();
            long heapPeak = heapKb();
            while (screen->isBusy() && answer.elapsed() < 120'000) {
                runFor(20);
                heapPeak = std::max(heapPeak, heapKb());
            }
            const double streamMs = static_cast<double>(answer.elapsed());
            frames = 0;
            QElapsedTimer rest;
            rest.start();
            QElapsedTimer quiet;
            quiet.start();
            int seen = 0;
            while (quiet.elapsed() < 2000 && rest.elapsed() < 60'000) {
                runFor(50);
                heapPeak = std::max(heapPeak, heapKb());
                if (frames != seen) {
                    seen = frames;
                    quiet.restart();
                }
            }
            const long peak = peakKb();
            allPeak = std::max(allPeak, peak);
            state.counters[n + "_peak_mb"] = static_cast<double>(peak) / 1024;
            state.counters[n + "_rest_mb"] = static_cast<double>(velto::bench::residentKb()) / 1024;
            state.counters[n + "_heap_peak_mb"] = static_cast<double>(heapPeak) / 1024;
            state.counters[n + "_heap_rest_mb"] = static_cast<double>(heapKb()) / 1024;
            state.counters[n + "_stream_ms"] = streamMs;
            state.counters[n + "_frames_after"] = seen;
            state.counters[n + "_settle_ms"] =
                static_cast<double>(rest.elapsed() - quiet.elapsed());
        }
        state.counters["start_mb"] = static_cast<double>(startKb) / 1024;
        state.counters["start_heap_mb"] = static_cast<double>(startHeapKb) / 1024;
        state.counters["all_peak_mb"] = static_cast<double>(allPeak) / 1024;
        state.counters["rest_mb"] = static_cast<double>(velto::bench::residentKb()) / 1024;
    }
}
BENCHMARK(BM_HostileAnswersMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    registerHostile();
    return velto::bench::runBenchmarks(argc, argv);
}
