#include "core/push.h"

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

} // namespace velto::core
