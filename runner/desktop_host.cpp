/*
 * Passes launches and resume events to the application as encoded method calls, and exposes an
 * endpoint to it as a table of C functions. DesktopHost queues launches until a "takePending" call
 * empties the queue and marks the application ready; later ones go out directly while the channel
 * is open.
 */
#include "runner/desktop_host.h"

namespace velto::runner {

Value launchMap(const Launch &launch)
{
    ValueList args;
    args.reserve(launch.args.size());
    for (const std::string &arg : launch.args)
        args.emplace_back(arg);
    return Value(ValueMap{{Value("cwd"), Value(launch.cwd)}, {Value("args"), Value(args)}});
}

DesktopHost::DesktopHost(std::function<void()> bringToFront)
    : m_bringToFront(std::move(bringToFront))
{}

void DesktopHost::openChannel(VeltoMessageFn onMessage, void *appContext)
{
    m_onMessage = onMessage;
    m_appContext = appContext;
}

// Readiness and the queue outlast the close, so launches delivered meanwhile wait for another
// "takePending".
void DesktopHost::closeChannel()
{
    m_onMessage = nullptr;
    m_appContext = nullptr;
}

void DesktopHost::deliverLaunch(Launch launch)
{
    const bool keepInPlace = keepsWindowInPlace(launch.args);
    Value map = launchMap(launch);
    // The window is raised even when the launch is only queued; calling an empty std::function
    // would throw.
    if (!keepInPlace && m_bringToFront)
        m_bringToFront();
    // An open channel is not enough: until "takePending" arrives, the launch belongs in that
    // call's reply.
    if (m_applicationReady && channelOpen())
        send({"args", std::move(map)});
    else
        m_pendingLaunches.push_back(std::move(map));
}

void DesktopHost::powerResume()
{
    if (m_applicationReady && channelOpen())
        send({"powerResume", Value()});
}

Bytes DesktopHost::handleChannelCall(const uint8_t *message, size_t size)
{
    const std::optional<MethodCall> call = decodeMethodCall(message, size);
    if (!call || call->method != "takePending")
        return {};
    // Set in the same call that empties the queue, so a launch is either in this reply or sent
    // later, not both. A second call gets an encoded empty list, unlike the empty bytes for an
    // unknown method.
    m_applicationReady = true;
    ValueList pending = std::move(m_pendingLaunches);
    m_pendingLaunches.clear();
    return encodeSuccessEnvelope(Value(std::move(pending)));
}

// Callers check channelOpen() first, as the handler is called unchecked. The bytes live only until
// it returns.
void DesktopHost::send(const MethodCall &call)
{
    const Bytes bytes = encodeMethodCall(call);
    m_onMessage(m_appContext, bytes.data(), bytes.size());
}

namespace {

ChannelEndpoint &endpointOf(VeltoDesktopChannel *self)
{
    // The cast is valid because makeDesktopChannel stores a ChannelEndpoint pointer, not one to a
    // derived class.
    return *static_cast<ChannelEndpoint *>(self->runner);
}

void channelConnect(VeltoDesktopChannel *self, VeltoMessageFn onMessage, VeltoPostFn post,
                    void *appContext)
{
    if (self)
        endpointOf(self).connect(onMessage, post, appContext);
}

void channelDisconnect(VeltoDesktopChannel *self)
{
    if (self)
        endpointOf(self).disconnect();
}

void channelInvoke(VeltoDesktopChannel *self, const uint8_t *call, size_t size, VeltoReplyFn reply,
                   void *replyContext)
{
    if (!self)
        return;
    // Runs even without a reply function, so the call still takes effect; the answer's bytes last
    // only during the reply.
    const Bytes answer = endpointOf(self).invoke(call, size);
    if (reply)
        reply(replyContext, answer.data(), answer.size());
}

void channelAttachWindow(VeltoDesktopChannel *self, const VeltoWindowOps *ops)
{
    if (self && ops)
        endpointOf(self).attachWindow(*ops);
}

void channelWindowEvent(VeltoDesktopChannel *self, int event)
{
    if (self)
        endpointOf(self).windowEvent(event);
}

} // namespace

VeltoDesktopChannel makeDesktopChannel(ChannelEndpoint &endpoint)
{
    VeltoDesktopChannel channel{};
    channel.version = VELTO_DESKTOP_CHANNEL_VERSION;
    // Only the address is kept, so the endpoint must outlive every copy of the table.
    channel.runner = &endpoint;
    channel.connect = channelConnect;
    channel.disconnect = channelDisconnect;
    channel.invoke = channelInvoke;
    channel.attachWindow = channelAttachWindow;
    channel.windowEvent = channelWindowEvent;
    return channel;
}

} // namespace velto::runner
