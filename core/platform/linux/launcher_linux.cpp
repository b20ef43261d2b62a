/*
 * Opens a URL through Qt's desktop services and returns their result.
 */
#include "core/platform/launcher.h"

#include <QDesktopServices>

namespace velto::core {

bool DesktopLauncher::openUrl(const QUrl &address)
{
    return QDesktopServices::openUrl(address);
}

} // namespace velto::core
