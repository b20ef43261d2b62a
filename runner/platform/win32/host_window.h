#pragma once

// The runner's main window on Windows: a Win32Window that embeds the application's view (the
// native window of its Qt scene, handed over through the desktop channel) as child content,
// receives hand-offs of later launches and resumes from sleep, and is the runner's end of the
// desktop channel.

#include "runner/desktop_host.h"
#include "runner/platform/win32/win32_window.h"

namespace velto::runner::win32 {

class HostWindow final : public Win32Window, public ChannelEndpoint
{
public:
    HostWindow();

    void connect(VeltoMessageFn onMessage, VeltoPostFn post, void *appContext) override;
    void disconnect() override;
    [[nodiscard]] Bytes invoke(const uint8_t *call, size_t size) override;
    void attachWindow(const VeltoWindowOps &ops) override;
    void windowEvent(int event) override;

    [[nodiscard]] DesktopHost &host() { return m_host; }
    void BringWindowToFront();

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    void OnDestroy() override;

private:
    DesktopHost m_host;
};

} // namespace velto::runner::win32
