#pragma once

// VeltoOne on Linux: the single-instance check, the crash handler, the application library and
// the runner's end of the desktop channel. Hand-offs and resumes arrive on a small event thread
// (the application owns the UI thread's loop) and are passed to the UI thread through the
// application's post function; everything the channel does runs there.

#include "runner/desktop_host.h"
#include "runner/platform/posix/main_window.h"

#include <deque>
#include <mutex>
#include <thread>
#include <variant>

namespace velto::runner {

class SleepWatcher;

class PosixRunner final : public ChannelEndpoint
{
public:
    PosixRunner(PlacementStore &store, bool startHidden);
    ~PosixRunner() override;
    PosixRunner(const PosixRunner &) = delete;
    PosixRunner &operator=(const PosixRunner &) = delete;

    // Starts the event thread on the listening socket (or -1) and the sleep watcher (or null).
    void startEvents(int listenFd, SleepWatcher *watcher);
    void stopEvents();

    void connect(VeltoMessageFn onMessage, VeltoPostFn post, void *appContext) override;
    void disconnect() override;
    [[nodiscard]] Bytes invoke(const uint8_t *call, size_t size) override;
    void attachWindow(const VeltoWindowOps &ops) override;
    void windowEvent(int event) override;

    [[nodiscard]] DesktopHost &host() { return m_host; }

private:
    struct PowerResume
    {};
    using Event = std::variant<Launch, PowerResume>;

    void push(Event event);
    void drain();
    void run(int listenFd, SleepWatcher *watcher);

    MainWindow m_window;
    DesktopHost m_host;
    std::mutex m_mutex;
    std::deque<Event> m_inbox;
    VeltoPostFn m_post = nullptr;
    void *m_appContext = nullptr;
    std::thread m_thread;
    int m_wake[2] = {-1, -1};
};

// The Linux entry: returns the process exit code.
int runPosix(int argc, char **argv);

} // namespace velto::runner
