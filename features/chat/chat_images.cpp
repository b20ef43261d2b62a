#include "features/chat/chat_images.h"

namespace velto::chat {

QString chatImageSource(const QString &url)
{
    // Loading the address directly would go without the bearer token; the fallback circle shows
    // until the authenticated image source is available.
    Q_UNUSED(url);
    return {};
}

} // namespace velto::chat
