#include "runner/platform/posix/posix_runner.h"

#include "runner/platform/posix/app_data.h"
#include "runner/platform/posix/crash_handler.h"
#include "runner/platform/posix/power_events.h"
#include "runner/platform/posix/single_instance.h"
#include "runner/platform/posix/window_ini.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velto::runner {
namespace {

// A peer that connects and then stalls holds up the event thread no longer than this.
constexpr std::chrono::milliseconds kReceiveTimeout{2000};

std::string currentDirectory()
{
    std::string buffer(PATH_MAX, '\0');
    while (true) {
        if (::getcwd(buffer.data(), buffer.size()))
            return buffer.c_str();
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string programDir()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return ".";
    const std::string path(buffer, static_cast<size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

PosixRunner::PosixRunner(PlacementStore &store, bool startHidden)
    : m_window(store, startHidden), m_host([this] { m_window.bringToFront(); })
{}

PosixRunner::~PosixRunner()
{
    stopEvents();
}

void PosixRunner::startEvents(int listenFd, SleepWatcher *watcher)
{
    if (m_thread.joinable() || ::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_thread = std::thread([this, listenFd, watcher] { run(listenFd, watcher); });
}

void PosixRunner::stopEvents()
{
    if (m_thread.joinable()) {
        const char stop = 1;
        (void)::write(m_wake[1], &stop, 1);
        m_thread.join();
    }
    for (int &fd : m_wake) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void PosixRunner::run(int listenFd, SleepWatcher *watcher)
{
    const int busFd = watcher ? watcher->fd() : -1;
    while (true) {
        pollfd fds[3] = {{m_wake[0], POLLIN, 0}, {listenFd, POLLIN, 0}, {busFd, POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents)
            return;
        if (fds[1].revents & POLLIN) {
            const int connection = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                if (auto launch = receiveHandOff(connection, kReceiveTimeout))
                    push(std::move(*launch));
                ::close(connection);
            }
        }
        if (fds[2].revents)
            watcher->process([this] { push(PowerResume{}); });
    }
}

void PosixRunner::push(Event event)
{
    std::lock_guard lock(m_mutex);
    m_inbox.push_back(std::move(event));
    if (m_post) {
        m_post(
            m_appContext, [](void *self) { static_cast<PosixRunner *>(self)->drain(); }, this);
    }
}

void PosixRunner::drain()
{
    std::deque<Event> events;
    {
        std::lock_guard lock(m_mutex);
        events.swap(m_inbox);
    }
    for (Event &event : events) {
        if (auto *launch = std::get_if<Launch>(&event))
            m_host.deliverLaunch(std::move(*launch));
        else
            m_host.powerResume();
    }
}

void PosixRunner::connect(VeltoMessageFn onMessage, VeltoPostFn post, void *appContext)
{
    {
        std::lock_guard lock(m_mutex);
        m_post = post;
        m_appContext = appContext;
    }
    m_host.openChannel(onMessage, appContext);
    drain();
}

void PosixRunner::disconnect()
{
    {
        std::lock_guard lock(m_mutex);
        m_post = nullptr;
        m_appContext = nullptr;
    }
    m_host.closeChannel();
}

Bytes PosixRunner::invoke(const uint8_t *call, size_t size)
{
    // Whatever reached the event thread before the call belongs in the reply of "takePending".
    drain();
    return m_host.handleChannelCall(call, size);
}

void PosixRunner::attachWindow(const VeltoWindowOps &ops)
{
    m_window.attach(ops);
}

void PosixRunner::windowEvent(int event)
{
    m_window.onEvent(event);
}

int runPosix(int argc, char **argv)
{
    Launch launch{currentDirectory(), {}};
    for (int i = 1; i < argc; ++i)
        launch.args.emplace_back(argv[i]);

    std::unique_ptr<SingleInstance> instance;
    if (const auto paths = instancePaths(::getenv("XDG_RUNTIME_DIR"))) {
        instance = std::make_unique<SingleInstance>(*paths);
        if (!instance->acquire() && instance->forward(launch))
            return 0;
    }

    installCrashHandler(appDataPath("logs"));

    IniFile placement(appDataPath("window.ini"), "window");
    SleepWatcher watcher;
    const bool watching = watcher.open();
    PosixRunner runner(placement, hasLaunchFlag(launch.args, "--tray"));
    runner.startEvents(instance && instance->isFirst() ? instance->listen() : -1,
                       watching ? &watcher : nullptr);

    const std::string library = programDir() + "/data/app.so";
    void *handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "VeltoOne: cannot load %s: %s\n", library.c_str(), ::dlerror());
        return 1;
    }
    auto entry = reinterpret_cast<VeltoAppMainFn>(::dlsym(handle, VELTO_APP_ENTRY_SYMBOL));
    if (!entry) {
        std::fprintf(stderr, "VeltoOne: %s has no entry point\n", library.c_str());
        return 1;
    }
    VeltoDesktopChannel channel = makeDesktopChannel(runner);
    const int code = entry(argc, argv, &channel);
    runner.stopEvents();
    return code;
}

} // namespace velto::runner
