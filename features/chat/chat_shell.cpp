#include "features/chat/chat_shell.h"

namespace velto::chat {

ChatShell &ChatShell::instance()
{
    static ChatShell shell;
    return shell;
}

} // namespace velto::chat
