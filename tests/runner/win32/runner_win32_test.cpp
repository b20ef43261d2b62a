// The Windows layer of VeltoOne under Wine: "window.ini" through the profile functions, the
// WM_COPYDATA record, the single-instance hand-off between two real processes and the restored
// placement. Prints one line per check; the exit code is the number of failed checks.
#include "runner/platform/win32/host_window.h"
#include "runner/platform/win32/win32_runner.h"

#include <cstdio>
#include <string>

using namespace velto::runner;
using namespace velto::runner::win32;

namespace {

int g_failures = 0;

void check(bool ok, const char *name)
{
    std::printf("%s %s\n", ok ? "PASS" : "FAIL", name);
    // Flushing each line keeps the results so far readable if a later check crashes or hangs.
    std::fflush(stdout);
    if (!ok)
        ++g_failures;
}

// Writes text past WriteWindowIni, which takes numbers, so that values such as "abc" can be
// stored.
void writeRaw(const wchar_t *key, const wchar_t *value)
{
    WritePrivateProfileStringW(L"window", key, value, AppDataPath(L"window.ini").c_str());
}

void iniChecks()
{
    check(!AppDataDir().empty(), "app data folder resolves");
    check(AppDataPath(L"window.ini") == AppDataDir() + L"\\window.ini", "app data path");
    // Values left by an earlier run would break the check for a missing key.
    DeleteFileW(AppDataPath(L"window.ini").c_str());
    check(ReadWindowIni(L"w", 7) == 7, "missing key reads the default");
    WriteWindowIni(L"x", -12);
    WriteWindowIni(L"w", 800);
    check(ReadWindowIni(L"x", 0) == -12 && ReadWindowIni(L"w", 0) == 800, "keys read back");
    writeRaw(L"h", L"abc");
    check(ReadWindowIni(L"h", 5) == 0, "a value that is not a number reads as 0");
}

void recordChecks()
{
    Launch out;
    check(!ParseForwardedLaunch(nullptr, out), "no record is not a hand-off");
    // The 2 bytes match the payload "/d", so the tag is the reason for the refusal.
    COPYDATASTRUCT other{0x544C4556, 2, const_cast<char *>("/d")};
    check(!ParseForwardedLaunch(&other, out), "another tag is not a hand-off");
    COPYDATASTRUCT nullData{kHandOffTag, 12, nullptr};
    check(ParseForwardedLaunch(&nullData, out) && out.cwd.empty() && out.args.empty(),
          "null data with a length is the empty payload");
    // The text before the first 0x1F is the directory, and each separator starts an argument, even
    // one with nothing after it.
    std::string payload = "C:\\dir\x1F";
    COPYDATASTRUCT trailing{kHandOffTag, static_cast<DWORD>(payload.size()), payload.data()};
    check(ParseForwardedLaunch(&trailing, out) && out.cwd == "C:\\dir" && out.args.size() == 1 &&
              out.args[0].empty(),
          "a trailing separator is an empty argument");
}

// Pumps messages until the process ends; returns its exit code or -1 after the time limit.
int pumpUntilExit(HANDLE process, DWORD limitMs)
{
    // The child's hand-off is a message sent to a window of this thread. A plain wait on the
    // process would leave it unanswered, and both sides would be stuck.
    const DWORD start = GetTickCount();
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
    // 0x20, or 32 ms.
    while (GetTickCount() - start < limitMs) {
        const DWORD r = MsgWaitForMultipleObjects(1, &process, FALSE, 200, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(process, &code);
            return static_cast<int>(code);
        }
        MSG msg;
        // PeekMessageW also delivers messages sent from other processes, which do not come back as
        // queued ones.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return -1;
}

void handOffChecks()
{
    // The mutex is held until the end of this function, so the child started below finds an
    // instance already running.
    HANDLE mutex = nullptr;
    check(!ForwardToRunningInstance(mutex) && mutex, "the first start owns the mutex");
    HostWindow window;
    check(window.Create(L"Velto Duz", {80, 60}, {1280, 800}), "the window is created");
    check(FindWindowW(kWindowClass, nullptr) == window.GetHandle(), "found by its class alone");

    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    // Starts this same program in its send mode. The quotes keep the file name in one argument and
    // make the last argument an empty one.
    std::wstring command = L"\"" + std::wstring(exe) + L"\" send \"my file.pdf\" \"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write to the command line, so it gets the string's own buffer. No
    // directory is given, so the child inherits this one.
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &si, &pi);
    check(started, "the second start runs");
    if (!started)
        return;
    const int code = pumpUntilExit(pi.hProcess, 60000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    check(code == 0, "the second start exits with 0 after handing over");

    // Asks the host the way an application would, which shows that the launch was kept for later
    // collection.
    const Bytes call = encodeMethodCall({"takePending", Value()});
    const Bytes answer = window.host().handleChannelCall(call.data(), call.size());
    const auto reply = decodeReply(answer.data(), answer.size());
    const ValueList *list = reply ? reply->result.asList() : nullptr;
    // The child's inherited directory equals the one read here. Its word "send" is part of the
    // arguments, while the program path is not.
    const Value expected(
        ValueList{launchMap({CurrentDirectoryUtf8(), {"send", "my file.pdf", ""}})});
    check(list && list->size() == 1 && reply->result == expected,
          "the launch arrives with its directory and arguments");
    window.Destroy();
    CloseHandle(mutex);
}

RECT normalRectOf(Win32Window &window)
{
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement fails unless the length is filled in first.
    placement.length = sizeof placement;
    GetWindowPlacement(window.GetHandle(), &placement);
    return placement.rcNormalPosition;
}

void placementChecks()
{
    writeRaw(L"x", L"200");
    writeRaw(L"y", L"150");
    writeRaw(L"w", L"1000");
    writeRaw(L"h", L"700");
    writeRaw(L"max", L"0");
    {
        Win32Window window;
        check(window.Create(L"Velto Duz", {80, 60}, {1280, 800}), "created for placement");
        const RECT r = normalRectOf(window);
        // The file holds sizes and the window reports edges: 200 + 1000 = 1200 and 150 + 700 =
        // 850.
        check(r.left == 200 && r.top == 150 && r.right == 1200 && r.bottom == 850,
              "a saved placement is restored");
        check(!IsWindowVisible(window.GetHandle()), "restoring keeps the window hidden");
    }
    // Just the width changes, so it is the one reason for ignoring the saved rectangle.
    writeRaw(L"w", L"399");
    {
        Win32Window window;
        (void)window.Create(L"Velto Duz", {80, 60}, {1280, 800});
        const RECT r = normalRectOf(window);
        check(r.left != 200 && r.right - r.left != 399, "a width of 399 is ignored");
    }
    // Restores a good width, so that the next window is judged by its position alone.
    writeRaw(L"w", L"1000");
    writeRaw(L"x", L"30000");
    {
        Win32Window window;
        (void)window.Create(L"Velto Duz", {80, 60}, {1280, 800});
        check(normalRectOf(window).left != 30000, "a rectangle on no monitor is ignored");
    }
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    // The child process must branch off here, or it would run the checks itself and start another
    // child. Code 3 reports that nothing was handed over.
    if (argc > 1 && std::wstring(argv[1]) == L"send") {
        HANDLE mutex = nullptr;
        const bool forwarded = ForwardToRunningInstance(mutex);
        if (mutex)
            CloseHandle(mutex);
        return forwarded ? 0 : 3;
    }
    iniChecks();
    recordChecks();
    handOffChecks();
    placementChecks();
    std::printf("%d failed\n", g_failures);
    return g_failures;
}
