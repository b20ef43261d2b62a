#include "core/platform/secure_screen.h"

namespace velto::core {
namespace {

// Neither X11 nor Wayland lets a program keep its window out of screenshots, so the requests
// change nothing on Linux (as on Windows).
class NoSecureScreen final : public SecureScreen
{
public:
    void acquire() override {}
    void release() override {}
};

SecureScreen *g_secureScreenOverride = nullptr;

} // namespace

SecureScreen &SecureScreen::instance()
{
    static NoSecureScreen system;
    return g_secureScreenOverride ? *g_secureScreenOverride : system;
}

void SecureScreen::setInstance(SecureScreen *screen)
{
    g_secureScreenOverride = screen;
}

} // namespace velto::core
