#pragma once

// The runner's top-level window on Windows: class "VELTO_ONE_WINDOW", created at a DPI-scaled
// origin and size, saved and restored placement in "window.ini", minimum size, dark or light
// title bar, the first-show rules and the embedded view of the application as child content.

#include "runner/placement.h"

#include <string>
#include <windows.h>

namespace velto::runner::win32 {

class Win32Window
{
public:
    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    bool Create(const std::wstring &title, POINT origin, SIZE size);
    bool Show();
    void Destroy();
    void SetChildContent(HWND content);
    void SetQuitOnClose(bool quit) { m_quitOnClose = quit; }
    void SetStartHidden(bool hidden) { m_startHidden = hidden; }
    [[nodiscard]] RECT GetClientArea() const;
    [[nodiscard]] HWND GetHandle() const { return m_window; }
    static void UpdateTitleBarTheme(HWND window);

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual bool OnCreate() { return true; }
    virtual void OnDestroy() {}

    HWND m_child = nullptr;

private:
    static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void SaveWindowPlacement() const;
    [[nodiscard]] bool RestoreWindowPlacement();

    bool m_quitOnClose = false;
    bool m_startMaximized = false;
    bool m_startHidden = false;
    bool m_firstShowDone = false;
    HWND m_window = nullptr;
};

// DPI of the monitor / 96; 1 when the system cannot tell.
[[nodiscard]] double ScaleOfMonitor(HMONITOR monitor);

// "window.ini" through the profile functions.
class ProfileStore final : public PlacementStore
{
public:
    [[nodiscard]] int read(const char *key, int fallback) const override;
    void write(const char *key, int value) override;
};

} // namespace velto::runner::win32
