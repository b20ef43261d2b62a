#include "runner/platform/posix/crash_handler.h"

#include "runner/crash_report.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velto::runner {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kPathSize = 4096;

char g_logsDir[kPathSize];
char g_logPath[kPathSize];
// Local time is UTC plus this offset, taken when the handler was installed: localtime_r is not
// async-signal-safe. A change of daylight-saving time while the program runs is not followed.
long g_utcOffset = 0;
alignas(16) char g_altStack[64 * 1024];

const char *signalName(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

void writeAll(int fd, const char *text, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, text, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        size -= static_cast<size_t>(n);
    }
}

void writeDump(const char *stamp, int sig, const siginfo_t *info)
{
    char name[64];
    formatDumpName(name, sizeof name, stamp);
    char path[kPathSize + 64];
    FixedWriter(path, sizeof path).text(g_logsDir).text("/").text(name);
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    char head[256];
    FixedWriter w(head, sizeof head);
    w.text("signal=").decimal(static_cast<uint64_t>(sig)).text(" (").text(signalName(sig));
    w.text(") address=0x").hex(info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0, 1, false);
    w.text(" pid=").decimal(static_cast<uint64_t>(::getpid())).text("\nbacktrace:\n");
    writeAll(fd, head, w.size());
    void *frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

void onCrash(int sig, siginfo_t *info, void *)
{
    const int savedErrno = errno;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    char stamp[kStampSize];
    formatTimeStamp(civilFromSeconds(static_cast<int64_t>(now.tv_sec) + g_utcOffset), stamp);

    ::mkdir(g_logsDir, 0700);
    const int fd = ::open(g_logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        char line[256];
        const uintptr_t address = info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
        const size_t n = formatCrashLine(line, sizeof line, stamp, static_cast<uint32_t>(sig),
                                         address, static_cast<unsigned long>(::getpid()));
        writeAll(fd, line, n);
        ::close(fd);
    }
    writeDump(stamp, sig, info);
    errno = savedErrno;
    // The handler was installed with SA_RESETHAND: the default action now ends the process.
    ::raise(sig);
}

} // namespace

void installCrashHandler(const std::string &logsDir)
{
    if (logsDir.empty() || logsDir.size() + 32 >= kPathSize)
        return;
    std::memcpy(g_logsDir, logsDir.c_str(), logsDir.size() + 1);
    FixedWriter(g_logPath, sizeof g_logPath).text(g_logsDir).text("/crash-native.log");

    const time_t now = ::time(nullptr);
    struct tm local
    {};
    if (::localtime_r(&now, &local))
        g_utcOffset = local.tm_gmtoff;

    // backtrace() loads its unwinder on first use, which is not safe inside a handler.
    void *warmUp[1];
    ::backtrace(warmUp, 1);

    // A stack overflow leaves no stack for the handler; give it its own.
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action
    {};
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int sig : kSignals)
        ::sigaction(sig, &action, nullptr);
}

} // namespace velto::runner
