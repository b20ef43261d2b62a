#pragma once

// Resume from sleep on Linux: logind's PrepareForSleep signal on the system bus, with false as
// its argument, is the automatic resume. Only signals sent by the current owner of
// "org.freedesktop.login1" count.

#include <functional>

struct DBusConnection;

namespace velto::runner {

class SleepWatcher final
{
public:
    SleepWatcher() = default;
    ~SleepWatcher();
    SleepWatcher(const SleepWatcher &) = delete;
    SleepWatcher &operator=(const SleepWatcher &) = delete;

    // Connects to the system bus and subscribes; false when there is no bus (nothing then comes).
    bool open();
    // The descriptor to poll for input, or -1.
    [[nodiscard]] int fd() const;
    // Reads what arrived and calls onResume for each resume.
    void process(const std::function<void()> &onResume);

private:
    DBusConnection *m_connection = nullptr;
};

} // namespace velto::runner
