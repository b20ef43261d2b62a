#pragma once

// VeltoOne on Windows: the single-instance hand-off over WM_COPYDATA, the runner's own files
// under the local application data folder and the native crash filter.

#include "runner/launch_payload.h"

#include <string>
#include <vector>
#include <windows.h>

namespace velto::runner::win32 {

inline constexpr wchar_t kMutexName[] = L"Local\\VeltoOne.SingleInstance";
inline constexpr wchar_t kWindowClass[] = L"VELTO_ONE_WINDOW";

// Hands this launch to the running instance's window; true when one try was answered. Always
// stores the mutex handle it got; the caller closes it.
[[nodiscard]] bool ForwardToRunningInstance(HANDLE &mutex);
// Sends one launch record to the window of class VELTO_ONE_WINDOW, retrying as ForwardTo... does.
[[nodiscard]] bool SendLaunch(const Launch &launch, int tries = 100);
// Decodes a WM_COPYDATA record; false when it does not carry the hand-off tag.
[[nodiscard]] bool ParseForwardedLaunch(const COPYDATASTRUCT *record, Launch &out);
[[nodiscard]] bool HasLaunchFlag(const char *flag);
[[nodiscard]] std::vector<std::string> CommandLineArguments();
[[nodiscard]] std::string WideToUtf8(const wchar_t *text);
[[nodiscard]] std::string CurrentDirectoryUtf8();

// "<local application data>\Velto Duz", created on first use and cached; empty when unknown.
[[nodiscard]] const std::wstring &AppDataDir();
[[nodiscard]] std::wstring AppDataPath(const wchar_t *name);

[[nodiscard]] int ReadWindowIni(const wchar_t *key, int fallback);
void WriteWindowIni(const wchar_t *key, int value);

void InstallCrashHandler();
LONG WINAPI WriteNativeCrashReport(EXCEPTION_POINTERS *exception);
void AttachDebugConsole();

} // namespace velto::runner::win32
