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

} // namespace velto::core
