#pragma once

#include <QCoroTask>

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

private:
    bool m_ready = false;
};

} // namespace velto::core
