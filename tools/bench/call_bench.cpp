// Figures of a one-to-one call between two sessions of this program on 127.0.0.1, with
// generated sound: the time from the callee's accept to both sides connected, and the CPU an
// established audio call takes while nobody does anything. Each is the median of five calls.
// Run by hand: build/bin/call_bench
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/network_status.h"
#include "core/platform/capture_devices.h"
#include "core/platform/keep_awake.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "features/chat/call/call_session.h"
#include "features/chat/call/gst_call_media.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_realtime.h"
#include "tests/support/fake_backend.h"
#include "tests/support/fake_calls.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace velto;

namespace {

// Drives a coroutine to its end from ordinary code and hands back its value. The calling thread
// stays in a nested event loop meanwhile, so timers and sockets keep being served.
template <typename T>
T run(QCoro::Task<T> task)
{
    QEventLoop loop;
    // For a void task a bool stands in for the value, so an empty result means "not finished yet"
    // for every T.
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    auto runner = [&]() -> QCoro::Task<> {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            result = true;
        } else {
            result = co_await std::move(task);
        }
        loop.quit();
    };
    // The runner captures this frame's locals by reference, which holds because the function
    // returns only after the result is set. A task that never suspends has finished by this point,
    // and its quit() reached a loop that was not running; entering exec() then would wait forever,
    // hence the test of result.
    auto running = runner();
    if (!result)
        loop.exec();
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// Runs the event loop (sleeping between events) until done holds or ms have passed.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(5);
    // The loop is the timer's context object, so when done holds early the pending timeout goes
    // away with the loop.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    // Asked once more, so a condition that came true right at the deadline still counts.
    return done();
}

// Unlike waitFor it has no polling timer, so it adds next to no CPU time of its own to the stretch
// being measured.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU time of the whole process, summed over its threads, so work done on media threads counts
// too.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Takes a copy because sorting reorders it. The list must not be empty; with five values the index
// is 2, the third smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The member order matters: api is built on client and realtime on api, and they are destroyed in
// reverse. The destructor stops the realtime connection while all three still exist.
struct User
{
    User(test::FakeBackend &backend, const QString &token)
        : client(backend.baseUrl()), api(client), realtime(api)
    {
        run(client.saveTokens(token, token + u"-segar"_s));
        run(realtime.start());
    }
    ~User() { run(realtime.stop()); }
    core::VovOda client;
    chat::ChatApi api;
    chat::ChatRealtime realtime;
};

// The session is given the user's api and realtime, so the user is kept alive longer than the
// session. The sink discards the sound but, with sync=true, at the pace of the clock, as playback
// would.
std::unique_ptr<chat::CallSession> session(User &user, chat::CallSession::Inputs in)
{
    return std::make_unique<chat::CallSession>(std::move(in), user.api, user.realtime, [] {
        chat::GstCallMedia::Options options;
        options.audioSink = u"fakesink sync=true"_s;
        options.loopbackIce = true;
        return std::unique_ptr<chat::CallMedia>(std::make_unique<chat::GstCallMedia>(options));
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    core::AppPaths::setDataDir(dir.path());
    core::Prefs prefs(dir.filePath(u"prefs.sqlite"_s));
    core::Prefs::setInstance(&prefs);
    core::MemorySecureStore secure;
    core::SecureStore::setInstance(&secure);
    core::FakeKeepAwake keepAwake;
    core::KeepAwake::setInstance(&keepAwake);
    core::TestCaptureDevices devices;
    core::CaptureDevices::setInstance(&devices);
    chat::ChatRealtime::setPlainSocketsAllowed(true);
    core::AppForeground::instance().install();
    core::AppForeground::instance().setForeground(true);

    test::FakeBackend backend;
    backend.listen();
    backend.onJson("GET", u"/chat/api/presence"_s, 200, {{"online", core::Json::array()}});
    test::FakeCalls calls(backend);
    calls.addUser(u"akses-ayu"_s, u"u1"_s, u"Ayu"_s);
    calls.addUser(u"akses-bima"_s, u"u2"_s, u"Bima"_s);
    calls.addConversation(u"k1"_s, u"u1"_s, u"u2"_s);
    calls.setIceServers(core::Json::array());
    // Declared after the backend, so both users stop their connections before it is destroyed.
    User ayu(backend, u"akses-ayu"_s);
    User bima(backend, u"akses-bima"_s);

    std::vector<double> acceptToConnected;
    std::vector<double> idleCpu;
    for (int i = 0; i < 5; ++i) {
        auto out = session(ayu, {u"k1"_s, u"audio"_s, std::nullopt, false});
        out->open();
        // The call id is awaited along with the phase because the callee's session is built from
        // it below.
        if (!waitFor([&] { return out->phase() == u"ringing"_s && out->callId(); }, 10000))
            return std::fprintf(stderr, "the call was not placed\n"), 1;
        auto in = session(bima, {u"k1"_s, u"audio"_s, *out->callId(), false});
        in->open();
        if (!waitFor([&] { return in->phase() == u"incoming"_s; }, 10000))
            return std::fprintf(stderr, "the call did not ring\n"), 1;
        // Both phases are polled every 5 ms, so the figure can be late by about one such step.
        QElapsedTimer timer;
        timer.start();
        in->accept();
        if (!waitFor(
                [&] { return in->phase() == u"connected"_s && out->phase() == u"connected"_s; },
                20000)) {
            return std::fprintf(stderr, "the call did not connect\n"), 1;
        }
        acceptToConnected.push_back(double(timer.elapsed()));
        // Let the call settle, then measure five seconds of it; the process holds both ends.
        idle(1000);
        const double before = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        idle(5000);
        // CPU seconds over wall seconds, as a percentage, halved for the two ends: 0.5 s of CPU in
        // 5 s is 10 %, so 5 % a side.
        idleCpu.push_back((cpuSeconds() - before) / (double(wall.elapsed()) / 1000.0) * 100.0 / 2);
        out->hangUp();
        waitFor([&] { return in->phase() == u"ended"_s; }, 5000);
    }
    std::printf("accept to connected (median of 5): %.0f ms\n", median(acceptToConnected));
    std::printf("idle audio call, one side (median of 5): %.1f %% of one core\n", median(idleCpu));
    chat::ChatRealtime::setPlainSocketsAllowed(false);
    return 0;
}
