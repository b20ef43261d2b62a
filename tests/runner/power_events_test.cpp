/*
 * Checks what SleepWatcher makes of PrepareForSleep signals by sending real ones over a message
 * bus. The fixture starts a bus daemon and points DBUS_SYSTEM_BUS_ADDRESS at it, which has to
 * happen before the watcher is opened. Test connections then emit signals, while drain polls the
 * watcher's descriptor and counts the resume callbacks. Without a working dbus-daemon the fixture
 * skips its case.
 */
#include "runner/platform/posix/power_events.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dbus/dbus.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <unistd.h>

using namespace velto::runner;

namespace {

// A private bus standing in for the system bus, with a fake logind and a stranger on it.
class PowerEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The daemon prints its address and then its process id to the pipe, in the order they are
        // read below. The shell stays behind in wait until the daemon ends.
        FILE *out = ::popen("dbus-daemon --session --nofork --print-address=1 --print-pid=1 "
                            "& wait",
                            "r");
        if (!out)
            GTEST_SKIP() << "no dbus-daemon";
        char address[512] = {};
        char pid[32] = {};
        if (!std::fgets(address, sizeof address, out) || !std::fgets(pid, sizeof pid, out))
            GTEST_SKIP() << "dbus-daemon did not start";
        m_pipe = out;
        m_daemon = std::atoi(pid);
        std::string a(address);
        // fgets keeps the line end, which must not become part of the address.
        a.erase(a.find_last_not_of("\n") + 1);
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", a.c_str(), 1);
        m_address = a;
    }

    void TearDown() override
    {
        // The daemon has to be stopped before pclose, which waits for the shell, which in turn
        // waits for the daemon.
        if (m_daemon > 0)
            ::kill(m_daemon, SIGTERM);
        if (m_pipe)
            ::pclose(m_pipe);
        ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }

    DBusConnection *connect(const char *name)
    {
        // A private connection has its own identity on the bus. A shared one would make logind and
        // the stranger the same sender.
        DBusConnection *c = dbus_connection_open_private(m_address.c_str(), nullptr);
        EXPECT_TRUE(c && dbus_bus_register(c, nullptr));
        if (name) {
            EXPECT_EQ(dbus_bus_request_name(c, name, 0, nullptr),
                      DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER);
        }
        return c;
    }

    static void emitPrepareForSleep(DBusConnection *c, bool sleeping)
    {
        DBusMessage *m = dbus_message_new_signal(
            "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
        dbus_bool_t value = sleeping ? TRUE : FALSE;
        dbus_message_append_args(m, DBUS_TYPE_BOOLEAN, &value, DBUS_TYPE_INVALID);
        dbus_connection_send(c, m, nullptr);
        // Sending only queues the message; the flush writes it out before the watcher is polled.
        dbus_connection_flush(c);
        dbus_message_unref(m);
    }

    // Processes what reaches the watcher within a short while; returns the resumes seen.
    static int drain(SleepWatcher &watcher)
    {
        int resumes = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        // The loop runs its full 300 ms even after a resume, so a second, unwanted callback would
        // be counted too. Polling in 50 ms slices keeps the deadline in sight.
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{watcher.fd(), POLLIN, 0};
            if (::poll(&p, 1, 50) > 0)
                watcher.process([&] { ++resumes; });
        }
        return resumes;
    }

    FILE *m_pipe = nullptr;
    pid_t m_daemon = -1;
    std::string m_address;
};

TEST_F(PowerEventsTest, OnlyLogindsResumeCounts)
{
    DBusConnection *logind = connect("org.freedesktop.login1");
    DBusConnection *stranger = connect(nullptr);
    SleepWatcher watcher;
    ASSERT_TRUE(watcher.open());
    ASSERT_GE(watcher.fd(), 0);

    emitPrepareForSleep(stranger, false);
    EXPECT_EQ(drain(watcher), 0) << "a resume from anyone but logind";
    emitPrepareForSleep(logind, true);
    EXPECT_EQ(drain(watcher), 0) << "going to sleep is no resume";
    emitPrepareForSleep(logind, false);
    EXPECT_EQ(drain(watcher), 1);

    for (DBusConnection *c : {logind, stranger}) {
        // libdbus requires a private connection to be closed before its last reference is given
        // up.
        dbus_connection_close(c);
        dbus_connection_unref(c);
    }
}

TEST(PowerEvents, NoSystemBusMeansNoEvents)
{
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/velto-bus", 1);
    SleepWatcher watcher;
    EXPECT_FALSE(watcher.open());
    EXPECT_EQ(watcher.fd(), -1);
    watcher.process([] { FAIL() << "no bus, no resume"; });
    ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

} // namespace
