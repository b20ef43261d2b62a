/*
 * Holds the one process-wide set of shell callbacks and picks the text by which a caught failure
 * is shown.
 */
#include "features/chat/chat_shell.h"

#include "core/api/api_exception.h"

namespace velto::chat {

ChatShell &ChatShell::instance()
{
    static ChatShell shell;
    return shell;
}

QString errorText(const std::exception &e)
{
    if (const auto *api = dynamic_cast<const core::ApiException *>(&e))
        return api->message();
    return QString::fromUtf8(e.what());
}

} // namespace velto::chat
