/*
 * Checks the rule that one instance runs per user and that a later start hands its launch to the
 * first. The first SingleInstance acquires the place and then listens on a socket in a private
 * folder; a second one fails to acquire and forwards its launch instead. Since both ends run in
 * one process, the receiving end is mostly put on another thread through serveOne. Raw clients and
 * a forked child cover malformed records, stalled peers and another user.
 */
#include "runner/platform/posix/single_instance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velto::runner;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class SingleInstanceTest : public ::testing::Test
{
protected:
    SingleInstanceTest()
    {
        char pattern[] = "/tmp/velto-instance-XXXXXX";
        base = ::mkdtemp(pattern);
        runtime = base / "runtime";
        // The umask shapes the mode of a new folder, so the mode is set explicitly afterwards.
        // PrivateFolderRules shows that a runtime folder with mode 0755 is passed over.
        fs::create_directory(runtime);
        ::chmod(runtime.c_str(), 0700);
    }
    ~SingleInstanceTest() override { fs::remove_all(base); }

    // Dereferences the result unchecked, so it may be used only while the runtime folder or the
    // fallback is acceptable.
    InstancePaths paths() { return *instancePaths(runtime.c_str(), base.c_str()); }

    // Accepts one connection on the listening socket and reads it as a hand-off.
    static std::optional<Launch> serveOne(int listenFd, std::chrono::milliseconds timeout = 2s)
    {
        // The wait for a connection has its own limit of 5 seconds; the timeout argument covers
        // just the reading after it. A client that never comes yields nullopt instead of a hang.
        pollfd p{listenFd, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1)
            return std::nullopt;
        const int connection = ::accept(listenFd, nullptr, nullptr);
        auto launch = receiveHandOff(connection, timeout);
        ::close(connection);
        return launch;
    }

    // A raw client that sends bytes and reports whether an answer came.
    bool sendRaw(const std::string &bytes, bool closeWrite = true)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = paths().socket;
        // The zeroed address supplies the terminating null after the copied path, which therefore
        // has to be shorter than sun_path.
        std::copy(path.begin(), path.end(), address.sun_path);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(fd);
            return false;
        }
        (void)::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // Shutting the write side tells the receiver that no more bytes come, so a short record
        // ends at once. Left open, the same record looks like a stalled peer.
        if (closeWrite)
            ::shutdown(fd, SHUT_WR);
        char answer = 0;
        // Only a received byte counts as an answer; a closed connection gives 0 and an error gives
        // -1.
        const bool answered = ::recv(fd, &answer, 1, 0) == 1;
        ::close(fd);
        return answered;
    }

    fs::path base;
    fs::path runtime;
};

