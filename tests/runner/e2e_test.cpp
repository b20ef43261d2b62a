// The real VeltoOne with the test application library, under the X server named by DISPLAY
#include "tests/support/read_file.h"
// (run_e2e.sh starts a private Xvfb): single-instance hand-off, crash report and saved placement.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

using velto::test::readAll;

// Gives each test its own directory tree for home, runtime and report, so an instance lock or
// saved placement from one test cannot affect another. Tests start real processes, then follow
// them through two polls with deadlines: waitExit for the process and waitForReport for the text
// that the application writes.
class RunnerE2E : public ::testing::Test
{
protected:
    RunnerE2E()
    {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/velto-e2e-XXXXXX";
        base = ::mkdtemp(pattern);
        // The runtime directory is then limited to its owner, as the XDG convention requires of
        // XDG_RUNTIME_DIR.
        for (const char *dir : {"runtime", "home", "a", "b"})
            fs::create_directory(base / dir);
        ::chmod((base / "runtime").c_str(), 0700);
        report = base / "report.txt";
    }
    ~RunnerE2E() override
    {
        // waitExit removes the processes it has reaped, so a kill here cannot hit a stranger that
        // was given a reused process number.
        for (const pid_t pid : started)
            ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, WNOHANG);
        fs::remove_all(base);
    }

    void SetUp() override
    {
        // A skip in SetUp also skips the test body. start relies on this, since it builds a string
        // from DISPLAY and that must not be null.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X server (run through run_e2e.sh)";
    }

    pid_t start(const fs::path &cwd, std::vector<std::string> args,
                std::vector<std::string> extraEnv = {})
    {
        // The environment is built from nothing instead of inherited, so the user's own session,
        // home and settings do not reach the runner.
        std::vector<std::string> env = {
            "DISPLAY=" + std::string(std::getenv("DISPLAY")),
            "HOME=" + (base / "home").string(),
            "XDG_DATA_HOME=" + (base / "home/data").string(),
            "XDG_RUNTIME_DIR=" + (base / "runtime").string(),
            "VELTO_TEST_REPORT=" + report.string(),
            "QT_QPA_PLATFORM=xcb",
            // No system bus here: the runner must start without one.
            "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + (base / "no-bus").string(),
        };
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        // execve does not search PATH, so the first argument is also the path of the program to
        // run.
        args.insert(args.begin(), VELTO_E2E_RUNNER);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Changing directory in the child leaves the test process where it is. Exit codes 120
            // and 121 tell a failed chdir from a failed execve.
            if (::chdir(cwd.c_str()) != 0)
                ::_exit(120);
            std::vector<char *> argv, envp;
            for (auto &a : args)
                argv.push_back(a.data());
            // execve finds the end of each array by its null pointer. The strings pointed to
            // belong to args and env, which live until the call.
            argv.push_back(nullptr);
            for (auto &e : env)
                envp.push_back(e.data());
            envp.push_back(nullptr);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(121);
        }
        started.push_back(pid);
        return pid;
    }

    // The wait status of pid, or -1 when it is still running at the deadline.
    int waitExit(pid_t pid, std::chrono::milliseconds limit)
    {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            int status = 0;
            // With WNOHANG, waitpid returns 0 while the child is still running, so only an equal
            // pid means that status has been filled in.
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(started, pid);
                return status;
            }
            std::this_thread::sleep_for(5ms);
        }
        // The process stays in started, so the destructor still kills it.
        return -1;
    }

    bool waitForReport(const std::string &text, std::chrono::milliseconds limit = 20s)
    {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            // The whole file is searched on each pass, so text written before the call matches
            // too. Callers include the closing newline where they need a complete line.
            if (readAll(report).find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    fs::path dataDir() const { return base / "home/data/Velto Duz"; }

    fs::path base;
    fs::path report;
    std::vector<pid_t> started;
};

TEST_F(RunnerE2E, SecondStartHandsOverAndExitsAtOnce)
{
    const pid_t first = start(base / "a", {});
    // Waiting for this line first means the next launch must arrive as "args". Any earlier, it
    // could be reported as "pending".
    ASSERT_TRUE(waitForReport("pending-done\n")) << readAll(report);

    const auto before = Clock::now();
    const pid_t second = start(base / "b", {"my file.pdf", "--action=open"});
    const int status = waitExit(second, 1000ms);
    EXPECT_LT(Clock::now() - before, 1000ms);
    ASSERT_NE(status, -1) << "the second start did not exit within a second";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The report joins directory and arguments with bars, which shows that the space in the file
    // name did not split it. The directory is that of the second start, not the first.
    EXPECT_TRUE(waitForReport("args " + (base / "b").string() + "|my file.pdf|--action=open\n"))
        << readAll(report);

    // The quit request travels as a launch: this start hands it over and exits, and then the first
    // process is expected to end with code 0.
    ASSERT_NE(waitExit(start(base / "b", {"--test-quit"}), 5s), -1);
    const int firstStatus = waitExit(first, 10s);
    EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << firstStatus;
}

TEST_F(RunnerE2E, LaunchDuringStartIsQueuedForTakePending)
{
    const pid_t first = start(base / "a", {});
    // Once the first holds the instance lock it is still loading the application for a while.
    const auto deadline = Clock::now() + 10s;
    // The lock file is the earliest outside sign that the first start owns the instance. The
    // deadline keeps a runner that never creates it from hanging the test.
    while (!fs::exists(base / "runtime/VeltoOne.SingleInstance.lock") && Clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    const pid_t second = start(base / "b", {"x"});
    // The limit is far above the one second of the previous test because the first process is
    // still loading.
    const int status = waitExit(second, 20s);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(waitForReport("pending-done\n")) << readAll(report);
    const std::string text = readAll(report);
    const std::string launch = (base / "b").string() + "|x\n";
    // Timing decides whether the launch is collected by takePending or sent just after it. Both
    // are correct; only a lost launch fails.
    EXPECT_TRUE(text.find("pending " + launch) != std::string::npos ||
                text.find("args " + launch) != std::string::npos)
        << text;
    ASSERT_NE(waitExit(start(base / "b", {"--test-quit"}), 5s), -1);
    EXPECT_NE(waitExit(first, 10s), -1);
}

TEST_F(RunnerE2E, CrashLeavesTheLineAndTheDump)
{
    const pid_t pid = start(base / "a", {}, {"VELTO_TEST_CRASH=1"});
    const int status = waitExit(pid, 20s);
    // The process must die of the signal itself. A handler that turned the crash into a normal
    // exit would fail here.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const fs::path logs = dataDir() / "logs";
    const std::string line = readAll(logs / "crash-native.log");
    // execve keeps the process number, so the pid in the line must be the one returned by fork.
    EXPECT_TRUE(std::regex_match(
        line, std::regex(R"(\d{8}-\d{6} code=0x0000000B address=0x[0-9a-f]+ pid=)" +
                         std::to_string(pid) + "\n")))
        << line;
    // The first fifteen characters of the line are its stamp, and the dump's name is made from the
    // same stamp.
    const fs::path dump = logs / ("crash-" + line.substr(0, 15) + ".dmp");
    EXPECT_NE(readAll(dump).find("signal=11 (SIGSEGV)"), std::string::npos);
}

TEST_F(RunnerE2E, WindowReopensAtItsSavedPlacement)
{
    const pid_t firstRun = start(base / "a", {}, {"VELTO_TEST_MOVE=200,150,1000,700"});
    const int status = waitExit(firstRun, 20s);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readAll(report);
    // The comparison covers the entire file, so key order and line ends count as well as the
    // values.
    EXPECT_EQ(readAll(dataDir() / "window.ini"), "[window]\nx=200\ny=150\nw=1000\nh=700\nmax=0\n");
    // The window was first shown at the default placement. The move came afterwards, so the saved
    // numbers can only come from it.
    EXPECT_NE(readAll(report).find("shown 80 60 1280 800 max=0\n"), std::string::npos)
        << readAll(report);

    // Without this, the wait below could be met at once by the first run's "pending-done".
    fs::remove(report);
    // No move is requested this time, so 200 150 1000 700 can only come from the saved file.
    const pid_t secondRun = start(base / "a", {});
    ASSERT_TRUE(waitForReport("pending-done\n"));
    EXPECT_NE(readAll(report).find("shown 200 150 1000 700 max=0\n"), std::string::npos)
        << readAll(report);
    ASSERT_NE(waitExit(start(base / "b", {"--test-quit"}), 5s), -1);
    EXPECT_NE(waitExit(secondRun, 10s), -1);
}

TEST_F(RunnerE2E, TrayStartStaysHiddenUntilALaunchBringsItForward)
{
    const pid_t first = start(base / "a", {"--TRAY"});
    ASSERT_TRUE(waitForReport("pending-done\n"));
    // By the time "pending-done" appears, a normal start has already reported "shown", as the
    // placement test relies on.
    EXPECT_EQ(readAll(report).find("shown"), std::string::npos);
    ASSERT_NE(waitExit(start(base / "b", {"--background"}), 5s), -1);
    ASSERT_TRUE(waitForReport("args " + (base / "b").string() + "|--background\n"));
    // The report must first contain the handed-over launch. Checking sooner would pass before the
    // runner had reacted to it.
    EXPECT_EQ(readAll(report).find("shown"), std::string::npos);
    ASSERT_NE(waitExit(start(base / "b", {"open.pdf"}), 5s), -1);
    EXPECT_TRUE(waitForReport("shown 80 60 1280 800 max=0\nactivate\n")) << readAll(report);
    ASSERT_NE(waitExit(start(base / "b", {"--test-quit"}), 5s), -1);
    EXPECT_NE(waitExit(first, 10s), -1);
}

} // namespace
