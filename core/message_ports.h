#pragma once

#include <QString>

#include <functional>

namespace velto::core {

// Process-wide named receivers of short text messages, so that one part of the program can reach
// another that registered later (a notification button reaching the activity recorder).
class MessagePorts final
{
public:
    using Port = std::function<void(const QString &message)>;

    MessagePorts() = delete;

    // Registers port under name, replacing an earlier one; an empty port removes it.
    static void registerPort(const QString &name, Port port);
    // The port under name, or an empty function.
    [[nodiscard]] static Port lookup(const QString &name);
};

} // namespace velto::core
