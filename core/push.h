#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace velto::core {

// The connection to a push-messaging service. No such service is available on the desktop:
// the instance stays not ready, registers nothing and deletes nothing (pushed messages arrive
// over the live notification stream instead).
class Push final
{
public:
    static Push &instance();

    [[nodiscard]] bool isReady() const { return m_ready; }
    // After sign-in: registers the device's push token when ready; failures are only logged.
    QCoro::Task<> registerAfterLogin();
    // At sign-out: drops the device's token when ready; never throws.
    QCoro::Task<> clear();

    // Receives each message pushed while the program runs: its title, its body and its map.
    using MessageHandler =
        std::function<void(const QString &title, const QString &body, const Json &data)>;
    void setOnMessage(MessageHandler handler) { m_onMessage = std::move(handler); }
    // A pushed message arrived (over the live stream): the handler gets its "title" ("Velto Duz"
    // when it has none), its "body" ("" when none) and the map itself.
    void deliver(const Json &message) const;

private:
    bool m_ready = false;
    MessageHandler m_onMessage;
};

// The in-app page a pushed message opens: its own "route" when that starts with "/", else the
// page its "type" leads to; nothing for other types (the caller then uses its own fallback).
// Values from the message go in as one path segment or one query value.
[[nodiscard]] std::optional<QString> routeForPush(const Json &message);

} // namespace velto::core
