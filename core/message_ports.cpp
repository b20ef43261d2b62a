/*
 * Keeps one process-wide table from names to callbacks: registering replaces or removes an entry,
 * and a lookup returns a copy of the stored function.
 */
#include "core/message_ports.h"

#include <QHash>

namespace velto::core {
namespace {

QHash<QString, MessagePorts::Port> &ports()
{
    static QHash<QString, MessagePorts::Port> table;
    return table;
}

} // namespace

void MessagePorts::registerPort(const QString &name, Port port)
{
    if (port)
        ports().insert(name, std::move(port));
    else
        ports().remove(name);
}

MessagePorts::Port MessagePorts::lookup(const QString &name)
{
    return ports().value(name);
}

} // namespace velto::core
