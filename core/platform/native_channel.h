#pragma once

#include "core/json.h"

#include <QString>

#include <functional>
#include <stdexcept>

namespace velto::core {

// No native side answers the channel: the desktop runner serves none of the application's
// phone-only channels, so callers take their fallback.
class MissingPluginError : public std::runtime_error
{
public:
    explicit MissingPluginError(const QString &channel, const QString &method);
};

// The native side answered a call with an error code and message.
class PlatformChannelError : public std::runtime_error
{
public:
    PlatformChannelError(QString code, const QString &message);
    [[nodiscard]] const QString &code() const { return m_code; }

private:
    QString m_code;
};

// The application's side of the named method channels to a native side ("velto/clock",
// "velto/saf", "velto/pip"). A channel without a native side fails every call with
// MissingPluginError.
class NativeChannels final
{
public:
    // Answers one call (method, arguments) or throws PlatformChannelError.
    using Handler = std::function<Json(const QString &method, const Json &arguments)>;

    NativeChannels() = delete;

    // Calls method on channel with arguments; throws MissingPluginError when nothing serves it.
    [[nodiscard]] static Json invoke(const QString &channel, const QString &method,
                                     const Json &arguments);
    // Serves channel with handler (a native side, or a test's stand-in for one); an empty
    // handler removes it.
    static void setHandler(const QString &channel, Handler handler);

    // The other direction: what the application answers when the native side calls method on
    // channel ("onChanged" on "velto/pip"). An empty handler removes it.
    static void setAppHandler(const QString &channel, Handler handler);
    // A call from the native side; throws MissingPluginError when the application serves no
    // such channel.
    static Json callApp(const QString &channel, const QString &method, const Json &arguments);
};

} // namespace velto::core
