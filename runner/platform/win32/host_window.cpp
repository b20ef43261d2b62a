#include "runner/platform/win32/host_window.h"

#include "runner/platform/win32/win32_runner.h"

namespace velto::runner::win32 {

HostWindow::HostWindow() : m_host([this] { BringWindowToFront(); }) {}

void HostWindow::connect(VeltoMessageFn onMessage, VeltoPostFn, void *appContext)
{
    // Window messages already arrive on the UI thread that runs the application's loop.
    m_host.openChannel(onMessage, appContext);
}

void HostWindow::disconnect()
{
    m_host.closeChannel();
}

Bytes HostWindow::invoke(const uint8_t *call, size_t size)
{
    return m_host.handleChannelCall(call, size);
}

void HostWindow::attachWindow(const VeltoWindowOps &ops)
{
    if (ops.nativeHandle) {
        if (const uintptr_t handle = ops.nativeHandle(ops.context))
            SetChildContent(reinterpret_cast<HWND>(handle));
    }
}

void HostWindow::windowEvent(int event)
{
    if (event == VELTO_WINDOW_READY)
        Show();
    else if (event == VELTO_WINDOW_CLOSING)
        m_child = nullptr;
}

void HostWindow::BringWindowToFront()
{
    HWND window = GetHandle();
    if (!window)
        return;
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    else if (!IsWindowVisible(window))
        ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
}

LRESULT HostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COPYDATA: {
        Launch launch;
        if (ParseForwardedLaunch(reinterpret_cast<const COPYDATASTRUCT *>(lparam), launch)) {
            m_host.deliverLaunch(std::move(launch));
            return TRUE;
        }
        break;
    }
    case WM_POWERBROADCAST:
        if (wparam == PBT_APMRESUMEAUTOMATIC)
            m_host.powerResume();
        break;
    default:
        break;
    }
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void HostWindow::OnDestroy()
{
    m_host.closeChannel();
}

} // namespace velto::runner::win32