TEST_F(SingleInstanceTest, PrivateFolderRules)
{
    EXPECT_EQ(instancePaths(runtime.c_str(), base.c_str())->dir, runtime.string());
    const std::string fallback = (base / ("velto-one-" + std::to_string(::getuid()))).string();

    ::chmod(runtime.c_str(), 0755);
    EXPECT_EQ(instancePaths(runtime.c_str(), base.c_str())->dir, fallback)
        << "a runtime folder others can enter is not used";
    EXPECT_EQ(instancePaths(nullptr, base.c_str())->dir, fallback);
    EXPECT_EQ(instancePaths("relative", base.c_str())->dir, fallback);
    struct stat st
    {};
    // lstat looks at the entry itself, where stat would follow a link.
    ASSERT_EQ(::lstat(fallback.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The calls above have created the fallback folder, so it must go before a link can take its
    // name.
    fs::remove_all(fallback);
    fs::create_directory_symlink(runtime, fallback);
    EXPECT_FALSE(instancePaths(nullptr, base.c_str())) << "a planted link is refused";
}

TEST_F(SingleInstanceTest, SecondStartHandsOverItsLaunch)
{
    SingleInstance first(paths());
    ASSERT_TRUE(first.acquire());
    const int listenFd = first.listen();
    ASSERT_GE(listenFd, 0);

    SingleInstance second(paths());
    EXPECT_FALSE(second.acquire());
    auto served = std::async(std::launch::async, [&] { return serveOne(listenFd); });
    // The space inside one argument and the empty last argument both have to survive the transfer.
    const Launch launch{"/work/b", {"my file.pdf", "--action=open", ""}};
    EXPECT_TRUE(second.forward(launch));
    EXPECT_EQ(served.get(), launch);

    struct stat st
    {};
    ASSERT_EQ(::stat(paths().socket.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
}

TEST_F(SingleInstanceTest, KeepsTryingWhileTheFirstIsStarting)
{
    SingleInstance first(paths());
    ASSERT_TRUE(first.acquire());
    SingleInstance second(paths());
    auto forwarded = std::async(std::launch::async, [&] {
        return second.forward({"/d", {}}, {100, 10ms, 1000ms});
    });
    // The first instance starts listening only after the second has begun trying.
    EXPECT_EQ(forwarded.wait_for(50ms), std::future_status::timeout);
    const auto served = serveOne(first.listen());
    EXPECT_TRUE(forwarded.get());
    EXPECT_EQ(served, (Launch{"/d", {}}));
}

TEST_F(SingleInstanceTest, GivesUpAfterItsTriesWhenNobodyAnswers)
{
    SingleInstance first(paths());
    ASSERT_TRUE(first.acquire());
    SingleInstance second(paths());
    EXPECT_FALSE(second.forward({"/d", {}}, {3, 1ms, 100ms}));
}

TEST_F(SingleInstanceTest, RefusesMalformedAndOversizedHandOffs)
{
    SingleInstance first(paths());
    ASSERT_TRUE(first.acquire());
    const int listenFd = first.listen();
    // Builds the 8 bytes before a payload: four tag bytes, then the size with its lowest byte
    // first. A size of 10 becomes the bytes 10, 0, 0, 0.
    const auto header = [](const char *tag, uint32_t size) {
        std::string h(tag, 4);
        for (int i = 0; i < 4; ++i)
            h.push_back(static_cast<char>(size >> (8 * i)));
        return h;
    };
    struct Case
    {
        const char *name;
        std::string bytes;
    };
    // The records fail in different ways: a foreign tag, a size one above the limit, the largest
    // 32-bit size, 10 bytes announced with 2 sent, and 3 bytes of an 8-byte header.
    const std::vector<Case> cases = {
        {"wrongTag", header("TLEV", 2) + "/d"},
        {"oversized", header("VELT", uint32_t(kMaxPayloadSize + 1)) + "x"},
        {"hugeLength", header("VELT", 0xffffffffu)},
        {"truncatedPayload", header("VELT", 10) + "/d"},
        {"truncatedHeader", "VEL"},
    };
    for (const Case &c : cases) {
        auto served = std::async(std::launch::async, [&] { return serveOne(listenFd); });
        EXPECT_FALSE(sendRaw(c.bytes)) << c.name;
        EXPECT_FALSE(served.get()) << c.name;
    }

    // A peer that connects and stalls is dropped after the time-out.
    auto stalled = std::async(std::launch::async, [&] { return serveOne(listenFd, 100ms); });
    // The header announces 5 bytes and none follow, while the write side stays open. Just the 100
    // ms limit can end this read.
    EXPECT_FALSE(sendRaw(header("VELT", 5), false));
    EXPECT_FALSE(stalled.get());

    // The socket still serves a good hand-off afterwards.
    auto served = std::async(std::launch::async, [&] { return serveOne(listenFd); });
    EXPECT_TRUE(sendRaw(header("VELT", 2) + "/d"));
    EXPECT_EQ(served.get(), (Launch{"/d", {}}));
}

TEST_F(SingleInstanceTest, AnotherUserCannotReachTheSocket)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    SingleInstance first(paths());
    ASSERT_TRUE(first.acquire());
    ASSERT_GE(first.listen(), 0);
    const std::string socketPath = paths().socket;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group has to change first, because after setuid the process no longer has the right
        // to do it. Exit code 3 keeps a failed change apart from a connection that succeeded,
        // which is 1.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
        // The child leaves through _exit with its verdict, so it does not carry on with the copied
        // test run or remove the fixture's folder.
        const bool connected =
            ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::_exit(connected ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user connected";
}

} // namespace
