// VeltoOne on Windows.
#include "channel/velto_app.h"
#include "runner/platform/win32/host_window.h"
#include "runner/platform/win32/win32_runner.h"

#include <objbase.h>
#include <vector>

using namespace velto::runner;
using namespace velto::runner::win32;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    HANDLE mutex = nullptr;
    if (ForwardToRunningInstance(mutex)) {
        if (mutex)
            CloseHandle(mutex);
        return 0;
    }
    InstallCrashHandler();
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        AttachDebugConsole();
    (void)CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    std::vector<std::string> args = CommandLineArguments();
    std::vector<char *> argv;
    static char program[] = "VeltoOne";
    argv.push_back(program);
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int code = 0;
    {
        HostWindow window;
        window.SetStartHidden(HasLaunchFlag("--tray"));
        // The application library lives in "data" beside the program.
        wchar_t exe[MAX_PATH];
        const DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring dir(exe, n);
        dir.resize(dir.find_last_of(L'\\') + 1);
        HMODULE library =
            LoadLibraryExW((dir + L"data\\app.so").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        const auto entry = library ? reinterpret_cast<VeltoAppMainFn>(reinterpret_cast<void *>(
                                         GetProcAddress(library, VELTO_APP_ENTRY_SYMBOL)))
                                   : nullptr;
        if (!entry || !window.Create(L"Velto Duz", {80, 60}, {1280, 800})) {
            CoUninitialize();
            if (mutex)
                CloseHandle(mutex);
            return 1;
        }
        window.SetQuitOnClose(true);
        VeltoDesktopChannel channel = makeDesktopChannel(window);
        // The application's loop is the thread's message loop; it ends on the quit message.
        code = entry(static_cast<int>(argv.size() - 1), argv.data(), &channel);
    }
    CoUninitialize();
    if (mutex)
        CloseHandle(mutex);
    return code;
}
