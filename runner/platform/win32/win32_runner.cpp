#include "runner/platform/win32/win32_runner.h"

#include "runner/crash_report.h"

#include <cstdio>
#include <dbghelp.h>
#include <io.h>
#include <ios>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

namespace velto::runner::win32 {

std::string WideToUtf8(const wchar_t *text)
{
    if (!text)
        return {};
    return wideToUtf8(std::u16string_view(reinterpret_cast<const char16_t *>(text), wcslen(text)));
}

std::vector<std::string> CommandLineArguments()
{
    std::vector<std::string> args;
    int count = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv)
        return args;
    for (int i = 1; i < count; ++i)
        args.push_back(WideToUtf8(argv[i]));
    LocalFree(argv);
    return args;
}

bool HasLaunchFlag(const char *flag)
{
    return hasLaunchFlag(CommandLineArguments(), flag);
}

std::string CurrentDirectoryUtf8()
{
    // A directory longer than the first buffer is read again with the size Windows asks for.
    std::wstring buffer(520, L'\0');
    DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (n >= buffer.size()) {
        buffer.assign(n + 1, L'\0');
        n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    if (n == 0 || n >= buffer.size())
        return {};
    buffer.resize(n);
    return WideToUtf8(buffer.c_str());
}

bool SendLaunch(const Launch &launch, int tries)
{
    const std::string payload = buildPayload(launch);
    COPYDATASTRUCT record{};
    record.dwData = kHandOffTag;
    record.cbData = static_cast<DWORD>(payload.size());
    record.lpData = payload.empty() ? nullptr : const_cast<char *>(payload.data());
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (HWND window = FindWindowW(kWindowClass, nullptr)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(window, &pid);
            AllowSetForegroundWindow(pid);
            DWORD_PTR result = 0;
            if (SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record),
                                    SMTO_ABORTIFHUNG, 5000, &result) != 0)
                return true;
        }
        Sleep(100);
    }
    return false;
}

bool ForwardToRunningInstance(HANDLE &mutex)
{
    mutex = CreateMutexW(nullptr, TRUE, kMutexName);
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    return SendLaunch({CurrentDirectoryUtf8(), CommandLineArguments()});
}

bool ParseForwardedLaunch(const COPYDATASTRUCT *record, Launch &out)
{
    if (!record)
        return false;
    return parseForwardedLaunch(record->dwData, record->lpData, record->cbData, out);
}

const std::wstring &AppDataDir()
{
    static const std::wstring dir = [] {
        std::wstring result;
        PWSTR base = nullptr;
        if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &base)) && base) {
            result = std::wstring(base) + L"\\Velto Duz";
            CreateDirectoryW(result.c_str(), nullptr);
        }
        CoTaskMemFree(base);
        return result;
    }();
    return dir;
}

std::wstring AppDataPath(const wchar_t *name)
{
    const std::wstring &dir = AppDataDir();
    return dir.empty() ? std::wstring() : dir + L"\\" + name;
}

int ReadWindowIni(const wchar_t *key, int fallback)
{
    const std::wstring path = AppDataPath(L"window.ini");
    if (path.empty())
        return fallback;
    return static_cast<int>(GetPrivateProfileIntW(L"window", key, fallback, path.c_str()));
}

void WriteWindowIni(const wchar_t *key, int value)
{
    const std::wstring path = AppDataPath(L"window.ini");
    if (path.empty())
        return;
    wchar_t text[16];
    swprintf(text, 16, L"%d", value);
    WritePrivateProfileStringW(L"window", key, text, path.c_str());
}

void InstallCrashHandler()
{
    // Resolve the folder now: the filter should not be the first to ask the shell.
    (void)AppDataDir();
    SetUnhandledExceptionFilter(WriteNativeCrashReport);
}

LONG WINAPI WriteNativeCrashReport(EXCEPTION_POINTERS *exception)
{
    const std::wstring logs = AppDataPath(L"logs");
    if (logs.empty())
        return EXCEPTION_CONTINUE_SEARCH;
    CreateDirectoryW(logs.c_str(), nullptr);

    SYSTEMTIME now{};
    GetLocalTime(&now);
    char stamp[kStampSize];
    formatTimeStamp({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond}, stamp);

    const EXCEPTION_RECORD *record = exception ? exception->ExceptionRecord : nullptr;
    char line[256];
    const size_t n = formatCrashLine(
        line, sizeof line, stamp, record ? static_cast<uint32_t>(record->ExceptionCode) : 0,
        record ? reinterpret_cast<uintptr_t>(record->ExceptionAddress) : 0, GetCurrentProcessId());
    if (FILE *file = _wfopen((logs + L"\\crash-native.log").c_str(), L"a, ccs=UTF-8")) {
        // The line is ASCII; written as wide text so the UTF-8 stream encodes it unchanged.
        for (size_t i = 0; i < n; ++i)
            fputwc(static_cast<wchar_t>(line[i]), file);
        fclose(file);
    }

    char name[64];
    formatDumpName(name, sizeof name, stamp);
    std::wstring dumpPath = logs + L"\\";
    for (const char *p = name; *p; ++p)
        dumpPath.push_back(static_cast<wchar_t>(*p));
    HANDLE file = CreateFileW(dumpPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        MINIDUMP_EXCEPTION_INFORMATION info{};
        info.ThreadId = GetCurrentThreadId();
        info.ExceptionPointers = exception;
        info.ClientPointers = FALSE;
        MiniDumpWriteDump(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal,
                          exception ? &info : nullptr, nullptr, nullptr);
        CloseHandle(file);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

void AttachDebugConsole()
{
    if (!AllocConsole())
        return;
    FILE *unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    // The C++ streams follow the reopened C streams because they are synchronised with stdio.
    std::ios_base::sync_with_stdio();
}

} // namespace velto::runner::win32
