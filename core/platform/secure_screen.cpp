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

SecureScreen *g_override = nullptr;

} // namespace

SecureScreen &SecureScreen::instance()
{
    static NoSecureScreen system;
    return g_override ? *g_override : system;
}

void SecureScreen::setInstance(SecureScreen *screen)
{
    g_override = screen;
}

} // namespace velto::core
