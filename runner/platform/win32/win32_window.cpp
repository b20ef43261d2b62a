/*
 * Keeps a top-level window tied to a C++ object, from creation to destruction, and its placement
 * from one run to the next. Create passes the object through CreateWindowExW to WndProc, which
 * links handle and object and routes later messages to HandleMessage. Placement is handed to the
 * store on sizing, after a drag and on destruction; Create reads it back and Show applies the
 * maximized state. Create must come before Show and SetChildContent, since both act on the stored
 * handle. The objects share one window class through two file-wide globals.
 */
#include "runner/platform/win32/win32_window.h"

#include "runner/platform/win32/win32_runner.h"

#include <dwmapi.h>

namespace velto::runner::win32 {
namespace {

// Counts Win32Window objects, not open handles: an object without a window still counts. Neither
// global is locked, so objects belong on one thread.
int g_liveWindows = 0;
bool g_classRegistered = false;

// Widens byte by byte with no decoding, so keys must be plain ASCII and must not be null.
std::wstring widen(const char *key)
{
    std::wstring out;
    for (; *key; ++key)
        out.push_back(static_cast<wchar_t>(*key));
    return out;
}

} // namespace

int ProfileStore::read(const char *key, int fallback) const
{
    // The temporary wide string lives until the full call ends, so passing its c_str() is enough
    // here and in write().
    return ReadWindowIni(widen(key).c_str(), fallback);
}

void ProfileStore::write(const char *key, int value)
{
    WriteWindowIni(widen(key).c_str(), value);
}

// Looks the function up at run time, so a system without it still starts and gets scale 1. For
// example, 144 DPI gives 144 / 96.0 = 1.5 and 120 DPI gives 1.25.
double ScaleOfMonitor(HMONITOR monitor)
{
    using GetDpiForMonitorFn = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    UINT dpiX = 96;
    UINT dpiY = 96;
    if (HMODULE shcore = LoadLibraryW(L"Shcore.dll")) {
        const auto fn = reinterpret_cast<GetDpiForMonitorFn>(
            reinterpret_cast<void *>(GetProcAddress(shcore, "GetDpiForMonitor")));
        // A failed call must not leave a half-written value behind, so the horizontal DPI goes
        // back to 96. The vertical one is only there because the function demands it.
        if (!fn || FAILED(fn(monitor, 0, &dpiX, &dpiY)))
            dpiX = 96;
        FreeLibrary(shcore);
    }
    return dpiX / 96.0;
}

Win32Window::Win32Window()
{
    ++g_liveWindows;
}

Win32Window::~Win32Window()
{
    // The count drops before Destroy, which compares it with zero. By now a derived class is
    // already gone, so the virtual calls made from here reach the base versions.
    --g_liveWindows;
    Destroy();
}

bool Win32Window::Create(const std::wstring &title, POINT origin, SIZE size)
{
    // Lets an object be created again: an earlier window is destroyed first. OnDestroy therefore
    // runs even before the first window exists.
    Destroy();
    if (!g_classRegistered) {
        WNDCLASSW wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = WndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(101));
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.lpszClassName = kWindowClass;
        if (!RegisterClassW(&wc))
            return false;
        g_classRegistered = true;
    }
    // The monitor is picked with the unscaled origin, because the scale is not known until a
    // monitor is chosen.
    const HMONITOR monitor = MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST);
    const double scale = ScaleOfMonitor(monitor);
    const Size position = scaled({origin.x, origin.y}, scale);
    const Size extent = scaled({size.cx, size.cy}, scale);
    Rect frame{position.width, position.height, position.width + extent.width,
               position.height + extent.height};
    // On a screen no larger than the default window the origin would push it past the task bar:
    // keep it inside the monitor's work area.
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info))
        frame = fitToWorkArea(
            frame, Rect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom});
    // Without WS_VISIBLE the window stays hidden until Show. The last argument reaches WndProc as
    // lpCreateParams, and m_window is set there, before this call returns.
    HWND window = CreateWindowExW(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, frame.left,
                                  frame.top, frame.width(), frame.height(), nullptr, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (!window)
        return false;
    UpdateTitleBarTheme(window);
    // Needs m_window and overrides the default frame above when a stored placement is usable.
    // OnCreate comes after it, so an override sees the final placement.
    m_startMaximized = RestoreWindowPlacement();
    return OnCreate();
}

bool Win32Window::Show()
{
    // Only the first call honours the start flags. With a hidden start it shows nothing and still
    // uses up the first show, so the next call makes the window visible.
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        if (m_startHidden)
            return true;
        return ShowWindow(m_window, m_startMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL) != 0;
    }
    return ShowWindow(m_window, SW_SHOWNORMAL) != 0;
}

void Win32Window::Destroy()
{
    // Runs on each call, and twice when DestroyWindow below re-enters through WM_DESTROY, so
    // overrides must tolerate repetition and a missing window.
    OnDestroy();
    if (m_window) {
        DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (g_liveWindows == 0 && g_classRegistered) {
        UnregisterClassW(kWindowClass, GetModuleHandleW(nullptr));
        g_classRegistered = false;
    }
}

void Win32Window::SetChildContent(HWND content)
{
    m_child = content;
    // Reparenting comes before MoveWindow because a child's position is measured in its parent's
    // client area.
    SetParent(content, m_window);
    const RECT frame = GetClientArea();
    MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               TRUE);
    SetFocus(m_child);
}

