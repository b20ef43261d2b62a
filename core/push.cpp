#include "core/push.h"

#include "core/json_text.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

Push &Push::instance()
{
    static Push push;
    return push;
}

QCoro::Task<> Push::registerAfterLogin()
{
    // Not ready on the desktop: there is no token to register.
    co_return;
}

QCoro::Task<> Push::clear()
{
    // Not ready on the desktop: there is no token to drop (the sign-out clears notifications).
    co_return;
}

void Push::deliver(const Json &message) const
{
    if (!m_onMessage || !message.is_object())
        return;
    m_onMessage(memberText(message, "title", u"Velto Duz"_s),
                memberText(message, "body", QString()), message);
}

} // namespace velto::core
