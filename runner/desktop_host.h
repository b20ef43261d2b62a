#pragma once

// The runner's end of the desktop channel "velto/desktop": it holds handed-over launches until
// the application asks for them with "takePending", then sends each later launch as "args" and
// each resume from sleep as "powerResume". Runs on the UI thread only.

#include "channel/method_codec.h"
#include "channel/velto_app.h"
#include "runner/launch_payload.h"

#include <functional>
#include <vector>

namespace velto::runner {

class DesktopHost final
{
public:
    explicit DesktopHost(std::function<void()> bringToFront);

    // The application's message handler; while none is open nothing is sent.
    void openChannel(VeltoMessageFn onMessage, void *appContext);
    void closeChannel();
    [[nodiscard]] bool channelOpen() const { return m_onMessage != nullptr; }

    // One launch handed over by a later start: brings the window forward unless flagged, then
    // sends it as "args" once the application is ready, else queues it.
    void deliverLaunch(Launch launch);
    // An automatic resume from sleep: "powerResume" once the application is ready, else dropped.
    void powerResume();
    // A call from the application; returns the encoded reply envelope (empty: not implemented).
    [[nodiscard]] Bytes handleChannelCall(const uint8_t *message, size_t size);

    [[nodiscard]] bool applicationReady() const { return m_applicationReady; }
    [[nodiscard]] size_t pendingCount() const { return m_pendingLaunches.size(); }

private:
    void send(const MethodCall &call);

    std::function<void()> m_bringToFront;
    VeltoMessageFn m_onMessage = nullptr;
    void *m_appContext = nullptr;
    std::vector<Value> m_pendingLaunches;
    bool m_applicationReady = false;
};

// The launch map {"cwd", "args"} that travels on the channel.
[[nodiscard]] Value launchMap(const Launch &launch);

// The platform's implementation of the C channel functions.
class ChannelEndpoint
{
public:
    virtual ~ChannelEndpoint() = default;
    virtual void connect(VeltoMessageFn onMessage, VeltoPostFn post, void *appContext) = 0;
    virtual void disconnect() = 0;
    [[nodiscard]] virtual Bytes invoke(const uint8_t *call, size_t size) = 0;
    virtual void attachWindow(const VeltoWindowOps &ops) = 0;
    virtual void windowEvent(int event) = 0;
};

// The C view of an endpoint, handed to the application's entry point.
[[nodiscard]] VeltoDesktopChannel makeDesktopChannel(ChannelEndpoint &endpoint);

} // namespace velto::runner