RECT Win32Window::GetClientArea() const
{
    RECT frame{};
    GetClientRect(m_window, &frame);
    return frame;
}

void Win32Window::UpdateTitleBarTheme(HWND window)
{
    DWORD light = 0;
    DWORD size = sizeof light;
    // When the value is missing or is not a DWORD, the title bar keeps its present look.
    if (RegGetValueW(
            HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
            L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size) != ERROR_SUCCESS)
        return;
    const BOOL dark = light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, 20 /* DWMWA_USE_IMMERSIVE_DARK_MODE */, &dark, sizeof dark);
}

LRESULT CALLBACK Win32Window::WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Earlier messages, such as the first WM_GETMINMAXINFO, find no stored object and fall through
    // to DefWindowProcW. From here on HandleMessage can rely on m_window, even while
    // CreateWindowExW is still running.
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<CREATESTRUCTW *>(lparam);
        auto *self = static_cast<Win32Window *>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        if (HMODULE user32 = LoadLibraryA("User32.dll")) {
            using EnableFn = BOOL(WINAPI *)(HWND);
            const auto enable = reinterpret_cast<EnableFn>(
                reinterpret_cast<void *>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
            if (enable)
                enable(window);
            FreeLibrary(user32);
        }
        self->m_window = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (auto *self = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->HandleMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        // Saving comes first because the snapshot needs m_window. Clearing the handle before
        // Destroy then keeps it from calling DestroyWindow on a window already being destroyed.
        SaveWindowPlacement();
        // The window is going: nothing may reach this object through it any more.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        m_window = nullptr;
        Destroy();
        if (m_quitOnClose)
            PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        // Minimizing is left out here, while the child is resized in every case.
        if (wparam == SIZE_RESTORED || wparam == SIZE_MAXIMIZED)
            SaveWindowPlacement();
        if (m_child) {
            const RECT frame = GetClientArea();
            MoveWindow(m_child, frame.left, frame.top, frame.right - frame.left,
                       frame.bottom - frame.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        // DefWindowProcW would focus the top-level window itself; handing focus to the child lets
        // it receive the keys.
        if (m_child)
            SetFocus(m_child);
        return 0;
    case WM_GETMINMAXINFO: {
        // Worked out afresh on each request, so the minimum follows the window to a monitor with
        // another scale.
        const Size minimum =
            minimumTrackSize(ScaleOfMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)));
        auto *info = reinterpret_cast<MINMAXINFO *>(lparam);
        info->ptMinTrackSize.x = minimum.width;
        info->ptMinTrackSize.y = minimum.height;
        return 0;
    }
    case WM_EXITSIZEMOVE:
        // A plain move brings no WM_SIZE, so the end of the drag is where a new position gets
        // saved.
        SaveWindowPlacement();
        return DefWindowProcW(window, message, wparam, lparam);
    case WM_DPICHANGED: {
        const auto *suggested = reinterpret_cast<const RECT *>(lparam);
        // The suggested rectangle is already sized for the new DPI and must not be scaled again. A
        // changed size brings WM_SIZE, which refits the child.
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        UpdateTitleBarTheme(window);
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

// The result tells whether to show maximized, not whether restoring worked: false also covers no
// usable placement.
bool Win32Window::RestoreWindowPlacement()
{
    ProfileStore store;
    const auto restored = restorePlacement(store, [](const Rect &r) {
        const RECT rect{r.left, r.top, r.right, r.bottom};
        // MONITOR_DEFAULTTONULL gives null for a rectangle that touches no monitor, as when it was
        // saved on a screen since unplugged.
        return MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr;
    });
    if (!restored)
        return false;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    // Reading the current placement first keeps its other fields; only the normal rectangle and
    // the show command are replaced.
    if (!GetWindowPlacement(m_window, &placement))
        return false;
    placement.rcNormalPosition = {restored->normal.left, restored->normal.top,
                                  restored->normal.right, restored->normal.bottom};
    // SetWindowPlacement would otherwise apply a show command now; hiding leaves the first
    // appearance to Show.
    placement.showCmd = SW_HIDE;
    SetWindowPlacement(m_window, &placement);
    return restored->maximized;
}

void Win32Window::SaveWindowPlacement() const
{
    WindowSnapshot snapshot;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    snapshot.exists = m_window != nullptr;
    if (snapshot.exists) {
        snapshot.visible = IsWindowVisible(m_window);
        snapshot.minimized = IsIconic(m_window);
        snapshot.maximized = IsZoomed(m_window);
        snapshot.hasCaption = (GetWindowLongW(m_window, GWL_STYLE) & WS_CAPTION) != 0;
        if (GetWindowPlacement(m_window, &placement)) {
            // This is the restored rectangle even while the window is maximized, so its normal
            // size survives next to the maximized flag.
            const RECT &r = placement.rcNormalPosition;
            snapshot.normal = Rect{r.left, r.top, r.right, r.bottom};
        }
    }
    ProfileStore store;
    savePlacement(snapshot, store);
}

} // namespace velto::runner::win32
