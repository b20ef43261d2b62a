#include "core/platform/native_channel.h"

#include <QHash>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

QHash<QString, NativeChannels::Handler> &handlers()
{
    static QHash<QString, NativeChannels::Handler> map;
    return map;
}

QHash<QString, NativeChannels::Handler> &appHandlers()
{
    static QHash<QString, NativeChannels::Handler> map;
    return map;
}

} // namespace

MissingPluginError::MissingPluginError(const QString &channel, const QString &method)
    : std::runtime_error((u"no native side serves "_s + method + u" on "_s + channel).toStdString())
{}

PlatformChannelError::PlatformChannelError(QString code, const QString &message)
    : std::runtime_error((code + u": "_s + message).toStdString()), m_code(std::move(code))
{}

Json NativeChannels::invoke(const QString &channel, const QString &method, const Json &arguments)
{
    const auto it = handlers().constFind(channel);
    if (it == handlers().constEnd())
        throw MissingPluginError(channel, method);
    return (*it)(method, arguments);
}

void NativeChannels::setHandler(const QString &channel, Handler handler)
{
    if (handler)
        handlers().insert(channel, std::move(handler));
    else
        handlers().remove(channel);
}

void NativeChannels::setAppHandler(const QString &channel, Handler handler)
{
    if (handler)
        appHandlers().insert(channel, std::move(handler));
    else
        appHandlers().remove(channel);
}

Json NativeChannels::callApp(const QString &channel, const QString &method, const Json &arguments)
{
    const auto it = appHandlers().constFind(channel);
    if (it == appHandlers().constEnd())
        throw MissingPluginError(channel, method);
    // A copy: the handler may replace itself while it runs.
    const Handler handler = *it;
    return handler(method, arguments);
}

} // namespace velto::core
