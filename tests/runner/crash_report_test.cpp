/*
 * Checks the crash reporter in two ways. The formatting functions are called directly and their
 * text is compared exactly. The handler is installed only inside forked children, so the fatal
 * signal ends the child while the parent goes on to read its wait status and the log and dump left
 * on disk.
 */
#include "runner/crash_report.h"
#include "runner/platform/posix/crash_handler.h"
#include "tests/support/read_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace velto::runner;

namespace {

std::string stampOf(const CivilTime &t)
{
    char stamp[kStampSize];
    formatTimeStamp(t, stamp);
    return stamp;
}

TEST(CrashReport, StampFromCalendarTime)
{
    // 2024-03-05 09:07:03 is 1709629623 seconds after the epoch.
    EXPECT_EQ(stampOf(civilFromSeconds(1709629623)), "20240305-090703");
    EXPECT_EQ(stampOf(civilFromSeconds(0)), "19700101-000000");
    // 2000 is a century year divisible by 400, so 29 February exists in it.
    EXPECT_EQ(stampOf(civilFromSeconds(951782400)), "20000229-000000");
    // Times before the epoch must round down to the earlier day: -1 is one second before midnight,
    // not a negative time on 1 January.
    EXPECT_EQ(stampOf(civilFromSeconds(-1)), "19691231-235959");
    EXPECT_EQ(stampOf(civilFromSeconds(4102444799)), "20991231-235959");
}

TEST(CrashReport, LineAndDumpName)
{
    char line[128];
    const size_t n =
        formatCrashLine(line, sizeof line, "20240305-090703", 0xC0000005u, 0x7ff6a1b2c3d4u, 4242);
    // Building the string from n checks the returned length too: it counts the newline but not the
    // terminating null.
    EXPECT_EQ(std::string(line, n),
              "20240305-090703 code=0xC0000005 address=0x7ff6a1b2c3d4 pid=4242\n");
    formatCrashLine(line, sizeof line, "20240305-090703", 0, 0, 7);
    EXPECT_STREQ(line, "20240305-090703 code=0x00000000 address=0x0 pid=7\n");

    char name[64];
    formatDumpName(name, sizeof name, "20240305-090703");
    EXPECT_STREQ(name, "crash-20240305-090703.dmp");

    char tiny[8];
    // Eight bytes hold seven characters and the null. The result is the count stored, not the
    // length the whole line would have had.
    EXPECT_EQ(formatCrashLine(tiny, sizeof tiny, "20240305-090703", 1, 2, 3), 7u);
    EXPECT_STREQ(tiny, "2024030");
}

// Runs body in a child process that dies of it; returns the child's signal.
template <typename Body>
int crashInChild(Body body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 0 means the body returned and the child exited normally, as no signal has that number.
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

using velto::test::readAll;

TEST(CrashHandler, SegfaultLeavesLineAndDumpInANewLogsFolder)
{
    const auto base =
        std::filesystem::temp_directory_path() / ("velto-crash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    // Only base is created above. The logs folder is left for the handler to make.
    const auto logs = base / "logs";

    const int sig = crashInChild([&] {
        installCrashHandler(logs.string());
        ::raise(SIGSEGV);
    });
    EXPECT_EQ(sig, SIGSEGV) << "the crash goes on to the default action";

    const std::string log = readAll(logs / "crash-native.log");
    // 0x0000000B is 11, the number of SIGSEGV, in the field that holds the code.
    EXPECT_TRUE(std::regex_match(
        log, std::regex(R"(\d{8}-\d{6} code=0x0000000B address=0x[0-9a-f]+ pid=\d+\n)")))
        << log;
    std::string dumpName;
    for (const auto &entry : std::filesystem::directory_iterator(logs)) {
        if (entry.path().extension() == ".dmp")
            dumpName = entry.path().filename().string();
    }
    ASSERT_TRUE(std::regex_match(dumpName, std::regex(R"(crash-\d{8}-\d{6}\.dmp)"))) << dumpName;
    // "crash-" takes six characters and the stamp fifteen: eight digits, a dash and six digits.
    EXPECT_EQ(dumpName.substr(6, 15), log.substr(0, 15)) << "the dump carries the line's stamp";
    const std::string dump = readAll(logs / dumpName);
    EXPECT_NE(dump.find("signal=11 (SIGSEGV)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("backtrace:\n"), std::string::npos);

    // A second crash appends; the first line stays.
    EXPECT_EQ(crashInChild([&] {
                  installCrashHandler(logs.string());
                  ::abort();
              }),
              SIGABRT);
    const std::string both = readAll(logs / "crash-native.log");
    // rfind with position 0 can match only at the start, so this tests that the file still begins
    // with the first line.
    EXPECT_EQ(both.rfind(log, 0), 0u);
    EXPECT_NE(both.find("code=0x00000006"), std::string::npos);
    std::filesystem::remove_all(base);
}

TEST(CrashHandler, NoDataFolderInstallsNothing)
{
    EXPECT_EQ(crashInChild([] {
                  installCrashHandler("");
                  ::raise(SIGFPE);
              }),
              SIGFPE);
}

} // namespace
